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

struct Tournament;

// Loads a tournament file for a command, its notes and errors on err. False on failure.
bool loadTournamentFile(const std::string& path, Tournament& t, std::ostream& err);
// The same for a command that changes the phases, pools, advancement rules or scheduled games:
// also false, said on err, for a tournament that keeps them where it cannot change them.
bool loadTournamentToChangePhases(const std::string& path, Tournament& t,
                                  const std::string& command, std::ostream& err);
// Writes the tournament to target ("-": the standard output); the exit code.
int writeTournamentFile(Tournament& t, const std::string& target, std::ostream& out,
                        std::ostream& err);

// Writes a tournament that an import changed, then prints the import's lines on what it did
// (on err when the file goes to the standard output). A failed save prints none of them, which
// would tell of changes no file holds: after the save's error it says on err that nothing was
// saved, so that `nothing` ("no game was imported") did not happen, and what to do. The exit
// code.
int writeImportedTournament(Tournament& t, const std::string& target, const std::string& command,
                            const std::vector<std::string>& lines, const std::string& nothing,
                            std::ostream& out, std::ostream& err);

// Whether a text of the command line that the tournament file gives a line of its own fits
// one; where it does not, says why on err.
bool fitsAFileLine(std::string_view text, const std::string& command, std::ostream& err);

// Each line followed by a line break.
void printLines(const std::vector<std::string>& lines, std::ostream& out,
                std::string_view prefix = "");

// Runs the command args name by the command table (cli_commands.h); args excludes the program
// name. Returns the exit code.
int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace velk
