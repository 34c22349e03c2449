// Runs velk-cli in-process and keeps what it printed, for the command-line tests.
#pragma once

#include "cli/cli.h"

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

} // namespace velk::testing
