/*
 * Runs the report command line against a tournament saved in a scratch folder, then reads back the
 * exit code, both output streams and the pages on disk. The fixture's SetUp saves the tournament
 * before a test body starts, and the tests pass its path to cli. Exit code 0 means the report was
 * written, 1 that a file could not be read or created, and 2 that the arguments were refused.
 */
#include "cli/cli.h"
#include "cli_capture.h"

#include "files/tournament_file.h"

#include "../reports/report_fixture.h"
#include "../reports/report_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace velk {
namespace {

using testing::readBytes;
using testing::ScratchFolder;

using Output = testing::CliRun;
const auto cli = testing::captureCli;

class CliWebReport : public ::testing::Test {
protected:
    void SetUp() override {
        Tournament t = testing::reportFixture();
        t.format.trackPowerNeg = 0; // so that G/N shows only with --gets-negs
        // A fatal failure here makes GoogleTest skip the test body, so no test runs on a file that
        // was never saved.
        ASSERT_TRUE(writeTournament(t, m_file).ok());
    }
    ScratchFolder m_folder;
    // Built from m_folder, so it must stay declared after it: members are initialised in the order
    // of their declaration.
    const std::string m_file = m_folder / "spring.tournament";
};

TEST_F(CliWebReport, WritesTheSet) {
    const Output run = cli({"report", m_file, m_folder / "Spring Open"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, "Report has been generated\n");
    const std::string standings = readBytes(m_folder / "Spring Open_standings.html");
    // The space stays in the file name on disk but must be %20 in the link, because the HREF value
    // has no quotes and would end at a space.
    EXPECT_NE(standings.find("<A HREF=Spring%20Open_teamdetail.html#t0>Lakeside</A>"),
              std::string::npos);
    EXPECT_EQ(standings.find("G/N"), std::string::npos);
    // A loaded tournament reports every round.
    EXPECT_NE(readBytes(m_folder / "Spring Open_games.html").find("Lakeside 310"), std::string::npos);
}

// A file whose settings name files elsewhere: the report says what it replaced, writes
// every page into its folder, and copies the style sheet only with --style-sheet.
TEST_F(CliWebReport, AHostileSettingsSectionStaysInsideTheReportFolder) {
    const std::string sheet = m_folder / "secret.txt";
    testing::writeBytes(sheet, "private");
    Expected<Loaded> hostile =
        loadTournament(VELK_TEST_DATA "/hostile_settings.tournament", Tournament{});
    ASSERT_TRUE(hostile.ok());
    hostile->tournament.format.styleSheetFile = sheet;
    const std::string file = m_folder / "hostile.tournament";
    ASSERT_TRUE(writeTournament(hostile->tournament, file).ok());
    std::string text = readBytes(file);
    // The name is changed in the saved text, so it reaches the command by way of loading. 11 is
    // the length of "_games.html", and only the first occurrence is replaced.
    text.replace(text.find("_games.html"), 11, "../victim/victim2.txt");
    testing::writeBytes(file, text);

    const std::string base = m_folder / "out/set";
    // The folder must exist before the run: a base path in a missing folder ends with code 1, as
    // the failure test below shows.
    std::filesystem::create_directory(m_folder / "out");
    const Output run = cli({"report", file, base});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "The Scoreboard file name '../victim/victim2.txt' must be a plain file "
                       "name: no folders ('/' or '\\'), not '.' or '..', no control characters "
                       "and no prefix such as 'http:'. '_games.html' is used instead.\n"
                       "The style sheet '" + sheet + "' that the file names is not copied; add "
                       "--style-sheet to copy it.\n");
    // Counted before the second run, which adds the style sheet to the same folder.
    EXPECT_EQ(testing::filesIn(m_folder / "out").size(), 6u); // no round reports, no style sheet
    EXPECT_FALSE(std::filesystem::exists(m_folder / "victim"));

    const Output chosen = cli({"report", file, base, "--style-sheet"});
    EXPECT_EQ(chosen.code, 0) << chosen.err;
    EXPECT_EQ(readBytes(base + "_style.css"), "private");
}

TEST_F(CliWebReport, OptionsSetTheRoundsAndTheGetsPerNegColumn) {
    const Output run = cli({"report", m_file, m_folder / "r", "--gets-negs", "--rounds", "2-3"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(readBytes(m_folder / "r_standings.html").find("<B>G/N</B>"), std::string::npos);
    const std::string games = readBytes(m_folder / "r_games.html");
    // This text is on the page when every round is reported, so its absence shows that the range
    // was applied.
    EXPECT_EQ(games.find("Lakeside 310"), std::string::npos);
    EXPECT_NE(games.find("Rock &amp; Roll 210"), std::string::npos);
}

TEST_F(CliWebReport, FailuresAndBadArguments) {
    const Output unwritable = cli({"report", m_file, m_folder / "missing/r"});
    EXPECT_EQ(unwritable.code, 1);
    EXPECT_EQ(unwritable.out, "");
    EXPECT_NE(unwritable.err.find(m_folder / "missing/r_standings.html: could not create the file"),
              std::string::npos);

    EXPECT_EQ(cli({"report", m_folder / "none.tournament", m_folder / "r"}).code, 1);
    // The first list spells out its type because the loop cannot deduce an element type from
    // nested braces alone.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"report", m_file},
          {"report", m_file, m_folder / "r", "--rounds"},
          {"report", m_file, m_folder / "r", "--rounds", "3"},
          {"report", m_file, m_folder / "r", "--rounds", "a-b"},
          {"report", m_file, m_folder / "r", "--fast"}}) {
        const Output bad = cli(args);
        EXPECT_EQ(bad.code, 2) << args.back();
        EXPECT_NE(bad.err.find("velk-cli report"), std::string::npos);
    }
    EXPECT_NE(cli({"--help"}).out.find("report FILE BASEPATH [--rounds MIN-MAX] [--gets-negs]"),
              std::string::npos);
}

} // namespace
} // namespace velk
