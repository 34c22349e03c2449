// A question set played at many sites, for the question statistics benchmarks: each site has
// eight teams of four players playing five rounds of a round robin (four games a round) on
// the set's five packets, every game 20 toss-ups and 20 bonuses with about three buzzes a
// toss-up (powers, gets, negs, 0-point buzzes, replacements and bouncebacks among them). The
// same number of sites always gives the same tournament.
#pragma once

#include "model/tournament.h"

namespace velk::testing {

// Games: 20 a site (60 sites: 1,200 games).
Tournament makeQuestionSet(int sites);

} // namespace velk::testing
