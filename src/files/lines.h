// Line-oriented text as the tournament file and the other text files use it: lines end in
// CR LF when written and in CR LF or LF when read; a byte 0x1A ends the text.
//
// No line VELK writes is longer than kLongestLine characters: a longer line is a damaged or a
// hostile file, and reading stops there instead of building names of gigabytes. A text is
// refused where it enters VELK when it is longer (tooLongMessage); one that reaches the
// writer longer all the same (typed into a window that does not check) is cut to the bound,
// so that the file always opens again with everything else in it.
#pragma once

#include "model/status.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace velk {

inline constexpr size_t kLongestLine = 65536;

// "Line 12 of rosters.txt is longer than 65,536 characters", naming the file by the part of
// its path after the last '/'.
std::string longLineMessage(size_t line, std::string_view path);

// Whether a text fits a line of its own; where it does not, the failure says why:
// "'Lakeview...' is longer than 65,536 characters", quoting its start.
Status fitsALine(std::string_view text);

// The longest start of the text that fits a line: at most kLongestLine bytes, never ending
// inside a UTF-8 sequence.
std::string_view withinALine(std::string_view text);

// Where the reading of a text that is not the file it should be stopped: the line (from 1;
// 0 while it did not stop), and whether that line lies past the end of the text.
struct LineStop {
    size_t line = 0;
    bool pastEnd = false;
};

// "x.dat is not a VELK tournament file. Reading stopped at line 3." (", past the end of the
// file" before the full stop for a line past the end), naming the file as longLineMessage does.
std::string notTournamentMessage(std::string_view path, LineStop stop);

class LineReader {
public:
    explicit LineReader(std::string_view text);

    // The next line without its ending. Past the end every line reads as empty, and so does
    // a line longer than kLongestLine, which ends the text. Inline: every reader calls it
    // once a line, and most lines are a few characters.
    std::string_view next() {
        ++m_lineNumber;
        if (m_pos >= m_text.size()) return {};
        const char* const begin = m_text.data() + m_pos;
        const char* const stop = m_text.data() + m_text.size();
        const char* end = begin;
        // A short scan finds the end of most lines sooner than a call to memchr would.
        const char* const shortStop = stop - begin > 16 ? begin + 16 : stop;
        while (end != shortStop && *end != '\n') ++end;
        if (end == shortStop && end != stop) {
            // No further than a byte past the longest line and its CR.
            const size_t window =
                std::min(size_t(stop - end), kLongestLine + 2 - size_t(end - begin));
            const void* lf = std::memchr(end, '\n', window);
            end = lf ? static_cast<const char*>(lf) : end + window;
        }
        m_pos = size_t(end - m_text.data()) + (end != stop ? 1 : 0);
        size_t length = size_t(end - begin);
        if (length > 0 && begin[length - 1] == '\r') --length;
        if (length > kLongestLine) {
            m_longLine = m_lineNumber;
            m_pos = m_text.size();
            return {};
        }
        return {begin, length};
    }
    bool atEnd() const { return m_pos >= m_text.size(); }
    // Where the next line begins in the text.
    size_t offset() const { return m_pos; }
    // An upper bound of the lines still to come, for reserving storage.
    size_t remainingBytes() const { return atEnd() ? 0 : m_text.size() - m_pos; }
    size_t lineNumber() const { return m_lineNumber; }
    // The number of the line that was too long; 0 while none was.
    size_t longLine() const { return m_longLine; }

private:
    std::string_view m_text;
    size_t m_pos = 0;
    size_t m_lineNumber = 0;
    size_t m_longLine = 0;
};

class LineWriter {
public:
    void reserve(size_t bytes);
    // A string is the whole line: line breaks and the end-of-text byte inside it become
    // spaces, so that a name can never shift the lines after it; past kLongestLine it is cut
    // (withinALine).
    void text(std::string_view value);
    void integer(int64_t value);
    // Real as "%g" with 6 significant digits.
    void real(double value);
    void raw(std::string_view line);
    const std::string& str() const { return m_text; }
    std::string take() { return std::move(m_text); }

private:
    void end() { m_text += "\r\n"; }
    std::string m_text;
};

} // namespace velk
