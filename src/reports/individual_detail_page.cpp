#include "reports/page_columns.h"
#include "reports/page_head.h"
#include "reports/report_pages.h"

#include "model/game_sides.h"
#include "stats/game_filters.h"

#include <vector>

namespace velk {

namespace {

// The figures of one line of a player's table: one row of a game, or the sum of them.
struct PlayerLine {
    double gamesPlayed = 0;
    ColumnCounts counts{};
    int32_t tossUpsHeard = 0;
    int32_t points = 0;

    void add(const PlayerLine& row) {
        gamesPlayed += row.gamesPlayed;
        for (size_t v = 0; v < kTossUpColumns; ++v) addWrapped(counts[v], row.counts[v]);
        addWrapped(tossUpsHeard, row.tossUpsHeard);
        addWrapped(points, row.points);
    }
};

// One row of a game in which the player stood.
struct PlayerRow {
    const GameStats* game;
    Side side;
    size_t row;
};

PlayerLine lineOf(const PlayerRow& r) {
    const GameStats& g = *r.game;
    const TossUpCounts& counts = countsOf(g, r.side);
    PlayerLine line;
    line.gamesPlayed = gpOf(g, r.side)[r.row];
    for (size_t v = 0; v < kTossUpColumns; ++v) line.counts[v] = counts[v][r.row];
    line.tossUpsHeard = tossUpsHeardShare(g.tossUpsHeard, line.gamesPlayed);
    line.points = pointsOf(g, r.side)[r.row];
    return line;
}

// The cells from GP to Pts, bold in the Total row.
void writeFigureCells(PageText& page, const ReportData& data, const PlayerLine& line, bool total) {
    FigureCells cells(page, total);
    cells.fixed(line.gamesPlayed, 1);
    writeTossUpCells(cells, data, line.counts, line.tossUpsHeard, line.points);
    cells.number(line.points);
}

void writeHeaders(PageText& page, const ReportData& data) {
    page.leftHeader("Opponent");
    if (data.columns.packet) page.leftHeader("Packet");
    page.rightHeader("GP");
    writeTossUpHeaders(page, data, playerPpthLabel(data.columns));
    page.rightHeader("Pts");
}

void writePlayerSection(PageText& page, const ReportData& data, int32_t team, int32_t player,
                        const std::vector<PlayerRow>& rows) {
    page.raw("<P><P><H2><A NAME=p").number(player + 1).raw("_").number(team).raw(">");
    page.raw(data.playerName(team, player)).raw("</A>, ").raw(data.teamName(team));
    page.line("</H2><P>");
    page.line("<table border=1 width=100%>").line("<tr>");
    writeHeaders(page, data);
    page.line("</tr>");
    PlayerLine total;
    for (const PlayerRow& r : rows) {
        // A game row has no "<tr>" of its own, only the closing "</tr>".
        page.leftCell(data.teamName(opponentOf(*r.game, r.side)));
        if (data.columns.packet) {
            const std::string* packet = data.packetOfRound(r.game->round);
            page.leftCell(packet ? std::string_view(*packet) : std::string_view(" "));
        }
        const PlayerLine line = lineOf(r);
        writeFigureCells(page, data, line, false);
        page.line("</tr>");
        total.add(line);
    }
    page.line("<tr>").line("  <td ALIGN=LEFT><B>Total</B></td>");
    if (data.columns.packet) page.line("  <td ALIGN=LEFT><B> </B></td>");
    writeFigureCells(page, data, total, true);
    page.line("</tr>").line("</table>");
}

// The rows of team's games, in game order, side A before side B, grouped by player index
// into the first `players` lists of rowsOf.
void gatherRows(const ReportData& data, int32_t team, int32_t players,
                std::vector<std::vector<PlayerRow>>& rowsOf) {
    const TourneyFormat& f = data.t.format;
    for (const uint32_t position : data.gamesOfTeam[size_t(team)]) {
        const GameStats& g = *data.games[position];
        if (!inReportedRounds(f, g) || g.forfeit || !scoresEntered(g)) continue;
        for (const Side side : kSides) {
            if (teamOf(g, side) != team || opponentOf(g, side) < 0) continue;
            const RowArray<int32_t>& player = playersOf(g, side);
            const RowArray<double>& gp = gpOf(g, side);
            for (size_t k = 1; k < kRowSlots; ++k)
                if (player[k] >= 0 && player[k] < players && gp[k] > 0)
                    rowsOf[size_t(player[k])].push_back({&g, side, k});
        }
    }
}

} // namespace

void writeIndividualDetailPage(PageText& page, const ReportData& data) {
    writePageHead(page, data, ReportPage::IndividualDetail);
    std::vector<std::vector<PlayerRow>> rowsOf;
    for (size_t team = 0; team < data.t.teams.size(); ++team) {
        const int32_t players = data.t.playerCount(int32_t(team));
        if (rowsOf.size() < size_t(players)) rowsOf.resize(size_t(players));
        for (int32_t p = 0; p < players; ++p) rowsOf[size_t(p)].clear();
        gatherRows(data, int32_t(team), players, rowsOf);
        // A player is its team and roster position: the section depends on the player's own
        // record, never on a teammate of the same name.
        for (int32_t p = 0; p < players; ++p) {
            const Individuals* record = data.playerRecord(int32_t(team), p);
            if (record == nullptr || !(record->gamesPlayed > 0)) continue;
            writePlayerSection(page, data, int32_t(team), p, rowsOf[size_t(p)]);
        }
    }
    page.line("</BODY>").line("</HTML>");
}

} // namespace velk
