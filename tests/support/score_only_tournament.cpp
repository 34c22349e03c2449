/*
 * Builds a small fixed tournament from two kinds of game: full ones, whose player rows setSide
 * enters and totals, and ones from scoresOnly, which carry final scores and perhaps a toss-up
 * count. makeScoreOnlyTournament lists and numbers them. makeScoreOnlyPhases starts from its
 * result and adds phases, an advance rule and a seventh game, so a change to the first reaches
 * both.
 */
#include "score_only_tournament.h"

#include "model/game_sides.h"
#include "model/score_only.h"

#include "../stats/stats_fixtures.h"

#include <array>

namespace velk::testing {

namespace {

struct Row {
    int32_t player;
    std::array<int32_t, 3> counts; // 15s, 10s, -5s
};

// Players fill the arrays from slot 1 in the order given. Points come from the counts (2/3/1 gives
// 30 + 30 - 5 = 55), but the game's score is not touched, so rows and bonus must add up to the
// score passed to gameOf: 55 + 55 + 190 = 300.
void setSide(GameStats& g, Side side, std::initializer_list<Row> rows, int32_t heard,
             int32_t bonus) {
    size_t k = 1;
    for (const Row& row : rows) {
        playersOf(g, side)[k] = row.player;
        gpOf(g, side)[k] = 1;
        for (size_t v = 0; v < 3; ++v)
            countsOf(g, side)[v][k] = row.counts[v];
        pointsOf(g, side)[k] = 15 * row.counts[0] + 10 * row.counts[1] - 5 * row.counts[2];
        ++k;
    }
    heardOf(g, side) = heard;
    bonusOf(g, side) = bonus;
}

GameStats scoresOnly(int32_t teamA, int32_t scoreA, int32_t teamB, int32_t scoreB, int32_t round,
                     int32_t tossUpsHeard = 0) {
    GameStats g = scoreOnlyGame(teamA, scoreA, teamB, scoreB, round);
    g.tossUpsHeard = tossUpsHeard;
    return g;
}

} // namespace

Tournament makeScoreOnlyTournament() {
    Tournament t = tournamentOf({"Oak", "Pine", "Rowan", "Yew"});
    t.teams = {
        {"Oak", "Ann", "Ben"}, {"Pine", "Cal", "Dot"}, {"Rowan", "Eve", "Finn"}, {"Yew", "Gil"}};
    t.format.tournamentName = "Scores Open";
    t.format.bonusesTracked = 1;
    t.format.trackTossUpsHeard = 1;
    t.format.trackPowerNeg = 1;
    t.format.warnScoreMismatch = 1;

    GameStats oakPine = gameOf(Oak, Pine, 300, 200, 1);
    setSide(oakPine, Side::A, {{0, {2, 3, 1}}, {1, {1, 4, 0}}}, 10, 190);
    setSide(oakPine, Side::B, {{0, {0, 4, 2}}, {1, {1, 2, 0}}}, 7, 135);
    GameStats pineYew = gameOf(Pine, Yew, 260, 100, 2);
    setSide(pineYew, Side::A, {{0, {1, 5, 0}}, {1, {2, 3, 0}}}, 11, 135);
    setSide(pineYew, Side::B, {{0, {0, 3, 1}}}, 3, 75);
    GameStats rowanPine = gameOf(Rowan, Pine, 210, 190, 3);
    setSide(rowanPine, Side::A, {{0, {1, 4, 0}}, {1, {0, 3, 1}}}, 8, 130);
    setSide(rowanPine, Side::B, {{0, {0, 3, 0}}, {1, {2, 2, 1}}}, 7, 115);

    t.games = {oakPine,
               scoresOnly(Rowan, 250, Yew, 150, 1, 20),
               scoresOnly(Oak, 180, Rowan, 220, 2),
               pineYew,
               scoresOnly(Oak, 320, Yew, 90, 3, 18),
               rowanPine};
    for (size_t i = 0; i < t.games.size(); ++i)
        t.games[i].gameId = std::to_string(i + 1);
    return t;
}

Tournament makeScoreOnlyPhases() {
    Tournament t = makeScoreOnlyTournament();
    // Rowan won its three games and Oak two, so places 1 and 2 match the pool's teams; changing an
    // earlier result can break that.
    t.phases = {{"Round Robin", PhaseKind::Prelims, 1, 3, false, {}},
                {"Final", PhaseKind::Finals, 4, 4, false, {{"Title", 1, {Rowan, Oak}}}}};
    t.advanceRules = {{1, 1, 2, 0, 0}};
    t.games.push_back(scoresOnly(Oak, 250, Rowan, 240, 4));
    t.games.back().gameId = "7";
    return t;
}

} // namespace velk::testing
