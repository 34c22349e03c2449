/*
 * Reads a whole file under a size limit, checks a file's kind and size without reading it, keeps a
 * temporary folder for an object's lifetime, and saves a file by way of a temporary one beside it.
 * The system calls come from file_system.h; this layer fixes their order and turns their reasons
 * into messages. A save resolves the target, clears leftovers, writes, sets permissions, flushes,
 * closes and renames, and a failure on the way deletes the temporary file.
 */
#include "files/file_io.h"

#include "files/file_system.h"
#include "model/expected.h"

#include <algorithm>

namespace velk {

size_t lastFolderSeparator(std::string_view path) {
    // The test comes before the decrement, so the unsigned index reaches 0 and stops without
    // wrapping; an empty path gives npos.
    for (size_t i = path.size(); i-- > 0;)
        if (isFolderSeparator(path[i])) return i;
    return std::string_view::npos;
}

std::string folderOfPath(const std::string& path) {
    const size_t slash = lastFolderSeparator(path);
    if (slash == std::string::npos) return ".";
    // For "/cup.txt" the separator itself is the folder; cutting before it would leave an empty
    // string.
    if (slash == 0) return path.substr(0, 1);
    return path.substr(0, slash);
}

namespace {

constexpr const char* kTemporaryMark = ".velk-";
constexpr size_t kTemporaryRandom = 6; // the XXXXXX of mkstemp

// Removes the temporary files that earlier saves of target left behind when they were killed
// before their rename: ours, regular, and untouched for over a minute (a save still running
// writes its file within seconds).
void removeLeftovers(const std::string& target) {
    const size_t slash = lastFolderSeparator(target);
    const std::string prefix =
        (slash == std::string::npos ? target : target.substr(slash + 1)) + kTemporaryMark;
    std::error_code error;
    // A folder that cannot be listed ends the loop through the error code. The clean-up gives up
    // silently and the save goes on.
    for (std::filesystem::directory_iterator it(pathOf(folderOfPath(target)), error), end;
         !error && it != end; it.increment(error)) {
        const std::string name = textOf(it->path().filename());
        // The exact length keeps longer names out: for "cup.txt" the prefix "cup.txt.velk-" has 13
        // characters, so a leftover has 19.
        if (name.size() != prefix.size() + kTemporaryRandom || !name.starts_with(prefix)) continue;
        const std::string path = textOf(it->path());
        if (isOwnFileUntouchedFor(path, 60)) removeFile(path);
    }
}

std::string tooLargeText(size_t limit) {
    return "it is larger than " +
           (limit % (1 << 20) == 0 ? std::to_string(limit >> 20) + " MiB"
                                   : std::to_string(limit) + " bytes") +
           ", more than such a file holds.";
}

} // namespace

FileBytes readWholeFile(const std::string& path, size_t limit, size_t padding) {
    FileBytes result;
    const Expected<OpenedFile> opened = openForReading(path);
    if (!opened.ok()) {
        result.error = "Could not open '" + path + "': " + opened.error();
        return result;
    }
    const FileHandle file = opened->handle;
    // Every failure after the opening goes through here, so that the handle is closed and
    // result.bytes stays empty.
    auto fail = [&](const std::string& why) {
        (void)closeFile(file);
        result.error = "Could not read '" + path + "': " + why;
        return result;
    };
    if (opened->size > limit) return fail(tooLargeText(limit));
    std::string bytes;
    if (opened->size > 0) bytes.reserve(size_t(opened->size) + padding);
    char buffer[1 << 16];
    for (;;) {
        const Expected<size_t> got = readSome(file, buffer, sizeof buffer);
        if (!got.ok()) return fail(got.error() + ".");
        if (*got == 0) break;
        // bytes.size() never exceeds limit, so the subtraction cannot wrap, while a sum could when
        // limit is SIZE_MAX. With limit 100 and 90 bytes held, a piece of 20 is refused because 20
        // > 10.
        if (*got > limit - bytes.size()) return fail(tooLargeText(limit)); // it grew meanwhile
        bytes.append(buffer, *got);
    }
    (void)closeFile(file);
    // The first reservation is skipped for a reported size of 0 and falls short when the file
    // grew, so the padding is ensured again here.
    if (bytes.capacity() < bytes.size() + padding) bytes.reserve(bytes.size() + padding);
    // Moved, not copied: a copy need not keep the spare capacity the caller asked for.
    result.bytes = std::move(bytes);
    return result;
}

Status isSmallRegularFile(const std::string& path, size_t limit, bool missingIsFine) {
    const Expected<FileFacts> facts = factsOf(path);
    if (!facts.ok()) return Status::failure(facts.error() + ".");
    switch (facts->kind) {
    case FileKind::Missing:
        return missingIsFine ? Status{} : Status::failure(facts->missing + ".");
    // These two constants bring their own end stop, unlike the system's reasons above.
    case FileKind::Folder: return Status::failure(kIsAFolder);
    case FileKind::Other: return Status::failure(kNotAFile);
    case FileKind::Regular: break;
    }
    if (facts->size > limit) return Status::failure(tooLargeText(limit));
    return {};
}
TemporaryFolder::TemporaryFolder() {
    Expected<std::string> folder = makePrivateTemporaryFolder();
    if (folder.ok())
        m_path = std::move(*folder);
    else
        m_error = folder.error();
}

TemporaryFolder::~TemporaryFolder() {
    if (m_path.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(pathOf(m_path), ignored);
}

Status replaceFileContents(const std::string& path, std::string_view bytes) {
    return replaceFileContents(path, [&](const ByteWriter& write) { write(bytes); });
}

Status replaceFileContents(const std::string& path,
                           const std::function<void(const ByteWriter&)>& produce) {
    const std::string failed = "Could not save '" + path + "': ";
    const std::string unchanged = " The file on disk was not changed.";
    // From here on the work is done on target.path, the end of any links, while messages name the
    // path the caller gave.
    const Expected<SaveTarget> found = saveTargetOf(path);
    if (!found.ok())
        return Status::failure(failed + "its link cannot be followed: " + found.error() + "." +
                               unchanged);
    const SaveTarget& target = *found;
    if (target.kind == FileKind::Folder)
        return Status::failure(failed + "it is a folder; choose a file name." + unchanged);
    if (target.kind == FileKind::Other)
        return Status::failure(failed +
                               "it is not a regular file but a device, a pipe or a socket; "
                               "choose a file name." +
                               unchanged);
    if (target.readOnly)
        return Status::failure(failed + "it is read-only. Clear its Read-only attribute in the "
                                        "file's Properties, or save under another name." +
                               unchanged);
    removeLeftovers(target.path);

    const Expected<TemporaryFile> temporary = createTemporaryFile(target.path, kTemporaryMark);
    if (!temporary.ok())
        return Status::failure(failed + "could not create a file in '" +
                               folderOfPath(target.path) + "': " + temporary.error() +
                               ". Choose another folder." + unchanged);
    const FileHandle file = temporary->handle;
    // Pass open as false once closeFile has been called, even if it failed, so that the handle is
    // not closed twice.
    auto abandon = [&](const char* what, const Status& why, bool open = true) {
        if (open) (void)closeFile(file);
        removeFile(temporary->path);
        return Status::failure(failed + what + why.error + "." + unchanged);
    };

    Status written;
    // The first failure stays in written; produce still runs to its end, but its later pieces are
    // dropped.
    produce([&](std::string_view bytes) {
        if (written.ok()) written = writeAll(file, bytes);
    });
    if (!written.ok()) return abandon("writing failed: ", written);
    // Permissions and flushing need the open handle, so both come before the close.
    if (const Status kept = keepPermissions(file, target); !kept.ok())
        return abandon("setting permissions failed: ", kept);
    // Without the flush before the rename, a power cut could leave the target's name on incomplete
    // contents.
    if (const Status flushed = flushToDisk(file); !flushed.ok())
        return abandon("flushing to disk failed: ", flushed);
    if (const Status closed = closeFile(file); !closed.ok())
        return abandon("closing failed: ", closed, false);
    // The first step that touches the target, which is why each failure before it can say the file
    // was not changed.
    if (const Status replaced = replaceWith(temporary->path, target); !replaced.ok())
        return abandon("replacing the file failed: ", replaced, false);
    return {};
}

} // namespace velk
