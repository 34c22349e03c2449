/*
 * Builds the text key for matching packet names; only A to Z are lowered, and blanks inside the
 * name stay.
 */
#include "model/questions.h"

namespace velk {

std::string packetKey(std::string_view name) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!name.empty() && blank(name.front())) name.remove_prefix(1);
    while (!name.empty() && blank(name.back())) name.remove_suffix(1);
    // Blanks alone give an empty key.
    std::string key(name);
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return key;
}

} // namespace velk
