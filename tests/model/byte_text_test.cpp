#include "model/byte_text.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

TEST(ByteTextTest, ValidUtf8IsShownAsItStands) {
    const char* const names[] = {"", "Alpha", "Zo\xC3\xAB", "\xE2\x82\xAC 5", "\xF0\x9F\x8E\xB2"};
    for (const char* name : names) {
        EXPECT_TRUE(isValidUtf8(name)) << name;
        EXPECT_EQ(displayUtf8(name), name);
    }
}

TEST(ByteTextTest, OtherBytesAreReadAsWindows1252) {
    const struct {
        const char* bytes;
        const char* shown;
    } cases[] = {
        {"Caf\xE9", "Caf\xC3\xA9"},     // Latin-1 half
        {"\x80 10", "\xE2\x82\xAC 10"}, // euro sign
        {"\x93Quoted\x94", "\xE2\x80\x9CQuoted\xE2\x80\x9D"},
        {"\x81", "\xC2\x81"}, // undefined: keeps its code point
        {"\xFF", "\xC3\xBF"},
        // One invalid byte makes the whole name Windows-1252, valid-looking pairs included.
        {"\xC3\xA9\xE9", "\xC3\x83\xC2\xA9\xC3\xA9"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(isValidUtf8(c.bytes)) << c.bytes;
        EXPECT_EQ(displayUtf8(c.bytes), c.shown);
    }
}

TEST(ByteTextTest, MalformedSequencesAreNotUtf8) {
    const char* const malformed[] = {
        "\xC0\xAF",         // overlong
        "\xE0\x80\xAF",     // overlong
        "\xED\xA0\x80",     // surrogate
        "\xF4\x90\x80\x80", // past U+10FFFF
        "\xE2\x82",         // cut short
        "\xBF",             // lone continuation byte
        "\xF8\x88\x80\x80\x80",
    };
    for (const char* bytes : malformed)
        EXPECT_FALSE(isValidUtf8(bytes)) << bytes;
}

// What a message quotes of a file's text: nothing that a terminal or a message box would act
// on, and no more than 200 characters.
TEST(ByteTextTest, QuotedTextShowsControlsAsEscapesAndClipsLongText) {
    const struct {
        std::string bytes;
        std::string quoted;
    } cases[] = {
        {"Alpha 12", "Alpha 12"},
        {"Zo\xC3\xAB \xE2\x82\xAC", "Zo\xC3\xAB \xE2\x82\xAC"}, // UTF-8 stays
        {"\x1B]0;owned\x07\x1B[2J", "\\x1B]0;owned\\x07\\x1B[2J"},      // escape sequences
        {std::string("a\0b\r\n\x7F", 6), "a\\x00b\\x0D\\x0A\\x7F"},
        {"\xC2\x9B" "1m", "\\xC2\\x9B" "1m"}, // C1 control U+009B as UTF-8
        {"\x9B" "1m \xE9", "\\x9B" "1m \\xE9"},     // bytes that are not UTF-8
    };
    for (const auto& c : cases) EXPECT_EQ(quotedText(c.bytes), c.quoted) << c.bytes;

    EXPECT_EQ(quotedText(std::string(200, 'x')), std::string(200, 'x'));
    EXPECT_EQ(quotedText(std::string(201, 'x')), std::string(200, 'x') + "...");
    // Characters, not bytes, are counted: 200 two-byte letters fit, a control counts once.
    std::string letters;
    for (int i = 0; i < 201; ++i) letters += "\xC3\xAB";
    EXPECT_EQ(quotedText(letters), letters.substr(0, 400) + "...");
    EXPECT_EQ(quotedText(std::string(300, '\x01')).size(), 200 * 4 + 3);
}

} // namespace
} // namespace velk
