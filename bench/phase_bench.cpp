// The phase checks on many phases that all share their rounds, each with a team in two of its
// pools: every pair of phases is a problem, so the checks count far more problems than they
// list. What the Phases window, `velk-cli phase add` and the readers' notes pay for them.
#include "model/phases.h"
#include "synthetic_tournament.h"

#include <benchmark/benchmark.h>

namespace {

using velk::Tournament;

Tournament withPhases(int64_t phases) {
    Tournament t = velk::testing::makeSyntheticTournament({48, 0});
    velk::testing::addOverlappingPhases(t, int(phases));
    return t;
}

void BM_PhaseProblems(benchmark::State& state) {
    const Tournament t = withPhases(state.range(0));
    size_t lines = 0;
    for (auto _ : state) {
        const std::vector<std::string> problems = velk::phaseProblems(t);
        lines = problems.size();
        benchmark::DoNotOptimize(problems.data());
    }
    state.counters["phases"] = double(state.range(0));
    state.counters["lines"] = double(lines);
}
BENCHMARK(BM_PhaseProblems)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
