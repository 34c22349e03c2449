// QBJ import and export of the national championship sample (272 teams, 1,510 matches, 7.4 MB
// of JSON), in memory: the import from the file's text, the export to text. The floor is the
// JSON library's own parse of the same text into its document, which the import starts with.
#include "files/qbj_export.h"
#include "files/qbj_import.h"
#include "xz_file.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>

namespace velk {
namespace {

const std::string& nationalText() {
    static const std::string text = [] {
        const std::string path = VELK_TEST_DATA "/qbj/national-2014-v0.5.qbj.xz";
        std::optional<std::string> bytes = testing::readXzFile(path);
        if (!bytes) {
            std::fprintf(stderr, "cannot unpack %s\n", path.c_str());
            std::abort();
        }
        return std::move(*bytes);
    }();
    return text;
}

const Tournament& nationalTournament() {
    static const Tournament t = [] {
        Expected<QbjImported> r = parseQbj(nationalText(), Tournament{});
        if (!r.ok()) {
            std::fprintf(stderr, "%s\n", r.error().c_str());
            std::abort();
        }
        return std::move(r->tournament);
    }();
    return t;
}

void setCounters(benchmark::State& state, size_t bytes) {
    state.SetBytesProcessed(state.iterations() * int64_t(bytes));
    state.counters["teams"] = double(nationalTournament().teams.size());
    state.counters["games"] = double(nationalTournament().games.size());
    state.counters["file_bytes"] = double(bytes);
}

// The floor: the text parsed into the library's document and dropped again.
void BM_QbjParseJson(benchmark::State& state) {
    const std::string& text = nationalText();
    for (auto _ : state) {
        nlohmann::json document = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(document);
    }
    setCounters(state, text.size());
}

void BM_QbjImport(benchmark::State& state) {
    const std::string& text = nationalText();
    for (auto _ : state) {
        Expected<QbjImported> r = parseQbj(text, Tournament{});
        if (!r.ok()) state.SkipWithError(r.error().c_str());
        benchmark::DoNotOptimize(r);
    }
    setCounters(state, text.size());
}

// The text of the file alone; the safe write of it is the tournament file's.
void BM_QbjExport(benchmark::State& state) {
    const Tournament& t = nationalTournament();
    size_t bytes = 0;
    for (auto _ : state) {
        QbjText file = serializeQbj(t);
        bytes = file.text.size();
        benchmark::DoNotOptimize(file);
    }
    setCounters(state, bytes);
}

// Five runs each, the median reported: a busy machine disturbs it least.
void options(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_QbjParseJson)->Apply(options);
BENCHMARK(BM_QbjImport)->Apply(options);
BENCHMARK(BM_QbjExport)->Apply(options);

} // namespace
} // namespace velk
