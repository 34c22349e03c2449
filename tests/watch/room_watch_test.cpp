#include "watch/room_watch.h"

#include "watch_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace velk {
namespace {

using testing::MemoryFolder;
using testing::roomGame;
using Strings = std::vector<std::string>;

constexpr int64_t kSettle = kDefaultSettleMilliseconds;

// A watch of the memory folder on the room tournament, on the test's clock: what it saves,
// keeps and tells is recorded.
class RoomWatchTest : public ::testing::Test {
protected:
    RoomWatchTest() { start(); }

    void start(RoomRecords records = {}, WatchOptions options = {}) {
        watch = std::make_unique<RoomWatch>(MemoryFolder::kPath, options, std::move(records));
        WatchHooks hooks;
        hooks.read = [this](const std::string& path) { return folder.read(path); };
        hooks.commit = [this](const Tournament& saved, const std::string& step) -> Status {
            EXPECT_EQ(&saved, &t);
            if (refuseSave) return Status::failure("The disk is full.");
            steps.push_back(step);
            savedGames.push_back(saved.games.size());
            return {};
        };
        hooks.keepRecords = [this](const RoomRecords& written) {
            kept = written;
            ++keptCount;
            return Status{};
        };
        hooks.tell = [this](const WatchEvent& e) {
            for (const std::string& line : e.lines) told.push_back(line);
        };
        watch->setHooks(std::move(hooks));
    }

    // The folder as the watch sees it at `now`, then what is due imported.
    void at(int64_t when) {
        now = when;
        watch->takeScan(folder.entries(), now);
        watch->importDue(t, now);
    }

    RoomState stateOf(const std::string& path) const {
        for (const RoomFileView& f : watch->files())
            if (f.path == path) return f.state;
        ADD_FAILURE() << path << " is not listed";
        return RoomState::Settling;
    }
    std::string detailOf(const std::string& path) const {
        for (const RoomFileView& f : watch->files())
            if (f.path == path) return f.detail;
        return "";
    }

    Tournament t = testing::roomTournament();
    MemoryFolder folder;
    std::unique_ptr<RoomWatch> watch;
    int64_t now = 0;
    bool refuseSave = false;
    Strings steps;
    std::vector<size_t> savedGames;
    RoomRecords kept;
    int keptCount = 0;
    Strings told;
};

// A file is read only once its size and time have held for the settle time: each change
// (the reader app writing it in pieces) starts the wait again.
TEST_F(RoomWatchTest, AFileIsReadOnlyOnceItHasSettled) {
    const std::string game = roomGame("Lakeview A", "Hill Prep", 2, "Ana Ruiz", R"("_round": 3, )");
    folder.write("r3.qbj", game.substr(0, 40), 0);
    at(0);
    EXPECT_EQ(watch->nextCheck(), kSettle);
    EXPECT_EQ(stateOf("r3.qbj"), RoomState::Settling);
    folder.write("r3.qbj", game.substr(0, 90), 1500);
    at(1500);
    at(kSettle); // 2 s after the first look, but only 0.5 s after the last change
    EXPECT_EQ(folder.reads, 0);
    EXPECT_EQ(watch->nextCheck(), 1500 + kSettle);
    folder.write("r3.qbj", game, 3000);
    at(3000);
    at(3000 + kSettle - 1);
    EXPECT_EQ(folder.reads, 0);
    at(3000 + kSettle);
    EXPECT_EQ(folder.reads, 1);
    EXPECT_EQ(stateOf("r3.qbj"), RoomState::Imported);
    ASSERT_EQ(t.games.size(), 1u);
    EXPECT_EQ(t.games[0].round, 3);
    EXPECT_EQ(t.games[0].scoreA, 30);
    EXPECT_EQ(steps, Strings{"Import Room File r3.qbj"});
    EXPECT_EQ(watch->nextCheck(), std::nullopt);
    EXPECT_FALSE(watch->settling());
    // The record names the file by its path in the folder, with the game it became.
    ASSERT_EQ(kept.files.count("/day/rooms/r3.qbj"), 1u);
    const RoomRecord& record = kept.files.at("/day/rooms/r3.qbj");
    EXPECT_EQ(record.size, int64_t(game.size()));
    EXPECT_EQ(record.modified, 3000);
    EXPECT_EQ(record.games, (std::vector<RecordedGame>{{3, "Lakeview A", "Hill Prep"}}));
    EXPECT_EQ(told, (Strings{"r3.qbj: new; read once it has not changed for 2 s",
                             "r3.qbj: Round 3: Lakeview A vs Hill Prep: imported (no Id)"}));
    EXPECT_EQ(watch->counts().games, 1);
    EXPECT_EQ(watch->counts().lastImport, 3000 + kSettle);
}

// A file that settles half-written is listed as invalid and never half-imported; it is read
// again when it changes.
TEST_F(RoomWatchTest, AnInvalidFileIsListedUntilItChanges) {
    const std::string game = roomGame("Lakeview A", "Hill Prep", 1, "Ana Ruiz", R"("_round": 1, )");
    folder.write("a/r1.qbj", game.substr(0, 60), 0);
    at(0);
    at(kSettle);
    EXPECT_EQ(stateOf("a/r1.qbj"), RoomState::Invalid);
    EXPECT_NE(detailOf("a/r1.qbj").find("not valid JSON"), std::string::npos) << detailOf("a/r1.qbj");
    EXPECT_TRUE(needsAttention(RoomState::Invalid));
    EXPECT_EQ(watch->counts().attention, 1);
    at(10 * kSettle);
    EXPECT_EQ(folder.reads, 1); // not read again while unchanged
    EXPECT_TRUE(t.games.empty());
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(keptCount, 0);

    folder.write("a/r1.qbj", game, 30000);
    at(30000);
    at(30000 + kSettle);
    EXPECT_EQ(stateOf("a/r1.qbj"), RoomState::Imported);
    EXPECT_EQ(t.games.size(), 1u);
    EXPECT_EQ(watch->counts().attention, 0);
}

// A name that matches no team or player is never guessed: the file waits until the director
// answers, and the answer is kept for every later file and watch.
TEST_F(RoomWatchTest, ANameThatMatchesNothingWaitsForTheDirector) {
    folder.write("r1.qbj", roomGame("Lakeview A", "Hill Prep", 1, "Ana Ruis", R"("_round": 1, )"), 0);
    folder.write("r2.qbj", roomGame("Oak Ridge", "Hill Prep", 1, "Ola Kim", R"("_round": 1, )"), 0);
    folder.write("r3.qbj", roomGame("Nowhere High", "Oak Ridge", 1, "Nia Vale", R"("_round": 2, )"), 0);
    at(0);
    at(kSettle);
    EXPECT_EQ(stateOf("r1.qbj"), RoomState::Attention);
    EXPECT_EQ(detailOf("r1.qbj"), "player 'Ana Ruis' of Lakeview A matches no player of the team");
    EXPECT_EQ(stateOf("r2.qbj"), RoomState::Imported);
    EXPECT_EQ(detailOf("r3.qbj"), "team 'Nowhere High' matches no team of the tournament");
    EXPECT_EQ(t.games.size(), 1u);
    EXPECT_EQ(t.teams, testing::roomTournament().teams); // nobody added
    EXPECT_EQ(watch->counts().attention, 2);

    const std::vector<UnknownName> unknown = watch->unansweredNames(t);
    ASSERT_EQ(unknown, (std::vector<UnknownName>{{0, "Ana Ruis"}, {-1, "Nowhere High"}}));
    // Ana Ruis is Ana Ruiz (player 0); Nowhere High is Hill Prep, whose roster lacks Nia Vale.
    NameChoices choices;
    choices.players[{0, "Ana Ruis"}] = 0;
    choices.teams["Nowhere High"] = 1;
    watch->answerNames(unknown, choices, t);
    EXPECT_EQ(watch->nextCheck(), 0); // due at once
    at(kSettle + 1);
    EXPECT_EQ(stateOf("r1.qbj"), RoomState::Imported);
    EXPECT_EQ(t.games[1].playerA[1], 0);
    EXPECT_EQ(t.teams[0].size(), 5u);
    EXPECT_EQ(stateOf("r3.qbj"), RoomState::Attention);
    EXPECT_EQ(detailOf("r3.qbj"), "player 'Nia Vale' of Hill Prep matches no player of the team");
    // The answers are kept by name.
    EXPECT_EQ(kept.players.at({"Lakeview A", "Ana Ruis"}), (NameAnswer{NameAnswer::Is, "Ana Ruiz"}));
    EXPECT_EQ(kept.teams.at("Nowhere High"), (NameAnswer{NameAnswer::Is, "Hill Prep"}));

    const std::vector<UnknownName> more = watch->unansweredNames(t);
    ASSERT_EQ(more, (std::vector<UnknownName>{{1, "Nia Vale"}}));
    NameChoices add;
    add.players[{1, "Nia Vale"}] = kAddName;
    watch->answerNames(more, add, t);
    at(kSettle + 2);
    EXPECT_EQ(stateOf("r3.qbj"), RoomState::Imported);
    EXPECT_EQ(t.teams[1].back(), "Nia Vale");
    EXPECT_EQ(t.games[2].teamA, 1);
    EXPECT_EQ(steps.size(), 3u); // one step a file
}

// A later watch takes the records of the earlier one: a file as it was is not read, one with
// the same bytes is not imported again, and one the room corrected replaces its game in one
// step, never a second copy. A corrected team takes the old game away.
TEST_F(RoomWatchTest, ALaterWatchSkipsWhatItTookAndReplacesWhatChanged) {
    folder.write("same.qbj", roomGame("Lakeview A", "Hill Prep", 1, "Ana Ruiz", R"("_round": 1, )"), 0);
    folder.write("touched.qbj", roomGame("Oak Ridge", "Hill Prep", 1, "Ola Kim", R"("_round": 1, )"), 0);
    folder.write("fixed.qbj", roomGame("Lakeview A", "Oak Ridge", 1, "Ana Ruiz", R"("_round": 2, )"), 0);
    folder.write("team.qbj", roomGame("Hill Prep", "Oak Ridge", 1, "Eli Moss", R"("_round": 3, )"), 0);
    at(0);
    at(kSettle);
    ASSERT_EQ(t.games.size(), 4u);
    ASSERT_EQ(kept.files.size(), 4u);

    start(kept);
    folder.reads = 0;
    steps.clear();
    told.clear();
    folder.write("touched.qbj", roomGame("Oak Ridge", "Hill Prep", 1, "Ola Kim", R"("_round": 1, )"), 500);
    folder.write("fixed.qbj", roomGame("Lakeview A", "Oak Ridge", 3, "Ana Ruiz", R"("_round": 2, )"), 500);
    folder.write("team.qbj", roomGame("Hill Prep", "Lakeview A", 1, "Eli Moss", R"("_round": 3, )"), 500);
    at(10000);
    EXPECT_EQ(stateOf("same.qbj"), RoomState::Imported);
    EXPECT_EQ(detailOf("same.qbj"), "unchanged since it was imported");
    at(10000 + kSettle);
    // same.qbj was read at once, to see that its bytes are those of its record; the others
    // settled first.
    EXPECT_EQ(folder.reads, 4);
    EXPECT_EQ(steps, (Strings{"Replace Room File fixed.qbj", "Replace Room File team.qbj"}));
    ASSERT_EQ(t.games.size(), 4u);
    // Games in path order: fixed, same, team, touched.
    EXPECT_EQ(t.games[0].scoreA, 40); // corrected in place
    EXPECT_EQ(t.games[3].teamB, 0);   // Hill Prep vs Lakeview A, where Oak Ridge was
    EXPECT_EQ(std::count_if(t.games.begin(), t.games.end(),
                            [](const GameStats& g) { return g.round == 3; }),
              1);
    EXPECT_EQ(kept.files.at("/day/rooms/team.qbj").games,
              (std::vector<RecordedGame>{{3, "Hill Prep", "Lakeview A"}}));
    EXPECT_EQ(kept.files.at("/day/rooms/touched.qbj").modified, 500);
    for (const std::string& line : told) EXPECT_EQ(line.find("touched.qbj: Round"), std::string::npos) << line;

    // Written again within one tick of the file system's clock, with the same size: its time
    // looks the same, but the notification says it was written.
    folder.write("same.qbj", roomGame("Lakeview A", "Hill Prep", 2, "Ana Ruiz", R"("_round": 1, )"), 0);
    watch->takeEntry("same.qbj", folder.entry("same.qbj"), 15000);
    watch->importDue(t, 15000 + kSettle);
    EXPECT_EQ(t.games[1].scoreA, 20);
    watch->takeEntry("same.qbj", folder.entry("same.qbj"), 16000, true);
    watch->importDue(t, 16000 + kSettle);
    EXPECT_EQ(t.games[1].scoreA, 30);
    steps.pop_back();

    // A new file with a game already there (typed by hand, say) is skipped, and recorded.
    folder.write("copy.qbj", roomGame("Lakeview A", "Hill Prep", 1, "Ana Ruiz", R"("_round": 1, )"), 20000);
    at(20000);
    at(20000 + kSettle);
    EXPECT_EQ(stateOf("copy.qbj"), RoomState::Present);
    EXPECT_EQ(t.games.size(), 4u);
    EXPECT_EQ(steps.size(), 2u);
    EXPECT_EQ(kept.files.at("/day/rooms/copy.qbj").games,
              (std::vector<RecordedGame>{{1, "Lakeview A", "Hill Prep"}}));
}

// The round of a file that names none: its file name, its packet, else the director's.
TEST_F(RoomWatchTest, AFileWithoutARoundTakesItsNameOrWaits) {
    t.packetNames = {"Alpha", "Beta"};
    folder.write("Round 04_Lakeview A_Hill Prep.qbj", roomGame("Lakeview A", "Hill Prep"), 0);
    folder.write("Oak_Hill.qbj", roomGame("Oak Ridge", "Hill Prep", 1, "Ola Kim", R"("packets": "Beta", )"), 0);
    folder.write("Lakeview_Oak.qbj", roomGame("Lakeview A", "Oak Ridge"), 0);
    at(0);
    at(kSettle);
    ASSERT_EQ(t.games.size(), 2u);
    EXPECT_EQ(t.games[0].round, 2); // Oak_Hill.qbj comes first in path order
    EXPECT_EQ(t.games[1].round, 4);
    EXPECT_EQ(stateOf("Lakeview_Oak.qbj"), RoomState::Attention);
    EXPECT_NE(detailOf("Lakeview_Oak.qbj").find("round missing"), std::string::npos);
    watch->giveRound("Lakeview_Oak.qbj", 7);
    at(kSettle + 10);
    EXPECT_EQ(stateOf("Lakeview_Oak.qbj"), RoomState::Imported);
    EXPECT_EQ(t.games[2].round, 7);

    // Without the rule, a file that names no round waits.
    start({}, {kSettle, false});
    t.games.clear();
    at(100000);
    at(100000 + kSettle);
    EXPECT_EQ(stateOf("Round 04_Lakeview A_Hill Prep.qbj"), RoomState::Attention);
    watch->setRoundFromName(true);
    at(100000 + kSettle + 1);
    EXPECT_EQ(t.games.size(), 2u);
}

// A tournament that could not be saved is put back as it was; the file is tried again, and
// recorded only once its game is saved.
TEST_F(RoomWatchTest, AFailedSaveTakesTheGameBackAndTriesAgain) {
    folder.write("r1.qbj", roomGame("Lakeview A", "Hill Prep", 1, "Ana Ruiz", R"("_round": 1, )"), 0);
    refuseSave = true;
    at(0);
    at(kSettle);
    EXPECT_TRUE(t.games.empty());
    EXPECT_EQ(stateOf("r1.qbj"), RoomState::Unsaved);
    // The records name it only as pending: a watch stopped now takes it as changed.
    ASSERT_EQ(kept.files.size(), 1u);
    EXPECT_TRUE(kept.files.begin()->second.pending);
    EXPECT_EQ(kept.files.begin()->second.checksum, "");
    EXPECT_EQ(told.back(), "r1.qbj: not saved: The disk is full. It is tried again in 5 s.");
    EXPECT_EQ(watch->nextCheck(), kSettle + 5000);
    refuseSave = false;
    at(kSettle + 4999);
    EXPECT_TRUE(t.games.empty());
    at(kSettle + 5000);
    EXPECT_EQ(t.games.size(), 1u);
    EXPECT_EQ(stateOf("r1.qbj"), RoomState::Imported);
    EXPECT_FALSE(kept.files.begin()->second.pending);

    // Stopped while pending, the next watch takes the file as changed: its game replaces the
    // one the saved tournament may hold, never a second copy.
    kept.files.begin()->second.pending = true;
    kept.files.begin()->second.checksum.clear();
    start(kept);
    at(20000);
    at(20000 + kSettle);
    EXPECT_EQ(t.games.size(), 1u);
    EXPECT_EQ(steps, Strings{"Import Room File r1.qbj"}); // the same game: nothing to save
}

// A file the import refuses (a value the tournament does not use) is listed with why; a file
// that goes away leaves the list, its games stay.
TEST_F(RoomWatchTest, RefusedAndRemovedFiles) {
    std::string bad = roomGame("Lakeview A", "Hill Prep", 1, "Ana Ruiz", R"("_round": 1, )");
    bad.replace(bad.find("\"value\": 10"), 11, "\"value\": 20");
    folder.write("bad.qbj", bad, 0);
    folder.write("good.qbj", roomGame("Oak Ridge", "Hill Prep", 1, "Ola Kim", R"("_round": 1, )"), 0);
    at(0);
    at(kSettle);
    EXPECT_EQ(stateOf("bad.qbj"), RoomState::Refused);
    EXPECT_NE(detailOf("bad.qbj").find("value 20 not used by this tournament"), std::string::npos);
    folder.remove("good.qbj");
    at(kSettle + 1);
    EXPECT_EQ(watch->files().size(), 1u);
    EXPECT_EQ(t.games.size(), 1u);
    EXPECT_EQ(told.back(), "good.qbj: gone from the folder; its games stay in the tournament");
}

TEST(RoomRecords, WrittenAndReadBackWithHostileLinesLeftOut) {
    RoomRecords records;
    records.files["/day/rooms/Round 1\tA.qbj"] = {120, 1700000000123456789,
                                                  "0123456789abcdef0123456789abcdef",
                                                  {{1, "Lakeview A", "Hill\r\nPrep %41"}}};
    records.files["/day/rooms/b.qbj"] = {7, 8, "", {{2, "A", "B"}}, true};
    records.teams["Nowhere"] = {NameAnswer::Is, "Oak Ridge"};
    records.teams["Elsewhere"] = {NameAnswer::Refuse, ""};
    records.players[{"Hill Prep", "Gus"}] = {NameAnswer::Add, ""};
    std::vector<std::string> notes;
    const std::string text = serializeRoomRecords(records);
    EXPECT_EQ(parseRoomRecords(text, notes), records);
    EXPECT_TRUE(notes.empty());

    const std::string hostile = text +
                                "file\trooms/relative.qbj\t1\t1\t0123456789abcdef0123456789abcdef\r\n"
                                "file\t/day/../etc/passwd\t1\t1\t0123456789abcdef0123456789abcdef\r\n"
                                "game\t1\tA\tB\r\n" // belongs to no file taken
                                "file\t/day/x.qbj\tmany\t1\t0123456789abcdef0123456789abcdef\r\n"
                                "team\tX\tmaybe\tY\r\n";
    const RoomRecords read = parseRoomRecords(hostile, notes);
    EXPECT_EQ(read, records);
    EXPECT_EQ(notes, Strings{"5 lines of the room records could not be read and were left out."});
    notes.clear();
    EXPECT_TRUE(parseRoomRecords("something else\r\n", notes).files.empty());
    EXPECT_EQ(notes.size(), 1u);
}

TEST(RoomRecords, AnswersFollowTheNamesOfTheTournament) {
    Tournament t = testing::roomTournament();
    RoomRecords records;
    records.teams["Lake"] = {NameAnswer::Is, "Lakeview A"};
    records.teams["Gone"] = {NameAnswer::Is, "Gone Academy"};
    records.teams["New"] = {NameAnswer::Add, ""};
    records.players[{"Hill Prep", "Fae Lin"}] = {NameAnswer::Is, "Fay Lin"};
    records.players[{"Hill Prep", "Zed"}] = {NameAnswer::Refuse, ""};
    const NameChoices choices = choicesOf(records, t);
    EXPECT_EQ(choices.teams, (std::map<std::string, int32_t>{{"Lake", 0}, {"New", kAddName}}));
    EXPECT_EQ(choices.players.at({1, "Fae Lin"}), 2);
    EXPECT_EQ(choices.players.at({1, "Zed"}), kRefuseName);
    // Teams sorted: the answers still find them by name.
    std::swap(t.teams[0], t.teams[1]);
    EXPECT_EQ(choicesOf(records, t).teams.at("Lake"), 1);
    EXPECT_EQ(choicesOf(records, t).players.count({0, "Fae Lin"}), 1u);
}

} // namespace
} // namespace velk
