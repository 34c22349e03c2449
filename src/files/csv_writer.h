// Text for spreadsheets and the results services, laid out as RFC 4180 has it: UTF-8 without
// a byte-order mark, one record a line, each line ended by CR LF, fields separated by commas
// and put in double quotes (a quote inside doubled) when they hold a comma, a quote or a line
// break. A text field that a spreadsheet would take for a formula (its first character '=',
// '+', '-' or '@', or a tab or carriage return, and the field no number such as -5 or 12.5) is
// written after a "'", which spreadsheets show as text, so that opening the file never runs
// what a name or an answer holds. Every CSV file VELK writes is made here.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace velk {

// A field as the files write it, its bytes as they stand.
std::string csvField(std::string_view text);

class CsvWriter {
public:
    // A record of text fields.
    void row(std::initializer_list<std::string_view> fields);
    // A text: valid UTF-8 as it is, other bytes read as Windows-1252 (as VELK shows names).
    CsvWriter& field(std::string_view text);
    CsvWriter& number(int64_t value);
    // A real with that many decimals ("%.1f", the point always '.'); nothing for a value
    // that is no finite number.
    CsvWriter& fixed(double value, int decimals);
    CsvWriter& empty();
    // Ends the record.
    void endRow();

    const std::string& text() const { return m_text; }
    std::string take() { return std::move(m_text); }

private:
    void separate();
    std::string m_text;
    bool m_rowStarted = false;
};

} // namespace velk
