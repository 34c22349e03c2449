/*
 * Runs the advance and rule commands in-process on files in a scratch folder, and checks the teams
 * they place, the messages they print and that a refused command leaves no output file. Each test
 * starts from the worked prelims, changed in memory where a case needs it. The fixture writes that
 * tournament out and adds the advancement rules through the command line itself, so a fault in
 * rule add shows up here too. The result is then read from the captured output or by loading the
 * written file.
 */
#include "cli/cli.h"
#include "cli_capture.h"

#include "files/tournament_file.h"
#include "worked_tournament.h"

#include "../reports/report_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace velk {
namespace {

using Output = testing::CliRun;
const auto cli = testing::captureCli;

class CliAdvance : public ::testing::Test {
  protected:
    using Rule = std::vector<std::string>;

    // Writes t to a file of the scratch folder with the rules added to its playoffs by the
    // command line, one command a rule.
    std::string withRules(Tournament t, const std::string& name, const std::vector<Rule>& rules) {
        // Two files, so that the tournament without rules stays as it was written while the ruled
        // copy is built up.
        const std::string bare = folder / (name + "-bare.tournament");
        const std::string ruled = folder / (name + ".tournament");
        EXPECT_TRUE(writeTournament(t, bare).ok());
        for (size_t i = 0; i < rules.size(); ++i) {
            // The first command reads the bare file and writes the ruled one; each later command
            // reads and writes the ruled file, so the rules pile up in the order given. With no
            // rules at all nothing would write the ruled file, so callers pass at least one.
            std::vector<std::string> args{"rule", "add", i == 0 ? bare : ruled, ruled, "playoffs"};
            args.insert(args.end(), rules[i].begin(), rules[i].end());
            const Output run = cli(args);
            EXPECT_EQ(run.code, 0) << run.err;
        }
        return ruled;
    }
    // The worked tournament's: places 1-3 to Championship, 4-6 to Consolation.
    std::string withPlacesRules(Tournament t, const std::string& name) {
        // The phase and the second pool are given in lower case here and print as Playoffs and
        // Consolation, so names are matched without regard to case.
        return withRules(t, name,
                         {{"--places", "1-3", "--to", "Championship"},
                          {"--places", "4-6", "--to", "consolation"}});
    }

    // Declared before out, whose initializer uses it: members are initialized in the order they
    // are declared.
    testing::ScratchFolder folder;
    const std::string out = folder / "out.tournament";
};

// Six places in each of two pools make twelve lines, pool by pool in order of place. The whole
// output is compared, so a change of wording or order fails here.
TEST_F(CliAdvance, AdvancesByTheRulesIntoTheFixturesPools) {
    const Output run =
        cli({"advance", withPlacesRules(testing::makeWorkedPrelims(), "prelims"), out, "Playoffs"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, "Pool A, place 1: Aspen -> Championship\n"
                       "Pool A, place 2: Birch -> Championship\n"
                       "Pool A, place 3: Cedar -> Championship\n"
                       "Pool A, place 4: Dogwood -> Consolation\n"
                       "Pool A, place 5: Elm -> Consolation\n"
                       "Pool A, place 6: Fir -> Consolation\n"
                       "Pool B, place 1: Hazel -> Championship\n"
                       "Pool B, place 2: Ginkgo -> Championship\n"
                       "Pool B, place 3: Ivy -> Championship\n"
                       "Pool B, place 4: Juniper -> Consolation\n"
                       "Pool B, place 5: Larch -> Consolation\n"
                       "Pool B, place 6: Maple -> Consolation\n");
    const Expected<Loaded> made = loadTournament(out, Tournament{});
    ASSERT_TRUE(made.ok());
    // The fixture's full tournament already has its playoff pools filled, so equal phases mean the
    // command put the same teams in the same pools, and equal games mean it left the results
    // alone. The two rules must also still be in the saved file.
    const Tournament worked = testing::makeWorkedTournament();
    EXPECT_EQ(made->tournament.phases, worked.phases);
    EXPECT_EQ(made->tournament.games, worked.games);
    EXPECT_EQ(made->tournament.advanceRules.size(), 2u);
}

// The cut falls between places 3 and 4, so two teams level at 3-2 (3 of 5 games, 0.600) would go
// to different pools. Without a decision rule the command must name them and stop.
TEST_F(CliAdvance, ATieAtTheCutIsListedUntilADecisionRuleIsGiven) {
    Tournament tied = testing::makeWorkedPrelims();
    testing::makeCutTie(tied);
    const std::string file = withPlacesRules(tied, "tied");

    const Output refused = cli({"advance", file, out, "Playoffs"});
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(refused.err,
              "velk-cli advance: Cedar and Dogwood are tied for place 3 of Pool A (3-2, 0.600).\n"
              "velk-cli advance: decide the ties with --decide head-to-head or --decide order; "
              "nothing was written.\n");
    // Has to be checked before the loop below, whose successful runs create this file.
    EXPECT_FALSE(std::filesystem::exists(out));

    // Cedar won their game; Dogwood has the better margin, the figure after points per game.
    const std::pair<const char*, const char*> decisions[] = {{"head-to-head", "Cedar"},
                                                             {"order", "Dogwood"}};
    // The two decision rules pick different teams for the same tie, which shows that the option
    // given is the one applied. The second run writes over the output of the first.
    for (const auto& [rule, third] : decisions) {
        const Output run = cli({"advance", file, out, "Playoffs", "--decide", rule});
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_NE(run.out.find(std::string("Pool A, place 3: ") + third + " -> Championship\n"),
                  std::string::npos)
            << run.out;
    }
}

// One wildcard is offered to the two teams in third place, so a tie between them has to be split.
// They come from different pools and have no game between them, so head-to-head has nothing to go
// on, and the command fails even though a decision rule was given.
TEST_F(CliAdvance, WildcardRulesAndTiesNoDecisionRuleSplits) {
    const std::string file = withRules(testing::makeWorkedPrelims(), "wild",
                                       {{"--places", "1-2", "--to", "Championship"},
                                        {"--wildcard", "1", "--place", "3", "--to", "Championship"},
                                        {"--places", "3-6", "--to", "Consolation"}});
    // Cedar and Ivy, third in their pools, never met and are alike in every figure.
    const Output run = cli({"advance", file, out, "Playoffs", "--decide", "head-to-head"});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(
        run.err,
        "velk-cli advance: Cedar and Ivy are tied for the wildcards of place 3 across the pools "
        "(3-2, 0.600). Head-to-head does not separate Cedar and Ivy: their games among them "
        "are split or were not played.\n");
    EXPECT_FALSE(std::filesystem::exists(out));
}

// Exit code 2 goes with a command line that is malformed in itself, such as the backward range 3-1
// or --places mixed with --place. Code 1 goes with a well-formed command that this tournament
// cannot satisfy, such as an unknown phase. Messages are compared only as far as the text given
// here, because a usage may follow. The file is written without rules, which the first case
// depends on.
TEST_F(CliAdvance, RefusesBadRulesAndPhasesWithoutWriting) {
    const std::string file = folder / "prelims.tournament";
    Tournament prelims = testing::makeWorkedPrelims();
    ASSERT_TRUE(writeTournament(prelims, file).ok());
    testing::expectRefusedWithoutWriting(
        {
            {{"advance", file, out, "Playoffs"},
             1,
             "velk-cli advance: Playoffs has no advancement rules.\n"},
            {{"advance", file, out, "Prelims"},
             1,
             "velk-cli advance: Prelims is the first phase: no phase before it sends teams to "
             "it.\n"},
            {{"advance", file, out, "Semis"},
             1,
             "velk-cli advance: the tournament has no phase named 'Semis'.\n"},
            {{"advance", file, out, "Playoffs", "--decide", "coin"},
             2,
             "velk-cli advance: --decide takes head-to-head or order.\n"},
            {{"advance", file, out}, 2, "velk-cli advance: wrong arguments."},
            {{"rule", "add", file, out, "Prelims", "--places", "1-3", "--to", "Pool A"},
             1,
             "velk-cli rule: Prelims is the first phase: no phase before it sends teams to it.\n"},
            {{"rule", "add", file, out, "Playoffs", "--places", "1-3", "--to", "Finals"},
             1,
             "velk-cli rule: Playoffs has no pool named 'Finals'.\n"},
            {{"rule", "add", file, out, "Playoffs", "--places", "3-1", "--to", "Championship"},
             2,
             "velk-cli rule: --places needs a range of places such as 1-3.\n"},
            {{"rule", "add", file, out, "Playoffs", "--wildcard", "2", "--to", "Championship"},
             2,
             "velk-cli rule: wrong arguments."},
            {{"rule", "add", file, out, "Playoffs", "--places", "1-3", "--place", "3", "--to",
              "Championship"},
             2,
             "velk-cli rule: wrong arguments."},
        },
        out);
}

// A team in two prelim pools would be placed from each of them, into two playoff pools.
TEST_F(CliAdvance, RefusesAPhaseWithATeamInTwoPools) {
    Tournament twice = testing::makeWorkedPrelims();
    // Aspen is already in Pool A, so this puts the team in both pools of the phase that teams
    // advance from.
    twice.phases[0].pools[1].teams.push_back(testing::Aspen);
    Tournament left = testing::makeWorkedPrelims();
    // Here the clash is in the phase being filled. The only rule sends places 1-3 to Championship,
    // so Consolation keeps the Fir set below, and Extra holds the same team.
    left.phases[1].pools.push_back({"Extra", 3, {testing::Fir}});
    left.phases[1].pools[0].teams = {testing::Fir}; // Consolation, which no rule fills here
    testing::expectRefusedWithoutWriting(
        {
            {{"advance", withPlacesRules(twice, "twice"), out, "Playoffs"},
             1,
             "velk-cli advance: Team \"Aspen\" is in two pools of phase \"Prelims\": \"Pool A\" "
             "and \"Pool B\".\n"},
            {{"advance", withRules(left, "left", {{"--places", "1-3", "--to", "Championship"}}),
              out, "Playoffs"},
             1,
             "velk-cli advance: Team \"Fir\" is in two pools of phase \"Playoffs\": "
             "\"Consolation\" and \"Extra\".\n"},
        },
        out);
}

} // namespace
} // namespace velk
