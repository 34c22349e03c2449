// The random schedule at the default five rounds for team counts whose schedule the old
// exhaustive search took seconds to minutes to find, and a full round robin (every pair meets
// once), the densest schedule there is.
#include "schedule/random_schedule.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

namespace velk {
namespace {

void BM_RandomSchedule(benchmark::State& state) {
    Tournament t;
    const int teams = int(state.range(0));
    for (int i = 0; i < teams; ++i)
        t.teams.push_back({"Team " + std::to_string(i + 1)});
    t.teamDivision.assign(size_t(teams), -1);
    t.teamExhibition.assign(size_t(teams), 0);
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

} // namespace
} // namespace velk
