/*
 * Formats standings, game results and final places as padded text, one string a printed line.
 * Given a phase, the team standings become a table a pool, while the individual standings and game
 * results call themselves on a copy of the tournament limited to the phase's rounds. Headers and
 * rows are put together by separate functions that test the same format switches in the same
 * order, so a column added to one needs its twin, of equal width, in the other. The lists are
 * sorted before lines are made, because ranks and round headings are read off the order.
 */
#include "reports/quickprint_text.h"

#include "model/game_sides.h"
#include "model/number_text.h"
#include "model/text_columns.h"
#include "reports/report_data.h"
#include "reports/report_numbers.h"
#include "stats/game_filters.h"
#include "stats/game_order.h"
#include "stats/individual_statistics.h"
#include "stats/phase_standings.h"
#include "stats/standings_order.h"
#include "stats/team_statistics.h"

namespace velk {

namespace {

// The number overloads take integers only: a double handed to them converts silently and loses its
// fraction, so real figures go through fixed or formatReal15 first.
std::string L(std::string_view text, int width) { return alignLeft(text, width); }
std::string R(std::string_view text, int width) { return alignRight(text, width); }
std::string L(int64_t value, int width) { return alignLeft(formatInt(value), width); }
std::string R(int64_t value, int width) { return alignRight(formatInt(value), width); }

// The columns both standings reports share after their first ones: a count per toss-up value
// in use, toss-ups heard, P/N and G/N.
void sharedHeader(std::string& line, const Tournament& t) {
    // A question value of 0 is a column not in use and gets no heading. Values 15, 10, -5 and 0
    // give three headings of 4 characters, 12 in all.
    const TourneyFormat& f = t.format;
    for (int32_t value : t.questionValues)
        if (value != 0) line += R(value, 4);
    // Both styles use widths 4 and 6, so sharedCells needs no test for the British one.
    if (f.trackTossUpsHeard) line += f.britishStyle ? R("SH", 4) + R("PPSH", 6) : R("TUH", 4) + R("PPTH", 6);
    if (f.trackPowerNeg) line += R("P/N", 6);
    // Tracking powers per neg brings G/N along with P/N; showGetsNegs alone brings just G/N.
    if (f.trackPowerNeg || f.showGetsNegs) line += R("G/N", 6);
}

// The caller works out ppth, pn and gn, since team and player records derive them differently.
// counts[v] belongs to t.questionValues[v], so both are walked by the same index and skip the same
// zero values.
void sharedCells(std::string& line, const Tournament& t, const ColumnCounts& counts,
                 int32_t tossUpsHeard, double ppth, const RatioFigure& pn, const RatioFigure& gn) {
    const TourneyFormat& f = t.format;
    for (size_t v = 0; v < kTossUpColumns; ++v)
        if (t.questionValues[v] != 0) line += R(counts[v], 4);
    if (f.trackTossUpsHeard) line += R(tossUpsHeard, 4) + R(fixed(ppth, 2), 6);
    if (f.trackPowerNeg) line += R(ratioText(pn), 6);
    if (f.trackPowerNeg || f.showGetsNegs) line += R(ratioText(gn), 6);
}

// A bounceback mode left in the settings shows nothing once bonuses are no longer tracked.
bool bouncebacksShown(const TourneyFormat& f) { return f.bonusesTracked && isBouncebackMode(f.bonusMode); }

std::string teamStandingsHeader(const Tournament& t) {
    const TourneyFormat& f = t.format;
    // These first columns ask for 56 characters: 4 + 18 + 3 + 3 + 3 + 6 + 6 + 6 + 7.
    // teamStandingsLine repeats the widths cell by cell.
    std::string header = L("#", 4) + L("Team", 18) + R("W", 3) + R("L", 3) + R("T", 3) +
                         R("Pct", 6) + R("PPG", 6) + R("PAPG", 6) + R("Mrg", 7);
    if (f.standingsSort == kSortRecordSchedule) header += R("SoS", 6);
    sharedHeader(header, t);
    if (f.trackLightning) header += R("Ltng", 5);
    if (f.bonusesTracked) header += R("BH", 4) + R("BPts", 5) + R("P/B", 6);
    if (bouncebacksShown(f)) header += R("BBH", 4) + R("BBPts", 5) + R("P/BB", 6);
    return header;
}

// The rank is passed in because it depends on the table: a place within a pool, or a place in the
// whole standings.
std::string teamStandingsLine(const Tournament& t, const Standings& s, int64_t rank) {
    const TourneyFormat& f = t.format;
    std::string line = L(rank, 4) + L(s.teamName, 18) + R(figureW(s), 3) + R(figureL(s), 3) +
                       R(figureT(s), 3) + R(fixed(figurePct(s), 3), 6) +
                       R(fixed(figurePpg(s), 1), 6) + R(fixed(figurePapg(s), 1), 6) +
                       R(fixed(figureMrg(s), 1), 7);
    if (f.standingsSort == kSortRecordSchedule) line += R(fixed(figureSos(s), 1), 6);
    sharedCells(line, t, s.tossUpCounts, s.tossUpsHeard, figurePpth(s), figurePn(s),
                figureGn(s, t.questionValues));
    if (f.trackLightning) line += R(s.lightningPoints, 5);
    if (f.bonusesTracked)
        line += R(s.bonusesHeard, 4) + R(s.bonusPoints, 5) + R(fixed(figurePb(s), 2), 6);
    if (bouncebacksShown(f))
        line += R(formatReal15(double(s.bouncebacksHeard)), 4) + R(s.bouncebackPoints, 5) +
                R(fixed(figurePbb(s), 2), 6);
    // The last cell ends in a space: the mark follows it.
    if (leavesOutScoreOnlyGames(s)) line += kScoreOnlyMark;
    return line;
}

// One table's team lines under its header, ranked from 1 or by `rankOf`, and the footnote when
// a team of it leaves out games known by their scores only.
template <class Shown, class Rank>
void addStandingsTable(std::vector<std::string>& lines, const Tournament& t,
                       const std::vector<Standings>& standings, Shown shown, Rank rankOf) {
    // rankOf receives the position in the full list, not among the rows shown, and is called once
    // for each row shown and not for those skipped. A callable that counts its own calls therefore
    // numbers the rows without gaps.
    lines.push_back(teamStandingsHeader(t));
    bool marked = false;
    for (size_t p = 0; p < standings.size(); ++p) {
        const Standings& s = standings[p];
        if (!shown(s)) continue;
        lines.push_back(teamStandingsLine(t, s, rankOf(p)));
        marked = marked || leavesOutScoreOnlyGames(s);
    }
    if (marked) lines.emplace_back(kScoreOnlyFootnote);
    // A line of one space closes the table, after the footnote if there is one, and also when no
    // team was shown.
    lines.emplace_back(" ");
}

// One table a pool of the phase, in position order, each under "Pool: NAME" (none for a phase
// without pools); the teams that played, ranked from 1 within the pool.
std::vector<std::string> poolStandingsText(const Tournament& t, int32_t phase) {
    std::vector<std::string> lines;
    for (const PoolStandings& table : computePhaseStandings(t, phase)) {
        if (table.pool >= 0)
            lines.push_back(kPoolLinePrefix + t.phases[size_t(phase)].pools[size_t(table.pool)].name);
        // The counter starts again for each pool and moves on only for a listed team: games played
        // of 3, 0 and 2 give ranks 1 and 2, with the idle team taking none.
        int64_t rank = 1;
        addStandingsTable(
            lines, t, table.standings, [](const Standings& s) { return s.games > 0; },
            [&rank](size_t) { return rank++; });
    }
    return lines;
}

} // namespace

std::vector<std::string> buildTeamStandingsText(const Tournament& t, int32_t phase) {
    if (hasPhase(t, phase)) return poolStandingsText(t, phase);
    const TourneyFormat& f = t.format;
    std::vector<Standings> standings = computeTeamStatistics(t);
    // sortStandings gets the list it reorders and this copy, still in team order, so a record can
    // be found by team index while the other list is being rearranged.
    const std::vector<Standings> standingsByTeam = standings;
    sortStandings(standings, standingsByTeam, t);

    std::vector<std::string> lines;
    // Without divisions there is one table of all teams. With them there is one per division name,
    // so an empty name list gives no lines.
    const size_t tables = f.useDivisions ? t.divisionNames.size() : 1;
    for (size_t d = 0; d < tables; ++d) {
        if (f.useDivisions) lines.push_back(t.divisionNames[d]);
        // Every division's table walks the same sorted list and keeps each team's place in the
        // whole standings: a division whose teams stand second and fifth overall shows ranks 2 and
        // 5, not 1 and 2.
        addStandingsTable(
            lines, t, standings,
            [&](const Standings& s) {
                return s.games > 0 && (!f.useDivisions || t.divisionOf(s.teamIndex) == int32_t(d));
            },
            [](size_t p) { return int64_t(p) + 1; });
    }
    return lines;
}

std::vector<std::string> buildIndividualStandingsText(const Tournament& t, int32_t phase) {
    // The inner call leaves the phase at kAllGames, so it goes on to the report below. The limited
    // copy lives until that call returns, and the lines hold their own text.
    if (hasPhase(t, phase)) return buildIndividualStandingsText(phaseReportScope(t, phase));
    const TourneyFormat& f = t.format;
    std::vector<Individuals> individuals = computeIndividualStatistics(t);
    sortIndividuals(individuals, t);

    std::string header = L("#", 4) + L("Player", 20) + L("Team", 15);
    if (f.useDivisions) header += L("Div", 10);
    header += R("GP", 5);
    sharedHeader(header, t);
    header += R("Pts", 8) + R("PPG", 10);

    std::vector<std::string> lines{header};
    for (size_t p = 0; p < individuals.size(); ++p) {
        const Individuals& i = individuals[p];
        // This also keeps the division by gamesPlayed below away from zero. The rank is the
        // position in the sorted list, so a player passed over here still uses up a number.
        if (!(i.gamesPlayed > 0)) continue;
        std::string line = L(int64_t(p) + 1, 4) + L(i.playerName, 20) + L(i.teamName, 15);
        if (f.useDivisions) line += L(t.divisionName(t.divisionOf(i.teamIndex)), 10);
        line += R(fixed(i.gamesPlayed, 1), 5);
        sharedCells(line, t, i.tossUpCounts, i.tossUpsHeard, ratioOrZero(i.points, i.tossUpsHeard),
                    figurePn(i), figureGn(i, t.questionValues));
        // Games played can be a fraction, as the one-decimal cell shows: 45 points in 2.5 games
        // give 18.00 a game.
        line += R(i.points, 8) + R(fixed(double(i.points) / i.gamesPlayed, 2), 10);
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::string> buildFinalStandingsText(const Tournament& t) {
    const std::vector<FinalPlace> places = computeFinalStandings(t);
    if (places.empty()) return {kNoFinalStandingsText};
    // "Pool" is the last column and needs no padding.
    std::vector<std::string> lines{L("#", 5) + L("Team", 24) + L("Phase", 18) + "Pool"};
    for (const FinalPlace& line : places) {
        const Phase& phase = t.phases[size_t(line.phase)];
        std::string text = L(line.place, 5) + L(t.teamName(line.team), 24) + L(phase.name, 18);
        if (line.pool >= 0) text += phase.pools[size_t(line.pool)].name;
        // A place without a pool ends in the padding of the phase column, which is cut here. For a
        // line of nothing but spaces, npos + 1 wraps to 0 and the whole text goes.
        text.erase(text.find_last_not_of(' ') + 1);
        lines.push_back(std::move(text));
    }
    return lines;
}

std::vector<std::string> buildGameResultsText(Tournament& t, int32_t phase) {
    if (hasPhase(t, phase)) {
        // Set on the caller's tournament before the copy is taken, since the inner call changes
        // the copy alone. The copy needs a name because the parameter is a non-const reference.
        t.format.gameSortByRound = 1;
        Tournament scope = phaseReportScope(t, phase);
        return buildGameResultsText(scope);
    }
    const TourneyFormat& f = t.format;
    t.format.gameSortByRound = 1;
    std::vector<GameStats> games = t.games; // sorted copy; the tournament keeps its order
    sortGames(games, 1);

    std::vector<std::string> lines;
    int64_t currentRound = games.empty() ? 0 : games.front().round;
    if (!f.allRounds) currentRound = f.roundsMin;
    // The first heading is written ahead of the loop; the loop adds one where the round goes up.
    // Games in rounds 1, 1 and 3 give "Round 1" and "Round 3", with nothing for round 2.
    if (f.includeRoundReports && !games.empty()) lines.push_back("Round " + formatInt(currentRound));
    for (size_t i = 0; i < games.size(); ++i) {
        const GameStats& g = games[i];
        // Games outside the reported rounds, or with a side not set, are passed over before the
        // heading test, so they cannot open a round.
        if (!inReportedRounds(f, g)) continue;
        if (g.teamA < 0 || g.teamB < 0) continue;
        if (f.includeRoundReports && i > 0 && g.round > currentRound) {
            currentRound = g.round;
            lines.emplace_back("");
            lines.push_back("Round " + formatInt(currentRound));
        }
        const std::string& nameA = t.teamName(g.teamA);
        const std::string& nameB = t.teamName(g.teamB);
        // Tested before the scores, so a forfeit is listed whether or not any were entered. Team A
        // is taken as the winner.
        if (g.forfeit) {
            lines.push_back(nameA + " defeats " + nameB + " by forfeit");
            continue;
        }
        // This comes after the heading test, so a round whose games have no scores yet still shows
        // its heading.
        if (!scoresEntered(g)) continue;
        // The higher score goes first: with A on 185 and B on 210, B leads the line.
        const Side first = g.scoreA > g.scoreB ? Side::A : Side::B; // a tie lists team B first
        const Side second = otherSide(first);
        std::string line = L(t.teamName(teamOf(g, first)), 20) + R(scoreOf(g, first), 5) + "   " +
                           L(t.teamName(teamOf(g, second)), 20) + R(scoreOf(g, second), 5);
        if (g.scoreA == g.scoreB) line += L("Tie", 5);
        if (g.overtime) line += L("OT", 5);
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace velk
