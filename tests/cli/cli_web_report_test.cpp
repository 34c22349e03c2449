#include "cli/cli.h"
#include "cli_capture.h"

#include "files/tournament_file.h"

#include "../reports/report_fixture.h"
#include "../reports/report_test_support.h"

#include <gtest/gtest.h>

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
        ASSERT_TRUE(writeTournament(t, m_file).ok());
    }
    ScratchFolder m_folder;
    const std::string m_file = m_folder / "spring.tournament";
};

TEST_F(CliWebReport, WritesTheSet) {
    const Output run = cli({"report", m_file, m_folder / "Spring Open"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, "Report has been generated\n");
    const std::string standings = readBytes(m_folder / "Spring Open_standings.html");
    EXPECT_NE(standings.find("<A HREF=Spring%20Open_teamdetail.html#t0>Lakeside</A>"),
              std::string::npos);
    EXPECT_EQ(standings.find("G/N"), std::string::npos);
    // A loaded tournament reports every round.
    EXPECT_NE(readBytes(m_folder / "Spring Open_games.html").find("Lakeside 310"), std::string::npos);
}

TEST_F(CliWebReport, OptionsSetTheRoundsAndTheGetsPerNegColumn) {
    const Output run = cli({"report", m_file, m_folder / "r", "--gets-negs", "--rounds", "2-3"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(readBytes(m_folder / "r_standings.html").find("<B>G/N</B>"), std::string::npos);
    const std::string games = readBytes(m_folder / "r_games.html");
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
