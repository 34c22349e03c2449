#include "stats/individual_statistics.h"

#include "model/game_sides.h"
#include "model/score_only.h"
#include "stats/game_filters.h"
#include "stats/stable_order.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace velk {

namespace {

// Adds the rows of one side to the records of its team's players. Rows naming no rostered
// player add nothing. Rows are added in order, so each player's real sums grow in the same
// order as a walk over the games would add them.
void addRows(std::vector<Individuals>& records, size_t firstRecord, int32_t playerCount,
             const GameStats& g, Side side) {
    const RowArray<int32_t>& players = playersOf(g, side);
    const RowArray<double>& gp = gpOf(g, side);
    const TossUpCounts& counts = countsOf(g, side);
    const RowArray<int32_t>& points = pointsOf(g, side);
    for (size_t k = 1; k < kRowSlots; ++k) {
        const int32_t player = players[k];
        if (player < 0 || player >= playerCount) continue;
        Individuals& r = records[firstRecord + size_t(player)];
        r.gamesPlayed += gp[k];
        for (size_t v = 0; v < kTossUpColumns; ++v) addWrapped(r.tossUpCounts[v], counts[v][k]);
        addWrapped(r.points, points[k]);
        addWrapped(r.tossUpsHeard, tossUpsHeardShare(g.tossUpsHeard, gp[k]));
    }
}

// Points per game, or per toss-up heard when the tournament sorts players so.
double sortFigure(const Individuals& i, bool byPpth) {
    return byPpth ? figurePpth(i) : figurePpg(i);
}

// The order once both figures are known; the records are read only when the figures tie.
bool rankAhead(const Individuals& a, double figureA, const Individuals& b, double figureB,
               const std::array<int32_t, kTossUpColumns>& values) {
    if (std::fabs(figureA - figureB) >= kFigureTolerance) return figureA > figureB;
    for (size_t v = 0; v < kTossUpColumns; ++v)
        if (values[v] > 0 && a.tossUpCounts[v] != b.tossUpCounts[v])
            return a.tossUpCounts[v] > b.tossUpCounts[v];
    return a.points > b.points;
}

} // namespace

std::vector<Individuals> computeIndividualStatistics(const Tournament& t) {
    const size_t teamCount = t.teams.size();
    std::vector<size_t> firstRecord(teamCount + 1, 0);
    for (size_t team = 0; team < teamCount; ++team)
        firstRecord[team + 1] = firstRecord[team] + size_t(t.playerCount(int32_t(team)));

    std::vector<Individuals> records(firstRecord[teamCount]);
    for (size_t team = 0; team < teamCount; ++team) {
        for (int32_t p = 0; p < t.playerCount(int32_t(team)); ++p) {
            Individuals& r = records[firstRecord[team] + size_t(p)];
            r.playerName = t.playerName(int32_t(team), p);
            r.teamName = t.teamName(int32_t(team));
            r.teamIndex = int32_t(team);
            r.rosterPosition = p + 1;
        }
    }

    for (const GameStats& g : t.games) {
        if (!inReportedRounds(t.format, g) || g.forfeit != 0 || !scoresEntered(g)) continue;
        // A game known by its scores only has no player lines to count.
        if (isScoreOnly(g)) continue;
        // Unlike the team records, both sides are used even when one team is on both.
        if (t.hasTeam(g.teamA) && countsAgainst(t, g.teamB))
            addRows(records, firstRecord[size_t(g.teamA)], t.playerCount(g.teamA), g, Side::A);
        if (t.hasTeam(g.teamB) && countsAgainst(t, g.teamA))
            addRows(records, firstRecord[size_t(g.teamB)], t.playerCount(g.teamB), g, Side::B);
    }
    return records;
}

int32_t tossUpsHeardShare(int32_t tossUpsHeard, double gamesPlayed) {
    const double share = tossUpsHeard * gamesPlayed + 0.5;
    // Absurd games-played figures saturate instead of overflowing the conversion.
    if (std::isnan(share)) return 0;
    if (share >= 2147483648.0) return std::numeric_limits<int32_t>::max();
    if (share <= -2147483649.0) return std::numeric_limits<int32_t>::min();
    return int32_t(share);
}

bool compareIndividuals(const Individuals& a, const Individuals& b, const Tournament& t) {
    const bool byPpth = t.format.sortPlayersByPPTUH != 0;
    return rankAhead(a, sortFigure(a, byPpth), b, sortFigure(b, byPpth), t.questionValues);
}

void sortIndividuals(std::vector<Individuals>& individuals, const Tournament& t) {
    // The sort moves only each player's figure and position.
    const bool byPpth = t.format.sortPlayersByPPTUH != 0;
    struct SortFigure {
        double figure;
        uint32_t position;
    };
    stableSortByKey(
        individuals,
        [&](const Individuals& i, uint32_t position) {
            return SortFigure{sortFigure(i, byPpth), position};
        },
        [&](const SortFigure& a, const SortFigure& b) {
            return rankAhead(individuals[a.position], a.figure, individuals[b.position],
                             b.figure, t.questionValues);
        });
}

double figureGp(const Individuals& i) { return i.gamesPlayed; }
double figurePpth(const Individuals& i) { return ratioOrZero(i.points, i.tossUpsHeard); }
RatioFigure figurePn(const Individuals& i) { return powersPerNeg(i.tossUpCounts); }
RatioFigure figureGn(const Individuals& i, const std::array<int32_t, kTossUpColumns>& values) {
    return getsPerNeg(i.tossUpCounts, values);
}
double figurePpg(const Individuals& i) {
    return i.gamesPlayed == 0 ? 0.0 : i.points / i.gamesPlayed;
}

} // namespace velk
