/*
 * Runs the three import commands through app.runHandler and checks the tournament, the message or
 * result table, and the undo history. Each test queues file paths and dialog scripts first,
 * because the services answer from those queues while the handler is running. Game and packet
 * imports take a whole list from pathLists, while the import of teams and rosters takes a single
 * path from paths. The services keep their records for the length of a test, so later checks count
 * on from earlier commands.
 */
#include "shell_fixture.h"

#include "../qbj/room_fixture.h"
#include "dialogs/import_games.h"
#include "question_set.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

using testing::ShellTest;

const std::string kRoomExample = VELK_TEST_DATA "/qbj/room-match-example.qbj";
const std::string kCourt1 = VELK_TEST_DATA "/qbj/room/round5-court1.qbj"; // River Gold, Zoe New
const std::string kCourt2 = VELK_TEST_DATA "/qbj/room/round5-court2.qbj"; // no round
const std::string kSmall = VELK_TEST_DATA "/qbj/sample-small-v1.3.qbj";

class ImportCommands : public ShellTest {
  protected:
    // The room tournament with River Gold Academy (Ike Bell) last.
    void loadRoomTeams() {
        app.tournament() = testing::roomTournament();
        testing::addTeam(app.tournament(), {"River Gold Academy", "Ike Bell"});
        // Marking the tournament saved and clearing the history come after the teams are in place,
        // so the first undo step a test sees belongs to the import itself.
        app.markSaved();
        app.resetHistory();
    }
};

TEST_F(ImportCommands, ImportGamesMapsNamesOnceForTheBatchAndShowsTheResultTable) {
    loadRoomTeams();
    services.pathLists.push_back({kRoomExample, kCourt1, kCourt2});
    // The script runs inside runHandler below, when the dialog opens. One script answers for all
    // three files, so a second dialog for the batch would find the queue empty.
    services.dialogScripts.push_back([](ui::Form& f) {
        // River Gold is River Gold Academy; Zoe New is a new player of Lakeview A.
        EXPECT_EQ(f.element("NameLabel1").caption(), "Player 'Zoe New' of Lakeview A:");
        EXPECT_EQ(f.element("NameLabel2").caption(), "Team 'River Gold':");
        // Only two names need an answer: "lakeview a" in the second file is matched to Lakeview A
        // without asking, although the case differs.
        EXPECT_EQ(f.find("Name3"), nullptr);
        // The names of the tournament nearest first; none is near enough to be chosen.
        const std::vector<std::string>& items = f.element("Name2").items();
        EXPECT_EQ(items[0], "Add it as a new team");
        EXPECT_EQ(items[2], "It is River Gold Academy");
        // Item 2 maps River Gold to the existing team, so the result table counts 0 teams added.
        EXPECT_TRUE(f.pick("Name2", 2));
        EXPECT_TRUE(f.type("RoundBox", "5"));
        EXPECT_TRUE(f.click("OKButton"));
    });
    ASSERT_TRUE(app.runHandler("ImportGames1Click"));

    EXPECT_EQ(services.pathRequests.back().title, "Import Games");
    const Tournament& t = app.tournament();
    ASSERT_EQ(t.games.size(), 3u);
    // River Gold Academy was appended after three teams, so its index is 3.
    EXPECT_EQ(t.games[1].teamB, 3);
    // The third file names no round, so it gets the 5 typed in RoundBox. The first file keeps its
    // own round 4, as the table shows.
    EXPECT_EQ(t.games[2].round, 5);
    EXPECT_EQ(t.teams.size(), 4u);
    // A team is a list with its name first and then its players, so a new player lands at the
    // back.
    EXPECT_EQ(t.teams[0].back(), "Zoe New");
    ASSERT_EQ(services.printWindows.size(), 1u);
    EXPECT_EQ(services.printWindows[0].title, "Import Games");
    // The Match column shows names as the files write them, hence "lakeview a" and "River Gold"
    // rather than the tournament's own spelling.
    EXPECT_EQ(services.printWindows[0].lines,
              (std::vector<std::string>{
                  "File                    Match                              Result    Details",
                  "room-match-example.qbj  Round 4: Lakeview A vs Hill Prep   imported  no Id",
                  "round5-court1.qbj       Round 5: lakeview a vs River Gold  imported  no Id",
                  "round5-court2.qbj       Round 5: Hill Prep vs Oak Ridge    imported  no Id",
                  "",
                  "3 games imported, 0 teams and 1 player added, 0 files refused."}));

    // The whole batch is one step of the history.
    EXPECT_EQ(app.undoCaption(), "Undo Import Games");
    app.undo();
    EXPECT_TRUE(app.tournament().games.empty());
    // Five entries are the team's name and four players; the undo removed Zoe New along with the
    // games.
    EXPECT_EQ(app.tournament().teams[0].size(), 5u);
    EXPECT_FALSE(app.history().canUndo());
}

// A reader app's file names no round; its name does ("round5-court2.qbj"). The box that
// takes it from there is ticked at first; unticked, the file is refused for want of a round.
TEST_F(ImportCommands, ImportGamesTakesTheRoundFromTheFileNameUnlessTold) {
    loadRoomTeams();
    services.pathLists.push_back({kCourt2});
    services.dialogScripts.push_back([](ui::Form& f) {
        EXPECT_EQ(f.element("RoundFromNameBox").caption(),
                  "Round from the file name or packet when the file names none");
        EXPECT_TRUE(f.element("RoundFromNameBox").checked());
        f.click("OKButton");
    });
    app.runHandler("ImportGames1Click");
    ASSERT_EQ(app.tournament().games.size(), 1u);
    EXPECT_EQ(app.tournament().games[0].round, 5);

    // Undoing the first import empties the games again, so the empty list checked below shows that
    // the second import was refused.
    app.undo();
    services.pathLists.push_back({kCourt2});
    services.dialogScripts.push_back([](ui::Form& f) {
        // The box starts ticked, so one click clears it. RoundBox is left alone, which leaves no
        // source for the round.
        f.click("RoundFromNameBox");
        f.click("OKButton");
    });
    app.runHandler("ImportGames1Click");
    EXPECT_TRUE(app.tournament().games.empty());
    ASSERT_EQ(services.printWindows.size(), 2u);
    EXPECT_NE(services.printWindows[1].lines[1].find("round missing"), std::string::npos);
}

TEST_F(ImportCommands, ImportPacketsAndTheQuestionsOfImportedGamesAreUndoneWithThem) {
    app.tournament() = testing::questionBase();
    app.markSaved();
    app.resetHistory();
    services.pathLists.push_back(testing::northFiles());
    services.dialogScripts.push_back([](ui::Form& f) { EXPECT_TRUE(f.click("OKButton")); });
    ASSERT_TRUE(app.runHandler("ImportGames1Click"));
    ASSERT_EQ(app.tournament().games.size(), 3u);
    EXPECT_EQ(app.tournament().games[0].extras.questions.size(), 4u);
    EXPECT_EQ(app.tournament().games[0].extras.packet, "Round 1");

    services.pathLists.push_back(testing::packetFiles());
    ASSERT_TRUE(app.runHandler("ImportPackets1Click"));
    EXPECT_EQ(services.pathRequests.back().title, "Import Packets");
    ASSERT_EQ(services.printWindows.size(), 2u);
    EXPECT_EQ(services.printWindows[1].title, "Import Packets");
    // Each packet is read in one of the three games imported above, so the games have to come in
    // before the packets for these details.
    EXPECT_EQ(services.printWindows[1].lines,
              (std::vector<std::string>{
                  "File          Packet   Result    Details",
                  "Round 1.json  Round 1  imported  5 toss-ups, 4 bonuses; read in 1 game",
                  "Round 2.json  Round 2  imported  5 toss-ups, 4 bonuses; read in 1 game",
                  "Round 3.json  Round 3  imported  5 toss-ups, 4 bonuses; read in 1 game",
                  "",
                  "3 packets imported, 0 files refused."}));
    EXPECT_EQ(app.tournament().extras.packets.size(), 3u);

    // The two commands are separate steps and come back in reverse order: packets first, then
    // games.
    EXPECT_EQ(app.undoCaption(), "Undo Import Packets");
    app.undo();
    EXPECT_TRUE(app.tournament().extras.packets.empty());
    EXPECT_EQ(app.undoCaption(), "Undo Import Games");
    app.undo();
    EXPECT_TRUE(app.tournament().games.empty());
    app.redo();
    // A single redo restores the games step, and the questions stored in each game's extras return
    // with it.
    EXPECT_EQ(app.tournament().games[2].extras.questions.size(), 4u);
}

TEST_F(ImportCommands, ImportGamesCancelledOrWithABadRoundChangesNothing) {
    loadRoomTeams();
    const Tournament before = app.tournament();
    services.pathLists.push_back({kCourt2});
    services.dialogScripts.push_back([](ui::Form& f) {
        f.type("RoundBox", "fifth");
        f.click("OKButton");
    });
    // After the message about the bad round the dialog is shown a second time, and this script
    // cancels it.
    services.dialogScripts.push_back([](ui::Form& f) { f.click("CancelButton"); });
    app.runHandler("ImportGames1Click");
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_NE(services.messages[0].text.find("whole number"), std::string::npos);
    EXPECT_EQ(app.tournament().games, before.games);
    EXPECT_TRUE(services.printWindows.empty());
    EXPECT_FALSE(app.history().canUndo());

    app.runHandler("ImportGames1Click"); // no file chosen
    // The two dialogs are the ones from the first command. With no path list left, the second
    // command ends before it opens one.
    EXPECT_EQ(services.modalCaptions.size(), 2u);
}

TEST_F(ImportCommands, ImportTeamsAndRostersAddsWhatIsMissingAsOneStep) {
    loadRoomTeams();
    services.paths.push_back(kSmall);
    ASSERT_TRUE(app.runHandler("ImportTeamsandRosters1Click"));
    // Four teams were loaded and four are added.
    EXPECT_EQ(app.tournament().teams.size(), 8u);
    EXPECT_EQ(app.tournament().questionValues, (std::array<int32_t, 4>{15, 10, -5, 0}));
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text, "Added 4 teams and 23 players.");
    EXPECT_EQ(app.undoCaption(), "Undo Import Teams and Rosters");

    services.paths.push_back(VELK_TEST_DATA "/qbj/not_json.qbj");
    app.runHandler("ImportTeamsandRosters1Click");
    EXPECT_EQ(services.messages.back().caption, "Error");
    // A file that cannot be read leaves the teams of the earlier import as they were.
    EXPECT_EQ(app.tournament().teams.size(), 8u);
}

} // namespace
} // namespace velk
