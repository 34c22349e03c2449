// Statistics on generated tournaments of three sizes: team records, every standings order,
// player records and their order, and the game order. Each report or pairing request redoes
// this work, so it has to stay linear in the number of games.
#include "model/phases.h"
#include "stats/game_order.h"
#include "stats/individual_statistics.h"
#include "stats/phase_standings.h"
#include "stats/standings_order.h"
#include "stats/team_statistics.h"
#include "synthetic_tournament.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>

namespace velk {
namespace {

// Generated once per size, outside the timed loops.
const Tournament& tournamentOfSize(int64_t teams, int64_t games) {
    static std::map<std::pair<int64_t, int64_t>, Tournament> made;
    auto it = made.find({teams, games});
    if (it == made.end())
        it = made.emplace(std::pair{teams, games},
                          testing::makeSyntheticTournament({int(teams), int(games)}))
                 .first;
    return it->second;
}

const Tournament& tournamentOf(const benchmark::State& state) {
    return tournamentOfSize(state.range(0), state.range(1));
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Args({48, 300})->Args({400, 3000})->Args({2000, 20000})->Unit(benchmark::kMicrosecond);
}

void BM_TeamStatistics(benchmark::State& state) {
    const Tournament& t = tournamentOf(state);
    for (auto _ : state) benchmark::DoNotOptimize(computeTeamStatistics(t));
}
BENCHMARK(BM_TeamStatistics)->Apply(sizes);

// The sort of one standings order, from the team-ordered list each time (the copy untimed).
void BM_StandingsOrder(benchmark::State& state) {
    Tournament t = tournamentOf(state);
    t.format.standingsSort = int32_t(state.range(2));
    t.format.trackTossUpsHeard = 1;
    const std::vector<Standings> standingsByTeam = computeTeamStatistics(t);
    std::vector<Standings> standings;
    for (auto _ : state) {
        state.PauseTiming();
        standings = standingsByTeam;
        state.ResumeTiming();
        sortStandings(standings, standingsByTeam, t);
        benchmark::DoNotOptimize(standings.data());
    }
}
BENCHMARK(BM_StandingsOrder)->ArgsProduct({{48}, {300}, {1, 2, 3, 4, 5, 6, 7}})
    ->ArgsProduct({{400}, {3000}, {1, 2, 3, 4, 5, 6, 7}})
    ->ArgsProduct({{2000}, {20000}, {1, 2, 3, 4, 5, 6, 7}})
    ->Unit(benchmark::kMicrosecond);

void BM_IndividualStatistics(benchmark::State& state) {
    const Tournament& t = tournamentOf(state);
    for (auto _ : state) benchmark::DoNotOptimize(computeIndividualStatistics(t));
}
BENCHMARK(BM_IndividualStatistics)->Apply(sizes);

void BM_SortIndividuals(benchmark::State& state) {
    const Tournament& t = tournamentOf(state);
    const std::vector<Individuals> built = computeIndividualStatistics(t);
    std::vector<Individuals> individuals;
    for (auto _ : state) {
        state.PauseTiming();
        individuals = built;
        state.ResumeTiming();
        sortIndividuals(individuals, t);
        benchmark::DoNotOptimize(individuals.data());
    }
}
BENCHMARK(BM_SortIndividuals)->Apply(sizes);

// The generated games are in round order; each pass orders them by identifier and back by
// round, so both orders are timed on lists that are not already in them.
void BM_SortGames(benchmark::State& state) {
    std::vector<GameStats> games = tournamentOf(state).games;
    for (auto _ : state) {
        sortGames(games, 0);
        sortGames(games, 1);
        benchmark::DoNotOptimize(games.data());
    }
}
BENCHMARK(BM_SortGames)->Apply(sizes);

// What one full report set asks of the statistics: both record lists, the standings order
// with head-to-head, the player order and the game order there and back.
void allStatistics(Tournament& t) {
    std::vector<Standings> standings = computeTeamStatistics(t);
    const std::vector<Standings> standingsByTeam = standings;
    sortStandings(standings, standingsByTeam, t);
    std::vector<Individuals> individuals = computeIndividualStatistics(t);
    sortIndividuals(individuals, t);
    sortGames(t.games, 0);
    sortGames(t.games, 1);
    benchmark::DoNotOptimize(individuals.data());
}

void BM_AllStatistics(benchmark::State& state) {
    Tournament t = tournamentOf(state);
    t.format.standingsSort = kSortRecordHeadToHeadPpg;
    for (auto _ : state) allStatistics(t);
}
BENCHMARK(BM_AllStatistics)->Apply(sizes);

// The same with the caches emptied before each pass, as after the rest of the program has
// run between two report requests. In the warm loop above the 3,000-game list (2 MB) stays
// in the caches while the 20,000-game list (14 MB) does not, which makes the larger size look
// worse than its work.
void BM_AllStatisticsCold(benchmark::State& state) {
    Tournament t = tournamentOf(state);
    t.format.standingsSort = kSortRecordHeadToHeadPpg;
    static std::vector<char> evict(size_t(64) << 20);
    for (auto _ : state) {
        state.PauseTiming();
        for (size_t i = 0; i < evict.size(); i += 64) evict[i] = char(evict[i] + 1);
        benchmark::ClobberMemory();
        state.ResumeTiming();
        allStatistics(t);
    }
}
BENCHMARK(BM_AllStatisticsCold)->Apply(sizes)->Iterations(20);

// Reference for the memory cliff of the host: one bare pass reading a few fields of every
// game, the least any statistic can do.
void BM_GamePass(benchmark::State& state) {
    const Tournament& t = tournamentOf(state);
    for (auto _ : state) {
        int64_t sum = 0;
        for (const GameStats& g : t.games)
            sum += g.scoreA + g.tossUpsA[1][3] + g.tossUpsB[2][4] + g.bonusPointsB + g.round;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_GamePass)->Apply(sizes);

// The pool standings of every phase of a tournament in four phases of equal rounds, each of
// eight pools (teams dealt in turn, a different deal each phase), the games between teams of
// one later pool carried over into it (made untimed).
void BM_PhaseStandings(benchmark::State& state) {
    Tournament t = tournamentOf(state);
    int32_t lastRound = 1;
    for (const GameStats& g : t.games) lastRound = std::max(lastRound, g.round);
    const int32_t span = (lastRound + 3) / 4;
    for (int32_t k = 0; k < 4; ++k) {
        Phase p{"Phase " + std::to_string(k + 1), k == 0 ? PhaseKind::Prelims : PhaseKind::Playoffs,
                k * span + 1, (k + 1) * span, k > 0, std::vector<PhasePool>(8)};
        for (size_t pool = 0; pool < p.pools.size(); ++pool) {
            p.pools[pool].name = "Pool " + std::to_string(pool + 1);
            p.pools[pool].position = int32_t(pool + 1);
        }
        for (size_t team = 0; team < t.teams.size(); ++team)
            p.pools[(team / size_t(k + 1)) % p.pools.size()].teams.push_back(int32_t(team));
        t.phases.push_back(std::move(p));
        if (k > 0) updateCarryOverMarks(t, k);
    }
    for (auto _ : state)
        for (int32_t k = 0; k < 4; ++k) benchmark::DoNotOptimize(computePhaseStandings(t, k));
}
BENCHMARK(BM_PhaseStandings)->Apply(sizes);

} // namespace
} // namespace velk
