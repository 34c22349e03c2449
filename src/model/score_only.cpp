/*
 * Strips a game down to its final scores, or builds one that never had more. Both paths set the
 * scoreOnly mark that isScoreOnly and hasFullFigures read.
 */
#include "model/score_only.h"

namespace velk {

void keepScoresOnly(GameStats& g) {
    // A default-built game supplies the cleared values, so the player fields end as they are in a
    // new GameStats.
    const GameStats blank;
    g.playerA = blank.playerA;
    g.gpA = blank.gpA;
    g.tossUpsA = blank.tossUpsA;
    g.pointsA = blank.pointsA;
    g.playerB = blank.playerB;
    g.gpB = blank.gpB;
    g.tossUpsB = blank.tossUpsB;
    g.pointsB = blank.pointsB;
    g.bonusesHeardA = g.bonusPointsA = g.bonusesHeardB = g.bonusPointsB = 0;
    g.bouncebacksHeardA = g.bouncebacksHeardB = 0;
    g.bouncebackPointsA = g.bouncebackPointsB = 0;
    g.lightningA = g.lightningB = 0;
    g.overtimeTossUpsA = g.overtimeTossUpsB = 0;
    g.extras.zeroPointA = blank.extras.zeroPointA;
    g.extras.zeroPointB = blank.extras.zeroPointB;
    g.extras.scoreOnly = true;
}

GameStats scoreOnlyGame(int32_t teamA, int32_t scoreA, int32_t teamB, int32_t scoreB,
                        int32_t round) {
    // Fields without a parameter keep their GameStats defaults.
    GameStats g;
    g.teamA = teamA;
    g.teamB = teamB;
    g.scoreA = scoreA;
    g.scoreB = scoreB;
    g.round = round;
    g.extras.scoreOnly = true;
    return g;
}

} // namespace velk
