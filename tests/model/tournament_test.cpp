/*
 * Fixes the values a tournament and a game start with, what applying the options changes, how a
 * row's points add up, and what lookups return for indices that do not exist. The expected numbers
 * are written out in full, so a changed default or bonus mode shows up here.
 */
#include "model/game_arithmetic.h"
#include "model/tournament.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

TEST(Tournament, StartValues) {
    const Tournament t;
    const TourneyFormat& f = t.format;
    EXPECT_TRUE(t.teams.empty());
    EXPECT_TRUE(t.games.empty());
    EXPECT_TRUE(t.fileName.empty());
    EXPECT_EQ(t.savedGameCount, 0);
    // The question values stay 0 until options are applied.
    EXPECT_EQ(t.questionValues, (std::array<int32_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(f.bonusMode, 0);
    EXPECT_EQ(f.gamesPlayedTotal, 0);
    EXPECT_EQ(f.ftpAlwaysSlash, 1);
    EXPECT_EQ(f.includeTeamStandings, 1);
    EXPECT_EQ(f.includeRoundReports, 0);
    EXPECT_EQ(f.includeStatKey, 1);
    EXPECT_EQ(f.standingsSort, 1);
    EXPECT_EQ(f.printFontSize, 10);
    EXPECT_EQ(f.roundRobinRooms, 5);
    EXPECT_EQ(f.randomRounds, 5);
    EXPECT_EQ(f.swissRepeatAvoidance, 1);
    EXPECT_EQ(f.teamStandingsFile, "_standings.html");
    EXPECT_EQ(f.statKeyFile, "_statkey.html");
    EXPECT_EQ(f.styleSheetFile, "");
}

TEST(Tournament, NewGameHasEmptyRowsAndNoScores) {
    const GameStats g;
    EXPECT_EQ(g.scoreA, -1);
    EXPECT_EQ(g.scoreB, -1);
    // Starts at 1 because slot 0 begins with 0, as checked below, while the other slots use -1 for
    // an empty row.
    for (size_t k = 1; k < kRowSlots; ++k) {
        EXPECT_EQ(g.playerA[k], -1);
        EXPECT_EQ(g.playerB[k], -1);
    }
    EXPECT_EQ(g.playerA[0], 0);
}

TEST(Tournament, OptionsSetTheNewValuesAndKeepTheRest) {
    Tournament t;
    t.teams = {{"Alpha", "Ann"}};
    t.format.tournamentName = "Open";
    t.format.standingsSort = 3;
    t.format.includeRoundReports = 1;
    TournamentOptions options;
    options.valueUsed[1] = false; // the 10 column unchecked, its edit still "10"
    applyTournamentOptions(t, options);
    // An unchecked column is stored as 0 in its own place; the values after it do not move up.
    EXPECT_EQ(t.questionValues, (std::array<int32_t, 4>{15, 0, -5, 0}));
    EXPECT_EQ(t.format.bonusesTracked, 1);
    EXPECT_EQ(t.format.bonusMode, kBonusAutomatic);
    EXPECT_EQ(t.format.trackPowerNeg, 1);
    EXPECT_EQ(t.format.trackTossUpsHeard, 1);
    EXPECT_EQ(t.format.trackLightning, 0);
    EXPECT_EQ(t.format.warnRepeatedTeam, 1);
    EXPECT_EQ(t.format.warnNegativeTossUpsHeard, 1);
    EXPECT_EQ(t.format.gamesPlayedTotal, 4);
    EXPECT_EQ(t.format.allRounds, 1);
    EXPECT_EQ(t.format.roundsMax, 1);
    // Was set to 1 above: applying options resets this setting, while the name, the sorting and
    // the teams survive.
    EXPECT_EQ(t.format.includeRoundReports, 0);
    EXPECT_EQ(t.format.tournamentName, "Open");
    EXPECT_EQ(t.format.standingsSort, 3);
    EXPECT_EQ(t.teams.size(), 1u);
}

TEST(Tournament, BonusChoices) {
    const struct {
        BonusChoice choice;
        // Manual and None share mode 0 and differ in this flag alone, so the mode does not tell
        // whether bonuses are kept.
        int tracked;
        int mode;
    } cases[] = {
        {BonusChoice::Automatic, 1, 1}, {BonusChoice::Manual, 1, 0},
        {BonusChoice::None, 0, 0},      {BonusChoice::Combo, 1, 2},
        {BonusChoice::Bouncebacks, 1, 3}, {BonusChoice::AutoBounce, 1, 4},
    };
    for (const auto& c : cases) {
        Tournament t;
        TournamentOptions options;
        options.bonus = c.choice;
        applyTournamentOptions(t, options);
        EXPECT_EQ(t.format.bonusesTracked, c.tracked);
        EXPECT_EQ(t.format.bonusMode, c.mode);
    }
}

TEST(Tournament, RowPointsUseEveryColumn) {
    TossUpCounts counts{};
    // The first index is the value column, the second the row: 1 * 15 + 2 * 10 - 1 * 5 + 3 * 0 =
    // 30.
    counts[0][3] = 1, counts[1][3] = 2, counts[2][3] = 1, counts[3][3] = 3;
    EXPECT_EQ(rowPoints({15, 10, -5, 0}, counts, 3), 30);
}

TEST(Tournament, LookupsNeverReadOutsideTheLists) {
    Tournament t;
    // A team's list holds its name first and then its players, so player 1 is entry 2. The second
    // team lacks even a name, and its player count must come out as 0, not -1.
    t.teams = {{"Alpha", "Ann", "Bo"}, {}};
    // Division 2 has no name, and team 1 has no entry. The stored index is returned as it is, and
    // the name lookup turns it into an empty text.
    t.teamDivision = {2};
    t.divisionNames = {"North"};
    EXPECT_EQ(t.teamName(0), "Alpha");
    EXPECT_EQ(t.teamName(1), "");
    EXPECT_EQ(t.teamName(7), "");
    EXPECT_EQ(t.teamName(-1), "");
    EXPECT_EQ(t.playerName(0, 1), "Bo");
    EXPECT_EQ(t.playerName(0, 2), "");
    EXPECT_EQ(t.playerName(0, -1), "");
    EXPECT_EQ(t.playerCount(0), 2);
    EXPECT_EQ(t.playerCount(1), 0);
    EXPECT_EQ(t.divisionOf(0), 2);
    EXPECT_EQ(t.divisionOf(1), -1);
    EXPECT_EQ(t.divisionName(t.divisionOf(0)), "");
    EXPECT_FALSE(t.isExhibition(0));
}

} // namespace
} // namespace velk
