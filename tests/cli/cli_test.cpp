/*
 * Runs velk-cli commands as a user would type them and checks the three things each run gives
 * back: exit code, standard output and error stream. Files written by save, merge, rosters and
 * import are read back with check, with loadTournament or byte by byte. Code 0 is success, 1 a
 * file that could not be read or written, and 2 wrong arguments. Inputs come from the test data
 * folder or are written by the test; outputs go to the temporary folder and are removed
 * afterwards.
 */
#include "cli/cli.h"
#include "cli_capture.h"

#include "files/tournament_file.h"
#include "test_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace velk {
namespace {

using testing::CliRun;
const auto run = testing::captureCli;

// The macro has to expand to a string literal, since the compiler joins it to the file name next
// to it. Counts elsewhere build on this file's 2 teams, 3 players and 1 game.
const std::string kFixture = VELK_TEST_DATA "/small_mode3.tournament";

TEST(Cli, CheckPrintsTheCounts) {
    const CliRun r = run({"check", kFixture});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "teams 2\nplayers 3\ngames 1\n");
    EXPECT_EQ(r.err, "");
}

// Three ways to fail, each with its own message: the file is missing, a number in it cannot be
// read, or it is no tournament file at all. Each gives code 1.
TEST(Cli, CheckOfABadFileFails) {
    const CliRun missing = run({"check", "/nonexistent/t.dat"});
    EXPECT_EQ(missing.code, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err.find("/nonexistent/t.dat"), std::string::npos);

    const auto bad = std::filesystem::temp_directory_path() / "velk-cli-bad.dat";
    // The unnamed stream is destroyed at the end of this statement, so the text is flushed and the
    // file closed before check opens it. The text stops after four lines, and the error quotes the
    // empty text found where a number was wanted.
    std::ofstream(bad, std::ios::binary) << "0\r\n1\r\nG\r\n0\r\n";
    const CliRun broken = run({"check", bad.string()});
    EXPECT_EQ(broken.code, 1);
    EXPECT_EQ(broken.err, "'' is not a valid floating point value\n");
    std::filesystem::remove(bad);

    const CliRun page = run({"check", VELK_TEST_DATA "/not_a_tournament.dat"});
    EXPECT_EQ(page.code, 1);
    EXPECT_EQ(page.out, "");
    // The message gives the file name without its folder, so the expected text does not depend on
    // where the test data lies.
    EXPECT_EQ(page.err,
              "not_a_tournament.dat is not a VELK tournament file. Reading stopped at line 1.\n");
}

TEST(Cli, SaveWritesTheSameFileAgain) {
    const auto out = std::filesystem::temp_directory_path() / "velk-cli-save.dat";
    const CliRun r = run({"save", kFixture, out.string()});
    EXPECT_EQ(r.code, 0) << r.err;
    // Both files are read in binary, so a changed line end counts as a difference too.
    std::ifstream a(kFixture, std::ios::binary), b(out, std::ios::binary);
    std::stringstream sa, sb;
    sa << a.rdbuf();
    sb << b.rdbuf();
    EXPECT_EQ(sa.str(), sb.str());
    b.close(); // Windows removes no file that is open
    std::filesystem::remove(out);
}

// An output file in the temporary folder, removed when the test ends.
class OutputFile {
public:
    // Only the path is worked out here; no file is created, so a test can check that a command
    // left nothing behind. The process id separates parallel runs, but two objects with the same
    // name in one process share one path.
    explicit OutputFile(const std::string& name)
        : m_path((std::filesystem::temp_directory_path() /
                  ("velk-cli-" + std::to_string(testing::testProcessId()) + "-" + name))
                     .string()) {}
    // remove_all also takes a folder with its contents, which one test needs, and does not mind a
    // path that was never written. The error code overload keeps a failed removal from throwing
    // out of the destructor. For a link, the link goes and its target stays.
    ~OutputFile() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// "-" writes the file to the standard output; a link is saved through; a pipe is refused.
TEST(Cli, OutputsThroughLinksAndToTheStandardOutput) {
    std::ifstream in(kFixture, std::ios::binary);
    std::stringstream fixture;
    fixture << in.rdbuf();

    const CliRun toStdout = run({"save", kFixture, "-"});
    EXPECT_EQ(toStdout.code, 0) << toStdout.err;
    EXPECT_EQ(toStdout.out, fixture.str());
    const CliRun rosters = run({"rosters", VELK_TEST_DATA "/rosters_plain.txt", "-"});
    EXPECT_EQ(rosters.code, 0) << rosters.err;
    // There is no stored result for this roster, so the same command is run again into a file and
    // the two outputs are compared.
    const OutputFile rostersFile("rosters.dat");
    ASSERT_EQ(run({"rosters", VELK_TEST_DATA "/rosters_plain.txt", rostersFile.path()}).code, 0);
    std::ifstream rostersIn(rostersFile.path(), std::ios::binary);
    std::stringstream rostersText;
    rostersText << rostersIn.rdbuf();
    EXPECT_EQ(rosters.out, rostersText.str());
    const CliRun qbj = run({"export", "qbj", kFixture, "-"});
    EXPECT_EQ(qbj.code, 0) << qbj.err;
    // Only the opening brace is checked: it shows that the JSON starts at the first byte, with no
    // message before it.
    EXPECT_EQ(qbj.out.substr(0, 1), "{");

    const OutputFile target("target.dat"), link("link.dat");
    // Where the system or the user's rights do not allow symbolic links, this part is skipped
    // rather than failed.
    if (testing::symbolicLinksWork()) {
        // The target does not exist yet, so the link dangles and save has to create the file at
        // its far end.
        std::filesystem::create_symlink(target.path(), link.path());
        const CliRun saved = run({"save", kFixture, link.path()});
        EXPECT_EQ(saved.code, 0) << saved.err;
        // A save that put a new regular file in place of the link would still give readable
        // contents at link.path(); this line and the read of the target tell the two apart.
        EXPECT_TRUE(std::filesystem::is_symlink(link.path()));
        std::ifstream back(target.path(), std::ios::binary);
        std::stringstream written;
        written << back.rdbuf();
        EXPECT_EQ(written.str(), fixture.str());
    }

    const OutputFile folder("not-files");
    // The folder has to exist before notAFilePaths is given its path. OutputFile removes it at the
    // end with whatever is in it.
    std::filesystem::create_directory(folder.path());
    for (const std::string& device : testing::notAFilePaths(folder.path())) {
        const CliRun refused = run({"save", kFixture, device});
        EXPECT_EQ(refused.code, 1);
        EXPECT_EQ(refused.err, "Could not save '" + device +
                                   "': it is not a regular file but a device, a pipe or a "
                                   "socket; choose a file name. The file on disk was not "
                                   "changed.\n");
    }
}

// The other file's phases, pools, rule and scheduled game come with its games; merged again,
// nothing comes twice but the games.
TEST(Cli, MergeCarriesThePhasesOfTheOtherFile) {
    // The counts show what is added. The fixture has 1 game and the other file 1, so the first
    // merge gives 2 games and the second 3, while teams stay at 2 and players at 3.
    const std::string other = VELK_TEST_DATA "/phases_store.tournament";
    const OutputFile once("once.dat"), twice("twice.dat");
    const CliRun r = run({"merge", kFixture, other, once.path()});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "");
    const std::string phases = run({"phases", other}).out;
    // The printed phases must equal those of the other file alone, so the merge neither changes
    // them nor adds any from the fixture.
    EXPECT_EQ(run({"phases", once.path()}).out, phases);
    ASSERT_EQ(run({"merge", once.path(), other, twice.path()}).code, 0);
    EXPECT_EQ(run({"check", twice.path()}).out, "teams 2\nplayers 3\ngames 3\n");
    const Expected<Loaded> back = loadTournament(twice.path(), Tournament{});
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(run({"phases", twice.path()}).out, phases);
    // A second merge that copied these again would give 2 of each.
    EXPECT_EQ(back->tournament.advanceRules.size(), 1u);
    EXPECT_EQ(back->tournament.scheduledGames.size(), 1u);
}

TEST(Cli, RostersImportAndMergeWriteATournament) {
    const std::string data = VELK_TEST_DATA;
    // Each row leaves out the output path, which is made new for every case. The counts are the
    // full text check prints, such as 3 teams, 5 players and 2 games after the merge.
    const struct {
        std::vector<std::string> args; // OUT is appended, or inserted before --divisions
        const char* counts;            // what `check` then prints
    } cases[] = {
        {{"rosters", data + "/rosters_plain.txt"}, "teams 2\nplayers 3\ngames 0\n"},
        {{"rosters", data + "/rosters_divisions.txt", "--divisions"},
         "teams 3\nplayers 3\ngames 0\n"},
        {{"import", "gen1", data + "/first_generation.velk1"}, "teams 2\nplayers 10\ngames 2\n"},
        {{"import", "gen2", data + "/second_generation.velk2"}, "teams 2\nplayers 3\ngames 2\n"},
        {{"merge", kFixture, data + "/merge_other.tournament"}, "teams 3\nplayers 5\ngames 2\n"},
    };
    for (const auto& c : cases) {
        // Declared inside the loop so that the file is removed after each case; the next one uses
        // the same name and starts without it.
        const OutputFile out("imported.dat");
        std::vector<std::string> args = c.args;
        // The output path comes before the option, as in "rosters FILE OUT --divisions", so it is
        // inserted one place before the end.
        if (args.back() == "--divisions")
            args.insert(args.end() - 1, out.path());
        else
            args.push_back(out.path());
        const CliRun r = run(args);
        EXPECT_EQ(r.code, 0) << args[0] << ": " << r.err;
        EXPECT_EQ(r.out, "") << args[0]; // nothing was left out
        EXPECT_EQ(run({"check", out.path()}).out, c.counts) << args[0] << " " << args[1];
    }

    // The options are those a new tournament begins with; --divisions turns divisions on.
    const OutputFile out("rosters.dat");
    ASSERT_EQ(run({"rosters", data + "/rosters_divisions.txt", out.path(), "--divisions"}).code, 0);
    // check prints only counts, so the file is loaded to look at the options, the division names
    // and the values 15, 10, -5 and 0.
    Expected<Loaded> loaded = loadTournament(out.path(), Tournament{});
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    EXPECT_EQ(loaded->tournament.format.useDivisions, 1);
    EXPECT_EQ(loaded->tournament.format.bonusMode, kBonusAutomatic);
    EXPECT_EQ(loaded->tournament.divisionNames, (std::vector<std::string>{"East", "West"}));
    EXPECT_EQ(loaded->tournament.questionValues, (std::array<int32_t, 4>{15, 10, -5, 0}));
}

TEST(Cli, ImportSaysWhatItLeftOut) {
    const OutputFile file("dropped.velk2");
    {
        // One team, two games: the first names team 1, which does not exist.
        std::ofstream text(file.path(), std::ios::binary);
        text << "1\r\n2\r\nSolo\r\nAnn\r\n2\r\n";
        // The only team has number 0. The first game names team 1 and cannot be kept; the second
        // names team 0 on both sides and is.
        for (const char* teamB : {"1", "0"}) {
            text << "G\r\n0\r\n" << teamB << "\r\n";
            // After its first three lines a game has 14 zeros and then 8 rows of 14 values. Values
            // 0 and 7 of a row are the players, with -1 for nobody, and the rest are figures of 1.
            // Row 1 therefore reads 5, six 1s, -1, six 1s.
            for (int i = 0; i < 14; ++i) text << "0\r\n";
            // Rows: player A (row 1 names player 5 of a team of one), figures, player B.
            for (int k = 1; k <= 8; ++k)
                for (int i = 0; i < 14; ++i)
                    text << (i == 0 && k == 1 ? "5" : i == 0 || i == 7 ? "-1" : "1") << "\r\n";
        }
    }
    const OutputFile out("dropped.dat");
    const CliRun r = run({"import", "gen2", file.path(), out.path()});
    EXPECT_EQ(r.code, 0) << r.err;
    // Leaving things out is reported but is no failure, so the code stays 0. Both games carry the
    // bad row, yet only 1 is counted: the row of the dropped game is not.
    EXPECT_EQ(r.out, "dropped games 1\nemptied rows 1\n");
    EXPECT_EQ(run({"check", out.path()}).out, "teams 1\nplayers 1\ngames 1\n");
}

TEST(Cli, FailedImportsWriteNothing) {
    const std::string data = VELK_TEST_DATA;
    // A null error marks the rows with a missing input, where only the path is looked for in the
    // message. The merge rows fail in either the first or the second file, and neither may leave
    // output.
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"import", "gen1", data + "/first_generation_bad_integer.velk1"},
         "'12a' is not a valid integer value\n"},
        {{"import", "gen2", data + "/second_generation_bad_real.velk2"},
         "'one' is not a valid floating point value\n"},
        {{"merge", kFixture, data + "/merge_other_bad_real.tournament"},
         "'' is not a valid floating point value\n"},
        {{"save", data + "/not_a_tournament.dat"},
         "not_a_tournament.dat is not a VELK tournament file. Reading stopped at line 1.\n"},
        {{"merge", kFixture, data + "/not_a_tournament.dat"},
         "not_a_tournament.dat is not a VELK tournament file. Reading stopped at line 1.\n"},
        {{"rosters", "/nonexistent/rosters.txt"}, nullptr},
        {{"merge", "/nonexistent/t.dat", kFixture}, nullptr},
        {{"merge", kFixture, "/nonexistent/other.dat"}, nullptr},
    };
    for (const auto& c : cases) {
        const OutputFile out("failed.dat");
        std::vector<std::string> args = c.args;
        args.push_back(out.path());
        const CliRun r = run(args);
        EXPECT_EQ(r.code, 1) << args[0];
        EXPECT_EQ(r.out, "") << args[0];
        if (c.error)
            EXPECT_EQ(r.err, c.error) << args[0];
        else
            EXPECT_NE(r.err.find("/nonexistent/"), std::string::npos) << r.err;
        // OutputFile creates nothing itself, so a file found here could only come from the failed
        // command, even a partly written one.
        EXPECT_FALSE(std::filesystem::exists(out.path())) << args[0];
    }
}

// A pipe or a device given as the file to read is refused at once: reading would wait for a
// writer forever, or never end.
TEST(Cli, PipesAndDevicesAreRefusedWithoutWaiting) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("velk-cli-pipe-" + std::to_string(testing::testProcessId()));
    // Clears what an earlier run that was cut short may have left under the same process id.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    // These inputs are made inside the folder and go with it at the end; the ones from devicePaths
    // are added to the list as further inputs.
    std::vector<std::string> inputs = testing::notAFilePaths(folder.string());
    for (const std::string& device : testing::devicePaths()) inputs.push_back(device);
    for (const std::string& input : inputs) {
        const std::string refused =
            "Could not open '" + input + "': it is a pipe, a device or a socket, not a file.";
        const OutputFile out("refused.dat");
        // The first entry names its type because a nested brace list alone would not tell the
        // compiler what the list holds. Each command that reads a file appears here, and merge
        // takes the bad path as its second file.
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"check", input}, {"save", input, out.path()},
              {"import", "gen1", input, out.path()}, {"import", "gen2", input, out.path()},
              {"rosters", input, out.path()}, {"import", "qbj", input, out.path()},
              {"import", "games", kFixture, out.path(), input},
              {"merge", kFixture, input, out.path()}}) {
            const CliRun r = run(args);
            EXPECT_EQ(r.code, 1) << args[0] << " " << input;
            // Import Games lists each room file it refused beside those it imported.
            const bool listed = args[1] == "games";
            EXPECT_NE((listed ? r.out : r.err).find(refused), std::string::npos)
                << args[0] << ": " << r.out << r.err;
            if (!listed) {
                EXPECT_FALSE(std::filesystem::exists(out.path())) << args[0];
            }
            // The next command starts without an output file. After import games, whose output is
            // not checked, a file left here would make the merge that follows fail its own check.
            std::filesystem::remove(out.path());
        }
    }
    std::filesystem::remove_all(folder);
}

TEST(Cli, HelpAndUsageErrors) {
    const CliRun help = run({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("check FILE"), std::string::npos);
    EXPECT_NE(help.out.find("save FILE OUT"), std::string::npos);
    // No command at all, an unknown command and a command without its file are all usage errors.
    EXPECT_EQ(run({}).code, 2);
    EXPECT_EQ(run({"frobnicate"}).code, 2);
    EXPECT_EQ(run({"check"}).code, 2);
    EXPECT_NE(help.out.find("rosters ROSTERFILE OUT [--divisions]"), std::string::npos);
    EXPECT_NE(help.out.find("import gen1|gen2 FILE OUT"), std::string::npos);
    EXPECT_NE(help.out.find("merge FILE OTHER OUT"), std::string::npos);
    // None of these files need exist: the arguments are checked first, so the code is 2 and not
    // the 1 of a missing file. The rows cover a missing OUT, an unknown import kind, and "--div",
    // which is not taken as short for --divisions.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"rosters", "r.txt"}, {"rosters", "r.txt", "o.dat", "--div"},
          {"import", "gen3", "f", "o"}, {"import", "gen1", "f"}, {"merge", "a", "b"}}) {
        const CliRun r = run(args);
        EXPECT_EQ(r.code, 2) << args[0] << " " << args[1];
        EXPECT_NE(r.err.find("wrong arguments"), std::string::npos);
    }
}

} // namespace
} // namespace velk
