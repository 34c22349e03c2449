#include "cli/cli.h"

#include "files/tournament_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace velk {
namespace {

struct CliRun {
    int code;
    std::string out;
    std::string err;
};

CliRun run(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int code = runCli(args, out, err);
    return {code, out.str(), err.str()};
}

const std::string kFixture = VELK_TEST_DATA "/small_mode3.tournament";

TEST(Cli, CheckPrintsTheCounts) {
    const CliRun r = run({"check", kFixture});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "teams 2\nplayers 3\ngames 1\n");
    EXPECT_EQ(r.err, "");
}

TEST(Cli, CheckOfABadFileFails) {
    const CliRun missing = run({"check", "/nonexistent/t.dat"});
    EXPECT_EQ(missing.code, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err.find("/nonexistent/t.dat"), std::string::npos);

    const auto bad = std::filesystem::temp_directory_path() / "velk-cli-bad.dat";
    std::ofstream(bad, std::ios::binary) << "0\r\n1\r\nG\r\n0\r\n";
    const CliRun broken = run({"check", bad.string()});
    EXPECT_EQ(broken.code, 1);
    EXPECT_EQ(broken.err, "'' is not a valid floating point value\n");
    std::filesystem::remove(bad);
}

TEST(Cli, SaveWritesTheSameFileAgain) {
    const auto out = std::filesystem::temp_directory_path() / "velk-cli-save.dat";
    const CliRun r = run({"save", kFixture, out.string()});
    EXPECT_EQ(r.code, 0) << r.err;
    std::ifstream a(kFixture, std::ios::binary), b(out, std::ios::binary);
    std::stringstream sa, sb;
    sa << a.rdbuf();
    sb << b.rdbuf();
    EXPECT_EQ(sa.str(), sb.str());
    std::filesystem::remove(out);
}

TEST(Cli, HelpAndUsageErrors) {
    const CliRun help = run({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("check FILE"), std::string::npos);
    EXPECT_NE(help.out.find("save FILE OUT"), std::string::npos);
    EXPECT_EQ(run({}).code, 2);
    EXPECT_EQ(run({"frobnicate"}).code, 2);
    EXPECT_EQ(run({"check"}).code, 2);
}

} // namespace
} // namespace velk
