/*
 * Lists the standard formats, sets a tournament up in one of them, and prints a phase's schedule,
 * which it can also save. The two commands with options read them first through readRoomOptions,
 * so a usage error returns 2 before a tournament file is opened, and later failures return 1. The
 * tournament changes only in memory until writeTournamentFile, the last step, so an error before
 * it leaves the target unwritten.
 */
#include "cli/cli_formats.h"

#include "cli/cli.h"
#include "cli/cli_report_options.h"
#include "model/byte_text.h"
#include "model/number_text.h"
#include "model/phases.h"
#include "schedule/formats.h"
#include "schedule/phase_schedule.h"

#include <ostream>

namespace velk {

namespace {

// The options after the fixed arguments of format apply and schedule phase.
struct RoomOptions {
    int32_t rooms = 0; // 0: as many as a round needs
    std::vector<std::string> roomNames;
    std::string by; // "", "room" or "team"
    std::optional<std::string> save;
};

// Reads args[first..]; `scheduleOptions` allows --by and --save. False, said on err, on a bad
// option.
bool readRoomOptions(const std::vector<std::string>& args, size_t first, const std::string& command,
                     bool scheduleOptions, RoomOptions& options, std::ostream& err) {
    for (size_t i = first; i < args.size(); ++i) {
        const std::string& option = args[i];
        // The name is checked before the value, so an unknown option at the end is reported as
        // unknown and not as lacking a value. For format apply, --by and --save fail here as well.
        const bool known = option == "--rooms" || option == "--room-names" ||
                           (scheduleOptions && (option == "--by" || option == "--save"));
        if (!known) {
            err << "velk-cli " << command << ": unknown option '" << option << "'.\n";
            return false;
        }
        if (i + 1 >= args.size()) {
            err << "velk-cli " << command << ": " << option << " needs a value.\n";
            return false;
        }
        // The step over the value means it is taken as it stands, even if it looks like an option:
        // "--save --by" saves to a file named --by. An option given twice keeps its last value.
        const std::string& value = args[++i];
        if (option == "--rooms") {
            options.rooms = readInt(value, 0);
            // A result of 0 is refused too, so after a successful read rooms is 0 only when
            // --rooms was not given.
            if (options.rooms < 1) {
                err << "velk-cli " << command << ": --rooms needs a whole number of at least 1.\n";
                return false;
            }
        } else if (option == "--room-names") {
            options.roomNames = roomNamesFromText(value);
            for (const std::string& room : options.roomNames)
                if (!fitsAFileLine(room, command, err)) return false;
        } else if (option == "--by") {
            if (value != "room" && value != "team") {
                err << "velk-cli " << command << ": --by takes room or team.\n";
                return false;
            }
            options.by = value;
        } else {
            // Only --save can reach this branch, because `known` has turned the other names away.
            // An option added to `known` needs a branch of its own above, or its value would be
            // stored as the save target.
            options.save = value;
        }
    }
    return true;
}

} // namespace

// format list
int formatListCommand(const std::vector<std::string>&, std::ostream& out, std::ostream&) {
    for (const FormatInfo& f : standardFormats())
        out << f.name << " " << f.description << "\n";
    return 0;
}

// format apply FILE OUT NAME [--rooms N] [--room-names A,B,...]
int formatApplyCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    RoomOptions options;
    // The words format and apply, FILE, OUT and NAME fill args[0] to args[4], so args must hold at
    // least five elements and the options start at 5.
    if (!readRoomOptions(args, 5, "format", false, options, err)) return 2;
    const FormatInfo* format = formatNamed(args[4]);
    if (!format) {
        err << "velk-cli format: there is no standard format named '" << quotedText(args[4])
            << "' (velk-cli format list names them).\n";
        return 1;
    }
    Tournament t;
    if (!loadTournamentToChangePhases(args[2], t, "format", err)) return 1;
    if (const Status applied = applyFormat(t, *format, options.rooms, options.roomNames);
        !applied.ok()) {
        err << "velk-cli format: " << applied.error << "\n";
        return 1;
    }
    return writeTournamentFile(t, args[3], out, err);
}

// schedule phase FILE PHASE [--rooms N] [--room-names ...] [--by room|team] [--save OUT]
int schedulePhaseCommand(const std::vector<std::string>& args, std::ostream& out,
                         std::ostream& err) {
    RoomOptions options;
    // There is no OUT argument here as in format apply, so the options start one place earlier, at
    // 4.
    if (!readRoomOptions(args, 4, "schedule", true, options, err)) return 2;
    Tournament t;
    // Saved, the schedule becomes the phase's scheduled games.
    const bool loaded = options.save ? loadTournamentToChangePhases(args[2], t, "schedule", err)
                                     : loadTournamentFile(args[2], t, err);
    if (!loaded) return 1;
    // PHASE can be resolved only against the loaded tournament, so this follows the load and its
    // failure returns 1, not 2.
    const std::optional<int32_t> phase = chosenPhase(args[3], t, "schedule", err);
    if (!phase) return 1;
    const PhaseSchedule schedule = schedulePhase(t, *phase, options.rooms, options.roomNames);
    if (!schedule.error.empty()) {
        err << "velk-cli schedule: " << schedule.error << "\n";
        return 1;
    }
    const std::vector<ScheduledGame>& games = schedule.games;
    // The tournament file takes the standard output when it is saved there.
    std::ostream& text = options.save == std::string(kStandardOutput) ? err : out;
    if (options.by == "room")
        printLines(roomScheduleText(t, games), text);
    else if (options.by == "team")
        printLines(teamScheduleText(t, games), text);
    else
        printLines(phaseScheduleText(t, *phase, games), text);
    // The schedule has been printed by now, so it is still shown when the save below fails.
    if (!options.save) return 0;
    setScheduledGames(t, *phase, games);
    return writeTournamentFile(t, *options.save, out, err);
}

} // namespace velk
