/*
 * Scans a JSON text once with a depth counter, so deep nesting costs no stack.
 */
#include "files/json_nesting.h"

namespace velk {

size_t jsonStringEnd(std::string_view text, size_t quote) {
    for (size_t i = quote + 1; i < text.size(); ++i) {
        if (text[i] == '\\')
            ++i; // the escaped character, a quote perhaps
        else if (text[i] == '"')
            return i + 1;
    }
    return text.size();
}

size_t jsonNesting(std::string_view text, size_t limit) {
    size_t depth = 0;
    size_t deepest = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        switch (text[i]) {
        // The end lies one past the closing quote; the loop's ++i makes up the 1 taken off.
        case '"': i = jsonStringEnd(text, i) - 1; break;
        case '[':
        case '{':
            if (++depth > limit) return limit + 1;
            if (depth > deepest) deepest = depth;
            break;
        case ']':
        case '}':
            // A closing bracket at depth 0 is passed over, or the unsigned depth would wrap.
            if (depth > 0) --depth;
            break;
        default: break;
        }
    }
    return deepest;
}

} // namespace velk
