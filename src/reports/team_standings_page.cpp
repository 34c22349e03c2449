/*
 * Writes the standings page as one or more ranked HTML tables: one per pool when a single phase is
 * reported, otherwise one per division or one for the whole field. writeTeamStandingsPage chooses
 * the split, and writeTable picks the rows that belong and numbers them. Nothing here sorts, so
 * ranks follow the order in which the standings arrive.
 */
#include "reports/page_columns.h"
#include "reports/page_head.h"
#include "reports/report_pages.h"

namespace velk {

namespace {

void writeHeaders(PageText& page, const ReportData& data) {
    page.leftHeader("Rank").leftHeader("Team");
    page.rightHeader("W").rightHeader("L").rightHeader("T");
    page.rightHeader("Pct").rightHeader("PPG").rightHeader("PAPG").rightHeader("Mrg");
    // writeRow tests the same sort setting, so the SoS header and its cells come and go together.
    if (data.t.format.standingsSort == kSortRecordSchedule) page.rightHeader("SoS");
    writeTeamFigureHeaders(page, data);
}

void writeRow(PageText& page, const ReportData& data, const Standings& s, int64_t rank,
              bool markColumn) {
    page.line("<tr>");
    page.raw("  <td ALIGN=LEFT>").number(rank).line("</td>");
    page.line("  <td ALIGN=LEFT>");
    writeTeamName(page, data, s.teamIndex, data.t.format.includeTeamDetail != 0);
    page.line("</td>");
    FigureCells cells(page, false);
    cells.number(figureW(s));
    cells.number(figureL(s));
    cells.number(figureT(s));
    cells.fixed(figurePct(s), 3);
    cells.fixed(figurePpg(s), 1);
    cells.fixed(figurePapg(s), 1);
    cells.fixed(figureMrg(s), 1);
    if (data.t.format.standingsSort == kSortRecordSchedule) cells.fixed(figureSos(s), 1);
    writeTeamFigureCells(cells, data, teamFiguresOf(s));
    // The column is decided for the whole table but the mark for each team, so unmarked teams get
    // a cell too.
    if (markColumn) writeScoreOnlyMarkCell(page, leavesOutScoreOnlyGames(s));
    page.line("</tr>");
}

// One table: its heading when it has one, then the teams of rows that played (only those of
// `division` unless it is -1), ranked from 1. Each table is closed like a whole page, so with
// divisions or pools the closing lines repeat and the next heading follows them.
void writeTable(PageText& page, const ReportData& data, const std::string* heading,
                const std::vector<Standings>& rows, int32_t division = -1) {
    if (heading) page.raw("<P><P><H2>").raw(*heading).line("</H2><P>");
    const auto shown = [&](const Standings& s) {
        return s.games > 0 && (division < 0 || data.t.divisionOf(s.teamIndex) == division);
    };
    // Settled before any output because the header row comes first. Only shown teams count, so a
    // team of another division cannot bring the column in.
    bool markColumn = false;
    for (const Standings& s : rows)
        markColumn = markColumn || (shown(s) && leavesOutScoreOnlyGames(s));
    page.line("<table border=1 width=100%>").line("<tr>");
    writeHeaders(page, data);
    if (markColumn) writeScoreOnlyMarkHeader(page);
    page.line("</tr>");
    int64_t rank = 1;
    // The rank advances only on shown rows: teams with 4, 0 and 3 games get 1, no row, and 2.
    // Teams with equal figures still get different ranks.
    for (const Standings& s : rows)
        if (shown(s)) writeRow(page, data, s, rank++, markColumn);
    page.line("</table>");
    if (markColumn) writeScoreOnlyFootnote(page);
    page.line("</BODY>").line("</HTML>");
}

} // namespace

void writeTeamStandingsPage(PageText& page, const ReportData& data) {
    const Tournament& t = data.t;
    writePageHead(page, data, ReportPage::TeamStandings);
    // Pools take precedence here, so the division setting has no effect on a phase report.
    if (data.phase != kAllGames) {
        for (size_t k = 0; k < data.poolTables.size(); ++k) {
            // A negative pool number means a table without a heading; otherwise poolNames is read
            // at the same position as poolTables.
            const bool named = data.poolTables[k].pool >= 0;
            writeTable(page, data, named ? &data.poolNames[k] : nullptr, data.poolTables[k].standings);
        }
        return;
    }
    if (t.format.useDivisions == 0) {
        writeTable(page, data, nullptr, data.standings);
        return;
    }
    // The position in divisionNames is the division number the rows are matched on, so a team
    // whose division is none of these appears in no table.
    for (size_t d = 0; d < t.divisionNames.size(); ++d)
        writeTable(page, data, &data.divisionNames[d], data.standings, int32_t(d));
}

} // namespace velk
