// velk-cli's web report command: the full web report set of a tournament file.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace velk {

inline constexpr const char* kWebReportUsage =
    "  report FILE BASEPATH [--rounds MIN-MAX] [--gets-negs] [--style-sheet]\n"
    "           [--phase NAME]\n"
    "                   write the web report set of a tournament file, each page named\n"
    "                   BASEPATH followed by its file name setting; --rounds reports only\n"
    "                   rounds MIN to MAX, --gets-negs shows the G/N column, --style-sheet\n"
    "                   copies the style sheet the file names, --phase reports that phase:\n"
    "                   its games, and its standings one table per pool\n";

// The exit code when args name this command, nullopt otherwise.
std::optional<int> runWebReportCommand(const std::vector<std::string>& args, std::ostream& out,
                                       std::ostream& err);

} // namespace velk
