// QBJ import and export of the national championship sample (272 teams, 1,510 matches, 7.4 MB
// of JSON), in memory: the import from the file's text, the export to text. The floor is a walk
// of the same text by simdjson's on-demand parser, which every reader on it pays.
// Then the export of the generated tournaments that `velk-cli export qbj` is timed on, and the
// kept fields of another program's tournament, which the export lays out from their JSON text.
#include "files/kept_fields.h"
#include "qbj/qbj_export.h"
#include "qbj/qbj_import.h"
#include "synthetic_tournament.h"
#include "json_walk.h"
#include "xz_file.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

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

// The floor: every value of the text visited once by simdjson's on-demand parser.
void BM_QbjParseJson(benchmark::State& state) {
    const std::string& text = nationalText();
    const simdjson::padded_string padded(text);
    simdjson::ondemand::parser parser;
    for (auto _ : state) {
        simdjson::ondemand::document doc;
        simdjson::ondemand::value root;
        bench::Walked walked;
        if (parser.iterate(padded).get(doc) || doc.get_value().get(root) ||
            bench::walkValue(root, walked))
            state.SkipWithError("the national file is not JSON");
        benchmark::DoNotOptimize(walked);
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

const Tournament& generated(int teams, int games) {
    static std::map<std::pair<int, int>, Tournament> made;
    auto [at, added] = made.try_emplace({teams, games});
    if (added) at->second = testing::makeSyntheticTournament({teams, games});
    return at->second;
}

// The text of a generated tournament's file (10 players a team, every setting on): 400 teams
// and 3,000 games make 21.7 MB, 2,000 teams and 20,000 games 144 MB.
void BM_QbjExportGenerated(benchmark::State& state) {
    const Tournament& t = generated(int(state.range(0)), int(state.range(1)));
    size_t bytes = 0;
    for (auto _ : state) {
        QbjText file = serializeQbj(t);
        bytes = file.text.size();
        benchmark::DoNotOptimize(file);
    }
    state.SetBytesProcessed(state.iterations() * int64_t(bytes));
    state.counters["teams"] = double(t.teams.size());
    state.counters["games"] = double(t.games.size());
    state.counters["file_bytes"] = double(bytes);
}

// The fields a QBJ file's tournament brings and VELK keeps (dates, the question set, a
// program's own objects), laid out from their compact text into the export's indentation:
// 64 fields of 224 to 5,579 bytes, 185 KB of text in all (415 KB as the export writes them).
void BM_QbjKeptFields(benchmark::State& state) {
    KeptFields fields;
    for (int i = 0; i < 64; ++i) {
        std::string json = R"({"name":"Field )" + std::to_string(i) + R"(","rounds":[)";
        for (int r = 0; r < 4 + i % 32 * 4; ++r) {
            if (r > 0) json += ',';
            json += R"({"n":)";
            json += std::to_string(r);
            json += R"(,"share":0.5,"ok":true,"note":null})";
        }
        json += R"(],"set":"caf\u00e9 \"2026\""})";
        fields.emplace_back("field_" + std::to_string(i), std::move(json));
    }
    size_t bytes = 0;
    for (auto _ : state) {
        JsonWriter w;
        w.beginObject();
        std::set<std::string> written;
        benchmark::DoNotOptimize(writeKeptFields(w, fields, written));
        w.endObject();
        bytes = w.text().size();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(bytes));
    state.counters["output_bytes"] = double(bytes);
}

// Five runs each, the median reported: a busy machine disturbs it least.
void options(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_QbjParseJson)->Apply(options);
BENCHMARK(BM_QbjImport)->Apply(options);
BENCHMARK(BM_QbjExport)->Apply(options);
BENCHMARK(BM_QbjExportGenerated)->Args({400, 3000})->Args({2000, 20000})->Apply(options);
BENCHMARK(BM_QbjKeptFields)->Apply(options)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace velk
