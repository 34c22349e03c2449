// velk-cli watch --once: what the folder holds now imported into the tournament file, the
#include "test_system.h"
// record beside it, and the exit code scripts go by. The settle time is set to none here:
// how a file settles is the watch's own test (tests/watch), on a clock of the test's.
#include "cli_capture.h"

#include "files/tournament_file.h"
#include "watch/room_records.h"

#include "../qbj/room_fixture.h"
#include "../reports/report_test_support.h"
#include "../watch/watch_fixture.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

namespace fs = std::filesystem;
using testing::captureCli;
using testing::CliRun;
using testing::roomGame;
using testing::ScratchFolder;
using testing::writeBytes;

class CliWatch : public ::testing::Test {
protected:
    CliWatch() {
        fs::create_directories(rooms / "Round 2");
        Tournament t = testing::roomTournament();
        EXPECT_TRUE(writeTournament(t, day).ok());
    }
    CliRun once(std::vector<std::string> more = {}) {
        std::vector<std::string> args = {"watch", rooms.string(), day, "--once",
                                         "--round-from-name", "--settle", "0"};
        args.insert(args.end(), more.begin(), more.end());
        return captureCli(args);
    }
    Tournament saved() const {
        Expected<Loaded> loaded = loadTournament(day, Tournament{});
        EXPECT_TRUE(loaded.ok());
        return loaded.ok() ? loaded->tournament : Tournament{};
    }

    ScratchFolder scratch;
    fs::path rooms = scratch.path() / "rooms";
    std::string day = scratch / "day.dat";
};

// Every file imported and the tournament saved; the next run skips what did not change and
// replaces the games of a file the room exported again, never adding a second copy.
TEST_F(CliWatch, OnceImportsTheFolderAndLaterRunsFollowTheRecord) {
    if (testing::kWindows) GTEST_SKIP() << "the lines name paths with the separators of Linux";
    writeBytes(rooms / "Round 1_Lakeview A_Hill Prep.qbj", roomGame("Lakeview A", "Hill Prep"));
    writeBytes(rooms / "Round 2" / "Oak Ridge_Hill Prep_Round_2.qbj",
               roomGame("Oak Ridge", "Hill Prep", 2, "Ola Kim"));
    CliRun r = once();
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("Round 1_Lakeview A_Hill Prep.qbj: Round 1: Lakeview A vs Hill Prep: "
                         "imported (no Id)"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("Round 2/Oak Ridge_Hill Prep_Round_2.qbj: Round 2: Oak Ridge vs Hill "
                         "Prep: imported (no Id)"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("2 room files: 2 games imported, 0 need attention\n"), std::string::npos);
    EXPECT_EQ(saved().games.size(), 2u);
    std::vector<std::string> notes;
    const Expected<RoomRecords> records = loadRoomRecords(day + ".rooms", notes);
    ASSERT_TRUE(records.ok());
    EXPECT_EQ(records->files.size(), 2u);

    r = once();
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("Round 1_Lakeview A_Hill Prep.qbj: unchanged since it was imported"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(saved().games.size(), 2u);

    writeBytes(rooms / "Round 1_Lakeview A_Hill Prep.qbj", roomGame("Lakeview A", "Hill Prep", 4));
    r = once();
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("Round 1: Lakeview A vs Hill Prep: replaced (no Id)"), std::string::npos)
        << r.out;
    const Tournament t = saved();
    ASSERT_EQ(t.games.size(), 2u);
    EXPECT_EQ(t.games[0].scoreA, 50);
}

// A file that cannot be read and a name that matches nothing: listed, nothing guessed, and the
// exit code says so; once the room fixes its file it goes in.
TEST_F(CliWatch, OnceExitsWith1WhileAFileNeedsAttention) {
    if (testing::kWindows) GTEST_SKIP() << "the lines name paths with the separators of Linux";
    writeBytes(rooms / "Round 3_a.qbj", roomGame("Lakeview A", "Hill Prep", 1, "Ana Ruis"));
    writeBytes(rooms / "Round 3_b.qbj", "{\"match_teams\": [");
    // Names with an escape sequence in them (a team's, a file's) do not reach the terminal as
    // one.
    writeBytes(rooms / "Round 3_\x1b[2J.qbj", roomGame("Oak Ridge", "Evil\\u001b[2J", 1, "Ola Kim"));
    CliRun r = once();
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("Round 3_?[2J.qbj: needs attention: team 'Evil\\x1B[2J' matches no "
                         "team of the tournament"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos);
    EXPECT_NE(r.out.find("Round 3_a.qbj: needs attention: player 'Ana Ruis' of Lakeview A "
                         "matches no player of the team"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("Round 3_b.qbj: invalid: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("needs attention: Round 3_b.qbj (invalid): The file is not a QBJ file"),
              std::string::npos);
    EXPECT_NE(r.out.find("3 room files: 0 games imported, 3 need attention"), std::string::npos);
    EXPECT_TRUE(saved().games.empty());
    EXPECT_EQ(saved().teams, testing::roomTournament().teams);

    writeBytes(rooms / "Round 3_a.qbj", roomGame("Lakeview A", "Hill Prep"));
    fs::remove(rooms / "Round 3_b.qbj");
    fs::remove(rooms / "Round 3_\x1b[2J.qbj");
    r = once();
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(saved().games.size(), 1u);
}

TEST_F(CliWatch, WrongArgumentsAndMissingFiles) {
    const struct {
        std::vector<std::string> args;
        int code;
        const char* message;
    } calls[] = {
        {{"watch", rooms.string()}, 2, "velk-cli watch: wrong arguments."},
        {{"watch", rooms.string(), day, "--post-it"}, 2, "velk-cli watch: unknown option '--post-it'"},
        {{"watch", rooms.string(), day, "--settle"}, 2, "velk-cli watch: --settle needs a number"},
        {{"watch", rooms.string(), day, "--settle", "-1"}, 2, "velk-cli watch: --settle needs"},
        {{"watch", rooms.string(), day, "extra"}, 2, "velk-cli watch: name the folder and"},
        {{"watch", day, day, "--once"}, 1, "velk-cli watch: '"},
        {{"watch", rooms.string(), scratch / "none.dat", "--once"}, 1, "Could not"},
    };
    for (const auto& c : calls) {
        const CliRun r = captureCli(c.args);
        EXPECT_EQ(r.code, c.code) << c.message << ": " << r.err;
        EXPECT_EQ(r.err.substr(0, std::string(c.message).size()), c.message) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

} // namespace
} // namespace velk
