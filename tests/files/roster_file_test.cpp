/*
 * Checks how team rosters in plain text become the teams of a tournament. Each team is a name
 * line, a division line when divisions are on, and player lines up to a full stop, and a tilde
 * closes the list. Some cases read files from the test data folder, while the rest hand their text
 * to a helper that reports a failure and returns the tournament alone. An import starts from a
 * current tournament: its teams are replaced, while its games, packet names and division names
 * carry over into the result.
 */
#include "files/roster_file.h"
#include "test_system.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

using Teams = std::vector<std::vector<std::string>>;

const std::string kData = VELK_TEST_DATA;

TournamentOptions withDivisions(bool on) {
    TournamentOptions options;
    options.useDivisions = on;
    return options;
}

// A failed parse is reported here and gives an empty tournament, so the caller's own comparisons
// still run without touching a missing value.
Tournament rostersOf(const std::string& text, bool divisions,
                     const Tournament& current = Tournament{}) {
    Expected<Imported> r = parseRosters(text, current, withDivisions(divisions));
    EXPECT_TRUE(r.ok()) << r.error();
    return r.ok() ? std::move(r->tournament) : Tournament{};
}

TEST(RosterFile, PlainFileGivesTeamsWithoutDivisions) {
    Tournament current;
    // The fields are filled with values that differ from the defaults, so one that was reset would
    // show. Team 7 exists neither before nor after the import, and the game must keep that index.
    current.games.resize(3);
    current.games[2].teamA = 7; // existing games stay, indices as they were
    current.packetNames = {"P1"};
    current.fileName = "old.dat";
    current.savedGameCount = 2;
    current.divisionNames = {"Old"};
    current.teams = {{"Gone", "X"}, {"Also gone"}};
    // There are two teams before and two after, so division 0 or exhibition 1 carried over by
    // position would show against the expected -1 and 0.
    current.teamDivision = {0, 0};
    current.teamExhibition = {1, 1};
    current.format.tournamentName = "Kept";

    Expected<Imported> r = readRosters(kData + "/rosters_plain.txt", current, TournamentOptions{});
    ASSERT_TRUE(r.ok()) << r.error();
    const Tournament& t = r->tournament;
    EXPECT_EQ(t.teams, (Teams{{"Alpha", "Ann", "Bob"}, {"Beta", "Cy"}}));
    EXPECT_EQ(t.teamDivision, (std::vector<int32_t>{-1, -1}));
    EXPECT_EQ(t.teamExhibition, (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(t.divisionNames, std::vector<std::string>{"Old"});
    EXPECT_EQ(t.games, current.games);
    EXPECT_EQ(t.packetNames, current.packetNames);
    EXPECT_EQ(t.fileName, "old.dat");
    EXPECT_EQ(t.savedGameCount, 2);
    EXPECT_EQ(r->droppedGames, 0);

    // The options as the dialog presets them.
    Tournament expected = current;
    // The expected format is the current one with the default options applied, so options that
    // change later need no change here.
    applyTournamentOptions(expected, TournamentOptions{});
    EXPECT_EQ(t.format, expected.format);
    EXPECT_EQ(t.questionValues, (std::array<int32_t, 4>{15, 10, -5, 0}));
    EXPECT_EQ(t.format.tournamentName, "Kept");
}

TEST(RosterFile, DivisionsAreFoundOrAddedByName) {
    Expected<Imported> r =
        readRosters(kData + "/rosters_divisions.txt", Tournament{}, withDivisions(true));
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r->tournament.teams, (Teams{{"Alpha", "Ann"}, {"Beta", "Cy"}, {"Gamma", "Di"}}));
    EXPECT_EQ(r->tournament.divisionNames, (std::vector<std::string>{"East", "West"}));
    EXPECT_EQ(r->tournament.teamDivision, (std::vector<int32_t>{0, 1, 0}));
    EXPECT_EQ(r->tournament.format.useDivisions, 1);

    // Names already present are reused; new ones follow them.
    Tournament current;
    // The empty name is a division like any other: B's empty division line finds it at index 1,
    // and North is added behind it at index 2.
    current.divisionNames = {"West", ""};
    const Tournament t = rostersOf("A\nWest\n.\nB\n\n.\nC\nNorth\n.\n~\n", true, current);
    EXPECT_EQ(t.divisionNames, (std::vector<std::string>{"West", "", "North"}));
    EXPECT_EQ(t.teamDivision, (std::vector<int32_t>{0, 1, 2}));

    // A name the tournament holds twice is its first entry; a new name is added once.
    current.divisionNames = {"West", "West"};
    const Tournament twice = rostersOf("A\nWest\n.\nB\nNorth\n.\nC\nNorth\n.\n~\n", true, current);
    EXPECT_EQ(twice.divisionNames, (std::vector<std::string>{"West", "West", "North"}));
    EXPECT_EQ(twice.teamDivision, (std::vector<int32_t>{0, 2, 2}));
}

TEST(RosterFile, WhereTheListsEnd) {
    // A line equal to the one before it of its kind ends the players or the teams. In the carrying
    // case Alpha's last player is Bob, so the Bob under Beta ends Beta with no players and Gamma
    // starts the next team. An empty line ends a list only at the very start, where nothing came
    // before; after Bob it is a player with an empty name.
    const struct {
        const char* name;
        const char* text;
        bool divisions;
        Teams teams;
    } cases[] = {
        {"empty first line ends the list", "\nAlpha\nAnn\n.\n~\n", false, {}},
        {"empty text", "", false, {}},
        {"tilde ends the list", "Alpha\nAnn\n.\n~\nBeta\nCy\n.\n", false, {{"Alpha", "Ann"}}},
        {"repeated player ends the players; next line is a team",
         "Alpha\nAnn\nAnn\nBeta\nCy\n.\n~\n",
         false,
         {{"Alpha", "Ann"}, {"Beta", "Cy"}}},
        {"previous player carries across teams",
         "Alpha\nAnn\nBob\n.\nBeta\nBob\nGamma\nDi\n.\n~\n",
         false,
         {{"Alpha", "Ann", "Bob"}, {"Beta"}, {"Gamma", "Di"}}},
        {"repeated team name ends the list",
         "Alpha\nAnn\n.\nAlpha\nBob\n.\n~\n",
         false,
         {{"Alpha", "Ann"}}},
        {"no tilde: the end of the text ends the list",
         "Alpha\nAnn\n.\nBeta\nCy\n.\n",
         false,
         {{"Alpha", "Ann"}, {"Beta", "Cy"}}},
        {"end inside a team keeps its players",
         "Alpha\nAnn\nBob",
         false,
         {{"Alpha", "Ann", "Bob"}}},
        {"empty first player line ends the first team's players; later ones are names",
         "Alpha\n\nBeta\nBob\n\nCy\n.\n~\n",
         false,
         {{"Alpha"}, {"Beta", "Bob", "", "Cy"}}},
        {"lines are whole: blanks and case count",
         "Alpha\n ann\nAnn\n ann \n.\n ~\n.\n~\n",
         false,
         {{"Alpha", " ann", "Ann", " ann "}, {" ~"}}},
        {"CR LF endings", "Alpha\r\nAnn\r\n.\r\n~\r\n", false, {{"Alpha", "Ann"}}},
        {"division line is not a player", "Alpha\nEast\nAnn\n.\n~\n", true, {{"Alpha", "Ann"}}},
    };
    for (const auto& c : cases) {
        const Tournament t = rostersOf(c.text, c.divisions);
        EXPECT_EQ(t.teams, c.teams) << c.name;
        // The lists of divisions and exhibition flags run parallel to the teams, so their lengths
        // must follow even when no team was read.
        EXPECT_EQ(t.teamDivision.size(), c.teams.size()) << c.name;
        EXPECT_EQ(t.teamExhibition, std::vector<int32_t>(c.teams.size(), 0)) << c.name;
    }
}

TEST(RosterFile, AFileThatCannotBeReadChangesNothing) {
    Tournament current;
    current.teams = {{"Kept"}};
    Expected<Imported> r = readRosters("/nonexistent/rosters.txt", current, TournamentOptions{});
    EXPECT_FALSE(r.ok());
    // The message must hold both the path and the system's reason, so each is searched for by
    // itself and the wording around them stays free.
    EXPECT_NE(r.error().find("/nonexistent/rosters.txt"), std::string::npos);
    EXPECT_NE(r.error().find(testing::missingFolderReason()), std::string::npos);
    EXPECT_EQ(current.teams, (Teams{{"Kept"}}));
}

} // namespace
} // namespace velk
