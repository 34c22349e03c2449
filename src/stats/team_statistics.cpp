/*
 * Builds one record row per team from the tournament's games and turns the rows into the figures
 * of the standings. Row i belongs to team i, and the rows come back in that order, unsorted. A
 * first pass over the games adds up raw counts, a loop over the rows then derives games,
 * percentage and points per game, and a second pass adds up opponents' strength. The figure
 * functions work from a finished row alone, and a ratio with nothing to divide by comes out as 0.
 */
#include "stats/team_statistics.h"

#include "model/game_sides.h"
#include "model/number_text.h"
#include "model/score_only.h"
#include "stats/game_filters.h"

namespace velk {

namespace {

// Calls visit(team, side, opponent) for each side of the game that counts in a team record.
// A game counts for a team on one side only, side A first, so a team entered on both sides
// is counted once.
template <class Visit>
void forEachCountedSide(const Tournament& t, const GameStats& g, Visit&& visit) {
    // These two tests drop the game for both teams, while countsAgainst looks at the opponent, so
    // a game can count for one side and not for the other.
    if (!inReportedRounds(t.format, g) || !countsInTeamRecords(t.format, g)) return;
    if (t.hasTeam(g.teamA) && countsAgainst(t, g.teamB)) visit(g.teamA, Side::A, g.teamB);
    if (t.hasTeam(g.teamB) && g.teamB != g.teamA && countsAgainst(t, g.teamA))
        visit(g.teamB, Side::B, g.teamA);
}

void addGame(Standings& s, const GameStats& g, Side side) {
    // Tested before the scores, so a forfeit changes only the forfeit counts and any points
    // entered with it are ignored.
    if (g.forfeit != 0) {
        // Side A of a forfeit is the team that won it.
        ++(side == Side::A ? s.forfeitWins : s.forfeitLosses);
        return;
    }
    if (!scoresEntered(g)) return;
    const int32_t own = scoreOf(g, side);
    const int32_t other = scoreOf(g, otherSide(side));
    if (own > other)
        ++s.wins;
    else if (own == other)
        ++s.ties;
    else
        ++s.losses;
    addWrapped(s.pointsFor, own);
    addWrapped(s.pointsAgainst, other);
    // The result and points are already in by now. The points are also kept apart so that
    // fullFigurePoints can take them out again, since this game adds no toss-ups heard.
    if (isScoreOnly(g)) {
        ++s.scoreOnlyGames;
        addWrapped(s.scoreOnlyPoints, own);
        return;
    }
    addWrapped(s.tossUpsHeard, g.tossUpsHeard);
    addWrapped(s.lightningPoints, lightningOf(g, side));
    addWrapped(s.bonusesHeard, heardOf(g, side));
    addWrapped(s.bonusPoints, bonusOf(g, side));
    s.bouncebacksHeard += bounceHeardOf(g, side);
    addWrapped(s.bouncebackPoints, bouncePointsOf(g, side));
    addColumnTotals(s.tossUpCounts, countsOf(g, side));
}

// Needs s.games filled in first, forfeits included. With 3 wins, 1 tie, 1 loss and 1 forfeit win
// it gives (0.5 + 3 + 1) / 6 = 0.75.
double winPercentage(const Standings& s) {
    if (s.games == 0) return 0;
    return (s.ties * 0.5 + s.wins + s.forfeitWins) / s.games;
}

int32_t playedGames(const Standings& s) { return s.wins + s.losses + s.ties; }

} // namespace

std::vector<Standings> computeTeamStatistics(const Tournament& t) {
    std::vector<Standings> standings(t.teams.size());
    for (size_t i = 0; i < standings.size(); ++i) {
        standings[i].teamName = t.teamName(int32_t(i));
        standings[i].teamIndex = int32_t(i);
    }

    for (const GameStats& g : t.games)
        forEachCountedSide(t, g, [&](int32_t team, Side side, int32_t) {
            addGame(standings[size_t(team)], g, side);
        });

    std::vector<double> ppg(standings.size());
    for (size_t i = 0; i < standings.size(); ++i) {
        Standings& s = standings[i];
        s.games = s.wins + s.losses + s.ties + s.forfeitWins + s.forfeitLosses;
        s.winPct = winPercentage(s);
        const int32_t nonForfeit = s.games - s.forfeitWins - s.forfeitLosses;
        s.pointsPerGame = nonForfeit == 0 ? 0 : double(s.pointsFor) / nonForfeit;
        ppg[i] = ratioOrZero(s.pointsFor, playedGames(s));
        // The sum starts with the team's own average, which is why figureSos divides by one more
        // than the games played.
        s.scheduleStrengthSum = ppg[i];
    }

    // Strength of schedule needs every team's points per game, hence a second pass. Terms are
    // added in game order. An opponent index past the team list has no record and adds
    // nothing.
    for (const GameStats& g : t.games) {
        // Leaves out the games that addGame does not count as a win, loss or tie, so forfeits add
        // no term to the sum.
        if (g.forfeit != 0 || !scoresEntered(g)) continue;
        forEachCountedSide(t, g, [&](int32_t team, Side, int32_t opponent) {
            // The cast turns a negative index into a huge one, so this one test rejects it too.
            if (size_t(opponent) < ppg.size())
                standings[size_t(team)].scheduleStrengthSum += ppg[size_t(opponent)];
        });
    }
    return standings;
}

double ratioOrZero(int32_t a, int32_t b) { return b == 0 ? 0.0 : double(a) / double(b); }

// Reads columns 0 and 2 by position, whatever their point values. The flag is true when there are
// powers but no negs; with neither, the result is a plain 0.
RatioFigure powersPerNeg(const ColumnCounts& counts) {
    if (counts[0] >= 1 && counts[2] == 0) return {0, true};
    return {ratioOrZero(counts[0], counts[2]), false};
}

RatioFigure getsPerNeg(const ColumnCounts& counts,
                       const std::array<int32_t, kTossUpColumns>& values) {
    int32_t gets = 0;
    int32_t negs = 0;
    // The sign of a column's value decides where its count goes, and a column worth 0 goes
    // nowhere. Values 15, 10 and -5 with counts 4, 20 and 6 give 24 / 6 = 4.
    for (size_t v = 0; v < kTossUpColumns; ++v) {
        if (values[v] > 0) addWrapped(gets, counts[v]);
        if (values[v] < 0) addWrapped(negs, counts[v]);
    }
    if (gets >= 1 && negs == 0) return {0, true};
    return {ratioOrZero(gets, negs), false};
}

int32_t figureW(const Standings& s) { return s.wins + s.forfeitWins; }
int32_t figureL(const Standings& s) { return s.losses + s.forfeitLosses; }
int32_t figureT(const Standings& s) { return s.ties; }

std::string winLossText(const Standings& s) {
    std::string text = formatInt(figureW(s)) + "-" + formatInt(figureL(s));
    if (figureT(s) > 0) text += "-" + formatInt(figureT(s));
    return text;
}

double figurePct(const Standings& s) { return winPercentage(s); }
double figurePpg(const Standings& s) { return ratioOrZero(s.pointsFor, playedGames(s)); }
double figurePapg(const Standings& s) { return ratioOrZero(s.pointsAgainst, playedGames(s)); }
double figureMrg(const Standings& s) { return figurePpg(s) - figurePapg(s); }
// An average of 300 against opponents averaging 200 and 250 gives (300 + 200 + 250) / 3 = 250.
double figureSos(const Standings& s) { return s.scheduleStrengthSum / (playedGames(s) + 1); }
// Score-only points are left out to match the toss-ups: 900 points, 300 of them score-only, over
// 40 toss-ups give 15.
double figurePpth(const Standings& s) { return ratioOrZero(fullFigurePoints(s), s.tossUpsHeard); }
int32_t fullFigureGames(const Standings& s) { return playedGames(s) - s.scoreOnlyGames; }
int32_t fullFigurePoints(const Standings& s) { return wrappedSub(s.pointsFor, s.scoreOnlyPoints); }
RatioFigure figurePn(const Standings& s) { return powersPerNeg(s.tossUpCounts); }
RatioFigure figureGn(const Standings& s, const std::array<int32_t, kTossUpColumns>& values) {
    return getsPerNeg(s.tossUpCounts, values);
}
double figurePb(const Standings& s) { return ratioOrZero(s.bonusPoints, s.bonusesHeard); }
double figurePbb(const Standings& s) {
    if (s.bouncebacksHeard == 0) return 0;
    return double(s.bouncebackPoints) / double(s.bouncebacksHeard);
}

} // namespace velk
