// Import Games: a round's room files (one bare Match each, as a reader app writes them) added
// to a large tournament: 24 files of one new round into 400 teams and 3,000 games; and one file
// holding a list of many matches (a season's games, 100 a round among 200 teams) added to a
// tournament of those teams and no game. Measured: reading the files' text, listing the names
// that match nothing, and adding the games, on a copy of the tournament made outside the
// timing.
#include "qbj/qbj_games.h"
#include "synthetic_tournament.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace velk {
namespace {

constexpr int kRooms = 24;

const Tournament& largeTournament() {
    static const Tournament t = testing::makeSyntheticTournament({400, 3000});
    return t;
}

// One side: every player of the team answers one toss-up at the first value, heard all 20.
std::string side(const Tournament& t, int32_t team) {
    std::string players;
    for (int32_t p = 0; p < std::min(t.playerCount(team), 4); ++p)
        players += std::string(players.empty() ? "" : ", ") + R"({"player": {"name": ")" +
                   t.playerName(team, p) + R"("}, "tossups_heard": 20, "answer_counts": [)" +
                   R"({"answer": {"value": )" + std::to_string(t.questionValues[0]) +
                   R"(}, "number": 1}, {"answer": {"value": 0}, "number": 1}]})";
    return R"({"team": {"name": ")" + t.teamName(team) + R"("}, "bonus_points": 40,)" +
           R"( "match_players": [)" + players + "]}";
}

// The room files of the round after the last one played: team 2k meets team 2k + 1.
const std::vector<std::pair<std::string, std::string>>& roomFiles() {
    static const std::vector<std::pair<std::string, std::string>> files = [] {
        const Tournament& t = largeTournament();
        int32_t round = 0;
        for (const GameStats& g : t.games) round = std::max(round, g.round);
        std::vector<std::pair<std::string, std::string>> texts;
        for (int room = 0; room < kRooms; ++room)
            texts.emplace_back("room" + std::to_string(room + 1) + ".qbj",
                               R"({"_round": )" + std::to_string(round + 1) +
                                   R"(, "tossups_read": 20, "match_teams": [)" +
                                   side(t, 2 * room) + ", " + side(t, 2 * room + 1) + "]}");
        return texts;
    }();
    return files;
}

void BM_ImportRoomGames(benchmark::State& state) {
    int64_t imported = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Tournament t = largeTournament();
        state.ResumeTiming();
        const RoomBatch batch = parseRoomFiles(roomFiles());
        const RoomImportResult r =
            importRoomGames(t, batch, addingChoices(unknownNames(batch, t), false), {});
        imported = r.importedGames;
        benchmark::DoNotOptimize(t);
    }
    if (imported != kRooms) state.SkipWithError("not every room file was imported");
    state.counters["files"] = kRooms;
    state.counters["teams"] = double(largeTournament().teams.size());
    state.counters["games"] = double(largeTournament().games.size());
}

BENCHMARK(BM_ImportRoomGames)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

const Tournament& seasonTournament() {
    static const Tournament t = testing::makeSyntheticTournament({200, 0});
    return t;
}

// One file, a JSON array of `count` matches: in round r, team k meets team k + 1 + r (mod 200)
// for every even k, so that no two matches are the same game.
std::string seasonFile(int64_t count) {
    const Tournament& t = seasonTournament();
    const auto teams = int32_t(t.teams.size());
    std::string text = "[";
    for (int64_t i = 0; i < count; ++i) {
        const auto round = int32_t(i / (teams / 2));
        const auto a = int32_t(2 * (i % (teams / 2)));
        const int32_t b = (a + 1 + 2 * (round % (teams / 2 - 1))) % teams;
        text += std::string(i == 0 ? "" : ", ") + R"({"_round": )" + std::to_string(round + 1) +
                R"(, "tossups_read": 20, "match_teams": [)" + side(t, a) + ", " + side(t, b) +
                "]}";
    }
    return text + "]";
}

void BM_ImportRoomList(benchmark::State& state) {
    const std::vector<std::pair<std::string, std::string>> files = {
        {"season.qbj", seasonFile(state.range(0))}};
    int64_t imported = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Tournament t = seasonTournament();
        state.ResumeTiming();
        const RoomBatch batch = parseRoomFiles(files);
        const RoomImportResult r =
            importRoomGames(t, batch, addingChoices(unknownNames(batch, t), false), {});
        imported = r.importedGames;
        benchmark::DoNotOptimize(t);
    }
    if (imported != state.range(0)) state.SkipWithError("not every match was imported");
    state.counters["matches"] = double(state.range(0));
    state.counters["file_bytes"] = double(files[0].second.size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_ImportRoomList)
    ->Arg(7500)
    ->Arg(60000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
} // namespace velk
