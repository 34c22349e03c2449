// The rules that decide whether a game counts in the statistics, shared by the team and the
// player records so that both always agree on which games they see.
#pragma once

#include "model/game_arithmetic.h"
#include "model/tournament.h"

#include <cstdint>

namespace velk {

// The reports include every round, or only the selected range (both bounds included).
inline bool inReportedRounds(const TourneyFormat& format, int32_t round) {
    return format.allRounds != 0 || (round >= format.roundsMin && round <= format.roundsMax);
}
inline bool inReportedRounds(const TourneyFormat& format, const GameStats& game) {
    return inReportedRounds(format, game.round);
}

// A game counts for a side only when its opponent index is not negative and the opponent is
// not an exhibition team. Only the opponent's flag matters: an exhibition team's own record
// does include its games against regular teams.
inline bool countsAgainst(const Tournament& t, int32_t opponent) {
    return opponent >= 0 && !t.isExhibition(opponent);
}

// A tiebreaker game counts in the team records only when the tournament says so; the
// players' figures always count it.
inline bool countsInTeamRecords(const TourneyFormat& format, const GameStats& game) {
    return !game.extras.tiebreaker || format.tiebreakersInRecords != 0;
}

// -1 is a score that was never entered.
inline bool scoresEntered(const GameStats& game) {
    return game.scoreA != -1 && game.scoreB != -1;
}

} // namespace velk
