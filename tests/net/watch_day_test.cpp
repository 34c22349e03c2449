// velk-cli watch as a director runs it: the program itself, started, stopped and killed.
#include "files/tournament_file.h"
#include "reports/report_set.h"

#include "../qbj/room_fixture.h"
#include "../reports/report_test_support.h"
#include "../watch/watch_fixture.h"
#include "ftps_test_server.h"
#include "posting_settings.h"
#include "scoped_variable.h"
#include "sshd_test_server.h"
#include "test_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <regex>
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

// The log of a program, read until it says what a test waits for.
bool waitFor(const std::string& log, const std::function<bool(const std::string&)>& said) {
    for (int tries = 0; tries < 1500; ++tries) {
        if (said(readBytes(log))) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Where the day's pages go: a server started for the test, the options velk-cli watch --post
// needs to reach it, and the folder its files land in.
struct DayServer {
    const char* name;
    // Sets t's posting settings for the server it starts in work (its home in home); the
    // command-line options; empty when it could not start (reason in skip or error).
    std::function<std::vector<std::string>(Tournament& t, const fs::path& work,
                                           const fs::path& home, std::string& skip,
                                           std::string& error)>
        start;
};

// A tournament day as velk-cli watch --post lives it, against a real server: twelve room
// files written into the watched folder over time, one in pieces, one that is no QBJ file,
// one with a misspelled player, one the room corrects and exports again. Each game that can
// be taken reaches the saved tournament, the two others are listed, the server ends with the
// pages of the tournament as saved, and every post after the first sends only the pages that
// changed.
void scriptedDay(const DayServer& server) {
    ScratchFolder scratch;
    const fs::path work = scratch.path() / "server";
    const fs::path home = scratch.path() / "home";
    const fs::path rooms = scratch.path() / "rooms";
    for (const fs::path& p : {work, home, rooms}) fs::create_directories(p);
    const std::string day = scratch / "day.dat";

    Tournament start = roomTournament();
    addTeam(start, {"River Gold", "Ike Bell"});
    setUpPosting(start, scratch / "house.css", "body { color: navy; }\r\n");
    std::string skip, error;
    std::vector<std::string> args = {VELK_CLI, "watch", rooms.string(), day, "--post",
                                     "--round-from-name", "--settle", "0.3", "--refresh", "60",
                                     "--style-sheet"};
    const std::vector<std::string> options = server.start(start, work, home, skip, error);
    if (options.empty() && !skip.empty()) GTEST_SKIP() << skip;
    ASSERT_FALSE(options.empty()) << error;
    args.insert(args.end(), options.begin(), options.end());
    ASSERT_TRUE(writeTournament(start, day).ok());

    const std::vector<std::string> teams = {"Lakeview A", "Hill Prep", "Oak Ridge", "River Gold"};
    const std::vector<std::string> players = {"Ana Ruiz", "Gus Hart", "Ola Kim", "Ike Bell"};
    // Two round robins of the four teams: rounds 1 to 6, two games a round.
    const int pairs[3][2][2] = {{{0, 1}, {2, 3}}, {{0, 2}, {1, 3}}, {{0, 3}, {1, 2}}};
    struct Room {
        std::string file;
        std::string text;
    };
    std::vector<Room> files;
    for (int round = 1; round <= 6; ++round)
        for (const auto& pair : pairs[(round - 1) % 3]) {
            const size_t a = size_t(pair[round > 3 ? 1 : 0]), b = size_t(pair[round > 3 ? 0 : 1]);
            files.push_back({"Round " + std::to_string(round) + "_" + teams[a] + "_" + teams[b] +
                                 ".qbj",
                             roomGame(teams[a], teams[b], round, players[a])});
        }
    files[5].text = "{\"match_teams\": [{\"team\": "; // never a QBJ file
    ASSERT_EQ(files[6].file, "Round 4_Hill Prep_Lakeview A.qbj");
    files[6].text = roomGame("Hill Prep", "Lakeview A", 2, "Gus Hartt"); // misspelled

    const std::string log = scratch / "watch.log";
    const ScopedVariable password("VELK_FTP_PASSWORD", "director@example.org");
    pid_t pid = startProgram(args, log);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(waitFor(log, [](const std::string& text) { return contains(text, "Watching "); }))
        << readBytes(log);
    for (size_t i = 0; i < files.size(); ++i) {
        const fs::path path = rooms / files[i].file;
        if (i == 2) {
            // Written in pieces, each within the settle time of the one before.
            const std::string& text = files[i].text;
            for (size_t at = 0; at < text.size(); at += text.size() / 4 + 1) {
                std::ofstream(path, std::ios::binary | std::ios::app) << text.substr(at, text.size() / 4 + 1);
                std::this_thread::sleep_for(std::chrono::milliseconds(60));
            }
        } else {
            writeBytes(path, files[i].text);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    ASSERT_TRUE(waitFor(log, [&](const std::string& text) {
        return contains(text, files.back().file + ": Round 6") &&
               contains(text, files[6].file + ": needs attention");
    })) << readBytes(log);
    // The room corrects round 1's first game and exports it again.
    writeBytes(rooms / files[0].file, roomGame("Lakeview A", "Hill Prep", 9, "Ana Ruiz"));
    ASSERT_TRUE(waitFor(log, [&](const std::string& text) {
        return contains(text, files[0].file + ": Round 1: Lakeview A vs Hill Prep: replaced");
    })) << readBytes(log);

    // The pages of the saved tournament reach the server.
    Expected<Loaded> saved = loadTournament(day, Tournament{});
    ASSERT_TRUE(saved.ok()) << saved.error();
    Tournament expected = saved->tournament;
    expected.styleSheetChosen = start.styleSheetChosen;
    expected.format.pageRefreshSeconds = 60;
    ScratchFolder pages;
    writeReportSet(expected, pages / "spring");
    const auto wanted = filesIn(pages.path());
    ASSERT_EQ(wanted.size(), kSpringPostFiles.size());
    const bool arrived = waitFor(log, [&](const std::string&) {
        if (!fs::exists(home / "www")) return false;
        return filesIn(home / "www") == wanted;
    });
    EXPECT_EQ(endProcess(pid, SIGTERM), 0);
    const std::string said = readBytes(log);
    EXPECT_TRUE(arrived) << said;
    EXPECT_TRUE(contains(said, "Stopped by SIGTERM")) << said;

    // Ten games: not the one that is no QBJ file, not the one that waits for its player.
    const Tournament& t = saved->tournament;
    EXPECT_EQ(t.games.size(), 10u);
    EXPECT_EQ(t.teams, start.teams); // nobody added, nothing guessed
    for (const GameStats& g : t.games) {
        if (g.round == 1 && g.teamA == 0) {
            EXPECT_EQ(g.scoreA, 100); // corrected: 9 toss-ups
        }
        EXPECT_FALSE(g.round == 4 && g.teamA == 1 && g.teamB == 0);
    }
    EXPECT_TRUE(contains(said, files[5].file + ": invalid: ")) << said;
    EXPECT_TRUE(contains(said, files[6].file + ": needs attention: player 'Gus Hartt' of Hill "
                                              "Prep matches no player of the team"));
    EXPECT_FALSE(contains(said, files[2].file + ": invalid")) << "read before it was whole";
    EXPECT_TRUE(contains(said, "12 room files: 10 games imported, 2 need attention")) << said;

    // The first post sends the whole set; each later one only what changed (never the stat
    // key and the style sheet again), fewer bytes than the whole set.
    const std::regex posted(R"(posted: (\d+) of (\d+) files sent \(([\d,]+) of ([\d,]+) bytes\))");
    int posts = 0;
    for (auto it = std::sregex_iterator(said.begin(), said.end(), posted);
         it != std::sregex_iterator(); ++it, ++posts) {
        const int sent = std::stoi((*it)[1]);
        EXPECT_EQ((*it)[2], "8");
        if (posts == 0) {
            EXPECT_EQ(sent, 8);
        } else {
            EXPECT_LE(sent, 6) << (*it)[0];
            EXPECT_NE((*it)[3], (*it)[4]) << (*it)[0];
        }
    }
    EXPECT_GE(posts, 2) << said;
}

const DayServer kSftpDay = {
    "sftp", [](Tournament& t, const fs::path& work, const fs::path& home, std::string& skip,
               std::string& error) -> std::vector<std::string> {
        static SshdTestServer server; // lives until the next day starts it again
        server.stop();
        const int port = server.start(work.string());
        if (port == 0) {
            (server.unavailable() ? skip : error) = server.error();
            return {};
        }
        const std::string knownHosts = (work / "known_hosts").string();
        writeBytes(knownHosts, server.knownHostsLine() + "\n");
        t.format.postingProtocol = kProtocolSftp;
        t.format.ftpHost = "127.0.0.1:" + std::to_string(port);
        t.format.ftpUser = server.user();
        t.format.ftpDirectory = (home / "www").string();
        return {"--known-hosts", knownHosts, "--key", server.keyFile()};
    }};

const DayServer kFtpsDay = {
    "ftps", [](Tournament& t, const fs::path& work, const fs::path& home, std::string&,
               std::string& error) -> std::vector<std::string> {
        static FtpsTestServer server;
        server.stop();
        const int port = server.start(work.string(), home.string());
        if (port == 0) {
            error = server.error();
            return {};
        }
        t.format.postingProtocol = kProtocolFtps;
        t.format.ftpHost = "localhost:" + std::to_string(port);
        t.format.ftpUser = "anonymous";
        t.format.ftpDirectory = "www";
        return {"--ca-file", server.caFile()};
    }};

TEST(WatchProgram, AScriptedDayOverSftp) {
    scriptedDay(kSftpDay);
}

TEST(WatchProgram, AScriptedDayOverFtps) {
    scriptedDay(kFtpsDay);
}

} // namespace
} // namespace velk::testing
