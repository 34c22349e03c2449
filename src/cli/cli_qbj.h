// velk-cli's QBJ commands: import of a QBJ file into a tournament file, export of a
// tournament file as QBJ.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace velk {

inline constexpr const char* kQbjUsage =
    "  import qbj FILE.qbj OUT\n"
    "                   import a QBJ (Quiz Bowl JSON) file and write it to OUT as a\n"
    "                   tournament file; says which matches it left out and how many\n"
    "                   players it added to rosters\n"
    "  import games FILE OUT MATCH.qbj... [--round N] [--replace] [--add-teams]\n"
    "                   add the games of QBJ match files (a reader app's files, QBJ\n"
    "                   files, lists of matches) to the tournament file FILE and write\n"
    "                   it to OUT; teams and players are matched by name, unknown\n"
    "                   players are added, unknown teams refuse their file unless\n"
    "                   --add-teams; --round gives the round to files that name none;\n"
    "                   a game already there is skipped unless --replace. Prints one\n"
    "                   line a match; exits with 1 when a file was refused\n"
    "  import rosters FILE OUT ROSTER.qbj\n"
    "                   add the teams and players of a QBJ file that FILE lacks and\n"
    "                   write it to OUT\n"
    "  export qbj FILE OUT.qbj\n"
    "                   write a tournament file as a QBJ 2.1.1 file\n";

// The exit code when args name one of these commands, nullopt otherwise.
std::optional<int> runQbjCommand(const std::vector<std::string>& args, std::ostream& out,
                                 std::ostream& err);

} // namespace velk
