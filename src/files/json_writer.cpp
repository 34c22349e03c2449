#include "files/json_writer.h"

#include "files/json_nesting.h"
#include "model/byte_text.h"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <cmath>
#include <memory>

namespace velk {

namespace {

constexpr size_t kIndent = 2;
constexpr size_t kPiece = size_t(1) << 20; // handed to the sink at about this size

void appendEscaped(std::string& out, std::string_view text) {
    size_t plain = 0; // start of the run not yet written
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(text.data() + plain, i - plain);
        plain = i + 1;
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

// Appends what the library writes to a text as long as the text stays within a bound; past
// it, keeps nothing more and notes that the bound was passed.
class BoundedOutput final : public nlohmann::detail::output_adapter_protocol<char> {
public:
    BoundedOutput(std::string& text, size_t bound) : m_text(text), m_bound(bound) {
        m_over = m_text.size() > m_bound;
    }
    void write_character(char c) override { write_characters(&c, 1); }
    void write_characters(const char* s, size_t length) override {
        if (m_over || length > m_bound - m_text.size()) {
            m_over = true;
            return;
        }
        m_text.append(s, length);
    }
    bool over() const { return m_over; }

private:
    std::string& m_text;
    size_t m_bound;
    bool m_over = false;
};

} // namespace

void JsonWriter::next() {
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (m_counts.empty()) return;
    m_text += m_counts.back()++ == 0 ? "\n" : ",\n";
    m_text.append(m_counts.size() * kIndent, ' ');
}

JsonWriter& JsonWriter::close(char bracket) {
    const uint32_t count = m_counts.back();
    m_counts.pop_back();
    if (count > 0) {
        m_text += '\n';
        m_text.append(m_counts.size() * kIndent, ' ');
    }
    m_text += bracket;
    flushSome();
    return *this;
}

void JsonWriter::flushSome() {
    if (m_sink && m_text.size() >= kPiece) {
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
    appendEscaped(m_text, name);
    m_text += "\": ";
    m_afterKey = true;
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
    next();
    if (isValidUtf8(text)) {
        m_text += '"';
        appendEscaped(m_text, text);
        m_text += '"';
    } else {
        // The library's own replacement of bytes that are not UTF-8.
        m_text += nlohmann::json(std::string(text)).dump(-1, ' ', false,
                                                         nlohmann::json::error_handler_t::replace);
    }
    return *this;
}

JsonWriter& JsonWriter::value(bool flag) {
    next();
    m_text += flag ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::value(int64_t number) {
    next();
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
    if (!std::isfinite(number)) {
        m_text += "null";
        return *this;
    }
    // The library's own shortest form, so that the figures read as it writes them.
    std::array<char, 64> buffer{};
    const char* end = nlohmann::detail::to_chars(buffer.data(), buffer.data() + buffer.size(), number);
    m_text.append(buffer.data(), size_t(end - buffer.data()));
    return *this;
}

JsonWriter::Laid JsonWriter::member(std::string_view name, std::string_view json,
                                    size_t* budget) {
    // The library's writer recurses once a level: a deeper text never reaches it.
    if (nestsTooDeep(json)) return Laid::TooDeep;
    const nlohmann::ordered_json value = nlohmann::ordered_json::parse(json, nullptr, false);
    if (value.is_discarded()) return Laid::NotJson;
    const size_t start = m_text.size();
    const uint32_t count = m_counts.empty() ? 0 : m_counts.back();
    key(name);
    m_afterKey = false;
    const size_t bound = budget && *budget < SIZE_MAX - start ? start + *budget : SIZE_MAX;
    const auto output = std::make_shared<BoundedOutput>(m_text, bound);
    nlohmann::detail::serializer<nlohmann::ordered_json> serializer(
        output, ' ', nlohmann::ordered_json::error_handler_t::replace);
    serializer.dump(value, true, false, kIndent, unsigned(m_counts.size() * kIndent));
    if (output->over()) {
        m_text.resize(start);
        if (!m_counts.empty()) m_counts.back() = count;
        return Laid::OverBudget;
    }
    if (budget) *budget -= m_text.size() - start;
    return Laid::Written;
}

void JsonWriter::finish() {
    m_text += '\n';
    if (m_sink) {
        m_sink(m_text);
        m_text.clear();
    }
}

} // namespace velk
