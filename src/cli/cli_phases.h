// velk-cli's phase commands: the listing of a tournament file's phases and pools, and the
// commands that add a phase or a pool's teams from a script.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace velk {

inline constexpr const char* kPhaseUsage =
    "  phases FILE      list the phases of a tournament file: kind, rounds, and the pools\n"
    "                   in position order with their teams\n"
    "  phase add FILE OUT NAME --rounds A-B [--kind KIND] [--carryover]\n"
    "                   add a phase of rounds A to B (KIND prelims, playoffs, finals or\n"
    "                   tiebreakers; prelims by default) and write the tournament to OUT;\n"
    "                   --carryover counts earlier games between teams of one pool in the\n"
    "                   pool standings\n"
    "  pool add FILE OUT PHASE POOL TEAM...\n"
    "                   add the teams to the pool POOL of phase PHASE (a new pool comes\n"
    "                   after the others) and write the tournament to OUT\n";

// The exit code when args name one of these commands, nullopt otherwise.
std::optional<int> runPhaseCommand(const std::vector<std::string>& args, std::ostream& out,
                                   std::ostream& err);

} // namespace velk
