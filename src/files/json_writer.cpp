#include "files/json_writer.h"

#include "files/json_nesting.h"
#include "model/byte_text.h"

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numeric>

namespace velk {

namespace {

constexpr size_t kIndent = 2;
constexpr size_t kPiece = size_t(1) << 20; // handed to the sink at about this size

// How many bytes from bytes[i] on begin a UTF-8 sequence that is never completed: the lead and
// the continuation bytes that still fit it (E2 82 of a euro sign cut short), or the byte alone
// when no sequence begins with it. One U+FFFD stands for them.
size_t illFormedLength(std::string_view bytes, size_t i) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    size_t length = 0;
    unsigned char low = 0x80; // the second byte's range: tighter after E0, ED, F0 and F4
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : low;   // no overlong form
        high = lead == 0xED ? 0x9F : high; // no surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : low;   // no overlong form
        high = lead == 0xF4 ? 0x8F : high; // nothing past U+10FFFF
    } else {
        return 1;
    }
    size_t k = 1;
    for (; k < length && i + k < bytes.size(); ++k) {
        const auto c = static_cast<unsigned char>(bytes[i + k]);
        if (c < low || c > high) break;
        low = 0x80; // the later bytes, any continuation byte
        high = 0xBF;
    }
    return k;
}

// A string's text between its quotes, as VELK's QBJ files have always had it: \" and \\, the
// control bytes \b \f \n \r \t by name and the others as \u00XX in lower case, everything
// else as it stands. With `replace`, bytes that are not UTF-8 become U+FFFD, one for each
// sequence begun and not completed and one for each byte that begins none; without it they
// stand as they are.
// The bytes a string's text may hold as they stand: printable ASCII but the quote and the
// backslash.
constexpr std::array<bool, 256> kPlainBytes = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) plain[size_t(c)] = c != '"' && c != '\\';
    return plain;
}();

template <bool replace> void appendEscaped(std::string& out, std::string_view text) {
    size_t plain = 0; // start of the run not yet written
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (kPlainBytes[c]) {
            ++i;
            continue;
        }
        if (c >= 0x80 && replace) {
            if (const size_t length = utf8SequenceLength(text, i)) {
                i += length;
                continue;
            }
            out.append(text.data() + plain, i - plain);
            out += "\xEF\xBF\xBD";
            i += illFormedLength(text, i);
            plain = i;
            continue;
        }
        if (c >= 0x20 && c != '"' && c != '\\') {
            ++i;
            continue;
        }
        out.append(text.data() + plain, i - plain);
        plain = ++i;
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
        }
    }
    out.append(text.data() + plain, text.size() - plain);
}

// A finite double as VELK's QBJ files have always had it: the shortest digits that read back
// as the same double, with the point among them while it stands within 15 digits of the first
// (100.0, 0.5, 0.0001; a whole number keeps ".0") and in exponent form beyond, the exponent
// signed and of two digits at least (1e+16, 1e-05, 1.5e+300).
void appendReal(std::string& out, double number) {
    if (std::signbit(number)) {
        out += '-';
        number = -number;
    }
    if (number == 0) {
        out += "0.0";
        return;
    }
    // The shortest digits, as d.ddde-XX.
    char scientific[32];
    const char* end = std::to_chars(scientific, scientific + sizeof scientific, number,
                                    std::chars_format::scientific)
                          .ptr;
    char digits[20];
    int count = 0;
    const char* mark = scientific;
    for (; *mark != 'e'; ++mark)
        if (*mark != '.') digits[count++] = *mark;
    int exponent = 0;
    std::from_chars(mark + (mark[1] == '+' ? 2 : 1), end, exponent);
    const int point = exponent + 1; // where the point stands among the digits
    constexpr int kFixedDigits = 15;
    if (point >= count && point <= kFixedDigits) {
        out.append(digits, size_t(count));
        out.append(size_t(point - count), '0');
        out += ".0";
    } else if (point > 0 && point <= kFixedDigits) {
        out.append(digits, size_t(point));
        out += '.';
        out.append(digits + point, size_t(count - point));
    } else if (point > -4 && point <= 0) {
        out += "0.";
        out.append(size_t(-point), '0');
        out.append(digits, size_t(count));
    } else {
        out += digits[0];
        if (count > 1) {
            out += '.';
            out.append(digits + 1, size_t(count - 1));
        }
        out += exponent < 0 ? "e-" : "e+";
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10) out += '0';
        char buffer[8];
        out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, magnitude).ptr);
    }
}

// Reads a kept field's text as VELK has always read it, where simdjson reads otherwise: a
// byte order mark before the text is passed over, a NUL byte outside a string ends the text (a
// NUL within one is a fault either way), and a whole number too large for int64_t or uint64_t
// is a real. The result stays in the parser until it reads again.
bool readJson(simdjson::dom::parser& parser, std::string_view text, simdjson::dom::element& root) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    text = text.substr(0, text.find('\0'));
    if (text.empty()) return false;
    if (!parser.parse(text.data(), text.size()).get(root)) return true;
    // simdjson takes no whole number beyond 64 bits: each is given again as a real.
    const auto inNumber = [](char c) {
        return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
    };
    std::string widened;
    size_t copied = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') i = jsonStringEnd(text, i) - 1;
        if (c != '-' && (c < '0' || c > '9')) continue;
        size_t end = i + 1;
        while (end < text.size() && inNumber(text[end]))
            ++end;
        const std::string_view number = text.substr(i, end - i);
        i = end - 1;
        if (number.find_first_of(".eE+", 1) != std::string_view::npos) continue;
        const auto fits = [&](auto whole) {
            return std::from_chars(number.data(), number.data() + number.size(), whole).ec !=
                   std::errc::result_out_of_range;
        };
        if (number[0] == '-' ? fits(int64_t()) : fits(uint64_t())) continue;
        widened.append(text, copied, end - copied) += ".0";
        copied = end;
    }
    if (copied == 0) return false;
    widened.append(text.substr(copied));
    return !parser.parse(widened).get(root);
}

// Writes a value read from JSON text through the writer's own calls, so that it is laid out as
// the rest of the text is. An object's names come in the order of their first appearance (or
// sorted), each with its last value, as VELK has always written a text that repeats a name.
// Stops as soon as the text passes `bound`.
bool writeJson(JsonWriter& w, simdjson::dom::element value, size_t bound, bool sorted = false) {
    using Type = simdjson::dom::element_type;
    switch (value.type()) {
    case Type::ARRAY: {
        const simdjson::dom::array array = value.get_array().value_unsafe();
        w.beginArray();
        for (const simdjson::dom::element element : array)
            if (!writeJson(w, element, bound, sorted)) return false;
        w.endArray();
        break;
    }
    case Type::OBJECT: {
        const simdjson::dom::object object = value.get_object().value_unsafe();
        std::vector<simdjson::dom::key_value_pair> members;
        for (const simdjson::dom::key_value_pair member : object)
            members.push_back(member);
        // Each name's first and last member: the members sorted by name, in order within one.
        std::vector<uint32_t> byName(members.size());
        std::iota(byName.begin(), byName.end(), 0u);
        std::stable_sort(byName.begin(), byName.end(),
                         [&](uint32_t a, uint32_t b) { return members[a].key < members[b].key; });
        std::vector<uint32_t> last(members.size(), UINT32_MAX); // at each name's first member
        for (size_t i = 0; i < byName.size();) {
            size_t k = i;
            while (k + 1 < byName.size() && members[byName[k + 1]].key == members[byName[i]].key)
                ++k;
            last[byName[i]] = byName[k];
            i = k + 1;
        }
        w.beginObject();
        for (size_t k = 0; k < members.size(); ++k) {
            const size_t i = sorted ? byName[k] : k;
            if (last[i] == UINT32_MAX) continue;
            w.key(members[i].key);
            if (!writeJson(w, members[last[i]].value, bound, sorted)) return false;
        }
        w.endObject();
        break;
    }
    case Type::STRING: w.value(value.get_string().value_unsafe()); break;
    case Type::INT64: w.value(value.get_int64().value_unsafe()); break;
    case Type::UINT64: w.value(value.get_uint64().value_unsafe()); break;
    case Type::DOUBLE: w.value(value.get_double().value_unsafe()); break;
    case Type::BOOL: w.value(value.get_bool().value_unsafe()); break;
    case Type::NULL_VALUE: w.null(); break;
    }
    return w.text().size() <= bound;
}

} // namespace

void JsonWriter::next() {
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (m_counts.empty()) return;
    if (m_compact) {
        if (m_counts.back()++ > 0) m_text += ',';
        return;
    }
    // ",\n" and the indent in one piece.
    static const std::string kBreak = ",\n" + std::string(64 * kIndent, ' ');
    const size_t indent = m_counts.size() * kIndent;
    const bool first = m_counts.back()++ == 0;
    if (indent <= kBreak.size() - 2)
        m_text.append(kBreak, first ? 1 : 0, indent + (first ? 1 : 2));
    else
        m_text.append(first ? "\n" : ",\n").append(indent, ' ');
}

JsonWriter& JsonWriter::close(char bracket) {
    const uint32_t count = m_counts.back();
    m_counts.pop_back();
    if (count > 0 && !m_compact) {
        m_text += '\n';
        m_text.append(m_counts.size() * kIndent, ' ');
    }
    m_text += bracket;
    flushSome();
    return *this;
}

void JsonWriter::flushSome() {
    if (m_sink && !m_holding && m_text.size() >= kPiece) {
        m_sink(m_text);
        m_text.clear();
    }
}

JsonWriter& JsonWriter::open(char bracket) {
    next();
    m_text += bracket;
    m_counts.push_back(0);
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    next();
    m_text += '"';
    appendEscaped<false>(m_text, name);
    m_text += m_compact ? "\":" : "\": ";
    m_afterKey = true;
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
    next();
    m_text += '"';
    appendEscaped<true>(m_text, text);
    m_text += '"';
    return *this;
}

JsonWriter& JsonWriter::null() {
    next();
    m_text += "null";
    return *this;
}

JsonWriter& JsonWriter::value(bool flag) {
    next();
    m_text += flag ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::value(int64_t number) {
    next();
    // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
    // room.
    char buffer[24];
    m_text.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, number).ptr);
    return *this;
}

JsonWriter& JsonWriter::value(uint64_t number) {
    next();
    char buffer[24];
    m_text.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, number).ptr);
    return *this;
}

JsonWriter& JsonWriter::value(double number) {
    next();
    if (std::isfinite(number))
        appendReal(m_text, number);
    else
        m_text += "null";
    return *this;
}

JsonWriter::Laid JsonWriter::member(std::string_view name, std::string_view json, size_t* budget) {
    // The walk below recurses once a level: a deeper text never reaches it.
    if (nestsTooDeep(json)) return Laid::TooDeep;
    simdjson::dom::parser parser;
    simdjson::dom::element value;
    if (!readJson(parser, json, value)) return Laid::NotJson;
    const size_t start = m_text.size();
    const size_t depth = m_counts.size();
    const uint32_t count = m_counts.empty() ? 0 : m_counts.back();
    const size_t bound = budget && *budget < SIZE_MAX - start ? start + *budget : SIZE_MAX;
    // The member stays whole in the text until it is known to fit.
    m_holding = true;
    key(name);
    const bool fits = m_text.size() <= bound && writeJson(*this, value, bound);
    m_holding = false;
    if (!fits) {
        m_text.resize(start);
        m_counts.resize(depth);
        if (!m_counts.empty()) m_counts.back() = count;
        m_afterKey = false;
        return Laid::OverBudget;
    }
    if (budget) *budget -= m_text.size() - start;
    flushSome();
    return Laid::Written;
}

std::optional<std::string> compactJson(std::string_view json) {
    if (nestsTooDeep(json)) return std::nullopt;
    simdjson::dom::parser parser;
    simdjson::dom::element value;
    if (!readJson(parser, json, value)) return std::nullopt;
    JsonWriter w(nullptr, JsonWriter::Layout::Compact);
    writeJson(w, value, SIZE_MAX, true);
    return std::move(w.text());
}

void JsonWriter::finish() {
    m_text += '\n';
    if (m_sink) {
        m_sink(m_text);
        m_text.clear();
    }
}

} // namespace velk
