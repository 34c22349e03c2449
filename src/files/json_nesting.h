// How deep the arrays and objects of a JSON text nest, found without recursion. The JSON
// library writes a document by recursing once a level, so a text nesting tens of thousands of
// levels deep (as a hostile file can) would exhaust the stack: VELK hands the library only
// text within kJsonNestingLimit levels, and keeps no foreign JSON deeper than that.
#pragma once

#include <cstddef>
#include <string_view>

namespace velk {

// Levels of arrays and objects: `[]` and `{"a": 1}` are one level, `[{}]` two, a string or a
// number none. No file VELK reads needs more than a few.
inline constexpr size_t kJsonNestingLimit = 64;

// The deepest nesting of the text's arrays and objects (brackets within strings are text), or
// limit + 1 as soon as it goes deeper than limit. The text need not be JSON: for one that is,
// the count is exact; for one that is not, no reader goes deeper before it fails.
size_t jsonNesting(std::string_view text, size_t limit = kJsonNestingLimit);

// Where the string whose opening quote stands at text[quote] ends: just past its closing quote
// (one after a backslash is text), or the end of the text when none closes it.
size_t jsonStringEnd(std::string_view text, size_t quote);

// Whether the text nests deeper than kJsonNestingLimit.
inline bool nestsTooDeep(std::string_view text) {
    return jsonNesting(text) > kJsonNestingLimit;
}

} // namespace velk
