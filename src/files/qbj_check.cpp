// The check of a whole QBJ text: JSON's grammar, UTF-8, numbers a double can hold, and what
// the reading needs noted on the way (where the large containers end, which objects repeat or
// escape a key, which hold an id).
#include "files/qbj_value.h"

#include "files/huge_pages.h"
#include "files/qbj_text.h"
#include "model/byte_text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <unordered_set>

namespace velk {

namespace {

using qbj_text::bytesBelow;
using qbj_text::bytesEqual;
using qbj_text::firstFound;
using qbj_text::hex4;
using qbj_text::isDigit;
using qbj_text::isSpace;
using qbj_text::kHighBits;
using qbj_text::skipSpace;

enum : uint8_t { kPlain = 0, kQuote, kBackslash, kControl, kHigh };

constexpr std::array<uint8_t, 256> makeStringClasses() {
    std::array<uint8_t, 256> classes{};
    for (size_t c = 0; c < 0x20; ++c) classes[c] = kControl;
    for (size_t c = 0x80; c < 0x100; ++c) classes[c] = kHigh;
    classes[size_t('"')] = kQuote;
    classes[size_t('\\')] = kBackslash;
    return classes;
}
constexpr std::array<uint8_t, 256> kStringClasses = makeStringClasses();

// The number of the first of eight bytes that is no plain character of a string (a quote, a
// backslash, a control character or a byte of a character beyond ASCII), 8 for none.
size_t firstNotPlain(uint64_t word) {
    return firstFound(bytesEqual(word, '"') | bytesEqual(word, '\\') | bytesBelow(word, 0x20) |
                      (word & kHighBits));
}

// A string starting at its opening quote, checked: the character after its closing quote,
// or nullptr. `escaped` is set when it has an escape.
const char* checkString(const char* at, const char* end, bool& escaped) {
    const auto* p = reinterpret_cast<const unsigned char*>(at) + 1;
    const auto* e = reinterpret_cast<const unsigned char*>(end);
    for (;;) {
        // Most of a string is plain: eight bytes at a time.
        while (e - p >= 8) {
            const size_t plain =
                firstNotPlain(qbj_text::eightBytes(reinterpret_cast<const char*>(p)));
            p += plain;
            if (plain < 8) break;
        }
        while (p < e && kStringClasses[*p] == kPlain) ++p;
        if (p == e) return nullptr;
        switch (kStringClasses[*p]) {
        case kQuote: return reinterpret_cast<const char*>(p + 1);
        case kBackslash: {
            escaped = true;
            if (++p == e) return nullptr;
            if (*p != 0 && std::strchr("\"\\/bfnrt", *p)) {
                ++p;
                break;
            }
            if (*p != 'u') return nullptr;
            const int32_t unit = hex4(p + 1, e);
            if (unit < 0) return nullptr;
            p += 5;
            if (unit >= 0xDC00 && unit <= 0xDFFF) return nullptr;
            if (unit >= 0xD800 && unit <= 0xDBFF) {
                if (e - p < 6 || p[0] != '\\' || p[1] != 'u') return nullptr;
                const int32_t low = hex4(p + 2, e);
                if (low < 0xDC00 || low > 0xDFFF) return nullptr;
                p += 6;
            }
            break;
        }
        case kHigh: {
            const size_t length = utf8SequenceLength(
                std::string_view(reinterpret_cast<const char*>(p), size_t(e - p)), 0);
            if (length == 0) return nullptr;
            p += length;
            break;
        }
        default: return nullptr; // a control character
        }
    }
}

// A number as JSON writes it, starting at `at`: the character after it, or nullptr.
const char* checkNumberSyntax(const char* p, const char* end, bool& real) {
    if (p < end && *p == '-') ++p;
    if (p == end) return nullptr;
    if (*p == '0') {
        ++p;
    } else if (*p >= '1' && *p <= '9') {
        while (p < end && isDigit(*p)) ++p;
    } else {
        return nullptr;
    }
    if (p < end && *p == '.') {
        real = true;
        if (++p == end || !isDigit(*p)) return nullptr;
        while (p < end && isDigit(*p)) ++p;
    }
    if (p < end && (*p == 'e' || *p == 'E')) {
        real = true;
        if (++p < end && (*p == '+' || *p == '-')) ++p;
        if (p == end || !isDigit(*p)) return nullptr;
        while (p < end && isDigit(*p)) ++p;
    }
    return p;
}

// Whether a number too large or too small for a double is too large: the power of ten of its
// first significant digit above zero.
bool beyondDouble(std::string_view token) {
    size_t i = token.starts_with('-') ? 1 : 0;
    int64_t whole = 0;     // digits before the point from the first significant one
    int64_t zeros = 0;     // zeros after the point before the first significant digit
    bool started = false;  // a significant digit was met
    for (; i < token.size() && isDigit(token[i]); ++i)
        if (started || token[i] != '0') {
            started = true;
            ++whole;
        }
    if (i < token.size() && token[i] == '.') {
        for (++i; i < token.size() && isDigit(token[i]); ++i) {
            if (!started && token[i] == '0')
                ++zeros;
            else
                started = true;
        }
    }
    if (!started) return false; // zero
    int64_t exponent = 0;
    if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
        ++i;
        const bool negative = i < token.size() && token[i] == '-';
        if (i < token.size() && (token[i] == '-' || token[i] == '+')) ++i;
        for (; i < token.size(); ++i)
            exponent = std::min<int64_t>(exponent * 10 + (token[i] - '0'), 1000000000);
        if (negative) exponent = -exponent;
    }
    return (whole > 0 ? whole : -zeros) + exponent > 0;
}

// The JSON library's description of what is wrong with a text, read without keeping anything.
class FaultFinder : public nlohmann::json_sax<nlohmann::json> {
public:
    std::string fault;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        fault = e.what();
        return false;
    }
};

} // namespace

const QbjValue* QbjScan::check(std::string_view text, std::string& error) {
    m_text = text;
    m_ends.clear();
    m_irregular.clear();
    m_withId.clear();
    m_slots.clear();
    m_hint = 0;
    if (text.size() >= UINT32_MAX) {
        error = "the text is larger than 4 GB";
        return nullptr;
    }
    // Room for a container every 16 bytes, which the files the import meets stay within (a
    // QBJ text without indentation has one every 30 bytes or so): memory not written to costs
    // nothing, and growing the list copies it.
    reserveInHugePages(m_ends, text.size() / 16 + 16);
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* p = begin;
    if (text.starts_with("\xEF\xBB\xBF")) p += 3;

    struct Frame {
        uint32_t start;
        uint32_t noted; // its entry in m_ends
        uint32_t keys; // where its keys start in `keys`
        int32_t set;   // its index in `sets` once it has many keys, else -1
        bool object;
        bool irregular;
    };
    constexpr size_t kLinearKeys = 16;
    std::vector<Frame> frames;
    std::vector<std::string_view> keys;
    std::vector<std::unordered_set<std::string_view>> sets;
    enum class Next { Value, Key, After };
    Next next = Next::Value;
    const char* root = nullptr;
    bool ok = false;

    // Each container gets its entry in m_ends as it opens, so that the entries stand in the
    // order of their starts, and its end as it closes.
    auto close = [&] {
        const Frame& f = frames.back();
        m_ends[f.noted].second = uint32_t(p - begin);
        if (f.irregular) m_irregular.push_back(f.start);
        keys.resize(f.keys);
        if (f.set >= 0) sets.pop_back();
        frames.pop_back();
    };
    auto addKey = [&](std::string_view key, bool escaped) {
        Frame& f = frames.back();
        // An escaped key may spell "id" too.
        if ((escaped || key == "id") && (m_withId.empty() || m_withId.back() != f.start))
            m_withId.push_back(f.start);
        if (f.irregular) return;
        if (escaped) {
            f.irregular = true;
            return;
        }
        if (f.set >= 0) {
            f.irregular = !sets[size_t(f.set)].insert(key).second;
            return;
        }
        const auto first = keys.begin() + f.keys;
        if (std::find(first, keys.end(), key) != keys.end()) {
            f.irregular = true;
        } else if (size_t(keys.end() - first) < kLinearKeys) {
            keys.push_back(key);
        } else {
            f.set = int32_t(sets.size());
            sets.emplace_back(first, keys.end()).insert(key);
        }
    };

    for (bool done = false; !done;) {
        p = skipSpace(p, end);
        switch (next) {
        case Next::Value: {
            if (p == end) {
                done = true;
                break;
            }
            if (!root) root = p;
            const char c = *p;
            if (c == '{' || c == '[') {
                frames.push_back({uint32_t(p - begin), uint32_t(m_ends.size()),
                                  uint32_t(keys.size()), -1, c == '{', false});
                if (m_ends.size() == m_ends.capacity()) // a text of many tiny containers
                    reserveInHugePages(m_ends, 2 * m_ends.capacity());
                m_ends.emplace_back(uint32_t(p - begin), 0);
                p = skipSpace(p + 1, end);
                if (p < end && *p == (c == '{' ? '}' : ']')) {
                    ++p;
                    close();
                    next = Next::After;
                } else {
                    next = c == '{' ? Next::Key : Next::Value;
                }
                break;
            }
            const char* after = nullptr;
            if (c == '"') {
                bool escaped = false;
                after = checkString(p, end, escaped);
            } else if (c == 't' || c == 'f' || c == 'n') {
                const std::string_view word = c == 't' ? "true" : c == 'f' ? "false" : "null";
                if (std::string_view(p, size_t(end - p)).starts_with(word)) after = p + word.size();
            } else {
                bool real = false;
                after = checkNumberSyntax(p, end, real);
                // A number of fewer than 19 characters fits 64 bits when whole, and a double
                // when not (only an exponent reaches beyond a double's range in so few).
                const bool shortNumber = after && after - p < 19 &&
                                         std::find_if(p, after, [](char x) {
                                             return x == 'e' || x == 'E';
                                         }) == after;
                if (after && !shortNumber) {
                    // Whole numbers beyond 64 bits are read as doubles, like any other.
                    bool fits = false;
                    if (!real && *p == '-') {
                        int64_t whole = 0;
                        fits = std::from_chars(p, after, whole).ec == std::errc();
                    } else if (!real) {
                        uint64_t whole = 0;
                        fits = std::from_chars(p, after, whole).ec == std::errc();
                    }
                    double value = 0;
                    if (!fits &&
                        std::from_chars(p, after, value).ec == std::errc::result_out_of_range &&
                        beyondDouble(std::string_view(p, size_t(after - p))))
                        after = nullptr;
                }
            }
            if (!after) {
                done = true;
                break;
            }
            p = after;
            next = Next::After;
            break;
        }
        case Next::Key: {
            if (p == end || *p != '"') {
                done = true;
                break;
            }
            bool escaped = false;
            const char* after = checkString(p, end, escaped);
            if (!after) {
                done = true;
                break;
            }
            addKey(std::string_view(p + 1, size_t(after - p - 2)), escaped);
            p = skipSpace(after, end);
            if (p == end || *p != ':') {
                done = true;
                break;
            }
            ++p;
            next = Next::Value;
            break;
        }
        case Next::After: {
            if (frames.empty()) {
                // The JSON library takes a NUL byte for the end of the text.
                ok = p == end || *p == '\0';
                done = true;
                break;
            }
            if (p == end) {
                done = true;
                break;
            }
            const bool object = frames.back().object;
            if (*p == ',') {
                ++p;
                next = object ? Next::Key : Next::Value;
            } else if (*p == (object ? '}' : ']')) {
                ++p;
                close();
            } else {
                done = true;
            }
            break;
        }
        }
    }
    if (!ok) {
        FaultFinder finder;
        nlohmann::json::sax_parse(text.begin(), text.end(), &finder);
        error = finder.fault.empty() ? "syntax error" : finder.fault;
        m_ends.clear();
        m_irregular.clear();
        m_withId.clear();
        return nullptr;
    }
    std::sort(m_irregular.begin(), m_irregular.end());
    if (!std::is_sorted(m_withId.begin(), m_withId.end()))
        std::sort(m_withId.begin(), m_withId.end());
    return &QbjValue::at(root);
}

} // namespace velk
