// Safe saving and reading on Windows, where a file open in another program cannot be
// replaced, the read-only attribute guards a file, names are UTF-16 and '\' separates folders.
#include "files/file_io.h"

#include "file_io_fixture.h"
#include "files/tournament_file.h"
#include "model/file_names.h"
#include "reports/report_set.h"
#include "synthetic_tournament.h"

#include <windows.h>

namespace velk {
namespace {

std::wstring wideOf(const std::string& path) { return pathOf(path).wstring(); }

// Another program holds the file open, as a spreadsheet or an editor does, without letting
// anyone delete or rename it meanwhile.
class OpenElsewhere {
public:
    explicit OpenElsewhere(const std::string& path)
        : m_file(::CreateFileW(wideOf(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~OpenElsewhere() { close(); }
    bool ok() const { return m_file != INVALID_HANDLE_VALUE; }
    void close() {
        if (ok()) ::CloseHandle(m_file);
        m_file = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE m_file;
};

TEST_F(FileIo, AFileOpenInAnotherProgramIsNotReplacedAndSaysSo) {
    put("t.dat", "old");
    OpenElsewhere other(path("t.dat"));
    ASSERT_TRUE(other.ok());
    EXPECT_EQ(replaceFileContents(path("t.dat"), "new").error,
              "Could not save '" + path("t.dat") +
                  "': replacing the file failed: t.dat is open in another program; close it "
                  "there, then save again. The file on disk was not changed.");
    other.close();
    EXPECT_EQ(get("t.dat"), "old");
    EXPECT_EQ(names(), (std::set<std::string>{"t.dat"})); // no temporary file left behind
    ASSERT_TRUE(replaceFileContents(path("t.dat"), "new").ok());
    EXPECT_EQ(get("t.dat"), "new");
}

// The read-only attribute is the director's word that the file stays as it is: the save is
// refused, the attribute and the file kept.
TEST_F(FileIo, AReadOnlyTargetIsRefusedAndKept) {
    put("t.dat", "old");
    ASSERT_TRUE(::SetFileAttributesW(wideOf(path("t.dat")).c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(replaceFileContents(path("t.dat"), "new").error,
              "Could not save '" + path("t.dat") +
                  "': it is read-only. Clear its Read-only attribute in the file's Properties, "
                  "or save under another name. The file on disk was not changed.");
    EXPECT_EQ(get("t.dat"), "old");
    EXPECT_NE(::GetFileAttributesW(wideOf(path("t.dat")).c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
    ::SetFileAttributesW(wideOf(path("t.dat")).c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(names(), (std::set<std::string>{"t.dat"}));
}

// A name given as UTF-8 is the name the system shows: Zoë.dat is saved, listed and opened as
// Zoë.dat, not as the bytes of another code page.
TEST_F(FileIo, ANameWithLettersBeyondAsciiIsTheNameOnDisk) {
    const std::string zoe = path("Zo\xc3\xab.dat");
    Tournament t = testing::makeSyntheticTournament({4, 4, 3, kBonusAutomatic});
    ASSERT_TRUE(writeTournament(t, zoe).ok());
    EXPECT_EQ(names(), (std::set<std::string>{"Zo\xc3\xab.dat"}));
    EXPECT_NE(::GetFileAttributesW((m_dir.wstring() + L"\\Zo\u00eb.dat").c_str()),
              INVALID_FILE_ATTRIBUTES);
    const Expected<Loaded> loaded = loadTournament(zoe, Tournament{});
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    EXPECT_EQ(loaded->tournament.games.size(), t.games.size());
    const FileBytes read = readWholeFile(zoe);
    EXPECT_TRUE(read.bytes) << read.error;
}

// Backslashes and slashes both separate folders, in any mix: saving, reading, the leftovers of
// a killed save beside the target, and the name a message gives the file.
TEST_F(FileIo, BackslashPathsWorkWhereverAPathIsTaken) {
    fs::create_directory(m_dir / "day one");
    std::string backslashed = textOf(m_dir) + "\\day one\\t.dat";
    std::string mixed = textOf(m_dir) + "/day one\\t.dat";
    put("day one/t.dat.velk-a1B2c3", "partial");
    fs::last_write_time(m_dir / "day one" / "t.dat.velk-a1B2c3",
                        fs::file_time_type::clock::now() - std::chrono::minutes(2));
    ASSERT_TRUE(replaceFileContents(backslashed, "saved").ok());
    EXPECT_EQ(get("day one/t.dat"), "saved");
    EXPECT_FALSE(fs::exists(m_dir / "day one" / "t.dat.velk-a1B2c3"));
    EXPECT_EQ(readWholeFile(mixed).bytes, "saved");
    EXPECT_EQ(folderOfPath(backslashed), textOf(m_dir) + "\\day one");

    const std::string notATournament = textOf(m_dir) + "\\day one\\page.dat";
    put("day one/page.dat", "<html>\n");
    EXPECT_EQ(loadTournament(notATournament, Tournament{}).error(),
              "page.dat is not a VELK tournament file. Reading stopped at line 1.");
}

// A device name as a page file name would send the page to the device: it gives way to the
// default, and the page set is written whole.
TEST_F(FileIo, AReservedDeviceNameIsNoPageFileName) {
    Tournament t = testing::makeSyntheticTournament({4, 4, 3, kBonusAutomatic});
    t.format.statKeyFile = "CON";
    t.format.scoreboardFile = "nul.html";
    const ReportSetResult result = writeReportSet(t, textOf(m_dir) + "\\spring");
    EXPECT_TRUE(result.failedFiles.empty());
    const std::set<std::string> written = names();
    EXPECT_TRUE(written.contains("spring_statkey.html"));
    EXPECT_TRUE(written.contains("spring_games.html"));
    for (const std::string& name : written) EXPECT_FALSE(isWindowsDeviceName(name)) << name;
}

} // namespace
} // namespace velk
