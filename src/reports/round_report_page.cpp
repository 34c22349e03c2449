#include "reports/page_columns.h"
#include "reports/page_head.h"
#include "reports/report_pages.h"

#include "model/score_only.h"
#include "stats/game_filters.h"

#include <map>

namespace velk {

namespace {

// The figures of one round.
struct RoundData {
    int32_t roundPoints = 0;
    int32_t roundTeamGames = 0;
    int32_t roundFullTeamGames = 0; // of games with full figures, for the figures per game
    int32_t roundTossupPoints = 0;
    int32_t roundTossupsHeard = 0;
    int32_t roundBonusPoints = 0;
    int32_t roundBonusesHeard = 0;
    int32_t roundLightningPoints = 0;
    int32_t roundBouncebackPoints = 0;
    // A float, unlike the other sums, so it is added with a plain += and has its own zero test in
    // writeTable.
    float roundBouncebacksHeard = 0;
};

// Every round's figures, keyed by round number. Only rounds with counted games have an
// entry, so a game with an absurd round number costs one entry, not a list that long. The
// range of rounds shown does not change what is counted; unentered scores (-1) are added as
// they are. Games known by their final scores only count in the points per game alone.
std::map<int32_t, RoundData> roundFigures(const ReportData& data) {
    std::map<int32_t, RoundData> rounds;
    const bool bouncebacks = isBouncebackMode(data.t.format.bonusMode);
    for (const GameStats* game : data.games) {
        const GameStats& g = *game;
        if (g.forfeit || g.teamA < 0 || g.teamB < 0) continue;
        RoundData& r = rounds[g.round];
        addWrapped(r.roundPoints, g.scoreA);
        addWrapped(r.roundPoints, g.scoreB);
        addWrapped(r.roundTeamGames, 2);
        // A game known by its scores only adds to the points per game alone.
        if (isScoreOnly(g)) continue;
        addWrapped(r.roundFullTeamGames, 2);
        for (size_t k = 1; k < kRowSlots; ++k) {
            addWrapped(r.roundTossupPoints, g.pointsA[k]);
            addWrapped(r.roundTossupPoints, g.pointsB[k]);
        }
        addWrapped(r.roundTossupsHeard, g.tossUpsHeard);
        addWrapped(r.roundBonusPoints, g.bonusPointsA);
        addWrapped(r.roundBonusPoints, g.bonusPointsB);
        addWrapped(r.roundBonusesHeard, g.bonusesHeardA);
        addWrapped(r.roundBonusesHeard, g.bonusesHeardB);
        addWrapped(r.roundLightningPoints, g.lightningA);
        addWrapped(r.roundLightningPoints, g.lightningB);
        if (bouncebacks) {
            addWrapped(r.roundBouncebackPoints, g.bouncebackPointsA);
            addWrapped(r.roundBouncebackPoints, g.bouncebackPointsB);
            r.roundBouncebacksHeard += g.bouncebacksHeardA;
            r.roundBouncebacksHeard += g.bouncebacksHeardB;
        }
    }
    return rounds;
}

PageText& cell(PageText& page, double value) {
    return page.raw("  <td>").fixed(value, 2).line("</td>");
}

void writeTable(PageText& page, const ReportData& data, int64_t lowestRound) {
    const Tournament& t = data.t;
    const ReportColumns& c = data.columns;
    const bool bouncebacks = isBouncebackMode(t.format.bonusMode);
    page.line("<table border=1 width=100%>").line("<tr>");
    page.line("  <td><B>Round</B></td>").line("  <td><B>PPG/Team</B></td>");
    if (c.tossUpsHeard) page.line(c.british ? "  <td><B>SPts/SH</B></td>" : "  <td><B>TUPts/TUH</B></td>");
    if (c.lightning) page.line("  <td><B>Pts/LtngRd</B></td>");
    if (c.bonuses) page.line("  <td><B>BPts/BHrd</B></td>");
    if (bouncebacks) page.line("  <td><B>BBPts/BBHrd</B></td>");
    page.line("</tr>");

    for (const auto& [round, r] : roundFigures(data)) {
        if (!inReportedRounds(t.format, round) || r.roundTeamGames <= 0) continue;
        page.line("<tr>");
        // Packets are counted from the lowest round of any game.
        const int64_t packet = int64_t(round) - lowestRound;
        if (packet >= 0 && packet < int64_t(data.packetNames.size()))
            page.raw("  <td>").raw(data.packetNames[size_t(packet)]).line("</td>");
        else
            page.raw("  <td>").number(round).line("</td>");
        cell(page, ratioOrZero(r.roundPoints, r.roundTeamGames));
        if (c.tossUpsHeard) cell(page, ratioOrZero(r.roundTossupPoints, r.roundTossupsHeard));
        if (c.lightning) cell(page, ratioOrZero(r.roundLightningPoints, r.roundFullTeamGames));
        if (c.bonuses) cell(page, ratioOrZero(r.roundBonusPoints, r.roundBonusesHeard));
        if (bouncebacks)
            cell(page, r.roundBouncebacksHeard == 0
                           ? 0.0
                           : double(r.roundBouncebackPoints) / double(r.roundBouncebacksHeard));
        page.line("</tr>");
    }
    page.line("</table>");
}

} // namespace

void writeRoundReportPage(PageText& page, const ReportData& data) {
    writePageHead(page, data, ReportPage::RoundReport);
    int64_t lowestRound = 999999;
    bool negativeRound = false;
    // Forfeits and rounds outside the reported range are scanned too, so narrowing the range does
    // not shift the packet names, and one negative round anywhere replaces the table.
    for (const GameStats& g : data.t.games) {
        if (g.round < lowestRound) lowestRound = g.round;
        if (g.round < 0) negativeRound = true;
    }
    if (negativeRound)
        page.line("Invalid round numbers");
    else
        writeTable(page, data, lowestRound);
    page.line("</BODY>").line("</HTML>");
}

} // namespace velk
