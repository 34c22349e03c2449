/*
 * Appends the scoreboard page to the page text in one walk over the report's game list: the head,
 * then the games that pass the round and team checks, then the closing tags. A forfeit becomes one
 * sentence, and a game with scores entered becomes a box score with its headline, player lines and
 * the extra lines the report's columns call for. Round headings rely on the list being in rising
 * round order, because the walk remembers only the last round it announced.
 */
#include "reports/page_head.h"
#include "reports/report_pages.h"

#include "model/game_sides.h"
#include "model/score_only.h"
#include "stats/game_filters.h"

namespace velk {

namespace {

// " (Packet: name)" when the round has a packet: the packets are counted from the round of
// the first game of the list.
void writePacketPart(PageText& page, const ReportData& data, int64_t round, int64_t firstRound) {
    // The subtraction is done in 64 bits, so two far-apart 32-bit rounds cannot overflow it. With
    // the first game in round 3, round 5 gives index 2, the third packet name; round 2 gives -1
    // and no packet text.
    const int64_t packet = round - firstRound;
    if (packet < 0 || packet >= int64_t(data.packetNames.size())) return;
    page.raw(" (Packet: ").raw(data.packetNames[size_t(packet)]).raw(")");
}

void writeRoundHeading(PageText& page, const ReportData& data, int64_t round, int64_t firstRound) {
    page.raw("<FONT SIZE=+1 COLOR=red>Round ").number(round);
    writePacketPart(page, data, round, firstRound);
    page.raw("</FONT><P>");
}

// "name c1 c2 c3 points" for every row that played, separated by ", ".
void writePlayerLine(PageText& page, const ReportData& data, const GameStats& g, Side side) {
    const int32_t team = teamOf(g, side);
    const RowArray<int32_t>& players = playersOf(g, side);
    const RowArray<double>& gp = gpOf(g, side);
    const TossUpCounts& counts = countsOf(g, side);
    const RowArray<int32_t>& points = pointsOf(g, side);
    page.raw(data.teamName(team)).raw(": ");
    bool first = true;
    // One index reads the same player's row in all the parallel arrays, and slot 0 is left out.
    for (size_t k = 1; k < kRowSlots; ++k) {
        if (!(gp[k] > 0)) continue;
        if (!first) page.raw(", ");
        first = false;
        page.raw(data.playerName(team, players[k])).raw(" ");
        // A question value of 0 marks an unused column. With 15, 10 and -5 in use, counts of 2, 3
        // and 1 and 55 points print as "name 2 3 1 55".
        for (size_t v = 0; v < kTossUpColumns; ++v)
            if (data.t.questionValues[v] != 0) page.number(counts[v][k]).raw(" ");
        page.number(points[k]);
    }
    page.line("<br>");
}

double bouncebackRatio(int32_t points, float heard) {
    // The heard count may be fractional: 20 points over 2.5 heard give 8. With none heard the
    // result is 0 instead of a division by zero.
    return heard == 0 ? 0.0 : double(points) / double(heard);
}

void writeBoxScore(PageText& page, const ReportData& data, const GameStats& g) {
    const std::string& nameA = data.teamName(g.teamA);
    const std::string& nameB = data.teamName(g.teamB);
    // Only the headline puts the winner first; the lines below keep team A before team B.
    const Side first = g.scoreA > g.scoreB ? Side::A : Side::B; // a tie lists team B first
    const Side second = otherSide(first);
    page.raw("<FONT SIZE=+1>").raw(data.teamName(teamOf(g, first))).raw(" ").number(scoreOf(g, first));
    page.raw(", ").raw(data.teamName(teamOf(g, second))).raw(" ").number(scoreOf(g, second));
    if (g.scoreA == g.scoreB) page.raw(" Tie");
    if (g.overtime) page.raw(" OT");
    page.line("</FONT><br>");
    // This font tag stays open on both ways out of the function; writeScoreboardPage closes it
    // after the game.
    page.line("<FONT SIZE=-1>");
    if (isScoreOnly(g)) {
        page.line("Final scores only<br>");
        return;
    }
    writePlayerLine(page, data, g, Side::A);
    writePlayerLine(page, data, g, Side::B);
    const ReportColumns& c = data.columns;
    if (c.lightning) {
        page.raw("Lightning: ").raw(nameA).raw(" ").number(g.lightningA);
        page.raw(", ").raw(nameB).raw(" ").number(g.lightningB).line("<br>");
    }
    if (c.bonuses) {
        page.raw("Bonuses: ").raw(nameA).raw(" ").number(g.bonusesHeardA).raw(" ");
        page.number(g.bonusPointsA).raw(" ").fixed(ratioOrZero(g.bonusPointsA, g.bonusesHeardA), 2);
        page.raw(", ").raw(nameB).raw(" ").number(g.bonusesHeardB).raw(" ");
        page.number(g.bonusPointsB).raw(" ").fixed(ratioOrZero(g.bonusPointsB, g.bonusesHeardB), 2);
        page.line("<br>");
    }
    if (c.bouncebacks) {
        page.raw("Bonus Bouncebacks: ").raw(nameA).raw(" ").general(g.bouncebacksHeardA).raw(" ");
        page.number(g.bouncebackPointsA).raw(" ");
        page.fixed(bouncebackRatio(g.bouncebackPointsA, g.bouncebacksHeardA), 2);
        page.raw(", ").raw(nameB).raw(" ").general(g.bouncebacksHeardB).raw(" ");
        page.number(g.bouncebackPointsB).raw(" ");
        page.fixed(bouncebackRatio(g.bouncebackPointsB, g.bouncebacksHeardB), 2);
        page.line("<br>");
    }
}

} // namespace

void writeScoreboardPage(PageText& page, const ReportData& data) {
    const TourneyFormat& f = data.t.format;
    const bool roundHeadings = f.includeRoundReports != 0;
    writePageHead(page, data, ReportPage::Scoreboard);
    const int64_t firstRound = data.games.empty() ? 0 : data.games.front()->round;
    // With a limited range the first heading names roundsMin, while packets are still counted from
    // the first game's round.
    int64_t currentRound = f.allRounds ? firstRound : f.roundsMin;
    if (roundHeadings && !data.games.empty()) {
        writeRoundHeading(page, data, currentRound, firstRound);
        page.end();
    }
    for (size_t i = 0; i < data.games.size(); ++i) {
        const GameStats& g = *data.games[i];
        // Skipping comes before the heading check, so a round whose games are all skipped adds no
        // heading.
        if (!inReportedRounds(f, g) || g.teamA < 0 || g.teamB < 0) continue;
        // A new round's heading runs on into the game's first line.
        if (roundHeadings && i > 0 && g.round > currentRound) {
            currentRound = g.round;
            page.raw("<hr>");
            writeRoundHeading(page, data, currentRound, firstRound);
        }
        if (g.forfeit) {
            // Team A is printed as the winner, so a forfeit has to be stored with the winner
            // there.
            page.raw("<FONT SIZE=+1>").raw(data.teamName(g.teamA)).raw(" defeats ");
            page.raw(data.teamName(g.teamB)).raw(" by forfeit").line("</H2>");
        } else if (scoresEntered(g)) {
            writeBoxScore(page, data, g);
        }
        page.line("<P></FONT>");
    }
    page.line("</BODY>").line("</HTML>");
}

} // namespace velk
