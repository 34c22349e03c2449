/*
 * Tables of accepted and refused strings fix which file and base names count as plain. The last
 * test then runs the repair of a TourneyFormat, which changes the settings in place and returns
 * one message for each one replaced.
 */
#include "model/file_names.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

// A colon refuses a name only when the text before it could be a scheme, and dots only when they
// are the whole name.
TEST(FileNames, APageFileNameIsOnePlainPathComponent) {
    const struct {
        const char* name;
        bool plain;
    } cases[] = {
        {"_standings.html", true},
        {"", true}, // the page is the base path itself
        {"-games.htm", true},
        {"a:b", false}, // a scheme
        {"_x:y.html", true}, // no scheme begins with '_'
        {"1a:b", true},      // nor with a digit
        {"javascript:alert(1)//", false},
        {"HTTP:evil", false},
        {"/abs.html", false},
        {"..", false},
        {".", false},
        {"...", true},
        {"../victim.txt", false},
        {"a\\b.html", false},
        {"a\tb", false},
        {"a\x7f", false},
        {"\xc3\xa9t\xc3\xa9.html", true},
    };
    for (const auto& c : cases) EXPECT_EQ(isPlainFileName(c.name), c.plain) << c.name;
}

// Folders may precede the name, so the drive colon in "C:\\Web\\spring" passes; an empty setting
// is accepted, but not an empty part after a separator.
TEST(FileNames, ABaseNameEndsInAPlainFileName) {
    const struct {
        const char* name;
        bool plain;
    } cases[] = {
        {"", true}, // not set yet
        {"spring", true},
        {"C:\\Web\\spring", true},
        {"/home/director/spring", true},
        {"web/", false},
        {"C:\\Web\\..", false},
        {"mailto:me", false},
        {"x\r\ny", false},
        {"a\x1b/spring", false}, // a control anywhere
    };
    for (const auto& c : cases) EXPECT_EQ(isPlainBaseName(c.name), c.plain) << c.name;
}

TEST(FileNames, SettingsThatAreNotPlainGiveWayToTheirDefaults) {
    TourneyFormat f;
    f.teamStandingsFile = "/some/folder/victim.txt";
    f.scoreboardFile = "_scores.html";
    f.statKeyFile = "javascript:x";
    f.ftpBaseName = "..";
    const std::vector<std::string> messages = replaceUnplainFileNames(f);
    const std::string rule = "a plain file name: no folders ('/' or '\\'), not '.' or '..', no "
                             "control characters and no prefix such as 'http:'.";
    // Comparing whole vectors also fixes the order of the messages and shows that the plain
    // scoreboard name draws none.
    EXPECT_EQ(messages,
              (std::vector<std::string>{
                  "The Team Standings file name '/some/folder/victim.txt' must be " + rule +
                      " '_standings.html' is used instead.",
                  "The Stat Key file name 'javascript:x' must be " + rule +
                      " '_statkey.html' is used instead.",
                  "The Base File Name '..' must end in " + rule + " The setting is left empty."}));
    // Built from defaults, so equality shows that no other setting was touched.
    TourneyFormat expected;
    expected.scoreboardFile = "_scores.html";
    EXPECT_EQ(f, expected);
    // The defaults pass the check themselves, so a second run changes nothing.
    EXPECT_TRUE(replaceUnplainFileNames(f).empty());
}

} // namespace
} // namespace velk
