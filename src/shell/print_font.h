// The rules of the print window's font-size box, shared by every print window: what a typed
// size means, and the size new windows open with.
#pragma once

#include <cstdint>
#include <string_view>

namespace velk {

inline constexpr int32_t kDefaultPrintFontSize = 10;
// No text view can show a larger font usefully, and huge sizes make the layout crawl.
inline constexpr int32_t kMaxPrintFontSize = 400;

// The box's text read as a whole number, 10 when it is not one; a size below 1 or above
// kMaxPrintFontSize is brought to the nearer of the two.
int32_t printFontSizeFromText(std::string_view text);

} // namespace velk
