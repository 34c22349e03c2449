// Undo and Redo at the national size (400 teams, 3,000 games): what 200 ordinary steps keep
// in memory, and what one Undo and one Redo cost, and what recording a step costs.
#include "model/history.h"
#include "synthetic_tournament.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

using velk::History;
using velk::Tournament;

Tournament national() {
    return velk::testing::makeSyntheticTournament({400, 3000});
}

// 200 steps, each storing one game with a changed score, as game entry does.
History withOrdinarySteps(Tournament& t) {
    History history;
    history.reset(t);
    for (size_t i = 0; i < History::kDefaultLimit; ++i) {
        velk::GameStats& g = t.games[(i * 37) % t.games.size()];
        g.scoreA += 5;
        g.bonusPointsA += 5;
        history.record(t, "Store Game " + g.gameId);
    }
    return history;
}

void BM_HistoryUndoRedo(benchmark::State& state) {
    Tournament t = national();
    History history = withOrdinarySteps(t);
    for (auto _ : state) {
        history.undo(t);
        history.redo(t);
    }
    state.counters["steps_kept_bytes"] = double(history.memoryBytes());
    state.counters["bytes_per_step"] = double(history.memoryBytes()) / History::kDefaultLimit;
}
BENCHMARK(BM_HistoryUndoRedo)->Unit(benchmark::kMillisecond);

// Undo of a whole-tournament step (Sort Games keeps one copy of the list).
void BM_HistoryUndoWholeList(benchmark::State& state) {
    Tournament t = national();
    History history;
    history.reset(t);
    std::reverse(t.games.begin(), t.games.end());
    history.record(t, "Sort Games");
    for (auto _ : state) {
        history.undo(t);
        history.redo(t);
    }
    state.counters["step_bytes"] = double(history.memoryBytes());
}
BENCHMARK(BM_HistoryUndoWholeList)->Unit(benchmark::kMillisecond);

// Recording compares the tournament with the state after the last step.
void BM_HistoryRecord(benchmark::State& state) {
    Tournament t = national();
    History history;
    history.reset(t);
    int32_t score = 0;
    for (auto _ : state) {
        t.games[1500].scoreA = ++score;
        history.record(t, "Store Game");
    }
}
BENCHMARK(BM_HistoryRecord)->Unit(benchmark::kMillisecond);

} // namespace
