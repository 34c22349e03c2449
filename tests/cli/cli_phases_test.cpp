/*
 * Runs the commands that list, build, print, schedule and report phases and pools through
 * captureCli, and checks their exit codes and text. Most tests start from the worked tournament
 * the fixture saves to a scratch folder; others write an altered copy first, with no phases, with
 * names that differ only in case, or with a phase block whose version cannot be read. Commands
 * that change a tournament read IN and write OUT, so a script chains them by passing one OUT as
 * the next IN. Refused changes must leave no OUT behind.
 */
#include "cli/cli.h"
#include "cli_capture.h"

#include "files/tournament_file.h"
#include "worked_tournament.h"

#include "../reports/report_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace velk {
namespace {

using Output = testing::CliRun;
const auto cli = testing::captureCli;

// Splits at newlines and drops them. A final newline adds no empty entry, but a blank line inside
// the text stays an entry, so line counts can be compared directly.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class CliPhases : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(writeTournament(worked, file).ok());
    }

    // file is initialized from folder, so folder has to be declared first.
    testing::ScratchFolder folder;
    Tournament worked = testing::makeWorkedTournament();
    const std::string file = folder / "worked.tournament";
};

// 70,000 characters is past the 65,536 a name may have; the message quotes the first 200 of them
// and then an ellipsis.
const std::string kLongName(70000, 'n');
const std::string kTooLong =
    "'" + std::string(200, 'n') + "...' is longer than 65,536 characters.\n";

// Shared by two tests: the listing of the saved tournament, and the listing of the same phases
// built up by commands. Pools appear by position, although the worked tournament stores
// Consolation before Championship.
constexpr const char* kWorkedPhases =
    "Prelims (prelims): rounds 1-5\n"
    "  Pool: Pool A (position 1): Aspen, Birch, Cedar, Dogwood, Elm, Fir\n"
    "  Pool: Pool B (position 2): Ginkgo, Hazel, Ivy, Juniper, Larch, Maple\n"
    "Playoffs (playoffs): rounds 6-8, carry over\n"
    "  Pool: Championship (position 1): Aspen, Birch, Cedar, Ginkgo, Hazel, Ivy\n"
    "  Pool: Consolation (position 2): Dogwood, Elm, Fir, Juniper, Larch, Maple\n";

TEST_F(CliPhases, ListsPhasesAndPoolsInPositionOrder) {
    const Output listed = cli({"phases", file});
    EXPECT_EQ(listed.code, 0) << listed.err;
    EXPECT_EQ(listed.out, kWorkedPhases);
    const Output none = cli({"phases", VELK_TEST_DATA "/small_mode3.tournament"});
    EXPECT_EQ(none.code, 0);
    EXPECT_EQ(none.out, "No phases.\n");
}

// The worked tournament's playoff tables (worked out by hand in phase_standings_test.cpp):
// a table per pool under its Pool line, Championship (position 1) first. The phase name is
// matched without case.
TEST_F(CliPhases, PrintsThePoolStandingsOfAPhase) {
    const Output teams = cli({"print", "teams", file, "--phase", "playoffs"});
    ASSERT_EQ(teams.code, 0) << teams.err;
    const std::vector<std::string> lines = linesOf(teams.out);
    // The start of each line only; the rows go on with further columns. Each record covers five
    // games: three of the playoffs and the two carried over from the prelims. Aspen, for example,
    // plays Ginkgo, Hazel and Ivy in rounds 6-8 and brings its prelim games against Birch and
    // Cedar. The tiebreaker is in no record: the Championship wins add up to 15, the number of
    // pairs among six teams.
    const std::vector<std::string> expected{
        "Pool: Championship",
        "#   Team",
        "1   Hazel              4  1  0",
        "2   Aspen              4  1  0",
        "3   Ginkgo             3  2  0",
        "4   Birch              2  3  0",
        "5   Ivy                1  4  0",
        "6   Cedar              1  4  0",
        " ",
        "Pool: Consolation",
        "#   Team",
        "1   Dogwood            5  0  0",
        "2   Juniper            4  1  0",
        "3   Larch              3  2  0",
        "4   Elm                2  3  0",
        "5   Fir                1  4  0",
        "6   Maple              0  5  0",
        " ",
    };
    // Fatal on purpose: the loop below indexes both lists with one counter.
    ASSERT_EQ(lines.size(), expected.size()) << teams.out;
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].substr(0, expected[i].size()), expected[i]) << "line " << i;

    // The playoff games alone: 18 and the tiebreaker.
    const Output games = cli({"print", "games", file, "--phase", "Playoffs"});
    // Two pools of six play three games a round each, so three rounds make 18 games. The prelims
    // are two full round robins of 15 games each.
    ASSERT_EQ(games.code, 0) << games.err;
    EXPECT_EQ(linesOf(games.out).size(), 19u);
    EXPECT_EQ(linesOf(cli({"print", "games", file}).out).size(), 49u); // and 30 prelim games
}

TEST_F(CliPhases, SchedulesThePoolsOfAPhase) {
    // Both kinds of schedule have to honour --phase and put the pools in position order, not in
    // the order they are stored.
    for (const char* kind : {"round-robin", "swiss"}) {
        const Output run = cli({"schedule", kind, file, "--phase", "Playoffs"});
        ASSERT_EQ(run.code, 0) << run.err;
        const size_t championship = run.out.find("Championship\n");
        ASSERT_NE(championship, std::string::npos) << kind;
        EXPECT_LT(championship, run.out.find("Consolation\n")) << kind;
    }
    // --phase is the last word, so it has no value: that is an error of form (code 2), unlike a
    // name that no phase has (code 1).
    const Output missing = cli({"schedule", "swiss", file, "--phase"});
    EXPECT_EQ(missing.code, 2);
    EXPECT_EQ(missing.err, "velk-cli schedule: --phase needs the name of a phase.\n");
}

TEST_F(CliPhases, ReportsAPhase) {
    // The third word is a prefix, not a file: the pages are named after it, as in
    // worked_standings.html.
    const Output run = cli({"report", file, folder / "worked", "--phase", "Playoffs"});
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string page = testing::readBytes(folder.path() / "worked_standings.html");
    EXPECT_NE(page.find("<TITLE> Worked Open: Playoffs Team Standings </TITLE>"), std::string::npos);
    const size_t championship = page.find("<H2>Championship</H2>");
    ASSERT_NE(championship, std::string::npos);
    EXPECT_LT(championship, page.find("<H2>Consolation</H2>"));
    // Aspen comes before Hazel in the team list, so Hazel first means that the page follows the
    // standings.
    EXPECT_LT(page.find("Hazel"), page.find("Aspen"));
}

TEST_F(CliPhases, AddsPhasesAndPoolsFromScripts) {
    Tournament bare = worked;
    bare.phases.clear();
    // The games keep their own marks of which phases they carry over to. Left in place, they would
    // let the comparison near the end pass even if the commands never set them.
    for (GameStats& g : bare.games) g.extras.carryOverPhases.clear();
    std::string current = folder / "bare.tournament";
    ASSERT_TRUE(writeTournament(bare, current).ok());
    // IN and OUT are put in by the loop. The steps vary the case of names on purpose: "prelims",
    // "ginkgo" and "championship" have to find the existing phase, team and pool. Championship is
    // filled in two steps, and the second names Aspen again, which must not list it twice.
    const std::vector<std::vector<std::string>> steps{
        {"phase", "add", "Prelims", "--rounds", "1-5"},
        {"pool", "add", "Prelims", "Pool A", "Aspen", "Birch", "Cedar", "Dogwood", "Elm", "Fir"},
        {"pool", "add", "prelims", "Pool B", "ginkgo", "Hazel", "Ivy", "Juniper", "Larch", "Maple"},
        {"phase", "add", "Playoffs", "--rounds", "6-8", "--kind", "playoffs", "--carryover"},
        {"pool", "add", "Playoffs", "Championship", "Aspen", "Birch", "Cedar"},
        {"pool", "add", "Playoffs", "championship", "Ginkgo", "Hazel", "Ivy", "Aspen"},
        {"pool", "add", "Playoffs", "Consolation", "Dogwood", "Elm", "Fir", "Juniper", "Larch",
         "Maple"},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        std::vector<std::string> args = steps[i];
        const std::string next = folder / ("step" + std::to_string(i) + ".tournament");
        // IN and OUT follow the two command words, so {"phase", "add", "Prelims", ...} becomes
        // {"phase", "add", current, next, "Prelims", ...}. Every step reads what the step before
        // saved, so anything a save loses shows up at the end.
        args.insert(args.begin() + 2, {current, next});
        const Output run = cli(args);
        ASSERT_EQ(run.code, 0) << run.err;
        current = next;
    }
    EXPECT_EQ(cli({"phases", current}).out, kWorkedPhases);
    Expected<Loaded> made = loadTournament(current, Tournament{});
    ASSERT_TRUE(made.ok());
    // Naming the phases and pools was enough to mark the same games as carried over as in the
    // worked tournament.
    for (size_t i = 0; i < worked.games.size(); ++i)
        EXPECT_EQ(made->tournament.games[i].extras.carryOverPhases,
                  worked.games[i].extras.carryOverPhases)
            << "game " << i;
    EXPECT_EQ(cli({"print", "teams", current, "--phase", "Playoffs"}).out,
              cli({"print", "teams", file, "--phase", "Playoffs"}).out);

    // An OUT of - writes the tournament to the standard output.
    const Output toOut = cli({"phase", "add", current, "-", "Final", "--rounds", "9-9"});
    EXPECT_EQ(toOut.code, 0) << toOut.err;
    EXPECT_NE(toOut.out.find("Final"), std::string::npos);
}

TEST_F(CliPhases, RefusesBadPhasesPoolsAndNamesWithoutWriting) {
    const std::string out = folder / "out.tournament";
    // Each entry holds the arguments, the exit code and the message. Code 1 goes with requests
    // that clash with the tournament, such as shared rounds, a taken name, or an unknown phase or
    // team; code 2 goes with arguments that are wrong whatever the tournament holds, such as a
    // missing range, an unknown kind or a name that is too long.
    testing::expectRefusedWithoutWriting({
        {{"phase", "add", file, out, "Semis", "--rounds", "5-6"},
         1,
         "velk-cli phase: Phase \"Semis\" (rounds 5-6) shares rounds with phase \"Prelims\" "
         "(rounds 1-5).\n"},
        {{"phase", "add", file, out, "prelims", "--rounds", "9-9"},
         1,
         "velk-cli phase: the tournament already has a phase named 'prelims'.\n"},
        {{"phase", "add", file, out, "Semis"}, 2, "velk-cli phase: --rounds needs a range"},
        {{"phase", "add", file, out, "Semis", "--rounds", "9-9", "--kind", "semis"},
         2,
         "velk-cli phase: --kind takes prelims, playoffs, finals or tiebreakers.\n"},
        {{"pool", "add", file, out, "Semis", "P", "Aspen"},
         1,
         "velk-cli pool: the tournament has no phase named 'Semis'.\n"},
        {{"pool", "add", file, out, "Playoffs", "Championship", "Zelkova"},
         1,
         "velk-cli pool: the tournament has no team named 'Zelkova'.\n"},
        {{"pool", "add", file, out, "Playoffs", "Consolation", "Aspen"},
         1,
         "velk-cli pool: Team \"Aspen\" is in two pools of phase \"Playoffs\": \"Consolation\" "
         "and \"Championship\".\n"},
        // Names match without regard to ASCII case: both name Birch.
        {{"pool", "add", file, out, "Playoffs", "Finalists", "Birch", "Cedar", "birch"},
         1,
         "velk-cli pool: team 'Birch' is named twice; a pool lists a team once.\n"},
        {{"print", "teams", file, "--phase", "Semis"},
         1,
         "velk-cli print: the tournament has no phase named 'Semis'.\n"},
        {{"report", file, out, "--phase", "Semis"},
         1,
         "velk-cli report: the tournament has no phase named 'Semis'.\n"},
        {{"schedule", "round-robin", file, "--phase", "Semis"},
         1,
         "velk-cli schedule: the tournament has no phase named 'Semis'.\n"},
        {{"pool", "add", file, out, "Playoffs", "Championship"}, 2, "velk-cli pool: wrong arguments."},
        // A name the tournament file could not read back once saved.
        {{"phase", "add", file, out, kLongName, "--rounds", "9-9"},
         2,
         "velk-cli phase: " + kTooLong},
        {{"pool", "add", file, out, "Playoffs", kLongName, "Aspen"},
         2,
         "velk-cli pool: " + kTooLong},
    }, out);
}

// A phase, pool or team name that could be either of two stands for neither.
TEST_F(CliPhases, ANameThatCouldBeEitherOfTwoIsRefused) {
    // Entry 0 of a team is its name and the players follow, so only names change here. Each new
    // name differs from another in case alone.
    Tournament alike = worked;
    alike.teams[4][0] = "cedar";                    // Elm, beside Cedar
    alike.phases[0].pools[1].name = "pool a";       // Pool B, beside Pool A
    alike.phases[1].pools[0].name = "CHAMPIONSHIP"; // Consolation, at position 2
    const std::string in = folder / "alike.tournament";
    ASSERT_TRUE(writeTournament(alike, in).ok());
    // Copying an element of the vector into the vector itself is allowed, even when push_back has
    // to reallocate.
    alike.phases.push_back(alike.phases[1]);
    alike.phases.back().name = "playoffs";
    // Round 9 is free. With its copied rounds 6-8 the new phase would overlap the other Playoffs.
    alike.phases.back().firstRound = alike.phases.back().lastRound = 9;
    const std::string twoPlayoffs = folder / "playoffs.tournament";
    ASSERT_TRUE(writeTournament(alike, twoPlayoffs).ok());
    const std::string out = folder / "out.tournament";
    const std::string tellApart =
        "; give them names that differ in more than letter case and surrounding spaces.\n";
    // None of the names asked for is spelled exactly like a candidate. The message numbers pools
    // by position but names them in stored order, hence "pool 2 'CHAMPIONSHIP' or pool 1
    // 'Championship'". These calls come before the accepted ones below, which do write to out.
    testing::expectRefusedWithoutWriting(
        {{{"pool", "add", in, out, "Playoffs", "Championship", "Aspen", "CEDAR"},
          1,
          "velk-cli pool: team 'CEDAR' is ambiguous: it could be team 3 'Cedar' or team 5 "
          "'cedar' of the tournament" + tellApart},
         {{"pool", "add", in, out, "Prelims", "POOL A", "Aspen"},
          1,
          "velk-cli pool: pool 'POOL A' is ambiguous: it could be pool 1 'Pool A' or pool 2 "
          "'pool a' of phase 'Prelims'" + tellApart},
         {{"rule", "add", in, out, "Playoffs", "--places", "1-3", "--to", "championShip"},
          1,
          "velk-cli rule: pool 'championShip' is ambiguous: it could be pool 2 'CHAMPIONSHIP' "
          "or pool 1 'Championship' of phase 'Playoffs'" + tellApart},
         {{"print", "teams", twoPlayoffs, "--phase", "PLAYOFFS"},
          1,
          "velk-cli print: phase 'PLAYOFFS' is ambiguous: it could be phase 2 'Playoffs' or "
          "phase 3 'playoffs' of the tournament" + tellApart}},
        out);
    // The one of exactly that name.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"pool", "add", in, out, "Playoffs", "Championship", "Cedar"},
             {"pool", "add", in, out, "Prelims", "pool a", "Ginkgo"},
             {"rule", "add", in, out, "Playoffs", "--places", "1-3", "--to", "CHAMPIONSHIP"},
             {"print", "teams", twoPlayoffs, "--phase", "playoffs"}}) {
        // An exact spelling wins over one that matches only without case. The pool calls name a
        // team the pool already has, and that is accepted too.
        const Output exact = cli(args);
        EXPECT_EQ(exact.code, 0) << args[0] << " " << args[4] << ": " << exact.err;
    }
}

// A file whose phases sit in a block this VELK cannot read (a newer VELK's, or one with a
// damaged version line): every command that would change them is refused, and nothing is
// written, rather than saying it made a change the file would not keep.
TEST_F(CliPhases, RefusesToChangePhasesKeptInABlockItCannotRead) {
    // Binary mode keeps the \r\n line ends, which the search for the version line and the byte
    // comparison at the end depend on.
    std::ifstream fixture(VELK_TEST_DATA "/phases_store.tournament", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(fixture)),
                           std::istreambuf_iterator<char>());
    const std::string version = "VELK extension store\r\n3\r\n";
    const std::string what =
        "The phases, pools, advancement rules and scheduled games of this tournament ";
    const struct {
        const char* line;
        std::string refusal;
    } blocks[] = {
        {"6", what + "were saved by a newer VELK."},
        {"x", what + "are in a part of its file whose version this VELK cannot read."},
    };
    for (const auto& block : blocks) {
        SCOPED_TRACE(block.line);
        std::string kept = text;
        // The marker text ends in "3\r\n", so three characters back from its end is the version
        // digit. Only that one character changes: 6 makes the block newer than this VELK knows,
        // and x is no number at all.
        kept.replace(kept.find(version) + version.size() - 3, 1, block.line);
        const std::string in = folder / "kept.tournament";
        std::ofstream(in, std::ios::binary) << kept;
        const std::string out = folder / "out.tournament";
        // One call for each command that changes phases, pools, rules or scheduled games; the
        // first word of each is also the name its message starts with.
        const std::vector<std::vector<std::string>> calls = {
            {"phase", "add", in, out, "Semis", "--rounds", "9-9"},
            {"pool", "add", in, out, "Prelims", "Pool B", "Alpha"},
            {"format", "apply", in, out, "12-2x6-6/6"},
            {"schedule", "phase", in, "Final", "--save", out},
            {"rule", "add", in, out, "Final", "--places", "1-2", "--to", "Title"},
            {"advance", in, out, "Final"},
        };
        for (const std::vector<std::string>& args : calls) {
            const Output refused = cli(args);
            EXPECT_EQ(refused.code, 1) << args[0];
            // After the note of the load.
            EXPECT_NE(refused.err.find("\nvelk-cli " + args[0] + ": " + block.refusal),
                      std::string::npos)
                << refused.err;
            // All the calls share one out, so it is checked after each of them to show which one
            // wrote it.
            EXPECT_FALSE(std::filesystem::exists(out)) << args[0];
        }
        // The file itself saves back as it was.
        const Output saved = cli({"save", in, "-"});
        // The block that could not be read goes through load and save byte for byte, changed
        // version character included.
        EXPECT_EQ(saved.code, 0);
        EXPECT_EQ(saved.out, kept);
    }
}

} // namespace
} // namespace velk
