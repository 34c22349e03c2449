// Team records built from the games, and the derived figures every standings output prints or
// compares. The records are rebuilt on every request and never stored in the tournament.
#pragma once

#include "model/game_arithmetic.h"
#include "model/tournament.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace velk {

// Real figures closer than this count as equal where the standings and player orders say so.
inline constexpr double kFigureTolerance = 0.00001;

// One team's figures over the games that count for it. The record and the points for and
// against count every game; the toss-up, lightning, bonus and bounceback figures count only
// the games with full figures, not those known by their final scores only.
struct Standings {
    std::string teamName;
    int32_t teamIndex = 0;
    int32_t swissIndex = 0; // scratch value of the Swiss pairing; the statistics never touch it
    int32_t wins = 0;
    int32_t losses = 0;
    int32_t ties = 0;
    int32_t forfeitWins = 0;   // counted forfeits as side A
    int32_t forfeitLosses = 0; // counted forfeits as side B
    double winPct = 0;
    double pointsPerGame = 0; // over games that were not forfeits
    int32_t games = 0;        // all five counters together
    int32_t pointsFor = 0;
    int32_t pointsAgainst = 0;
    int32_t tossUpsHeard = 0;
    int32_t lightningPoints = 0;
    int32_t bonusesHeard = 0;
    int32_t bonusPoints = 0;
    float bouncebacksHeard = 0;
    int32_t bouncebackPoints = 0;
    ColumnCounts tossUpCounts{}; // per question-value column
    // Of the played games (not forfeits): those known by their final scores only, and the
    // points scored in them, which points per toss-up heard leaves out.
    int32_t scoreOnlyGames = 0;
    int32_t scoreOnlyPoints = 0;
    // Own points per game plus each counted opponent's points per game, one term per meeting.
    double scheduleStrengthSum = 0;

    bool operator==(const Standings&) const = default;
};

// One record per team, in team order: element t describes team t. Callers keep this list as
// `standings` and copy it into `standingsByTeam` before sorting it, since head-to-head and the
// pages that look a team up by index need team order.
std::vector<Standings> computeTeamStatistics(const Tournament& t);

// a / b as a real, 0 when b is 0.
double ratioOrZero(int32_t a, int32_t b);

// A ratio that is shown as the text "inf" when its numerator is at least 1 and its
// denominator is 0.
struct RatioFigure {
    double value = 0;
    bool infinite = false;

    bool operator==(const RatioFigure&) const = default;
};
inline constexpr const char* kInfiniteRatioText = "inf";

// Powers per neg: always the first over the third question-value column, whatever they hold.
RatioFigure powersPerNeg(const ColumnCounts& counts);
// Gets per neg: columns of positive value over columns of negative value; columns of value 0
// belong to neither.
RatioFigure getsPerNeg(const ColumnCounts& counts, const std::array<int32_t, kTossUpColumns>& values);

// The derived team figures, named after their column headings.
int32_t figureW(const Standings& s);
int32_t figureL(const Standings& s);
int32_t figureT(const Standings& s);
// The record as the windows and the ties at a cut line show it: "3-1", or "3-1-1" with ties.
std::string winLossText(const Standings& s);
double figurePct(const Standings& s);
double figurePpg(const Standings& s);  // over non-forfeit games
double figurePapg(const Standings& s); // over non-forfeit games
double figureMrg(const Standings& s);
double figureSos(const Standings& s);
double figurePpth(const Standings& s); // over the games with full figures
// The played games (not forfeits) whose toss-up and bonus figures count, and the points scored
// in them.
int32_t fullFigureGames(const Standings& s);
int32_t fullFigurePoints(const Standings& s);
// Whether the team's toss-up and bonus figures leave out games known by their scores only:
// the reports mark such a team.
inline bool leavesOutScoreOnlyGames(const Standings& s) { return s.scoreOnlyGames > 0; }
RatioFigure figurePn(const Standings& s);
RatioFigure figureGn(const Standings& s, const std::array<int32_t, kTossUpColumns>& values);
double figurePb(const Standings& s);
double figurePbb(const Standings& s);

} // namespace velk
