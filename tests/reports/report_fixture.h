// The small tournament of the web report tests, and the settings of each golden set.
#pragma once

#include "model/game_arithmetic.h"
#include "model/tournament.h"

#include <string>

namespace velk::testing {

// Four teams, one of which never plays; five games in three rounds, entered out of round
// order: a win, a loss, a tie in overtime, a forfeit and a game whose second score was never
// entered. Names carry &, < and > to show the escaping.
inline Tournament reportFixture() {
    Tournament t;
    TourneyFormat& f = t.format;
    f.tournamentName = "Spring Open";
    f.trackTossUpsHeard = 1;
    f.trackPowerNeg = 1;
    f.bonusesTracked = 1;
    f.bonusMode = kBonusManual;
    f.includeRoundReports = 1;
    f.allRounds = f.roundsMin = f.roundsMax = 1;
    t.questionValues = {15, 10, -5, 0};
    t.teams = {{"Lakeside", "Ann", "Bob"},
               {"Hillcrest", "Cy", "Di"},
               {"Rock & Roll", "Ed <Ace>", "Flo"},
               {"Idle", "Gus"}};
    t.teamDivision = {-1, -1, -1, -1};
    t.teamExhibition = {0, 0, 0, 0};

    // Rows: player index, games played, the counts of 15, 10 and -5.
    struct Row {
        int32_t player;
        double gp;
        int32_t c15, c10, cNeg;
    };
    auto side = [&](GameStats& g, bool sideA, std::initializer_list<Row> rows, int32_t heard,
                    int32_t bonus) {
        size_t k = 1;
        for (const Row& r : rows) {
            (sideA ? g.playerA : g.playerB)[k] = r.player;
            (sideA ? g.gpA : g.gpB)[k] = r.gp;
            TossUpCounts& counts = sideA ? g.tossUpsA : g.tossUpsB;
            counts[0][k] = r.c15, counts[1][k] = r.c10, counts[2][k] = r.cNeg;
            (sideA ? g.pointsA : g.pointsB)[k] = rowPoints(t.questionValues, counts, int(k));
            ++k;
        }
        (sideA ? g.bonusesHeardA : g.bonusesHeardB) = heard;
        (sideA ? g.bonusPointsA : g.bonusPointsB) = bonus;
    };
    auto game = [](const char* id, int32_t round, int32_t a, int32_t b, int32_t scoreA,
                   int32_t scoreB, int32_t heard) {
        GameStats g;
        g.gameId = id;
        g.round = round;
        g.teamA = a, g.teamB = b, g.scoreA = scoreA, g.scoreB = scoreB;
        g.tossUpsHeard = heard;
        return g;
    };

    GameStats g1 = game("1", 2, 1, 2, 190, 210, 20);
    side(g1, true, {{0, 1, 1, 3, 1}, {1, 1, 0, 2, 0}}, 6, 130);
    side(g1, false, {{0, 1, 2, 4, 0}, {1, 0.5, 0, 1, 1}}, 7, 135);
    GameStats g2 = game("2", 1, 0, 1, 310, 150, 22);
    side(g2, true, {{0, 1, 2, 5, 1}, {1, 1, 0, 3, 0}}, 10, 205);
    side(g2, false, {{0, 1, 1, 2, 2}, {1, 1, 0, 1, 0}}, 4, 115);
    GameStats g3 = game("3", 3, 2, 0, 200, 200, 24);
    g3.overtime = 1;
    side(g3, true, {{0, 1, 1, 2, 0}, {1, 1, 0, 1, 0}}, 5, 155);
    side(g3, false, {{0, 1, 1, 3, 1}, {1, 0.33, 0, 1, 0}}, 6, 150);
    GameStats g4 = game("4", 3, 0, 1, 0, 0, 0);
    g4.forfeit = 1;
    GameStats g5 = game("5", 2, 0, 3, 180, -1, 0);
    t.games = {g1, g2, g3, g4, g5};
    return t;
}

} // namespace velk::testing
