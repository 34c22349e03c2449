// Watch Folder for Room Files on the desktop, without its window: the platform's part (the
#include "test_system.h"
// notifications and the timer) is played by the test, on a clock of its own.
#include "shell_fixture.h"

#include "../qbj/room_fixture.h"
#include "../watch/watch_fixture.h"
#include "files/tournament_file.h"
#include "watch/room_folder.h"
#include "watch/room_records.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

namespace fs = std::filesystem;
using testing::roomGame;
using testing::ShellTest;
using testing::writeBytes;

class WatchCommands : public ShellTest {
  protected:
    // The room tournament in day.dat, and a folder of room files.
    void SetUp() override {
        app.tournament() = testing::roomTournament();
        app.tournament().fileName = path("day.dat");
        ASSERT_TRUE(writeTournament(app.tournament(), path("day.dat")).ok());
        app.markSaved();
        app.resetHistory();
        fs::create_directories(rooms);
    }
    void startWatching() {
        services.paths.push_back(rooms.string());
        ASSERT_TRUE(app.runHandler("WatchFolder1Click"));
        ASSERT_NE(app.roomWatch(), nullptr);
    }
    // The folder as the platform sees it at `now`, then what is due imported.
    bool at(int64_t now) {
        const Expected<std::vector<FolderEntry>> entries = scanRoomFolder(app.roomWatch()->folder());
        EXPECT_TRUE(entries.ok());
        app.roomWatch()->takeScan(*entries, now);
        return app.importDueRooms(now);
    }
    Tournament saved() const {
        Expected<Loaded> loaded = loadTournament(path("day.dat"), Tournament{});
        EXPECT_TRUE(loaded.ok());
        return loaded.ok() ? loaded->tournament : Tournament{};
    }

    fs::path rooms = folder.path() / "rooms";
};

// Each file's games are one step of the history, saved at once; the window and the status
// bar follow the watch.
TEST_F(WatchCommands, EachImportIsAStepOfTheHistoryAndSaved) {
    if (testing::kWindows) GTEST_SKIP() << "the status names the folder with the separators of Linux";
    writeBytes(rooms / "Round 3_a.qbj", roomGame("Lakeview A", "Hill Prep"));
    startWatching();
    EXPECT_EQ(services.pathRequests.back().kind, FileDialog::Folder);
    EXPECT_EQ(services.pathRequests.back().title, "Watch Folder for Room Files");
    EXPECT_EQ(services.frameCommands.back(), FrameCommand::RoomWatch);
    EXPECT_FALSE(at(0));
    EXPECT_TRUE(at(kDefaultSettleMilliseconds));
    ASSERT_EQ(app.tournament().games.size(), 1u);
    EXPECT_EQ(app.tournament().games[0].round, 3); // from the file's name, as the box is ticked
    EXPECT_EQ(app.undoCaption(), "Undo Import Room File Round 3_a.qbj");
    EXPECT_FALSE(app.isModified());
    EXPECT_EQ(saved().games.size(), 1u);
    EXPECT_TRUE(fs::exists(path("day.dat.rooms")));
    EXPECT_EQ(watchStatusText(*app.roomWatch(), "10:42:07"),
              "Watching rooms/: 1 game imported, 0 need attention, last at 10:42:07");
    EXPECT_EQ(app.lastRoomEvent(), "Round 3_a.qbj: Round 3: Lakeview A vs Hill Prep: imported (no Id)");

    // The command again brings the window forward; another tournament stops the watch.
    app.runHandler("WatchFolder1Click");
    EXPECT_EQ(services.pathRequests.size(), 1u);
    app.runHandler("CloseAll1Click");
    EXPECT_EQ(app.roomWatch(), nullptr);
}

// A name that matches nothing waits until the director settles it in the Import Games dialog;
// the answer is kept in the room records.
TEST_F(WatchCommands, TheDirectorSettlesAFileThatNeedsAttention) {
    writeBytes(rooms / "Round 1_a.qbj", roomGame("Lakeview A", "Hill Prep", 1, "Ana Ruis"));
    startWatching();
    at(0);
    at(kDefaultSettleMilliseconds);
    EXPECT_TRUE(app.tournament().games.empty());
    EXPECT_EQ(app.roomWatch()->counts().attention, 1);
    services.dialogScripts.push_back([](ui::Form& f) {
        EXPECT_EQ(f.element("NameLabel1").caption(), "Player 'Ana Ruis' of Lakeview A:");
        EXPECT_FALSE(f.element("ReplaceBox").visible());
        // The nearest name comes first and is chosen.
        ASSERT_FALSE(f.element("Name1").items().empty());
        EXPECT_EQ(f.element("Name1").items()[0], "It is Ana Ruiz");
        EXPECT_TRUE(f.pick("Name1", 0));
        f.click("OKButton");
    });
    EXPECT_TRUE(app.settleRoomFile("Round 1_a.qbj"));
    EXPECT_TRUE(app.importDueRooms(kDefaultSettleMilliseconds + 1));
    ASSERT_EQ(app.tournament().games.size(), 1u);
    EXPECT_EQ(app.tournament().games[0].playerA[1], 0);
    EXPECT_EQ(app.tournament().teams, testing::roomTournament().teams);
    std::vector<std::string> notes;
    const Expected<RoomRecords> records = loadRoomRecords(path("day.dat.rooms"), notes);
    ASSERT_TRUE(records.ok());
    EXPECT_EQ(records->players.at({"Lakeview A", "Ana Ruis"}),
              (NameAnswer{NameAnswer::Is, "Ana Ruiz"}));
    // Undo takes the file's game back as one step.
    app.undo();
    EXPECT_TRUE(app.tournament().games.empty());
}

// The watch saves the tournament, so a tournament without a file is saved first.
TEST_F(WatchCommands, ATournamentWithoutAFileIsSavedFirst) {
    app.tournament().fileName.clear();
    services.okAnswers.push_back(false);
    app.runHandler("WatchFolder1Click");
    EXPECT_EQ(services.questions.size(), 1u);
    EXPECT_TRUE(services.pathRequests.empty());
    EXPECT_EQ(app.roomWatch(), nullptr);

    services.okAnswers.push_back(true);
    services.paths.push_back(path("named.dat"));
    services.paths.push_back((folder.path() / "none").string()); // no such folder
    app.runHandler("WatchFolder1Click");
    EXPECT_EQ(app.tournament().fileName, path("named.dat"));
    EXPECT_EQ(app.roomWatch(), nullptr);
    ASSERT_FALSE(services.messages.empty());
    EXPECT_NE(services.messages.back().text.find("cannot be watched"), std::string::npos);
}

} // namespace
} // namespace velk
