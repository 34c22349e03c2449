#include "files/json_space.h"

#include "files/qbj_text.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace velk {

namespace {

enum : uint8_t { kOther = 0, kSpace, kQuote, kStructural };

constexpr std::array<uint8_t, 256> makeClasses() {
    std::array<uint8_t, 256> classes{};
    for (const char c : {' ', '\n', '\r', '\t'}) classes[size_t(c)] = kSpace;
    for (const char c : {'{', '}', '[', ']', ',', ':'}) classes[size_t(c)] = kStructural;
    classes[size_t('"')] = kQuote;
    return classes;
}
constexpr std::array<uint8_t, 256> kClasses = makeClasses();

uint8_t classOf(char c) { return kClasses[static_cast<unsigned char>(c)]; }
bool isStructural(char c) { return classOf(c) == kStructural; }

} // namespace

size_t JsonSpaceDropper::filter(char* data, size_t size, bool last) {
    // Kept in locals: the bytes written could be the members, as far as the compiler knows.
    size_t write = m_kept;
    size_t read = m_kept;
    bool inString = m_inString;
    bool escaped = m_escaped;
    const char* const end = data + size;
    while (read < size) {
        if (inString) {
            if (escaped) {
                data[write++] = data[read++];
                escaped = false;
                continue;
            }
            // Eight bytes at a time, each word stored whole where that reaches no byte not yet
            // read (the bytes after the quote are written again after it).
            while (size - read >= 8 && (read - write >= 8 || read == write)) {
                const uint64_t word = qbj_text::eightBytes(data + read);
                std::memcpy(data + write, &word, 8);
                const size_t plain = qbj_text::firstQuoteOrBackslash(word);
                write += plain;
                read += plain;
                if (plain < 8) break;
            }
            while (read < size && data[read] != '"' && data[read] != '\\')
                data[write++] = data[read++];
            if (read == size) break;
            const char c = data[read++];
            data[write++] = c;
            if (c == '"')
                inString = false;
            else
                escaped = true;
            continue;
        }
        const char c = data[read];
        const uint8_t kind = classOf(c);
        if (kind != kSpace) {
            data[write++] = c;
            ++read;
            inString = kind == kQuote;
            // Spaces after a structural character go whatever follows them.
            if (kind == kStructural) read = size_t(qbj_text::skipSpace(data + read, end) - data);
            continue;
        }
        const size_t runEnd = size_t(qbj_text::skipSpace(data + read, end) - data);
        if (runEnd == size && !last) break; // what follows decides
        // A run at the start stays before anything but structure: before a byte order mark it
        // is what makes the text no JSON.
        const bool dropped = runEnd == size || (write > 0 && isStructural(data[write - 1])) ||
                             isStructural(data[runEnd]);
        if (!dropped) {
            std::memmove(data + write, data + read, runEnd - read);
            write += runEnd - read;
        }
        read = runEnd;
    }
    // What waits for the next piece moves down to follow what was kept.
    std::memmove(data + write, data + read, size - read);
    m_kept = write;
    m_inString = inString;
    m_escaped = escaped;
    return write + (size - read);
}

} // namespace velk
