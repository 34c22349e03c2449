// velk-cli's commands for standard formats and phase schedules with rooms: the list of
// formats, setting a tournament file up in one, and a phase's schedule by round, room or team.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace velk {

inline constexpr const char* kFormatUsage =
    "  format list      list the standard formats, one a line in increasing team count:\n"
    "                   its name, then what it holds\n"
    "  format apply FILE OUT NAME [--rooms N] [--room-names A,B,...]\n"
    "                   set the tournament up in the standard format NAME (its phases,\n"
    "                   pools, advancement rules and prelim schedule; teams placed by\n"
    "                   snake seeding in team-list order) and write it to OUT; rooms: as\n"
    "                   many as one round needs unless --rooms says, named from\n"
    "                   --room-names, then Room N\n"
    "  schedule phase FILE PHASE [--rooms N] [--room-names A,B,...] [--by room|team]\n"
    "                   [--save OUT]\n"
    "                   print the round robin of each pool of PHASE with rooms, by round\n"
    "                   (or by room, or by team); --save writes the tournament with the\n"
    "                   schedule as the phase's scheduled games to OUT\n";

// The exit code when args name one of these commands, nullopt otherwise.
std::optional<int> runFormatCommand(const std::vector<std::string>& args, std::ostream& out,
                                    std::ostream& err);

} // namespace velk
