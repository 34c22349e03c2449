/*
 * Works out which pool of a phase each team of the phase before it goes to, and writes that into
 * the tournament. A plan is built from the finished phase's standings: ties that straddle a cut
 * line are found and settled inside each pool first, then teams of equal place are compared across
 * pools for the wildcards. Plans are never patched; deciding a tie rebuilds the whole plan with
 * the earlier decisions carried over. Applying rebuilds it once more and refuses if the result
 * differs, so a plan must be made, have its ties decided, and be applied against unchanged
 * standings and rules.
 */
#include "stats/advancement.h"

#include "model/number_text.h"
#include "model/phases.h"
#include "stats/phase_standings.h"
#include "stats/standings_order.h"
#include "stats/team_statistics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace velk {

namespace {

// The last two digits are tested first because 11 to 13 break the pattern: 21 gives "21st" but 111
// gives "111th".
std::string ordinal(int32_t n) {
    const int32_t lastTwo = n % 100;
    const int32_t last = n % 10;
    const char* suffix = (lastTwo >= 11 && lastTwo <= 13) ? "th"
                         : last == 1                      ? "st"
                         : last == 2                      ? "nd"
                         : last == 3                      ? "rd"
                                                          : "th";
    return formatInt(n) + suffix;
}

// "Aspen", "Aspen and Birch", "Aspen, Birch and Cedar".
std::string namesOf(const Tournament& t, const std::vector<int32_t>& teams) {
    std::string text;
    for (size_t i = 0; i < teams.size(); ++i) {
        if (i > 0) text += i + 1 == teams.size() ? " and " : ", ";
        text += t.teamName(teams[i]);
    }
    return text;
}

std::string placesText(const AdvanceRule& rule) {
    return rule.firstPlace == rule.lastPlace
               ? "Place " + formatInt(rule.firstPlace)
               : "Places " + formatInt(rule.firstPlace) + "-" + formatInt(rule.lastPlace);
}

// What the plan is made from: the finished phase's games, records and order.
struct Basis {
    const Tournament& t;
    int32_t phase;
    int32_t finished;
    // Must stay declared before byTeam: members are initialised in declaration order, and byTeam
    // is computed from this scope.
    Tournament scope;
    // Looked up by team index, not by rank, so it must not be sorted in place; rankings are made
    // from copies.
    std::vector<Standings> byTeam;
    StandingsOrder order;
    std::vector<AdvanceRule> rules; // those of `phase` that name one of its pools

    Basis(const Tournament& tournament, int32_t into)
        : t(tournament), phase(into), finished(into - 1), scope(phaseScope(tournament, into - 1)),
          byTeam(computeTeamStatistics(scope)), order(standingsOrderOf(tournament.format)) {
        // Rules with a pool out of range or a reversed span of places are dropped here, which lets
        // poolName index with a rule's toPool unchecked.
        for (const AdvanceRule& rule : t.advanceRules)
            if (rule.phase == phase && rule.toPool >= 0 &&
                size_t(rule.toPool) < t.phases[size_t(phase)].pools.size() &&
                rule.firstPlace <= rule.lastPlace)
                rules.push_back(rule);
    }

    const std::string& poolName(int32_t pool) const {
        return t.phases[size_t(phase)].pools[size_t(pool)].name;
    }

    // The first places rule for a place; nullptr when none places it.
    const AdvanceRule* placesRule(int32_t place) const {
        // Where two rules cover the same place, the earlier one in the tournament's list wins.
        // Wildcard rules are passed over.
        for (const AdvanceRule& rule : rules)
            if (rule.wildcards == 0 && place >= rule.firstPlace && place <= rule.lastPlace)
                return &rule;
        return nullptr;
    }
    bool hasWildcards(int32_t place) const {
        return std::any_of(rules.begin(), rules.end(), [&](const AdvanceRule& rule) {
            return rule.wildcards > 0 && rule.firstPlace == place;
        });
    }
    // Where a place of a pool leads, for finding cut lines: a pool, -1 for nowhere, or a key
    // of its own for a place whose teams the wildcards may take.
    int32_t destinationKey(int32_t place) const {
        // With place 1 going to pool 0, wildcards at place 2 and no rule for place 3, the keys are
        // 0, -1002 and -1. Ties across 1-2 and across 2-3 then both count as cut lines, even
        // though no pool is known yet for place 2.
        if (hasWildcards(place)) return -1000 - place;
        const AdvanceRule* rule = placesRule(place);
        return rule ? rule->toPool : -1;
    }

    // Tied means that neither team ranks before the other. The view is passed in because a pool's
    // table and the wildcard ranking compare against different sets of standings.
    bool tied(const Standings& a, const Standings& b, const std::vector<Standings>& view) const {
        return !compareStandings(a, b, scope, view, order) &&
               !compareStandings(b, a, scope, view, order);
    }
};

std::string recordText(const Standings& s) {
    char pct[32];
    std::snprintf(pct, sizeof pct, "%.3f", s.winPct);
    return winLossText(s) + ", " + pct;
}

// Takes copies so that sorting leaves the callers' orders alone. Repeats count: {1, 1, 2} does not
// match {1, 2, 3}.
bool sameTeams(std::vector<int32_t> a, std::vector<int32_t> b) {
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

// The tied teams best first by `values` (higher is better, in the order of tie.teams), when
// the values separate every cut line of the tie.
std::optional<std::vector<int32_t>> orderByValues(const CutTie& tie,
                                                  const std::vector<double>& values) {
    // Sorts positions rather than teams, so each value stays with its team. For teams {7, 3, 5}
    // with values {0.5, 1.0, 0.5} the positions become {1, 0, 2}.
    std::vector<size_t> at(tie.teams.size());
    for (size_t i = 0; i < at.size(); ++i)
        at[i] = i;
    std::stable_sort(at.begin(), at.end(),
                     [&](size_t a, size_t b) { return values[a] > values[b] + kFigureTolerance; });
    // Only neighbours at a cut must differ. In that example a cut at 0 compares 1.0 with 0.5 and
    // yields {3, 7, 5}, with 7 and 5 left in their former order; a cut at 1 compares 0.5 with 0.5
    // and yields nullopt.
    for (const int32_t cut : tie.cuts)
        if (std::fabs(values[at[size_t(cut)]] - values[at[size_t(cut) + 1]]) <= kFigureTolerance)
            return std::nullopt;
    std::vector<int32_t> order;
    for (const size_t i : at)
        order.push_back(tie.teams[i]);
    return order;
}

// There is a lower bound on the round but no upper one, so a tiebreaker played after the finished
// phase's last round still counts.
bool isTiebreakerAmong(const Tournament& t, const Basis& basis, const GameStats& g) {
    return g.extras.tiebreaker && g.round >= t.phases[size_t(basis.finished)].firstRound;
}

// Reads the whole tournament and filters the games itself, unlike headToHeadValues, which accepts
// each game of the finished phase's scope.
std::vector<double> tiebreakerValues(const Basis& basis, const CutTie& tie) {
    return percentagesAmong(basis.t, tie.teams, [&](const GameStats& g) {
        return isTiebreakerAmong(basis.t, basis, g);
    });
}

std::vector<double> headToHeadValues(const Basis& basis, const CutTie& tie) {
    return percentagesAmong(basis.scope, tie.teams, [](const GameStats&) { return true; });
}

using Figure = std::function<double(const Standings&)>;

// The figures of kNextFigureNames, in that order.
const std::vector<Figure>& nextFigures() {
    // The position in this list is the link to kNextFigureNames and to the numbers orderFigure
    // returns; all three must change together.
    static const std::vector<Figure> figures{
        [](const Standings& s) { return s.pointsPerGame; },
        [](const Standings& s) { return figurePpth(s); },
        [](const Standings& s) { return figurePb(s); },
        [](const Standings& s) { return s.pointsPerGame - figurePapg(s); },
        [](const Standings& s) { return figureSos(s); }};
    return figures;
}

// The index into kNextFigureNames of the figure the order itself ranks by after the record.
size_t orderFigure(int32_t standingsSort) {
    switch (standingsSort) {
    case kSortRecordPpth:
    case kSortRecordHeadToHeadPpth:
        return 1;
    case kSortRecordBonus:
        return 2;
    case kSortRecordMargin:
        return 3;
    case kSortRecordSchedule:
        return 4;
    // Every other sort is treated as ranking by points per game after the record.
    default:
        return 0;
    }
}

// Decides `tie` by `how`; the reason on failure.
Status decide(const Basis& basis, CutTie& tie, TieDecision how,
              const std::vector<int32_t>& directorsOrder) {
    // The tie is written to only after the switch, once an order exists, so a failed attempt
    // leaves it as it was.
    const std::string names = namesOf(basis.t, tie.teams);
    std::optional<std::vector<int32_t>> order;
    std::string decidedBy;
    switch (how) {
    case TieDecision::HeadToHead:
        order = orderByValues(tie, headToHeadValues(basis, tie));
        if (!order)
            return Status::failure("Head-to-head does not separate " + names +
                                   ": their games among them are split or were not played.");
        decidedBy = "head-to-head";
        break;
    case TieDecision::NextFigure: {
        const size_t used = orderFigure(basis.order.standingsSort);
        // Tries the figures in turn and stops at the first that separates every cut; one that
        // separates only some is passed over. The figure the standings already rank by is skipped,
        // having left these teams tied.
        for (size_t f = 0; f < nextFigures().size() && !order; ++f) {
            if (f == used) continue;
            std::vector<double> values;
            for (const int32_t team : tie.teams)
                values.push_back(nextFigures()[f](basis.byTeam[size_t(team)]));
            order = orderByValues(tie, values);
            decidedBy = kNextFigureNames[f];
        }
        if (!order) return Status::failure("No further figure separates " + names + ".");
        break;
    }
    case TieDecision::DirectorsChoice:
        // The size test is joined by sameTeams so that a repeated, absent or foreign team is
        // refused. The given order is then taken as it is, with no figures consulted.
        if (directorsOrder.size() != tie.teams.size() || !sameTeams(directorsOrder, tie.teams))
            return Status::failure("The director's order must name each of " + names + " once.");
        order = directorsOrder;
        decidedBy = "the director's choice";
        break;
    case TieDecision::TiebreakerGame:
        order = orderByValues(tie, tiebreakerValues(basis, tie));
        if (!order) return Status::failure("No played tiebreaker game separates " + names + ".");
        decidedBy = "a tiebreaker game";
        break;
    // Asking for no decision is a failure, so a settled tie cannot be reopened this way.
    case TieDecision::Unresolved:
        return Status::failure("Choose a way to decide the tie.");
    }
    tie.decision = how;
    tie.order = std::move(*order);
    tie.decidedBy = std::move(decidedBy);
    return {};
}

// Marks the tie with a decision carried from `decided`, or one its played tiebreaker games
// give, or the round of a tiebreaker scheduled for it.
void settle(const Basis& basis, CutTie& tie, const std::vector<CutTie>& decided) {
    // A decision carries over only while the tie has the same pool, the same place and the same
    // teams. If results change who is tied, the old decision is dropped and the tie must be
    // settled again.
    for (const CutTie& d : decided)
        if (d.decision != TieDecision::Unresolved && d.fromPool == tie.fromPool &&
            d.place == tie.place && sameTeams(d.teams, tie.teams) &&
            sameTeams(d.order, tie.teams)) {
            tie.decision = d.decision;
            tie.order = d.order;
            tie.decidedBy = d.decidedBy;
            return;
        }
    // A failure here only means that no tiebreaker result separates the teams yet, so its message
    // is discarded and the tie stays unresolved.
    if (decide(basis, tie, TieDecision::TiebreakerGame, {}).ok()) return;
    // Both teams must belong to the tie. With such games in rounds 9 and 8 the result is 8; 0
    // means none was found.
    for (const ScheduledGame& g : basis.t.scheduledGames)
        if (g.tiebreaker && std::count(tie.teams.begin(), tie.teams.end(), g.teamA) &&
            std::count(tie.teams.begin(), tie.teams.end(), g.teamB))
            tie.tiebreakerRound =
                tie.tiebreakerRound == 0 ? g.round : std::min(tie.tiebreakerRound, g.round);
}

// Finds the ties at a cut line in `ranked` (best first), settles them and reorders the
// ranking by their decisions. keys[i] is where position i leads.
template <class Describe>
void findTies(const Basis& basis, std::vector<Standings>& ranked, const std::vector<int32_t>& keys,
              const std::vector<Standings>& view, int32_t fromPool, int32_t place,
              const std::vector<CutTie>& decided, std::vector<CutTie>& ties, Describe&& describe) {
    // Walks the ranking in runs of teams tied with their neighbour; a team tied with nobody forms
    // a run of one and can have no cut.
    for (size_t start = 0; start < ranked.size();) {
        size_t end = start;
        while (end + 1 < ranked.size() && basis.tied(ranked[end], ranked[end + 1], view))
            ++end;
        CutTie tie;
        tie.fromPool = fromPool;
        tie.place = place;
        for (size_t i = start; i <= end; ++i)
            tie.teams.push_back(ranked[i].teamIndex);
        // A tie matters only where neighbouring positions lead to different places. With keys {0,
        // 0, 1, 1} and positions 1 and 2 tied, start is 1 and the cut is stored as 0, counted from
        // the start of the run.
        for (size_t i = start; i < end; ++i)
            if (keys[i] != keys[i + 1]) tie.cuts.push_back(int32_t(i - start));
        if (!tie.cuts.empty()) {
            tie.description = namesOf(basis.t, tie.teams) + " are tied for " +
                              describe(start, tie.cuts) + " (" + recordText(ranked[start]) + ")";
            if (usesHeadToHead(basis.order)) tie.description += "; head-to-head split";
            settle(basis, tie, decided);
            // Only the positions of this run are rewritten, so later runs are unaffected. The keys
            // stay put because they belong to positions, not teams.
            if (tie.decision != TieDecision::Unresolved)
                for (size_t i = 0; i < tie.order.size(); ++i)
                    ranked[start + i] = basis.byTeam[size_t(tie.order[i])];
            ties.push_back(std::move(tie));
        }
        start = end + 1;
    }
}

// Ties inside a pool carry place 0 and wildcard ties carry the real place, which keeps the two
// apart even when both have pool -1.
int32_t tieOf(const std::vector<CutTie>& ties, int32_t team, int32_t fromPool, int32_t place) {
    for (size_t i = 0; i < ties.size(); ++i)
        if (ties[i].fromPool == fromPool && ties[i].place == place &&
            std::count(ties[i].teams.begin(), ties[i].teams.end(), team))
            return int32_t(i);
    return -1;
}

// Runs after the rows of all pools exist and changes them in place. A place named by several
// wildcard rules is handled once, with those rules sharing one ranking.
void placeWildcards(const Basis& basis, AdvancePlan& plan, const std::vector<CutTie>& decided) {
    std::vector<int32_t> places;
    for (const AdvanceRule& rule : basis.rules)
        if (rule.wildcards > 0 &&
            std::find(places.begin(), places.end(), rule.firstPlace) == places.end())
            places.push_back(rule.firstPlace);
    for (const int32_t place : places) {
        std::vector<Standings> ranked;
        for (const AdvanceRow& row : plan.rows)
            if (row.place == place) ranked.push_back(basis.byTeam[size_t(row.team)]);
        sortStandings(ranked, basis.byTeam, basis.scope);

        const AdvanceRule* fallback = basis.placesRule(place);
        // Positions beyond the wildcards lead where an ordinary rule for the place sends them, or
        // to -1. With one wildcard to pool 0, then two to pool 1, five teams and no such rule, the
        // keys become {0, 1, 1, -1, -1}.
        std::vector<int32_t> keys(ranked.size(), fallback ? fallback->toPool : -1);
        std::vector<const AdvanceRule*> takenBy(ranked.size(), nullptr);
        size_t taken = 0;
        for (const AdvanceRule& rule : basis.rules) {
            if (rule.wildcards <= 0 || rule.firstPlace != place) continue;
            // The count also stops at the number of teams, so rules offering more wildcards than
            // there are candidates simply run out.
            for (int32_t n = 0; n < rule.wildcards && taken < ranked.size(); ++n, ++taken) {
                keys[taken] = rule.toPool;
                takenBy[taken] = &rule;
            }
        }
        const std::string all = formatInt(int64_t(taken));
        findTies(basis, ranked, keys, basis.byTeam, -1, place, decided, plan.ties,
                 [&](size_t, const std::vector<int32_t>&) {
                     return "the wildcards of place " + formatInt(place) + " across the pools";
                 });
        // Reads the ranking after findTies has reordered it, so a decided tie determines who gets
        // the wildcard.
        for (size_t r = 0; r < ranked.size(); ++r) {
            AdvanceRow& row =
                *std::find_if(plan.rows.begin(), plan.rows.end(), [&](const AdvanceRow& x) {
                    return x.team == ranked[r].teamIndex && x.place == place;
                });
            if (takenBy[r]) {
                row.toPool = takenBy[r]->toPool;
                row.reason = "Wildcard: best " + formatInt(takenBy[r]->wildcards) + " of place " +
                             formatInt(place) + " to " + basis.poolName(row.toPool);
            } else if (!fallback) {
                row.reason =
                    "Wildcard: not among the best " + all + " of place " + formatInt(place);
            }
            // A tie inside the pool keeps precedence, since a row can point to only one tie.
            if (row.tie < 0) row.tie = tieOf(plan.ties, row.team, -1, place);
        }
    }
}

AdvancePlan buildPlan(const Tournament& t, int32_t phase, const std::vector<CutTie>& decided) {
    AdvancePlan plan;
    plan.phase = phase;
    // The phase must exist and have one before it before Basis is made, because Basis reads the
    // phase numbered one lower.
    if (!hasPhase(t, phase)) {
        plan.error = "The tournament has no such phase.";
        return plan;
    }
    const std::string& name = t.phases[size_t(phase)].name;
    if (phase == 0) {
        plan.error = name + " is the first phase: no phase before it sends teams to it.";
        return plan;
    }
    const Basis basis(t, phase);
    if (basis.rules.empty()) {
        plan.error = name + " has no advancement rules.";
        return plan;
    }
    // A team in two pools of the finished phase would get a place, and a pool, in each.
    if (Status sound = poolsAreSound(t, basis.finished); !sound.ok()) {
        plan.error = std::move(sound.error);
        return plan;
    }
    const Phase& finished = t.phases[size_t(basis.finished)];
    // Each table is reordered by its settled ties before places are numbered, so row.place
    // reflects the decisions.
    for (PoolStandings& table : computePhaseStandings(t, basis.finished)) {
        std::vector<int32_t> keys;
        for (size_t i = 0; i < table.standings.size(); ++i)
            keys.push_back(basis.destinationKey(int32_t(i) + 1));
        std::vector<int32_t> teams;
        for (const Standings& s : table.standings)
            teams.push_back(s.teamIndex);
        const std::string poolName =
            table.pool < 0 ? finished.name : finished.pools[size_t(table.pool)].name;
        findTies(basis, table.standings, keys, poolHeadToHeadView(basis.byTeam, teams), table.pool,
                 0, decided, plan.ties, [&](size_t start, const std::vector<int32_t>& cuts) {
                     std::string places;
                     for (size_t c = 0; c < cuts.size(); ++c) {
                         if (c > 0) places += c + 1 == cuts.size() ? " and " : ", ";
                         // Turns a cut counted within the run into a place counted from 1: start 1
                         // and cut 0 name place 2, the last place above the line.
                         places += formatInt(int64_t(start) + cuts[c] + 1);
                     }
                     return (cuts.size() == 1 ? "place " : "places ") + places + " of " + poolName;
                 });
        for (size_t i = 0; i < table.standings.size(); ++i) {
            AdvanceRow row;
            row.team = table.standings[i].teamIndex;
            row.fromPool = table.pool;
            row.place = int32_t(i) + 1;
            if (const AdvanceRule* rule = basis.placesRule(row.place)) {
                row.toPool = rule->toPool;
                row.reason = placesText(*rule) + " of each pool to " + basis.poolName(rule->toPool);
            } else {
                row.reason = "No rule places " + ordinal(row.place);
            }
            row.tie = tieOf(plan.ties, row.team, table.pool, 0);
            plan.rows.push_back(std::move(row));
        }
    }
    // Must follow the pool loop: who holds a place in each pool decides who competes for its
    // wildcards.
    placeWildcards(basis, plan, decided);
    // Added last because placeWildcards may replace a row's reason and attach a tie of its own.
    for (AdvanceRow& row : plan.rows)
        if (row.tie >= 0 && plan.ties[size_t(row.tie)].decision != TieDecision::Unresolved)
            row.reason += "; tie decided by " + plan.ties[size_t(row.tie)].decidedBy;
    return plan;
}

// The tie of `plan` in a plan made again: the one with the same teams at the same cut.
size_t matchingTie(const AdvancePlan& again, const CutTie& tie) {
    // Matched by content, not index, since a rebuilt plan may list its ties differently; the size
    // of the list means no match.
    for (size_t i = 0; i < again.ties.size(); ++i)
        if (again.ties[i].fromPool == tie.fromPool && again.ties[i].place == tie.place &&
            sameTeams(again.ties[i].teams, tie.teams))
            return i;
    return again.ties.size();
}

} // namespace

// A plan with an error is never resolved, and one without ties is resolved at once.
bool AdvancePlan::resolved() const {
    return error.empty() && std::none_of(ties.begin(), ties.end(), [](const CutTie& tie) {
               return tie.decision == TieDecision::Unresolved;
           });
}

AdvancePlan planAdvance(const Tournament& t, int32_t phase) {
    return buildPlan(t, phase, {});
}

// The caller's plan is replaced only on success; each failure returns with it untouched.
Status decideTie(const Tournament& t, AdvancePlan& plan, size_t tie, TieDecision how,
                 const std::vector<int32_t>& directorsOrder) {
    if (tie >= plan.ties.size() || !plan.error.empty())
        return Status::failure("The plan has no such tie.");
    // Rebuilt from the tournament as it is now, so the decision is made on current standings and a
    // tie that no longer exists is caught.
    AdvancePlan again = buildPlan(t, plan.phase, plan.ties);
    const size_t at = matchingTie(again, plan.ties[tie]);
    if (at == again.ties.size())
        return Status::failure(
            "The standings have changed since the plan was made; make it again.");
    const Basis basis(t, plan.phase);
    CutTie decided = again.ties[at];
    if (Status decision = decide(basis, decided, how, directorsOrder); !decision.ok())
        return decision;
    std::vector<CutTie> decisions = again.ties;
    decisions[at] = std::move(decided);
    // A second rebuild is needed because the new order can change who holds a place, and so which
    // teams meet in the wildcard ranking. A wildcard tie decided earlier stays decided only if its
    // teams are the same.
    plan = buildPlan(t, plan.phase, decisions);
    return {};
}

Status applyAdvance(Tournament& t, const AdvancePlan& plan) {
    if (!plan.error.empty()) return Status::failure(plan.error);
    if (!plan.resolved()) {
        std::string message = "Decide the ties at the cut lines first:";
        for (const CutTie& tie : plan.ties)
            if (tie.decision == TieDecision::Unresolved) message += "\n" + tie.description;
        return Status::failure(std::move(message));
    }
    // Rebuilding with the plan's own decisions must give the same rows and ties; a result or rule
    // changed since then shows up as a difference, before anything is modified.
    const AdvancePlan again = buildPlan(t, plan.phase, plan.ties);
    if (again.rows != plan.rows || again.ties != plan.ties)
        return Status::failure(
            "The standings or the rules have changed since the plan was made; make it again.");

    Phase& phase = t.phases[size_t(plan.phase)];
    // Kept for the soundness check below, which can only run on the changed pools.
    const std::vector<PhasePool> poolsBefore = phase.pools;
    std::vector<bool> filled(phase.pools.size(), false);
    for (const AdvanceRule& rule : t.advanceRules)
        if (rule.phase == plan.phase && rule.toPool >= 0 && size_t(rule.toPool) < filled.size())
            filled[size_t(rule.toPool)] = true;
    std::vector<bool> placed(t.teams.size(), false);
    for (const AdvanceRow& row : plan.rows)
        if (row.toPool >= 0 && t.hasTeam(row.team)) placed[size_t(row.team)] = true;
    for (size_t k = 0; k < phase.pools.size(); ++k) {
        std::vector<int32_t>& teams = phase.pools[k].teams;
        if (filled[k]) {
            teams.clear();
            for (const AdvanceRow& row : plan.rows)
                if (row.toPool == int32_t(k)) teams.push_back(row.team);
            // Pools are stored by team index, so the order of finish is not kept in them.
            std::sort(teams.begin(), teams.end());
        } else {
            // Removes teams the plan has just placed, so that none sits both in its new pool and
            // in the one it was in before.
            std::erase_if(teams,
                          [&](int32_t team) { return t.hasTeam(team) && placed[size_t(team)]; });
        }
    }
    // Pools no rule fills keep the teams no rule places, in two of them as much as in one.
    if (Status sound = poolsAreSound(t, plan.phase); !sound.ok()) {
        // Restores every pool, so a refused advance leaves the phase as it was.
        phase.pools = poolsBefore;
        return sound;
    }
    // Runs last, once the pools are final and accepted.
    if (phase.carryOver) updateCarryOverMarks(t, plan.phase);
    return {};
}

} // namespace velk
