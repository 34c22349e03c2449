/*
 * Writes the header cells and figure cells that several report tables share. Header and cell
 * functions come in pairs that test the same ReportColumns flags and question values in the same
 * order, so a column added to or moved in one must change the same way in its partner, or figures
 * land under the wrong headings. The team and player functions place their own columns around the
 * shared toss-up columns. Figures go through FigureCells, which holds the page and decides whether
 * they are bold.
 */
#include "reports/page_columns.h"

#include "reports/page_head.h"

namespace velk {

void writeTossUpHeaders(PageText& page, const ReportData& data, std::string_view ppthLabel) {
    const ReportColumns& c = data.columns;
    // A question value of 0 is a column not in use. writeTossUpCells skips the count at the same
    // index, so headers and figures stay aligned.
    for (const int32_t value : data.t.questionValues)
        if (value != 0) page.rightHeader(value);
    if (c.tossUpsHeard) page.rightHeader(tossUpsHeardLabel(c)).rightHeader(ppthLabel);
    if (c.powersPerNeg) page.rightHeader("P/N");
    if (c.getsPerNeg) page.rightHeader("G/N");
}

void writeTossUpCells(FigureCells& cells, const ReportData& data, const ColumnCounts& counts,
                      int32_t tossUpsHeard, int32_t points) {
    const ReportColumns& c = data.columns;
    for (size_t v = 0; v < kTossUpColumns; ++v)
        if (data.t.questionValues[v] != 0) cells.number(counts[v]);
    if (c.tossUpsHeard) {
        cells.number(tossUpsHeard);
        // With 250 points over 20 toss-ups heard the cell shows 12.50.
        cells.fixed(ratioOrZero(points, tossUpsHeard), 2);
    }
    if (c.powersPerNeg) cells.ratio(powersPerNeg(counts));
    if (c.getsPerNeg) cells.ratio(getsPerNeg(counts, data.t.questionValues));
}

TeamFigures teamFiguresOf(const Standings& s) {
    // The values fill TeamFigures by position and must follow the order of its fields. Several of
    // those are int32_t, so swapping two of them would still compile.
    return {fullFigurePoints(s),       s.tossUpCounts, s.tossUpsHeard,     s.lightningPoints,
            s.bonusesHeard,    s.bonusPoints,  s.bouncebacksHeard, s.bouncebackPoints};
}

void writeTeamFigureHeaders(PageText& page, const ReportData& data) {
    const ReportColumns& c = data.columns;
    writeTossUpHeaders(page, data, teamPpthLabel(c));
    if (c.lightning) page.rightHeader("Ltng");
    if (c.bonuses) page.rightHeader("BHrd").rightHeader("BPts").rightHeader("P/B");
    if (c.bouncebacks) page.rightHeader("BBHrd").rightHeader("BBPts").rightHeader("P/BB");
}

void writeTeamFigureCells(FigureCells& cells, const ReportData& data, const TeamFigures& f) {
    const ReportColumns& c = data.columns;
    writeTossUpCells(cells, data, f.counts, f.tossUpsHeard, f.points);
    if (c.lightning) cells.number(f.lightning);
    if (c.bonuses) {
        cells.number(f.bonusesHeard);
        cells.number(f.bonusPoints);
        cells.fixed(ratioOrZero(f.bonusPoints, f.bonusesHeard), 2);
    }
    if (c.bouncebacks) {
        cells.general(f.bouncebacksHeard);
        cells.number(f.bouncebackPoints);
        // bouncebacksHeard is a float and may hold a fraction: 20 points over 2.5 heard show as
        // 8.00. With none heard the cell shows 0.00 instead of dividing by zero.
        cells.fixed(f.bouncebacksHeard == 0 ? 0.0 : f.bouncebackPoints / double(f.bouncebacksHeard),
                    2);
    }
}

void writeTeamName(PageText& page, const ReportData& data, int32_t team, bool linked) {
    if (linked) {
        writePageLink(page, data, ReportPage::TeamDetail);
        // Completes the tag that writePageLink leaves open; team 3 is reached at #t3.
        page.raw("#t").number(team).raw(">");
    }
    page.raw(data.teamName(team));
    if (linked) page.raw("</A>");
}

void writeScoreOnlyMarkHeader(PageText& page) { page.line("  <td></td>"); }

void writeScoreOnlyMarkCell(PageText& page, bool marked) {
    page.raw("  <td>").raw(marked ? kScoreOnlyMark : "").line("</td>");
}

void writeScoreOnlyFootnote(PageText& page) { page.raw("<P>").line(kScoreOnlyFootnote); }

void writePlayerFigureHeaders(PageText& page, const ReportData& data) {
    page.rightHeader("GP");
    writeTossUpHeaders(page, data, playerPpthLabel(data.columns));
    page.rightHeader("Pts").rightHeader("PPG");
}

void writePlayerNameCells(PageText& page, const ReportData& data, const Individuals& player) {
    const bool linked = data.t.format.includeIndividualDetail != 0;
    page.raw("  <td ALIGN=LEFT>");
    if (linked) {
        writePageLink(page, data, ReportPage::IndividualDetail);
        page.raw("#p").number(player.rosterPosition).raw("_").number(player.teamIndex).raw(">");
    }
    // rosterPosition counts from 1 and playerName takes an index from 0. The link above keeps the
    // count from 1, so position 2 of team 5 is reached at #p2_5.
    page.raw(data.playerName(player.teamIndex, player.rosterPosition - 1));
    if (linked) page.raw("</A>");
    page.line("</td>");
    page.leftCell(data.teamName(player.teamIndex));
}

void writePlayerFigureCells(PageText& page, const ReportData& data, const Individuals& player) {
    FigureCells cells(page, false);
    cells.fixed(figureGp(player), 1);
    writeTossUpCells(cells, data, player.tossUpCounts, player.tossUpsHeard, player.points);
    cells.number(player.points);
    cells.fixed(figurePpg(player), 2);
}

} // namespace velk
