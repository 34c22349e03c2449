/*
 * Runs the format and schedule phase commands through captureCli and checks the exit code,
 * standard output and standard error of each run. The fixture saves the worked twelve-team
 * tournament to a scratch folder and the commands work on that file; where a result is saved, a
 * second command lists or checks it. Exit code 1 answers a well-formed request that cannot be
 * carried out, and 2 answers malformed arguments. Expected schedules come from the library's own
 * functions, so those tests pin how the command passes its options on, not the pairings.
 */
#include "cli/cli.h"
#include "cli_capture.h"

#include "files/tournament_file.h"
#include "model/phases.h"
#include "schedule/formats.h"
#include "schedule/phase_schedule.h"
#include "worked_tournament.h"

#include "../reports/report_test_support.h"
#include "../schedule/schedule_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>

namespace velk {
namespace {

using Output = testing::CliRun;
const auto cli = testing::captureCli;

// Ends every line with a newline, the last one too, which is how the commands print them; an empty
// list gives an empty string.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

class CliFormats : public ::testing::Test {
  protected:
    // GoogleTest skips the test body after a fatal failure in SetUp, so no test runs against a
    // file that was not written.
    void SetUp() override { ASSERT_TRUE(writeTournament(worked, file).ok()); }

    // Members are initialized in the order they are declared: file is built from folder, so folder
    // has to stay above it.
    testing::ScratchFolder folder;
    Tournament worked = testing::makeWorkedTournament();
    const std::string file = folder / "worked.tournament";
};

TEST_F(CliFormats, ListsTheFormatsOneALine) {
    const Output run = cli({"format", "list"});
    ASSERT_EQ(run.code, 0) << run.err;
    std::string expected;
    // Built from standardFormats(), so a new format needs no edit here; the last check pins one
    // name by hand.
    for (const FormatInfo& f : standardFormats())
        expected += std::string(f.name) + " " + std::string(f.description) + "\n";
    EXPECT_EQ(run.out, expected);
    // rfind from position 0 can match only at the very start, so this asks whether the output
    // begins with that name; the trailing space keeps a longer name from passing.
    EXPECT_EQ(run.out.rfind("12-2x6-6/6 ", 0), 0u);
}

// The twelve teams are dealt 1 | 2 3 | 4 5 | 6 7 | 8 9 | 10 11 | 12 between the pools, so Pool A
// gets teams 1, 4, 5, 8, 9 and 12 (Aspen to Maple) and Pool B the rest. The format replaces the
// phases the file had, and its playoff pools start empty.
TEST_F(CliFormats, AppliesAFormatWithSnakeSeeding) {
    const std::string out = folder / "formatted.tournament";
    const Output run = cli({"format", "apply", file, out, "12-2x6-6/6", "--rooms", "6"});
    ASSERT_EQ(run.code, 0) << run.err;
    const Output listed = cli({"phases", out});
    EXPECT_EQ(listed.out, "Prelims (prelims): rounds 1-5\n"
                          "  Pool: Pool A (position 1): Aspen, Dogwood, Elm, Hazel, Ivy, Maple\n"
                          "  Pool: Pool B (position 2): Birch, Cedar, Fir, Ginkgo, Juniper, Larch\n"
                          "Playoffs (playoffs): rounds 6-8, carry over\n"
                          "  Pool: Championship (position 1):\n"
                          "  Pool: Consolation (position 2):\n");
}

TEST_F(CliFormats, RefusesAnUnknownFormatOrAnotherFieldSize) {
    const std::string ten = folder / "ten.tournament";
    Tournament tenTeams = testing::teamsNamed(10);
    ASSERT_TRUE(writeTournament(tenTeams, ten).ok());
    // An OUT of - is the standard output, so an empty out below shows that no tournament was
    // written.
    const Output wrongSize = cli({"format", "apply", ten, "-", "12-2x6-6/6"});
    EXPECT_EQ(wrongSize.code, 1);
    EXPECT_EQ(wrongSize.err,
              "velk-cli format: Format 12-2x6-6/6 is for 12 teams; this tournament has 10\n");
    EXPECT_TRUE(wrongSize.out.empty());
    const Output unknown = cli({"format", "apply", file, "-", "13-odd"});
    EXPECT_EQ(unknown.code, 1);
    EXPECT_NE(unknown.err.find("no standard format named '13-odd'"), std::string::npos);
    // Each call is wrong in its form, hence code 2: no room at all, an option that belongs to
    // schedule phase, no subcommand, an unknown --by, and --rooms without its number. The first
    // entry spells out its type so that the element type of the list can be deduced.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"format", "apply", file, "-", "12-2x6-6/6", "--rooms", "0"},
          {"format", "apply", file, "-", "12-2x6-6/6", "--by", "room"},
          {"format"},
          {"schedule", "phase", file, "Prelims", "--by", "day"},
          {"schedule", "phase", file, "Prelims", "--rooms"}}) {
        const Output bad = cli(args);
        EXPECT_EQ(bad.code, 2) << ::testing::PrintToString(args);
        EXPECT_FALSE(bad.err.empty());
    }
}

TEST_F(CliFormats, RefusesARoomNameTooLongForTheTournamentFile) {
    const std::string out = folder / "out.tournament";
    // Two names split at the comma: the first is fine and only the second, at 70,000 characters,
    // is over the limit, so the check has to look past the first name.
    const std::string rooms = "Library," + std::string(70000, 'r');
    const std::string tooLong =
        "'" + std::string(200, 'r') + "...' is longer than 65,536 characters.\n";
    testing::expectRefusedWithoutWriting(
        {
            {{"format", "apply", file, out, "12-2x6-6/6", "--room-names", rooms},
             2,
             "velk-cli format: " + tooLong},
            {{"schedule", "phase", file, "Prelims", "--room-names", rooms, "--save", out},
             2,
             "velk-cli schedule: " + tooLong},
        },
        out);
}

// A phase whose pools list a team twice or in two pools, or whose schedule would run past
// the last round a tournament file holds, is refused: nothing printed, nothing saved.
TEST_F(CliFormats, RefusesToScheduleAPhaseThatCannotBeScheduled) {
    const struct {
        const char* name;
        // Applied to the Playoffs, whose pools are stored with Consolation at index 0 and
        // Championship at index 1, the reverse of their positions.
        std::function<void(Phase&)> change;
        std::string message;
    } cases[] = {
        {"repeated",
         [](Phase& p) { p.pools[1].teams.insert(p.pools[1].teams.end(), 20000, testing::Aspen); },
         "Pool \"Championship\" of phase \"Playoffs\" lists team \"Aspen\" more than once."},
        {"two-pools", [](Phase& p) { p.pools[0].teams.push_back(testing::Aspen); },
         "Team \"Aspen\" is in two pools of phase \"Playoffs\": \"Consolation\" and "
         "\"Championship\"."},
        {"last-round",
         [](Phase& p) {
             // The phase is left with one round, the highest there is, while a pool of six without
             // carry-over needs five; its second round would already be 2,147,483,648.
             p.firstRound = p.lastRound = kHighestRound;
             p.carryOver = false;
         },
         "The schedule of phase \"Playoffs\" would run past round 2,147,483,647, the last round "
         "a tournament file holds; give the phase earlier rounds."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so that one case's damage does not reach the next.
        Tournament t = worked;
        c.change(t.phases[1]);
        const std::string in = folder / (std::string(c.name) + ".tournament");
        ASSERT_TRUE(writeTournament(t, in).ok());
        const std::string out = folder / "out.tournament";
        // Refused both when the schedule is only printed and when it is to be saved, so the check
        // cannot sit on the saving path alone.
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"schedule", "phase", in, "Playoffs"},
              {"schedule", "phase", in, "Playoffs", "--rooms", "2", "--save", out}}) {
            const Output run = cli(args);
            EXPECT_EQ(run.code, 1);
            EXPECT_EQ(run.err, "velk-cli schedule: " + c.message + "\n");
            EXPECT_EQ(run.out, "");
            EXPECT_FALSE(std::filesystem::exists(out));
        }
    }
}

TEST_F(CliFormats, PrintsAPhaseScheduleByRoundRoomOrTeam) {
    // The same request as the command line below: phase index 1 is the Playoffs, with two rooms
    // named Gym and Hall.
    const std::vector<ScheduledGame> games = schedulePhase(worked, 1, 2, {"Gym", "Hall"}).games;
    const struct {
        const char* by;
        std::string text;
    } cases[] = {
        {nullptr, joined(phaseScheduleText(worked, 1, games))},
        {"room", joined(roomScheduleText(worked, games))},
        {"team", joined(teamScheduleText(worked, games))},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"schedule", "phase", file,           "playoffs",
                                      "--rooms",  "2",     "--room-names", "Gym,Hall"};
        // A null by leaves the option out, which shows that rounds are the default order.
        if (c.by) args.insert(args.end(), {"--by", c.by});
        const Output run = cli(args);
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(run.out, c.text) << (c.by ? c.by : "round");
    }
    // Guards the expected text itself: if the library dropped the room names, the comparisons
    // above would still agree.
    EXPECT_NE(cases[0].text.find("Gym  "), std::string::npos);
    const Output missing = cli({"schedule", "phase", file, "Semifinals"});
    EXPECT_EQ(missing.code, 1);
    EXPECT_EQ(missing.err, "velk-cli schedule: the tournament has no phase named 'Semifinals'.\n");
}

TEST_F(CliFormats, SavesTheScheduleWithTheTournament) {
    const std::string out = folder / "scheduled.tournament";
    const Output saved = cli({"schedule", "phase", file, "Playoffs", "--save", out});
    ASSERT_EQ(saved.code, 0) << saved.err;
    EXPECT_EQ(saved.out,
              joined(phaseScheduleText(worked, 1, schedulePhase(worked, 1, 0, {}).games)));
    // check prints counts of teams, players and games, so equal output shows that scheduled games
    // are not counted as games played.
    EXPECT_EQ(cli({"check", out}).out, cli({"check", file}).out);
    // With the tournament on the standard output, the schedule goes to the standard error.
    const Output piped = cli({"schedule", "phase", file, "Playoffs", "--save", "-"});
    ASSERT_EQ(piped.code, 0) << piped.err;
    EXPECT_EQ(piped.err, saved.out);
    EXPECT_FALSE(piped.out.empty());
}

} // namespace
} // namespace velk
