/*
 * Runs the packet and question-table commands end to end and compares their exit codes, output and
 * files with statistics worked out in memory. The fixture writes base.dat into a folder of its
 * own, and in the first test each command reads the file the one before wrote: games go into
 * games.dat, packets turn that into set.dat, and the exports read set.dat. The second test covers
 * refusals, where code 2 means the arguments are wrong and code 1 that a file could not be used.
 */
#include "cli/cli.h"
#include "cli_capture.h"

#include "files/tournament_file.h"
#include "question_set.h"
#include "reports/question_csv.h"
#include "test_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace velk {
namespace {

namespace fs = std::filesystem;
const auto run = testing::captureCli;

// GoogleTest builds a new fixture object for each test, so each starts with a fresh base.dat and
// an otherwise empty folder, and no test can lean on files another one left.
class CliQuestions : public ::testing::Test {
protected:
    // The process id in the name keeps test programs running at the same time apart. Failures are
    // reported with EXPECT because ASSERT returns from the function, which a constructor does not
    // allow.
    CliQuestions()
        : folder(fs::temp_directory_path() / ("velk-cli-questions-" + std::to_string(::getpid()))) {
        fs::create_directories(folder);
        Tournament base = testing::questionBase();
        EXPECT_TRUE(writeTournament(base, path("base.dat")).ok());
    }
    ~CliQuestions() override { fs::remove_all(folder); }
    std::string path(const std::string& name) const { return (folder / name).string(); }
    // Binary mode keeps the line ends as they are on disk; the CSV text ends its lines with CR LF,
    // and a translated read would no longer match it.
    static std::string read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path folder;
};

TEST_F(CliQuestions, ImportGamesThenPacketsThenTheExportsGiveTheSetsRows) {
    // The argument order matters: the tournament to read, the file to write, then any number of
    // room files. base.dat itself is left as input only.
    std::vector<std::string> import = {"import", "games", path("base.dat"), path("games.dat")};
    for (const std::string& file : testing::northFiles()) import.push_back(file);
    for (const std::string& file : testing::southFiles()) import.push_back(file);
    import.push_back("--add-teams");
    ASSERT_EQ(run(import).code, 0);

    std::vector<std::string> add = {"packets", "add", path("games.dat"), path("set.dat")};
    for (const std::string& file : testing::packetFiles()) add.push_back(file);
    const testing::CliRun added = run(add);
    ASSERT_EQ(added.code, 0) << added.err;
    // The whole output is compared, so the column widths, the blank line and the closing count are
    // all part of what scripts and this test rely on.
    EXPECT_EQ(added.out,
              "File          Packet   Result    Details\n"
              "Round 1.json  Round 1  imported  5 toss-ups, 4 bonuses; read in 2 games\n"
              "Round 2.json  Round 2  imported  5 toss-ups, 4 bonuses; read in 2 games\n"
              "Round 3.json  Round 3  imported  5 toss-ups, 4 bonuses; read in 2 games\n"
              "\n"
              "3 packets imported, 0 files refused.\n");

    // The expected rows come from a set built in memory, not from set.dat, so a loss in either
    // import shows up as a difference in the CSV.
    const Tournament whole = testing::wholeQuestionSet();
    const QuestionStatistics stats = computeQuestionStatistics(whole);
    const struct {
        const char* table;
        QuestionTable which;
    } exports[] = {{"tossups", QuestionTable::Tossups},
                   {"bonuses", QuestionTable::Bonuses},
                   {"categories", QuestionTable::Categories}};
    // Each table is exported twice, to a file and to the standard output, and both must give the
    // same bytes.
    for (const auto& e : exports) {
        const std::string out = path(std::string(e.table) + ".csv");
        const testing::CliRun exported = run({"export", e.table, path("set.dat"), out});
        EXPECT_EQ(exported.code, 0) << exported.err;
        EXPECT_EQ(read(out), questionCsv(whole, stats, e.which)) << e.table;
        EXPECT_EQ(run({"export", e.table, path("set.dat"), "-"}).out, read(out));
    }
}

TEST_F(CliQuestions, RefusalsSayWhatToDo) {
    const std::string out = path("out.dat");
    // In the rows with code 2 the arguments alone are at fault. The last row is well formed but
    // names a missing tournament, hence code 1.
    testing::expectRefusedWithoutWriting(
        {
            {{"packets", "add", path("base.dat"), out}, 2, "velk-cli packets: wrong arguments."},
            {{"packets", "add", path("base.dat"), out, "--name", "X"},
             2,
             "velk-cli packets add: name at least one packet file."},
            {{"packets", "add", path("base.dat"), out, testing::packetFiles()[0],
              testing::packetFiles()[1], "--name", "Finals"},
             2,
             "velk-cli packets add: --name names one packet; give it with one file only"},
            {{"packets", "add", path("base.dat"), out, testing::packetFiles()[0], "--name"},
             2,
             "velk-cli packets add: --name needs the packet's name."},
            {{"packets", "add", path("missing.dat"), out, testing::packetFiles()[0]}, 1, ""},
        },
        out);
    // A file refused: the others go in, and the exit code says one was refused.
    const testing::CliRun refused = run({"packets", "add", path("base.dat"), out,
                                         testing::packetFiles()[0],
                                         testing::questionFile("north-r1.qbj")});
    EXPECT_EQ(refused.code, 1);
    // The searched text includes the padding after the file name, so a change to the column layout
    // fails here as well as a change to the message.
    EXPECT_NE(refused.out.find("north-r1.qbj           refused   The file is not a packet file: "
                               "it has neither 'tossups' nor 'bonuses'."),
              std::string::npos)
        << refused.out;
    // Without question data the export says so, and writes the heading line.
    const testing::CliRun empty = run({"export", "tossups", path("base.dat"), "-"});
    // Having nothing to export is not a failure. The notice goes to the error stream, so what is
    // piped from the standard output stays plain CSV.
    EXPECT_EQ(empty.code, 0);
    EXPECT_NE(empty.err.find("holds no question data"), std::string::npos);
    EXPECT_EQ(empty.out, "packet,tossup,answer,category,heard,powers,gets,negs,converted_pct,"
                         "power_pct,neg_pct,avg_correct_word,first_correct_word\r\n");
}

} // namespace
} // namespace velk
