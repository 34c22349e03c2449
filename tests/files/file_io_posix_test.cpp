// Safe saving on POSIX systems: through symbolic links, after saves that were killed before
// they finished, and into a private temporary folder.
#include "files/file_io.h"

#include "file_io_fixture.h"
#include "scoped_variable.h"

#include <chrono>

#include <sys/stat.h>

namespace velk {
namespace {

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

TEST_F(FileIo, ALinkThatGoesRoundIsRefused) {
    fs::create_symlink("loop-b.dat", m_dir / "loop-a.dat");
    fs::create_symlink("loop-a.dat", m_dir / "loop-b.dat");
    EXPECT_EQ(replaceFileContents(path("loop-a.dat"), "x").error,
              "Could not save '" + path("loop-a.dat") +
                  "': its link cannot be followed: Too many levels of symbolic links. The file "
                  "on disk was not changed.");
    EXPECT_EQ(names().size(), 2u); // no temporary file left behind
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
