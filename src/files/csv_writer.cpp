#include "files/csv_writer.h"

#include "model/byte_text.h"
#include "model/number_text.h"

#include <charconv>
#include <cmath>

namespace velk {

namespace {

// Whether a spreadsheet would take the text for a formula: it starts as one does and is no
// number ("-5" and "+3.5" are numbers, "-American" and "=1+1" are not).
bool readsAsFormula(std::string_view text) {
    if (text.empty()) return false;
    const char first = text.front();
    if (first != '=' && first != '+' && first != '-' && first != '@' && first != '\t' &&
        first != '\r')
        return false;
    return !parseReal(text).has_value() || first == '=' || first == '@' || first == '\t' ||
           first == '\r';
}

} // namespace

void CsvWriter::separate() {
    if (m_rowStarted) m_text += ',';
    m_rowStarted = true;
}

CsvWriter& CsvWriter::field(std::string_view text) {
    if (!isValidUtf8(text)) return field(displayUtf8(text));
    separate();
    const bool formula = readsAsFormula(text);
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        if (formula) m_text += '\'';
        m_text += text;
        return *this;
    }
    m_text += '"';
    if (formula) m_text += '\'';
    for (const char c : text) {
        if (c == '"') m_text += '"';
        m_text += c;
    }
    m_text += '"';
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
