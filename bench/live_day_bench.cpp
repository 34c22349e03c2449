// The pages that follow a live day (watch/page_poster.h): in a 24-team round robin at half
// time (11 rounds, 132 games), one room file arrives; its game is imported, the report set
// written anew and posted with the list of what the server has, to a server in memory.
// Measured: the import, the pages, their checksums and the upload of the changed ones. The
// counters say what that post sent against the whole set.
#include "posting/posting_manifest.h"
#include "posting/web_posting.h"
#include "qbj/qbj_games.h"
#include "recording_ftp_session.h"
#include "synthetic_tournament.h"

#include <benchmark/benchmark.h>

#include <string>

namespace velk {
namespace {

constexpr int kTeams = 24;
constexpr int kRoundsPlayed = 11;

// Round r of the circle method: team `fixed` stays, the others turn.
std::pair<int32_t, int32_t> pairing(int round, int game) {
    const int n = kTeams - 1;
    if (game == 0) return {n, round % n};
    return {(round + game) % n, (round - game + n) % n};
}

std::string side(const Tournament& t, int32_t team, int tossUps) {
    std::string players;
    for (int32_t p = 0; p < 4; ++p)
        players += std::string(p == 0 ? "" : ", ") + R"({"player": {"name": ")" +
                   t.playerName(team, p) + R"("}, "tossups_heard": 20, "answer_counts": [)" +
                   R"({"answer": {"value": 10}, "number": )" + std::to_string(tossUps) + "}]}";
    return R"({"team": {"name": ")" + t.teamName(team) + R"("}, "bonus_points": 40,)" +
           R"( "match_players": [)" + players + "]}";
}

std::string roomFile(const Tournament& t, int round, int game) {
    const auto [a, b] = pairing(round, game);
    return R"({"_round": )" + std::to_string(round + 1) +
           R"(, "tossups_read": 20, "match_teams": [)" + side(t, a, 2) + ", " + side(t, b, 1) +
           "]}";
}

struct HalfDay {
    Tournament t;
    PostingManifest manifest; // the server has the pages of the half day
};

const HalfDay& halfDay() {
    static const HalfDay day = [] {
        HalfDay d;
        Tournament& t = d.t;
        t = testing::makeSyntheticTournament({kTeams, 0, 6, kBonusAutomatic});
        t.questionValues = {15, 10, -5, 0};
        std::vector<std::pair<std::string, std::string>> files;
        for (int round = 0; round < kRoundsPlayed; ++round)
            for (int game = 0; game < kTeams / 2; ++game)
                files.emplace_back("room.qbj", roomFile(t, round, game));
        const RoomBatch batch = parseRoomFiles(files);
        importRoomGames(t, batch, {}, {});
        TourneyFormat& f = t.format;
        f.postingProtocol = kProtocolSftp;
        f.ftpHost = "stats.example.org";
        f.ftpUser = "director";
        f.ftpPassword = "s3cret";
        f.ftpDirectory = "www";
        f.ftpBaseName = "day";
        f.includeRoundReports = 1;
        testing::RecordingFtp ftp;
        postToWeb(t, "", ftp.factory(), {[](const PostingMessage&) {}, {}, {}}, &d.manifest);
        return d;
    }();
    return day;
}

void BM_PostAfterOneNewGame(benchmark::State& state) {
    const std::vector<std::pair<std::string, std::string>> file = {
        {"Round 12_room 1.qbj", roomFile(halfDay().t, kRoundsPlayed, 0)}};
    PostingTally tally;
    for (auto _ : state) {
        state.PauseTiming();
        Tournament t = halfDay().t;
        PostingManifest manifest = halfDay().manifest;
        testing::RecordingFtp ftp;
        state.ResumeTiming();
        importRoomGames(t, parseRoomFiles(file), {}, {});
        postToWeb(t, "", ftp.factory(), {[](const PostingMessage&) {}, {}, {}}, &manifest);
        tally = manifest.last;
    }
    if (tally.sent == 0) state.SkipWithError("nothing was posted");
    state.counters["games"] = double(halfDay().t.games.size() + 1);
    state.counters["files_sent"] = double(tally.sent);
    state.counters["files_all"] = double(tally.files);
    state.counters["bytes_sent"] = double(tally.bytesSent);
    state.counters["bytes_all"] = double(tally.bytes);
}

BENCHMARK(BM_PostAfterOneNewGame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
} // namespace velk
