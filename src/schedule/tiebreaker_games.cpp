/*
 * Turns one tie of an advancement plan into round robin games and inserts them straight into the
 * tournament's schedule. Each turn of the seats yields one round; a game equal to one already
 * scheduled is skipped.
 */
#include "schedule/tiebreaker_games.h"

#include "model/phases.h"

#include <algorithm>
#include <vector>

namespace velk {

void scheduleTiebreaker(Tournament& t, const AdvancePlan& plan, size_t tie, int32_t round) {
    // The plan counts phases from 1, hence the subtraction here and below.
    if (tie >= plan.ties.size() || !hasPhase(t, plan.phase - 1)) return;
    if (round <= 0) round = t.phases[size_t(plan.phase) - 1].lastRound;
    // Circle method: the first seat stays, the others turn one place a round; an odd count
    // gets an empty seat, whose partner sits out that round.
    std::vector<int32_t> seats = plan.ties[tie].teams;
    if (seats.size() % 2 == 1) seats.push_back(-1);
    const size_t n = seats.size();
    for (size_t r = 0; r + 1 < n; ++r) {
        for (size_t i = 0; i < n / 2; ++i) {
            const int32_t a = seats[i];
            const int32_t b = seats[n - 1 - i];
            if (a < 0 || b < 0) continue;
            const ScheduledGame game{round + int32_t(r), "", a, b, true};
            if (std::find(t.scheduledGames.begin(), t.scheduledGames.end(), game) !=
                t.scheduledGames.end())
                continue;
            // The search relies on the list being ordered by round, then room; the game goes after
            // entries with equal keys.
            const auto at = std::upper_bound(t.scheduledGames.begin(), t.scheduledGames.end(), game,
                                             [](const ScheduledGame& x, const ScheduledGame& y) {
                                                 return x.round != y.round ? x.round < y.round
                                                                           : x.room < y.room;
                                             });
            t.scheduledGames.insert(at, game);
        }
        // The last seat moves to place 1: teams A, B, C from round 5 play B-C, then A-C in 6 and
        // A-B in 7.
        std::rotate(seats.begin() + 1, seats.end() - 1, seats.end());
    }
}

} // namespace velk
