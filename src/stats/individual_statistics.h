// Player records built from the rows of the games, their derived figures and the order of the
// individual standings. A player is its team index and roster position, never its name.
#pragma once

#include "model/tournament.h"
#include "stats/team_statistics.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velk {

// One rostered player's figures over the games that count for its team.
struct Individuals {
    std::string playerName;
    std::string teamName;
    int32_t teamIndex = 0;
    double gamesPlayed = 0;
    ColumnCounts tossUpCounts{}; // per question-value column
    int32_t points = 0;          // toss-up points
    int32_t tossUpsHeard = 0;    // each row's share of the game's toss-ups heard, rounded
    int32_t rosterPosition = 0;  // 1 for the first player: position 0 of a team holds its name

    bool operator==(const Individuals&) const = default;
};

// One record per rostered player, team by team in team order and in roster order within a
// team; players who never played are included.
std::vector<Individuals> computeIndividualStatistics(const Tournament& t);

// The toss-ups heard that one row earns: the game's figure times the row's games played, plus
// 0.5, truncated toward zero (20 at 0.33 give 7).
int32_t tossUpsHeardShare(int32_t tossUpsHeard, double gamesPlayed);

// True when a ranks ahead of b: points per game (or per toss-up heard when the tournament
// sorts players so) within a tolerance, then answers in each positive question-value column in
// turn, then total points. Not a strict weak order: sort with sortIndividuals.
bool compareIndividuals(const Individuals& a, const Individuals& b, const Tournament& t);
void sortIndividuals(std::vector<Individuals>& individuals, const Tournament& t);

// The derived player figures, named after their column headings.
double figureGp(const Individuals& i);
double figurePpth(const Individuals& i);
RatioFigure figurePn(const Individuals& i);
RatioFigure figureGn(const Individuals& i, const std::array<int32_t, kTossUpColumns>& values);
double figurePpg(const Individuals& i);

} // namespace velk
