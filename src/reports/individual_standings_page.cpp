/*
 * Writes the table of players with one numbered row for each who has played. Rows follow the order
 * of data.individuals; nothing is sorted here, so the ranking is only as good as that order.
 */
#include "reports/page_columns.h"
#include "reports/page_head.h"
#include "reports/report_pages.h"

namespace velk {

void writeIndividualStandingsPage(PageText& page, const ReportData& data) {
    const bool divisions = data.t.format.useDivisions != 0;
    writePageHead(page, data, ReportPage::IndividualStandings);
    page.line("<table border=1 width=100%>").line("<tr>");
    page.leftHeader("Rank").leftHeader("Player").leftHeader("Team");
    // The same flag governs the division cell in each row, which keeps headers and cells aligned.
    if (divisions) page.leftHeader("Division");
    writePlayerFigureHeaders(page, data);
    page.line("</tr>");

    // Advances only for rows written, and equal players still get different numbers. Records with
    // 4, 0 and 3 games played yield ranks 1 and 2.
    int64_t rank = 1;
    for (const Individuals& player : data.individuals) {
        if (!(player.gamesPlayed > 0)) continue;
        page.line("<tr>");
        page.raw("  <td ALIGN=LEFT>").number(rank++).line("</td>");
        writePlayerNameCells(page, data, player);
        if (divisions) {
            // A team without a division, or with one that has no name entry, gets a blank.
            const int32_t division = data.t.divisionOf(player.teamIndex);
            if (division < 0 || size_t(division) >= data.divisionNames.size())
                page.line("  <td ALIGN=LEFT> </td>");
            else
                page.leftCell(data.divisionNames[size_t(division)]);
        }
        writePlayerFigureCells(page, data, player);
        page.line("</tr>");
    }
    page.line("</table>").line("</BODY>").line("</HTML>");
}

} // namespace velk
