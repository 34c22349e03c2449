// The phase checks on many phases that all share their rounds, each with a team in two of its
// pools: every pair of phases is a problem, so the checks count far more problems than they
// list. What the Phases window, `velk-cli phase add` and the readers' notes pay for them.
#include "files/tournament_file.h"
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

// What `velk-cli phase add` checks: the problems before, then those the added phase brings
// (it shares rounds with every phase).
void BM_PhaseAddChecks(benchmark::State& state) {
    Tournament t = withPhases(state.range(0));
    size_t lines = 0;
    for (auto _ : state) {
        const velk::KnownPhaseProblems before = velk::knownPhaseProblems(t);
        t.phases.push_back({"Added", velk::PhaseKind::Finals, 2, 2, false, {}});
        lines = velk::newPhaseProblems(t, before).size();
        t.phases.pop_back();
    }
    state.counters["phases"] = double(state.range(0));
    state.counters["lines"] = double(lines);
}
BENCHMARK(BM_PhaseAddChecks)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Reading a tournament file of 10,000 such phases (48 teams, 300 games), from memory.
void BM_LoadManyPhases(benchmark::State& state) {
    Tournament t = velk::testing::makeSyntheticTournament({48, 300});
    velk::testing::addOverlappingPhases(t, int(state.range(0)));
    const std::string text = velk::serializeTournament(t);
    for (auto _ : state) {
        const velk::Expected<velk::Loaded> loaded =
            velk::parseTournament(text, Tournament{}, "many.dat");
        benchmark::DoNotOptimize(loaded);
    }
    state.counters["file_bytes"] = double(text.size());
}
BENCHMARK(BM_LoadManyPhases)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
