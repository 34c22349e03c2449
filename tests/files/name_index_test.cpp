/*
 * Checks the name index in its two filling modes, where either the first or the last index of a
 * repeated name is kept, and then with 20,000 names to see that growth loses none.
 */
#include "files/name_index.h"

#include <gtest/gtest.h>

#include <string>

namespace velk {
namespace {

TEST(NameIndex, FirstAndLastEntryOfRepeatedNames) {
    NameIndex first, last;
    EXPECT_EQ(first.find("A"), -1); // nothing kept yet
    const char* names[] = {"A", "", "AB", "A", "", "ab", "AB"};
    for (int32_t i = 0; i < 7; ++i) {
        first.keepFirst(names[i], i);
        last.keepLast(names[i], i);
    }
    const struct {
        const char* name;
        int32_t first, last;
    } cases[] = {{"A", 0, 3},  {"", 1, 4},    {"AB", 2, 6},
                 {"ab", 5, 5}, {"B", -1, -1}, {"A ", -1, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(first.find(c.name), c.first) << c.name;
        EXPECT_EQ(last.find(c.name), c.last) << c.name;
    }
    EXPECT_EQ(first.keepFirst("A", 9), 0); // the kept index comes back
    EXPECT_EQ(first.keepFirst("new", 9), 9);
}

// Names with bytes of every kind, through many rounds of growth of the table.
TEST(NameIndex, ManyNamesKeepTheirIndices) {
    NameIndex index;
    const int32_t count = 20000;
    auto nameOf = [](int32_t i) {
        // The length has to count, not the first zero byte: i = 9 gives two zero bytes, then "9",
        // then 0xFF, and i = 16 starts with the same two, so an index that stopped at a zero byte
        // would mix them up.
        return std::string(size_t(i % 7), '\0') + std::to_string(i) + "\xff";
    };
    for (int32_t i = 0; i < count; ++i)
        ASSERT_EQ(index.keepFirst(nameOf(i), i), i);
    for (int32_t i = 0; i < count; ++i)
        ASSERT_EQ(index.find(nameOf(i)), i);
    EXPECT_EQ(index.find(std::to_string(count)), -1);
}

} // namespace
} // namespace velk
