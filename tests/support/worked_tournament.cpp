/*
 * Builds a twelve-team tournament with results fixed in advance: two prelim pools in rounds 1-5,
 * then championship and consolation pools in rounds 6-8. Helpers append the games from lists of
 * teams in order of strength and from score tables, and the phases are laid over them afterwards.
 * The other two functions vary that result, one by emptying the playoff pools, the other by
 * changing two prelim scores to tie teams at the cut.
 */
#include "worked_tournament.h"

#include "model/phases.h"

#include "../stats/stats_fixtures.h"

#include <algorithm>
#include <array>

namespace velk::testing {

namespace {

constexpr int32_t kWin = 300;
constexpr int32_t kLoss = 150;

// A round robin of six teams listed strongest first in rounds 1-5, by the circle method: the
// first team stays, the others turn one place a round.
void prelimRoundRobin(Tournament& t, const std::array<int32_t, 6>& strongestFirst) {
    for (int32_t round = 1; round <= 5; ++round) {
        std::array<size_t, 6> seat{0};
        // Round 1 leaves the seats as 0 to 5 and pairs 0-5, 1-4, 2-3; round 2 makes them 0, 2, 3,
        // 4, 5, 1 and pairs 0-1, 2-5, 3-4.
        for (size_t i = 1; i < 6; ++i) seat[i] = 1 + (i - 1 + size_t(round - 1)) % 5;
        for (size_t i = 0; i < 3; ++i) {
            // The lower index is the stronger team and takes kWin, so the pool ends 5-0, 4-1, 3-2,
            // 2-3, 1-4, 0-5 in list order.
            const size_t a = std::min(seat[i], seat[5 - i]);
            const size_t b = std::max(seat[i], seat[5 - i]);
            t.games.push_back(gameOf(strongestFirst[a], strongestFirst[b], kWin, kLoss, round));
        }
    }
}

struct Score {
    int32_t row;
    int32_t column;
};

// Each of three Pool A teams meets each of three Pool B teams, one game a team in each of
// rounds 6-8; scores[i][j] is the game of rows[i] and columns[j].
void playoffCross(Tournament& t, const std::array<int32_t, 3>& rows,
                  const std::array<int32_t, 3>& columns, const Score (&scores)[3][3]) {
    // Row 0 plays its columns in rounds 6, 7, 8, row 1 in 8, 6, 7 and row 2 in 7, 8, 6. Adding 3
    // before taking i away keeps the unsigned difference from wrapping below zero.
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = 0; j < 3; ++j)
            t.games.push_back(gameOf(rows[i], columns[j], scores[i][j].row, scores[i][j].column,
                                     6 + int32_t((j + 3 - i) % 3)));
}

// With the prelim games among these six counted in, Aspen and Hazel both stand at 4-1, ahead of
// Ginkgo at 3-2.
constexpr Score kChampionship[3][3] = {{{kLoss, 310}, {kWin, kLoss}, {kWin, kLoss}},
                                       {{kLoss, kWin}, {kLoss, kWin}, {kWin, kLoss}},
                                       {{kWin, kLoss}, {kLoss, kWin}, {kLoss, 320}}};
constexpr Score kConsolation[3][3] = {{{kWin, kLoss}, {kWin, kLoss}, {kWin, kLoss}},
                                      {{kLoss, kWin}, {kLoss, kWin}, {kWin, kLoss}},
                                      {{kLoss, kWin}, {kLoss, kWin}, {kWin, kLoss}}};

} // namespace

Tournament makeWorkedTournament() {
    Tournament t = tournamentOf({"Aspen", "Birch", "Cedar", "Dogwood", "Elm", "Fir", "Ginkgo",
                                 "Hazel", "Ivy", "Juniper", "Larch", "Maple"});
    t.format.tournamentName = "Worked Open";

    prelimRoundRobin(t, {Aspen, Birch, Cedar, Dogwood, Elm, Fir});
    prelimRoundRobin(t, {Hazel, Ginkgo, Ivy, Juniper, Larch, Maple});
    playoffCross(t, {Aspen, Birch, Cedar}, {Hazel, Ginkgo, Ivy}, kChampionship);
    playoffCross(t, {Dogwood, Elm, Fir}, {Juniper, Larch, Maple}, kConsolation);
    // Settles that tie in Aspen's favour, as a second game for both teams in round 8.
    t.games.push_back(gameOf(Aspen, Hazel, kWin, kLoss, 8));
    t.games.back().extras.tiebreaker = true;

    t.phases = {
        {"Prelims",
         PhaseKind::Prelims,
         1,
         5,
         false,
         {{"Pool A", 1, {Aspen, Birch, Cedar, Dogwood, Elm, Fir}},
          {"Pool B", 2, {Ginkgo, Hazel, Ivy, Juniper, Larch, Maple}}}},
        {"Playoffs",
         PhaseKind::Playoffs,
         6,
         8,
         true,
         {{"Consolation", 2, {Dogwood, Elm, Fir, Juniper, Larch, Maple}},
          {"Championship", 1, {Aspen, Birch, Cedar, Ginkgo, Hazel, Ivy}}}}};
    // Index 1 is the playoffs; the games and both phases are in place by now.
    updateCarryOverMarks(t, 1);
    return t;
}

Tournament makeWorkedPrelims() {
    Tournament t = makeWorkedTournament();
    // Only the pool members go; the games of rounds 6-8 stay in the list. The marks are then
    // updated for the emptied pools.
    for (PhasePool& pool : t.phases[1].pools) pool.teams.clear();
    updateCarryOverMarks(t, 1);
    return t;
}

void makeCutTie(Tournament& t) {
    for (GameStats& g : t.games) {
        if (g.round > 5) continue;
        // Dogwood rises from 2-3 to 3-2, level with Cedar for third place, the last one that leads
        // to the championship. Both have scored 1200 points.
        if (g.teamA == Aspen && g.teamB == Dogwood) std::swap(g.scoreA, g.scoreB);
        // Ten more points against Cedar make 1060 allowed, to Dogwood's 1050.
        if (g.teamA == Aspen && g.teamB == Cedar) g.scoreA = 310;
    }
}

} // namespace velk::testing
