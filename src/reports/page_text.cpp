/*
 * Holds the text helpers for HTML and links, and the parts of PageText that format numbers and
 * manage its buffer. Writers check the free space, call grow when it is short, then append at
 * m_size.
 */
#include "reports/page_text.h"

#include "model/number_text.h"

#include <algorithm>
#include <charconv>

namespace velk {

std::string escapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// Bytes from 0x80 up pass through unchanged. The percent sign is encoded too, so one in a file
// name isn't read as an escape: "a b#1" becomes "a%20b%231".
std::string linkText(std::string_view fileName) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(fileName.size());
    for (const char c : fileName) {
        // As a signed char, a high byte would be negative and pass the test for control
        // characters.
        const auto byte = static_cast<unsigned char>(c);
        const bool encode = byte <= 0x20 || byte == 0x7F || c == '"' || c == '\'' || c == '<' ||
                            c == '>' || c == '=' || c == '`' || c == '&' || c == '#' || c == '?' ||
                            c == '%';
        if (!encode) {
            out += c;
            continue;
        }
        out += '%';
        out += kHex[byte >> 4];
        out += kHex[byte & 0x0F];
    }
    return out;
}

PageText& PageText::number(int64_t value) {
    constexpr size_t kLongest = 20; // "-9223372036854775808"
    if (kLongest > m_capacity - m_size) grow(kLongest);
    char* const at = m_data.get() + m_size;
    // to_chars can't run out of room, since 20 characters hold the longest int64_t.
    m_size += size_t(std::to_chars(at, at + kLongest, value).ptr - at);
    return *this;
}

PageText& PageText::general(double value) { return raw(formatRealG6(value)); }

void PageText::reserve(size_t capacity) {
    if (capacity <= m_capacity) return;
    auto data = std::make_unique_for_overwrite<char[]>(capacity);
    if (m_size > 0) std::memcpy(data.get(), m_data.get(), m_size);
    m_data = std::move(data);
    m_capacity = capacity;
}

void PageText::grow(size_t more) {
    // Doubling keeps repeated appends cheap: a full buffer of 4096 that needs 20 more grows to
    // 8192.
    reserve(std::max({m_size + more, m_capacity * 2, size_t(4096)}));
}

} // namespace velk
