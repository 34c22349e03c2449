// What every reader of a text file does with a line past the length bound, and what a message
// quotes of a line that is not what it should be.
#include "files/first_generation.h"
#include "files/merge.h"
#include "files/roster_file.h"
#include "files/second_generation.h"
#include "files/tournament_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <unistd.h>

namespace velk {
namespace {

namespace fs = std::filesystem;

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The text with its line `number` (from 1) replaced.
std::string withLine(const std::string& text, int number, const std::string& line) {
    size_t begin = 0;
    for (int i = 1; i < number; ++i) begin = text.find('\n', begin) + 1;
    // Stops before the carriage return, so the old line end follows the new line. Without a \r in
    // the text, substr would throw.
    const size_t end = text.find('\r', begin);
    return text.substr(0, begin) + line + text.substr(end);
}

class HostileLines : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folder.
        m_dir = fs::temp_directory_path() / ("velk-hostile-lines-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    std::string write(const std::string& name, const std::string& text) {
        const std::string path = (m_dir / name).string();
        // The unnamed stream is destroyed at the end of this statement, which closes the file
        // before a reader opens it.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    fs::path m_dir;
};

TEST_F(HostileLines, EveryReaderRefusesALineOfSeventyKibibytes) {
    using Read = std::function<std::string(const std::string&)>;
    const Tournament current;
    // Adapts importers that share one signature. The reader is captured by value because the
    // returned function outlives this call.
    auto imported = [&](auto reader) -> Read {
        return [&current, reader](const std::string& path) {
            const Expected<Imported> r = reader(path, current);
            EXPECT_FALSE(r.ok()) << path;
            return r.error();
        };
    };
    const struct {
        const char* fixture;
        Read read;
    } cases[] = {
        {"small_mode3.tournament",
         [&](const std::string& path) {
             const Expected<Loaded> r = loadTournament(path, current);
             EXPECT_FALSE(r.ok());
             return r.error();
         }},
        {"rosters_plain.txt",
         [&](const std::string& path) {
             const Expected<Imported> r = readRosters(path, current, TournamentOptions{});
             EXPECT_FALSE(r.ok());
             return r.error();
         }},
        {"first_generation.velk1", imported(importFirstGeneration)},
        {"second_generation.velk2", imported(importSecondGeneration)},
        {"merge_other.tournament", imported(mergeFiles)},
    };
    // 71,680 characters, 6,144 past the bound.
    const std::string longLine(70 * 1024, 'x');
    for (const auto& c : cases) {
        const std::string text = fileText(std::string(VELK_TEST_DATA "/") + c.fixture);
        ASSERT_FALSE(text.empty()) << c.fixture;
        const std::string path = write(std::string("long-") + c.fixture, withLine(text, 3, longLine));
        EXPECT_EQ(c.read(path), std::string("Line 3 of long-") + c.fixture +
                                    " is longer than 65,536 characters");
    }

    // Without a file there is no name to give.
    const Expected<Imported> r =
        parseRosters("A\r\n" + longLine + "\r\n", current, TournamentOptions{});
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error(), "Line 2 of the text is longer than 65,536 characters");
}

TEST(HostileText, MessagesQuoteAtMostTwoHundredCharactersWithoutControls) {
    const Expected<Imported> escapes = importFirstGeneration(
        VELK_TEST_DATA "/first_generation_control_bytes.velk1", Tournament{});
    EXPECT_FALSE(escapes.ok());
    // A control byte is shown as four visible characters, such as \x1B, instead of reaching the
    // terminal.
    EXPECT_EQ(escapes.error(),
              "'\\x1B]0;owned\\x07\\x1B[2J12' is not a valid integer value");

    const Expected<Imported> clipped =
        parseFirstGeneration("\x1b[31m" + std::string(300, '7') + "x\r\n", Tournament{});
    // The limit counts characters before escaping: the escape byte is 1, [31m is 4, and 195 sevens
    // make 200. The other 105 sevens and the x give way to the dots.
    EXPECT_EQ(clipped.error(),
              "'\\x1B[31m" + std::string(195, '7') + "...' is not a valid integer value");
}

} // namespace
} // namespace velk
