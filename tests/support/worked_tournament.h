// A worked tournament of twelve teams whose pool standings are worked out by hand in the
// tests: two prelim pools of six playing round robins in rounds 1-5, then a championship and
// a consolation pool of six in rounds 6-8, each team carrying over its prelim games against
// the teams of its playoff pool, and one tiebreaker in round 8.
#pragma once

#include "model/tournament.h"

namespace velk::testing {

// The teams, in team-list order.
enum WorkedTeam : int32_t {
    Aspen, Birch, Cedar, Dogwood, Elm, Fir,        // prelim Pool A, strongest first
    Ginkgo, Hazel, Ivy, Juniper, Larch, Maple,     // prelim Pool B
};

// Prelims (rounds 1-5): Pool A (position 1), Pool B (position 2), where the stronger team
// always wins 300 to 150: Aspen > Birch > ... > Fir, Hazel > Ginkgo > Ivy > ... > Maple.
// Playoffs (rounds 6-8, carry over): Consolation (position 2, listed first) holds the bottom
// three of each prelim pool, Championship (position 1) the top three; each Pool A team meets
// each Pool B team of its playoff pool once. Every game is 300 to 150 except Hazel's 310 over
// Aspen and Ivy's 320 over Cedar. The round 8 tiebreaker, Aspen 300 over Hazel 150, does not
// count in the team records.
Tournament makeWorkedTournament();

// The worked tournament before its playoff pools were filled: the playoff pools empty and no
// carry-over marks.
Tournament makeWorkedPrelims();

// Makes Cedar and Dogwood tie across the cut between places 3 and 4 of Pool A: Dogwood beats
// Aspen, so both are 3-2 with 1200 points. Cedar won their game; Aspen's 310 over Cedar gives
// Dogwood the better margin.
void makeCutTie(Tournament& t);

} // namespace velk::testing
