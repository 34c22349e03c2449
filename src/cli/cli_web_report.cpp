#include "cli/cli_web_report.h"

#include "files/tournament_file.h"
#include "model/number_text.h"
#include "reports/report_set.h"

#include <limits>
#include <ostream>

namespace velk {

namespace {

constexpr int32_t kBad = std::numeric_limits<int32_t>::min();

// The two report settings the tournament file does not hold.
struct ReportOptions {
    bool rounds = false;
    int32_t roundsMin = 0;
    int32_t roundsMax = 0;
    bool getsNegs = false;
};

// "MIN-MAX"; false when it is not two whole numbers.
bool readRounds(const std::string& text, ReportOptions& options) {
    const size_t dash = text.find('-', 1); // a leading '-' is MIN's sign
    if (dash == std::string::npos) return false;
    options.roundsMin = readInt(std::string_view(text).substr(0, dash), kBad);
    options.roundsMax = readInt(std::string_view(text).substr(dash + 1), kBad);
    options.rounds = true;
    return options.roundsMin != kBad && options.roundsMax != kBad;
}

// The options after BASEPATH; false on a bad one.
bool readReportOptions(const std::vector<std::string>& args, ReportOptions& options,
                       std::ostream& err) {
    for (size_t i = 3; i < args.size(); ++i) {
        if (args[i] == "--gets-negs") {
            options.getsNegs = true;
        } else if (args[i] == "--rounds") {
            if (i + 1 >= args.size() || !readRounds(args[i + 1], options)) {
                err << "velk-cli report: --rounds needs a range of rounds such as 2-5.\n";
                return false;
            }
            ++i;
        } else {
            err << "velk-cli report: unknown option '" << args[i] << "'.\n";
            return false;
        }
    }
    return true;
}

int report(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ReportOptions options;
    if (!readReportOptions(args, options, err)) return 2;
    LoadResult loaded = loadTournament(args[1], Tournament{});
    if (!loaded.tournament) {
        err << loaded.error << "\n";
        return 1;
    }
    Tournament& t = *loaded.tournament;
    if (options.rounds) {
        t.format.allRounds = 0;
        t.format.roundsMin = options.roundsMin;
        t.format.roundsMax = options.roundsMax;
    }
    if (options.getsNegs) t.format.showGetsNegs = 1;
    const ReportMessage message = reportSetMessage(writeReportSet(t, args[2]));
    if (message.caption == kReportErrorCaption) {
        err << message.text << "\n";
        return 1;
    }
    out << message.text << "\n";
    return 0;
}

} // namespace

std::optional<int> runWebReportCommand(const std::vector<std::string>& args, std::ostream& out,
                                       std::ostream& err) {
    if (args.empty() || args[0] != "report") return std::nullopt;
    if (args.size() >= 3) return report(args, out, err);
    err << "velk-cli report: wrong arguments.\n\n" << kWebReportUsage;
    return 2;
}

} // namespace velk
