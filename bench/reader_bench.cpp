// The readers that match names on purpose (Read Rosters with divisions, Merge Files, the
// first-generation import), each at 50,000 and 200,000 names. A look-up that walked the list
// made these quadratic: four times the names took sixteen times as long. Linear readers take
// about four times as long; the `per_name` figure of both sizes should stay close.
#include "files/first_generation.h"
#include "files/merge.h"
#include "files/roster_file.h"
#include "files/tournament_file.h"

#include <benchmark/benchmark.h>

#include <string>

namespace velk {
namespace {

// A prefix and a number, as a name.
std::string named(const char* prefix, int64_t number) {
    std::string name = prefix;
    name += std::to_string(number);
    return name;
}

void setCounters(benchmark::State& state, const std::string& text) {
    state.SetBytesProcessed(state.iterations() * int64_t(text.size()));
    state.counters["names"] = double(state.range(0));
    state.counters["per_name"] =
        benchmark::Counter(double(state.iterations()) * double(state.range(0)),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void fail(benchmark::State& state, const Expected<Imported>& r) {
    if (!r.ok()) state.SkipWithError(r.error().c_str());
}

// Teams each in a division of its own, with one player: every division line is a new name.
void BM_RostersNewDivisions(benchmark::State& state) {
    const int64_t teams = state.range(0);
    std::string text;
    for (int64_t i = 0; i < teams; ++i) {
        const std::string n = std::to_string(i);
        for (const char* line : {"Team ", "Division ", "Player "})
            text.append(line).append(n).append("\r\n");
        text += ".\r\n";
    }
    text += "~\r\n";
    TournamentOptions options;
    options.useDivisions = true;
    const Tournament current;
    for (auto _ : state) {
        Expected<Imported> r = parseRosters(text, current, options);
        fail(state, r);
        benchmark::DoNotOptimize(r);
    }
    setCounters(state, text);
}

// Merges the tournament's own file text into it: every team and player is found again.
void mergeIntoItself(benchmark::State& state, const Tournament& current) {
    const std::string text = serializeTournament(current);
    for (auto _ : state) {
        Expected<Imported> r = mergeTournamentText(text, current);
        fail(state, r);
        benchmark::DoNotOptimize(r);
    }
    setCounters(state, text);
}

// One team of many players merged into the same team with the same players.
void BM_MergeTeamPlayers(benchmark::State& state) {
    Tournament current;
    std::vector<std::string> team{"Team"};
    for (int64_t p = 0; p < state.range(0); ++p)
        team.push_back(named("Player ", p));
    current.teams = {team};
    current.teamDivision = {-1};
    current.teamExhibition = {0};
    mergeIntoItself(state, current);
}

// Many teams of two players merged into a tournament of the same teams.
void BM_MergeTeams(benchmark::State& state) {
    Tournament current;
    for (int64_t i = 0; i < state.range(0); ++i)
        current.teams.push_back({named("Team ", i), named("First ", i), named("Second ", i)});
    current.teamDivision.assign(current.teams.size(), -1);
    current.teamExhibition.assign(current.teams.size(), 0);
    mergeIntoItself(state, current);
}

// A first-generation file of many teams and 5,000 games spread over them: each game names
// its teams and players by text.
void BM_ImportFirstGeneration(benchmark::State& state) {
    const int64_t teams = state.range(0);
    const int64_t games = 5000;
    std::string text;
    auto line = [&](const std::string& value) { text += value + "\r\n"; };
    line(std::to_string(teams));
    line("0");
    line(std::to_string(teams));
    line("0");
    line(std::to_string(games));
    for (int64_t i = 0; i < teams; ++i)
        line(named("Team ", i));
    for (int64_t i = 0; i < teams; ++i) {
        line(named("Player ", i));
        line("");
    }
    for (int64_t g = 0; g < games; ++g) {
        // Teams from the whole list, the first ones included.
        const int64_t a = g * teams / games;
        const int64_t b = (a + teams / 2) % teams;
        line(named("G", g));
        line(named("Team ", a));
        line(named("Team ", b));
        for (const char* value : {"0", "0", "100", "90", "20", "1", "2", "3", "4", "5", "6"})
            line(value);
        for (int k = 1; k <= 8; ++k) {
            line(k == 1 ? named("Player ", a) : "");
            line(k == 1 ? named("Player ", b) : "");
            for (int i = 0; i < 12; ++i)
                line(k == 1 && i == 5 ? "1" : "0");
        }
    }
    for (const char* value : {"1", "1", "0", "1", "20", "10", "0", "0"})
        line(value);
    const Tournament current;
    for (auto _ : state) {
        Expected<Imported> r = parseFirstGeneration(text, current);
        fail(state, r);
        benchmark::DoNotOptimize(r);
    }
    setCounters(state, text);
}

void names(benchmark::internal::Benchmark* b) {
    b->ArgName("names")->Arg(50000)->Arg(200000);
    b->Unit(benchmark::kMillisecond);
    b->Repetitions(3)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_RostersNewDivisions)->Apply(names);
BENCHMARK(BM_MergeTeamPlayers)->Apply(names);
BENCHMARK(BM_MergeTeams)->Apply(names);
BENCHMARK(BM_ImportFirstGeneration)->Apply(names);

} // namespace
} // namespace velk
