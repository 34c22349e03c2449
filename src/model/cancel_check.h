// How long work learns that the user asked it to stop.
#pragma once

#include <functional>

namespace velk {

// Polled by work that may run long (the schedule searches, an FTP upload); returns true when
// the user asked to stop. An empty check never cancels.
using CancelCheck = std::function<bool()>;

} // namespace velk
