#include "cli/cli_qbj.h"

#include "cli/cli.h"

#include "files/qbj_export.h"
#include "files/qbj_import.h"
#include "files/tournament_file.h"

#include <ostream>

namespace velk {

namespace {

void printLines(const std::vector<std::string>& lines, std::ostream& out) {
    for (const std::string& line : lines) out << line << "\n";
}

int importQbjFile(const std::string& path, const std::string& target, std::ostream& out,
                  std::ostream& err) {
    QbjImportResult result = importQbj(path, Tournament{});
    if (!result.tournament) {
        err << result.error << "\n";
        return 1;
    }
    printLines(result.leftOut, out);
    if (result.addedPlayers > 0) out << "added players " << result.addedPlayers << "\n";
    const Status status = writeTournament(*result.tournament, target);
    if (!status.ok()) {
        err << status.error << "\n";
        return 1;
    }
    return 0;
}

int exportQbjFile(const std::string& path, const std::string& target, std::ostream& out,
                  std::ostream& err) {
    LoadResult loaded = loadTournament(path, Tournament{});
    if (!loaded.tournament) {
        err << loaded.error << "\n";
        return 1;
    }
    if (target == kStandardOutput) {
        const QbjText file = serializeQbj(*loaded.tournament);
        out << file.text;
        printLines(file.leftOut, err);
        return 0;
    }
    const QbjExportResult result = exportQbj(*loaded.tournament, target);
    if (!result.status.ok()) {
        err << result.status.error << "\n";
        return 1;
    }
    printLines(result.leftOut, out);
    return 0;
}

} // namespace

std::optional<int> runQbjCommand(const std::vector<std::string>& args, std::ostream& out,
                                 std::ostream& err) {
    const bool qbj = args.size() >= 2 && args[1] == "qbj";
    if (qbj && args.size() == 4 && args[0] == "import")
        return importQbjFile(args[2], args[3], out, err);
    if (qbj && args.size() == 4 && args[0] == "export")
        return exportQbjFile(args[2], args[3], out, err);
    if ((qbj && args[0] == "import") || (!args.empty() && args[0] == "export")) {
        err << "velk-cli " << args[0] << ": wrong arguments.\n\n" << kQbjUsage;
        return 2;
    }
    return std::nullopt;
}

} // namespace velk
