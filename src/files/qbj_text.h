// The small pieces of reading JSON text that the check of a QBJ text and the reading of its
// values share: spaces, hex digits, and tests of eight bytes at a time.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace velk::qbj_text {

inline bool isSpace(char c) {
    constexpr uint64_t kSpaces = (1ull << ' ') | (1ull << '\n') | (1ull << '\r') | (1ull << '\t');
    const auto byte = static_cast<unsigned char>(c);
    return byte <= ' ' && ((kSpaces >> byte) & 1) != 0;
}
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

// Eight bytes as they stand in memory.
inline uint64_t eightBytes(const char* p) {
    uint64_t word = 0;
    std::memcpy(&word, p, 8);
    return word;
}

// Tests of the eight bytes of a word at once: each sets the high bit of the bytes it finds
// (and, past a byte found, perhaps of others: the lowest one set is always right).
inline constexpr uint64_t kEachByte = 0x0101010101010101ull;
inline constexpr uint64_t kHighBits = 0x8080808080808080ull;
// The bytes below `limit` (at most 0x80).
inline uint64_t bytesBelow(uint64_t word, uint8_t limit) {
    return (word - limit * kEachByte) & ~word & kHighBits;
}
inline uint64_t bytesEqual(uint64_t word, char c) {
    return bytesBelow(word ^ (uint8_t(c) * kEachByte), 1);
}
// The number of the first byte found, 8 for none.
inline size_t firstFound(uint64_t found) {
    return found ? size_t(std::countr_zero(found)) / 8 : 8;
}

// The number of the first of eight bytes that is '"' or '\\', 8 for none.
inline size_t firstQuoteOrBackslash(uint64_t word) {
    return firstFound(bytesEqual(word, '"') | bytesEqual(word, '\\'));
}

// Whether two short texts (keys, ids) are the same, without a call for those of 16 bytes or less.
inline bool sameText(const char* a, const char* b, size_t n) {
    if (n >= 8 && n <= 16) // two words, overlapping where n < 16
        return eightBytes(a) == eightBytes(b) && eightBytes(a + n - 8) == eightBytes(b + n - 8);
    if (n < 8) {
        for (size_t i = 0; i < n; ++i)
            if (a[i] != b[i]) return false;
        return true;
    }
    return std::memcmp(a, b, n) == 0;
}

// The first '"' or '\\' in [p, end), else end; eight bytes at a time.
inline const char* findQuoteOrBackslash(const char* p, const char* end) {
    while (end - p >= 8) {
        if (const size_t at = firstQuoteOrBackslash(eightBytes(p)); at < 8) return p + at;
        p += 8;
    }
    while (p < end && *p != '"' && *p != '\\') ++p;
    return p;
}

// After the string whose opening quote is at p, in a checked text that ends at end.
inline const char* stringEnd(const char* p, const char* end) {
    for (p = findQuoteOrBackslash(p + 1, end); *p == '\\'; p = findQuoteOrBackslash(p + 2, end)) {
    }
    return p + 1;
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
