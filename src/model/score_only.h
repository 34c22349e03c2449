// Games known by their final scores only: who played whom, the two scores, the round, forfeit
// and overtime, and perhaps the toss-ups heard. Such a game is stored as a game without player
// lines, marked in its extras (GameExtras::scoreOnly) so that the tournament file keeps the
// mark in its extension store and older readers still see an ordinary game.
#pragma once

#include "model/tournament.h"

#include <cstdint>

namespace velk {

inline bool isScoreOnly(const GameStats& g) {
    return g.extras.scoreOnly;
}
// A game whose player lines and bonus figures count in the toss-up, bonus and player figures.
inline bool hasFullFigures(const GameStats& g) {
    return !g.extras.scoreOnly;
}

// Makes g a score-only game: its teams, scores, round, identifier, toss-ups heard, forfeit and
// overtime marks (with the toss-ups read in overtime), notes, tiebreaker and carry-over marks
// stay; its player lines, bonus,
// bounceback and lightning figures, the toss-ups each side answered in overtime and the
// 0-point answers go.
void keepScoresOnly(GameStats& g);

// A new score-only game of round `round` between teamA and teamB with these scores (-1: not
// known). Every import and command that makes one starts here.
GameStats scoreOnlyGame(int32_t teamA, int32_t scoreA, int32_t teamB, int32_t scoreB,
                        int32_t round);

} // namespace velk
