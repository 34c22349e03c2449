#include "cli/cli.h"
#include "cli_capture.h"

#include <gtest/gtest.h>

#include <sstream>

namespace velk {
namespace {

const std::string kFixture = VELK_TEST_DATA "/small_mode3.tournament";

using Output = testing::CliRun;
const auto cli = testing::captureCli;

TEST(CliTextReports, PrintsEachQuickPrintReport) {
    const Output teams = cli({"print", "teams", kFixture});
    EXPECT_EQ(teams.code, 0) << teams.err;
    // Beta is an exhibition team, so Alpha's one game does not count for Alpha.
    EXPECT_EQ(teams.out.rfind("North\n#   Team", 0), 0u);
    EXPECT_EQ(teams.out.find("Alpha"), std::string::npos);
    const Output players = cli({"print", "individuals", kFixture});
    EXPECT_EQ(players.code, 0);
    EXPECT_NE(players.out.find("\n1   Cy "), std::string::npos);
    const Output games = cli({"print", "games", kFixture});
    EXPECT_EQ(games.code, 0);
    EXPECT_EQ(games.out, "Alpha                185    Beta                 120 OT   \n");
}

TEST(CliTextReports, ProposesSchedules) {
    const Output robin = cli({"schedule", "roundrobin", kFixture});
    EXPECT_EQ(robin.code, 0);
    EXPECT_EQ(robin.out, " \n \nNorth\nToo few teams\n \n \n"); // one team in the only division
    const Output swiss = cli({"schedule", "swiss", kFixture, "--no-repeat-avoidance"});
    EXPECT_EQ(swiss.code, 0);
    EXPECT_NE(swiss.out.find("Too few teams"), std::string::npos);
    const Output random = cli({"schedule", "random", kFixture, "--rounds", "0", "--rooms", "2"});
    EXPECT_EQ(random.code, 0);
    EXPECT_EQ(random.out, "North\nToo few teams\n \n \n");
}

TEST(CliTextReports, RefusesBadArguments) {
    EXPECT_EQ(cli({"print", "everything", kFixture}).code, 2);
    EXPECT_EQ(cli({"schedule", "random", kFixture, "--rounds"}).code, 2);
    EXPECT_EQ(cli({"schedule", "random", kFixture, "--rounds", "x"}).code, 2);
    EXPECT_EQ(cli({"schedule", "random", kFixture, "--fast"}).code, 2);
    const Output missing = cli({"print", "teams", "/nonexistent.dat"});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("/nonexistent.dat"), std::string::npos);
    EXPECT_NE(cli({"--help"}).out.find("schedule roundrobin|swiss|random"), std::string::npos);
}

} // namespace
} // namespace velk
