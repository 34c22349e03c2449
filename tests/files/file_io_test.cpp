// Safe saving: through symbolic links, onto targets that are not files, and after saves that
// were killed before they finished.
#include "files/file_io.h"

#include "scoped_variable.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

namespace velk {
namespace {

namespace fs = std::filesystem;

class FileIo : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("velk-file-io-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    std::string path(const std::string& name) const { return (m_dir / name).string(); }
    void put(const std::string& name, const std::string& text) const {
        std::ofstream(path(name), std::ios::binary) << text;
    }
    std::string get(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::set<std::string> names() const {
        std::set<std::string> all;
        for (const auto& entry : fs::directory_iterator(m_dir))
            all.insert(entry.path().filename().string());
        return all;
    }
    fs::path m_dir;
};

// The save goes to the file at the end of the links; every link stays a link.
TEST_F(FileIo, SavingThroughALinkReplacesTheFileItPointsTo) {
    fs::create_directory(m_dir / "real");
    put("real/t.dat", "old");
    ::chmod(path("real/t.dat").c_str(), 0640);
    fs::create_symlink("real/t.dat", m_dir / "relative.dat");
    fs::create_symlink(path("relative.dat"), m_dir / "chain.dat"); // absolute, to a link
    fs::create_symlink("real/new.dat", m_dir / "dangling.dat");

    ASSERT_TRUE(replaceFileContents(path("relative.dat"), "one").ok());
    EXPECT_EQ(get("real/t.dat"), "one");
    ASSERT_TRUE(replaceFileContents(path("chain.dat"), "two").ok());
    EXPECT_EQ(get("real/t.dat"), "two");
    EXPECT_EQ(fs::status(path("real/t.dat")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(replaceFileContents(path("dangling.dat"), "new").ok());
    EXPECT_EQ(get("real/new.dat"), "new");

    for (const char* link : {"relative.dat", "chain.dat", "dangling.dat"})
        EXPECT_TRUE(fs::is_symlink(m_dir / link)) << link;
    EXPECT_EQ(names(), (std::set<std::string>{"real", "relative.dat", "chain.dat", "dangling.dat"}));
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir / "real"), fs::directory_iterator()),
              2); // t.dat and new.dat, no temporary file
}

TEST_F(FileIo, TargetsThatAreNotRegularFilesAreRefused) {
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    fs::create_symlink("pipe", m_dir / "to-pipe.dat");
    fs::create_symlink("loop-b.dat", m_dir / "loop-a.dat");
    fs::create_symlink("loop-a.dat", m_dir / "loop-b.dat");
    const std::string notAFile =
        "': it is not a regular file but a device, a pipe or a socket; choose a file name. "
        "The file on disk was not changed.";
    const struct {
        std::string target;
        std::string error;
    } cases[] = {
        {path("pipe"), "Could not save '" + path("pipe") + notAFile},
        {path("to-pipe.dat"), "Could not save '" + path("to-pipe.dat") + notAFile},
        {path("loop-a.dat"), "Could not save '" + path("loop-a.dat") +
                                 "': its link cannot be followed: Too many levels of symbolic "
                                 "links. The file on disk was not changed."},
    };
    for (const auto& c : cases) EXPECT_EQ(replaceFileContents(c.target, "x").error, c.error);
    EXPECT_TRUE(fs::is_fifo(m_dir / "pipe"));
    EXPECT_TRUE(fs::is_symlink(m_dir / "to-pipe.dat"));
    EXPECT_EQ(names().size(), 4u); // no temporary file left behind
}

// Temporary files of killed saves of the same target go once they are a minute old; those of
// a save that may still run, of other targets and anything not named as ours stay.
TEST_F(FileIo, LeftoversOfKilledSavesAreRemovedByTheNextSave) {
    const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(2);
    for (const char* name : {"t.dat.velk-a1B2c3", "t.dat.velk-XXXXXX", "t.dat.velk-fresh1",
                             "t.dat.velk-toolong", "u.dat.velk-a1B2c3", "t.dat.velk-dir123"}) {
        if (std::string(name).ends_with("dir123"))
            fs::create_directory(m_dir / name);
        else
            put(name, "partial");
        if (!std::string(name).ends_with("fresh1")) fs::last_write_time(m_dir / name, old);
    }
    fs::create_symlink("t.dat", m_dir / "link.dat");

    ASSERT_TRUE(replaceFileContents(path("link.dat"), "saved").ok());
    EXPECT_EQ(get("t.dat"), "saved");
    EXPECT_EQ(names(), (std::set<std::string>{"t.dat", "link.dat", "t.dat.velk-fresh1",
                                              "t.dat.velk-toolong", "u.dat.velk-a1B2c3",
                                              "t.dat.velk-dir123"}));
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
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", m_dir / "zero.key");
    put("small.key", "0123456789");
    const std::string notAFile = "': it is a pipe, a device or a socket, not a file.";
    const struct {
        std::string path;
        size_t limit;
        std::string error; // empty: read
    } cases[] = {
        {path("pipe"), SIZE_MAX, "Could not open '" + path("pipe") + notAFile},
        {path("zero.key"), SIZE_MAX, "Could not open '" + path("zero.key") + notAFile},
        {"/dev/null", SIZE_MAX, "Could not open '/dev/null" + notAFile},
        {path("small.key"), 10, ""},
        {path("small.key"), 9,
         "Could not read '" + path("small.key") +
             "': it is larger than 9 bytes, more than such a file holds."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const FileBytes read = readWholeFile(c.path, c.limit);
        EXPECT_EQ(read.error, c.error);
        EXPECT_EQ(read.bytes.has_value(), c.error.empty());
    }
}

TEST_F(FileIo, ASmallRegularFileIsToldFromEverythingElse) {
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    put("hosts", std::string(2048, 'h'));
    fs::create_directory(m_dir / "folder");
    const struct {
        std::string path;
        bool missingIsFine;
        std::string problem;
    } cases[] = {
        {path("hosts"), false, ""},
        {path("missing"), true, ""},
        {path("missing"), false, "No such file or directory."},
        {path("pipe"), true, "it is a pipe, a device or a socket, not a file."},
        {"/dev/zero", true, "it is a pipe, a device or a socket, not a file."},
        {path("folder"), true, "it is a folder, not a file."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isSmallRegularFile(c.path, 2048, c.missingIsFine).error, c.problem) << c.path;
    EXPECT_EQ(isSmallRegularFile(path("hosts"), 1 << 10, false).error,
              "it is larger than 1024 bytes, more than such a file holds.");
    EXPECT_EQ(isSmallRegularFile(path("hosts"), 0, false).error,
              "it is larger than 0 MiB, more than such a file holds.");
}

TEST_F(FileIo, ATemporaryFolderIsPrivateAndGoesWithEverythingInIt) {
    const testing::ScopedVariable temporary("TMPDIR", m_dir.string());
    std::string made;
    {
        const TemporaryFolder folder;
        made = folder.path();
        ASSERT_FALSE(made.empty()) << folder.error();
        EXPECT_EQ(made.rfind(m_dir.string() + "/velk-", 0), 0u) << made;
        EXPECT_EQ(made.back(), '/');
        EXPECT_EQ(fs::status(made).permissions(), fs::perms::owner_all);
        std::ofstream(made + "page.html") << "x";
        fs::create_directory(made + "inner");
    }
    EXPECT_FALSE(fs::exists(made));
}

} // namespace
} // namespace velk
