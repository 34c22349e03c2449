// A small tournament of full games and games known by their final scores only, whose figures
// the tests work out by hand: four teams, a round robin in rounds 1-3 in which three of the
// six games are scores only, and a final in round 4, scores only too.
#pragma once

#include "model/tournament.h"

namespace velk::testing {

enum ScoreOnlyTeam : int32_t { Oak, Pine, Rowan, Yew };

// Values 15, 10, -5; bonuses typed in; toss-ups heard tracked; 20 toss-ups heard in each full
// game. Oak (Ann, Ben), Pine (Cal, Dot), Rowan (Eve, Finn), Yew (Gil). In list order, game
// numbers 1 to 6:
//   round 1: Oak 300 - Pine 200 (full); Rowan 250 - Yew 150 (scores only, 20 toss-ups typed)
//   round 2: Oak 180 - Rowan 220 (scores only); Pine 260 - Yew 100 (full)
//   round 3: Oak 320 - Yew 90 (scores only, 18 typed); Rowan 210 - Pine 190 (full)
// Pine played full games only. The rows of the full games (15s/10s/-5s points; bonus points
// on bonuses heard):
//   Oak-Pine:   Ann 2/3/1 55, Ben 1/4/0 55, 190 on 10 | Cal 0/4/2 30, Dot 1/2/0 35, 135 on 7
//   Pine-Yew:   Cal 1/5/0 65, Dot 2/3/0 60, 135 on 11 | Gil 0/3/1 25, 75 on 3
//   Rowan-Pine: Eve 1/4/0 55, Finn 0/3/1 25, 130 on 8 | Cal 0/3/0 30, Dot 2/2/1 45, 115 on 7
Tournament makeScoreOnlyTournament();

// The same with two phases: "Round Robin" (rounds 1-3, no pools) and "Final" (round 4, one
// pool "Title" of Rowan and Oak, filled by a rule taking places 1-2), and the final, Oak 250
// over Rowan 240, scores only.
Tournament makeScoreOnlyPhases();

} // namespace velk::testing
