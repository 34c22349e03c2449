// Child processes for the network tests' servers: tools run to their end, servers started in
// the background on a free loopback port, each with its output in a log of its own.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace velk::testing {

// Runs a program (looked up on PATH) to its end, its output appended to `log`; true when it
// exited with 0.
bool runToEnd(const std::vector<std::string>& args, const std::string& log);

// A loopback port that was free a moment ago; 0 when none could be had.
int freeLoopbackPort();

// Starts a server program by its path into `pid`, its output appended to `log`, and waits
// until it takes connections on the loopback port. Empty when it does; else why not (it could
// not run, stopped, or never listened), naming `name` and the log, with `pid` -1.
std::string startServer(pid_t& pid, const std::vector<std::string>& args, int port,
                        const std::string& name, const std::string& log);

// Ends the process with SIGTERM and waits for it; pid is -1 afterwards.
void stopProcess(pid_t& pid);

// Starts a program by its path, its output appended to `log`, without waiting for anything;
// the process id, or -1 when it could not run.
pid_t startProgram(const std::vector<std::string>& args, const std::string& log);
// Sends the signal and waits for the process to end; its exit code (128 + the signal for one
// it did not survive). pid is -1 afterwards.
int endProcess(pid_t& pid, int signal);

} // namespace velk::testing
