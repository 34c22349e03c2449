#include "files/csv_writer.h"

#include "model/byte_text.h"

#include <charconv>
#include <cmath>

namespace velk {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A whole or decimal number with an optional sign (12, -5, +1.5, -.5): what a spreadsheet reads
// as a number, never as a formula.
bool isNumber(std::string_view text) {
    size_t i = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    size_t digits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) ++digits;
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && isDigit(text[i]); ++i) ++digits;
    return digits > 0 && i == text.size();
}

// Whether a spreadsheet would take the text for a formula: it starts as one does and is no
// number ("-5" and "+3.5" are numbers, "-American" and "=1+1" are not).
bool readsAsFormula(std::string_view text) {
    return !text.empty() && std::string_view("=+-@\t\r").find(text[0]) != std::string_view::npos &&
           !isNumber(text);
}

void appendField(std::string& out, std::string_view text) {
    const bool formula = readsAsFormula(text);
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        if (formula) out += '\'';
        out += text;
        return;
    }
    out += '"';
    if (formula) out += '\'';
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

} // namespace

std::string csvField(std::string_view text) {
    std::string field;
    appendField(field, text);
    return field;
}

void CsvWriter::row(std::initializer_list<std::string_view> fields) {
    for (const std::string_view field : fields) this->field(field);
    endRow();
}

void CsvWriter::separate() {
    if (m_rowStarted) m_text += ',';
    m_rowStarted = true;
}

CsvWriter& CsvWriter::field(std::string_view text) {
    if (!isValidUtf8(text)) return field(displayUtf8(text));
    separate();
    appendField(m_text, text);
    return *this;
}

CsvWriter& CsvWriter::number(int64_t value) {
    separate();
    char buffer[24];
    m_text.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
    return *this;
}

CsvWriter& CsvWriter::fixed(double value, int decimals) {
    separate();
    if (!std::isfinite(value)) return *this;
    // Whatever the process locale, the decimal point is '.'.
    char buffer[400];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                                   decimals)
                         .ptr;
    m_text.append(buffer, end);
    return *this;
}

CsvWriter& CsvWriter::empty() {
    separate();
    return *this;
}

void CsvWriter::endRow() {
    m_text += "\r\n";
    m_rowStarted = false;
}

} // namespace velk
