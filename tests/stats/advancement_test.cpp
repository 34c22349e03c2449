/*
 * Checks how teams move from a finished phase into the pools of the next one. planAdvance ranks
 * the teams of the phase before the given one and gives each a row with its place, destination and
 * reason. A tie that straddles a cut line leaves the plan unresolved until decideTie settles it or
 * a played tiebreaker does. applyAdvance then writes the pools, but only from a resolved plan that
 * still agrees with the tournament's standings and rules. Teams, pools and phases are referred to
 * by index throughout.
 */
#include "stats/advancement.h"

#include "model/phases.h"
#include "stats_fixtures.h"
#include "worked_tournament.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace velk {
namespace {

using enum testing::WorkedTeam;

// The worked tournament's playoff pools: Consolation is pool 0, Championship pool 1.
constexpr int32_t kConsolation = 0;
constexpr int32_t kChampionship = 1;

// The closing 0 marks a rule that takes the whole range of places from each pool. With two prelim
// pools, places(1, 3, kChampionship) sends six teams.
AdvanceRule places(int32_t first, int32_t last, int32_t toPool) {
    return {1, first, last, toPool, 0};
}
// The range is a single place and the last field holds the count, taken across the pools:
// wildcard(1, 3, kChampionship) sends only the best of the third-placed teams.
AdvanceRule wildcard(int32_t count, int32_t place, int32_t toPool) {
    return {1, place, place, toPool, count};
}

Tournament beforePlayoffs(std::vector<AdvanceRule> rules) {
    Tournament t = testing::makeWorkedPrelims();
    t.advanceRules = std::move(rules);
    return t;
}

// Finds the pair's game whichever of them is teamA, and stops at round 5 so that a later rematch
// is not picked. The pair must have met in those rounds, since the result is dereferenced
// directly. The reference points into t.games and lasts only until that vector is changed in size.
GameStats& prelimGame(Tournament& t, int32_t a, int32_t b) {
    return *std::find_if(t.games.begin(), t.games.end(), [&](const GameStats& g) {
        return g.round <= 5 && ((g.teamA == a && g.teamB == b) || (g.teamA == b && g.teamB == a));
    });
}

// Ties Cedar and Dogwood for place 3 of Pool A, both at 3-2. Whether this matters depends on the
// rules: a cut after place 3 splits them, a cut after place 4 does not.
Tournament withCutTie(std::vector<AdvanceRule> rules) {
    Tournament t = beforePlayoffs(std::move(rules));
    testing::makeCutTie(t);
    return t;
}

// The team must have a row in the plan. The reference lives no longer than the plan it was taken
// from.
const AdvanceRow& rowOf(const AdvancePlan& plan, int32_t team) {
    return *std::find_if(plan.rows.begin(), plan.rows.end(),
                         [&](const AdvanceRow& r) { return r.team == team; });
}

TEST(Advancement, WorkedTournamentAdvancesByRuleIntoTheFixturesPools) {
    // The finished tournament is the answer key: applying the plan to the prelims has to reproduce
    // its phases and games exactly.
    const Tournament worked = testing::makeWorkedTournament();
    Tournament t = beforePlayoffs({places(1, 3, kChampionship), places(4, 6, kConsolation)});
    const AdvancePlan plan = planAdvance(t, 1);
    ASSERT_TRUE(plan.resolved()) << plan.error;
    EXPECT_TRUE(plan.ties.empty());
    ASSERT_EQ(plan.rows.size(), 12u);
    // Pool by pool, place by place.
    EXPECT_EQ(plan.rows[0], (AdvanceRow{Aspen, 0, 1, kChampionship,
                                        "Places 1-3 of each pool to Championship", -1}));
    // Pool 0 fills rows 0 to 5 with its six teams, so row 6 is first place of pool 1. The closing
    // -1 means the row belongs to no tie.
    EXPECT_EQ(plan.rows[6], (AdvanceRow{Hazel, 1, 1, kChampionship,
                                        "Places 1-3 of each pool to Championship", -1}));
    EXPECT_EQ(plan.rows[11], (AdvanceRow{Maple, 1, 6, kConsolation,
                                         "Places 4-6 of each pool to Consolation", -1}));

    ASSERT_EQ(applyAdvance(t, plan).error, "");
    EXPECT_EQ(t.phases, worked.phases);
    EXPECT_EQ(t.games, worked.games); // the carry-over marks too

    // A place no rule names goes nowhere; its team leaves the pool it was in.
    t.advanceRules = {places(1, 3, kChampionship), places(4, 5, kConsolation)};
    const AdvancePlan shorter = planAdvance(t, 1);
    EXPECT_EQ(rowOf(shorter, Fir).toPool, -1);
    EXPECT_EQ(rowOf(shorter, Fir).reason, "No rule places 6th");
    ASSERT_EQ(applyAdvance(t, shorter).error, "");
    // The first plan had put Fir and Maple here as the 6th-placed teams. Applying the shorter plan
    // to the same tournament replaces the pool's list, so places 4 and 5 of each pool remain.
    EXPECT_EQ(t.phases[1].pools[kConsolation].teams,
              (std::vector<int32_t>{Dogwood, Elm, Juniper, Larch}));
}

TEST(Advancement, ATieAtACutLineIsShownAndOneInsideADestinationIsNot) {
    const AdvancePlan plan =
        planAdvance(withCutTie({places(1, 3, kChampionship), places(4, 6, kConsolation)}), 1);
    EXPECT_FALSE(plan.resolved());
    ASSERT_EQ(plan.ties.size(), 1u);
    const CutTie& tie = plan.ties[0];
    EXPECT_EQ(tie.teams, (std::vector<int32_t>{Cedar, Dogwood}));
    EXPECT_EQ(tie.fromPool, 0);
    EXPECT_EQ(tie.cuts, std::vector<int32_t>{0});
    EXPECT_EQ(tie.description, "Cedar and Dogwood are tied for place 3 of Pool A (3-2, 0.600)");
    // A row's tie is an index into plan.ties, or -1 for a team that is not tied at a cut.
    EXPECT_EQ(rowOf(plan, Cedar).tie, 0);
    EXPECT_EQ(rowOf(plan, Birch).tie, -1);

    const AdvancePlan inside =
        planAdvance(withCutTie({places(1, 4, kChampionship), places(5, 6, kConsolation)}), 1);
    // Places 3 and 4 now both lead to Championship, so the order of Cedar and Dogwood changes no
    // destination and needs no decision.
    EXPECT_TRUE(inside.resolved());
    EXPECT_TRUE(inside.ties.empty());

    // With head-to-head in the order, Cedar's win over Dogwood separates them.
    Tournament headToHead = withCutTie({places(1, 3, kChampionship), places(4, 6, kConsolation)});
    headToHead.format.standingsSort = kSortRecordHeadToHeadPpg;
    EXPECT_TRUE(planAdvance(headToHead, 1).ties.empty());
}

// One way to settle the tie between Cedar and Dogwood, with the expected outcome. directorsOrder
// is filled only for the director's choice.
struct Decision {
    TieDecision how;
    std::vector<int32_t> directorsOrder;
    int32_t third; // the team that goes to Championship
    const char* decidedBy;
};

TEST(Advancement, ATieIsDecidedEachWay) {
    // Head-to-head favours Cedar and margin favours Dogwood, so a decision that ignored the chosen
    // way would fail one of the cases.
    const Decision decisions[] = {
        {TieDecision::HeadToHead, {}, Cedar, "head-to-head"},
        {TieDecision::NextFigure, {}, Dogwood, "margin"}, // points per game is the order's own
        {TieDecision::DirectorsChoice, {Dogwood, Cedar}, Dogwood, "the director's choice"},
    };
    for (const Decision& d : decisions) {
        SCOPED_TRACE(d.decidedBy);
        // Each case starts from a fresh tournament and plan, because decideTie rewrites the plan
        // and applyAdvance the tournament.
        Tournament t = withCutTie({places(1, 3, kChampionship), places(4, 6, kConsolation)});
        AdvancePlan plan = planAdvance(t, 1);
        const Status decided = decideTie(t, plan, 0, d.how, d.directorsOrder);
        ASSERT_TRUE(decided.ok()) << decided.error;
        ASSERT_TRUE(plan.resolved());
        EXPECT_EQ(plan.ties[0].decision, d.how);
        EXPECT_EQ(plan.ties[0].decidedBy, d.decidedBy);
        // Only two teams are tied, so whichever is not third must be fourth. For head-to-head,
        // Cedar takes place 3 and Championship, and Dogwood takes place 4 and Consolation.
        const int32_t fourth = d.third == Cedar ? Dogwood : Cedar;
        EXPECT_EQ(rowOf(plan, d.third).place, 3);
        EXPECT_EQ(rowOf(plan, d.third).toPool, kChampionship);
        EXPECT_EQ(rowOf(plan, fourth).place, 4);
        EXPECT_EQ(rowOf(plan, fourth).reason,
                  std::string("Places 4-6 of each pool to Consolation; tie decided by ") +
                      d.decidedBy);
        ASSERT_EQ(applyAdvance(t, plan).error, "");
        const std::vector<int32_t>& championship = t.phases[1].pools[kChampionship].teams;
        // Counting in the applied pool shows that the winner is listed exactly once and that the
        // other team did not slip in as well.
        EXPECT_EQ(std::count(championship.begin(), championship.end(), d.third), 1);
        EXPECT_EQ(std::count(championship.begin(), championship.end(), fourth), 0);
    }
}

TEST(Advancement, ATiebreakerGameIsScheduledThenDecidesOncePlayed) {
    Tournament t = withCutTie({places(1, 3, kChampionship), places(4, 6, kConsolation)});
    AdvancePlan plan = planAdvance(t, 1);
    const Status unplayed = decideTie(t, plan, 0, TieDecision::TiebreakerGame);
    EXPECT_FALSE(unplayed.ok());
    EXPECT_EQ(unplayed.error, "No played tiebreaker game separates Cedar and Dogwood.");

    // As Schedule Tiebreaker makes it: in the last round of the prelims, no room.
    t.scheduledGames = {{5, "", Cedar, Dogwood, true}};
    // A plan is a snapshot, so it is made again after the schedule changes. It now records the
    // tiebreaker's round, but a game that is only scheduled decides nothing and applying is still
    // refused.
    plan = planAdvance(t, 1);
    EXPECT_EQ(plan.ties[0].decision, TieDecision::Unresolved);
    EXPECT_EQ(plan.ties[0].tiebreakerRound, 5);
    EXPECT_FALSE(applyAdvance(t, plan).ok());

    // Dogwood wins 250-200, the reverse of their earlier game, so the order checked below can come
    // only from the tiebreaker.
    t.games.push_back(testing::gameOf(Dogwood, Cedar, 250, 200, 5));
    t.games.back().extras.tiebreaker = true;
    // Planning again is enough here: planAdvance finds the played tiebreaker and settles the tie
    // without a call to decideTie.
    plan = planAdvance(t, 1);
    ASSERT_TRUE(plan.resolved());
    EXPECT_EQ(plan.ties[0].decision, TieDecision::TiebreakerGame);
    EXPECT_EQ(plan.ties[0].order, (std::vector<int32_t>{Dogwood, Cedar}));
    EXPECT_EQ(rowOf(plan, Dogwood).toPool, kChampionship);
    EXPECT_EQ(applyAdvance(t, plan).error, "");
}

// The third-placed teams, Cedar and Ivy, are alike in everything: they never met.
TEST(Advancement, WildcardsTakeTheBestOfAPlaceAcrossThePools) {
    // Place 3 is covered twice: the wildcard takes the best third-placed team, and the places rule
    // sends the other one to Consolation.
    const std::vector<AdvanceRule> rules{places(1, 2, kChampionship), wildcard(1, 3, kChampionship),
                                         places(3, 6, kConsolation)};
    Tournament ahead = beforePlayoffs(rules);
    // The changed score puts Ivy ahead of Cedar, so the wildcard has a clear winner and no tie
    // arises.
    prelimGame(ahead, Ivy, Larch).scoreA = 320;
    AdvancePlan plan = planAdvance(ahead, 1);
    ASSERT_TRUE(plan.resolved());
    EXPECT_EQ(rowOf(plan, Ivy).toPool, kChampionship);
    EXPECT_EQ(rowOf(plan, Ivy).reason, "Wildcard: best 1 of place 3 to Championship");
    EXPECT_EQ(rowOf(plan, Cedar).toPool, kConsolation);
    EXPECT_EQ(rowOf(plan, Cedar).reason, "Places 3-6 of each pool to Consolation");

    Tournament t = beforePlayoffs(rules);
    plan = planAdvance(t, 1);
    ASSERT_EQ(plan.ties.size(), 1u);
    // The tied teams come from different pools, so there is no single pool to name and fromPool is
    // -1.
    EXPECT_EQ(plan.ties[0].fromPool, -1);
    EXPECT_EQ(plan.ties[0].place, 3);
    EXPECT_EQ(plan.ties[0].description,
              "Cedar and Ivy are tied for the wildcards of place 3 across the pools (3-2, 0.600)");
    const Status headToHead = decideTie(t, plan, 0, TieDecision::HeadToHead);
    EXPECT_FALSE(headToHead.ok());
    EXPECT_EQ(headToHead.error, "Head-to-head does not separate Cedar and Ivy: their games among "
                                "them are split or were not played.");
    const Status nextFigure = decideTie(t, plan, 0, TieDecision::NextFigure);
    EXPECT_FALSE(nextFigure.ok());
    EXPECT_EQ(nextFigure.error, "No further figure separates Cedar and Ivy.");
    // The director's order must consist of the tied teams. Aspen is not one of them, so the choice
    // is refused.
    EXPECT_FALSE(decideTie(t, plan, 0, TieDecision::DirectorsChoice, {Ivy, Aspen}).ok());
    // The three failed decisions leave the tie open, and the valid order that follows can still
    // settle it.
    EXPECT_FALSE(plan.resolved());
    ASSERT_TRUE(decideTie(t, plan, 0, TieDecision::DirectorsChoice, {Ivy, Cedar}).ok());
    EXPECT_EQ(rowOf(plan, Ivy).toPool, kChampionship);
    EXPECT_EQ(rowOf(plan, Cedar).toPool, kConsolation);

    // Without a places rule for the place, the teams the wildcards leave go nowhere.
    t.advanceRules = {places(1, 2, kChampionship), wildcard(1, 3, kChampionship),
                      places(4, 6, kConsolation)};
    ahead.advanceRules = t.advanceRules;
    // The plan is a temporary that lives to the end of this statement, so the row can be read here
    // but a reference to it must not be kept.
    EXPECT_EQ(rowOf(planAdvance(ahead, 1), Cedar).reason,
              "Wildcard: not among the best 1 of place 3");
    EXPECT_EQ(rowOf(planAdvance(ahead, 1), Cedar).toPool, -1);
}

TEST(Advancement, PlansThatCannotBeMadeOrAppliedAreRefused) {
    Tournament t = withCutTie({places(1, 3, kChampionship), places(4, 6, kConsolation)});
    EXPECT_EQ(planAdvance(t, 0).error,
              "Prelims is the first phase: no phase before it sends teams to it.");
    // A plan that carries an error is refused with that same error.
    EXPECT_EQ(applyAdvance(t, planAdvance(t, 0)).error,
              "Prelims is the first phase: no phase before it sends teams to it.");
    Tournament noRules = t;
    noRules.advanceRules.clear();
    EXPECT_EQ(planAdvance(noRules, 1).error, "Playoffs has no advancement rules.");

    const Tournament before = t;
    AdvancePlan plan = planAdvance(t, 1);
    EXPECT_EQ(applyAdvance(t, plan).error,
              "Decide the ties at the cut lines first:\nCedar and Dogwood "
              "are tied for place 3 of Pool A (3-2, 0.600)");
    // Deciding the tie removes the first reason for refusal, so the next one can come only from
    // the changed standings.
    ASSERT_TRUE(decideTie(t, plan, 0, TieDecision::HeadToHead).ok());
    prelimGame(t, Cedar, Dogwood).scoreA = 100; // Dogwood now won: the plan is stale
    EXPECT_EQ(applyAdvance(t, plan).error,
              "The standings or the rules have changed since the plan was made; make it again.");
    // Only the phases are compared, because the test itself changed a game's score.
    EXPECT_EQ(t.phases, before.phases);
}

// A team in two pools of the finished phase, or twice in one, would take two places (and
// two pools); pools no rule fills keep the teams no rule places, in two of them or in one:
// either way nothing is planned or applied, and the message names the team and its pools.
TEST(Advancement, ATeamInTwoPoolsIsRefused) {
    // The first two cases damage the finished phase, so planning already fails. The last two
    // damage only the playoff pools: the plan succeeds and the fault appears when it is applied.
    const struct {
        const char* what;
        std::function<void(Tournament&)> change;
        std::string planned; // the plan's error
        std::string applied; // what applying it says (the plan's error when it has one)
    } cases[] = {
        {"in two prelim pools", [](Tournament& t) { t.phases[0].pools[1].teams.push_back(Aspen); },
         "Team \"Aspen\" is in two pools of phase \"Prelims\": \"Pool A\" and \"Pool B\".", ""},
        {"twice in a prelim pool", [](Tournament& t) { t.phases[0].pools[0].teams.push_back(Fir); },
         "Pool \"Pool A\" of phase \"Prelims\" lists team \"Fir\" more than once.", ""},
        {"left in two playoff pools no rule fills",
         [](Tournament& t) {
             // With Championship as the only destination, Consolation and Extra are filled by no
             // rule and keep their teams. Dogwood finished outside the first three, so it stays in
             // both.
             t.advanceRules = {places(1, 3, kChampionship)};
             t.phases[1].pools[kConsolation].teams = {Dogwood};
             t.phases[1].pools.push_back({"Extra", 3, {Dogwood}});
         },
         "",
         "Team \"Dogwood\" is in two pools of phase \"Playoffs\": \"Consolation\" and \"Extra\"."},
        {"left twice in a playoff pool no rule fills",
         [](Tournament& t) {
             t.advanceRules = {places(1, 3, kChampionship)};
             t.phases[1].pools[kConsolation].teams = {Elm, Elm};
         },
         "", "Pool \"Consolation\" of phase \"Playoffs\" lists team \"Elm\" more than once."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Tournament t = beforePlayoffs({places(1, 3, kChampionship), places(4, 6, kConsolation)});
        // The change runs after the usual rules are set, so a case can replace them with its own.
        c.change(t);
        // The copy is taken after the change, so the comparisons below show only what planning and
        // applying did.
        const Tournament before = t;
        const AdvancePlan plan = planAdvance(t, 1);
        EXPECT_EQ(plan.error, c.planned);
        EXPECT_EQ(applyAdvance(t, plan).error, c.planned.empty() ? c.applied : c.planned);
        EXPECT_EQ(t.phases, before.phases);
        EXPECT_EQ(t.games, before.games);
    }
}

} // namespace
} // namespace velk
