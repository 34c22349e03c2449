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
// could wait forever or never end), and so is a file larger than `limit` bytes.
FileBytes readWholeFile(const std::string& path, size_t limit = SIZE_MAX);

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

// What a FileView does to the bytes as they are read: given data[0, size), the bytes it kept
// before and then those read since, it keeps what it wants at the start of data and returns
// how many bytes that is (it may hold some back until it sees more, unless `last`).
class ByteFilter {
public:
    virtual ~ByteFilter() = default;
    virtual size_t filter(char* data, size_t size, bool last) = 0;
    virtual void restart() = 0; // the bytes come again from the file's start
};

// A whole large file's bytes in memory of its own: read in one go into pages asked for as huge
// pages (few page faults for a file of a hundred megabytes), else read as readWholeFile reads
// them, with the same messages. The file is copied, not mapped, so that another program that
// shortens or rewrites it meanwhile cannot stop VELK (a mapped page past a new end is a fatal
// signal).
class FileView {
public:
    explicit FileView(const std::string& path);
    // The file's bytes put through `filter` a few megabytes at a time as they are read, so that
    // only the bytes it keeps are ever written to memory.
    FileView(const std::string& path, ByteFilter& filter);
    ~FileView();
    FileView(const FileView&) = delete;
    FileView& operator=(const FileView&) = delete;

    bool ok() const { return m_error.empty(); }
    const std::string& error() const { return m_error; }
    std::string_view bytes() const { return m_bytes; }

private:
    void read(const std::string& path, ByteFilter* filter);
    void* m_map = nullptr;
    size_t m_mapped = 0;
    std::string m_read; // the bytes where the file could not be read at once
    std::string_view m_bytes;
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
