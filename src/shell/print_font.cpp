/*
 * Turns typed text into a usable font size: 0 becomes 1, 900 becomes 400.
 */
#include "shell/print_font.h"

#include "model/number_text.h"

#include <algorithm>

namespace velk {

int32_t printFontSizeFromText(std::string_view text) {
    return std::clamp(readInt(text, kDefaultPrintFontSize), int32_t(1), kMaxPrintFontSize);
}

} // namespace velk
