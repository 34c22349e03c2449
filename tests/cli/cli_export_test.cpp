// velk-cli's spreadsheet commands: export games|teams|individuals, game add, print final and
// the Final Standings page of report.
#include "cli_capture.h"

#include "files/tournament_file.h"
#include "model/score_only.h"
#include "reports/csv_export.h"
#include "reports/quickprint_text.h"
#include "score_only_tournament.h"

#include "../reports/report_test_support.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

using testing::captureCli;
using testing::readBytes;

// Gives each test its own scratch folder and a tournament of games known by their scores, held
// both in memory and in a file. Commands work on the file, while expected values are computed from
// the copy in memory.
class CliExport : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(writeTournament(phases, file).ok()); }

    Tournament load(const std::string& path) {
        Expected<Loaded> loaded = loadTournament(path, Tournament{});
        EXPECT_TRUE(loaded.ok());
        // The check above records a failure without stopping the test, so a failed load returns an
        // empty tournament instead of reading a result that is not there.
        return loaded.ok() ? std::move(loaded->tournament) : Tournament{};
    }

    // Must stay above the file path, which is built from it during initialization.
    testing::ScratchFolder folder;
    Tournament phases = testing::makeScoreOnlyPhases();
    const std::string file = folder / "scores.tournament";
};

TEST_F(CliExport, WritesTheCsvOfGamesTeamsAndPlayers) {
    const std::string out = folder / "games.csv";
    const testing::CliRun games = captureCli({"export", "games", file, out});
    EXPECT_EQ(games.code, 0) << games.err;
    EXPECT_EQ(games.out, "");
    // The expected text comes from the library's own CSV functions, so this tests that the command
    // picks the right export and that the tournament survives saving and loading, not the CSV
    // layout itself.
    EXPECT_EQ(readBytes(out), gamesCsv(phases));
    // To the standard output, one phase.
    EXPECT_EQ(captureCli({"export", "games", file, "-", "--phase", "Final"}).out,
              gamesCsv(phases, 1));
    EXPECT_EQ(captureCli({"export", "teams", file, "-"}).out, teamsCsv(phases));
    EXPECT_EQ(captureCli({"export", "individuals", file, "-"}).out, individualsCsv(phases));

    // A phase the tournament lacks is exit code 1; an option that this export does not take, as
    // with --rounds below, is a usage error with code 2.
    const testing::CliRun noPhase = captureCli({"export", "games", file, "-", "--phase", "Semis"});
    EXPECT_EQ(noPhase.code, 1);
    EXPECT_EQ(noPhase.err, "velk-cli export: the tournament has no phase named 'Semis'.\n");
    const testing::CliRun rounds = captureCli({"export", "games", file, "-", "--rounds", "1-2"});
    EXPECT_EQ(rounds.code, 2);
    EXPECT_TRUE(rounds.err.starts_with("velk-cli export: games takes only --phase.\n"));
    // The parent folder was never made, so the write itself fails.
    const testing::CliRun unwritable =
        captureCli({"export", "teams", file, folder / "no such folder/teams.csv"});
    EXPECT_EQ(unwritable.code, 1);
    EXPECT_TRUE(unwritable.err.starts_with("Could not save ")) << unwritable.err;
}

TEST_F(CliExport, GameAddStoresAGameKnownByItsScoresOnly) {
    const std::string out = folder / "added.tournament";
    const testing::CliRun added = captureCli({"game", "add", file, out, "Pine", "205", "Rowan",
                                              "200", "--round", "5", "--overtime", "--tuh", "22"});
    EXPECT_EQ(added.code, 0) << added.err;
    EXPECT_EQ(added.out, "added game 7 (round 5, scores only): Pine 205, Rowan 200\n");
    Tournament t = load(out);
    ASSERT_EQ(t.games.size(), phases.games.size() + 1);
    // Built in memory with the same scores and round, then given the fields that the options set,
    // so that the stored game is compared as a whole.
    GameStats want = scoreOnlyGame(testing::Pine, 205, testing::Rowan, 200, 5);
    want.gameId = "7"; // the next number, as Game Entry gives it
    want.overtime = 1;
    want.tossUpsHeard = 22;
    EXPECT_EQ(t.games.back(), want);

    // W and L: a forfeit that the first team won; --id names the game.
    ASSERT_EQ(
        captureCli({"game", "add", out, out, "Yew", "W", "Oak", "L", "--round", "5", "--id", "F1"})
            .code,
        0);
    t = load(out);
    EXPECT_EQ(t.games.back().gameId, "F1");
    EXPECT_EQ(t.games.back().forfeit, 1);
    EXPECT_EQ(t.games.back().teamA, testing::Yew);
    EXPECT_TRUE(isScoreOnly(t.games.back()));

    // A fresh path, because the earlier output exists by now and the check that nothing was
    // written would fail on it.
    const std::string refused = folder / "refused.tournament";
    testing::expectRefusedWithoutWriting(
        {
            {{"game", "add", file, refused, "Pine", "205", "Rowan", "200"},
             2,
             "velk-cli game: --round needs the round the game was played in."},
            {{"game", "add", file, refused, "Pine", "many", "Rowan", "200", "--round", "1"},
             2,
             "velk-cli game: the scores must be whole numbers, or W and L for a forfeit"},
            {{"game", "add", file, refused, "Pine", "1", "Rowan", "2", "--round", "x"},
             2,
             "velk-cli game: --round needs a whole number."},
            {{"game", "add", file, refused, "Pine", "1", "Rowan", "2", "--round", "1", "--id"},
             2,
             "velk-cli game: --id needs the game's number."},
            {{"game", "add", file, refused, "Elm", "1", "Rowan", "2", "--round", "1"},
             1,
             "velk-cli game: the tournament has no team named 'Elm'."},
            {{"game", "add", file, refused, "Pine", "1", "Pine", "2", "--round", "1"},
             1,
             "velk-cli game: both teams are 'Pine'; a game is between two teams."},
        },
        refused);
}

// The printed text must be the report library's lines, each ended by a newline. The report command
// takes its output as a name prefix, so "plain" would give plain_final.html; that page appears
// only when --final-standings is given, which is why both runs are needed.
TEST_F(CliExport, PrintFinalAndTheFinalStandingsPage) {
    const testing::CliRun final = captureCli({"print", "final", file});
    EXPECT_EQ(final.code, 0);
    std::string want;
    for (const std::string& line : buildFinalStandingsText(phases))
        want += line + "\n";
    EXPECT_EQ(final.out, want);

    ASSERT_EQ(captureCli({"report", file, folder / "plain"}).code, 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "plain_final.html"));
    ASSERT_EQ(captureCli({"report", file, folder / "set", "--final-standings"}).code, 0);
    // Looks for a single cell of the page, leaving the rest of its markup free to change.
    EXPECT_NE(readBytes(folder / "set_final.html").find(">Title</td>"), std::string::npos);
}

} // namespace
} // namespace velk
