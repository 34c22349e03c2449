/*
 * Prints a tournament's phases with their pools, and adds a phase or a pool's teams to a
 * tournament. Both changing commands check their arguments, load the file, note the phase problems
 * it already has, change the tournament in memory and leave the write to writeChecked. The
 * problems must be noted before the change, because writeChecked tells new ones from old by them.
 */
#include "cli/cli_phases.h"

#include "cli/cli.h"
#include "cli/cli_help.h"
#include "cli/cli_report_options.h"
#include "files/name_match.h"
#include "model/byte_text.h"
#include "model/phases.h"
#include "reports/quickprint_text.h"

#include <algorithm>
#include <ostream>

namespace velk {

namespace {

// Writes the changed tournament unless the change made its phases unusable.
int writeChecked(Tournament& t, const KnownPhaseProblems& before, const std::string& command,
                 const std::string& target, std::ostream& out, std::ostream& err) {
    // Only problems that are not in `before` stop the write, so a tournament that already had some
    // can still be changed.
    const std::vector<std::string> problems = newPhaseProblems(t, before);
    for (const std::string& problem : problems)
        err << "velk-cli " << command << ": " << problem << "\n";
    if (!problems.empty()) return 1;
    return writeTournamentFile(t, target, out, err);
}

} // namespace

// phases FILE
int phasesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Tournament t;
    if (!loadTournamentFile(args[1], t, err)) return 1;
    if (t.phases.empty()) out << "No phases.\n";
    for (const Phase& phase : t.phases) {
        out << phase.name << " (" << phaseKindWord(phase.kind) << "): rounds " << phase.firstRound
            << "-" << phase.lastRound << (phase.carryOver ? ", carry over" : "") << "\n";
        // k is an index into phase.pools, visited in the order of the positions and not in the
        // stored order.
        for (const size_t k : poolsInPositionOrder(phase)) {
            const PhasePool& pool = phase.pools[k];
            out << "  " << kPoolLinePrefix << pool.name << " (position " << pool.position
                << "):";
            // Teams A and B give ": A, B"; a pool without teams ends at its colon.
            for (size_t i = 0; i < pool.teams.size(); ++i)
                out << (i == 0 ? " " : ", ") << t.teamName(pool.teams[i]);
            out << "\n";
        }
    }
    return 0;
}

// phase add FILE OUT NAME --rounds A-B [--kind KIND] [--carryover]
int phaseAddCommand(const std::vector<std::string>& line, std::ostream& out, std::ostream& err) {
    // The copy lets --carryover be taken out wherever it stands before the arguments are counted.
    // "phase add FILE OUT --carryover" has five words but only four without the flag, so it is
    // refused for its missing NAME.
    std::vector<std::string> args = line;
    Phase phase;
    phase.carryOver = takeFlagOption(args, "--carryover");
    if (args.size() < 5) return wrongArguments(args, err);
    phase.name = args[4];
    if (!fitsAFileLine(phase.name, "phase", err)) return 2;
    bool rounds = false;
    for (size_t i = 5; i < args.size(); ++i) {
        const std::string& option = args[i];
        // Guards both reads of args[i + 1]: an option at the very end fails with the same message
        // as one with a bad value.
        const bool valued = i + 1 < args.size();
        if (option == "--rounds") {
            rounds = valued && readRoundRange(args[i + 1], phase.firstRound, phase.lastRound);
            if (!rounds) {
                err << "velk-cli phase: --rounds needs a range of rounds such as 6-8.\n";
                return 2;
            }
        } else if (option == "--kind") {
            const std::optional<PhaseKind> kind = valued ? phaseKindNamed(args[i + 1]) : std::nullopt;
            if (!kind) {
                err << "velk-cli phase: --kind takes prelims, playoffs, finals or tiebreakers.\n";
                return 2;
            }
            phase.kind = *kind;
        } else {
            err << "velk-cli phase: unknown option '" << option << "'.\n";
            return 2;
        }
        // Both options take a value; this steps over it, and the loop's own step moves past the
        // name.
        ++i;
    }
    // The range is required although it is written as an option; this catches a command line that
    // never named it.
    if (!rounds) {
        err << "velk-cli phase: --rounds needs a range of rounds such as 6-8.\n";
        return 2;
    }
    Tournament t;
    if (!loadTournamentToChangePhases(args[2], t, "phase", err)) return 1;
    if (phaseNamed(t, phase.name) >= 0) {
        err << "velk-cli phase: the tournament already has a phase named '"
            << quotedText(phase.name) << "'.\n";
        return 1;
    }
    const KnownPhaseProblems before = knownPhaseProblems(t);
    // phase is moved from here, so the code after this line reads the new phase through t.phases.
    t.phases.push_back(std::move(phase));
    // The new phase is the last one, so its index is the size less one: 2 when there are now three
    // phases.
    if (t.phases.back().carryOver) updateCarryOverMarks(t, int32_t(t.phases.size() - 1));
    return writeChecked(t, before, "phase", args[3], out, err);
}

// pool add FILE OUT PHASE POOL TEAM...
int poolAddCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (!fitsAFileLine(args[5], "pool", err)) return 2;
    Tournament t;
    if (!loadTournamentToChangePhases(args[2], t, "pool", err)) return 1;
    const std::optional<int32_t> phaseIndex = chosenPhase(args[4], t, "pool", err);
    if (!phaseIndex) return 1;
    // The team names are all resolved before the phase is touched, so one bad name ends the
    // command with nothing added.
    std::vector<int32_t> teams;
    TournamentNames names(t);
    for (size_t i = 6; i < args.size(); ++i) {
        const NameMatch team = names.team(args[i]);
        // Ambiguity is tested first, so that a name matching several teams gets the message that
        // says so and not the one for an unknown team.
        if (team.ambiguous()) {
            err << "velk-cli pool: " << ambiguousTeamText(t, args[i], team) << ".\n";
            return 1;
        }
        if (!team.found()) {
            err << "velk-cli pool: the tournament has no team named '" << quotedText(args[i])
                << "'.\n";
            return 1;
        }
        // A pool lists a team once; two names of one team are most likely a slip.
        if (std::find(teams.begin(), teams.end(), team.index) != teams.end()) {
            err << "velk-cli pool: team '" << quotedText(t.teamName(team.index))
                << "' is named twice; a pool lists a team once.\n";
            return 1;
        }
        teams.push_back(team.index);
    }
    const KnownPhaseProblems before = knownPhaseProblems(t);
    Phase& phase = t.phases[size_t(*phaseIndex)];
    // There are three outcomes: no value ends the command, a negative index means that the phase
    // has no such pool yet, and any other index is the pool to extend.
    const std::optional<int32_t> named = chosenPool(phase, args[5], "pool", err);
    if (!named) return 1;
    PhasePool* pool = *named >= 0 ? &phase.pools[size_t(*named)] : nullptr;
    if (!pool) {
        // A new pool goes after the highest position in use: positions 1 and 3 give 4, and a phase
        // without pools gives 1.
        int32_t last = 0;
        for (const PhasePool& p : phase.pools) last = std::max(last, p.position);
        // Adding an element may move the others in memory, so the pointer is taken from the result
        // of the call.
        pool = &phase.pools.emplace_back(PhasePool{args[5], last + 1, {}});
    }
    // Teams already in the pool are skipped and the rest go at the end: naming A and C for a pool
    // of A and B gives A, B, C.
    for (const int32_t team : teams)
        if (std::find(pool->teams.begin(), pool->teams.end(), team) == pool->teams.end())
            pool->teams.push_back(team);
    // This must follow the additions, so that the marks are worked out from the pool's new list of
    // teams.
    if (phase.carryOver) updateCarryOverMarks(t, *phaseIndex);
    return writeChecked(t, before, "pool", args[3], out, err);
}

} // namespace velk
