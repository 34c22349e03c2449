// velk-cli's exit code when its standard output cannot be written.
#include "cli/cli_output.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace velk {
namespace {

const std::string kFixture = VELK_TEST_DATA "/small_mode3.tournament";

// Runs the command with its output on a fresh descriptor of path.
struct Outcome {
    int code;
    std::string err;
};
Outcome runOn(const char* path, const std::vector<std::string>& args) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    EXPECT_GE(fd, 0) << path;
    std::ostringstream err;
    const int code = runCliOnDescriptor(args, fd, err);
    ::close(fd);
    return {code, err.str()};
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
        const Outcome full = runOn("/dev/full", args);
        EXPECT_EQ(full.code, 1) << args[0];
        EXPECT_EQ(full.err, "Could not write the output: No space left on device\n") << args[0];
        const Outcome fine = runOn("/dev/null", args);
        EXPECT_EQ(fine.code, 0) << args[0];
        EXPECT_EQ(fine.err, "") << args[0];
    }

    // A command that failed on its own keeps its code and message.
    const Outcome failed = runOn("/dev/full", {"check", "/nonexistent/t.dat"});
    EXPECT_EQ(failed.code, 1);
    EXPECT_NE(failed.err.find("/nonexistent/t.dat"), std::string::npos);
    const Outcome usage = runOn("/dev/full", {"frobnicate"});
    EXPECT_EQ(usage.code, 2);
}

// Output larger than the buffer reaches the descriptor whole, in order.
TEST(CliOutput, LongOutputIsWrittenWhole) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::string got;
    {
        DescriptorOutput buffer(fds[1]);
        std::ostream out(&buffer);
        for (int i = 0; i < 5000; ++i) out << i << "\n";
        out.flush();
        EXPECT_EQ(buffer.error(), 0);
        ::close(fds[1]);
        char chunk[4096];
        for (ssize_t n; (n = ::read(fds[0], chunk, sizeof chunk)) > 0;) got.append(chunk, size_t(n));
        ::close(fds[0]);
    }
    std::string want;
    for (int i = 0; i < 5000; ++i) want += std::to_string(i) + "\n";
    EXPECT_EQ(got, want);
}

} // namespace
} // namespace velk
