// Question statistics of a set played at many sites (tests/support/synthetic_questions.h): 60
// sites (1,200 games of 20 toss-ups and 20 bonuses, about three buzzes a toss-up) and 600 sites
// (12,000 games). Measured: reading the tournament file with its question data (the load of
// Open), the three CSV exports as velk-cli runs them (each computes the statistics and writes
// its table), the statistics alone, and the tables the Question Statistics window shows (the
// toss-ups when it opens, the other tabs' when they first show). The
// counters give the extension store's bytes a buzz on disk.
#include "files/extension_store.h"
#include "files/lines.h"
#include "files/tournament_file.h"
#include "reports/question_csv.h"
#include "reports/question_tables.h"
#include "stats/question_statistics.h"
#include "synthetic_questions.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace velk {
namespace {

const Tournament& questionSet(int sites) {
    static std::map<int, Tournament> sets;
    auto it = sets.find(sites);
    if (it == sets.end()) it = sets.emplace(sites, testing::makeQuestionSet(sites)).first;
    return it->second;
}

const std::string& questionFile(int sites) {
    static std::map<int, std::string> files;
    auto it = files.find(sites);
    if (it == files.end()) it = files.emplace(sites, serializeTournament(questionSet(sites))).first;
    return it->second;
}

int64_t buzzesOf(const Tournament& t) {
    int64_t buzzes = 0;
    for (const GameStats& g : t.games)
        for (const QuestionRead& q : g.extras.questions) buzzes += int64_t(q.buzzes.size());
    return buzzes;
}

void setCounters(benchmark::State& state, int sites) {
    const Tournament& t = questionSet(sites);
    const std::string& text = questionFile(sites);
    const size_t block = text.find(kExtensionStoreMarker);
    const int64_t buzzes = buzzesOf(t);
    state.counters["games"] = double(t.games.size());
    state.counters["buzzes"] = double(buzzes);
    state.counters["file_bytes"] = double(text.size());
    state.counters["store_bytes_a_buzz"] = double(text.size() - block) / double(buzzes);
}

void BM_LoadQuestionSet(benchmark::State& state) {
    const int sites = int(state.range(0));
    const std::string& text = questionFile(sites);
    size_t games = 0;
    for (auto _ : state) {
        Expected<Loaded> loaded = parseTournament(text, Tournament{}, "set.dat");
        games = loaded.ok() ? loaded->tournament.games.size() : 0;
        benchmark::DoNotOptimize(loaded);
    }
    if (games != questionSet(sites).games.size()) state.SkipWithError("the file did not load");
    setCounters(state, sites);
}

void BM_QuestionExports(benchmark::State& state) {
    const Tournament& t = questionSet(int(state.range(0)));
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const QuestionTable which :
             {QuestionTable::Tossups, QuestionTable::Bonuses, QuestionTable::Categories}) {
            const std::string csv = questionCsv(t, computeQuestionStatistics(t), which);
            bytes += csv.size();
            benchmark::DoNotOptimize(csv.data());
        }
    }
    state.counters["csv_bytes"] = double(bytes);
    setCounters(state, int(state.range(0)));
}

void BM_QuestionStatistics(benchmark::State& state) {
    const Tournament& t = questionSet(int(state.range(0)));
    for (auto _ : state) {
        QuestionStatistics s = computeQuestionStatistics(t);
        benchmark::DoNotOptimize(s);
    }
    setCounters(state, int(state.range(0)));
}

// What the window makes before Qt shows a row: the statistics and the table of its first tab,
// the toss-ups.
void BM_QuestionWindowOpens(benchmark::State& state) {
    const Tournament& t = questionSet(int(state.range(0)));
    for (auto _ : state) {
        const QuestionStatistics s = computeQuestionStatistics(t);
        QuestionTableText table = tossupTable(s);
        benchmark::DoNotOptimize(table);
    }
    setCounters(state, int(state.range(0)));
}

// The tables of the other tabs, each made when its tab first shows.
void BM_QuestionWindowOtherTabs(benchmark::State& state) {
    const Tournament& t = questionSet(int(state.range(0)));
    const QuestionStatistics s = computeQuestionStatistics(t);
    for (auto _ : state) {
        QuestionTableText tables[] = {bonusTable(s), categoryTable(t, s), categoryTotalsTable(s),
                                      buzzTable(t, s)};
        benchmark::DoNotOptimize(tables);
    }
    setCounters(state, int(state.range(0)));
}

BENCHMARK(BM_LoadQuestionSet)->Arg(60)->Arg(600)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_QuestionExports)->Arg(60)->Arg(600)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_QuestionStatistics)->Arg(60)->Arg(600)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_QuestionWindowOpens)->Arg(60)->Arg(600)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_QuestionWindowOtherTabs)->Arg(60)->Arg(600)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
} // namespace velk
