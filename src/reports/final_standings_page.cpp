/*
 * Writes the HTML page of the final standings, one table row a place, in the order
 * data.finalStandings already has. The head comes first, then either the table or a line of text
 * when there are no places, and the closing tags follow in both cases.
 */
#include "reports/page_columns.h"
#include "reports/page_head.h"
#include "reports/report_pages.h"

namespace velk {

namespace {

void writeRow(PageText& page, const ReportData& data, const FinalPlace& line) {
    const Tournament& t = data.t;
    page.line("<tr>");
    page.raw("  <td ALIGN=LEFT>").number(line.place).line("</td>");
    // A team links to its section of the team detail, which only teams that played have.
    const bool linked = t.format.includeTeamDetail != 0 && t.hasTeam(line.team) &&
                        data.standingsByTeam[size_t(line.team)].games > 0;
    page.line("  <td ALIGN=LEFT>");
    writeTeamName(page, data, line.team, linked);
    page.line("</td>");
    // The phase index is used unchecked, so each place must name an existing phase; only the pool
    // may be negative, which leaves a blank cell and keeps the four columns aligned.
    const Phase& phase = t.phases[size_t(line.phase)];
    page.leftCell(escapeHtml(phase.name));
    page.leftCell(line.pool < 0 ? std::string(" ")
                                : escapeHtml(phase.pools[size_t(line.pool)].name));
    page.line("</tr>");
}

} // namespace

void writeFinalStandingsPage(PageText& page, const ReportData& data) {
    writePageHead(page, data, ReportPage::FinalStandings);
    if (data.finalStandings.empty()) {
        page.line(kNoFinalStandingsText);
    } else {
        page.line("<table border=1 width=100%>").line("<tr>");
        page.leftHeader("Place").leftHeader("Team").leftHeader("Phase").leftHeader("Pool");
        page.line("</tr>");
        for (const FinalPlace& line : data.finalStandings)
            writeRow(page, data, line);
        page.line("</table>");
    }
    page.line("</BODY>").line("</HTML>");
}

} // namespace velk
