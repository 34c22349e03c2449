// Advancement from one phase to the next: where each team of a finished phase goes by the
// advancement rules of the phase after it, the ties at a cut line that the standings order
// cannot separate, the ways such a tie is decided, and filling the next phase's pools.
//
// The plan ranks each pool of the finished phase by its pool standings (computePhaseStandings).
// A places rule sends places firstPlace..lastPlace of every pool to its pool; a wildcard rule
// takes, across the pools, the best `wildcards` teams of place firstPlace, ranked by the
// tournament's standings order over the finished phase's games; wildcard rules of one place
// take their teams in rule order, and the teams of that place they do not take fall to the
// places rule of that place (or go nowhere). Of two rules for one place, the first one counts.
//
// A tie at a cut line: teams next to each other in a pool's ranking (or in the wildcard
// ranking of a place) that the standings order cannot separate, whose places lead to
// different destinations. A tie inside one destination is no tie for the plan.
#pragma once

#include "model/tournament.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velk {

enum class TieDecision { Unresolved, HeadToHead, NextFigure, DirectorsChoice, TiebreakerGame };

struct AdvanceRow { // one team of the finished phase
    int32_t team = -1;
    int32_t fromPool = -1; // pool of the finished phase (-1: the phase has no pools)
    int32_t place = 0;     // 1-based place in that pool
    int32_t toPool = -1;   // pool of the phase being filled; -1: goes nowhere
    std::string reason;    // "Places 1-3 of each pool to Championship", "No rule places 5th", ...
    int32_t tie = -1;      // index into AdvancePlan::ties when the team is in a tie at a cut line

    bool operator==(const AdvanceRow&) const = default;
};

struct CutTie {                 // teams the standings order cannot separate across a cut line
    std::vector<int32_t> teams; // in the order shown (the order of the standings)
    int32_t fromPool = -1;      // -1 for a tie across pools (wildcards)
    int32_t place = 0;          // a wildcard tie: the place whose wildcards it is about
    // The cut lines the tie crosses: j when teams j and j + 1 (in `teams`) go to different
    // places; a decision must separate each of them.
    std::vector<int32_t> cuts;
    std::string description; // "Cedar and Dogwood are tied for place 3 of Pool A (3-2, 0.600)"
    TieDecision decision = TieDecision::Unresolved;
    std::vector<int32_t> order;  // after a decision: the teams best first
    std::string decidedBy;       // after a decision: how, e.g. "head-to-head", "margin"
    int32_t tiebreakerRound = 0; // a tiebreaker game scheduled for the tie: its round

    bool operator==(const CutTie&) const = default;
};

struct AdvancePlan {
    int32_t phase = -1;           // the phase being filled
    std::vector<AdvanceRow> rows; // every team of the finished phase, pool by pool, place by place
    std::vector<CutTie> ties;
    // Why no plan can be made (no phase before, no rules, broken pools); empty otherwise.
    std::string error;

    bool resolved() const; // no error and no Unresolved tie
};

// The figures "next figure of the order" tries, in this order, skipping those the order
// itself uses; the first that separates the tied teams decides.
inline constexpr const char* kNextFigureNames[] = {"points per game", "points per toss-up heard",
                                                   "points per bonus", "margin",
                                                   "strength of schedule"};

// The plan for filling `phase` from phase - 1; an error when phase - 1 has a team in two of
// its pools or twice in one (poolsAreSound). A tie whose teams met in games marked
// tiebreaker (played from the finished phase's first round on) that separate them is decided
// by those games; a tie with a tiebreaker game scheduled but not yet played shows its round.
AdvancePlan planAdvance(const Tournament& t, int32_t phase);

// Decides one tie; fails (plan unchanged) with the reason when that way cannot separate the
// teams across their cut lines. HeadToHead: the games among the tied teams that
// count in the finished phase's standings, by winning percentage. NextFigure: the first of
// kNextFigureNames the order does not use that separates them. DirectorsChoice:
// directorsOrder, each tied team once, best first. TiebreakerGame: the played games marked
// tiebreaker among them. The plan is made again with the decision, so places, wildcards and
// later ties follow it.
Status decideTie(const Tournament& t, AdvancePlan& plan, size_t tie, TieDecision how,
                 const std::vector<int32_t>& directorsOrder = {});

// Fills the pools of plan.phase that a rule fills with the teams the rows send there, in
// team-list order (their teams before are replaced; a placed team leaves any other pool of
// the phase), and updates the carry-over marks when the phase carries over. Refuses, with
// the message, a plan with an error, an undecided tie, one the tournament no longer gives
// (games or rules changed since it was made), or one that would leave a team in two pools
// of the phase or twice in one (poolsAreSound), which pools no rule fills can still hold.
Status applyAdvance(Tournament& t, const AdvancePlan& plan);

} // namespace velk
