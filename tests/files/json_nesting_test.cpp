// The nesting of JSON text, counted without recursion however deep it goes.
#include "files/json_nesting.h"

#include <gtest/gtest.h>

#include <string>

namespace velk {
namespace {

std::string nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonNesting, CountsLevelsOfArraysAndObjectsOutsideStrings) {
    const struct {
        std::string text;
        size_t levels;
    } cases[] = {
        {"", 0},
        {"12", 0},
        {"\"[[{\"", 0},
        {"[]", 1},
        {"{\"a\": 1, \"b\": [2]}", 2},
        {"[[], [[]], []]", 3},
        {"[\"\\\"[[\", [\"\\\\\", [[]]]]", 4}, // escaped quotes and backslashes
        {"[[[", 3},                          // not JSON: what a reader would go into
        {"]]][", 1},
        {nested(kJsonNestingLimit), kJsonNestingLimit},
        {nested(kJsonNestingLimit + 1), kJsonNestingLimit + 1},
        {nested(100000), kJsonNestingLimit + 1}, // counted no further than the limit
    };
    for (const auto& c : cases) EXPECT_EQ(jsonNesting(c.text), c.levels) << c.text.substr(0, 40);
    EXPECT_EQ(jsonNesting(nested(100000), 200000), 100000u);
}

} // namespace
} // namespace velk
