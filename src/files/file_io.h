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
// path only when everything was written; on failure path is untouched. A symbolic link is
// followed to the file it ends in, which is replaced while the link stays; a target that is
// not a regular file (a device, a pipe) is refused. Temporary files that earlier saves of the
// same target left behind, untouched for a minute, are removed.
Status replaceFileContents(const std::string& path, std::string_view bytes);

} // namespace velk
