/*
 * Checks the rules for splitting a text into lines and for writing one back. A LineReader hands
 * out one line per next() call and gives empty strings once the text has ended, so atEnd() and
 * longLine() are what tell an empty line from the end. A LineWriter collects values into str(),
 * ending each with CR LF. Both sides keep to kLongestLine: the reader stops at a longer line,
 * while fitsALine refuses such a text and the writer cuts it.
 */
#include "files/lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velk {
namespace {

// Calls next() exactly the given number of times without asking atEnd(), so a count above the
// lines in the text also shows what comes back past the end.
std::vector<std::string> readAll(std::string_view text, int lines) {
    LineReader r(text);
    std::vector<std::string> out;
    for (int i = 0; i < lines; ++i) out.emplace_back(r.next());
    return out;
}

TEST(Lines, EitherEndingAndEmptyPastTheEnd) {
    EXPECT_EQ(readAll("a\r\nb\nc", 5), (std::vector<std::string>{"a", "b", "c", "", ""}));
    EXPECT_EQ(readAll("\r\n\r\nx\r\n", 4), (std::vector<std::string>{"", "", "x", ""}));
}

TEST(Lines, EndOfTextByteEndsTheFile) {
    // The 0x1A byte ends the text in the middle of a line: "b" before it is still delivered, and
    // "c" is never reached.
    LineReader r("a\r\nb\x1a\r\nc\r\n");
    EXPECT_EQ(r.next(), "a");
    EXPECT_EQ(r.next(), "b");
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(r.next(), "");
}

TEST(Lines, LongLinesAreReadWhole) {
    const std::string name(5000, 'n');
    const auto lines = readAll(name + "\r\n1\r\n", 2);
    EXPECT_EQ(lines[0], name);
    EXPECT_EQ(lines[1], "1");
}

// A line of up to 65,536 characters reads whole, with either ending or none; a longer one
// reads as empty and ends the text, and the reader keeps its number.
TEST(Lines, ALineLongerThanTheBoundEndsTheText) {
    const std::string bound(kLongestLine, 'n');
    const struct {
        std::string text;
        std::vector<std::string> lines;
        // Counted from 1; 0 means that no line passed the bound.
        size_t longLine;
    } cases[] = {
        {"a\r\n" + bound + "\r\nb\r\n", {"a", bound, "b"}, 0},
        {"a\n" + bound + "\nb", {"a", bound, "b"}, 0},
        {"a\r\n" + bound, {"a", bound, ""}, 0},
        {"a\r\n" + bound + "x\r\nb\r\n", {"a", "", ""}, 2},
        {"a\r\nb\r\n" + bound + "xx", {"a", "b", ""}, 3},
        {"a\r\n" + bound + "\r\r\nb\r\n", {"a", "", ""}, 2}, // a CR inside the line counts
        {std::string(70 * 1024, '\0'), {"", "", ""}, 1},
    };
    for (const auto& c : cases) {
        LineReader r(c.text);
        std::vector<std::string> lines;
        for (size_t i = 0; i < c.lines.size(); ++i) lines.emplace_back(r.next());
        EXPECT_EQ(lines, c.lines) << c.text.size();
        EXPECT_EQ(r.longLine(), c.longLine) << c.text.size();
        EXPECT_TRUE(r.atEnd());
    }
    // The message drops the directories, groups the digits of the line number and writes a control
    // byte as a visible escape.
    EXPECT_EQ(longLineMessage(12, "/home/td/rosters.txt"),
              "Line 12 of rosters.txt is longer than 65,536 characters");
    EXPECT_EQ(longLineMessage(123456, "x\x1B.dat"),
              "Line 123,456 of x\\x1B.dat is longer than 65,536 characters");
}

TEST(Lines, WriterEndsEveryLineWithCrLfAndKeepsNamesOnOneLine) {
    LineWriter w;
    w.integer(-3);
    // CR, LF and 0x1A each become one space, as any of them would end the line or the text when
    // read back.
    w.text("two\r\nlines\x1a");
    w.real(0.5);
    w.real(1);
    // Reals keep six significant digits, so 1234567 turns to exponent form.
    w.real(1.0 / 3.0);
    w.real(1234567);
    EXPECT_EQ(w.str(), "-3\r\ntwo  lines \r\n0.5\r\n1\r\n0.333333\r\n1.23457e+06\r\n");
}

// What is refused where it enters, and what the writer cuts a text to that reaches it too
// long all the same: never more than the bound, never half a UTF-8 character.
TEST(Lines, TextsPastTheBoundAreToldAndCut) {
    // Two bytes short of the bound, so each suffix decides what lies across it: after "f", a
    // two-byte character would end one byte past the bound and is dropped whole. Bytes 0xE9 with
    // no continuation bytes form no such character and are cut at the bound itself.
    const std::string fits(kLongestLine - 2, 'f');
    const struct {
        const char* what;
        std::string text;
        size_t kept;
    } cases[] = {
        {"a short text", "Liberty A", 9},
        {"at the bound", fits + "ff", kLongestLine},
        {"one byte past it", fits + "fff", kLongestLine},
        {"a two-byte character across it", fits + "f\xc3\xa9", kLongestLine - 1},
        {"a four-byte character across it", fits + "\xf0\x9f\x8f\x86", kLongestLine - 2},
        {"a character that ends at it", fits + "\xc3\xa9x", kLongestLine},
        {"Windows-1252 bytes", fits + "\xe9\xe9\xe9", kLongestLine},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(withinALine(c.text), std::string_view(c.text).substr(0, c.kept)) << c.what;
        const Status fitted = fitsALine(c.text);
        EXPECT_EQ(fitted.ok(), c.text.size() <= kLongestLine) << c.what;
        EXPECT_EQ(fitted.error.empty(), c.text.size() <= kLongestLine) << c.what;
        LineWriter w;
        w.text(c.text);
        EXPECT_EQ(w.str(), c.text.substr(0, c.kept) + "\r\n") << c.what;
    }
    const Status tooLong = fitsALine(std::string(70000, 'n'));
    EXPECT_FALSE(tooLong.ok());
    // Only the first 200 characters of the refused text are quoted.
    EXPECT_EQ(tooLong.error, "'" + std::string(200, 'n') + "...' is longer than 65,536 characters");
}

} // namespace
} // namespace velk
