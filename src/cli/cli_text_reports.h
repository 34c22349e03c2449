// velk-cli's text commands: the QuickPrint reports and the schedules, printed to standard
// output one line each.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace velk {

inline constexpr const char* kTextReportUsage =
    "  print teams|individuals|games FILE [--rounds MIN-MAX] [--gets-negs]\n"
    "           [--phase NAME]\n"
    "                   print a QuickPrint report of a tournament file; the options as for\n"
    "                   report\n"
    "  schedule round-robin|swiss|random FILE [--rooms N] [--rounds N]\n"
    "           [--no-repeat-avoidance] [--rank-by-ppg] [--phase NAME]\n"
    "                   propose a schedule: a round robin, Swiss pairs for the next round or\n"
    "                   a random schedule (--rounds, 5 by default); --rooms limits the games\n"
    "                   of a round; --phase makes the round robin or the Swiss pairs for\n"
    "                   each pool of that phase\n";

// The exit code when args name one of these commands, nullopt otherwise.
std::optional<int> runTextReportCommand(const std::vector<std::string>& args, std::ostream& out,
                                        std::ostream& err);

} // namespace velk
