/*
 * Drives the roster window through its named controls and checks what it writes back to the
 * tournament. One fixture holds the tournament, the scripted answers and the window; a test
 * changes the tournament first where the window must load the change, then opens it. Next and
 * Previous store the team on screen before they move, so most tests type, move, and read the
 * stored lists. A second fixture adds games with player lines, to check that statistics and buzzes
 * stay with their players when a roster is edited. The matching of old players to new lines is
 * also tested by itself.
 */
#include "entry/roster_entry.h"
#include "entry/roster_lines.h"
#include "scripted_services.h"

#include <gtest/gtest.h>

#include <memory>

namespace velk::testing {
namespace {

using Strings = std::vector<std::string>;

class RosterEntryTest : public ::testing::Test {
  protected:
    // A team is its name followed by its players. The two lists beside it run parallel to the
    // teams: a division is an index into the division names, with -1 for none. So Alpha is in
    // West, Beta is in East and an exhibition team, and Gamma has neither division nor players.
    RosterEntryTest() {
        t.teams = {{"Alpha", "A1", "A2"}, {"Beta", "B1"}, {"Gamma"}};
        t.teamDivision = {1, 0, -1};
        t.teamExhibition = {0, 1, 0};
        t.divisionNames = {"East", "West"};
    }
    // Settings the window reads while it is built, such as useDivisions, must be in the tournament
    // before this call. A second call replaces the window.
    TRosterEntry& open() {
        window = std::make_unique<TRosterEntry>(t, services);
        return *window;
    }
    ui::Element& e(const char* name) { return window->element(name); }
    // A failed ASSERT here leaves this helper, not the test that called it. The click also counts
    // as taken when the window then refuses to move, as after a cancelled removal.
    void next() { ASSERT_TRUE(window->click("Next")); }

    // The window works on this very tournament, so it is declared after the tournament and
    // services and destroyed before them.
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
    // Gamma's -1 shows as no selection rather than as the first division.
    EXPECT_EQ(e("Division").selectedIndex(), -1);
    EXPECT_TRUE(e("Memo1").lines().empty()); // a team without players
    next();
    EXPECT_EQ(e("Team").text(), ""); // past the end: a blank new team
    EXPECT_FALSE(e("ExbTeam").checked());
}

// The fixture leaves useDivisions at its default, which is off here; the list is then not filled
// either, although the tournament has division names.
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
    // A line is dropped when it has no characters at all; the line of two spaces is kept as a
    // player.
    window->typeLines("Memo1", {"P1", "", "P2", "  ", "P3"});
    next();
    EXPECT_EQ(t.teams[0], (Strings{"Alpha Prime", "P1", "P2", "  ", "P3"}));
    EXPECT_EQ(t.currentTeam, 1u);
}

// Without a name the typed players are dropped too: Alpha keeps both its name and its old roster,
// and the move to team 1 goes ahead.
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
    // The position is not held at the first blank place: five steps from 0 reach 5. Delta is still
    // appended at index 3, right after the last team, and Previous then goes from 5 to 4.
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

// Storing must not overwrite a division the user cannot see. Alpha keeps its 1 while its
// exhibition flag is stored as usual, and the new Delta gets -1.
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

// Runs with divisions on and off, because the division list must lose its entry in both cases;
// otherwise the later teams would take over their neighbours' divisions.
TEST_F(RosterEntryTest, DeleteRemovesTheTeamAndItsListEntries) {
    for (int32_t divisions : {1, 0}) {
        SCOPED_TRACE(divisions);
        Tournament saved = t;
        t.format.useDivisions = divisions;
        // The pools hold team indexes. With team 0 deleted, {2, 0} becomes {1}, as Gamma moves
        // from 2 to 1, and {1} becomes {0} for Beta.
        t.phases = {{"Prelims", PhaseKind::Prelims, 1, 3, false, {{"Top", 1, {2, 0}}, {"Next", 2, {1}}}}};
        open();
        services.answers = {true};
        ASSERT_TRUE(window->click("DeleteTeamButton"));
        EXPECT_EQ(t.teams, (std::vector<Strings>{{"Beta", "B1"}, {"Gamma"}}));
        EXPECT_EQ(t.teamDivision, (std::vector<int32_t>{0, -1}));
        EXPECT_EQ(t.teamExhibition, (std::vector<int32_t>{1, 0}));
        // The pools lose the team and follow the others to their new places.
        EXPECT_EQ(t.phases[0].pools[0].teams, (std::vector<int32_t>{1}));
        EXPECT_EQ(t.phases[0].pools[1].teams, (std::vector<int32_t>{0}));
        EXPECT_EQ(e("Team").text(), "Beta");
        // Gives the second pass its three teams back; open() then builds a new window over them.
        t = saved;
    }
}

// From Gamma at index 2 the window goes back to Beta at 1. The name typed for Gamma must not be
// stored on the way, or it would land on a team that stays.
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
    // Deleting a team takes its reply from answers and is logged in confirmations; removing a
    // player uses okAnswers and questions instead.
    services.answers = {false};
    ASSERT_TRUE(window->click("DeleteTeamButton"));
    EXPECT_EQ(t.teams.size(), 3u);
    EXPECT_EQ(services.confirmations.size(), 1u);

    // One game is enough, even one that is otherwise left at its defaults.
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
    t.teams[0][0] = "Alpha Prime"; // changed elsewhere
    t.divisionNames = {"North", "South", "Central"};
    window->FormActivate();
    EXPECT_EQ(e("Team").text(), "Alpha Prime");
    EXPECT_EQ(e("Division").items(), (Strings{"North", "South", "Central"}));
    // Alpha's division is kept as an index, so 1 now selects South where it was West before.
    EXPECT_EQ(e("Division").selectedIndex(), 1);
}

// Leaving the window stores a complete team as Next would; an incomplete one stays on screen.
TEST_F(RosterEntryTest, LeavingTheWindowKeepsWhatWasTyped) {
    open();
    window->type("Team", "Alpha Prime");
    window->typeLines("Memo1", {"A1", "A2", "A3"});
    // Unlike Next, this stores without moving on: Alpha is still shown afterwards, and three steps
    // from there reach the blank team.
    window->FormDeactivate();
    EXPECT_EQ(t.teams[0], (Strings{"Alpha Prime", "A1", "A2", "A3"}));
    EXPECT_EQ(services.changes, 1);
    window->FormActivate();
    EXPECT_EQ(e("Team").text(), "Alpha Prime");
    EXPECT_EQ(window->pendingState(), PendingEdits::State::None);

    next();
    next();
    next(); // a new team
    // Players without a name make the entry incomplete. It is neither stored nor replaced on
    // activation, so the typed line outlives leaving and coming back.
    window->typeLines("Memo1", {"N1"});
    EXPECT_EQ(window->pendingState(), PendingEdits::State::Incomplete);
    window->FormDeactivate();
    window->FormActivate();
    EXPECT_EQ(t.teams.size(), 3u);
    EXPECT_EQ(e("Memo1").lines(), Strings{"N1"});
    EXPECT_EQ(window->incompleteNote(), kIncompleteTeamNote);
}

// Removing, renaming and reordering players: every player keeps exactly their own lines.
TEST(RosterLines, EachOldPlayerFindsTheirNewLine) {
    const struct {
        const char* name;
        Strings before, after;
        std::vector<int32_t> newIndexOfOld;
    } cases[] = {
        {"unchanged", {"Ann", "Bob"}, {"Ann", "Bob"}, {0, 1}},
        {"second removed", {"Ann", "Bob", "Cy", "Di"}, {"Ann", "Cy", "Di"}, {0, -1, 1, 2}},
        {"reordered", {"Ann", "Bob", "Cy"}, {"Cy", "Ann", "Bob"}, {1, 2, 0}},
        {"renamed", {"Ann", "Bob", "Cy"}, {"Ann", "Robert", "Cy"}, {0, 1, 2}},
        {"renamed and moved", {"Ann", "Bob"}, {"Robert", "Ann"}, {1, 0}},
        {"added", {"Ann"}, {"Zed", "Ann", "Bea"}, {1}},
        {"repeated names in order", {"Bob", "Ann", "Bob"}, {"Bob", "Bob"}, {0, -1, 1}},
        {"all removed", {"Ann", "Bob"}, {}, {-1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(matchRosterLines(c.before, c.after), c.newIndexOfOld);
    }
}

class RosterRemoval : public RosterEntryTest {
  protected:
    // Players are numbered from 0, while their rows in a game start at slot 1, so player p sits in
    // slot p + 1 and Bob, player 1, in slot 2. Each player gets a different count of tens, which
    // tells whose row was moved: Cy, player 2, has 3 tens and 30 points.
    RosterRemoval() {
        t.teams[0] = {"Alpha", "Ann", "Bob", "Cy", "Di"};
        for (int32_t game = 0; game < 3; ++game) {
            GameStats g;
            g.teamA = 0;
            g.teamB = 1;
            for (int32_t p = 0; p < 4; ++p) {
                g.playerA[size_t(p + 1)] = p;
                g.gpA[size_t(p + 1)] = 1;
                g.tossUpsA[1][size_t(p + 1)] = p + 1; // player p has p + 1 tens
                g.pointsA[size_t(p + 1)] = 10 * (p + 1);
            }
            // Bob (player 1) and Di (player 3) buzzed; so did player 1 of team B.
            QuestionRead q;
            // The first number of a buzz is the side and the second the player. The buzz of side 1
            // has the same player number as Bob's, so a change that ignored the side would show.
            q.buzzes = {{0, 1, -5, 3}, {0, 3, 10, 9}, {1, 1, 10, 12}};
            g.extras.questions = {q};
            t.games.push_back(g);
        }
    }
    // The tens of the named player in game 0, from whichever row is theirs.
    int32_t tensOf(const std::string& name) const {
        const GameStats& g = t.games[0];
        for (size_t k = 1; k < kRowSlots; ++k)
            if (t.playerName(0, g.playerA[k]) == name) return g.tossUpsA[1][k];
        return -1;
    }
};

TEST_F(RosterRemoval, RemovingAPlayerAsksAndKeepsEveryOtherPlayersLines) {
    open();
    window->typeLines("Memo1", {"Ann", "Cy", "Di"});
    // Without a reply the removal would not go through; the question names the player and counts
    // the 3 games with lines of his.
    services.okAnswers = {true};
    next();
    ASSERT_EQ(services.questions.size(), 1u);
    EXPECT_EQ(services.questions[0].text,
              "Remove Bob? Bob has lines in 3 games; those lines will be deleted.");
    EXPECT_EQ(t.teams[0], (Strings{"Alpha", "Ann", "Cy", "Di"}));
    EXPECT_EQ(tensOf("Ann"), 1);
    EXPECT_EQ(tensOf("Cy"), 3);
    EXPECT_EQ(tensOf("Di"), 4);
    // Bob's row is emptied, in every game; his buzz stays, by no one, and Di's follows her.
    for (const GameStats& g : t.games) {
        EXPECT_EQ(g.playerA[2], -1);
        EXPECT_EQ(g.tossUpsA[1][2], 0);
        EXPECT_EQ(g.pointsA[2], 0);
        EXPECT_EQ(g.gpA[2], 0);
        // Di was player 3 and is now 2, since Bob's place before her closed up; player 1 of the
        // other team keeps the number.
        EXPECT_EQ(g.extras.questions[0].buzzes,
                  (std::vector<QuestionBuzz>{{0, -1, -5, 3}, {0, 2, 10, 9}, {1, 1, 10, 12}}));
    }
    EXPECT_EQ(t.currentTeam, 1u);
}

TEST_F(RosterRemoval, CancelChangesNothingAndStays) {
    open();
    // A full copy, so that any change to the games shows, not just one to the roster.
    const Tournament before = t;
    window->typeLines("Memo1", {"Ann", "Cy", "Di"});
    services.okAnswers = {false};
    next();
    EXPECT_EQ(t.teams, before.teams);
    EXPECT_EQ(t.games, before.games);
    EXPECT_EQ(t.currentTeam, 0u);
    EXPECT_EQ(e("Memo1").lines(), (Strings{"Ann", "Cy", "Di"}));
}

TEST_F(RosterRemoval, ReorderingAndRenamingMoveTheLinesWithThePlayers) {
    open();
    // Ann, Cy and Di are found by name. Bob is left over and goes to Robert, the earlier of the
    // two new names, which leaves Eve as an added player.
    window->typeLines("Memo1", {"Di", "Ann", "Robert", "Cy", "Eve"});
    next();
    EXPECT_TRUE(services.questions.empty()); // nobody left the roster
    EXPECT_EQ(t.teams[0], (Strings{"Alpha", "Di", "Ann", "Robert", "Cy", "Eve"}));
    EXPECT_EQ(tensOf("Di"), 4);
    EXPECT_EQ(tensOf("Ann"), 1);
    EXPECT_EQ(tensOf("Robert"), 2); // Bob, renamed
    EXPECT_EQ(tensOf("Cy"), 3);
    EXPECT_EQ(tensOf("Eve"), -1);
    // Eve is player 4 of team 0 and must not inherit lines from anyone.
    EXPECT_EQ(gamesWithLines(t, 0, 4), 0);
}

TEST_F(RosterEntryTest, ShortPerTeamListsArePaddedBeforeStoring) {
    // Both lists are shorter than the three teams. Storing Gamma at index 2 needs the gap filled
    // first: -1 for Beta's division, 0 for the exhibition flags.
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
