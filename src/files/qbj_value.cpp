#include "files/qbj_value.h"

#include "files/json_nesting.h"
#include "files/qbj_text.h"
#include "model/byte_text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale>
#include <sstream>

namespace velk {

namespace {

using qbj_text::hex4;
using qbj_text::isDigit;
using qbj_text::isSpace;
using qbj_text::skipSpace;

// Within a checked text, where every value is followed by a closing bracket or a comma.
const char* skipSpace(const char* p) {
    while (isSpace(*p)) ++p;
    return p;
}

// A number's value as the nearest double, as the C library reads it.
double nearestDouble(std::string_view token) {
    double value = 0;
    const auto [ptr, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (ec == std::errc()) return value;
    // Too small for a normal double: the C library gives the subnormal or zero, in the
    // classic locale whatever the program's.
    std::istringstream in{std::string(token)};
    in.imbue(std::locale::classic());
    in >> value;
    return value;
}

const char* numberEnd(const char* p) {
    while (isDigit(*p) || *p == '-' || *p == '+' || *p == '.' || *p == 'e' || *p == 'E') ++p;
    return p;
}

const char* textEnd(const QbjScan& scan) { return scan.text().data() + scan.text().size(); }

const char* walkedStringEnd(const char* p) {
    for (++p; *p != '"'; ++p)
        if (*p == '\\') ++p;
    return p + 1;
}

// Past the string at p: eight bytes at a time within a scanned text, else a byte at a time.
const char* stringEnd(const char* p) {
    if (const QbjScan* scan = QbjScan::inUse(p)) return qbj_text::stringEnd(p, textEnd(*scan));
    return walkedStringEnd(p);
}

const char* containerEnd(const char* p) {
    // The scan noted where every container of its text ends; others are walked.
    if (const QbjScan* scan = QbjScan::inUse(p))
        if (const char* end = scan->endOf(p)) return end;
    int depth = 0;
    for (;;) {
        const char c = *p;
        if (c == '"') {
            p = walkedStringEnd(p); // no scan knows this text
            continue;
        }
        if (c == '{' || c == '[') ++depth;
        if ((c == '}' || c == ']') && --depth == 0) return p + 1;
        ++p;
    }
}

// Past the spaces and line breaks at p, eight bytes at a time where the text's end is known.
const char* skipIndentation(const char* p) {
    if (const QbjScan* scan = QbjScan::inUse(p))
        return skipSpace(p, textEnd(*scan));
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

std::optional<std::string> QbjValue::compact() const {
    const std::string_view text = source();
    // The library writes a document recursing once a level.
    if (nestsTooDeep(text)) return std::nullopt;
    return nlohmann::json::parse(text.begin(), text.end())
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}


const char* QbjScan::endOf(const char* first) const {
    if (first < m_text.data() || first >= m_text.data() + m_text.size()) return nullptr;
    const uint32_t start = uint32_t(first - m_text.data());
    // Reading stays near where it last was (on through a match, back to a member stepped
    // over): look from the last place in growing steps, forward or back, so that the next
    // container costs a step or two and stays within the memory just read.
    const size_t n = m_ends.size();
    const auto before = [](const std::pair<uint32_t, uint32_t>& e, uint32_t s) {
        return e.first < s;
    };
    size_t low = 0;
    size_t high = n;
    if (m_hint < n && m_ends[m_hint].first <= start) {
        low = m_hint;
        size_t step = 1;
        while (low + step < n && m_ends[low + step].first < start) {
            low += step;
            step *= 2;
        }
        high = std::min(n, low + step + 1);
    } else if (m_hint < n) {
        high = m_hint;
        size_t step = 1;
        while (step <= high && m_ends[high - step].first >= start) {
            high -= step;
            step *= 2;
        }
        low = step <= high ? high - step : 0;
    }
    const size_t at = size_t(std::lower_bound(m_ends.begin() + ptrdiff_t(low),
                                              m_ends.begin() + ptrdiff_t(high), start, before) -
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
    return m_slots[((address * 0x9E3779B97F4A7C15ull) >> 40) & (m_slots.size() - 1)];
}

const QbjValue* QbjScan::member(const QbjValue& object, std::string_view name) const {
    // A slot for about every kilobyte of text, so that a small file keeps a small table.
    if (m_slots.empty())
        m_slots.resize(std::clamp<size_t>(std::bit_ceil(m_text.size() / 1024), 16, kSlots));
    const char* const end = m_text.data() + m_text.size();
    const char* p = skipSpace(object.first() + 1, end);
    // The member asked for is often the first ("$ref", a match team's "team"), and a
    // reference is asked for nothing else: that needs neither the table nor a walk.
    if (*p == '"') {
        // Compared a character at a time: a mismatch stops at the key's closing quote.
        size_t i = 0;
        while (i < name.size() && p[1 + i] == name[i]) ++i;
        if (i == name.size() && p[1 + i] == '"')
            return &QbjValue::at(skipSpace(skipSpace(p + i + 2, end) + 1, end));
    }
    Slot& slot = slotOf(object.first());
    if (slot.object != object.first()) {
        slot.object = object.first();
        slot.count = 0;
        while (*p != '}') {
            const char* key = p + 1;
            const char* keyEnd = qbj_text::stringEnd(p, end) - 1; // no key is escaped
            p = skipSpace(skipSpace(keyEnd + 1, end) + 1, end);
            if (slot.count == kSlotMembers) {
                slot.count = kSlotMembers + 1;
                break;
            }
            slot.members[slot.count++] = {key, uint32_t(keyEnd - key), &QbjValue::at(p)};
            p = skipSpace(valueEnd(p), end);
            if (*p == ',') p = skipSpace(p + 1, end);
        }
    }
    if (slot.count > kSlotMembers) return &object; // too many to keep: walk the text
    for (uint32_t i = 0; i < slot.count; ++i) {
        const Member& m = slot.members[i];
        if (m.length == name.size() && qbj_text::sameText(m.key, name.data(), name.size()))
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
