// The text of one web report page, built in memory by one writer. Every line ends in CR LF.
// Names go in escaped (escapeHtml), file names in links encoded (linkText).
#pragma once

#include "reports/report_numbers.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace velk {

// A name as page text: &, <, > and " become entities, so that a name from a roster list can
// never add markup or script to a published page.
std::string escapeHtml(std::string_view text);

// A file name as the target of a link in an unquoted HREF: a space becomes %20, and so does
// every other byte that would end the attribute, start a fragment or query, or be read as an
// escape (%XX). Ordinary file names pass unchanged.
std::string linkText(std::string_view fileName);

// The page's bytes are kept in a plain buffer rather than a std::string: a large page is
// millions of short fragments, and each append is then a copy the compiler sees whole.
class PageText {
public:
    using Sink = std::function<void(std::string_view)>;

    // With a sink, whole lines are handed to it whenever the text held passes chunkBytes, and
    // the rest by flush(): a page of many megabytes then goes to its file through a small
    // buffer that stays in the cache, instead of growing a copy of itself in memory.
    void setSink(Sink sink, size_t chunkBytes) {
        m_sink = std::move(sink);
        m_chunkBytes = chunkBytes;
        reserve(chunkBytes + chunkBytes / 8);
    }
    void flush() {
        if (m_sink && m_size > 0) m_sink(str());
        m_size = 0;
    }
    // Empties the text and keeps its storage for the next page.
    void clear() { m_size = 0; }

    PageText& raw(std::string_view text) {
        if (text.size() > m_capacity - m_size) grow(text.size());
        std::memcpy(m_data.get() + m_size, text.data(), text.size());
        m_size += text.size();
        return *this;
    }
    PageText& number(int64_t value);
    PageText& fixed(double value, int decimals) {
        if (kMaxFixedText > m_capacity - m_size) grow(kMaxFixedText);
        m_size = size_t(writeFixed(m_data.get() + m_size, value, decimals) - m_data.get());
        return *this;
    }
    // P/N and G/N: "inf" in their infinite cases, otherwise "%.2lf".
    PageText& ratio(const RatioFigure& value) {
        return value.infinite ? raw(kInfiniteRatioText) : fixed(value.value, 2);
    }
    // "%g" with six significant digits, for bouncebacks heard.
    PageText& general(double value);
    // Ends the line.
    PageText& end() {
        raw("\r\n");
        if (m_sink && m_size >= m_chunkBytes) flush();
        return *this;
    }
    PageText& line(std::string_view text) { return raw(text).end(); }

    // Table cells, each one line: "  <td ALIGN=RIGHT>", the value, "</td>".
    PageText& rightCell(std::string_view text) { return raw("  <td ALIGN=RIGHT>").raw(text).line("</td>"); }
    PageText& rightCell(int64_t value) { return raw("  <td ALIGN=RIGHT>").number(value).line("</td>"); }
    PageText& leftCell(std::string_view text) { return raw("  <td ALIGN=LEFT>").raw(text).line("</td>"); }
    // Header cells: "  <td ALIGN=...><B>", the heading, "</B></td>".
    PageText& leftHeader(std::string_view text) {
        return raw("  <td ALIGN=LEFT><B>").raw(text).line("</B></td>");
    }
    PageText& rightHeader(std::string_view text) {
        return raw("  <td ALIGN=RIGHT><B>").raw(text).line("</B></td>");
    }
    PageText& rightHeader(int64_t value) {
        return raw("  <td ALIGN=RIGHT><B>").number(value).line("</B></td>");
    }

    // The text held: the whole page when there is no sink.
    std::string_view str() const { return {m_data.get(), m_size}; }
    std::string take() {
        std::string text(str());
        m_size = 0;
        return text;
    }

private:
    void reserve(size_t capacity);
    // Makes room for at least `more` further bytes.
    void grow(size_t more);

    std::unique_ptr<char[]> m_data;
    size_t m_size = 0;
    size_t m_capacity = 0;
    Sink m_sink;
    size_t m_chunkBytes = 0;
};

} // namespace velk
