#include "cli/cli_files.h"

#include "cli/cli.h"
#include "cli/cli_help.h"

#include "files/first_generation.h"
#include "files/merge.h"
#include "files/roster_file.h"
#include "files/second_generation.h"

#include <ostream>

namespace velk {

namespace {

// Writes what a roster list, an import or a merge gave, after saying what it left out (on
// the standard error when the file itself goes to the standard output).
int writeImported(Expected<Imported> result, const std::string& target, std::ostream& out,
                  std::ostream& err) {
    if (!result.ok()) {
        err << result.error() << "\n";
        return 1;
    }
    std::ostream& notes = target == kStandardOutput ? err : out;
    if (result->droppedGames > 0)
        notes << "dropped games " << result->droppedGames << "\n"; // they named no team
    if (result->emptiedRows > 0)
        notes << "emptied rows " << result->emptiedRows << "\n"; // they named no player
    printLines(result->notes, notes);
    return writeTournamentFile(result->tournament, target, out, err);
}

} // namespace

// check FILE
int checkCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Tournament t;
    if (!loadTournamentFile(args[1], t, err)) return 1;
    int64_t players = 0;
    for (size_t team = 0; team < t.teams.size(); ++team)
        players += t.playerCount(int32_t(team));
    out << "teams " << t.teams.size() << "\n"
        << "players " << players << "\n"
        << "games " << t.games.size() << "\n";
    return 0;
}

// save FILE OUT
int saveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Tournament t;
    if (!loadTournamentFile(args[1], t, err)) return 1;
    return writeTournamentFile(t, args[2], out, err);
}

// rosters ROSTERFILE OUT [--divisions]
int rostersCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const bool divisions = args.size() == 4;
    if (divisions && args[3] != "--divisions") return wrongArguments(args, err);
    TournamentOptions options; // as the options dialog presets them
    options.useDivisions = divisions;
    return writeImported(readRosters(args[1], Tournament{}, options), args[2], out, err);
}

// import gen1|gen2 FILE OUT
int importOlderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Expected<Imported> result = args[1] == "gen1" ? importFirstGeneration(args[2], Tournament{})
                                                  : importSecondGeneration(args[2], Tournament{});
    return writeImported(std::move(result), args[3], out, err);
}

// merge FILE OTHER OUT
int mergeCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Tournament t;
    if (!loadTournamentFile(args[1], t, err)) return 1;
    return writeImported(mergeFiles(args[2], t), args[3], out, err);
}

} // namespace velk
