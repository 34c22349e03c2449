// velk-cli: VELK's commands without a screen, for scripts and tests.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace velk {

// The output path that stands for the standard output: a tournament or QBJ file written there
// goes to a pipe without a file, and without a save replacing /dev/stdout.
inline constexpr std::string_view kStandardOutput = "-";

// args excludes the program name. Returns the exit code.
int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace velk
