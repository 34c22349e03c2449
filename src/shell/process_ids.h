// Which VELK process this is, and whether another one still runs: each running VELK keeps
// recovery copies and a note of its open tournament under its own process id, so that two
// windows on one file never write over each other's copies.
#pragma once

#include <cstdint>

namespace velk {

int64_t currentProcessId();
// True while a process with that id runs the same program as this one.
bool sameProgramRunning(int64_t pid);

} // namespace velk
