// Text between VELK's UTF-8 and the UTF-16 of Windows' wide functions, for the files of the
// system layer that run on Windows only (*_windows.cpp); defined in file_system_windows.cpp.
#pragma once

#include <string>
#include <string_view>

namespace velk {

// UTF-8 text as UTF-16. Text that is not UTF-8 (a path written by an older program) is read
// in the system's code page, as that program meant it.
std::wstring utf16Of(std::string_view text);
std::string utf8Of(std::wstring_view text);

} // namespace velk
