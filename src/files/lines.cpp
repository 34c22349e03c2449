#include "files/lines.h"
#include "files/file_system.h"

#include "model/byte_text.h"
#include "model/number_text.h"

#include <charconv>
#include <cmath>

namespace velk {

namespace {

// A file as the messages of its reading name it: the part of its path after its folders.
std::string shownFileName(std::string_view path) {
    const size_t slash = lastFolderSeparator(path);
    return quotedText(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

} // namespace

std::string longLineMessage(size_t line, std::string_view path) {
    return "Line " + formatCount(int64_t(line)) + " of " + shownFileName(path) +
           " is longer than " + formatCount(int64_t(kLongestLine)) + " characters";
}

Status fitsALine(std::string_view text) {
    if (text.size() <= kLongestLine) return {};
    return Status::failure("'" + quotedText(text) + "' is longer than " +
                           formatCount(int64_t(kLongestLine)) + " characters");
}

std::string_view withinALine(std::string_view text) {
    if (text.size() <= kLongestLine) return text;
    size_t end = kLongestLine;
    // A UTF-8 sequence the bound would split goes whole; in other text the few bytes it takes
    // with it are no loss.
    for (int back = 0; back < 3 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80; ++back)
        --end;
    return text.substr(0, end);
}

std::string notTournamentMessage(std::string_view path, LineStop stop) {
    return shownFileName(path) + " is not a VELK tournament file. Reading stopped at line " +
           formatCount(int64_t(stop.line)) + (stop.pastEnd ? ", past the end of the file." : ".");
}

LineReader::LineReader(std::string_view text) : m_text(text) {
    const size_t eof = m_text.find('\x1a');
    if (eof != std::string_view::npos) m_text = m_text.substr(0, eof);
}

void LineWriter::reserve(size_t bytes) {
    m_text.reserve(bytes); // a large tournament's text, in one allocation
}

void LineWriter::text(std::string_view value) {
    const size_t start = m_text.size();
    m_text += withinALine(value);
    for (size_t i = start; i < m_text.size(); ++i)
        if (m_text[i] == '\r' || m_text[i] == '\n' || m_text[i] == '\x1a') m_text[i] = ' ';
    end();
}

void LineWriter::integer(int64_t value) {
    // Digits and line end in one append: most lines of a file are small integers.
    char buffer[24];
    char* stop = std::to_chars(buffer, buffer + 20, value).ptr;
    *stop++ = '\r';
    *stop++ = '\n';
    m_text.append(buffer, stop);
}

void LineWriter::real(double value) {
    // Whole numbers below a million print the same under "%g" as integers; they are by far
    // the most common (games played 1), so they take the short road.
    if (value == std::floor(value) && std::fabs(value) < 1e6 && !(value == 0 && std::signbit(value))) {
        integer(int64_t(value));
        return;
    }
    m_text += formatRealG6(value);
    end();
}

void LineWriter::raw(std::string_view line) {
    m_text += line;
    end();
}

} // namespace velk
