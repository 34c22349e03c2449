#include "cli/cli.h"
#include "cli/cli_advance.h"
#include "cli/cli_formats.h"
#include "cli/cli_phases.h"
#include "cli/cli_post.h"

#include "cli/cli_qbj.h"
#include "cli/cli_text_reports.h"
#include "cli/cli_web_report.h"

#include "files/first_generation.h"
#include "files/lines.h"
#include "files/merge.h"
#include "files/roster_file.h"
#include "files/second_generation.h"
#include "files/tournament_file.h"

#include <ostream>

namespace velk {

namespace {

const char* const kUsageFormat =
    "Usage: velk-cli COMMAND [ARGUMENTS]\n"
    "\n"
    "Commands:\n"
    "  check FILE       load a tournament file and print its numbers of teams, players\n"
    "                   and games\n"
    "  save FILE OUT    load a tournament file and write it again to OUT\n"
    "  rosters ROSTERFILE OUT [--divisions]\n"
    "                   start a tournament from a roster list with the options a new\n"
    "                   tournament begins with (divisions on with --divisions) and write\n"
    "                   it to OUT\n"
    "  import gen1|gen2 FILE OUT\n"
    "                   import a first- or second-generation tournament file and write\n"
    "                   it to OUT\n"
    "  merge FILE OTHER OUT\n"
    "                   merge the tournament file OTHER into FILE and write the result\n"
    "                   to OUT\n"
    "%s"
    "  --help           show this help\n"
    "\n"
    "An OUT of - writes the tournament or QBJ file to the standard output.\n";

std::string usage() {
    std::string text = kUsageFormat;
    text.replace(text.find("%s"), 2,
                 std::string(kQbjUsage) + kTextReportUsage + kWebReportUsage + kPhaseUsage +
                     kAdvanceUsage + kFormatUsage + kPostUsage);
    return text;
}

} // namespace

void printLines(const std::vector<std::string>& lines, std::ostream& out) {
    for (const std::string& line : lines) out << line << "\n";
}

bool fitsAFileLine(std::string_view text, const std::string& command, std::ostream& err) {
    std::string why;
    if (fitsALine(text, why)) return true;
    err << "velk-cli " << command << ": " << why << ".\n";
    return false;
}

bool loadTournamentFile(const std::string& path, Tournament& t, std::ostream& err) {
    LoadResult loaded = loadTournament(path, Tournament{});
    if (!loaded.tournament) {
        err << loaded.error << "\n";
        return false;
    }
    for (const std::string& note : loaded.notes) err << note << "\n";
    t = std::move(*loaded.tournament);
    return true;
}

bool loadTournamentToChangePhases(const std::string& path, Tournament& t,
                                  const std::string& command, std::ostream& err) {
    if (!loadTournamentFile(path, t, err)) return false;
    const std::optional<std::string> refused = keptBlockRefusal(t);
    if (refused) err << "velk-cli " << command << ": " << *refused << "\n";
    return !refused;
}

int writeTournamentFile(Tournament& t, const std::string& target, std::ostream& out,
                        std::ostream& err) {
    if (target == kStandardOutput) {
        out << serializeTournament(t);
        return 0;
    }
    const Status status = writeTournament(t, target);
    if (!status.ok()) {
        err << status.error << "\n";
        return 1;
    }
    return 0;
}

int writeImportedTournament(Tournament& t, const std::string& target, const std::string& command,
                            const std::vector<std::string>& lines, const std::string& nothing,
                            std::ostream& out, std::ostream& err) {
    if (const int written = writeTournamentFile(t, target, out, err); written != 0) {
        err << "velk-cli " << command << ": nothing was saved, so " << nothing
            << "; run it again with an OUT in a folder you can write to.\n";
        return written;
    }
    printLines(lines, target == kStandardOutput ? err : out);
    return 0;
}

namespace {

int check(const std::string& path, std::ostream& out, std::ostream& err) {
    Tournament t;
    if (!loadTournamentFile(path, t, err)) return 1;
    int64_t players = 0;
    for (size_t team = 0; team < t.teams.size(); ++team) players += t.playerCount(int32_t(team));
    out << "teams " << t.teams.size() << "\n"
        << "players " << players << "\n"
        << "games " << t.games.size() << "\n";
    return 0;
}

int save(const std::string& path, const std::string& target, std::ostream& out,
         std::ostream& err) {
    Tournament t;
    if (!loadTournamentFile(path, t, err)) return 1;
    return writeTournamentFile(t, target, out, err);
}

// Writes what a roster list, an import or a merge gave, after saying what it left out (on
// the standard error when the file itself goes to the standard output).
int writeImported(ImportResult result, const std::string& target, std::ostream& out,
                  std::ostream& err) {
    if (!result.tournament) {
        err << result.error << "\n";
        return 1;
    }
    std::ostream& notes = target == kStandardOutput ? err : out;
    if (result.droppedGames > 0)
        notes << "dropped games " << result.droppedGames << "\n"; // they named no team
    if (result.emptiedRows > 0)
        notes << "emptied rows " << result.emptiedRows << "\n"; // they named no player
    printLines(result.notes, notes);
    return writeTournamentFile(*result.tournament, target, out, err);
}

int rosters(const std::string& path, const std::string& target, bool divisions,
            std::ostream& out, std::ostream& err) {
    TournamentOptions options; // as the options dialog presets them
    options.useDivisions = divisions;
    return writeImported(readRosters(path, Tournament{}, options), target, out, err);
}

int importOlder(const std::string& generation, const std::string& path,
                const std::string& target, std::ostream& out, std::ostream& err) {
    ImportResult result = generation == "gen1" ? importFirstGeneration(path, Tournament{})
                                               : importSecondGeneration(path, Tournament{});
    return writeImported(std::move(result), target, out, err);
}

int merge(const std::string& path, const std::string& other, const std::string& target,
          std::ostream& out, std::ostream& err) {
    Tournament t;
    if (!loadTournamentFile(path, t, err)) return 1;
    return writeImported(mergeFiles(other, t), target, out, err);
}

} // namespace

int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << usage();
        return 2;
    }
    const std::string& command = args[0];
    if (command == "--help" || command == "-h" || command == "help") {
        out << usage();
        return 0;
    }
    if (const auto code = runFormatCommand(args, out, err)) return *code;
    if (const auto code = runTextReportCommand(args, out, err)) return *code;
    if (const auto code = runQbjCommand(args, out, err)) return *code;
    if (const auto code = runWebReportCommand(args, out, err)) return *code;
    if (const auto code = runPostCommand(args, out, err)) return *code;
    if (const auto code = runPhaseCommand(args, out, err)) return *code;
    if (const auto code = runAdvanceCommand(args, out, err)) return *code;
    if (command == "check" && args.size() == 2) return check(args[1], out, err);
    if (command == "save" && args.size() == 3) return save(args[1], args[2], out, err);
    const bool divisionsFlag = args.size() == 4 && args[3] == "--divisions";
    if (command == "rosters" && (args.size() == 3 || divisionsFlag))
        return rosters(args[1], args[2], divisionsFlag, out, err);
    if (command == "import" && args.size() == 4 && (args[1] == "gen1" || args[1] == "gen2"))
        return importOlder(args[1], args[2], args[3], out, err);
    if (command == "merge" && args.size() == 4) return merge(args[1], args[2], args[3], out, err);
    if (command == "check" || command == "save")
        err << "velk-cli " << command << ": wrong number of arguments.\n\n";
    else if (command == "rosters" || command == "import" || command == "merge")
        err << "velk-cli " << command << ": wrong arguments.\n\n";
    else
        err << "velk-cli: unknown command '" << command << "'.\n\n";
    err << usage();
    return 2;
}

} // namespace velk
