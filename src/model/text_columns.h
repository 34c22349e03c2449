// Fixed-width cells for the monospaced text of the QuickPrint reports and the schedules.
// A cell that the text fills or overflows still ends in a space, so cells never run together.
#pragma once

#include <string>
#include <string_view>

namespace velk {

// Exactly `width` characters: the text padded with spaces, or cut to width - 1 and a space.
std::string alignLeft(std::string_view text, int width);

// Exactly `width` characters: the text one space in from the right edge, or cut to
// width - 1 and a space. A width below 1 gives an empty cell.
std::string alignRight(std::string_view text, int width);

} // namespace velk
