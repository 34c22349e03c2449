// The random schedule at the default five rounds for team counts whose schedule the old
// exhaustive search took seconds to minutes to find, and a full round robin (every pair meets
// once), the densest schedule there is. The round robin under a room limit, whose games
// crowded out of the regular rounds fill the extra rounds after them.
#include "schedule/random_schedule.h"
#include "schedule/round_robin.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

namespace velk {
namespace {

Tournament teamsOnly(int teams) {
    Tournament t;
    for (int i = 0; i < teams; ++i)
        t.teams.push_back({"Team " + std::to_string(i + 1)});
    t.teamDivision.assign(size_t(teams), -1);
    t.teamExhibition.assign(size_t(teams), 0);
    return t;
}

void BM_RandomSchedule(benchmark::State& state) {
    const int teams = int(state.range(0));
    Tournament t = teamsOnly(teams);
    t.format.randomRounds = int32_t(state.range(1));
    t.format.randomNoRoomLimit = 1;
    ProgramRandom random;
    for (auto _ : state) {
        const std::vector<std::string> lines = buildRandomSchedule(t, std::ref(random));
        if (std::find(lines.begin(), lines.end(), "Could not create a schedule") != lines.end())
            state.SkipWithError("no schedule");
        benchmark::DoNotOptimize(lines);
    }
    state.counters["teams"] = double(teams);
}

BENCHMARK(BM_RandomSchedule)
    ->ArgNames({"teams", "rounds"})
    ->Args({13, 5})
    ->Args({15, 5})
    ->Args({201, 5})
    ->Args({999, 5})
    ->Args({1000, 5})
    ->Args({40, 39})
    ->Unit(benchmark::kMillisecond);

// rooms 0: no room limit.
void BM_RoundRobin(benchmark::State& state) {
    const int teams = int(state.range(0));
    Tournament t = teamsOnly(teams);
    t.format.roundRobinNoRoomLimit = state.range(1) == 0 ? 1 : 0;
    t.format.roundRobinRooms = int32_t(state.range(1));
    size_t lines = 0;
    for (auto _ : state) {
        const std::vector<std::string> out = buildRoundRobin(t);
        lines = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["teams"] = double(teams);
    state.counters["lines"] = double(lines);
}

BENCHMARK(BM_RoundRobin)
    ->ArgNames({"teams", "rooms"})
    ->Args({100, 1})
    ->Args({200, 1})
    ->Args({400, 1})
    ->Args({2000, 1})
    ->Args({400, 50})
    ->Args({2000, 250})
    ->Args({2000, 999})
    ->Args({2000, 0})
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velk
