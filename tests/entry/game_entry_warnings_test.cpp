/*
 * Runs the game entry window's consistency checks and compares the warnings they raise, word for
 * word, with the expected texts. The table test takes one consistent game, changes a few figures,
 * and lets check() put it in the tournament and call the window's check directly. A second test
 * breaks many rules at once to fix the order of the warnings. The last two work through the
 * buttons instead, showing which of them trigger the check and that the warning switches silence
 * it.
 */
#include "game_entry_fixture.h"

#include <functional>

namespace velk::testing {
namespace {

// A consistent game of Alpha against Beta in the automatic mode: no check fails.
GameStats validGame() {
    // The figures depend on each other, so a change to one usually needs another to match. Side A
    // has 35 + 10 = 45 player points and 60 for bonuses, score 105; side B has 30 + 20 = 50.
    // Bonuses heard equal the toss-ups got: 1 + 2 + 1 = 4 for A and 2 for B.
    GameStats g;
    g.teamA = 0;
    g.teamB = 1;
    g.playerA[1] = 0;
    g.gpA[1] = 1;
    g.tossUpsA[0][1] = 1;
    g.tossUpsA[1][1] = 2;
    g.pointsA[1] = 35;
    g.playerA[2] = 1;
    g.gpA[2] = 1;
    g.tossUpsA[1][2] = 1;
    g.pointsA[2] = 10;
    g.bonusesHeardA = 4;
    g.bonusPointsA = 60;
    g.scoreA = 105;
    g.playerB[1] = 0;
    g.gpB[1] = 1;
    g.tossUpsB[0][1] = 2;
    g.pointsB[1] = 30;
    g.bonusesHeardB = 2;
    g.bonusPointsB = 20;
    g.scoreB = 50;
    g.tossUpsHeard = 20;
    return g;
}

void extraRows(RowArray<double>& gp, std::initializer_list<double> more) {
    // Slots 1 and 2 are taken on side A of validGame(), so the extra games played start at 3. No
    // player is set for them, which leaves rows with time played but nobody named.
    size_t k = 3;
    for (double value : more)
        gp[k++] = value;
}

class WarningTest : public GameEntryTest {
  protected:
    // Runs one altered game through the check and returns the warnings in the order raised. The
    // change may touch the game and the format; it is applied after open(), so the check has to
    // work from the tournament's data and not from what the window loaded.
    std::vector<std::string> check(const std::function<void(GameStats&, TourneyFormat&)>& change) {
        // Undoes the format changes of the previous case; without it a switch turned off in one
        // case would silence the next.
        t.format = m_baseline;
        open();
        GameStats g = validGame();
        change(g, t.format);
        t.games = {g};
        t.currentGame = 0;
        // Drops whatever opening the window may have reported, so that the result holds the
        // check's own warnings.
        services.messages.clear();
        window->checkCurrentGame();
        for (const auto& m : services.messages)
            EXPECT_EQ(m.caption, "Warning");
        return messageTexts();
    }

  private:
    // Copied while the fixture is constructed, before a test body can alter the format.
    const TourneyFormat m_baseline = t.format;
};

using Strings = std::vector<std::string>;

// An empty expected list means that the change must raise nothing. Since whole lists are compared,
// a case also fails on an extra warning, which is why many cases adjust the score along with the
// figure they test.
TEST_F(WarningTest, EachCheckWithItsText) {
    const struct {
        const char* what;
        std::function<void(GameStats&, TourneyFormat&)> change;
        Strings expected;
    } cases[] = {
        {"valid", [](GameStats&, TourneyFormat&) {}, {}},
        {"team plays itself",
         [](GameStats& g, TourneyFormat&) { g.teamB = 0; },
         {"Team Playing Itself\nTeam A and team B: Alpha"}},
        {"negative toss-ups heard",
         [](GameStats& g, TourneyFormat&) { g.tossUpsHeard = -1; },
         {"Negative Toss-Ups Heard\nToss-ups heard: -1"}},
        {"repeated player",
         [](GameStats& g, TourneyFormat&) { g.playerB[2] = 0, g.gpB[2] = 0.5; },
         {"Player B1 entered more than once\nRows 1 and 2 of Beta"}},
        {"repeated player who did not play",
         [](GameStats& g, TourneyFormat&) { g.playerB[2] = 0, g.gpB[2] = 0; },
         {}},
        {"the last repeated player is the one named",
         [](GameStats& g, TourneyFormat&) {
             // Both sides now repeat a player, yet one warning is expected and it names side B.
             g.playerA[2] = 0;
             g.playerB[2] = 0, g.gpB[2] = 1;
         },
         {"Player B1 entered more than once\nRows 1 and 2 of Beta"}},
        {"empty rows are no repeated player",
         [](GameStats& g, TourneyFormat&) {
             // Slots 3 and 4 share the same absent player and have time played, but must not count
             // as a repetition. The total is 2 + 0.5 + 0.5 = 3, below the limit of 4.
             extraRows(g.gpA, {0.5, 0.5});
         },
         {}},
        {"side A score",
         [](GameStats& g, TourneyFormat&) { g.scoreA = 100; },
         {"Indiv+Bonus (105) Do Not Add to Total Score (100) for Alpha\n"
          "Player points: 45, bonus points: 60; together 105, score 100"}},
        {"side B score",
         [](GameStats& g, TourneyFormat&) { g.scoreB = 49; },
         {"Indiv+Bonus (50) Do Not Add to Total Score (49) for Beta\n"
          "Player points: 30, bonus points: 20; together 50, score 49"}},
        {"lightning counts when tracked",
         [](GameStats& g, TourneyFormat& f) { f.trackLightning = 1, g.lightningA = 10; },
         {"Indiv+Bonus (115) Do Not Add to Total Score (105) for Alpha\n"
          "Player points: 45, lightning: 10, bonus points: 60; together 115, score 105"}},
        {"bonus counts only when tracked",
         [](GameStats&, TourneyFormat& f) { f.bonusesTracked = 0; },
         {"Indiv+Bonus (45) Do Not Add to Total Score (105) for Alpha\n"
          "Player points: 45; together 45, score 105",
          "Indiv+Bonus (30) Do Not Add to Total Score (50) for Beta\n"
          "Player points: 30; together 30, score 50"}},
        {"games played over the total",
         [](GameStats& g, TourneyFormat&) {
             // The two filled rows count 1 each: 2 + 1 + 1 + 0.5 = 4.5, above 4.
             extraRows(g.gpA, {1, 1, 0.5});
         },
         {"Total Games Played Greater Than 4 for Alpha\nTotal games played: 4.5"}},
        {"games played at the total",
         [](GameStats& g, TourneyFormat&) {
             extraRows(g.gpA, {1, 1});
         },
         {}},
        {"games played within the tolerance",
         [](GameStats& g, TourneyFormat&) {
             // The sum is 4.005; an excess this small must pass, as fractions of games need not
             // add up exactly.
             extraRows(g.gpA, {1, 1.005});
         },
         {}},
        {"points per bonus over 30",
         [](GameStats& g, TourneyFormat&) {
             // 91 / 3 = 30.33 is just above the range. The score becomes 45 + 91 = 136 so that the
             // score check stays quiet.
             g.bonusesHeardA = 3, g.bonusPointsA = 91, g.scoreA = 136;
         },
         {"Points Per Bonus Not Between 0 and 30 for Alpha\n"
          "Points per bonus: 30.33 (91 bonus points, 3 bonuses heard)"}},
        {"points per bonus of 30",
         [](GameStats& g, TourneyFormat&) {
             // 90 / 3 is exactly 30, which still belongs to the range.
             g.bonusesHeardA = 3, g.bonusPointsA = 90, g.scoreA = 135;
         },
         {}},
        {"negative bonus points",
         [](GameStats& g, TourneyFormat&) {
             // -5 / 2 = -2.50 falls below the range, and 30 - 5 = 25 keeps the score consistent.
             g.bonusesHeardB = 2, g.bonusPointsB = -5, g.scoreB = 25;
         },
         {"Points Per Bonus Not Between 0 and 30 for Beta\n"
          "Points per bonus: -2.50 (-5 bonus points, 2 bonuses heard)"}},
        {"bonus points without bonuses heard",
         [](GameStats& g, TourneyFormat&) {
             // With no bonuses heard there is no average to judge, so this warning comes alone.
             g.bonusesHeardA = 0, g.bonusPointsA = 10, g.scoreA = 55;
         },
         {"Bonus Points Earned Without Being Heard for Alpha\n"
          "10 bonus points, 0 bonuses heard"}},
        {"typed bonuses: no heard check",
         [](GameStats& g, TourneyFormat& f) {
             f.bonusMode = kBonusManual;
             g.bonusesHeardA = 0, g.bonusPointsA = 20, g.scoreA = 65;
         },
         {}},
        {"typed bonuses: points per bonus",
         [](GameStats& g, TourneyFormat& f) {
             f.bonusMode = kBonusBouncebacks;
             g.bonusesHeardA = 3, g.bonusPointsA = 91, g.scoreA = 136;
         },
         {"Points Per Bonus Not Between 0 and 30 for Alpha\n"
          "Points per bonus: 30.33 (91 bonus points, 3 bonuses heard)"}},
        {"untracked bonuses: no points per bonus",
         [](GameStats& g, TourneyFormat& f) {
             // With bonuses untracked the score must equal the player points alone, hence 45 and
             // 30; the 91 points for 3 bonuses are ignored.
             f.bonusMode = kBonusManual, f.bonusesTracked = 0;
             g.bonusesHeardA = 3, g.bonusPointsA = 91, g.scoreA = 45, g.scoreB = 30;
         },
         {}},
        {"forfeit",
         [](GameStats& g, TourneyFormat&) { g.forfeit = 1, g.teamB = 0, g.scoreA = 1; },
         {}},
        {"a team index beyond the teams is not named",
         [](GameStats& g, TourneyFormat&) {
             // Side B has a wrong score and a repeated player as well, but with index 7 there is
             // no team to name, so neither is reported.
             g.teamB = 7, g.scoreB = 49, g.playerB[2] = 0, g.gpB[2] = 1;
         },
         {}},
        {"switches off",
         [](GameStats& g, TourneyFormat& f) {
             f.warnRepeatedTeam = f.warnScoreMismatch = 0;
             g.teamB = 0, g.scoreA = 1;
         },
         {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(check(c.change), c.expected) << c.what;
}

// Each kind of check covers both sides before the next kind starts. Side B is also Alpha here, so
// its warnings carry that name and its repeated player is A1. The sums are 45 + 91 = 136 and 30 +
// 10 = 40.
TEST_F(WarningTest, ChecksRunInTheirOrder) {
    Strings texts = check([](GameStats& g, TourneyFormat&) {
        g.teamB = 0;
        g.tossUpsHeard = -1;
        g.playerB[2] = 0, g.gpB[2] = 1;
        extraRows(g.gpA, {1, 1, 1});
        // Row 2 of side B got its game played just above, so both sides reach 2 + 3 = 5.
        extraRows(g.gpB, {1, 1, 1});
        g.bonusesHeardA = 3, g.bonusPointsA = 91, g.scoreA = 100;
        g.bonusesHeardB = 0, g.bonusPointsB = 10, g.scoreB = 49;
    });
    // Keeps the first line of each warning. The min() matters for a text without a line break:
    // erase() throws when given npos.
    for (std::string& text : texts) text.erase(std::min(text.find('\n'), text.size()));
    EXPECT_EQ(texts, (Strings{
                         "Team Playing Itself",
                         "Negative Toss-Ups Heard",
                         "Player A1 entered more than once",
                         "Indiv+Bonus (136) Do Not Add to Total Score (100) for Alpha",
                         "Indiv+Bonus (40) Do Not Add to Total Score (49) for Alpha",
                         "Total Games Played Greater Than 4 for Alpha",
                         "Total Games Played Greater Than 4 for Alpha",
                         "Points Per Bonus Not Between 0 and 30 for Alpha",
                         "Bonus Points Earned Without Being Heard for Alpha",
                     }));
}

TEST_F(WarningTest, NextAndPreviousCheckButGoToDoesNot) {
    open();
    chooseTeams(0, 0);
    type("ScoreA", "0");
    type("ScoreB", "0");
    ASSERT_TRUE(window->click("Next"));
    const std::string itself = "Team Playing Itself\nTeam A and team B: Alpha";
    EXPECT_EQ(messageTexts(), Strings{itself});
    ASSERT_TRUE(window->click("Previous")); // from a blank new game: nothing stored, no check
    EXPECT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(t.currentGame, 0u);
    // Now at the first game, which is stored: Previous has nowhere to go but checks again, giving
    // the second warning.
    ASSERT_TRUE(window->click("Previous"));
    EXPECT_EQ(messageTexts(), (Strings{itself, itself}));
    // Jumping leaves the same faulty game, yet the count must stay at 2.
    type("Jump", "0");
    ASSERT_TRUE(window->click("Button1"));
    EXPECT_EQ(services.messages.size(), 2u);
}

TEST_F(WarningTest, NoCheckRunsWithEveryWarningOff) {
    TourneyFormat& f = t.format;
    f.warnRepeatedTeam = f.warnRepeatedPlayer = f.warnScoreMismatch = f.warnGamesPlayedExceed = 0;
    f.warnPointsPerBonus = f.warnBonusWithoutHeard = f.warnNegativeTossUpsHeard = 0;
    open();
    // Beta against itself and a score of 1 without player points would each raise a warning if
    // their switches were on.
    chooseTeams(1, 1);
    type("ScoreA", "1");
    ASSERT_TRUE(window->click("Next"));
    EXPECT_TRUE(services.messages.empty());
}

} // namespace
} // namespace velk::testing
