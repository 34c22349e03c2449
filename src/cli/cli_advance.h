// velk-cli's advancement commands: the rules that send the teams of a finished phase to the
// pools of the next one, and advancing the teams by them.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace velk {

inline constexpr const char* kAdvanceUsage =
    "  rule add FILE OUT PHASE --places A-B --to POOL\n"
    "  rule add FILE OUT PHASE --wildcard N --place P --to POOL\n"
    "                   add an advancement rule to phase PHASE and write the tournament to\n"
    "                   OUT: places A to B of every pool of the phase before it go to POOL,\n"
    "                   or the best N teams of place P across those pools do\n"
    "  advance FILE OUT PHASE [--decide head-to-head|order]\n"
    "                   fill the pools of phase PHASE from the phase before it by its rules,\n"
    "                   print where each team goes and write the tournament to OUT; ties at\n"
    "                   a cut line are listed and nothing is written unless --decide settles\n"
    "                   them by head-to-head or by the next figure of the standings order\n";

// The exit code when args name one of these commands, nullopt otherwise.
std::optional<int> runAdvanceCommand(const std::vector<std::string>& args, std::ostream& out,
                                     std::ostream& err);

} // namespace velk
