/*
 * Checks the rules that decide whether a configured file name may be used, first for page names,
 * then for base names that may carry a folder path. The last test runs both rules through
 * replaceUnplainFileNames, which changes the format in place and returns a message for each
 * setting it replaced.
 */
#include "model/file_names.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

// Only a prefix that starts with a letter counts as a scheme, so "a:b" fails and "1a:b" passes. A
// device name must fill the whole part before the dot, spaces at its end aside: "aux .html" fails,
// "console.html" passes.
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
        {"...", false}, // Windows drops the dots at the end: the folder itself
        {"_standings.html.", false},
        {"_standings.html ", false},
        {"CON", false}, // Windows' device names, in any case, with an extension too
        {"nul.html", false},
        {"Com1.htm", false},
        {"lpt9", false},
        {"aux .html", false},
        {"CONOUT$", false},
        {"COM0.html", true},
        {"console.html", true},
        {"_con.html", true},
        {"prn_x.html", true},
        {"../victim.txt", false},
        {"a\\b.html", false},
        {"a\tb", false},
        {"a\x7f", false},
        {"\xc3\xa9t\xc3\xa9.html", true},
    };
    for (const auto& c : cases) EXPECT_EQ(isPlainFileName(c.name), c.plain) << c.name;
}

// Folders are allowed here, and the part after the last separator must be plain. "C:\Web\spring"
// passes although it holds a colon, since that stands before the last separator, while "mailto:me"
// has no separator and fails. An empty name passes, but "web/" fails because nothing follows its
// slash.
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
        {"C:\\Web\\NUL", false},
        {"/home/director/spring.", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isPlainBaseName(c.name), c.plain) << c.name;
}

TEST(FileNames, SettingsThatAreNotPlainGiveWayToTheirDefaults) {
    TourneyFormat f;
    f.teamStandingsFile = "/some/folder/victim.txt";
    // A plain name that differs from the default: it must survive the call and bring no message.
    f.scoreboardFile = "_scores.html";
    f.statKeyFile = "javascript:x";
    f.ftpBaseName = "..";
    const std::vector<std::string> messages = replaceUnplainFileNames(f);
    const std::string rule = "a plain file name: no folders ('/' or '\\'), not '.' or '..', no "
                             "control characters and no prefix such as 'http:'.";
    // The vectors are compared in order, so the messages must come in this sequence too.
    EXPECT_EQ(messages,
              (std::vector<std::string>{
                  "The Team Standings file name '/some/folder/victim.txt' must be " + rule +
                      " '_standings.html' is used instead.",
                  "The Stat Key file name 'javascript:x' must be " + rule +
                      " '_statkey.html' is used instead.",
                  "The Base File Name '..' must end in " + rule + " The setting is left empty."}));
    // Names that break only the Windows rules get a different explanation, here a device name with
    // an extension and a space at the end.
    TourneyFormat windows;
    windows.roundReportFile = "prn.html";
    windows.ftpBaseName = "C:\\Web\\spring ";
    const std::string windowsRule =
        "a file name that Windows can hold too: not a device name such as 'CON', 'NUL' or "
        "'COM1', and no '.' or space at its end.";
    EXPECT_EQ(replaceUnplainFileNames(windows),
              (std::vector<std::string>{
                  "The Round Reports file name 'prn.html' must be " + windowsRule +
                      " '_rounds.html' is used instead.",
                  "The Base File Name 'C:\\Web\\spring ' must end in " + windowsRule +
                      " The setting is left empty."}));

    // Apart from the custom scoreboard name, the repaired format must equal a fresh one. A second
    // call then finds nothing to replace, which also shows that the defaults themselves pass the
    // rules.
    TourneyFormat expected;
    expected.scoreboardFile = "_scores.html";
    EXPECT_EQ(f, expected);
    EXPECT_TRUE(replaceUnplainFileNames(f).empty());
}

} // namespace
} // namespace velk
