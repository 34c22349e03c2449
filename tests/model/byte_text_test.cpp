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

} // namespace
} // namespace velk
