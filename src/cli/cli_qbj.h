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
    "  export qbj FILE OUT.qbj\n"
    "                   write a tournament file as a QBJ 2.1.1 file\n";

// The exit code when args name one of these commands, nullopt otherwise.
std::optional<int> runQbjCommand(const std::vector<std::string>& args, std::ostream& out,
                                 std::ostream& err);

} // namespace velk
