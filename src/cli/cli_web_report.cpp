/*
 * Runs the report command from its arguments to the written report set. The tournament is loaded,
 * the options are laid over its format in memory, and writeReportSet writes the reports to the
 * place named by the second argument. The result is 2 for refused options, 1 when loading,
 * choosing the phase or writing fails, and 0 otherwise.
 */
#include "cli/cli_web_report.h"

#include "cli/cli_report_options.h"
#include "files/tournament_file.h"
#include "reports/report_set.h"

#include <ostream>

namespace velk {

int reportCommand(const std::vector<std::string>& line, std::ostream& out, std::ostream& err) {
    std::vector<std::string> args = line;
    const bool styleSheet = takeStyleSheetOption(args);
    const bool finalStandings = takeFlagOption(args, "--final-standings");
    ReportOptions options;
    if (!readReportOptions(args, 3, "report", options, err)) return 2;
    Expected<Loaded> loaded = loadTournament(args[1], Tournament{});
    if (!loaded.ok()) {
        err << loaded.error() << "\n";
        return 1;
    }
    for (const std::string& note : loaded->notes) err << note << "\n";
    Tournament& t = loaded->tournament;
    const std::optional<int32_t> phase = chosenPhase(options.phaseName, t, "report", err);
    if (!phase) return 1;
    applyReportOptions(options, t.format);
    // Only ever switches the final standings on: without the option, the value already in the
    // format stands.
    if (finalStandings) t.format.includeFinalStandings = 1;
    chooseStyleSheet(t, styleSheet, err);
    const ReportMessage message = reportSetMessage(writeReportSet(t, args[2], *phase));
    if (message.caption == kReportErrorCaption) {
        err << message.text << "\n";
        return 1;
    }
    out << message.text << "\n";
    return 0;
}

} // namespace velk
