/*
 * Checks how two standings rows are ordered, how a whole list is sorted, and the head-to-head
 * figure behind some of the criteria. The first tests pass hand-built rows straight to
 * compareStandings, with no games behind them. The later ones let computeTeamStatistics make the
 * rows from games and then sort them, keeping an unsorted copy because the head-to-head lookup
 * takes the rows in team order. The last test holds sortStandings to the result of a plain stable
 * sort that uses compareStandings.
 */
#include "stats/standings_order.h"

#include "stats_fixtures.h"
#include "synthetic_tournament.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace velk {
namespace {

using testing::forfeitOf;
using testing::gameOf;
using testing::tournamentOf;

// The cases fill this by position and leave the tail at zero: {5, 1, 600} is five wins, one loss
// and 600 points. Reordering the fields would change the cases without a compile error.
struct Figures {
    int32_t wins = 0, losses = 0, pointsFor = 0, pointsAgainst = 0;
    int32_t tossUpsHeard = 0, bonusPoints = 0, bonusesHeard = 0;
    double scheduleStrengthSum = 0;
};

// Builds a row without ties or forfeits, so games is just wins plus losses. The percentage and PPG
// are worked out here because a real row stores them too: 4-2 with 1200 points gives 2/3 and 200.
Standings standingsOf(const Figures& f) {
    Standings s;
    s.wins = f.wins, s.losses = f.losses, s.games = f.wins + f.losses;
    s.winPct = ratioOrZero(f.wins, s.games);
    s.pointsFor = f.pointsFor, s.pointsAgainst = f.pointsAgainst;
    s.pointsPerGame = ratioOrZero(f.pointsFor, s.games);
    s.tossUpsHeard = f.tossUpsHeard, s.bonusPoints = f.bonusPoints, s.bonusesHeard = f.bonusesHeard;
    s.scheduleStrengthSum = f.scheduleStrengthSum;
    return s;
}

TEST(StandingsOrder, RecordThenCriterion) {
    // Criteria often disagree with PPG on purpose. 4-2 and 2-1 are both 2/3, so 1200 / 6 = 200
    // loses to 750 / 3 = 250. Margin puts 600 - 300 ahead of 900 - 750 although the latter has the
    // higher PPG. With equal strength of schedule the rows stay level at 300 and 900 points, so
    // PPG is no hidden further key there.
    const struct {
        const char* what;
        int32_t sort;
        Figures a, b;
        // Both false means the rows are level. Both true would break the strict ordering that a
        // sort relies on.
        bool aAhead, bAhead;
    } cases[] = {
        {"the better record wins over any PPG", kSortRecordPpg, {5, 1, 600}, {4, 2, 1800}, true, false},
        {"4-2 and 2-1 are level, PPG decides", kSortRecordPpg, {4, 2, 1200}, {2, 1, 750}, false, true},
        {"equal on every key", kSortRecordPpg, {2, 1, 600}, {2, 1, 600}, false, false},
        {"head-to-head without games falls to PPG", kSortRecordHeadToHeadPpg, {2, 1, 600}, {2, 1, 900}, false, true},
        {"strength of schedule", kSortRecordSchedule,
         {3, 0, 300, 0, 0, 0, 0, 300}, {3, 0, 900, 0, 0, 0, 0, 280}, true, false},
        {"equal strength of schedule", kSortRecordSchedule,
         {3, 0, 300, 0, 0, 0, 0, 300}, {3, 0, 900, 0, 0, 0, 0, 300}, false, false},
        {"PPTH with no toss-ups heard is 0", kSortRecordPpth, {2, 1, 900, 0, 0}, {2, 1, 300, 0, 150}, false, true},
        {"head-to-head then PPTH", kSortRecordHeadToHeadPpth, {2, 1, 300, 0, 100}, {2, 1, 300, 0, 200}, true, false},
        {"points per bonus", kSortRecordBonus, {2, 1, 300, 0, 0, 100, 5}, {2, 1, 900, 0, 0, 0, 0}, true, false},
        {"margin", kSortRecordMargin, {2, 1, 900, 750}, {2, 1, 600, 300}, false, true},
        {"an unknown criterion uses PPG", 9, {2, 1, 600}, {2, 1, 601}, false, true},
    };
    // No games and no rows by team: head-to-head finds nothing to tell the rows apart, and the
    // next key has to decide.
    const Tournament t;
    const std::vector<Standings> byTeam;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StandingsOrder order;
        order.standingsSort = c.sort;
        const Standings a = standingsOf(c.a), b = standingsOf(c.b);
        // Each pair is compared in both directions, since a false one way alone could mean either
        // behind or level.
        EXPECT_EQ(compareStandings(a, b, t, byTeam, order), c.aAhead);
        EXPECT_EQ(compareStandings(b, a, t, byTeam, order), c.bAhead);
    }
}

TEST(StandingsOrder, GroupModeIgnoresRecordAndCriterion) {
    const Standings weak = standingsOf({1, 5, 1800, 0, 100});  // PPG 300, PPTH 18
    const Standings strong = standingsOf({5, 1, 1200, 0, 50}); // PPG 200, PPTH 24
    const Tournament t;
    // The PPG pass is the one that shows the record being ignored, as the 1-5 row goes first. With
    // PPTH the 5-1 row leads, which its record would also give.
    for (bool byPpth : {false, true}) {
        StandingsOrder order{kSortRecordSchedule, true, byPpth};
        EXPECT_EQ(compareStandings(weak, strong, t, {}, order), !byPpth);
        EXPECT_EQ(compareStandings(strong, weak, t, {}, order), byPpth);
    }
    // Ranking groups by PPTH needs both format flags: clearing trackTossUpsHeard alone, with
    // swissRankByPPTUH still 1, turns it off. Without the second argument the order is not in
    // group mode.
    TourneyFormat f;
    f.trackTossUpsHeard = 1, f.swissRankByPPTUH = 1, f.standingsSort = 5;
    EXPECT_TRUE(standingsOrderOf(f, true).groupByPpth);
    EXPECT_EQ(standingsOrderOf(f).standingsSort, 5);
    EXPECT_FALSE(standingsOrderOf(f).pairingGroupMode);
    f.trackTossUpsHeard = 0;
    EXPECT_FALSE(standingsOrderOf(f, true).groupByPpth);
}

TEST(StandingsOrder, HeadToHeadPercentage) {
    // Teams 0 to 2 and 4 share a record; team 3 does not. Team 4 has team 0's name.
    const struct {
        const char* what;
        std::vector<GameStats> games;
        // The figure for team 0, whichever side it plays on. Ties count half, and having no
        // countable game gives 0.0, the same as only losses.
        double expected;
    } cases[] = {
        {"a win over a tied team", {gameOf(0, 1, 200, 100)}, 1.0},
        {"a loss as side B", {gameOf(1, 0, 200, 100)}, 0.0},
        {"a tie", {gameOf(0, 2, 150, 150)}, 0.5},
        {"a team outside the group does not count", {gameOf(0, 3, 200, 100)}, 0.0},
        {"two wins and a loss", {gameOf(1, 0, 200, 100), gameOf(0, 2, 90, 80), gameOf(0, 1, 300, 10)}, 2.0 / 3},
        {"a forfeit as side A is a win", {forfeitOf(0, 1)}, 1.0},
        {"a forfeit as side B is a loss", {forfeitOf(1, 0)}, 0.0},
        {"a score not entered is left out", {gameOf(0, 1, 200, -1), gameOf(2, 0, 100, 150)}, 1.0},
        {"games outside the round range and against exhibition teams count", {gameOf(0, 1, 200, 100, 9), gameOf(0, 2, 200, 100)}, 1.0},
        {"indices that name no team", {gameOf(0, 99, 200, 100), gameOf(-1, 0, 10, 20), gameOf(0, -1, 200, 100)}, 0.0},
        {"a same-named team's games are its own", {gameOf(4, 1, 200, 100), gameOf(2, 4, 100, 200)}, 0.0},
    };
    Tournament t = tournamentOf({"Twins", "Rival", "Third", "Leader", "Twins"});
    // Both settings would drop games from the records, but not from this figure: a round 9 win and
    // a win over exhibition team 2 still give 1.0.
    t.format.allRounds = 0, t.format.roundsMin = 1, t.format.roundsMax = 2;
    t.teamExhibition[2] = 1;
    // Row i must describe team i, because opponents are looked up here by their index.
    std::vector<Standings> byTeam(5);
    for (size_t i = 0; i < byTeam.size(); ++i) {
        byTeam[i].teamIndex = int32_t(i);
        byTeam[i].teamName = t.teams[i][0];
        byTeam[i].winPct = 0.5;
    }
    byTeam[2].winPct = 0.5 + 0.000009; // within the tolerance
    // Just past the tolerance, so team 3 is outside the tied group and a win over it leaves the
    // figure at 0.0.
    byTeam[3].winPct = 0.5 + 0.00002;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        t.games = c.games;
        EXPECT_DOUBLE_EQ(headToHeadPercentage(byTeam[0], t, byTeam), c.expected);
    }
    // An index past the list gives 0.0 even though a game names it as the winner and the copied
    // row still has a tied percentage.
    Standings nowhere = byTeam[0];
    nowhere.teamIndex = 99;
    t.games = {gameOf(99, 1, 200, 100)};
    EXPECT_EQ(headToHeadPercentage(nowhere, t, byTeam), 0.0);
}

// The team indices of the standings in the order of the tournament's criterion.
std::vector<int32_t> rankedTeams(const Tournament& t) {
    std::vector<Standings> standings = computeTeamStatistics(t);
    // Copied before the sort, which reorders the first list. The copy keeps row i for team i, as
    // the head-to-head lookup needs.
    const std::vector<Standings> standingsByTeam = standings;
    sortStandings(standings, standingsByTeam, t);
    std::vector<int32_t> order;
    for (const Standings& s : standings) order.push_back(s.teamIndex);
    return order;
}

TEST(StandingsOrder, HeadToHeadInTheStandings) {
    const struct {
        const char* what;
        int32_t teams;
        std::vector<GameStats> games;
        // In the first case team 0 averages 430 / 4 = 107.5 and team 1 averages 1300 / 4 = 325, so
        // PPG gives 1, 0 while their own game gives 0, 1. In the third, teams 2 and 3 both have a
        // figure of 0, and PPG splits them at 295 and 300.
        std::vector<int32_t> byPpg, byHeadToHead; // the ranks that matter
    } cases[] = {
        {"3-1 teams: the winner of their game goes first despite a lower PPG", 5,
         {gameOf(0, 1, 110, 100), gameOf(0, 2, 110, 100), gameOf(0, 3, 110, 100),
          gameOf(4, 0, 200, 100), gameOf(1, 2, 400, 0), gameOf(1, 3, 400, 0),
          gameOf(1, 4, 400, 0)},
         {1, 0}, {0, 1}},
        {"a three-way cycle falls to PPG", 4,
         {gameOf(0, 1, 100, 90), gameOf(1, 2, 200, 90), gameOf(2, 0, 300, 90),
          gameOf(0, 3, 100, 0), gameOf(1, 3, 200, 0), gameOf(2, 3, 300, 0)},
         {2, 1, 0, 3}, {2, 1, 0, 3}},
        {"no game against the tied teams is level with only losses", 8,
         // 0 beats 2 and loses to 1; 2 and 3 beat outsiders; 3 never meets the group.
         {gameOf(0, 2, 100, 90), gameOf(1, 0, 100, 90), gameOf(2, 4, 500, 0),
          gameOf(5, 1, 100, 0), gameOf(3, 6, 600, 0), gameOf(7, 3, 100, 0)},
         {3, 2, 0, 1}, {1, 0, 3, 2}},
        {"same-named teams stay two", 5,
         // Teams 0 and 2 are both "Team 0": 2's win over 1 is not 0's.
         {gameOf(2, 1, 200, 100), gameOf(1, 3, 300, 0), gameOf(0, 3, 100, 50),
          gameOf(4, 0, 100, 50), gameOf(3, 2, 100, 0)},
         {4, 1, 2, 0, 3}, {4, 2, 1, 0, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Team 2 always carries team 0's name: only the indices may tell teams apart.
        std::vector<std::string> names;
        for (int32_t i = 0; i < c.teams; ++i) names.push_back("Team " + std::to_string(i == 2 ? 0 : i));
        Tournament t = tournamentOf(names);
        t.games = c.games;
        t.format.standingsSort = kSortRecordPpg;
        std::vector<int32_t> ranked = rankedTeams(t);
        // Keeps just the teams named in expected and compares their sequence, so a case can leave
        // out ranks it does not care about. ranked is captured by reference, which lets the same
        // lambda check the second ranking after the reassignment below.
        auto inOrder = [&](const std::vector<int32_t>& expected) {
            std::vector<int32_t> seen;
            for (int32_t team : ranked)
                if (std::find(expected.begin(), expected.end(), team) != expected.end())
                    seen.push_back(team);
            return seen == expected;
        };
        EXPECT_TRUE(inOrder(c.byPpg));
        t.format.standingsSort = kSortRecordHeadToHeadPpg;
        ranked = rankedTeams(t);
        EXPECT_TRUE(inOrder(c.byHeadToHead));
    }
}

TEST(StandingsOrder, SortAgreesWithTheComparisonForEveryCriterion) {
    Tournament t = testing::makeSyntheticTournament({48, 300});
    t.format.allRounds = 0, t.format.roundsMin = 2, t.format.roundsMax = 10;
    // The index has no row, so the sort and the comparison must both cope with an opponent they
    // cannot look up.
    t.games[3].teamB = 60; // a team past the list
    std::vector<Standings> standings = computeTeamStatistics(t);
    const std::vector<Standings> byTeam = standings;
    for (int32_t sort = 1; sort <= 7; ++sort) {
        for (bool groupMode : {false, true}) {
            // The trace number joins both loop variables: 31 is criterion 3 in group mode.
            SCOPED_TRACE(sort * 10 + groupMode);
            t.format.standingsSort = sort;
            const StandingsOrder order = standingsOrderOf(t.format, groupMode);
            // Each pass starts again from team order. Sorting the previous result would let an
            // earlier criterion decide the order of level rows.
            std::vector<Standings> sorted = standings;
            sortStandings(sorted, byTeam, t, order);
            std::vector<Standings> expected = standings;
            // A stable sort leaves level rows in team order, so sortStandings has to do the same
            // to match.
            std::stable_sort(expected.begin(), expected.end(),
                             [&](const Standings& a, const Standings& b) {
                                 return compareStandings(a, b, t, byTeam, order);
                             });
            EXPECT_EQ(sorted, expected);
            // Matching lists would not expose a comparison that contradicts itself, so this also
            // checks that no row belongs ahead of its predecessor.
            for (size_t i = 1; i < sorted.size(); ++i)
                EXPECT_FALSE(compareStandings(sorted[i], sorted[i - 1], t, byTeam, order));
        }
    }
}

} // namespace
} // namespace velk
