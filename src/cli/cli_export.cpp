/*
 * Writes a tournament's games, teams or players as CSV text, and adds a game that has final scores
 * but no player lines. Both commands check their words before they load the file, and produce
 * output only after every check has passed, so a refused command leaves OUT untouched. They return
 * 2 for a wrong command line and 1 when the file, a name or the writing fails.
 */
#include "cli/cli_export.h"

#include "cli/cli.h"
#include "cli/cli_help.h"
#include "cli/cli_report_options.h"
#include "files/file_io.h"
#include "files/name_match.h"
#include "model/byte_text.h"
#include "model/number_text.h"
#include "model/score_only.h"
#include "reports/csv_export.h"

#include <limits>
#include <optional>
#include <ostream>

namespace velk {

namespace {

// The fallback readInt gives for text that is no number. Neither 0 nor -1 could serve: 0 is an
// ordinary score, and -1 marks a forfeit below. The lowest int32_t typed as a number is refused as
// well.
constexpr int32_t kBad = std::numeric_limits<int32_t>::min();

// The team a name on the command line stands for, or nullopt after saying why on err.
std::optional<int32_t> namedTeam(TournamentNames& names, const Tournament& t,
                                 const std::string& name, std::ostream& err) {
    // An ambiguous name is refused, not settled by taking the first candidate, so a game never
    // goes to a guessed team.
    const NameMatch team = names.team(name);
    if (team.ambiguous()) {
        err << "velk-cli game: " << ambiguousTeamText(t, name, team) << ".\n";
        return std::nullopt;
    }
    if (!team.found()) {
        err << "velk-cli game: the tournament has no team named '" << quotedText(name) << "'.\n";
        return std::nullopt;
    }
    return team.index;
}

} // namespace

int exportCsvCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const std::string& what = args[1];
    // Only the games take an option (the table lets no words after OUT through for the others).
    ReportOptions options;
    if (!readReportOptions(args, 4, "export", options, err)) return 2;
    // The option reader is shared with the reports and also understands their round range and G/N
    // column, which have no meaning for this CSV.
    if (options.rounds || options.getsNegs) {
        err << "velk-cli export: games takes only --phase.\n\n" << commandUsage(args);
        return 2;
    }
    Tournament t;
    if (!loadTournamentFile(args[2], t, err)) return 1;
    const std::optional<int32_t> phase = chosenPhase(options.phaseName, t, "export", err);
    if (!phase) return 1;
    // The complete text is built before the target is touched; the phase narrows only the games.
    const std::string text = what == "games"   ? gamesCsv(t, *phase)
                             : what == "teams" ? teamsCsv(t)
                                               : individualsCsv(t);
    const std::string& target = args[3];
    if (target == kStandardOutput) {
        out << text;
        return 0;
    }
    const Status status = replaceFileContents(target, text);
    if (!status.ok()) {
        err << status.error << "\n";
        return 1;
    }
    return 0;
}

int gameAddCommand(const std::vector<std::string>& line, std::ostream& out, std::ostream& err) {
    std::vector<std::string> args = line;
    const bool overtime = takeFlagOption(args, "--overtime");
    // The table counted --overtime as a word, so the count is taken again without it: FILE OUT A
    // 10 B --overtime passes the minimum of six but lacks a score.
    if (args.size() < 8) return wrongArguments(args, err);
    std::optional<int32_t> round;
    int32_t tossUpsHeard = 0;
    std::optional<std::string> id;
    // Options come in pairs of name and value, so --round 3 --tuh 20 is read at 8 and 10. A
    // repeated option keeps its last value.
    for (size_t i = 8; i < args.size(); i += 2) {
        const std::string& option = args[i];
        const bool valued = i + 1 < args.size();
        if (option == "--round" || option == "--tuh") {
            const int32_t value = valued ? readInt(args[i + 1], kBad) : kBad;
            if (value == kBad) {
                err << "velk-cli game: " << option << " needs a whole number.\n";
                return 2;
            }
            if (option == "--round")
                round = value;
            else
                tossUpsHeard = value;
        } else if (option == "--id" && valued) {
            id = args[i + 1];
            if (!fitsAFileLine(*id, "game", err)) return 2;
        } else {
            err << "velk-cli game: "
                << (option == "--id" ? "--id needs the game's number"
                                     : "unknown option '" + option + "'")
                << ".\n";
            return 2;
        }
    }
    if (!round) {
        err << "velk-cli game: --round needs the round the game was played in.\n\n"
            << commandUsage(args);
        return 2;
    }
    // W and L are a forfeit that team A won, as Game Entry shows one; else two whole numbers.
    const bool forfeit = args[5] == "W" && args[7] == "L";
    const int32_t scoreA = forfeit ? -1 : readInt(args[5], kBad);
    const int32_t scoreB = forfeit ? -1 : readInt(args[7], kBad);
    if (scoreA == kBad || scoreB == kBad) {
        err << "velk-cli game: the scores must be whole numbers, or W and L for a forfeit that "
               "the first team won.\n";
        return 2;
    }
    Tournament t;
    if (!loadTournamentFile(args[2], t, err)) return 1;
    TournamentNames names(t);
    const std::optional<int32_t> teamA = namedTeam(names, t, args[4], err);
    if (!teamA) return 1;
    const std::optional<int32_t> teamB = namedTeam(names, t, args[6], err);
    if (!teamB) return 1;
    // Compares indexes, so two spellings that match the same team are caught too.
    if (*teamA == *teamB) {
        err << "velk-cli game: both teams are '" << quotedText(t.teamName(*teamA))
            << "'; a game is between two teams.\n";
        return 1;
    }
    GameStats g = scoreOnlyGame(*teamA, scoreA, *teamB, scoreB, *round);
    // Counted before the game is appended: with 12 games the new number is 12, and the first game
    // gets 0.
    g.gameId = id ? *id : formatInt(int64_t(t.games.size())); // the next, as Game Entry gives it
    g.forfeit = forfeit ? 1 : 0;
    g.overtime = overtime ? 1 : 0;
    g.tossUpsHeard = tossUpsHeard;
    const std::string result =
        forfeit ? t.teamName(*teamA) + " defeats " + t.teamName(*teamB) + " by forfeit"
                : t.teamName(*teamA) + " " + formatInt(scoreA) + ", " + t.teamName(*teamB) + " " +
                      formatInt(scoreB);
    // Built before the move below, because it reads g.gameId and the move may empty g.
    const std::string added =
        "added game " + g.gameId + " (round " + formatInt(*round) + ", scores only): " + result;
    t.games.push_back(std::move(g));
    return writeImportedTournament(t, args[3], "game add", {added}, "no game was added", out, err);
}

} // namespace velk
