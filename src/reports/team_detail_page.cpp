/*
 * Writes the HTML page that gives each team with games in its record one table of its games and
 * one of its players. writeTeamDetailPage goes through the teams by index and hands each to
 * writeTeamSection, which takes game rows from the team's side of each game and the totals from
 * its Standings record. Headers, full game rows and the total row switch their optional columns on
 * the same data.columns flags, so a column changed in one must change in the others.
 */
#include "reports/page_columns.h"
#include "reports/page_head.h"
#include "reports/report_pages.h"

#include "model/game_sides.h"
#include "model/number_text.h"
#include "model/score_only.h"
#include "stats/game_filters.h"

namespace velk {

namespace {

// The team's side of one game. Every row counts, whatever its games played.
TeamFigures sideFigures(const GameStats& g, Side side) {
    TeamFigures f;
    f.points = scoreOf(g, side);
    addColumnTotals(f.counts, countsOf(g, side));
    // Toss-ups heard belong to the game, so both sides get the same number, while the figures
    // around it are read for one side.
    f.tossUpsHeard = g.tossUpsHeard;
    f.lightning = lightningOf(g, side);
    f.bonusesHeard = heardOf(g, side);
    f.bonusPoints = bonusOf(g, side);
    f.bouncebacksHeard = bounceHeardOf(g, side);
    f.bouncebackPoints = bouncePointsOf(g, side);
    return f;
}

void writeHeaders(PageText& page, const ReportData& data) {
    page.line("<td ALIGN=LEFT><B>Opponent</B></td>");
    page.line("<td ALIGN=RIGHT><B>Result</B></td>");
    page.line("<td ALIGN=RIGHT><B>PF</B></td>");
    page.line("<td ALIGN=RIGHT><B>PA</B></td>");
    writeTeamFigureHeaders(page, data);
    if (data.columns.packet) page.leftHeader("Packet");
}

// How many cells the team figure columns take.
int teamFigureColumns(const ReportData& data) {
    const ReportColumns& c = data.columns;
    int columns = 0;
    // A question value of 0 takes no column: values 15, 10, -5, 0 count 3. With toss-ups heard and
    // bonuses also on, the sum is 3 + 2 + 3 = 8. It has to match the columns
    // writeTeamFigureHeaders writes, or the cells after a spanned one shift.
    for (const int32_t value : data.t.questionValues) columns += value != 0 ? 1 : 0;
    columns += (c.tossUpsHeard ? 2 : 0) + (c.powersPerNeg ? 1 : 0) + (c.getsPerNeg ? 1 : 0);
    columns += (c.lightning ? 1 : 0) + (c.bonuses ? 3 : 0) + (c.bouncebacks ? 3 : 0);
    return columns;
}

void writeGameRow(PageText& page, const ReportData& data, const GameStats& g, Side side,
                  bool markColumn) {
    const int32_t opponent = opponentOf(g, side);
    page.line("<tr>");
    page.leftCell(data.teamName(opponent));
    // A forfeit row ends after the result and the word Forfeit, so none of the score, figure,
    // packet or mark cells follow.
    if (g.forfeit) {
        // Side A of a forfeit is the team that won it.
        page.rightCell(side == Side::A ? "W" : "L").rightCell("Forfeit").line("</tr>");
        return;
    }
    // Scores never entered (-1) are shown and compared as they are.
    const int32_t own = scoreOf(g, side);
    const int32_t other = scoreOf(g, otherSide(side));
    // Two scores of -1 read as T, and -1 against 200 reads as L.
    page.rightCell(own > other ? "W" : own < other ? "L" : "T");
    FigureCells cells(page, false);
    cells.number(own);
    cells.number(other);
    if (isScoreOnly(g)) {
        // No figures to show: one cell across their columns says why.
        page.raw("  <td COLSPAN=").number(teamFigureColumns(data));
        page.line(" ALIGN=LEFT>Scores only</td>");
    } else {
        writeTeamFigureCells(cells, data, sideFigures(g, side));
    }
    if (data.columns.packet) {
        const std::string* packet = data.packetOfRound(g.round);
        // A round without a packet still gets a cell, which keeps a following mark cell under its
        // own header.
        page.leftCell(packet ? std::string_view(*packet) : std::string_view(" "));
    }
    if (markColumn) writeScoreOnlyMarkCell(page, false);
    page.line("</tr>");
}

// The index is used unchecked in standingsByTeam and gamesOfTeam, so it must be a valid team
// index.
void writeTeamSection(PageText& page, const ReportData& data, int32_t team) {
    const TourneyFormat& f = data.t.format;
    // The totals are the team's record, which follows the statistics' own rules.
    const Standings& record = data.standingsByTeam[size_t(team)];
    const bool marked = leavesOutScoreOnlyGames(record);
    // The anchor is built from the index, so two teams of one name still have separate link
    // targets.
    page.raw("<P><P><H2><A NAME=t").number(team).raw(">").raw(data.teamName(team));
    page.line("</A></H2><P>");
    page.line("<table border=1 width=100%>").line("<tr>");
    writeHeaders(page, data);
    if (marked) writeScoreOnlyMarkHeader(page);
    page.line("</tr>");
    for (const uint32_t position : data.gamesOfTeam[size_t(team)]) {
        const GameStats& g = *data.games[position];
        if (!inReportedRounds(f, g)) continue;
        // A game whose other side is negative, with no opponent, gets no row.
        if (g.teamA == team && g.teamB >= 0) writeGameRow(page, data, g, Side::A, marked);
        if (g.teamB == team && g.teamA >= 0) writeGameRow(page, data, g, Side::B, marked);
    }
    // The empty cell stands under Result, so the two totals fall under PF and PA.
    page.line("<tr>").line("  <td ALIGN=LEFT><B>Total</B></td>").line("  <td></td>");
    FigureCells totals(page, true);
    totals.number(record.pointsFor);
    totals.number(record.pointsAgainst);
    writeTeamFigureCells(totals, data, teamFiguresOf(record));
    if (data.columns.packet) page.line("  <td ALIGN=LEFT> </td>");
    if (marked) writeScoreOnlyMarkCell(page, true);
    page.line("</tr>").line("</table><P>");
    if (marked) {
        // With 5 full games and 2 score-only games this prints "5 of 7 games with full figures".
        const int32_t played = fullFigureGames(record) + record.scoreOnlyGames;
        page.raw(formatInt(fullFigureGames(record))).raw(" of ").raw(formatInt(played));
        page.raw(played == 1 ? " game" : " games").line(" with full figures<br>");
        page.raw(kScoreOnlyFootnote).line("<P>");
    }

    page.line("<table border=1 width=100%>").line("<tr>");
    page.leftHeader("Player").leftHeader("Team");
    writePlayerFigureHeaders(page, data);
    page.line("</tr>");
    for (int32_t p = 0; p < data.t.playerCount(team); ++p) {
        const Individuals* player = data.playerRecord(team, p);
        // A player without a record, or with no games played, gets no row.
        if (player == nullptr || !(player->gamesPlayed > 0)) continue;
        page.line("<tr>");
        writePlayerNameCells(page, data, *player);
        writePlayerFigureCells(page, data, *player);
        page.line("</tr>");
    }
    page.line("</table>");
}

} // namespace

void writeTeamDetailPage(PageText& page, const ReportData& data) {
    writePageHead(page, data, ReportPage::TeamDetail);
    // A team is its index: its section depends on its own record, never on another team of
    // the same name.
    for (size_t team = 0; team < data.t.teams.size(); ++team) {
        if (data.standingsByTeam[team].games <= 0) continue;
        writeTeamSection(page, data, int32_t(team));
    }
    page.line("</BODY>").line("</HTML>");
}

} // namespace velk
