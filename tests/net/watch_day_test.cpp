// velk-cli watch as a director runs it: the program itself, started, stopped and killed.
#include "files/tournament_file.h"

#include "../qbj/room_fixture.h"
#include "../reports/report_test_support.h"
#include "../watch/watch_fixture.h"
#include "test_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <csignal>
#include <random>
#include <set>
#include <thread>
#include <tuple>

namespace velk::testing {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kTeams = {"Lakeview A", "Hill Prep", "Oak Ridge"};
const std::vector<std::string> kFirstPlayers = {"Ana Ruiz", "Gus Hart", "Ola Kim"};

// The room file of round r's game between teams a and b.
std::string roomFileName(int round, size_t a, size_t b) {
    return "Round " + std::to_string(round) + "_" + kTeams[a] + "_" + kTeams[b] + ".qbj";
}

void writeRoomFile(const fs::path& rooms, int round, size_t a, size_t b, int tossUps) {
    writeBytes(rooms / roomFileName(round, a, b),
               roomGame(kTeams[a], kTeams[b], tossUps, kFirstPlayers[a]));
}

// The games of the file, each (round, lower team, higher team) once; false when one is there
// twice.
bool gamesOnce(const Tournament& t, size_t& count) {
    std::set<std::tuple<int32_t, int32_t, int32_t>> seen;
    for (const GameStats& g : t.games)
        if (!seen.insert({g.round, std::min(g.teamA, g.teamB), std::max(g.teamA, g.teamB)}).second)
            return false;
    count = t.games.size();
    return true;
}

// Killed with SIGKILL at any moment (in a save, between a save and its record, before the
// first), the watch leaves a tournament file that opens and holds each game once; the next
// watch imports what is missing and replaces what changed.
TEST(WatchProgram, KilledAtAnyMomentItLeavesTheOldFileOrTheNewAndARestartCatchesUp) {
    ScratchFolder scratch;
    const fs::path rooms = scratch.path() / "rooms";
    fs::create_directories(rooms);
    const std::string day = scratch / "day.dat";
    Tournament start = roomTournament();
    ASSERT_TRUE(writeTournament(start, day).ok());
    for (int round = 1; round <= 4; ++round)
        for (size_t a = 0; a < 3; ++a) writeRoomFile(rooms, round, a, (a + 1) % 3, 1);

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const std::vector<std::string> watch = {VELK_CLI, "watch", rooms.string(), day,
                                            "--round-from-name", "--settle", "0"};
    const std::string log = scratch / "watch.log";
    // The toss-ups Lakeview A, Hill Prep or Oak Ridge answered in each round's game as its
    // file gives them last: each run after the first, the rooms correct three games.
    std::map<std::pair<int, size_t>, int> tossUps;
    for (int round = 1; round <= 4; ++round)
        for (size_t a = 0; a < 3; ++a) tossUps[{round, a}] = 1;
    size_t before = 0;
    for (int run = 0; run < 8; ++run) {
        for (int fix = 0; run > 0 && fix < 3; ++fix) {
            const int round = int(random() % 4) + 1;
            const size_t a = random() % 3;
            tossUps[{round, a}] = run + 1;
            writeRoomFile(rooms, round, a, (a + 1) % 3, run + 1);
        }
        pid_t pid = startProgram(watch, log);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(random() % 80));
        endProcess(pid, SIGKILL);
        const Expected<Loaded> loaded = loadTournament(day, Tournament{});
        ASSERT_TRUE(loaded.ok()) << "run " << run << ": " << loaded.error();
        size_t games = 0;
        EXPECT_TRUE(gamesOnce(loaded->tournament, games)) << "run " << run;
        EXPECT_GE(games, before) << "run " << run;
        before = games;
    }

    std::vector<std::string> once = watch;
    once.push_back("--once");
    pid_t pid = startProgram(once, log);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(endProcess(pid, 0), 0) << readBytes(log);
    const Expected<Loaded> loaded = loadTournament(day, Tournament{});
    ASSERT_TRUE(loaded.ok());
    size_t games = 0;
    EXPECT_TRUE(gamesOnce(loaded->tournament, games));
    EXPECT_EQ(games, 12u);
    for (const GameStats& g : loaded->tournament.games)
        EXPECT_EQ(g.scoreA, 10 * tossUps.at({g.round, size_t(g.teamA)}) + 10)
            << "round " << g.round << " team " << g.teamA << "\n" << readBytes(log) << readBytes(day + ".rooms");
}

} // namespace
} // namespace velk::testing
