/*
 * Moves tournaments, rosters and room games between QBJ files and tournament files. An import
 * builds or loads a Tournament in memory, changes it there and writes it to the path given as
 * target; an export loads one and turns it into QBJ text. The handlers take their paths from fixed
 * places in args: the two command words stand at 0 and 1, so the files begin at args[2], and a
 * handler must not be called with fewer words than it reads. A bad command line found here gives
 * status 2, a failed step gives 1.
 */
#include "cli/cli_qbj.h"

#include "cli/cli.h"
#include "cli/cli_help.h"

#include "qbj/qbj_export.h"
#include "qbj/qbj_games.h"
#include "qbj/qbj_import.h"
#include "qbj/qbj_rosters.h"
#include "files/tournament_file.h"
#include "model/number_text.h"

#include <ostream>

namespace velk {

namespace {

int importQbjFile(const std::string& path, const std::string& target, std::ostream& out,
                  std::ostream& err) {
    // The import starts from an empty Tournament, so nothing of an earlier tournament is mixed
    // into the result.
    Expected<QbjImported> result = importQbj(path, Tournament{});
    if (!result.ok()) {
        err << result.error() << "\n";
        return 1;
    }
    printLines(result->leftOut, out);
    printLines(result->notes, out);
    if (result->addedPlayers > 0) out << "added players " << result->addedPlayers << "\n";
    // Warnings do not stop the import: the tournament is still written, so a QBJ file with two
    // warnings ends with status 0 if the write succeeds.
    printLines(result->warnings, err, "warning: ");
    const Status status = writeTournament(result->tournament, target);
    if (!status.ok()) {
        err << status.error << "\n";
        return 1;
    }
    return 0;
}

// import games FILE OUT MATCH.qbj... [--round N] [--round-from-name] [--replace] [--add-teams]
int importGames(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> files;
    RoomImportOptions options;
    bool addTeams = false;
    for (size_t i = 4; i < args.size(); ++i) {
        if (args[i] == "--replace") {
            options.replace = true;
        } else if (args[i] == "--round-from-name") {
            options.roundFromName = true;
        } else if (args[i] == "--add-teams") {
            addTeams = true;
        } else if (args[i] == "--round") {
            const int32_t kBad = INT32_MIN;
            // A missing value and text that readInt cannot read both end as kBad, so the one test
            // below refuses both. The price is that INT32_MIN itself cannot be given as a round.
            const int32_t round = i + 1 < args.size() ? readInt(args[i + 1], kBad) : kBad;
            if (round == kBad) {
                err << "velk-cli import games: --round needs a round number.\n";
                return 2;
            }
            options.round = round;
            // Steps over the number, which would otherwise be taken for a match file: with
            // "--round 7" at 4 and 5, the loop goes on at 6.
            ++i;
        } else {
            files.push_back(args[i]);
        }
    }
    if (files.empty()) {
        err << "velk-cli import games: name at least one match file.\n\n" << commandUsage(args);
        return 2;
    }
    Tournament t;
    if (!loadTournamentFile(args[2], t, err)) return 1;
    const RoomBatch batch = readRoomFiles(files);
    // Names in the match files that the tournament does not know are settled before the import, by
    // --add-teams alone, since nobody is asked here.
    const RoomImportResult result =
        importRoomGames(t, batch, addingChoices(unknownNames(batch, t), addTeams), options);
    std::vector<std::string> lines = roomResultLines(result);
    if (result.addedTeams > 0) lines.push_back("added teams " + std::to_string(result.addedTeams));
    if (result.addedPlayers > 0)
        lines.push_back("added players " + std::to_string(result.addedPlayers));
    const int written = writeImportedTournament(t, args[3], "import games", lines,
                                                "no game was imported", out, err);
    // A failed write decides the status first. After a good write, one refused file among three
    // still gives 1, although the games of the other two may have been saved.
    return written != 0 ? written : result.refusedFiles > 0 ? 1 : 0;
}

// Takes a single QBJ file, args[4]. The additions are made to the tournament in memory, so a
// failed import returns before OUT is touched.
int importRosters(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Tournament t;
    if (!loadTournamentFile(args[2], t, err)) return 1;
    const Expected<RostersAdded> result = importQbjRosters(t, args[4]);
    if (!result.ok()) {
        err << result.error() << "\n";
        return 1;
    }
    return writeImportedTournament(t, args[3], "import rosters",
                                   {"added teams " + std::to_string(result->addedTeams),
                                    "added players " + std::to_string(result->addedPlayers)},
                                   "no team or player was added", out, err);
}

int exportQbjFile(const std::string& path, const std::string& target, std::ostream& out,
                  std::ostream& err) {
    // What the load had to say (a kept field dropped, say) is said before the export.
    Tournament t;
    if (!loadTournamentFile(path, t, err)) return 1;
    // On standard output the QBJ text has out to itself, so the lines about what was left out go
    // to err; mixed in, they would spoil the text for the program that reads it. With a file as
    // target they go to out.
    if (target == kStandardOutput) {
        const QbjText file = serializeQbj(t);
        out << file.text;
        printLines(file.leftOut, err);
        return 0;
    }
    const Expected<std::vector<std::string>> leftOut = exportQbj(t, target);
    if (!leftOut.ok()) {
        err << leftOut.error() << "\n";
        return 1;
    }
    printLines(*leftOut, out);
    return 0;
}

} // namespace

int importQbjCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return importQbjFile(args[2], args[3], out, err);
}

int importGamesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return importGames(args, out, err);
}

int importRostersCommand(const std::vector<std::string>& args, std::ostream& out,
                         std::ostream& err) {
    return importRosters(args, out, err);
}

int exportQbjCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return exportQbjFile(args[2], args[3], out, err);
}

} // namespace velk
