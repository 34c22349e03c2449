// The tournament file on generated tournaments of three sizes. The floor is reading the same
// file and walking its lines without parsing them; load and save are measured against it.
#include "files/file_io.h"
#include "files/lines.h"
#include "files/tournament_file.h"
#include "synthetic_tournament.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include <unistd.h>

namespace velk {
namespace {

namespace fs = std::filesystem;

// A generated tournament, saved once into a folder of its own that goes at exit.
struct Sample {
    Tournament tournament;
    std::string path;
    int64_t bytes = 0;
    int64_t lines = 0;
};

class Samples {
public:
    ~Samples() {
        std::error_code ignored;
        if (!m_folder.empty()) fs::remove_all(m_folder, ignored);
    }

    const Sample& get(int teams, int games) {
        auto& slot = m_samples[{teams, games}];
        if (!slot) slot = make(teams, games);
        return *slot;
    }

    std::string folder() {
        if (m_folder.empty()) {
            m_folder = fs::temp_directory_path() / ("velk_bench." + std::to_string(::getpid()));
            fs::create_directories(m_folder);
        }
        return m_folder.string();
    }

private:
    std::unique_ptr<Sample> make(int teams, int games) {
        auto s = std::make_unique<Sample>();
        s->tournament = testing::makeSyntheticTournament({teams, games});
        s->path = folder() + "/" + std::to_string(teams) + "x" + std::to_string(games) +
                  ".tournament";
        const Status saved = writeTournament(s->tournament, s->path);
        if (!saved.ok()) {
            std::fprintf(stderr, "%s\n", saved.error.c_str());
            std::abort();
        }
        const FileBytes file = readWholeFile(s->path);
        s->bytes = int64_t(file.bytes->size());
        LineReader lines(*file.bytes);
        while (!lines.atEnd()) lines.next();
        s->lines = int64_t(lines.lineNumber());
        return s;
    }

    fs::path m_folder;
    std::map<std::pair<int, int>, std::unique_ptr<Sample>> m_samples;
};

Samples& samples() {
    static Samples instance;
    return instance;
}

const Sample& sampleFor(const benchmark::State& state) {
    return samples().get(int(state.range(0)), int(state.range(1)));
}

// Bytes and lines of the file per second, and the size of the tournament.
void setCounters(benchmark::State& state, const Sample& s) {
    state.SetBytesProcessed(state.iterations() * s.bytes);
    state.SetItemsProcessed(state.iterations() * s.lines);
    state.counters["teams"] = double(s.tournament.teams.size());
    state.counters["games"] = double(s.tournament.games.size());
    state.counters["file_bytes"] = double(s.bytes);
}

// The floor: the file read into memory and its lines walked, nothing parsed.
void BM_ReadLines(benchmark::State& state) {
    const Sample& s = sampleFor(state);
    for (auto _ : state) {
        const FileBytes file = readWholeFile(s.path);
        LineReader lines(*file.bytes);
        size_t total = 0;
        while (!lines.atEnd()) total += lines.next().size();
        benchmark::DoNotOptimize(total);
    }
    setCounters(state, s);
}

void BM_Load(benchmark::State& state) {
    const Sample& s = sampleFor(state);
    const Tournament current;
    for (auto _ : state) {
        Expected<Loaded> loaded = loadTournament(s.path, current);
        if (!loaded.ok()) state.SkipWithError(loaded.error().c_str());
        benchmark::DoNotOptimize(loaded);
    }
    setCounters(state, s);
}

// The text of the file alone, without touching the disk.
void BM_Serialize(benchmark::State& state) {
    const Sample& s = sampleFor(state);
    for (auto _ : state) {
        std::string text = serializeTournament(s.tournament);
        benchmark::DoNotOptimize(text);
    }
    setCounters(state, s);
}

// A whole save: the text, a temporary file, fsync of the file and its folder, the rename.
void BM_Save(benchmark::State& state) {
    const Sample& s = sampleFor(state);
    Tournament t = s.tournament;
    const std::string target = samples().folder() + "/save.tournament";
    for (auto _ : state) {
        const Status saved = writeTournament(t, target);
        if (!saved.ok()) state.SkipWithError(saved.error.c_str());
    }
    setCounters(state, s);
}

// Teams and games of the three sizes; every team has 10 players and every setting is on.
// Each runs five times and reports the median, which a busy machine disturbs least.
void sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"teams", "games"});
    b->Args({48, 300})->Args({400, 3000})->Args({2000, 20000});
    b->Unit(benchmark::kMillisecond);
    b->Repetitions(5)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_ReadLines)->Apply(sizes);
BENCHMARK(BM_Load)->Apply(sizes);
BENCHMARK(BM_Serialize)->Apply(sizes);
// The save waits for the disk, which CPU time would not show.
BENCHMARK(BM_Save)->Apply(sizes)->UseRealTime();

} // namespace
} // namespace velk
