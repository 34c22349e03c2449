/*
 * Runs the print and schedule commands and checks the plain text they write. Reports are read from
 * the small stored fixture, or from a larger tournament written to a scratch folder when rounds
 * have to be told apart. The schedules here have too few teams to fill, so those tests are about
 * options, limits and exit codes rather than pairings. Bad options give code 2 with a message on
 * the error stream, a missing file code 1.
 */
#include "cli/cli.h"
#include "cli_capture.h"

#include "files/tournament_file.h"

#include "../reports/report_fixture.h"
#include "../reports/report_test_support.h"

#include <gtest/gtest.h>

#include <sstream>

namespace velk {
namespace {

const std::string kFixture = VELK_TEST_DATA "/small_mode3.tournament";

using Output = testing::CliRun;
const auto cli = testing::captureCli;

TEST(CliTextReports, PrintsEachQuickPrintReport) {
    // In the checks below, rfind with position 0 can match only at the very start, so it tests how
    // the text begins; find looks anywhere.
    const Output teams = cli({"print", "teams", kFixture});
    EXPECT_EQ(teams.code, 0) << teams.err;
    // Beta is an exhibition team, so Alpha's one game does not count for Alpha.
    EXPECT_EQ(teams.out.rfind("North\n#   Team", 0), 0u);
    EXPECT_EQ(teams.out.find("Alpha"), std::string::npos);
    const Output players = cli({"print", "individuals", kFixture});
    EXPECT_EQ(players.code, 0);
    // The newline before the rank ties the match to the start of a line, so Cy has to be ranked
    // first and not merely be listed.
    EXPECT_NE(players.out.find("\n1   Cy "), std::string::npos);
    const Output games = cli({"print", "games", kFixture});
    EXPECT_EQ(games.code, 0);
    // The full line is compared, with the padding of both columns and the trailing spaces after
    // OT.
    EXPECT_EQ(games.out, "Alpha                185    Beta                 120 OT   \n");
}

// print takes report's two options: only rounds MIN to MAX count, and G/N shows.
TEST(CliTextReports, PrintTakesTheRoundsAndTheGetsPerNegColumn) {
    testing::ScratchFolder folder;
    const std::string file = folder / "spring.tournament";
    Tournament t = testing::reportFixture();
    t.format.trackPowerNeg = 0; // so that G/N shows only with --gets-negs
    ASSERT_TRUE(writeTournament(t, file).ok());

    const Output all = cli({"print", "teams", file});
    ASSERT_EQ(all.code, 0) << all.err;
    EXPECT_EQ(all.out.find("G/N"), std::string::npos);
    // One run takes both options, which shows that they can be combined and follow the file name.
    const Output some = cli({"print", "teams", file, "--rounds", "2-3", "--gets-negs"});
    ASSERT_EQ(some.code, 0) << some.err;
    EXPECT_NE(some.out.find("G/N"), std::string::npos);
    EXPECT_NE(some.out, all.out);

    // The games list shows the round filter by itself: a game outside rounds 2 to 3 has to vanish
    // from it.
    const Output games = cli({"print", "games", file, "--rounds", "2-3"});
    ASSERT_EQ(games.code, 0) << games.err;
    EXPECT_EQ(games.out.find("Lakeside             310    Hillcrest"), std::string::npos);
    // The same search text has to be found without the filter. Otherwise a change of spacing would
    // let the check above pass for the wrong reason.
    EXPECT_NE(cli({"print", "games", file}).out.find("Lakeside             310    Hillcrest"),
              std::string::npos);

    // The three rows are an option without its value, a range that is not numbers and an unknown
    // option. Each must name the print command at the start of its message.
    for (const std::vector<std::string>& bad :
         std::vector<std::vector<std::string>>{{"print", "teams", file, "--rounds"},
                                               {"print", "teams", file, "--rounds", "a-b"},
                                               {"print", "teams", file, "--fast"}}) {
        const Output run = cli(bad);
        EXPECT_EQ(run.code, 2) << bad.back();
        EXPECT_EQ(run.err.rfind("velk-cli print: ", 0), 0u) << run.err;
    }
}

TEST(CliTextReports, ProposesSchedules) {
    // "roundrobin" is the older spelling and stays.
    for (const char* kind : {"round-robin", "roundrobin"}) {
        const Output robin = cli({"schedule", kind, kFixture});
        EXPECT_EQ(robin.code, 0) << kind;
        EXPECT_EQ(robin.out, " \n \nNorth\nToo few teams\n \n \n"); // one team in the only division
    }
    const Output swiss = cli({"schedule", "swiss", kFixture, "--no-repeat-avoidance"});
    EXPECT_EQ(swiss.code, 0);
    EXPECT_NE(swiss.out.find("Too few teams"), std::string::npos);
    // Asking for 0 rounds is accepted, unlike 0 rooms, which the next test shows refused.
    const Output random = cli({"schedule", "random", kFixture, "--rounds", "0", "--rooms", "2"});
    EXPECT_EQ(random.code, 0);
    EXPECT_EQ(random.out, "North\nToo few teams\n \n \n");
}

// Settings that give no random schedule at all are refused: the message on the error
// stream, no schedule, a failing exit code.
TEST(CliTextReports, RefusesRandomScheduleSettingsThatGiveNoSchedule) {
    // Messages are stored without the command name and the full stop, which are added when
    // comparing. The second row breaks both limits, with 1001 rounds and 0 rooms, and expects the
    // message about rounds, so that limit is checked first. In the last row -4 has to be read as a
    // value and not as an option.
    const struct {
        std::vector<std::string> options;
        std::string message;
    } cases[] = {
        {{"--rounds", "5000"}, "Number of rounds above 1000: choose fewer rounds"},
        {{"--rounds", "1001", "--rooms", "0"}, "Number of rounds above 1000: choose fewer rounds"},
        {{"--rooms", "0"}, "Room limit below 1: no room for a game"},
        {{"--rooms", "-4", "--rounds", "3"}, "Room limit below 1: no room for a game"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"schedule", "random", kFixture};
        // The options go after the file name, in the order of the row.
        args.insert(args.end(), c.options.begin(), c.options.end());
        const Output run = cli(args);
        EXPECT_EQ(run.code, 2) << c.message;
        EXPECT_EQ(run.err, "velk-cli schedule: " + c.message + ".\n");
        EXPECT_EQ(run.out, "");
    }
    // The most rounds, and one room, still make a schedule (here: of too few teams).
    EXPECT_EQ(cli({"schedule", "random", kFixture, "--rounds", "1000", "--rooms", "1"}).code, 0);
}

TEST(CliTextReports, RefusesBadArguments) {
    // These are refused for their arguments, although the fixture itself could be read.
    EXPECT_EQ(cli({"print", "everything", kFixture}).code, 2);
    EXPECT_EQ(cli({"schedule", "random", kFixture, "--rounds"}).code, 2);
    EXPECT_EQ(cli({"schedule", "random", kFixture, "--rounds", "x"}).code, 2);
    EXPECT_EQ(cli({"schedule", "random", kFixture, "--fast"}).code, 2);
    const Output missing = cli({"print", "teams", "/nonexistent.dat"});
    // Here the arguments are right and the file is missing, so the code is 1 and the message has
    // to name the path.
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("/nonexistent.dat"), std::string::npos);
    const std::string help = cli({"--help"}).out;
    EXPECT_NE(help.find("schedule round-robin|swiss|random"), std::string::npos);
    EXPECT_NE(help.find("print teams|individuals|games FILE [--rounds MIN-MAX] [--gets-negs]"),
              std::string::npos);
}

} // namespace
} // namespace velk
