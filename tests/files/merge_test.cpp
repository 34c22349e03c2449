#include "files/merge.h"

#include "files/tournament_file.h"
#include "synthetic_tournament.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace velk {
namespace {

using Teams = std::vector<std::vector<std::string>>;

const std::string kOther = VELK_TEST_DATA "/merge_other.tournament";

Tournament withMode(int32_t bonusMode) {
    Tournament t;
    t.format.bonusMode = bonusMode;
    return t;
}

Expected<Imported> merged(const std::string& text, const Tournament& current) {
    Expected<Imported> r = mergeTournamentText(text, current);
    EXPECT_TRUE(r.ok()) << r.error();
    return r;
}

TEST(Merge, IntoAnEmptyTournamentGivesTheFileInOrder) {
    for (int32_t mode : {kBonusAutomatic, kBonusBouncebacks, kBonusAutoBouncebacks}) {
        Tournament file = testing::makeSyntheticTournament({12, 30, 5, mode});
        if (isBouncebackMode(mode)) {
            // Figures the packed lines cannot hold travel in the trailing section.
            file.games[3].bouncebacksHeardA = 1.5f;
            file.games[7].bonusPointsB = -20;
        } else {
            for (GameStats& g : file.games)
                g.bouncebacksHeardA = g.bouncebacksHeardB = 0,
                g.bouncebackPointsA = g.bouncebackPointsB = 0;
        }
        Tournament current = withMode(mode);
        current.format.tournamentName = "Mine";
        current.packetNames = {"Mine"};
        current.fileName = "mine.dat";

        const Expected<Imported> r = merged(serializeTournament(file), current);
        ASSERT_TRUE(r.ok());
        const Tournament& t = r->tournament;
        EXPECT_EQ(t.teams, file.teams) << mode;
        EXPECT_EQ(t.games, file.games) << mode;
        EXPECT_EQ(t.divisionNames, file.divisionNames);
        EXPECT_EQ(t.teamDivision, file.teamDivision);
        EXPECT_EQ(t.teamExhibition, std::vector<int32_t>(12, 0)); // the file's flags are not read
        EXPECT_EQ(t.format, current.format);
        EXPECT_EQ(t.questionValues, current.questionValues);
        EXPECT_EQ(t.packetNames, current.packetNames);
        EXPECT_EQ(t.fileName, "mine.dat");
        EXPECT_EQ(t.savedGameCount, 30);
        EXPECT_EQ(r->droppedGames + r->emptiedRows, 0);
    }
}

TEST(Merge, TheSameFileTwiceAppendsTheGamesAgainOnly) {
    const Tournament file = testing::makeSyntheticTournament({6, 9, 4, kBonusBouncebacks});
    const std::string text = serializeTournament(file);
    const Expected<Imported> once = merged(text, withMode(kBonusBouncebacks));
    ASSERT_TRUE(once.ok());
    const Expected<Imported> twice = merged(text, once->tournament);
    ASSERT_TRUE(twice.ok());
    const Tournament& t = twice->tournament;
    EXPECT_EQ(t.teams, file.teams);
    EXPECT_EQ(t.divisionNames, file.divisionNames);
    EXPECT_EQ(t.teamDivision, file.teamDivision);
    ASSERT_EQ(t.games.size(), 18u);
    for (size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(t.games[i], file.games[i]);
        EXPECT_EQ(t.games[i + 9], file.games[i]);
    }
    EXPECT_EQ(t.savedGameCount, 18);
}

TEST(Merge, MatchedAndNewTeamsPlayersAndDivisions) {
    Tournament current = withMode(kBonusBouncebacks);
    current.teams = {{"Alpha", "Bob", "Ann"}, {"Beta", "Cy"}};
    current.divisionNames = {"North"};
    current.teamDivision = {0, -1};
    current.teamExhibition = {0, 1};
    current.questionValues = {15, 10, -5, 0};
    current.games.resize(2);

    const Expected<Imported> r = mergeFiles(kOther, current);
    ASSERT_TRUE(r.ok()) << r.error();
    const Tournament& t = r->tournament;
    EXPECT_EQ(t.teams, (Teams{{"Alpha", "Bob", "Ann", "Zed"}, {"Beta", "Cy"}, {"Gamma", "Gil"}}));
    EXPECT_EQ(t.divisionNames, (std::vector<std::string>{"North", "South"}));
    EXPECT_EQ(t.teamDivision, (std::vector<int32_t>{0, -1, 1})); // Alpha keeps its division
    EXPECT_EQ(t.teamExhibition, (std::vector<int32_t>{0, 1, 0}));
    EXPECT_EQ(t.questionValues, current.questionValues);
    EXPECT_EQ(t.format, current.format);
    ASSERT_EQ(t.games.size(), 3u);
    EXPECT_EQ(t.savedGameCount, 3);

    const GameStats& g = t.games[2];
    EXPECT_EQ(g.gameId, "R2-A");
    EXPECT_EQ(g.teamA, 0);
    EXPECT_EQ(g.teamB, 2);
    EXPECT_EQ(g.playerA[1], 1); // Ann
    EXPECT_EQ(g.playerA[2], 2); // Zed
    EXPECT_EQ(g.playerB[1], 0); // Gil
    EXPECT_EQ(g.playerB[2], -1);
    EXPECT_EQ(g.round, 2);
    EXPECT_EQ(g.pointsB[1], 25);
    EXPECT_EQ(g.gpA[2], 1.0);

    // Repeated names in the merged file: matched teams share their match, new ones stay apart,
    // and a repeated player name finds the player it added.
    Tournament twins;
    twins.teams = {{"Alpha", "Ann", "Ann"}, {"Alpha", "Zed"}, {"New", "Kim"}, {"New"}};
    const Expected<Imported> r2 = merged(serializeTournament(twins), current);
    ASSERT_TRUE(r2.ok());
    EXPECT_EQ(r2->tournament.teams,
              (Teams{{"Alpha", "Bob", "Ann", "Zed"}, {"Beta", "Cy"}, {"New", "Kim"}, {"New"}}));
}

// Names that repeat in the tournament merged into resolve to their first entry: the first
// team of a name, the first player of a name on that team, the first division of a name.
// Teams of a few players and of many are searched in different ways.
TEST(Merge, NamesRepeatedInTheTournamentMatchTheirFirstEntry) {
    for (const int extraPlayers : {0, 30}) {
        SCOPED_TRACE(extraPlayers);
        Tournament current;
        std::vector<std::string> alpha{"Alpha", "Ann", "Bob", "Ann"};
        for (int p = 0; p < extraPlayers; ++p)
            alpha.push_back("P" + std::to_string(p));
        current.teams = {alpha, {"Alpha", "Cy"}};
        current.divisionNames = {"East", "East"};
        current.teamDivision = {-1, -1};
        Tournament file;
        file.teams = {{"Alpha", "Bob", "Ann", "Cy", "Cy"}, {"Beta", "Di"}};
        file.divisionNames = {"East"};
        file.teamDivision = {0, 0};
        GameStats g;
        g.teamA = 0;
        g.teamB = 1;
        g.playerA = {0, 0, 1, 2, 3, -1, -1, -1, -1}; // Bob, Ann, Cy (new to Alpha), Cy again
        g.playerB[1] = 0;
        file.games = {g};

        const Expected<Imported> r = merged(serializeTournament(file), current);
        ASSERT_TRUE(r.ok());
        const Tournament& t = r->tournament;
        alpha.push_back("Cy");
        EXPECT_EQ(t.teams, (Teams{alpha, {"Alpha", "Cy"}, {"Beta", "Di"}}));
        EXPECT_EQ(t.divisionNames, (std::vector<std::string>{"East", "East"}));
        EXPECT_EQ(t.teamDivision, (std::vector<int32_t>{-1, -1, 0}));
        ASSERT_EQ(t.games.size(), 1u);
        EXPECT_EQ(t.games[0].teamA, 0);
        EXPECT_EQ(t.games[0].teamB, 2);
        const int32_t cy = 3 + extraPlayers;
        EXPECT_EQ(t.games[0].playerA, (RowArray<int32_t>{0, 1, 0, cy, cy, -1, -1, -1, -1}));
    }
}

// Two teams of the merged file that have one name both match the tournament's team of that
// name: a game between them would be that team playing itself, and ends the merge.
TEST(Merge, AGameBetweenTwoTeamsNeverBecomesATeamPlayingItself) {
    Tournament current;
    current.teams = {{"Liberty A", "Ann"}};
    Tournament file;
    file.teams = {{"Hill"}, {"Liberty A", "Ann"}, {"Liberty A", "Bo"}};
    GameStats g;
    g.teamA = 1, g.teamB = 0;
    file.games = {g, g};
    file.games[1].teamB = 2;

    const Expected<Imported> r = mergeTournamentText(serializeTournament(file), current);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error(), "Game 2 of the merged file: both sides are team 'Liberty A', as two "
                         "teams of the file have its name.");

    // Into a tournament without the name, the two stay two teams.
    const Expected<Imported> apart = merged(serializeTournament(file), Tournament{});
    ASSERT_TRUE(apart.ok());
    EXPECT_EQ(apart->tournament.games[1].teamA, 1);
    EXPECT_EQ(apart->tournament.games[1].teamB, 2);
}

TEST(Merge, BonusLinesFollowTheModeOfTheTournamentMergedInto) {
    const struct {
        int32_t mode;
        int32_t heardA, pointsA;
        float bouncebacksHeardA;
        int32_t bouncebackPointsA;
    } cases[] = {
        {kBonusManual, 10008, 20100, 0, 0},    {kBonusAutomatic, 10008, 20100, 0, 0},
        {kBonusCombo, 10008, 20100, 0, 0},     {kBonusBouncebacks, 8, 100, 1, 2},
        {kBonusAutoBouncebacks, 8, 100, 1, 2},
    };
    for (const auto& c : cases) {
        const Expected<Imported> r = mergeFiles(kOther, withMode(c.mode));
        ASSERT_TRUE(r.ok()) << r.error();
        const GameStats& g = r->tournament.games.at(0);
        EXPECT_EQ(g.bonusesHeardA, c.heardA) << c.mode;
        EXPECT_EQ(g.bonusPointsA, c.pointsA) << c.mode;
        EXPECT_EQ(g.bouncebacksHeardA, c.bouncebacksHeardA) << c.mode;
        EXPECT_EQ(g.bouncebackPointsA, c.bouncebackPointsA) << c.mode;
        EXPECT_EQ(g.bonusesHeardB, 5);
    }
}

// A merged file of teams X (p0, p1) and Y (q0) and one game between the given teams whose
// first rows name the given players.
std::string mergedFile(int32_t teamA, int32_t teamB, int32_t playerA, int32_t playerB) {
    Tournament file;
    file.teams = {{"X", "p0", "p1"}, {"Y", "q0"}};
    GameStats g;
    g.teamA = teamA, g.teamB = teamB;
    g.playerA[1] = playerA, g.playerB[1] = playerB;
    g.gpA[1] = g.gpB[1] = 1;
    g.pointsA[1] = 10;
    file.games.push_back(g);
    return serializeTournament(file);
}

TEST(Merge, IndicesThatNameNothing) {
    constexpr int32_t kNotANumber = 777; // its line is replaced by text
    const struct {
        const char* name;
        int32_t teamA, teamB, playerA, playerB;
        bool kept;
        int32_t mappedA, mappedB, emptied;
    } cases[] = {
        {"as written", 0, 1, 1, 0, true, 0, 0, 0},
        {"team A past the list", 2, 1, 1, 0, false, 0, 0, 0},
        {"team B below 0", 0, -1, 1, 0, false, 0, 0, 0},
        {"player past the roster", 0, 1, 2, 0, true, -1, 0, 1},
        {"player of the other side's size", 0, 1, 1, 1, true, 0, -1, 1},
        {"negative player", 0, 1, -4, 0, true, -1, 0, 0},
        {"player line not a number", 0, 1, kNotANumber, 0, true, -1, 0, 0},
        {"both sides one team", 1, 1, 0, 0, true, 0, 0, 0},
    };
    Tournament current;
    current.teams = {{"X", "p1"}};
    for (const auto& c : cases) {
        std::string text = mergedFile(c.teamA, c.teamB, c.playerA, c.playerB);
        const size_t at = text.find("\r\n777\r\n");
        if (at != std::string::npos) text.replace(at, 5, "\r\nabc");
        const Expected<Imported> r = merged(text, current);
        ASSERT_TRUE(r.ok()) << c.name;
        const Tournament& t = r->tournament;
        EXPECT_EQ(t.teams, (Teams{{"X", "p1", "p0"}, {"Y", "q0"}})) << c.name;
        ASSERT_EQ(t.games.size(), c.kept ? 1u : 0u) << c.name;
        EXPECT_EQ(r->droppedGames, c.kept ? 0 : 1) << c.name;
        EXPECT_EQ(r->emptiedRows, c.emptied) << c.name;
        EXPECT_EQ(t.savedGameCount, int32_t(t.games.size())) << c.name;
        if (!c.kept) continue;
        EXPECT_EQ(t.games[0].teamA, c.teamA) << c.name; // X and Y keep their indices
        EXPECT_EQ(t.games[0].teamB, c.teamB) << c.name;
        EXPECT_EQ(t.games[0].playerA[1], c.mappedA) << c.name; // p1 is the tournament's 0
        EXPECT_EQ(t.games[0].playerB[1], c.mappedB) << c.name;
        EXPECT_EQ(t.games[0].pointsA[1], 10) << c.name; // an emptied row keeps its figures
    }
}

TEST(Merge, DivisionEntriesOfNewTeams) {
    const struct {
        const char* name;
        std::vector<int32_t> fileDivisions;
        std::vector<int32_t> currentDivisions; // for the current teams T0, T1, T2
        std::vector<int32_t> expected;
    } cases[] = {
        {"one entry a team", {0, 1, -1}, {0, 0, 0}, {0, 0, 0, 0, 1, -1}},
        {"entries past the names", {2, 7, -2}, {0, 0, 0}, {0, 0, 0, -1, -1, -1}},
        {"fewer entries than teams", {1}, {0, 0, 0}, {0, 0, 0, 1, -1, -1}},
        {"more entries than teams", {1, 1, 1, 0, 0}, {0, 0, 0}, {0, 0, 0, 1, 1, 1}},
        // Lists out of step with the team list still give each new team its own entry.
        {"current list short", {1, 0, 1}, {1}, {1, -1, -1, 1, 0, 1}},
        {"current list long", {-1, 0, -1}, {1, 1, 1, 1, 1}, {1, 1, 1, -1, 0, -1}},
    };
    for (const auto& c : cases) {
        Tournament file;
        file.teams = {{"N1"}, {"N2"}, {"N3"}};
        file.divisionNames = {"A", "B"};
        file.teamDivision = c.fileDivisions;
        Tournament current;
        current.teams = {{"T0"}, {"T1"}, {"T2"}};
        current.divisionNames = {"A", "B"};
        current.teamDivision = c.currentDivisions;
        current.teamExhibition = {1};
        const Expected<Imported> r = merged(serializeTournament(file), current);
        ASSERT_TRUE(r.ok()) << c.name;
        EXPECT_EQ(r->tournament.teamDivision, c.expected) << c.name;
        EXPECT_EQ(r->tournament.teamExhibition, (std::vector<int32_t>{1, 0, 0, 0, 0, 0})) << c.name;
        EXPECT_EQ(r->tournament.divisionNames, (std::vector<std::string>{"A", "B"})) << c.name;
    }

    // Names are matched against the tournament's own names only: a name repeated in the
    // merged file is added twice.
    Tournament file;
    file.teams = {{"N1"}, {"N2"}};
    file.divisionNames = {"C", "C", "A"};
    file.teamDivision = {1, 2};
    Tournament current;
    current.divisionNames = {"A"};
    const Expected<Imported> r = merged(serializeTournament(file), current);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r->tournament.divisionNames, (std::vector<std::string>{"A", "C", "C"}));
    EXPECT_EQ(r->tournament.teamDivision, (std::vector<int32_t>{2, 0}));
}

TEST(Merge, FailureChangesNothing) {
    Tournament current;
    current.teams = {{"Alpha", "Ann"}};
    const Expected<Imported> bad =
        mergeFiles(VELK_TEST_DATA "/merge_other_bad_real.tournament", current);
    EXPECT_FALSE(bad.ok());
    EXPECT_EQ(bad.error(), "'' is not a valid floating point value");

    const Expected<Imported> missing = mergeFiles("/nonexistent/other.dat", current);
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("/nonexistent/other.dat"), std::string::npos);
    EXPECT_EQ(current.teams, (Teams{{"Alpha", "Ann"}}));
}

TEST(Merge, EmptyTextAddsNothing) {
    Tournament current = testing::makeSyntheticTournament({4, 3, 3, kBonusAutomatic});
    current.savedGameCount = 1;
    // An empty tournament as VELK saves it.
    const Expected<Imported> r = merged(serializeTournament(Tournament{}), current);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r->tournament.teams, current.teams);
    EXPECT_EQ(r->tournament.games, current.games);
    EXPECT_EQ(r->tournament.savedGameCount, 3);

    // No text at all is no tournament file.
    const Expected<Imported> none = mergeTournamentText("", current);
    EXPECT_FALSE(none.ok());
    EXPECT_EQ(none.error(), "the text is not a VELK tournament file. Reading stopped at line 1, "
                            "past the end of the file.");
}

TEST(Merge, AFileThatIsNoTournamentFileIsRefused) {
    Tournament current;
    current.teams = {{"Alpha", "Ann"}};
    const Expected<Imported> r = mergeFiles(VELK_TEST_DATA "/not_a_tournament.dat", current);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error(),
              "not_a_tournament.dat is not a VELK tournament file. Reading stopped at line 1.");
}

// A file of three teams (Cole, Ash, Bay) whose forty games carry every figure its extension
// store keeps beside a game.
Tournament fileWithGameFigures() {
    Tournament file;
    file.teams = {{"Cole", "Cy"}, {"Ash", "Al"}, {"Bay", "Bo"}};
    for (int32_t i = 0; i < 40; ++i) {
        GameStats g;
        g.round = 1 + i / 2;
        g.teamA = i % 3, g.teamB = (i + 1) % 3;
        g.playerA[1] = g.playerB[1] = 0;
        g.extras.notes = "Protest " + std::to_string(i);
        g.extras.zeroPointB[1] = i % 4;
        g.extras.overtimeTossUpsRead = i % 5 == 0 ? 3 : -1;
        g.extras.tiebreaker = i == 39;
        file.games.push_back(g);
    }
    return file;
}

TEST(Merge, EveryFigureTheFileKeepsBesideItsGamesComesWithThem) {
    const Tournament file = fileWithGameFigures();
    Tournament current;
    current.teams = {{"Ash", "Al"}, {"Bay", "Bo"}}; // Cole is new and comes last
    const Expected<Imported> r = merged(serializeTournament(file), current);
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r->notes.empty());
    const Tournament& t = r->tournament;
    ASSERT_EQ(t.games.size(), 40u);
    const std::vector<int32_t> teamOf{2, 0, 1};
    for (size_t i = 0; i < 40; ++i) {
        EXPECT_EQ(t.games[i].extras, file.games[i].extras) << i;
        EXPECT_EQ(t.games[i].teamA, teamOf[size_t(file.games[i].teamA)]) << i;
    }
    // Saved and opened again, they are still there.
    const Expected<Loaded> back = parseTournament(serializeTournament(t), Tournament{}, "t.dat");
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back->tournament.games, t.games);
}

// The file of the worked example's shape: prelims of two pools, playoffs that carry games
// over, a rule and a scheduled game; its teams are the current tournament's in reverse.
struct PhaseFiles {
    Tournament current;
    Tournament file;
};

PhaseFiles phaseFiles() {
    PhaseFiles f;
    f.current.teams = {{"A"}, {"B"}, {"C"}, {"D"}};
    f.file.teams = {{"D"}, {"C"}, {"B"}, {"A"}};
    for (const auto& [a, b] : {std::pair{3, 2}, std::pair{1, 0}}) {
        GameStats g;
        g.round = 1, g.teamA = a, g.teamB = b;
        f.file.games.push_back(g);
    }
    f.file.games[0].extras.carryOverPhases = {1}; // A and B meet again in the playoffs
    f.file.phases = {
        {"Prelims", PhaseKind::Prelims, 1, 1, false, {{"East", 1, {3, 2}}, {"West", 2, {1, 0}}}},
        {"Playoffs", PhaseKind::Playoffs, 2, 3, true, {{"Top", 1, {3, 2}}}}};
    f.file.advanceRules = {{1, 1, 2, 0, 0}};
    f.file.scheduledGames = {{2, "Library", 3, 2, false}};
    return f;
}

TEST(Merge, BuzzesFollowTheirPlayersIntoTheTournamentsRosters) {
    Tournament file = testing::makeSyntheticTournament({4, 2, 3, kBonusAutomatic});
    QuestionRead q;
    q.buzzes = {{0, 0, 10, 4}, {1, 1, -5, 2}, {0, 7, 15, 1}};
    file.games[0].extras.questions = {q};
    file.games[0].extras.packet = "Round 1";
    file.extras.packets = {Packet{"Round 1", {}, {}}, Packet{"Round 2", {}, {}}};
    const GameStats& g = file.games[0];
    // The tournament has side A's team with its first player last, side B's not at all.
    Tournament current;
    std::vector<std::string> teamA = file.teams[size_t(g.teamA)];
    std::rotate(teamA.begin() + 1, teamA.begin() + 2, teamA.end());
    current.teams = {teamA};
    current.teamDivision = {-1};
    current.teamExhibition = {0};
    current.extras.packets = {Packet{"ROUND 2", {}, {}}};
    const Expected<Imported> r = merged(serializeTournament(file), current);
    ASSERT_TRUE(r.ok());
    const GameStats& back = r->tournament.games[0];
    const int32_t last = current.playerCount(0) - 1;
    EXPECT_EQ(back.extras.questions[0].buzzes,
              (std::vector<QuestionBuzz>{{0, last, 10, 4}, {1, 1, -5, 2}, {0, -1, 15, 1}}));
    EXPECT_EQ(back.extras.packet, "Round 1");
    // Each packet once: the tournament's own first.
    ASSERT_EQ(r->tournament.extras.packets.size(), 2u);
    EXPECT_EQ(r->tournament.extras.packets[0].name, "ROUND 2");
    EXPECT_EQ(r->tournament.extras.packets[1].name, "Round 1");
}

TEST(Merge, ThePhasesOfTheFileJoinTheTournamentsByName) {
    // Into a tournament without phases: the file's, its teams as the tournament numbers them.
    PhaseFiles f = phaseFiles();
    Expected<Imported> r = merged(serializeTournament(f.file), f.current);
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r->notes.empty());
    const std::vector<Phase> phases = {
        {"Prelims", PhaseKind::Prelims, 1, 1, false, {{"East", 1, {0, 1}}, {"West", 2, {2, 3}}}},
        {"Playoffs", PhaseKind::Playoffs, 2, 3, true, {{"Top", 1, {0, 1}}}}};
    EXPECT_EQ(r->tournament.phases, phases);
    EXPECT_EQ(r->tournament.advanceRules, f.file.advanceRules);
    EXPECT_EQ(r->tournament.scheduledGames,
              (std::vector<ScheduledGame>{{2, "Library", 0, 1, false}}));
    EXPECT_EQ(r->tournament.games[0].extras.carryOverPhases, std::vector<int32_t>{1});
    EXPECT_TRUE(r->tournament.games[1].extras.carryOverPhases.empty());

    // Into a tournament that has them: nothing twice; a pool the tournament lacks is added,
    // and a team the tournament placed in another pool stays there.
    Tournament current = r->tournament;
    current.phases[1].pools[0].teams = {0};
    current.phases[1].pools.push_back({"Bottom", 2, {1}});
    f.file.phases[1].pools.push_back({"Plate", 3, {1, 0}});
    r = merged(serializeTournament(f.file), current);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r->notes, std::vector<std::string>{
                            "1 team of a pool of the merged file is in another pool of that phase "
                            "here, and stays there."});
    const Tournament& t = r->tournament;
    EXPECT_EQ(t.phases[0], phases[0]);
    EXPECT_EQ(t.phases[1].pools,
              (std::vector<PhasePool>{{"Top", 1, {0}}, {"Bottom", 2, {1}}, {"Plate", 3, {2, 3}}}));
    EXPECT_EQ(t.advanceRules, current.advanceRules);
    EXPECT_EQ(t.scheduledGames, current.scheduledGames);
    // The pools changed: every game's marks are what the playoffs' pools call for now. A and
    // B are in two pools; C and D met in round 1 and are in Plate.
    ASSERT_EQ(t.games.size(), 4u);
    for (const size_t i : {0u, 2u}) EXPECT_TRUE(t.games[i].extras.carryOverPhases.empty()) << i;
    for (const size_t i : {1u, 3u})
        EXPECT_EQ(t.games[i].extras.carryOverPhases, std::vector<int32_t>{1}) << i;
}

TEST(Merge, PhasesThatWouldShareRoundsAreLeftOutWithTheirMarks) {
    PhaseFiles f = phaseFiles();
    f.current.phases = {{"Preliminaries", PhaseKind::Prelims, 1, 2, false, {}}};
    const Expected<Imported> r = merged(serializeTournament(f.file), f.current);
    ASSERT_TRUE(r.ok());
    const Tournament& t = r->tournament;
    EXPECT_EQ(t.phases, f.current.phases);
    EXPECT_TRUE(t.advanceRules.empty());
    EXPECT_TRUE(t.games[0].extras.carryOverPhases.empty());
    // Scheduled games need no phase: they come all the same.
    EXPECT_EQ(t.scheduledGames.size(), 1u);
    ASSERT_EQ(r->notes.size(), 1u);
    EXPECT_EQ(r->notes[0],
              "The phases of the merged file were left out, with their pools, advancement rules "
              "and carry-over marks: Phase \"Prelims\" (rounds 1-1) shares rounds with phase "
              "\"Preliminaries\" (rounds 1-2). Phase \"Playoffs\" (rounds 2-3) shares rounds "
              "with phase \"Preliminaries\" (rounds 1-2).");
}

// A block this VELK cannot read: the other file's is left out with a note; the tournament's
// own refuses what it could not save.
TEST(Merge, ABlockThisVelkCannotReadIsNeverMergedNorMergedInto) {
    const Tournament file = fileWithGameFigures();
    std::string text = serializeTournament(file);
    const size_t version = text.find("VELK extension store\r\n2\r\n");
    ASSERT_NE(version, std::string::npos);
    text[version + 22] = '9';
    const Expected<Imported> r = merged(text, Tournament{});
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r->tournament.games.size(), 40u);
    EXPECT_TRUE(r->tournament.games[0].extras.empty());
    EXPECT_TRUE(r->tournament.extras.keptBlock.empty());
    ASSERT_EQ(r->notes.size(), 1u);
    EXPECT_NE(r->notes[0].find("they were not merged"), std::string::npos);

    Tournament current;
    current.extras.keptBlock = {"VELK extension store", "9"};
    const Expected<Imported> refused = mergeTournamentText(serializeTournament(file), current);
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(), keptBlockAllowsChanges(current).error);
    // What the store would not have to keep merges as before.
    EXPECT_TRUE(merged(serializeTournament(phaseFiles().current), current).ok());
}

} // namespace
} // namespace velk
