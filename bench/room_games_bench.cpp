// Import Games: a round's room files (one bare Match each, as a reader app writes them) added
// to a large tournament: 24 files of one new round into 400 teams and 3,000 games. Measured:
// reading the 24 files' text, listing the names that match nothing, and adding the games,
// on a copy of the tournament made outside the timing.
#include "files/qbj_games.h"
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

} // namespace
} // namespace velk
