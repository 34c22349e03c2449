#include "cli/cli.h"
#include "cli/cli_advance.h"
#include "cli/cli_files.h"
#include "cli/cli_formats.h"
#include "cli/cli_phases.h"
#include "cli/cli_post.h"

#include "cli/cli_qbj.h"
#include "cli/cli_text_reports.h"
#include "cli/cli_web_report.h"

#include "files/lines.h"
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
    if (command == "check" && args.size() == 2) return checkCommand(args, out, err);
    if (command == "save" && args.size() == 3) return saveCommand(args, out, err);
    const bool divisionsFlag = args.size() == 4 && args[3] == "--divisions";
    if (command == "rosters" && (args.size() == 3 || divisionsFlag))
        return rostersCommand(args, out, err);
    if (command == "import" && args.size() == 4 && (args[1] == "gen1" || args[1] == "gen2"))
        return importOlderCommand(args, out, err);
    if (command == "merge" && args.size() == 4) return mergeCommand(args, out, err);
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
