// Runs velk-cli in-process and keeps what it printed, for the command-line tests.
#pragma once

#include "cli/cli.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sstream>
#include <string>
#include <vector>

namespace velk::testing {

struct CliRun {
    int code;
    std::string out;
    std::string err;
};

inline CliRun captureCli(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = runCli(args, out, err);
    return {code, out.str(), err.str()};
}

// A command that must fail: its exit code and how its error output begins.
struct RefusedCall {
    std::vector<std::string> args;
    int code;
    std::string message;
};

// Runs each call and checks it failed as it should and wrote nothing to `out`.
inline void expectRefusedWithoutWriting(const std::vector<RefusedCall>& calls,
                                        const std::string& out) {
    for (const RefusedCall& c : calls) {
        const CliRun run = captureCli(c.args);
        EXPECT_EQ(run.code, c.code) << c.message;
        EXPECT_EQ(run.err.substr(0, c.message.size()), c.message);
        EXPECT_FALSE(std::filesystem::exists(out)) << c.message;
    }
}

} // namespace velk::testing
