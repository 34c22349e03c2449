// Safe saving and reading on every system: onto targets that are not files, in pieces, and
// whole files read at once or viewed. The cases only one kind of system has stand in
// file_io_posix_test.cpp and file_io_windows_test.cpp.
#include "files/file_io.h"

#include "file_io_fixture.h"

namespace velk {
namespace {

TEST_F(FileIo, TargetsThatAreNotRegularFilesAreRefused) {
    const std::vector<std::string> targets = testing::notAFilePaths(textOf(m_dir));
    const std::set<std::string> before = names();
    for (const std::string& target : targets)
        EXPECT_EQ(replaceFileContents(target, "x").error,
                  "Could not save '" + target +
                      "': it is not a regular file but a device, a pipe or a socket; choose a "
                      "file name. The file on disk was not changed.");
    EXPECT_EQ(names(), before); // no temporary file left behind
}

// Bytes made while they are written land in order; a failed write leaves the target as it was.
TEST_F(FileIo, BytesMadeInPiecesAreSavedWhole) {
    put("t.dat", "old");
    const Status saved = replaceFileContents(path("t.dat"), [](const ByteWriter& write) {
        for (int i = 0; i < 3; ++i) write("piece " + std::to_string(i) + "\n");
        write("");
    });
    ASSERT_TRUE(saved.ok()) << saved.error;
    EXPECT_EQ(get("t.dat"), "piece 0\npiece 1\npiece 2\n");
    EXPECT_EQ(names(), (std::set<std::string>{"t.dat"}));

    fs::create_directory(m_dir / "folder");
    EXPECT_FALSE(replaceFileContents(path("folder"), [](const ByteWriter& write) { write("x"); }).ok());
}

// A whole read leaves the room after the bytes that a caller asks for, however the file grew.
TEST_F(FileIo, AWholeReadLeavesTheRoomAskedForAfterTheBytes) {
    std::string large(3 << 20, 'q');
    large += "end";
    put("large.dat", large);
    put("empty.dat", "");
    for (const char* name : {"large.dat", "empty.dat"}) {
        const FileBytes read = readWholeFile(path(name), SIZE_MAX, 64);
        ASSERT_TRUE(read.bytes) << name;
        EXPECT_EQ(*read.bytes, get(name)) << name;
        EXPECT_GE(read.bytes->capacity(), read.bytes->size() + 64) << name;
    }
}

// Reading never waits on a pipe nor reads a device without end: both are refused at once,
// and so is a file past the limit a reader sets.
TEST_F(FileIo, ReadersRefusePipesDevicesAndFilesPastTheirLimit) {
    put("small.key", "0123456789");
    const std::string notAFile = "': it is a pipe, a device or a socket, not a file.";
    struct Case {
        std::string path;
        size_t limit;
        std::string error; // empty: read
    };
    std::vector<Case> cases = {
        {path("small.key"), 10, ""},
        {path("small.key"), 9,
         "Could not read '" + path("small.key") +
             "': it is larger than 9 bytes, more than such a file holds."},
    };
    for (const std::string& device : testing::notAFilePaths(textOf(m_dir)))
        cases.push_back({device, SIZE_MAX, "Could not open '" + device + notAFile});
    for (const std::string& device : testing::devicePaths())
        cases.push_back({device, SIZE_MAX, "Could not open '" + device + notAFile});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const FileBytes read = readWholeFile(c.path, c.limit);
        EXPECT_EQ(read.error, c.error);
        EXPECT_EQ(read.bytes.has_value(), c.error.empty());
    }
}

TEST_F(FileIo, ASmallRegularFileIsToldFromEverythingElse) {
    put("hosts", std::string(2048, 'h'));
    fs::create_directory(m_dir / "folder");
    const std::string notAFile = "it is a pipe, a device or a socket, not a file.";
    struct Case {
        std::string path;
        bool missingIsFine;
        std::string problem;
    };
    std::vector<Case> cases = {
        {path("hosts"), false, ""},
        {path("missing"), true, ""},
        {path("missing"), false, testing::missingFileReason() + "."},
        {path("folder"), true, "it is a folder, not a file."},
    };
    for (const std::string& device : testing::notAFilePaths(textOf(m_dir)))
        cases.push_back({device, true, notAFile});
    for (const std::string& device : testing::devicePaths()) cases.push_back({device, true, notAFile});
    for (const auto& c : cases)
        EXPECT_EQ(isSmallRegularFile(c.path, 2048, c.missingIsFine).error, c.problem) << c.path;
    EXPECT_EQ(isSmallRegularFile(path("hosts"), 1 << 10, false).error,
              "it is larger than 1024 bytes, more than such a file holds.");
    EXPECT_EQ(isSmallRegularFile(path("hosts"), 0, false).error,
              "it is larger than 0 MiB, more than such a file holds.");
}

} // namespace
} // namespace velk
