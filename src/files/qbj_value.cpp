#include "files/qbj_value.h"

#include "model/byte_text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <unordered_set>

namespace velk {

namespace {

// Objects and arrays at least this long have their end noted; shorter ones are walked.
constexpr size_t kNotedLength = 256;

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

bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

const char* skipSpace(const char* p, const char* end) {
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

// Within a checked text, where every value is followed by a closing bracket or a comma.
const char* skipSpace(const char* p) {
    while (isSpace(*p)) ++p;
    return p;
}

int hexDigit(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Four hex digits at p (p + 4 <= end), or -1.
int32_t hex4(const unsigned char* p, const unsigned char* end) {
    if (end - p < 4) return -1;
    int32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        const int d = hexDigit(p[i]);
        if (d < 0) return -1;
        value = value * 16 + d;
    }
    return value;
}

// A string starting at its opening quote, checked: the character after its closing quote,
// or nullptr. `escaped` is set when it has an escape.
const char* checkString(const char* at, const char* end, bool& escaped) {
    const auto* p = reinterpret_cast<const unsigned char*>(at) + 1;
    const auto* e = reinterpret_cast<const unsigned char*>(end);
    for (;;) {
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

// A number's value as the nearest double, as the C library reads it.
double nearestDouble(std::string_view token) {
    double value = 0;
    const auto [ptr, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (ec == std::errc()) return value;
    // Too small for a normal double: strtod gives the subnormal or zero, whatever the locale.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    const std::string copy(token);
    return strtod_l(copy.c_str(), nullptr, c);
}

const char* numberEnd(const char* p) {
    while (isDigit(*p) || *p == '-' || *p == '+' || *p == '.' || *p == 'e' || *p == 'E') ++p;
    return p;
}

const char* stringEnd(const char* p) {
    for (++p; *p != '"'; ++p)
        if (*p == '\\') ++p;
    return p + 1;
}

const char* containerEnd(const char* p) {
    // A container that has not closed within kNotedLength bytes is one whose end the scan
    // noted: walk that far before looking it up, so that the many small ones cost no lookup.
    const char* const first = p;
    const QbjScan* scan = QbjScan::inUse(p);
    const char* textEnd = nullptr;
    if (scan) {
        if (const char* end = scan->knownEnd(first)) return end;
        textEnd = scan->text().data() + scan->text().size();
    }
    int depth = 0;
    for (;;) {
        if (scan && size_t(p - first) >= kNotedLength) {
            if (const char* end = scan->endOf(first)) return end;
            scan = nullptr;
        }
        const char c = *p;
        if (c == '"') {
            p = stringEnd(p);
            continue;
        }
        if (c == '{' || c == '[') ++depth;
        if ((c == '}' || c == ']') && --depth == 0) return p + 1;
        ++p;
        if (c == '\n' && textEnd) p = skipSpace(p, textEnd); // the next line's indentation
    }
}

// Past the spaces and line breaks at p, eight bytes at a time where the text's end is known.
const char* skipIndentation(const char* p) {
    if (const QbjScan* scan = QbjScan::inUse(p))
        return skipSpace(p, scan->text().data() + scan->text().size());
    return skipSpace(p);
}

const char* valueEnd(const char* p) {
    switch (*p) {
    case '{':
    case '[': return containerEnd(p);
    case '"': return stringEnd(p);
    case 't':
    case 'n': return p + 4;
    case 'f': return p + 5;
    default: return numberEnd(p);
    }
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

thread_local const QbjScan::Use* tl_uses = nullptr;

} // namespace

bool QbjValue::isUnsigned() const {
    if (!isNumber() || *first() == '-') return false;
    const char* end = numberEnd(first());
    if (std::find_if(first(), end, [](char c) { return !isDigit(c); }) != end) return false;
    uint64_t value = 0;
    return std::from_chars(first(), end, value).ec == std::errc();
}

bool QbjValue::isSigned() const {
    if (!isNumber() || *first() != '-') return false;
    const char* end = numberEnd(first());
    if (std::find_if(first() + 1, end, [](char c) { return !isDigit(c); }) != end) return false;
    int64_t value = 0;
    return std::from_chars(first(), end, value).ec == std::errc();
}

uint64_t QbjValue::unsignedValue() const {
    uint64_t value = 0;
    std::from_chars(first(), numberEnd(first()), value);
    return value;
}

int64_t QbjValue::signedValue() const {
    int64_t value = 0;
    std::from_chars(first(), numberEnd(first()), value);
    return value;
}

double QbjValue::realValue() const {
    return nearestDouble(std::string_view(first(), size_t(numberEnd(first()) - first())));
}

std::string_view QbjValue::rawText() const {
    if (!isString()) return {};
    const char* end = stringEnd(first());
    return std::string_view(first() + 1, size_t(end - first() - 2));
}

std::string QbjValue::text() const {
    const std::string_view raw = rawText();
    if (raw.find('\\') == std::string_view::npos) return std::string(raw);
    std::string out;
    out.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\') {
            out += raw[i];
            continue;
        }
        const char c = raw[++i];
        switch (c) {
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
            const auto* digits = reinterpret_cast<const unsigned char*>(raw.data() + i + 1);
            uint32_t code = uint32_t(hex4(digits, digits + 4));
            i += 4;
            if (code >= 0xD800 && code <= 0xDBFF) {
                const uint32_t low = uint32_t(hex4(digits + 6, digits + 10));
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                i += 6;
            }
            appendUtf8(out, code);
            break;
        }
        default: out += c; // " \ /
        }
    }
    return out;
}

const QbjValue* QbjValue::find(std::string_view name) const {
    if (!isObject()) return nullptr;
    const QbjScan* scan = QbjScan::inUse(first());
    const bool irregular = !scan || scan->irregular(first());
    if (!irregular)
        if (const QbjValue* found = scan->member(*this, name); found != this) return found;
    const QbjValue* found = nullptr;
    const char* p = skipSpace(first() + 1);
    if (*p == '}') return nullptr;
    for (;;) {
        const char* key = p + 1;
        const char* keyEnd = key;
        bool escaped = false;
        for (; *keyEnd != '"'; ++keyEnd)
            if (*keyEnd == '\\') {
                escaped = true;
                ++keyEnd;
            }
        const bool same = escaped ? at(p).text() == name
                                  : size_t(keyEnd - key) == name.size() &&
                                        std::memcmp(key, name.data(), name.size()) == 0;
        p = skipSpace(skipSpace(keyEnd + 1) + 1); // past the colon
        if (same) {
            found = &at(p);
            if (!irregular) return found;
        }
        p = skipSpace(valueEnd(p));
        if (*p == '}') return found;
        p = skipSpace(p + 1);
    }
}

QbjValue::Iterator& QbjValue::Iterator::operator++() {
    const char* p = skipIndentation(m_at->after());
    m_at = *p == ',' ? &at(skipIndentation(p + 1)) : nullptr;
    return *this;
}

QbjValue::Iterator QbjValue::begin() const {
    if (!isArray()) return end();
    const char* p = skipIndentation(first() + 1);
    return Iterator(*p == ']' ? nullptr : &at(p));
}

size_t QbjValue::size() const {
    size_t n = 0;
    for (auto it = begin(); it != end(); ++it) ++n;
    return n;
}

const QbjValue& QbjValue::operator[](size_t index) const {
    auto it = begin();
    for (size_t i = 0; i < index; ++i) ++it;
    return *it;
}

const char* QbjValue::after() const { return valueEnd(first()); }

std::string_view QbjValue::source() const {
    return std::string_view(first(), size_t(after() - first()));
}

std::string QbjValue::compact() const {
    const std::string_view text = source();
    return nlohmann::json::parse(text.begin(), text.end())
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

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
    // Room for an entry every 64 bytes, which the indented files the import meets stay
    // within: memory not written to costs nothing, and growing the list would copy it.
    m_ends.reserve(text.size() / 64 + 16);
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
    // order of their starts; a small one drops its entry as it closes, the last one then,
    // since nothing within a small container is large.
    auto close = [&] {
        const Frame& f = frames.back();
        if (size_t(p - begin) - f.start >= kNotedLength)
            m_ends[f.noted].second = uint32_t(p - begin);
        else
            m_ends.pop_back();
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
                if (after) {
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

const char* QbjScan::endOf(const char* first) const {
    const uint32_t start = uint32_t(first - m_text.data());
    // Reading goes on through the text mostly forward: look a few steps on from the last
    // place first.
    const size_t n = m_ends.size();
    size_t at = m_hint;
    bool settled = false;
    if (at < n && m_ends[at].first <= start) {
        const size_t limit = std::min(n, at + 8);
        while (at < limit && m_ends[at].first < start) ++at;
        settled = at < limit || at == n;
    }
    if (!settled)
        at = size_t(std::lower_bound(m_ends.begin(), m_ends.end(), std::make_pair(start, uint32_t(0))) -
                    m_ends.begin());
    m_hint = at;
    return at < m_ends.size() && m_ends[at].first == start ? m_text.data() + m_ends[at].second : nullptr;
}

bool QbjScan::holdsId(const QbjValue& value) const {
    if (!value.isObject() && !value.isArray()) return false;
    if (value.first() < m_text.data() || value.first() >= m_text.data() + m_text.size())
        return true; // not of this text: nothing is known of it
    const uint32_t start = uint32_t(value.first() - m_text.data());
    const auto it = std::lower_bound(m_withId.begin(), m_withId.end(), start);
    return it != m_withId.end() && *it < uint32_t(value.after() - m_text.data());
}

bool QbjScan::irregular(const char* first) const {
    const uint32_t start = uint32_t(first - m_text.data());
    return std::binary_search(m_irregular.begin(), m_irregular.end(), start);
}

QbjScan::Slot& QbjScan::slotOf(const char* first) const {
    const auto address = reinterpret_cast<uintptr_t>(first);
    return m_slots[((address * 0x9E3779B97F4A7C15ull) >> 40) % kSlots];
}

const char* QbjScan::knownEnd(const char* first) const {
    if (*first == '{' && !m_slots.empty())
        if (const Slot& slot = slotOf(first); slot.object == first && slot.end) return slot.end;
    // The next noted container, where reading goes on forward.
    const uint32_t start = uint32_t(first - m_text.data());
    for (size_t at = m_hint, limit = std::min(m_ends.size(), m_hint + 4); at < limit; ++at)
        if (m_ends[at].first >= start) {
            if (m_ends[at].first != start) break;
            m_hint = at;
            return m_text.data() + m_ends[at].second;
        }
    return nullptr;
}

const QbjValue* QbjScan::member(const QbjValue& object, std::string_view name) const {
    if (m_slots.empty()) m_slots.resize(kSlots);
    Slot& slot = slotOf(object.first());
    const char* const end = m_text.data() + m_text.size();
    if (slot.object != object.first()) {
        const char* p = skipSpace(object.first() + 1, end);
        // The member asked for is often the first ("$ref", a match team's "team"), and a
        // reference is asked for nothing else: that needs no walk of the members.
        if (*p == '"') {
            // Compared a character at a time: a mismatch stops at the key's closing quote.
            size_t i = 0;
            while (i < name.size() && p[1 + i] == name[i]) ++i;
            if (i == name.size() && p[1 + i] == '"')
                return &QbjValue::at(skipSpace(skipSpace(p + i + 2, end) + 1, end));
        }
        slot.object = object.first();
        slot.count = 0;
        slot.end = nullptr;
        while (*p != '}') {
            const char* key = p + 1;
            const char* keyEnd = stringEnd(p) - 1; // a regular object escapes no key
            p = skipSpace(skipSpace(keyEnd + 1, end) + 1, end);
            if (slot.count == kSlotMembers) {
                slot.count = kSlotMembers + 1;
                break;
            }
            slot.members[slot.count++] = {key, uint32_t(keyEnd - key), &QbjValue::at(p)};
            p = skipSpace(valueEnd(p), end);
            if (*p == ',') p = skipSpace(p + 1, end);
        }
        if (*p == '}') slot.end = p + 1;
    }
    if (slot.count > kSlotMembers) return &object; // too many to keep: walk the text
    for (uint32_t i = 0; i < slot.count; ++i) {
        const Member& m = slot.members[i];
        if (m.length == name.size() && std::memcmp(m.key, name.data(), name.size()) == 0)
            return m.value;
    }
    return nullptr;
}

QbjScan::Use::Use(const QbjScan& scan) : m_scan(&scan), m_previous(tl_uses) { tl_uses = this; }

QbjScan::Use::~Use() { tl_uses = m_previous; }

const QbjScan* QbjScan::inUse(const char* at) {
    for (const Use* use = tl_uses; use; use = use->m_previous) {
        const std::string_view text = use->m_scan->m_text;
        if (at >= text.data() && at < text.data() + text.size()) return use->m_scan;
    }
    return nullptr;
}

} // namespace velk
