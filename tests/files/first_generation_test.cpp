/*
 * Tests the import of a first-generation tournament file, which holds one unlabelled value a line.
 * They check which fields the file sets, which fall back to fixed values and which stay from the
 * tournament already loaded. Small inputs are mostly built with Gen1Text, whose calls must follow
 * the order of the file: header, team names, player entries, games, trailer. Input that cannot be
 * read or parsed must come back as an error message.
 */
#include "files/first_generation.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace velk {
namespace {

using Teams = std::vector<std::vector<std::string>>;

const std::string kFixture = VELK_TEST_DATA "/first_generation.velk1";

// Binary mode keeps the \r\n line ends, which a search for "15\r\n" further down needs. A file
// that cannot be opened gives an empty string.
std::string fixtureText(const std::string& path = kFixture) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A first-generation file, one value a line.
struct Gen1Text {
    std::vector<std::string> lines;
    Gen1Text& add(std::initializer_list<std::string> values) {
        lines.insert(lines.end(), values);
        return *this;
    }
    // One game: identifier, team names, two unused lines, 9 figures, then 8 rows of which
    // the first names the given players.
    Gen1Text& game(const std::string& a, const std::string& b, const std::string& playerA = "",
                   const std::string& playerB = "") {
        // These 14 values and the 8 rows of 14 below make a game 126 lines long. The length must
        // stay exact, because values are known by position alone.
        add({"G", a, b, "0", "0", "100", "90", "20", "1", "2", "3", "4", "5", "6"});
        for (int k = 1; k <= 8; ++k) {
            add({k == 1 ? playerA : "", k == 1 ? playerB : ""});
            // Twelve figures follow the two names; the sixth, games played, is 1 in the first row.
            for (int i = 0; i < 12; ++i)
                lines.push_back(k == 1 && i == 5 ? "1" : "0");
        }
        return *this;
    }
    Gen1Text& trailer(const std::string& bonusCode = "1") {
        return add({bonusCode, "1", "0", "1", "20", "10", "0", "0"});
    }
    std::string str() const {
        std::string s;
        for (const auto& l : lines)
            s += l + "\r\n";
        return s;
    }
};

// Uses EXPECT_TRUE because ASSERT_TRUE needs a function returning void. A failed result therefore
// gets through, and callers must assert ok() before using the value.
Expected<Imported> imported(const std::string& text, const Tournament& current = Tournament{}) {
    Expected<Imported> r = parseFirstGeneration(text, current);
    EXPECT_TRUE(r.ok()) << r.error();
    return r;
}

TEST(FirstGeneration, FixtureImports) {
    // These values let the checks below tell a kept field from a replaced one: standingsSort goes
    // in as 5 and comes out as 1, while printFontSize stays 14.
    Tournament current;
    current.format.tournamentName = "Kept";
    current.format.ftpHost = "host";
    current.format.britishStyle = 1;
    current.format.ftpAlwaysSlash = 0;
    current.format.showGetsNegs = 1;
    current.format.includeStatKey = 1;
    current.format.teamStandingsFile = "_ts.html";
    current.format.styleSheetFile = "style.css";
    current.format.standingsSort = 5;
    current.format.printFontSize = 14;
    current.packetNames = {"P"};
    current.fileName = "current.dat";
    current.divisionNames = {"D"};
    current.teams = {{"Old"}};
    current.teamDivision = {0};
    // Four old games against two in the file: a list appended to instead of replaced would hold 6.
    current.games.resize(4);

    Expected<Imported> r = importFirstGeneration(kFixture, current);
    ASSERT_TRUE(r.ok()) << r.error();
    const Tournament& t = r->tournament;
    // Element 0 of a team is its name, but player indexes count from the first player: Hal is
    // element 8 here and index 7 in a game.
    EXPECT_EQ(t.teams, (Teams{{"Alpha", "Ann", "Bob", "Cat", "Dan", "Eve", "Fay", "Gus", "Hal"},
                              {"Beta", "Ivy", "Jo"}}));
    EXPECT_TRUE(t.divisionNames.empty());
    EXPECT_EQ(t.teamDivision, (std::vector<int32_t>{-1, -1}));
    EXPECT_EQ(t.teamExhibition, (std::vector<int32_t>{0, 0}));
    ASSERT_EQ(t.games.size(), 2u);
    EXPECT_EQ(t.savedGameCount, 2);
    EXPECT_EQ(r->droppedGames, 0);

    const GameStats& g = t.games[0];
    EXPECT_EQ(g.gameId, "R1-1");
    EXPECT_EQ(g.teamA, 0);
    EXPECT_EQ(g.teamB, 1);
    EXPECT_EQ(g.scoreA, 185);
    EXPECT_EQ(g.scoreB, 120);
    EXPECT_EQ(g.tossUpsHeard, 20);
    EXPECT_EQ(g.bonusesHeardA, 8);
    EXPECT_EQ(g.bonusPointsA, 90);
    EXPECT_EQ(g.bonusesHeardB, 5);
    EXPECT_EQ(g.bonusPointsB, 40);
    EXPECT_EQ(g.playerA[1], 0); // Ann
    EXPECT_EQ(g.playerB[1], 0); // Ivy
    EXPECT_EQ(g.playerA[2], 7); // Hal
    EXPECT_EQ(g.playerB[2], 1); // Jo
    EXPECT_EQ(g.playerA[3], -1);
    EXPECT_EQ(g.tossUpsA[2][1], 1);
    EXPECT_EQ(g.pointsA[1], 30);
    EXPECT_EQ(g.gpA[1], 1.0);
    EXPECT_EQ(g.tossUpsB[1][1], 3);
    EXPECT_EQ(g.round, 0);
    EXPECT_EQ(g.forfeit, 0);
    EXPECT_EQ(g.overtime, 0);
    EXPECT_EQ(g.bouncebacksHeardA, 0.0f);

    // This game names Beta first, so teamA is 1: sides follow the game's own order, not that of
    // the team list.
    const GameStats& h = t.games[1];
    EXPECT_EQ(h.teamA, 1);
    EXPECT_EQ(h.teamB, 0);
    EXPECT_EQ(h.playerA[1], 1);  // Jo
    EXPECT_EQ(h.playerB[1], -1); // "Nobody" matches no player: an empty row with its counts
    EXPECT_EQ(h.pointsB[1], 50);
    EXPECT_EQ(h.lightningA, 5);
    EXPECT_EQ(h.lightningB, 15);

    const TourneyFormat& f = t.format;
    EXPECT_EQ(f.bonusesTracked, 1);
    EXPECT_EQ(f.bonusMode, kBonusManual);
    EXPECT_EQ(f.trackPowerNeg, 1);
    EXPECT_EQ(f.showGetsNegs, 0);
    EXPECT_EQ(f.trackLightning, 0);
    EXPECT_EQ(f.trackTossUpsHeard, 1);
    EXPECT_EQ(t.questionValues, (std::array<int32_t, 4>{15, 10, -5, 0}));
    // What the format lacks.
    EXPECT_EQ(f.sortPlayersByPPTUH, 0);
    // Seven warning switches added up: as long as they hold only 0 or 1, a sum of 7 means that all
    // are on.
    EXPECT_EQ(f.warnRepeatedTeam + f.warnRepeatedPlayer + f.warnScoreMismatch +
                  f.warnGamesPlayedExceed + f.warnPointsPerBonus + f.warnBonusWithoutHeard +
                  f.warnNegativeTossUpsHeard,
              7);
    EXPECT_EQ(f.gamesPlayedTotal, 4);
    EXPECT_EQ(f.allRounds, 1);
    EXPECT_EQ(f.roundsMin, 1);
    EXPECT_EQ(f.roundsMax, 1);
    EXPECT_EQ(f.includeTeamStandings, 1);
    EXPECT_EQ(f.includeIndividualDetail, 1);
    EXPECT_EQ(f.includeRoundReports, 0);
    EXPECT_EQ(f.includeStatKey, 0);
    EXPECT_EQ(f.useStyleSheet, 0);
    EXPECT_EQ(f.useDivisions, 0);
    EXPECT_EQ(f.teamStandingsFile, "_standings.html");
    EXPECT_EQ(f.statKeyFile, "_statkey.html");
    EXPECT_EQ(f.styleSheetFile, "");
    EXPECT_EQ(f.standingsSort, 1);
    // What it leaves.
    EXPECT_EQ(f.tournamentName, "Kept");
    EXPECT_EQ(f.ftpHost, "host");
    EXPECT_EQ(f.britishStyle, 1);
    EXPECT_EQ(f.ftpAlwaysSlash, 0);
    EXPECT_EQ(f.printFontSize, 14);
    EXPECT_EQ(t.packetNames, std::vector<std::string>{"P"});
    EXPECT_EQ(t.fileName, "current.dat");
}

// Entries fill one team to eight before the next gets any, and those past the last team are
// dropped: 10 entries for 2 teams give 8 and 2, and 12 for 1 team give 8 with 4 lost.
TEST(FirstGeneration, PlayerEntriesAreDealtEightATeam) {
    const struct {
        int teams, players;
        std::vector<size_t> rosterSizes;
    } cases[] = {
        {2, 10, {8, 2}}, {3, 8, {8, 0, 0}}, {1, 12, {8}}, {2, 0, {0, 0}}, {0, 3, {}},
    };
    for (const auto& c : cases) {
        Gen1Text text;
        // Of the five header lines, the first counts teams, the third player entries and the fifth
        // games.
        text.add({std::to_string(c.teams), "0", std::to_string(c.players), "0", "0"});
        for (int i = 0; i < c.teams; ++i)
            text.add({"T" + std::to_string(i)});
        // An entry is two lines, the name and a value that need not be a number: "x" has to pass.
        for (int i = 0; i < c.players; ++i)
            text.add({"P" + std::to_string(i), "x"});
        text.trailer();
        const Expected<Imported> r = imported(text.str());
        ASSERT_TRUE(r.ok());
        std::vector<size_t> sizes;
        for (const auto& team : r->tournament.teams)
            sizes.push_back(team.size() - 1);
        EXPECT_EQ(sizes, c.rosterSizes) << c.teams << " teams, " << c.players << " players";
    }
}

TEST(FirstGeneration, NamesResolveToTheLastMatch) {
    // Two teams named Twin; the second has an empty player name among its players.
    Gen1Text text;
    // The first Twin takes all eight A names and Other the three empty ones, which leaves the
    // second Twin without players.
    text.add({"3", "0", "11", "0", "4", "Twin", "Other", "Twin"});
    for (int i = 0; i < 8; ++i)
        text.add({"A" + std::to_string(i), "0"});
    for (int i = 0; i < 3; ++i)
        text.add({"", "0"}); // Other gets one empty name per entry
    // The first two games stay. The third names Nowhere and the fourth "twin", which matches no
    // team because case counts, so both are dropped.
    text.game("Twin", "Other", "A1", "")
        .game("Other", "Twin", "", "")
        .game("Twin", "Nowhere")
        .game("twin", "Other")
        .trailer();
    const Expected<Imported> r = imported(text.str());
    ASSERT_TRUE(r.ok());
    const Tournament& t = r->tournament;
    EXPECT_EQ(t.teams[1], (std::vector<std::string>{"Other", "", "", ""}));
    EXPECT_EQ(t.teams[2], std::vector<std::string>{"Twin"});
    // A game naming a team that is not in the file is left out.
    ASSERT_EQ(t.games.size(), 2u);
    EXPECT_EQ(r->droppedGames, 2);
    EXPECT_EQ(t.games[0].teamA, 2);
    EXPECT_EQ(t.games[0].playerA[1], -1); // the later Twin has no A1
    EXPECT_EQ(t.games[0].playerB[1], 2);  // the last empty name of Other
    EXPECT_EQ(t.games[1].teamB, 2);
    EXPECT_EQ(t.games[1].playerA[1], 2);
    EXPECT_EQ(t.games[1].playerB[1], -1);
    EXPECT_EQ(t.games[1].playerA[2], 2); // every unnamed row of Other points at its last one
}

TEST(FirstGeneration, TrailerBonusCode) {
    const struct {
        const char* code;
        int tracked, mode;
    } cases[] = {{"0", 1, kBonusAutomatic},
                 {"1", 1, kBonusManual},
                 {"2", 0, kBonusManual},
                 {"5", 1, kBonusBouncebacks},
                 {"-1", 1, kBonusBouncebacks}};
    // Neither 0, 1 nor 2 gives kBonusBouncebacks, so finding it after codes 5 and -1 shows that an
    // unknown code left the mode alone.
    Tournament current;
    current.format.bonusesTracked = 1;
    current.format.bonusMode = kBonusBouncebacks;
    for (const auto& c : cases) {
        Gen1Text text;
        text.add({"0", "0", "0", "0", "0"}).trailer(c.code);
        const Expected<Imported> r = imported(text.str(), current);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r->tournament.format.bonusesTracked, c.tracked) << c.code;
        EXPECT_EQ(r->tournament.format.bonusMode, c.mode) << c.code;
    }
}

TEST(FirstGeneration, LinesThatAreNotWholeNumbersAbort) {
    const std::string good = fixtureText();
    // A line missing at the end of the text is reported as an empty number, hence the '' in the
    // errors. The counts of 2000000000 check that the reader stops where the text ends, instead of
    // making two billion entries because the header announced them.
    const struct {
        const char* name;
        std::string text;
        const char* error;
    } cases[] = {
        {"bad score in the fixture",
         fixtureText(VELK_TEST_DATA "/first_generation_bad_integer.velk1"),
         "'12a' is not a valid integer value"},
        {"empty file", "", "'' is not a valid integer value"},
        {"unused header line", "1\r\nx\r\n", "'x' is not a valid integer value"},
        {"fraction", "1.5\r\n", "'1.5' is not a valid integer value"},
        {"ends in the team names", "2000000000\r\n0\r\n0\r\n0\r\n0\r\nA\r\n",
         "'' is not a valid integer value"},
        {"ends in the player entries", "1\r\n0\r\n2000000000\r\n0\r\n0\r\nA\r\nP\r\n0\r\n",
         "'' is not a valid integer value"},
        {"ends in the games", "0\r\n0\r\n0\r\n0\r\n2000000000\r\nG\r\n",
         "'' is not a valid integer value"},
        {"ends before the trailer", good.substr(0, good.rfind("15\r\n")),
         "'' is not a valid integer value"},
        {"games-played is a whole number",
         [] {
             Gen1Text text;
             text.add({"1", "0", "0", "0", "1", "A"}).game("A", "A");
             // Header and team name take 6 lines, the start of the game 14 and the player names 2;
             // 5 more reach index 27, the games-played figure. Any change to the lines game()
             // writes before it moves this index.
             text.lines[6 + 14 + 2 + 5] = "0.5";
             return text.trailer().str();
         }(),
         "'0.5' is not a valid integer value"},
    };
    for (const auto& c : cases) {
        const Expected<Imported> r = parseFirstGeneration(c.text, Tournament{});
        EXPECT_FALSE(r.ok()) << c.name;
        EXPECT_EQ(r.error(), c.error) << c.name;
    }
}

TEST(FirstGeneration, AFileThatCannotBeReadChangesNothing) {
    const Expected<Imported> r = importFirstGeneration("/nonexistent/old.velk1", Tournament{});
    EXPECT_FALSE(r.ok());
    // Looks for the path alone, which leaves the wording around it free.
    EXPECT_NE(r.error().find("/nonexistent/old.velk1"), std::string::npos);
}

} // namespace
} // namespace velk
