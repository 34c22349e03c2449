// Fixed-width cells for the monospaced text of the QuickPrint reports and the schedules.
// A cell that the text fills or overflows still ends in a space, so cells never run together.
// Widths count characters as a monospaced view shows them: a name that is valid UTF-8 by its
// characters (a combining accent adds none), any other name (Windows-1252) by its bytes.
#pragma once

#include <string>
#include <string_view>

namespace velk {

// A line of a report that holds only this starts a new printed page (a form feed, as a line
// printer reads it): one page a room of a room schedule, for example.
inline constexpr std::string_view kPageBreakLine = "\f";

// How many columns the text takes in a monospaced view.
size_t shownWidth(std::string_view text);

// Exactly `width` columns: the text padded with spaces, or cut to width - 1 and a space.
std::string alignLeft(std::string_view text, int width);

// Exactly `width` columns: the text one space in from the right edge, or cut to
// width - 1 and a space. A width below 1 gives an empty cell.
std::string alignRight(std::string_view text, int width);

} // namespace velk
