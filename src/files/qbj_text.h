// The small pieces of reading JSON text that the check of a QBJ text and the reading of its
// values share: spaces, hex digits, and how long a container must be for its end to be noted.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace velk::qbj_text {

// Objects and arrays at least this long have their end noted; shorter ones are walked.
constexpr size_t kNotedLength = 256;

inline bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

inline const char* skipSpace(const char* p, const char* end) {
    // Indentation goes eight spaces at a time.
    constexpr uint64_t kEightSpaces = 0x2020202020202020ull;
    static_assert(std::endian::native == std::endian::little);
    while (p < end && isSpace(*p)) {
        ++p;
        while (end - p >= 8) {
            uint64_t word = 0;
            std::memcpy(&word, p, 8);
            if (const uint64_t other = word ^ kEightSpaces; other != 0) {
                p += std::countr_zero(other) / 8; // the spaces before the first other byte
                break;
            }
            p += 8;
        }
    }
    return p;
}

inline int hexDigit(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Four hex digits at p (p + 4 <= end), or -1.
inline int32_t hex4(const unsigned char* p, const unsigned char* end) {
    if (end - p < 4) return -1;
    int32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        const int d = hexDigit(p[i]);
        if (d < 0) return -1;
        value = value * 16 + d;
    }
    return value;
}

} // namespace velk::qbj_text
