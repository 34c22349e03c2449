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
    };
    for (const auto& c : cases) {
        EXPECT_EQ(alignLeft(c.text, c.width), c.left) << c.text << " / " << c.width;
        EXPECT_EQ(alignRight(c.text, c.width), c.right) << c.text << " / " << c.width;
    }
}

} // namespace
} // namespace velk
