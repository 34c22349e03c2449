// Reading a whole file and replacing a file safely. Failures come back as messages that say
// what failed and what to do, ready to show.
#pragma once

#include "model/status.h"

#include <optional>
#include <string>
#include <string_view>

namespace velk {

struct FileBytes {
    std::optional<std::string> bytes;
    std::string error;
};

FileBytes readWholeFile(const std::string& path);

// Writes bytes to a temporary file beside path, flushes it to the disk and renames it over
// path only when everything was written; on failure path is untouched.
Status replaceFileContents(const std::string& path, std::string_view bytes);

} // namespace velk
