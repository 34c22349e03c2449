/*
 * Prints standings, game results and schedules as lines of text. A command loads the tournament
 * into memory, lets its options overwrite the format settings of that copy, resolves the phase and
 * hands both to a builder whose lines go to out. Nothing is written back, so an option holds for
 * one run. Bad options give status 2; a file that cannot be loaded or a phase that cannot be
 * chosen gives 1.
 */
#include "cli/cli_text_reports.h"

#include "cli/cli.h"
#include "cli/cli_report_options.h"
#include "files/tournament_file.h"
#include "model/number_text.h"
#include "reports/quickprint_text.h"
#include "schedule/random_schedule.h"
#include "schedule/round_robin.h"
#include "schedule/swiss_pairs.h"

#include <limits>
#include <ostream>

namespace velk {

namespace {

std::optional<Tournament> load(const std::string& path, std::ostream& err) {
    Expected<Loaded> loaded = loadTournament(path, Tournament{});
    if (!loaded.ok()) {
        err << loaded.error() << "\n";
        return std::nullopt;
    }
    // The move is needed to avoid a copy, since a member of a local object is not moved on return
    // by itself.
    return std::move(loaded->tournament);
}

// Reads the options after FILE into the scheduling settings and the phase name; false on a
// bad option.
bool readScheduleOptions(const std::vector<std::string>& args, TourneyFormat& f,
                         std::optional<std::string>& phaseName, std::ostream& err) {
    // The words before index 3 are the command, the kind of schedule and FILE. A bad option may
    // leave earlier ones already set in `f`, so the caller has to stop on false.
    for (size_t i = 3; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (option == "--phase") {
            if (i + 1 >= args.size()) {
                err << "velk-cli schedule: --phase needs the name of a phase.\n";
                return false;
            }
            phaseName = args[++i];
        } else if (option == "--rooms" || option == "--rounds") {
            constexpr int32_t kBad = std::numeric_limits<int32_t>::min();
            const int32_t value = i + 1 < args.size() ? readInt(args[i + 1], kBad) : kBad;
            if (value == kBad) {
                err << "velk-cli schedule: " << option << " needs a whole number.\n";
                return false;
            }
            // `option` stays bound to the option's own word, so the comparison below still works
            // after i has moved to the value.
            ++i;
            if (option == "--rounds") {
                f.randomRounds = value;
            } else {
                // A number of rooms counts only with the "no limit" flags off. As the kind of
                // schedule is not known here, "--rooms 4" sets 4 for round robin and random alike.
                f.roundRobinNoRoomLimit = f.randomNoRoomLimit = 0;
                f.roundRobinRooms = f.randomRooms = value;
            }
        } else if (option == "--no-repeat-avoidance") {
            f.swissRepeatAvoidance = 0;
        } else if (option == "--rank-by-ppg") {
            f.swissRankByPPTUH = 0;
        } else {
            err << "velk-cli schedule: unknown option '" << option << "'.\n";
            return false;
        }
    }
    return true;
}

} // namespace

int printCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ReportOptions options;
    // Options are read before the file, so a mistyped option gives 2 even when the file is
    // missing.
    if (!readReportOptions(args, 3, "print", options, err)) return 2;
    auto t = load(args[2], err);
    if (!t) return 1;
    const std::optional<int32_t> phase = chosenPhase(options.phaseName, *t, "print", err);
    // Tests whether a phase was chosen, not its value: index 0 is the first phase and passes.
    if (!phase) return 1;
    applyReportOptions(options, t->format);
    const std::string& report = args[1];
    if (report == "teams") printLines(buildTeamStandingsText(*t, *phase), out);
    if (report == "individuals") printLines(buildIndividualStandingsText(*t, *phase), out);
    if (report == "games") printLines(buildGameResultsText(*t, *phase), out);
    return 0;
}

int printFinalCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    auto t = load(args[2], err);
    if (!t) return 1;
    printLines(buildFinalStandingsText(*t), out);
    return 0;
}

int scheduleCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    auto t = load(args[2], err);
    if (!t) return 1;
    std::optional<std::string> phaseName;
    // Here the file has to be loaded first, because the options are written into its format. A
    // missing file therefore gives 1 even when an option is bad too.
    if (!readScheduleOptions(args, t->format, phaseName, err)) return 2;
    const std::optional<int32_t> phase = chosenPhase(phaseName, *t, "schedule", err);
    if (!phase) return 1;
    const std::string& kind = args[1];
    // Comes after the options, since --rounds and --rooms change the settings that this check
    // looks at.
    if (kind == "random")
        if (const Status allowed = randomScheduleAllowed(t->format); !allowed.ok()) {
            err << "velk-cli schedule: " << allowed.error << ".\n";
            return 2;
        }
    if (kind == "round-robin" || kind == "roundrobin") printLines(buildRoundRobin(*t, *phase), out);
    if (kind == "swiss") printLines(buildSwissPairs(*t, {}, *phase), out);
    if (kind == "random") {
        ProgramRandom random; // a fresh program run: the first schedule of the sequence
        printLines(buildRandomSchedule(*t, std::ref(random)), out);
    }
    return 0;
}

} // namespace velk
