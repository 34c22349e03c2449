#include "model/text_columns.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

TEST(TextColumns, AlignLeftAndRight) {
    const struct {
        const char* text;
        int width;
        const char* left;
        const char* right;
    } cases[] = {
        {"7", 3, "7  ", " 7 "},
        {"12", 3, "12 ", "12 "},
        {"100", 3, "10 ", "10 "},
        {"abc", 5, "abc  ", " abc "},
        {"abcde", 5, "abcd ", "abcd "},
        {"", 4, "    ", "    "},
        {"x", 1, " ", " "},
        {"x", 0, "", ""},
        {"x", -3, "", ""},
        // UTF-8 names take one column a character, whatever their byte count.
        {"Zo\xC3\xAB", 5, "Zo\xC3\xAB  ", " Zo\xC3\xAB "},
        {"\xC3\x85ngstr\xC3\xB6m", 9, "\xC3\x85ngstr\xC3\xB6m ", "\xC3\x85ngstr\xC3\xB6m "},
        // A cut never splits a character.
        {"Zo\xC3\xAB", 3, "Zo ", "Zo "},
        {"\xC3\xA9\xC3\xA9\xC3\xA9", 3, "\xC3\xA9\xC3\xA9 ", "\xC3\xA9\xC3\xA9 "},
        {"\xE6\x97\xA5\xF0\x9F\x98\x80x", 4, "\xE6\x97\xA5\xF0\x9F\x98\x80x ",
         "\xE6\x97\xA5\xF0\x9F\x98\x80x "},
        // A combining accent adds no column.
        {"Zoe\xCC\x88", 5, "Zoe\xCC\x88  ", " Zoe\xCC\x88 "},
        // A Windows-1252 name is one column a byte.
        {"Zo\xEB", 5, "Zo\xEB  ", " Zo\xEB "},
        {"Zo\xEB\xEB", 4, "Zo\xEB ", "Zo\xEB "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(alignLeft(c.text, c.width), c.left) << c.text << " / " << c.width;
        EXPECT_EQ(alignRight(c.text, c.width), c.right) << c.text << " / " << c.width;
    }
}

TEST(TextColumns, ShownWidth) {
    EXPECT_EQ(shownWidth(""), 0u);
    EXPECT_EQ(shownWidth("Zo\xC3\xAB \xC3\x85ngstr\xC3\xB6m"), 12u);
    EXPECT_EQ(shownWidth("Zo\xEB"), 3u);       // Windows-1252
    EXPECT_EQ(shownWidth("a\xC3"), 2u);        // a cut UTF-8 sequence counts by bytes
    EXPECT_EQ(shownWidth("e\xCC\x81"), 1u);    // e and a combining acute
}

} // namespace
} // namespace velk
