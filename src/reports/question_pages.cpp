/*
 * Writes a whole question statistics page: the shared head, a body chosen by the page asked for,
 * and the closing lines. The bodies take their tables as plain text from the table functions, and
 * writeTable escapes that text as it turns it into cells. A toss-up's index in stats.tossups ties
 * two pages together: the toss-ups table links to T plus the index, and writeBuzzes names its
 * sections the same way, so both must keep counting alike.
 */
#include "reports/page_head.h"
#include "reports/question_pages.h"
#include "reports/question_tables.h"

#include "model/byte_text.h"
#include "model/number_text.h"

namespace velk {

namespace {

// The table as page text from column `first` on; with a link, the cells of column
// `linkColumn` link to their row's toss-up on the buzzes page.
void writeTable(PageText& page, const QuestionTableText& table, size_t first = 0,
                const std::string* buzzLink = nullptr, size_t linkColumn = 1) {
    page.line("<table border=1 width=100%>").line("<tr>");
    for (size_t c = first; c < table.columns.size(); ++c) {
        const std::string heading = escapeHtml(table.columns[c].heading);
        if (table.columns[c].number)
            page.rightHeader(heading);
        else
            page.leftHeader(heading);
    }
    page.line("</tr>");
    for (const QuestionRow& row : table.rows) {
        page.line("<tr>");
        // The column's number flag decides the alignment, so a row must not hold more cells than
        // the table has columns.
        for (size_t c = first; c < row.cells.size(); ++c) {
            page.raw(table.columns[c].number ? "  <td ALIGN=RIGHT>" : "  <td ALIGN=LEFT>");
            const std::string text = escapeHtml(row.cells[c]);
            // The link uses the row's index, not the number shown: the row with index 12 leads to
            // #T12. An empty cell gets no link, as there would be nothing to click.
            if (buzzLink && c == linkColumn && row.tossup >= 0 && !text.empty())
                page.raw("<A HREF=").raw(*buzzLink).raw("#T").number(row.tossup).raw(">")
                    .raw(text).raw("</A>");
            else
                page.raw(text);
            page.line("</td>");
        }
        page.line("</tr>");
    }
    page.line("</table>");
}

void writeTossups(PageText& page, const ReportData& data, const QuestionStatistics& stats) {
    page.line("Every toss-up read, at every site: how often it was heard, converted, powered and "
              "negged, and the words the correct buzzes came on (with their share of the "
              "question's words where the packet is known). A toss-up's number leads to its "
              "buzzes.<P>");
    // The default linkColumn of 1 is the "#" column of tossupTable; moving that column means
    // passing another index here.
    writeTable(page, tossupTable(stats), 0,
               &data.questionLinks[size_t(QuestionPage::Buzzes)]);
}

void writeBonuses(PageText& page, const QuestionStatistics& stats) {
    page.line("Every bonus read, at every site: the controlling teams' points, and how often each "
              "part was answered.<P>");
    writeTable(page, bonusTable(stats));
}

void writeCategories(PageText& page, const ReportData& data, const QuestionStatistics& stats) {
    page.line("<H2>The whole set</H2>");
    writeTable(page, categoryTotalsTable(stats));
    page.line("<H2>Teams and players</H2>");
    writeTable(page, categoryTable(data.t, stats));
}

void writeBuzzes(PageText& page, const ReportData& data, const QuestionStatistics& stats) {
    for (size_t i = 0; i < stats.tossups.size(); ++i) {
        const TossupStats& r = stats.tossups[i];
        const std::string& packet = stats.packets[size_t(r.packet)].name;
        // The section is named by index because a toss-up may have no number. This name is what
        // the links of the toss-ups page point at.
        page.raw("<H2><A NAME=T").number(int64_t(i)).raw(">")
            .raw(escapeHtml(displayUtf8(packet.empty() ? kNoPacketName : packet)));
        if (r.number >= 0) page.raw(", toss-up ").number(r.number);
        page.line("</A></H2>");
        if (r.text)
            page.raw(escapeHtml(displayUtf8(r.text->answer))).raw(" (")
                .raw(escapeHtml(displayUtf8(r.text->category))).line(")<P>");
        // A toss-up without buzzes keeps its heading, so the link to it still finds a target.
        if (r.buzzes.empty()) {
            page.line("No buzz.<P>");
            continue;
        }
        // The packet, number and answer stand in the heading.
        writeTable(page, buzzTable(data.t, stats, int32_t(i)), 3);
    }
}

} // namespace

void writeQuestionPage(PageText& page, const ReportData& data, const QuestionStatistics& stats,
                       QuestionPage which) {
    writeQuestionPageHead(page, data, which);
    switch (which) {
    case QuestionPage::Tossups: writeTossups(page, data, stats); break;
    case QuestionPage::Bonuses: writeBonuses(page, stats); break;
    case QuestionPage::Categories: writeCategories(page, data, stats); break;
    case QuestionPage::Buzzes: writeBuzzes(page, data, stats); break;
    }
    // Closes what the page head opened. With a sink set, the end of the page may still be held in
    // memory until the caller flushes.
    page.line("</BODY>").line("</HTML>");
}

} // namespace velk
