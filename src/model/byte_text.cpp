/*
 * Decodes, checks and writes UTF-8, and turns byte strings of uncertain encoding into text fit to
 * show. utf8SequenceLength alone decides what is well formed; isValidUtf8 and quotedText both walk
 * a string by the lengths it returns. displayUtf8 judges the string as a whole, so one bad byte
 * makes it read every byte as Windows-1252, while quotedText judges character by character and
 * escapes just the bytes that fail.
 */
#include "model/byte_text.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace velk {

// The caller keeps i below bytes.size(): the lead byte is read at once, and the size test further
// down subtracts i.
size_t utf8SequenceLength(std::string_view bytes, size_t i) {
    const auto at = [&](size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = at(i);
    if (lead < 0x80) return 1;
    size_t length = 0;
    uint32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        smallest = 0x10000;
    } else {
        return 0;
    }
    if (length > bytes.size() - i) return 0;
    // Shifting by the length leaves the lead byte's payload bits: masks 0x1F, 0x0F and 0x07 for 2,
    // 3 and 4 bytes. E2 82 AC starts as 2, becomes 0x82, then 0x20AC.
    uint32_t code = lead & (0x7Fu >> length);
    for (size_t k = 1; k < length; ++k) {
        if ((at(i + k) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (at(i + k) & 0x3Fu);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // C0 80 decodes to 0, below the 0x80 that a two-byte form must reach, so it is refused as
    // overlong.
    return code < smallest || code > 0x10FFFF || surrogate ? 0 : length;
}

namespace {

// Windows-1252 bytes 0x80 to 0x9F; from 0xA0 on the code page is Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

void appendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += char(code);
        return;
    }
    if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
    }
    out += char(0x80 | (code & 0x3F));
}

bool isValidUtf8(std::string_view bytes) {
    for (size_t i = 0; i < bytes.size();) {
        const size_t length = utf8SequenceLength(bytes, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string displayUtf8(std::string_view bytes) {
    if (isValidUtf8(bytes)) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // Byte 0x80 maps to U+20AC and takes three bytes; 0xE9 stays U+00E9 and takes two.
        appendUtf8(out, b >= 0x80 && b < 0xA0 ? kHighControls[b - 0x80] : b);
    }
    return out;
}

std::string quotedText(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    size_t characters = 0;
    for (size_t i = 0; i < bytes.size();) {
        // Tested before the next character is taken, so text of exactly kQuotedCharacters
        // characters gets no dots.
        if (characters == kQuotedCharacters) {
            out += "...";
            break;
        }
        ++characters;
        const size_t length = utf8SequenceLength(bytes, i);
        const auto lead = static_cast<unsigned char>(bytes[i]);
        // U+0080 to U+009F are C2 80 to C2 9F.
        const bool control =
            lead < 0x20 || lead == 0x7F ||
            (length == 2 && lead == 0xC2 && static_cast<unsigned char>(bytes[i + 1]) < 0xA0);
        // A stray byte has length 0 but counts as one character and moves i by one; without that
        // the loop would not advance.
        if (length == 0 || control) {
            // Each byte of the character on its own, so that none can be read as a control.
            for (size_t k = 0; k < std::max<size_t>(length, 1); ++k) {
                const auto byte = static_cast<unsigned char>(bytes[i + k]);
                out += "\\x";
                out += kHex[byte >> 4];
                out += kHex[byte & 0xF];
            }
            i += std::max<size_t>(length, 1);
            continue;
        }
        out.append(bytes.substr(i, length));
        i += length;
    }
    return out;
}

bool sameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

} // namespace velk
