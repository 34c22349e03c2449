#include "model/text_columns.h"

#include "model/byte_text.h"

namespace velk {

namespace {

// The code point that starts at bytes[i] of valid UTF-8, and how many bytes it takes.
char32_t codePointAt(std::string_view bytes, size_t i, size_t& length) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t point = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k)
        point = (point << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
    return point;
}

// Accents written after their letter take no column of their own.
bool isCombining(char32_t point) {
    return (point >= 0x0300 && point <= 0x036F) || (point >= 0x1AB0 && point <= 0x1AFF) ||
           (point >= 0x1DC0 && point <= 0x1DFF) || (point >= 0x20D0 && point <= 0x20FF) ||
           (point >= 0xFE20 && point <= 0xFE2F);
}

// The longest start of the text that takes at most `columns` columns, as a byte count,
// with its width.
size_t prefixFitting(std::string_view text, size_t columns, size_t& width) {
    width = 0;
    if (!isValidUtf8(text)) {
        width = std::min(columns, text.size());
        return width;
    }
    size_t i = 0;
    while (i < text.size()) {
        size_t length = 0;
        const size_t adds = isCombining(codePointAt(text, i, length)) ? 0 : 1;
        if (width + adds > columns) break;
        width += adds;
        i += length;
    }
    return i;
}

std::string cut(std::string_view text, size_t columns) {
    size_t width = 0;
    std::string cell(text.substr(0, prefixFitting(text, columns - 1, width)));
    cell.append(columns - width, ' ');
    return cell;
}

} // namespace

size_t shownWidth(std::string_view text) {
    size_t width = 0;
    prefixFitting(text, text.size(), width);
    return width;
}

std::string alignLeft(std::string_view text, int width) {
    if (width < 1) return {};
    const size_t w = size_t(width);
    const size_t shown = shownWidth(text);
    if (shown >= w) return cut(text, w);
    std::string cell(text);
    cell.append(w - shown, ' ');
    return cell;
}

std::string alignRight(std::string_view text, int width) {
    if (width < 1) return {};
    const size_t w = size_t(width);
    const size_t shown = shownWidth(text);
    if (shown >= w) return cut(text, w);
    std::string cell(w - 1 - shown, ' ');
    cell += text;
    cell += ' ';
    return cell;
}

} // namespace velk
