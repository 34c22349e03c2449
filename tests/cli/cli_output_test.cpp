// velk-cli's exit code when its standard output cannot be written.
#include "cli/cli_output.h"

#include "test_system.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace velk {
namespace {

const std::string kFixture = VELK_TEST_DATA "/small_mode3.tournament";

// Runs the command with its output on a fresh descriptor: one whose writes fail (a full disk,
// a pipe nobody reads), or one whose writes go nowhere.
struct Outcome {
    int code;
    std::string err;
};
enum class Output { Failing, Null };
Outcome runOn(Output kind, const std::vector<std::string>& args) {
    const testing::FailingOutput failing =
        kind == Output::Failing ? testing::openFailingOutput() : testing::FailingOutput{-1, ""};
    const int fd = kind == Output::Failing ? failing.descriptor : testing::openNullOutput();
    EXPECT_GE(fd, 0);
    std::ostringstream err;
    const int code = runCliOnDescriptor(args, fd, err);
    testing::closeDescriptor(fd);
    return {code, err.str()};
}

std::string failingReason() {
    const testing::FailingOutput failing = testing::openFailingOutput();
    testing::closeDescriptor(failing.descriptor);
    return failing.reason;
}

TEST(CliOutput, AnOutputThatCannotBeWrittenEndsWithExitCodeOne) {
    const std::vector<std::vector<std::string>> commands = {
        {"--help"},
        {"check", kFixture},
        {"print", "teams", kFixture},
        {"print", "games", kFixture},
        {"schedule", "roundrobin", kFixture},
        {"schedule", "random", kFixture},
    };
    for (const auto& args : commands) {
        const Outcome full = runOn(Output::Failing, args);
        EXPECT_EQ(full.code, 1) << args[0];
        EXPECT_EQ(full.err, "Could not write the output: " + failingReason() + "\n") << args[0];
        const Outcome fine = runOn(Output::Null, args);
        EXPECT_EQ(fine.code, 0) << args[0];
        EXPECT_EQ(fine.err, "") << args[0];
    }

    // A command that failed on its own keeps its code and message.
    const Outcome failed = runOn(Output::Failing, {"check", "/nonexistent/t.dat"});
    EXPECT_EQ(failed.code, 1);
    EXPECT_NE(failed.err.find("/nonexistent/t.dat"), std::string::npos);
    const Outcome usage = runOn(Output::Failing, {"frobnicate"});
    EXPECT_EQ(usage.code, 2);
}

// Output larger than the buffer reaches the descriptor whole, in order.
TEST(CliOutput, LongOutputIsWrittenWhole) {
    int fds[2];
    ASSERT_TRUE(testing::makePipe(fds));
    std::string got;
    {
        DescriptorOutput buffer(fds[1]);
        std::ostream out(&buffer);
        for (int i = 0; i < 5000; ++i) out << i << "\n";
        out.flush();
        EXPECT_EQ(buffer.error(), "");
        testing::closeDescriptor(fds[1]);
        char chunk[4096];
        for (long n; (n = testing::readDescriptor(fds[0], chunk, sizeof chunk)) > 0;)
            got.append(chunk, size_t(n));
        testing::closeDescriptor(fds[0]);
    }
    std::string want;
    for (int i = 0; i < 5000; ++i) want += std::to_string(i) + "\n";
    EXPECT_EQ(got, want);
}

} // namespace
} // namespace velk
