/*
 * Runs the two commands that move teams from one phase to the next: one adds an advancement rule
 * to a phase, the other fills a phase from the phase before it. Both check their options before
 * loading the file through loadPhase, change the tournament in memory, and write it as their last
 * step, so an earlier error leaves the target unwritten. A bad option value returns 2; a phase,
 * pool or tie that cannot be used returns 1.
 */
#include "cli/cli_advance.h"

#include "cli/cli.h"
#include "cli/cli_help.h"
#include "cli/cli_report_options.h"
#include "model/byte_text.h"
#include "model/number_text.h"
#include "model/phases.h"
#include "stats/advancement.h"

#include <algorithm>
#include <ostream>

namespace velk {

namespace {

// Loads the file and finds the phase to fill by its name; nullopt (the error said) when
// either fails, the phases cannot be changed or the phase has no phase before it.
std::optional<int32_t> loadPhase(const std::string& path, const std::string& name,
                                 const std::string& command, Tournament& t, std::ostream& err) {
    if (!loadTournamentToChangePhases(path, t, command, err)) return std::nullopt;
    const std::optional<int32_t> phase = chosenPhase(name, t, command, err);
    // Index 0 is refused here because advanceCommand reads the phase at index - 1 as the finished
    // one. A nullopt from chosenPhase skips this test and is passed on below.
    if (phase && *phase == 0) {
        err << "velk-cli " << command << ": " << t.phases[0].name
            << " is the first phase: no phase before it sends teams to it.\n";
        return std::nullopt;
    }
    return phase;
}

// Unresolved doubles as the answer for an unknown word, which advanceCommand turns into its usage
// error.
TieDecision decisionNamed(const std::string& word) {
    if (word == "head-to-head") return TieDecision::HeadToHead;
    if (word == "order") return TieDecision::NextFigure;
    return TieDecision::Unresolved;
}

} // namespace

// rule add FILE OUT PHASE (--places A-B | --wildcard N --place P) --to POOL
int ruleAddCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    AdvanceRule rule;
    std::optional<std::string> pool;
    bool places = false;
    bool place = false;
    // Arguments 0 to 4 are rule, add, FILE, OUT and PHASE; from 5 on they come in pairs of option
    // and value, so an option left without a value is refused.
    for (size_t i = 5; i < args.size(); i += 2) {
        if (i + 1 >= args.size()) return wrongArguments(args, err);
        const std::string& option = args[i];
        const std::string& value = args[i + 1];
        if (option == "--places") {
            places = readRoundRange(value, rule.firstPlace, rule.lastPlace);
            // Places count from 1 and must not run backwards: 1-3 and 2-2 pass, 0-2 and 3-1 do
            // not.
            if (!places || rule.firstPlace < 1 || rule.lastPlace < rule.firstPlace) {
                err << "velk-cli rule: --places needs a range of places such as 1-3.\n";
                return 2;
            }
        } else if (option == "--place" || option == "--wildcard") {
            const int32_t n = readInt(value, 0);
            if (n < 1) {
                err << "velk-cli rule: " << option << " needs a whole number of at least 1.\n";
                return 2;
            }
            if (option == "--place") {
                place = true;
                // A single place is stored as a range of one, so --place 2 gives firstPlace 2 and
                // lastPlace 2.
                rule.firstPlace = rule.lastPlace = n;
            } else {
                rule.wildcards = n;
            }
        } else if (option == "--to") {
            pool = value;
        } else {
            err << "velk-cli rule: unknown option '" << option << "'.\n";
            return 2;
        }
    }
    const bool wildcard = rule.wildcards > 0;
    // Exactly one form must be given, and the wildcard form needs both its halves. --places with
    // --wildcard makes both sides of the first comparison true and is refused; --wildcard 2 alone
    // passes that comparison but fails the last one, as place is still false.
    if (!pool || places == (wildcard || place) || wildcard != place)
        return wrongArguments(args, err);

    Tournament t;
    const std::optional<int32_t> phase = loadPhase(args[2], args[4], "rule", t, err);
    if (!phase) return 1;
    const std::optional<int32_t> named = chosenPool(t.phases[size_t(*phase)], *pool, "rule", err);
    if (!named) return 1;
    // A negative index stands for no pool, and a rule needs a real one to send teams to.
    if (*named < 0) {
        err << "velk-cli rule: " << t.phases[size_t(*phase)].name << " has no pool named '"
            << quotedText(*pool) << "'.\n";
        return 1;
    }
    rule.phase = *phase;
    rule.toPool = *named;
    t.advanceRules.push_back(rule);
    return writeTournamentFile(t, args[3], out, err);
}

// advance FILE OUT PHASE [--decide head-to-head|order]
int advanceCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // The command table holds only a smallest and a largest word count, so a count between them
    // has to be refused here.
    if (args.size() == 5) return wrongArguments(args, err); // one word after PHASE
    TieDecision how = TieDecision::Unresolved;
    if (args.size() == 6) {
        // A wrong option name also ends as Unresolved, so it gets the same message as a wrong
        // value.
        how = args[4] == "--decide" ? decisionNamed(args[5]) : TieDecision::Unresolved;
        if (how == TieDecision::Unresolved) {
            err << "velk-cli advance: --decide takes head-to-head or order.\n";
            return 2;
        }
    }
    Tournament t;
    const std::optional<int32_t> phase = loadPhase(args[1], args[3], "advance", t, err);
    if (!phase) return 1;
    AdvancePlan plan = planAdvance(t, *phase);
    if (!plan.error.empty()) {
        err << "velk-cli advance: " << plan.error << "\n";
        return 1;
    }
    bool undecided = false;
    // The loop goes on after a tie it cannot decide, so that one run reports all of them. Ties the
    // plan already has a decision for are left alone, whatever --decide says.
    for (size_t i = 0; i < plan.ties.size(); ++i) {
        if (plan.ties[i].decision != TieDecision::Unresolved) continue;
        Status decided;
        if (how != TieDecision::Unresolved) {
            decided = decideTie(t, plan, i, how);
            if (decided.ok()) continue;
        }
        err << "velk-cli advance: " << plan.ties[i].description << ".";
        // Adds why the chosen way did not settle this tie; without --decide only the description
        // is printed.
        if (!decided.ok()) err << " " << decided.error;
        err << "\n";
        undecided = true;
    }
    if (undecided) {
        if (how == TieDecision::Unresolved)
            err << "velk-cli advance: decide the ties with --decide head-to-head or --decide "
                   "order; "
                   "nothing was written.\n";
        return 1;
    }
    // Reached only with every tie decided. The rows are listed after this step, so a plan that
    // cannot be applied prints none.
    if (const Status applied = applyAdvance(t, plan); !applied.ok()) {
        err << "velk-cli advance: " << applied.error << "\n";
        return 1;
    }
    // With the tournament on the standard output, the plan goes beside it on the error stream.
    std::ostream& listing = args[2] == kStandardOutput ? err : out;
    // Cannot go below index 0, since loadPhase refused the first phase: filling phase 2 reads its
    // teams from phase 1.
    const Phase& finished = t.phases[size_t(*phase) - 1];
    const Phase& filled = t.phases[size_t(*phase)];
    // A negative fromPool belongs to no single pool, so the phase's name stands in; a negative
    // toPool means the team moves to no pool. A row may read "Pool A, place 2: Alpha -> nowhere".
    for (const AdvanceRow& row : plan.rows)
        listing << (row.fromPool < 0 ? finished.name : finished.pools[size_t(row.fromPool)].name)
                << ", place " << row.place << ": " << t.teamName(row.team) << " -> "
                << (row.toPool < 0 ? std::string("nowhere") : filled.pools[size_t(row.toPool)].name)
                << "\n";
    return writeTournamentFile(t, args[2], out, err);
}

} // namespace velk
