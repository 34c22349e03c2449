// Reading a whole file and replacing a file safely. Failures come back as messages that say
// what failed and what to do, ready to show.
#pragma once

#include "model/status.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velk {

struct FileBytes {
    std::optional<std::string> bytes;
    std::string error;
};

// The bytes of a regular file. A pipe, a device or a socket is refused at once (reading one
// could wait forever or never end), and so is a file larger than `limit` bytes. The string has
// room for `padding` bytes more than it holds (a parser that reads past the end needs it).
FileBytes readWholeFile(const std::string& path, size_t limit = SIZE_MAX, size_t padding = 0);

// Whether `path` is a regular file of at most `limit` bytes; the failure says why not, ready to
// show after "Could not use '...': ". A missing file fails unless `missingIsFine`.
Status isSmallRegularFile(const std::string& path, size_t limit, bool missingIsFine);

// A fresh folder of our own (readable by this user alone) in the system's temporary folder,
// removed with everything in it when the object goes; `path()` ends with '/'. When it could
// not be made, `path()` is empty and `error()` says why.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& path() const { return m_path; }
    const std::string& error() const { return m_error; }

private:
    std::string m_path;
    std::string m_error;
};

// Writes bytes to a temporary file beside path, flushes it to the disk and renames it over
// path only when everything was written; on failure path is untouched. A symbolic link is
// followed to the file it ends in, which is replaced while the link stays; a target that is
// not a regular file (a device, a pipe) is refused. Temporary files that earlier saves of the
// same target left behind, untouched for a minute, are removed.
Status replaceFileContents(const std::string& path, std::string_view bytes);

// The same for bytes made as they are written: `produce` hands each piece to the writer it is
// given, in order (after a failed write the rest are dropped and the save fails).
using ByteWriter = std::function<void(std::string_view)>;
Status replaceFileContents(const std::string& path,
                           const std::function<void(const ByteWriter&)>& produce);

} // namespace velk
