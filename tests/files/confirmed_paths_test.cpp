// The paths confirmed for a tournament file on this machine, kept in the data folder.
#include "files/confirmed_paths.h"

#include "../reports/report_test_support.h"
#include "scoped_variable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace velk {
namespace {

namespace fs = std::filesystem;
using testing::ScratchFolder;

TEST(ConfirmedPaths, AreKeptOnceEachAndReadBackInOrder) {
    const ScratchFolder folder;
    const std::string data = (folder.path() / "VELK").string(); // made when first needed
    // The folder does not exist yet; reading then gives an empty list and no failure.
    EXPECT_TRUE(readConfirmedPaths(data).empty());
    const std::vector<ConfirmedPath> first = {{"key", "/t/spring.dat", "~/.ssh/id_ed25519"},
                                              {"ca", "/t/spring.dat", "/srv/ca.pem"}};
    ASSERT_TRUE(addConfirmedPaths(data, first).ok());
    // The call succeeds although just one of its four entries is added. The first is already kept,
    // and the last two contain a tab or a line break, which would split them in a file of
    // tab-separated lines.
    ASSERT_TRUE(addConfirmedPaths(data, {first[1],
                                         {"key", "/t/fall.dat", "/k"},
                                         {"key", "/t/tab.dat", "a\tb"},
                                         {"key", "/t/line\n.dat", "/k"}})
                    .ok());
    EXPECT_EQ(readConfirmedPaths(data),
              (std::vector<ConfirmedPath>{first[0], first[1], {"key", "/t/fall.dat", "/k"}}));

    // Lines that are not three texts between tabs confirm nothing.
    testing::writeBytes(fs::path(data) / "confirmed-paths",
                        "key\t/t/a.dat\n\nkey\t/t/b.dat\t/k\r\nca\t\t/x\nkey\t/t/c.dat\t/c\n");
    // Of the lines written above, the first has two texts, the second is empty, the third ends in
    // a carriage return and the fourth has an empty middle text. The last one is read in spite of
    // them.
    EXPECT_EQ(readConfirmedPaths(data), (std::vector<ConfirmedPath>{{"key", "/t/c.dat", "/c"}}));
    EXPECT_FALSE(addConfirmedPaths("", first).ok());
}

TEST(ConfirmedPaths, TheTournamentIsNamedByItsWholePath) {
    const ScratchFolder folder;
    const fs::path file = folder.path() / "spring.dat";
    // The file has to exist, since fs::canonical fails on a missing path.
    testing::writeBytes(file, "");
    const std::string key = confirmedPathsKey(file.string());
    EXPECT_EQ(key, fs::canonical(file).string());
    EXPECT_EQ(confirmedPathsKey((folder.path() / "." / "spring.dat").string()), key);
    // Where links cannot be made, this part is skipped. A link must give the key of its target, so
    // that one tournament does not get two keys.
    if (testing::symbolicLinksWork()) {
        fs::create_symlink(file, folder.path() / "link.dat");
        EXPECT_EQ(confirmedPathsKey((folder.path() / "link.dat").string()), key);
    }
}

TEST(ConfirmedPaths, TheDataFolderFollowsTheUsersSettings) {
    if (testing::kWindows) {
        const testing::ScopedVariable data("APPDATA", "C:\\Users\\Director\\AppData\\Roaming");
        EXPECT_EQ(defaultDataFolder(), "C:\\Users\\Director\\AppData\\Roaming\\VELK\\VELK");
        return;
    }
    {
        // The block ends this setting before the next one of the same variable begins.
        const testing::ScopedVariable data("XDG_DATA_HOME", "/data/home");
        EXPECT_EQ(defaultDataFolder(), "/data/home/VELK/VELK");
    }
    const testing::ScopedVariable data("XDG_DATA_HOME", "relative"); // not a place: ignored
    // With the relative folder ignored, the path is built from HOME and .local/share.
    const testing::ScopedVariable home("HOME", "/home/director");
    EXPECT_EQ(defaultDataFolder(), "/home/director/.local/share/VELK/VELK");
}

} // namespace
} // namespace velk
