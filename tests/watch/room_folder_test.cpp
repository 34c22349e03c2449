// The parts of a watch that meet the file system: the scan of the folder, the tournament file
#include "test_system.h"
// saved and loaded again, and the records beside it.
#include "watch/room_folder.h"
#include "watch/watched_tournament.h"

#include "files/record_fields.h"
#include "files/tournament_file.h"

#include "../qbj/room_fixture.h"
#include "../reports/report_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace velk {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::ScratchFolder;
using testing::writeBytes;
using Strings = std::vector<std::string>;

Strings pathsOf(const std::vector<FolderEntry>& entries) {
    Strings paths;
    for (const FolderEntry& e : entries) paths.push_back(e.path);
    return paths;
}

// The room files of the folder and its subfolders, and nothing a link or a hidden name leads
// to: a synced folder that others write to cannot make VELK read a file outside it.
TEST(RoomFolder, TheScanTakesRoomFilesAndFollowsNoLink) {
    if (!testing::symbolicLinksWork()) GTEST_SKIP() << "this system makes no symbolic links";
    ScratchFolder scratch;
    const fs::path rooms = scratch.path() / "rooms";
    const fs::path outside = scratch.path() / "outside";
    fs::create_directories(rooms / "Round 2" / "deep");
    fs::create_directories(rooms / ".sync");
    fs::create_directories(outside);
    for (const char* name : {"a.qbj", "b.QBJ", "Round 2/c.qbj", "Round 2/deep/d.qbj", "notes.txt",
                             ".hidden.qbj", "~lock.qbj", "e.qbj.part", ".sync/f.qbj"})
        writeBytes(rooms / name, "{}");
    writeBytes(outside / "secret.qbj", "{}");
    fs::create_symlink(outside / "secret.qbj", rooms / "link.qbj");
    fs::create_directory_symlink(outside, rooms / "linked");

    const Expected<std::string> folder = watchedFolderPath((rooms / "Round 2" / "..").string());
    ASSERT_TRUE(folder.ok()) << folder.error();
    EXPECT_EQ(*folder, fs::canonical(rooms).string());
    const Expected<std::vector<FolderEntry>> entries = scanRoomFolder(*folder);
    ASSERT_TRUE(entries.ok()) << entries.error();
    EXPECT_EQ(pathsOf(*entries), (Strings{"Round 2/c.qbj", "Round 2/deep/d.qbj", "a.qbj", "b.QBJ"}));
    EXPECT_EQ((*entries)[2].size, 2);

    EXPECT_TRUE(roomFileEntry(*folder, "Round 2/c.qbj"));
    for (const char* refused : {"link.qbj", "linked/secret.qbj", "../outside/secret.qbj",
                                "notes.txt", "/etc/passwd", ".sync/f.qbj", "gone.qbj"})
        EXPECT_FALSE(roomFileEntry(*folder, refused)) << refused;
    EXPECT_FALSE(watchedFolderPath((rooms / "a.qbj").string()).ok());
    EXPECT_FALSE(watchedFolderPath((scratch.path() / "none").string()).ok());
}

// The records are written beside the tournament, never through a link of their name.
TEST(RoomFolder, RecordFilesAreNotWrittenThroughALink) {
    if (!testing::symbolicLinksWork()) GTEST_SKIP() << "this system makes no symbolic links";
    ScratchFolder scratch;
    const std::string target = scratch / "elsewhere.txt";
    writeBytes(target, "keep me");
    const std::string records = scratch / "day.dat.rooms";
    fs::create_symlink(target, records);
    const Status saved = replaceRecordFile(records, "VELK room records 1\r\n");
    EXPECT_FALSE(saved.ok());
    EXPECT_NE(saved.error.find("it is a link"), std::string::npos) << saved.error;
    EXPECT_EQ(readBytes(target), "keep me");
    fs::remove(records);
    EXPECT_TRUE(replaceRecordFile(records, "VELK room records 1\r\n").ok());
    EXPECT_EQ(readBytes(records), "VELK room records 1\r\n");
}

// Saved after each import; a file another program saved meanwhile is loaded again first.
TEST(RoomFolder, TheWatchedTournamentIsLoadedAgainWhenSomeoneElseSavedIt) {
    ScratchFolder scratch;
    const std::string path = scratch / "day.dat";
    Tournament t = testing::roomTournament();
    ASSERT_TRUE(writeTournament(t, path).ok());
    std::vector<std::string> notes;
    Expected<WatchedTournament> watched = WatchedTournament::open(path, notes);
    ASSERT_TRUE(watched.ok()) << watched.error();
    EXPECT_EQ(watched->recordsPath(), path + ".rooms");
    EXPECT_FALSE(*watched->reloadIfChanged(notes));
    watched->tournament().packetNames = {"Alpha"};
    ASSERT_TRUE(watched->save().ok());
    EXPECT_FALSE(*watched->reloadIfChanged(notes));

    t.teams[2].push_back("Ned Ray"); // the director added a player in VELK and saved
    ASSERT_TRUE(writeTournament(t, path).ok());
    EXPECT_TRUE(*watched->reloadIfChanged(notes));
    EXPECT_EQ(watched->tournament().teams[2].back(), "Ned Ray");
    EXPECT_TRUE(watched->tournament().packetNames.empty());
}

} // namespace
} // namespace velk
