/*
 * Hashes bytes with XXH3 and spells the 128 bits as text of fixed length, whose form isChecksum
 * tests without hashing anything.
 */
#include "files/checksum.h"

// The hash functions are compiled here from the header, with nothing to link.
#define XXH_INLINE_ALL
#include <xxhash.h>

#include <algorithm>

namespace velk {

namespace {
constexpr size_t kDigits = 32;
} // namespace

std::string checksumOf(std::string_view bytes) {
    const XXH128_hash_t hash = XXH3_128bits(bytes.data(), bytes.size());
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text(kDigits, '0');
    for (size_t i = 0; i < 16; ++i) {
        const uint64_t half = i < 8 ? hash.high64 : hash.low64;
        // The high half comes first, most significant byte first: i = 0 shifts high64 by 56, i = 7
        // by 0, and i = 8 starts low64 at 56 again.
        const auto byte = uint8_t(half >> (8 * (7 - i % 8)));
        text[2 * i] = kHex[byte >> 4];
        text[2 * i + 1] = kHex[byte & 0xF];
    }
    return text;
}

bool isChecksum(std::string_view text) {
    return text.size() == kDigits && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

} // namespace velk
