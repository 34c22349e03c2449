// The program's name and version as every window, report and page shows them.
#pragma once

namespace velk {

inline constexpr const char* kProgramName = "VELK";
inline constexpr const char* kProgramVersion = "VELK 4.0 Beta";

} // namespace velk
