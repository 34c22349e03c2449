// Undo and Redo of every kind of change: each step, undone, gives back the tournament file's
// text exactly as it was, and redone, exactly as it became.
#include "entry/game_entry.h"
#include "entry/name_lists.h"
#include "entry/roster_entry.h"
#include "files/tournament_file.h"
#include "shell_fixture.h"

#include <algorithm>
#include <functional>

namespace velk::testing {
namespace {

using Strings = std::vector<std::string>;

// Every test here compares the whole tournament as text before and after a step. Windows report a
// stored change through onChange, which ends in recordStep; a test that edits the tournament
// directly has to call recordStep itself, or the history knows nothing of the edit.
class HistorySteps : public ShellTest {
  protected:
    HistorySteps() {
        loadSample();
        // Set by hand after loading, so that saveTournament has a file to write to and the caption
        // has a path to show.
        app.tournament().fileName = path("day.dat");
        // The entry windows tell the application of their steps, as the platform does.
        services.onChange = [this](const std::string& step) { app.recordStep(step); };
    }
    // Comparing the serialized form catches a difference in any field the file holds, not just the
    // field a test touched. State that is not written to the file does not count.
    std::string text() const { return serializeTournament(app.tournament()); }
};

// One row of the table below. An empty prepare or label is allowed and changes which checks the
// loop makes.
struct StepCase {
    const char* name;
    std::function<void(Application&)> prepare; // a change made before, as a step of its own
    std::function<void(Application&, ScriptedServices&, const std::string& folder)> make;
    // When empty, the undo caption goes unchecked and the redo caption is compared with the
    // history's own label.
    std::string label; // what Undo names
};

// Each row runs the same path: load, prepare, take the text, make one step, then a single undo and
// a single redo. A row whose action recorded two steps would fail, because one undo would not
// reach the first text.
TEST_F(HistorySteps, EveryKindOfStepIsUndoneAndRedoneExactly) {
    const StepCase cases[] = {
        {"store a changed game",
         {},
         [](Application& a, ScriptedServices& s, const std::string&) {
             // The window lives only inside this lambda, so it is gone before the loop calls undo.
             TGameEntry entry(a.tournament(), s);
             entry.type("ScoreA", "999");
             // Typing changes only the form; Next is what stores the game and produces the step.
             entry.click("Next");
         },
         ""},
        {"store a new game",
         {},
         [](Application& a, ScriptedServices& s, const std::string&) {
             a.tournament().currentGame = uint32_t(a.tournament().games.size());
             TGameEntry entry(a.tournament(), s);
             // Set again after construction and followed by showCurrentGame, so the form stands on
             // a new game whatever the constructor did with the index. The index equals the game
             // count: with 10 games, 0 to 9 exist and 10 is the new one.
             a.tournament().currentGame = uint32_t(a.tournament().games.size());
             entry.showCurrentGame();
             entry.pick("TeamAName", 0);
             // Both teams are needed, since a game with only one chosen counts as incomplete.
             entry.pick("TeamBName", 1);
             entry.type("ScoreA", "50");
             entry.click("Next");
         },
         ""},
        {"forfeit and overtime as part of the game",
         {},
         [](Application& a, ScriptedServices& s, const std::string&) {
             TGameEntry entry(a.tournament(), s);
             entry.click("Forfeit");
             entry.click("Overtime");
             // Both clicks are stored by this one Next, so a single undo has to take back the two
             // flags together.
             entry.click("Next");
         },
         ""},
        {"delete a game",
         {},
         [](Application& a, ScriptedServices& s, const std::string&) {
             a.tournament().currentGame = 3;
             TGameEntry entry(a.tournament(), s);
             a.tournament().currentGame = 3;
             entry.showCurrentGame();
             // The yes must be waiting before the click, because the question is asked while
             // DeleteGame runs.
             s.answers = {true};
             entry.click("DeleteGame");
         },
         ""},
        {"a roster: name, players, exhibition",
         {},
         [](Application& a, ScriptedServices& s, const std::string&) {
             TRosterEntry roster(a.tournament(), s);
             roster.type("Team", "Renamed");
             roster.typeLines("Memo1", {"Zed", "Yan"});
             roster.click("ExbTeam");
             // More answers than needed may be queued, so the row does not depend on exactly how
             // many confirmations storing this roster raises.
             s.okAnswers = {true, true, true, true, true, true, true, true, true, true};
             roster.click("Next");
         },
         "Store Team Renamed"},
        {"delete a team without games",
         [](Application& a) {
             // Removes the games so that no team is in use. It is recorded as a step of its own,
             // so the undo in the loop stops at the emptied game list and does not bring the games
             // back.
             a.tournament().games.clear();
             a.recordStep("Clear");
         },
         [](Application& a, ScriptedServices& s, const std::string&) {
             TRosterEntry roster(a.tournament(), s);
             s.answers = {true};
             roster.click("DeleteTeamButton");
         },
         ""},
        {"divisions",
         {},
         [](Application& a, ScriptedServices&, const std::string&) {
             TDivisionsEntry divisions(a.tournament());
             // This form is built without the services, so the step has to be recorded through its
             // own hook.
             divisions.onStored = [&a] { a.recordStep("Store Divisions"); };
             divisions.typeLines("Memo1", {"North", "South"});
             divisions.click("Enter");
         },
         "Store Divisions"},
        {"packet names",
         {},
         [](Application& a, ScriptedServices& s, const std::string&) {
             a.runHandler("PacketNames1Click");
             // The handler leaves the form open without blocking, so it is driven afterwards
             // through the last entry of modeless.
             ui::Form& packets = *s.modeless.back();
             packets.typeLines("Memo1", {"Packet A", "Packet B"});
             packets.click("EnterButton");
         },
         "Store Packet Names"},
        {"settings",
         {},
         [](Application& a, ScriptedServices& s, const std::string&) {
             // Queued before the handler runs, because the dialog is opened and closed inside that
             // call.
             s.dialogScripts.push_back([](ui::Form& f) {
                 f.click("Divisions");
                 f.click("BitBtn2");
             });
             a.runHandler("Options1Click");
         },
         "Settings: General"},
        {"sort games",
         {},
         [](Application& a, ScriptedServices& s, const std::string&) {
             s.answers = {true};
             a.runHandler("SortGames1Click");
         },
         "Sort Games"},
        {"sort teams",
         [](Application& a) {
             // Puts the first team out of order. If the sort had nothing to move, the text would
             // stay the same and the check that it changed would fail.
             a.tournament().teams[0][0] = "Zulu";
             a.recordStep("Store Team Zulu");
         },
         [](Application& a, ScriptedServices& s, const std::string&) {
             s.answers = {true};
             a.runHandler("SortTeams1Click");
         },
         "Sort Teams"},
        {"group rounds",
         [](Application& a) {
             // Moves games of different rounds out of place so that grouping has work to do.
             std::swap(a.tournament().games.front(), a.tournament().games.back());
             a.recordStep("Swap");
         },
         [](Application& a, ScriptedServices& s, const std::string&) {
             s.answers = {true};
             a.runHandler("GroupRounds1Click");
         },
         "Group Rounds"},
        {"merge files",
         {},
         [](Application& a, ScriptedServices& s, const std::string&) {
             s.paths = {std::string(VELK_TEST_DATA "/merge_other.tournament")};
             a.runHandler("MergeFiles1Click");
         },
         "Merge Files"},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        loadSample();
        // Loading again replaces the tournament, and with it the name given in the constructor.
        app.tournament().fileName = path("day.dat");
        services.saveChoices = {SaveChoice::Discard, SaveChoice::Discard};
        // Calling an empty std::function throws, hence the test.
        if (c.prepare) c.prepare(app);
        // Taken after prepare: one undo returns to the prepared state, not to the loaded sample.
        const std::string before = text();

        c.make(app, services, folder.path().string());
        const std::string after = text();
        // A step that changed nothing would let the undo and redo comparisons below pass without
        // proving anything.
        ASSERT_NE(after, before);
        EXPECT_TRUE(app.isModified()); // every kind of change marks the tournament modified
        ASSERT_TRUE(app.history().canUndo());
        if (!c.label.empty()) {
            EXPECT_EQ(app.undoCaption(), "Undo " + c.label);
        }
        app.undo();
        EXPECT_EQ(text(), before);
        // With a prepare step, one undo still leaves that earlier unsaved change in place, so the
        // tournament is not expected to be unmodified.
        if (!c.prepare) {
            EXPECT_FALSE(app.isModified()); // back to the file's own state
        }
        EXPECT_EQ(app.redoCaption(), "Redo " + (c.label.empty() ? app.history().redoLabel() : c.label));
        app.redo();
        EXPECT_EQ(text(), after);
        EXPECT_FALSE(app.history().canRedo());
    }
}

// Undo two steps, make a new one: the redo list goes.
TEST_F(HistorySteps, ANewStepAfterUndoDropsTheRedoList) {
    // states[i] is the text after i steps, so states[0] is the start and states[3] the result of
    // all three.
    std::vector<std::string> states{text()};
    for (int i = 0; i < 3; ++i) {
        app.tournament().games[size_t(i)].scoreA = 500 + i;
        app.recordStep("Step " + std::to_string(i));
        states.push_back(text());
    }
    // Two undos lead from states[3] to states[1]. Step 0 stays applied and Step 1 is the next to
    // redo.
    app.undo();
    app.undo();
    EXPECT_EQ(text(), states[1]);
    EXPECT_EQ(app.redoCaption(), "Redo Step 1");
    app.tournament().games[5].scoreB = 1;
    // Recording here discards Step 1 and Step 2. The undo list is now Step 0 and Other, so the two
    // undos below pass states[1] and end at states[0].
    app.recordStep("Other");
    EXPECT_FALSE(app.history().canRedo());
    EXPECT_EQ(app.redoCaption(), "Redo");
    app.undo();
    EXPECT_EQ(text(), states[1]);
    app.undo();
    EXPECT_EQ(text(), states[0]);
    EXPECT_FALSE(app.history().canUndo());
    EXPECT_EQ(app.undoCaption(), "Undo");
}

// Undoing back to the state last saved makes the tournament unmodified again.
TEST_F(HistorySteps, TheModifiedStateFollowsTheHistory) {
    app.saveTournament();
    EXPECT_FALSE(app.isModified());
    app.tournament().games.pop_back();
    app.recordStep("Delete Game");
    EXPECT_TRUE(app.isModified());
    EXPECT_EQ(app.caption(), "VELK " + path("day.dat") + "*");
    app.undo();
    EXPECT_FALSE(app.isModified());
    EXPECT_EQ(app.caption(), "VELK " + path("day.dat"));
    // Redo moves away from the saved state again, so the modified mark has to return although
    // nothing new was recorded.
    app.redo();
    EXPECT_TRUE(app.isModified());
}

// Opening, a new tournament and Close All start a fresh history; the entry windows show the
// tournament again after Undo.
TEST_F(HistorySteps, FreshHistoriesAndWindowsShownAgain) {
    app.tournament().games[0].scoreA = 1;
    app.recordStep("Change");
    services.saveChoices = {SaveChoice::Discard};
    app.closeAll();
    EXPECT_FALSE(app.history().canUndo());

    loadSample();
    TGameEntry entry(app.tournament(), services);
    // The application reaches an open window through this list, both to store what is typed and to
    // show the tournament again after Undo.
    services.pending = {&entry};
    const std::string shown = entry.element("ScoreA").text();
    entry.type("ScoreA", "777");
    app.runHandler("QuickPrintTeams1Click"); // stores the game on screen first, and stays on it
    EXPECT_EQ(app.tournament().games[0].scoreA, 777);
    EXPECT_EQ(app.undoCaption(), "Undo Store Game G1 (Round 1: School 2 B vs School 3 B)");
    app.runHandler("Undo1Click");
    EXPECT_EQ(entry.element("ScoreA").text(), shown); // the window shows the game as it was
    EXPECT_NE(app.tournament().games[0].scoreA, 777);
    EXPECT_EQ(app.redoCaption(), "Redo Store Game G1 (Round 1: School 2 B vs School 3 B)");
}

} // namespace
} // namespace velk::testing

namespace velk::testing {
namespace {

// Saving a new game or team that the window stays on, then Next: stored once, not twice.
TEST_F(HistorySteps, AnEntryStoredPastTheEndIsNotAddedTwice) {
    const size_t games = app.tournament().games.size();
    TGameEntry entry(app.tournament(), services);
    // One further than the usual new-game position, which is the game count itself. The stored
    // game lands at index games, so currentGame has to be brought in line or the next store would
    // append again.
    app.tournament().currentGame = uint32_t(games + 1); // Next pressed on a blank new game
    entry.showCurrentGame();
    services.pending = {&entry};
    entry.pick("TeamAName", 0);
    entry.pick("TeamBName", 1);
    entry.type("ScoreA", "10");
    app.saveTournament();
    ASSERT_EQ(app.tournament().games.size(), games + 1);
    // A second value tells an update of the stored game from a store that was skipped.
    entry.type("ScoreA", "20");
    entry.click("Next");
    ASSERT_EQ(app.tournament().games.size(), games + 1);
    EXPECT_EQ(app.tournament().games.back().scoreA, 20);

    const size_t teams = app.tournament().teams.size();
    TRosterEntry roster(app.tournament(), services);
    app.tournament().currentTeam = uint32_t(teams + 1);
    roster.showCurrentTeam();
    services.pending = {&roster};
    roster.type("Team", "Delta");
    app.saveTournament();
    roster.click("Next");
    EXPECT_EQ(app.tournament().teams.size(), teams + 1);
}

// A roster change renumbers the players; Game Entry, with nothing typed, shows them anew and
// stores nothing stale on Next.
TEST_F(HistorySteps, GameEntryFollowsARosterChange) {
    Tournament& t = app.tournament();
    const int32_t team = t.games[0].teamA;
    // An index into the team's roster, negative when the row has no player. The name is kept as
    // well, because reversing the roster changes the indexes: with four players, index 1 becomes
    // 2.
    const int32_t rowPlayer = t.games[0].playerA[1];
    ASSERT_GE(rowPlayer, 0);
    const std::string name = t.playerName(team, rowPlayer);
    TGameEntry entry(t, services);
    TRosterEntry roster(t, services);
    services.pending = {&entry, &roster};
    t.currentTeam = uint32_t(team);
    roster.showCurrentTeam();
    std::vector<std::string> reversed = roster.element("Memo1").lines();
    std::reverse(reversed.begin(), reversed.end());
    roster.typeLines("Memo1", reversed);
    roster.click("Next");
    EXPECT_EQ(t.playerName(team, t.games[0].playerA[1]), name); // the row followed its player
    // Game Entry was filled before the roster changed. If it still held the old indexes, this Next
    // would write them back and the row would name another player.
    entry.click("Next");
    EXPECT_EQ(t.playerName(team, t.games[0].playerA[1]), name); // and Game Entry kept it so
}

// Undo and Redo never take typed entries with them unasked; a change nobody recorded stops Redo.
TEST_F(HistorySteps, UndoAsksBeforeDroppingTypedEntriesAndRedoStopsAtAnUnrecordedChange) {
    app.tournament().games[0].scoreA = 1;
    app.recordStep("Change score");
    TGameEntry entry(app.tournament(), services);
    services.pending = {&entry};
    // Typed and typed back: nothing would be dropped, nothing is asked.
    const std::string score = entry.element("ScoreB").text();
    entry.type("ScoreB", "4");
    entry.type("ScoreB", score);
    // The tournament has not changed since the last step, so nothing is added. That is why, after
    // the single undo below, the question names "Change score" and not "Change score again".
    app.recordStep("Change score again");
    app.tournament().games[0].scoreA = 3;
    app.recordStep("Change score again");
    app.undo();
    EXPECT_EQ(app.tournament().games[0].scoreA, 1);
    EXPECT_TRUE(services.questions.empty());

    entry.type("ScoreB", "4");
    // Cancel: the undo must not happen, so scoreA keeps 1 and the typed entry stays.
    services.okAnswers = {false};
    app.runHandler("Undo1Click");
    EXPECT_EQ(app.tournament().games[0].scoreA, 1);
    ASSERT_EQ(services.questions.size(), 1u);
    EXPECT_EQ(services.questions[0].text,
              "Undo Change score? What is typed in Game Entry and not stored yet will be dropped.");
    services.okAnswers = {true};
    app.runHandler("Undo1Click");
    EXPECT_NE(app.tournament().games[0].scoreA, 1);
    EXPECT_NE(entry.element("ScoreB").text(), "4");

    // Redoing would restore a recorded state that lacks this edit and so lose it. Redo leaves the
    // tournament alone and gives up its list instead.
    app.tournament().games[1].scoreA = 2; // unrecorded
    app.redo();
    EXPECT_EQ(app.tournament().games[1].scoreA, 2);
    EXPECT_FALSE(app.history().canRedo());
}

// Open with a half-typed game and an unmodified tournament: asked, not dropped in silence.
TEST_F(HistorySteps, ReplacingCommandsNameAnIncompleteEntry) {
    TGameEntry entry(app.tournament(), services);
    app.tournament().currentGame = uint32_t(app.tournament().games.size());
    entry.showCurrentGame();
    services.pending = {&entry};
    entry.pick("TeamAName", 0); // team B not chosen
    // With no unsaved changes, the one question expected below can only be about the half-typed
    // game.
    ASSERT_FALSE(app.isModified());
    services.okAnswers = {false};
    app.openTournament();
    ASSERT_EQ(services.questions.size(), 1u);
    EXPECT_EQ(services.questions[0].text, std::string(kIncompleteGameNote) + "\n\nContinue anyway?");
    // The refusal comes before a file is asked for.
    EXPECT_TRUE(services.pathRequests.empty());
}

// A team without even a name in the file: storing over it is no crash.
TEST_F(HistorySteps, ATeamListWithoutANameCanBeStoredOver) {
    // Leaves an empty list, so even element 0, where the name belongs, does not exist.
    app.tournament().teams[5].clear();
    app.tournament().currentTeam = 5;
    TRosterEntry roster(app.tournament(), services);
    app.tournament().currentTeam = 5;
    roster.showCurrentTeam();
    roster.type("Team", "Found");
    roster.click("Next");
    // The name becomes the only element: no blank player lines are stored after it.
    EXPECT_EQ(app.tournament().teams[5], std::vector<std::string>{"Found"});
}

} // namespace
} // namespace velk::testing
