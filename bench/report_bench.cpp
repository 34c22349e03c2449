// The full web report set of generated tournaments of three sizes, written to a scratch
// folder: statistics, the seven pages and the style sheet copy, as Full Web Report and Post
// to Web run it.
#include "reports/report_set.h"
#include "synthetic_tournament.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace velk {
namespace {

namespace fs = std::filesystem;

// One scratch folder for the whole run, removed at exit.
const fs::path& scratchFolder() {
    struct Folder {
        fs::path path =
            fs::temp_directory_path() / ("velk-report-bench-" + std::to_string(::getpid()));
        Folder() {
            fs::create_directories(path);
            std::ofstream(path / "house.css", std::ios::binary) << "BODY { font-family: serif; }\r\n";
        }
        ~Folder() {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    return folder.path;
}

// Each pass writes a set of its own, as a user's run finds the pages of the last run long
// since on the disk. Writing over the set of the pass just before would time the wait for
// the disk to take those pages, which truncating a file in the middle of being written back
// has to sit out; the sets of earlier passes are removed with the clock stopped.
void BM_ReportSet(benchmark::State& state) {
    Tournament t = testing::makeSyntheticTournament({int(state.range(0)), int(state.range(1))});
    t.format.styleSheetFile = (scratchFolder() / "house.css").string();
    const fs::path folder = scratchFolder() / ("size" + std::to_string(state.range(0)));
    int64_t pass = 0;
    uintmax_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(folder);
        fs::create_directories(folder);
        const std::string base = (folder / ("set" + std::to_string(++pass))).string();
        state.ResumeTiming();
        const ReportSetResult result = writeReportSet(t, base);
        if (!result.ok()) state.SkipWithError(result.failedFiles.front().reason.c_str());
        state.PauseTiming();
        bytes = 0;
        for (const std::string& file : result.writtenFiles) bytes += fs::file_size(file);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
    state.counters["page_bytes"] = double(bytes);
}
BENCHMARK(BM_ReportSet)
    ->Args({48, 300})
    ->Args({400, 3000})
    ->Args({2000, 20000})
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velk
