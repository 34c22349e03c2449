/*
 * Checks the order in which games and teams are listed and what has to be rewritten when that
 * order changes. The game tests first pin down the pairwise comparison, then the sort built on the
 * same ordering, then the two commands that also store the chosen mode in the tournament's format.
 * The team tests go further, because teams are referred to by index: a sort has to move the
 * per-team lists along and renumber the indices held by games and pools. Statistics computed
 * before and after a sort serve as the final cross-check.
 */
#include "stats/game_order.h"

#include "files/tournament_file.h"
#include "stats/ordering_commands.h"
#include "stats/team_statistics.h"
#include "stats_fixtures.h"
#include "synthetic_tournament.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace velk {
namespace {

using testing::gameOf;
using testing::tournamentOf;

// Teams and scores are the same for each game built here, so in these tests only the identifier
// and the round can decide an order.
GameStats identified(std::string id, int32_t round = 1) {
    GameStats g = gameOf(0, 1, 100, 50, round);
    g.gameId = std::move(id);
    return g;
}

std::vector<std::string> identifiers(const std::vector<GameStats>& games) {
    std::vector<std::string> ids;
    for (const GameStats& g : games) ids.push_back(g.gameId);
    return ids;
}

// Identifiers compare as text, not as numbers: "10" comes before "9" because '1' is less than '9'.
// Equal games must give false in both directions, since the comparison is also handed to
// std::stable_sort, which requires a strict ordering.
TEST(GameOrder, CompareGames) {
    const struct {
        GameStats a, b;
        int32_t byRound;
        // False means only that a does not come before b; it covers a tie as well as b coming
        // first.
        bool aFirst;
    } cases[] = {
        {identified("10"), identified("9"), 0, true},
        {identified("1"), identified("10"), 0, true},
        {identified("B"), identified("b"), 0, true},
        {identified(""), identified(" "), 0, true},
        {identified("zoo"), identified("\xE9t\xE9"), 0, true}, // bytes compare unsigned
        {identified("same"), identified("same"), 0, false},
        {identified("9", 1), identified("10", 2), 1, true},
        {identified("10", 2), identified("9", 1), 1, false},
        {identified("a", -3), identified("a", 0), 1, true},
        {identified("a", 4), identified("b", 4), 1, false},
        {identified("a", 2), identified("b", 1), 2, true}, // only 1 means by round
    };
    for (const auto& c : cases)
        EXPECT_EQ(compareGames(c.a, c.b, c.byRound), c.aFirst)
            << c.a.gameId << " " << c.b.gameId << " " << c.byRound;
}

TEST(GameOrder, SortByIdentifierOrRound) {
    std::vector<GameStats> games = {identified("2", 3), identified("b", 1), identified("10", 2),
                                    identified("", 1), identified("B", 4), identified("1", 1)};
    sortGames(games, 0);
    EXPECT_EQ(identifiers(games), (std::vector<std::string>{"", "1", "10", "2", "B", "b"}));
    // This sort starts from the identifier order left by the previous one. That is why round 1
    // reads "", "1", "b" here, although "b" stood first of the three in the initial list.
    sortGames(games, 1);
    // Games of one round keep their order.
    EXPECT_EQ(identifiers(games), (std::vector<std::string>{"", "1", "b", "10", "2", "B"}));

    Tournament t;
    t.games = games;
    t.format.gameSortByRound = 0;
    // This overload takes the mode from the tournament's format. The list arrives in round order,
    // so a call that ignored the 0 would leave it visibly wrong.
    sortGames(t);
    EXPECT_EQ(identifiers(t.games), (std::vector<std::string>{"", "1", "10", "2", "B", "b"}));
}

TEST(GameOrder, SortAgreesWithTheComparison) {
    std::vector<GameStats> games = testing::makeSyntheticTournament({48, 300}).games;
    // Games 0, 7, 14, 21 and 28 get rounds 0, 2, 4, 1 and 3, and so on, so that sorting by round
    // has real work to do.
    for (size_t i = 0; i < games.size(); i += 7) games[i].round = int32_t(i % 5); // out of order
    // The list is carried from pass to pass. The second 0 therefore sorts by identifier from round
    // order, not from the initial order.
    for (int32_t byRound : {0, 1, 0}) {
        std::vector<GameStats> expected = games;
        std::stable_sort(expected.begin(), expected.end(),
                         [&](const GameStats& a, const GameStats& b) {
                             return compareGames(a, b, byRound);
                         });
        sortGames(games, byRound);
        // Whole games are compared, not just identifiers, so two games that tie must also come out
        // in the order a stable sort gives them.
        EXPECT_EQ(games, expected);
    }
}

TEST(OrderingCommands, SortGamesAndGroupRounds) {
    Tournament t = tournamentOf({"Alpha", "Beta"});
    t.games = {identified("2", 3), identified("10", 1), identified("1", 2), identified("x", 1)};
    // Starting from 1 makes the check for 0 below meaningful: the command itself has to switch the
    // mode, or a later sort by the stored mode would undo its order.
    t.format.gameSortByRound = 1;
    sortGamesByIdentifier(t);
    EXPECT_EQ(t.format.gameSortByRound, 0);
    EXPECT_EQ(identifiers(t.games), (std::vector<std::string>{"1", "10", "2", "x"}));

    // The order is the list's own: it survives a save and a load.
    const Expected<Loaded> loaded = parseTournament(serializeTournament(t), t, "t.dat");
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    EXPECT_EQ(identifiers(loaded->tournament.games), identifiers(t.games));

    groupRounds(t);
    EXPECT_EQ(t.format.gameSortByRound, 1);
    std::vector<int32_t> rounds;
    for (const GameStats& g : t.games) rounds.push_back(g.round);
    EXPECT_EQ(rounds, (std::vector<int32_t>{1, 1, 2, 3}));
}

TEST(OrderingCommands, SortTeamsRenumbersEveryReference) {
    Tournament t = tournamentOf({"beta", "Alpha", "alpha", "Alpha"});
    t.teams[0] = {"beta", "Bea"};
    t.teams[1] = {"Alpha", "Al", "Ali"};
    // Each entry equals its team's old index, so after the sort this list spells out the
    // permutation: {1, 3, 2, 0} says that old team 1 is now first.
    t.teamDivision = {0, 1, 2, 3};
    t.teamExhibition = {0, 1, 0, 0};
    // The games cover a team on either side, a team on both sides, and the indices -1 and 7, which
    // name no team and must come through unchanged.
    t.games = {gameOf(0, 2, 10, 0), gameOf(2, 0, 10, 0), gameOf(3, 1, 10, 0),
               gameOf(-1, 7, 10, 0), gameOf(1, 1, 10, 0)};
    t.games[1].teamARenumbered = 1; // a stale marker does not stop the rewrite
    t.phases = {{"Prelims", PhaseKind::Prelims, 1, 1, false, {{"Pool", 1, {0, 3, 9}}}}};
    sortTeams(t);

    // Same names keep their old order: old 1 before old 3.
    const std::vector<std::vector<std::string>> teams = {
        {"Alpha", "Al", "Ali"}, {"Alpha"}, {"alpha"}, {"beta", "Bea"}};
    EXPECT_EQ(t.teams, teams);
    EXPECT_EQ(t.teamDivision, (std::vector<int32_t>{1, 3, 2, 0}));
    EXPECT_EQ(t.teamExhibition, (std::vector<int32_t>{1, 0, 0, 0}));
    // Old indices 0, 1, 2, 3 are now 3, 0, 2, 1.
    const std::pair<int32_t, int32_t> references[] = {{3, 2}, {2, 3}, {1, 0}, {-1, 7}, {0, 0}};
    for (size_t i = 0; i < t.games.size(); ++i) {
        EXPECT_EQ(t.games[i].teamA, references[i].first) << i;
        EXPECT_EQ(t.games[i].teamB, references[i].second) << i;
        EXPECT_EQ(t.games[i].teamARenumbered, 0);
        EXPECT_EQ(t.games[i].teamBRenumbered, 0);
    }
    EXPECT_EQ(t.phases[0].pools[0].teams, (std::vector<int32_t>{3, 1, 9})); // 9: no such team
}

TEST(OrderingCommands, SortTeamsWithPerTeamListsOutOfStep) {
    Tournament t = tournamentOf({"c", "b", "a"});
    t.teamDivision = {5, 6};          // the last team has no entry
    t.teamExhibition = {1, 0, 0, 1}; // one entry more than teams
    sortTeams(t);
    // The new order is a, b, c. Team a had no division entry and gets -1, while 6 and 5 follow b
    // and c. In the exhibition list the surplus fourth entry stays at the end.
    EXPECT_EQ(t.teamDivision, (std::vector<int32_t>{-1, 6, 5}));
    EXPECT_EQ(t.teamExhibition, (std::vector<int32_t>{0, 0, 1, 1}));

    Tournament empty;
    sortTeams(empty);
    EXPECT_TRUE(empty.teams.empty());
}

TEST(OrderingCommands, SortTeamsKeepsEveryFigure) {
    Tournament t = testing::makeSyntheticTournament({48, 300});
    t.games[5].teamB = 70; // past the list: stays as it is
    const std::vector<Standings> before = computeTeamStatistics(t);
    std::vector<std::string> oldNames;
    for (const auto& team : t.teams) oldNames.push_back(team[0]);
    sortTeams(t);
    const std::vector<Standings> after = computeTeamStatistics(t);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(t.games[5].teamB, 70);
    // Taken by value because the index is rewritten below. Apart from its index a team's row must
    // not change, so putting the old index back allows a comparison of the whole row with the one
    // from before the sort.
    for (Standings s : after) {
        const auto old = std::find(oldNames.begin(), oldNames.end(), s.teamName); // names unique here
        ASSERT_NE(old, oldNames.end());
        s.teamIndex = int32_t(old - oldNames.begin());
        EXPECT_EQ(s, before[size_t(s.teamIndex)]) << s.teamName;
    }
}

} // namespace
} // namespace velk
