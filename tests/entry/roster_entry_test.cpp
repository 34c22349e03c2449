#include "entry/roster_entry.h"
#include "scripted_services.h"

#include <gtest/gtest.h>

#include <memory>

namespace velk::testing {
namespace {

using Strings = std::vector<std::string>;

class RosterEntryTest : public ::testing::Test {
  protected:
    RosterEntryTest() {
        t.teams = {{"Alpha", "A1", "A2"}, {"Beta", "B1"}, {"Gamma"}};
        t.teamDivision = {1, 0, -1};
        t.teamExhibition = {0, 1, 0};
        t.divisionNames = {"East", "West"};
    }
    TRosterEntry& open() {
        window = std::make_unique<TRosterEntry>(t, services);
        return *window;
    }
    ui::Element& e(const char* name) { return window->element(name); }
    void next() { ASSERT_TRUE(window->click("Next")); }

    Tournament t;
    ScriptedServices services;
    std::unique_ptr<TRosterEntry> window;
};

TEST_F(RosterEntryTest, ShowsTheFirstTeamWithItsDivisionAndFlag) {
    t.format.useDivisions = 1;
    open();
    EXPECT_EQ(window->caption(), "Roster Entry");
    EXPECT_EQ(e("Label1").caption(), "Team");
    EXPECT_EQ(e("ExbTeam").caption(), "Exhibition Team");
    EXPECT_EQ(e("DeleteTeamButton").caption(), "Delete");
    EXPECT_FALSE(e("DeleteTeamButton").tabStop());
    EXPECT_EQ(e("Team").text(), "Alpha");
    EXPECT_EQ(e("Memo1").lines(), (Strings{"A1", "A2"}));
    EXPECT_EQ(e("Division").items(), (Strings{"East", "West"}));
    EXPECT_EQ(e("Division").selectedIndex(), 1);
    EXPECT_TRUE(e("Division").visible());
    next();
    EXPECT_EQ(e("Team").text(), "Beta");
    EXPECT_TRUE(e("ExbTeam").checked());
    EXPECT_EQ(e("Division").selectedIndex(), 0);
    next();
    EXPECT_EQ(e("Division").selectedIndex(), -1);
    EXPECT_TRUE(e("Memo1").lines().empty()); // a team without players
    next();
    EXPECT_EQ(e("Team").text(), ""); // past the end: a blank new team
    EXPECT_FALSE(e("ExbTeam").checked());
}

TEST_F(RosterEntryTest, DivisionsOffHidesTheDivisionList) {
    open();
    for (const char* name : {"Label3", "Division"}) {
        EXPECT_FALSE(e(name).visible());
        EXPECT_FALSE(e(name).enabled());
    }
    EXPECT_TRUE(e("Division").items().empty());
}

TEST_F(RosterEntryTest, StoringTakesTheNameAndTheNonEmptyLines) {
    open();
    window->type("Team", "Alpha Prime");
    window->typeLines("Memo1", {"P1", "", "P2", "  ", "P3"});
    next();
    EXPECT_EQ(t.teams[0], (Strings{"Alpha Prime", "P1", "P2", "  ", "P3"}));
    EXPECT_EQ(t.currentTeam, 1u);
}

TEST_F(RosterEntryTest, AnEmptyNameStoresNothingButStillMoves) {
    open();
    window->type("Team", "");
    window->typeLines("Memo1", {"X"});
    next();
    EXPECT_EQ(t.teams[0], (Strings{"Alpha", "A1", "A2"}));
    EXPECT_EQ(t.currentTeam, 1u);
}

TEST_F(RosterEntryTest, ANewTeamIsAppendedWithItsDivisionAndFlag) {
    t.format.useDivisions = 1;
    open();
    for (int i = 0; i < 5; ++i)
        next(); // well past the end
    window->type("Team", "Delta");
    window->typeLines("Memo1", {"D1"});
    ASSERT_TRUE(window->pick("Division", 1));
    ASSERT_TRUE(window->click("ExbTeam"));
    ASSERT_TRUE(window->click("Previous"));
    ASSERT_EQ(t.teams.size(), 4u);
    EXPECT_EQ(t.teams[3], (Strings{"Delta", "D1"}));
    EXPECT_EQ(t.teamDivision, (std::vector<int32_t>{1, 0, -1, 1}));
    EXPECT_EQ(t.teamExhibition, (std::vector<int32_t>{0, 1, 0, 1}));
    EXPECT_EQ(t.currentTeam, 4u);
}

TEST_F(RosterEntryTest, WithDivisionsOffATeamKeepsItsDivision) {
    open();
    ASSERT_TRUE(window->click("ExbTeam"));
    next(); // Alpha stored
    EXPECT_EQ(t.teamDivision[0], 1);
    EXPECT_EQ(t.teamExhibition[0], 1);
    next();
    next();
    window->type("Team", "Delta");
    next();
    EXPECT_EQ(t.teamDivision, (std::vector<int32_t>{1, 0, -1, -1}));
}

TEST_F(RosterEntryTest, PreviousStopsAtTheFirstTeamAfterStoringIt) {
    open();
    window->type("Team", "First");
    ASSERT_TRUE(window->click("Previous"));
    EXPECT_EQ(t.currentTeam, 0u);
    EXPECT_EQ(t.teams[0][0], "First");
    EXPECT_EQ(e("Team").text(), "First");
}

TEST_F(RosterEntryTest, DeleteRemovesTheTeamAndItsListEntries) {
    for (int32_t divisions : {1, 0}) {
        SCOPED_TRACE(divisions);
        Tournament saved = t;
        t.format.useDivisions = divisions;
        open();
        services.answers = {true};
        ASSERT_TRUE(window->click("DeleteTeamButton"));
        EXPECT_EQ(t.teams, (std::vector<Strings>{{"Beta", "B1"}, {"Gamma"}}));
        EXPECT_EQ(t.teamDivision, (std::vector<int32_t>{0, -1}));
        EXPECT_EQ(t.teamExhibition, (std::vector<int32_t>{1, 0}));
        EXPECT_EQ(e("Team").text(), "Beta");
        t = saved;
    }
}

TEST_F(RosterEntryTest, DeleteMovesBackOneTeamAndDropsUnstoredEdits) {
    open();
    next();
    next();
    window->type("Team", "Renamed");
    services.answers = {true};
    ASSERT_TRUE(window->click("DeleteTeamButton"));
    EXPECT_EQ(t.teams.size(), 2u);
    EXPECT_EQ(t.currentTeam, 1u);
    EXPECT_EQ(e("Team").text(), "Beta");
}

TEST_F(RosterEntryTest, DeleteIsRefusedOnceGamesExistOrWhenCancelled) {
    open();
    services.answers = {false};
    ASSERT_TRUE(window->click("DeleteTeamButton"));
    EXPECT_EQ(t.teams.size(), 3u);
    EXPECT_EQ(services.confirmations.size(), 1u);

    t.games.emplace_back();
    ASSERT_TRUE(window->click("DeleteTeamButton"));
    EXPECT_EQ(t.teams.size(), 3u);
    EXPECT_EQ(services.confirmations.size(), 1u); // not even asked
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text, "You cannot delete a team once games have been entered");
    EXPECT_EQ(services.messages[0].caption, "Error");
}

TEST_F(RosterEntryTest, ActivationReloadsTheTeamAndTheDivisionNames) {
    t.format.useDivisions = 1;
    open();
    window->type("Team", "Typed but not stored");
    t.divisionNames = {"North", "South", "Central"};
    window->FormActivate();
    EXPECT_EQ(e("Team").text(), "Alpha");
    EXPECT_EQ(e("Division").items(), (Strings{"North", "South", "Central"}));
    EXPECT_EQ(e("Division").selectedIndex(), 1);
}

TEST_F(RosterEntryTest, RemovingAPlayerLineRenamesLaterRowsOfStoredGames) {
    t.teams[0] = {"Alpha", "P1", "P2", "P3", "P4", "P5"};
    GameStats g;
    g.teamA = 0;
    g.playerA[1] = 1;
    g.playerA[2] = 2;
    g.playerA[3] = 4;
    t.games = {g};
    open();
    window->typeLines("Memo1", {"P1", "P3", "P4", "P5"});
    next();
    EXPECT_EQ(t.playerName(0, t.games[0].playerA[1]), "P3"); // named P2, the removed player
    EXPECT_EQ(t.playerName(0, t.games[0].playerA[2]), "P4");
    EXPECT_FALSE(t.hasPlayer(0, t.games[0].playerA[3])); // named the last player: none now
    EXPECT_EQ(t.playerName(0, t.games[0].playerA[3]), "");
}

TEST_F(RosterEntryTest, ShortPerTeamListsArePaddedBeforeStoring) {
    t.teamDivision = {1};
    t.teamExhibition.clear();
    t.format.useDivisions = 1;
    open();
    next();
    next();
    ASSERT_TRUE(window->pick("Division", 0));
    next();
    EXPECT_EQ(t.teamDivision, (std::vector<int32_t>{1, -1, 0}));
    EXPECT_EQ(t.teamExhibition, (std::vector<int32_t>{0, 0, 0}));
}

} // namespace
} // namespace velk::testing
