/*
 * Checks the merging of team rosters from QBJ text into a tournament that already has teams.
 * mergeQbjRosters changes the tournament it is given and returns counts of what it added and what
 * it found there. Each test starts from the small set of withTeams, merges a file and compares the
 * team lists. Names match without regard to case, the settings stay as they were, and in the
 * refused files tested here not even the teams ahead of the fault are added.
 */
#include "qbj/qbj_rosters.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

Tournament withTeams() {
    Tournament t;
    // Each inner list is a team name followed by its players. The division and exhibition lists
    // below run parallel to this one, so a team added here needs an entry in both.
    t.teams = {{"Lakeview A", "Ana Ruiz"}, {"Hill Prep"}};
    // An index into divisionNames, with -1 for a team in no division.
    t.teamDivision = {0, -1};
    t.teamExhibition = {0, 0};
    t.divisionNames = {"North"};
    t.questionValues = {20, 10, -5, 0};
    t.format.bonusesTracked = 1;
    return t;
}

TEST(QbjRosters, AddsTheTeamsAndPlayersNotThereYetAndKeepsTheSettings) {
    Tournament t = withTeams();
    // A registration system's file: one school with two teams, and a team at the top level.
    const Expected<RostersAdded> r = mergeQbjRosters(t, R"({"version": "2.1.1", "objects": [
      {"type": "Tournament", "name": "Spring Open", "registrations": [{"$ref": "lake"}],
       "scoring_rules": {"answer_types": [{"value": 15}, {"value": 10}]}},
      {"type": "Registration", "id": "lake", "name": "Lakeview", "teams": [
        {"name": "lakeview a", "players": [{"name": "ANA RUIZ"}, {"name": "Ben Okafor"}]},
        {"name": "Lakeview B", "players": [{"name": "Cy Dunn"}], "_exhibition": true}]},
      {"type": "Team", "name": "Oak Ridge", "players": []}]})");
    ASSERT_TRUE(r.error().empty()) << r.error();
    // Lakeview B and Oak Ridge are new, while 'lakeview a' is the Lakeview A already there. Oak
    // Ridge sits outside the registrations and has no players, yet it is added all the same.
    EXPECT_EQ(r->addedTeams, 2);
    EXPECT_EQ(r->addedPlayers, 2); // Ben Okafor, Cy Dunn
    EXPECT_EQ(r->knownTeams, 1);
    // The tournament's spelling wins over the file's, new players go to the end of their team and
    // new teams to the end of the list, so existing team and player numbers keep their meaning.
    EXPECT_EQ(t.teams, (std::vector<std::vector<std::string>>{{"Lakeview A", "Ana Ruiz", "Ben Okafor"},
                                                              {"Hill Prep"},
                                                              {"Lakeview B", "Cy Dunn"},
                                                              {"Oak Ridge"}}));
    // The parallel lists grew with the teams: both new teams are in no division, and the
    // exhibition mark is set for Lakeview B alone.
    EXPECT_EQ(t.teamDivision, (std::vector<int32_t>{0, -1, -1, -1}));
    EXPECT_EQ(t.teamExhibition, (std::vector<int32_t>{0, 0, 1, 0}));
    // The file's scoring rules give 15 and 10, which must not replace the 20, 10, -5, 0 already
    // set.
    EXPECT_EQ(t.questionValues, withTeams().questionValues);
    EXPECT_EQ(t.format, withTeams().format);
}

TEST(QbjRosters, ReaderAppRosterExportIsABareTournament) {
    Tournament t = withTeams();
    // Here the Tournament object is the whole document, without the version and objects wrapper of
    // the other form.
    const Expected<RostersAdded> r = mergeQbjRosters(t, R"({"type": "Tournament", "name": "Room 4",
      "registrations": [{"name": "Hill Prep", "teams": [{"name": "Hill Prep", "players": [
        {"name": "Eli Moss"}]}]}]})");
    ASSERT_TRUE(r.error().empty()) << r.error();
    EXPECT_EQ(r->addedTeams, 0);
    EXPECT_EQ(t.teams[1], (std::vector<std::string>{"Hill Prep", "Eli Moss"}));
}

TEST(QbjRosters, AFileWithoutTeamsChangesNothing) {
    const struct {
        // A std::string and not a plain pointer, because the last case joins its text at run time
        // to get a name of 70,000 characters.
        std::string text;
        const char* error;
    } cases[] = {
        {R"({"type": "Tournament", "name": "Empty"})", "holds no teams"},
        {"[1, 2", "not valid JSON"},
        {R"({"version": "2.1.1", "objects": [{"type": "Tournament", "name": "X",
            "registrations": [{"$ref": "gone"}]}]})", "is not in the file"},
        // A name the tournament file could not read back once saved.
        {R"({"type": "Tournament", "name": "Long", "registrations": [{"name": "L", "teams": [
            {"name": "Lakeview B", "players": [{"name": "Cy Dunn"}]},
            {"name": "Hill Prep", "players": [{"name": ")" + std::string(70000, 'p') + R"("}]}]}]})",
         "' is longer than 65,536 characters."},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so the check at the end of the loop sees the effect of this
        // file alone. In the long-name case Lakeview B comes first and has nothing wrong with it,
        // yet it must not be added either.
        Tournament t = withTeams();
        const Expected<RostersAdded> r = mergeQbjRosters(t, c.text);
        EXPECT_NE(r.error().find(c.error), std::string::npos) << r.error();
        EXPECT_EQ(t.teams, withTeams().teams);
    }
}

TEST(QbjRosters, ATeamNameThatCouldBeEitherOfTwoRefusesTheFile) {
    Tournament base = withTeams();
    // The second and third team differ in case alone, and so do the first team's two players.
    base.teams = {{"Lakeview A", "Ana Ruiz", "ana ruiz"}, {"Hill Prep"}, {"hill prep"}};
    base.teamDivision = {0, -1, -1};
    base.teamExhibition = {0, 0, 0};

    Tournament t = base;
    const Expected<RostersAdded> refused = mergeQbjRosters(t, R"({"type": "Tournament", "name": "X",
      "registrations": [{"name": "R", "teams": [
        {"name": "Lakeview B", "players": [{"name": "Cy Dunn"}]},
        {"name": "HILL PREP", "players": [{"name": "Eli Moss"}]}]}]})");
    // 'HILL PREP' equals neither spelling exactly, so nothing decides between the two. The message
    // counts teams from 1: teams[1] is team 2.
    EXPECT_EQ(refused.error(), "The file's team 'HILL PREP' is ambiguous: it could be team 2 "
                               "'Hill Prep' or team 3 'hill prep' of the tournament; give them "
                               "names that differ in more than letter case and surrounding spaces. "
                               "No team or player was added.");
    EXPECT_EQ(t.teams, base.teams);

    // A player's name matching two of the team's is there already; the exact team name wins.
    const Expected<RostersAdded> r = mergeQbjRosters(t, R"({"type": "Tournament", "name": "X",
      "registrations": [{"name": "R", "teams": [
        {"name": "Lakeview A", "players": [{"name": "ANA RUIZ"}, {"name": "Ben Okafor"}]},
        {"name": "hill prep", "players": [{"name": "Eli Moss"}]}]}]})");
    ASSERT_TRUE(r.error().empty()) << r.error();
    // Ben Okafor and Eli Moss. 'ANA RUIZ' fits two players of her team, which is no conflict: she
    // counts as present and nothing is added for her.
    EXPECT_EQ(r->addedPlayers, 2);
    EXPECT_EQ(t.teams, (std::vector<std::vector<std::string>>{
                           {"Lakeview A", "Ana Ruiz", "ana ruiz", "Ben Okafor"},
                           {"Hill Prep"},
                           {"hill prep", "Eli Moss"}}));
}

} // namespace
} // namespace velk
