// The statistics are built in one pass over the games. These tests hold them to the plain
// definition, a walk over every game for every team and every player, on generated
// tournaments with every awkward case mixed in: the results must be identical, real sums
// included.
#include "stats/individual_statistics.h"
#include "stats/team_statistics.h"

#include "stats/game_filters.h"
#include "synthetic_tournament.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

// Tells whether a game counts for a team, and if so which side the team is on and whom it met. The
// last two outputs may be written even when the result is false, so use them only after true. A
// team on both sides is taken as side A. The opponent's exhibition mark decides, not the team's
// own, and an opponent past the end of that list is no exhibition team.
bool counted(const Tournament& t, const GameStats& g, int32_t team, bool& sideA, int32_t& opponent) {
    if (!inReportedRounds(t.format, g)) return false;
    if (g.teamA == team)
        sideA = true, opponent = g.teamB;
    else if (g.teamB == team)
        sideA = false, opponent = g.teamA;
    else
        return false;
    // Must come before the cast below: -1 as size_t is a huge number, which would pass as an index
    // past the list and let the game count.
    if (opponent < 0) return false;
    return size_t(opponent) >= t.teamExhibition.size() || t.teamExhibition[size_t(opponent)] == 0;
}

// Works in two passes, because schedule strength needs the finished totals of the opponents,
// including those later in the list.
std::vector<Standings> walkTeams(const Tournament& t) {
    std::vector<Standings> standings;
    for (int32_t team = 0; size_t(team) < t.teams.size(); ++team) {
        Standings s;
        s.teamName = t.teams[size_t(team)].empty() ? "" : t.teams[size_t(team)][0];
        s.teamIndex = team;
        for (const GameStats& g : t.games) {
            bool a = false;
            int32_t opponent = 0;
            if (!counted(t, g, team, a, opponent)) continue;
            // Comes before the score check, so a forfeit counts even when no scores were entered.
            // Side A is the winner of a forfeit, whatever the scores say, and nothing else of the
            // game is added.
            if (g.forfeit) {
                ++(a ? s.forfeitWins : s.forfeitLosses);
                continue;
            }
            if (g.scoreA == -1 || g.scoreB == -1) continue;
            const int32_t own = a ? g.scoreA : g.scoreB, other = a ? g.scoreB : g.scoreA;
            ++(own > other ? s.wins : own == other ? s.ties : s.losses);
            addWrapped(s.pointsFor, own);
            addWrapped(s.pointsAgainst, other);
            addWrapped(s.tossUpsHeard, g.tossUpsHeard);
            addWrapped(s.lightningPoints, a ? g.lightningA : g.lightningB);
            addWrapped(s.bonusesHeard, a ? g.bonusesHeardA : g.bonusesHeardB);
            addWrapped(s.bonusPoints, a ? g.bonusPointsA : g.bonusPointsB);
            // A sum of fractions depends on the order of its additions; here that is the order of
            // the game list.
            s.bouncebacksHeard = s.bouncebacksHeard + (a ? g.bouncebacksHeardA : g.bouncebacksHeardB);
            addWrapped(s.bouncebackPoints, a ? g.bouncebackPointsA : g.bouncebackPointsB);
            for (size_t v = 0; v < 4; ++v)
                for (size_t k = 1; k <= 8; ++k)
                    addWrapped(s.tossUpCounts[v], (a ? g.tossUpsA : g.tossUpsB)[v][k]);
        }
        s.games = s.wins + s.losses + s.ties + s.forfeitWins + s.forfeitLosses;
        if (s.games != 0) {
            // A tie is half a win, and forfeits count here but not in the points per game. With 2
            // wins, 1 tie and 1 forfeit loss this is 2.5 / 4 = 0.625, while the points are divided
            // by the 3 games played.
            s.winPct = (s.ties * 0.5 + s.wins + s.forfeitWins) / s.games;
            const int32_t played = s.games - s.forfeitWins - s.forfeitLosses;
            s.pointsPerGame = played == 0 ? 0 : double(s.pointsFor) / played;
        }
        standings.push_back(s);
    }
    for (int32_t team = 0; size_t(team) < standings.size(); ++team) {
        Standings& s = standings[size_t(team)];
        // The sum starts with the team's own average and gains the opponent's average for each
        // game played, so an opponent met twice is added twice.
        s.scheduleStrengthSum = ratioOrZero(s.pointsFor, s.wins + s.losses + s.ties);
        for (const GameStats& g : t.games) {
            bool a = false;
            int32_t opponent = 0;
            if (!counted(t, g, team, a, opponent) || g.forfeit || g.scoreA == -1 || g.scoreB == -1)
                continue;
            // An opponent past the team list has no record to read, though its game did count in
            // the first pass.
            if (size_t(opponent) >= standings.size()) continue;
            const Standings& o = standings[size_t(opponent)];
            s.scheduleStrengthSum += ratioOrZero(o.pointsFor, o.wins + o.losses + o.ties);
        }
    }
    return standings;
}

std::vector<Individuals> walkPlayers(const Tournament& t) {
    std::vector<Individuals> players;
    for (int32_t team = 0; size_t(team) < t.teams.size(); ++team) {
        // Entry 0 is the team's name, so players start at 1 and a team with only a name gives no
        // records.
        for (size_t p = 1; p < t.teams[size_t(team)].size(); ++p) {
            Individuals r;
            r.playerName = t.teams[size_t(team)][p];
            r.teamName = t.teams[size_t(team)][0];
            r.teamIndex = team;
            r.rosterPosition = int32_t(p);
            for (const GameStats& g : t.games) {
                if (!inReportedRounds(t.format, g) || g.forfeit || g.scoreA == -1 || g.scoreB == -1)
                    continue;
                // Both sides are tried, so when a team is on both sides of a game, its players
                // collect rows from each. The team walk counts such a game once, as side A.
                for (bool a : {true, false}) {
                    const int32_t opponent = a ? g.teamB : g.teamA;
                    if ((a ? g.teamA : g.teamB) != team || opponent < 0 || t.isExhibition(opponent))
                        continue;
                    for (size_t k = 1; k <= 8; ++k) {
                        // Rows number players from 0 and the roster from 1, so row value 0 is
                        // roster position 1. The loop goes on after a match, because one player
                        // may fill several rows.
                        if ((a ? g.playerA : g.playerB)[k] != int32_t(p) - 1) continue;
                        const double gp = (a ? g.gpA : g.gpB)[k];
                        r.gamesPlayed += gp;
                        for (size_t v = 0; v < 4; ++v)
                            addWrapped(r.tossUpCounts[v], (a ? g.tossUpsA : g.tossUpsB)[v][k]);
                        addWrapped(r.points, (a ? g.pointsA : g.pointsB)[k]);
                        // Rounded for each row before adding: 20 toss-ups at 0.33 games give 6.6,
                        // so 7, and two such rows give 14, where rounding the total of 13.2 would
                        // give 13.
                        addWrapped(r.tossUpsHeard, int32_t(g.tossUpsHeard * gp + 0.5));
                    }
                }
            }
            players.push_back(r);
        }
    }
    return players;
}

// A generated tournament with the cases the generator does not make.
Tournament awkwardTournament(int teams, int games) {
    Tournament t = testing::makeSyntheticTournament({teams, games});
    t.teamExhibition[3] = 1;
    t.teamExhibition.resize(t.teamExhibition.size() - 2); // out of step with the teams
    t.teams[7].resize(1);                                  // a team without players
    t.teams[8][2] = t.teams[8][1];                         // two players of one name
    for (size_t i = 0; i < t.games.size(); ++i) {
        GameStats& g = t.games[i];
        // Tenths and thirds have no exact binary form, so adding them in another order can change
        // the last digits of a sum.
        g.bouncebacksHeardA = float(i % 7) * 0.1f;
        g.bouncebacksHeardB = float(i % 5) / 3.0f;
        g.gpA[2] = i % 3 == 0 ? 0.33 : 0.7;
        // Since 23 shares no factor with 3, 5 or 7, each case below also meets the different
        // fractions set above, given enough games.
        switch (i % 23) {
        case 1: g.teamB = int32_t(t.teams.size()) + 4; break; // past the list
        case 2: g.teamA = -1; break;
        case 3: g.scoreB = -1; break;
        case 4: g.teamB = g.teamA; break; // a team on both sides
        case 5: g.playerA[3] = 40; break; // past the roster
        // Puts one player in two rows of the same side, the second for a quarter of a game.
        case 6: g.playerB[7] = g.playerB[1], g.gpB[7] = 0.25; break;
        case 7: g.forfeit = 1; break;
        case 8: g.teamA = 3; break; // the exhibition team
        default: break;
        }
    }
    return t;
}

TEST(GameWalkEquivalence, TeamAndPlayerRecords) {
    for (const auto& [teams, games] : {std::pair{48, 300}, std::pair{60, 900}}) {
        for (bool allRounds : {true, false}) {
            SCOPED_TRACE(std::to_string(games) + (allRounds ? " all rounds" : " rounds 3 to 12"));
            Tournament t = awkwardTournament(teams, games);
            t.format.allRounds = allRounds, t.format.roundsMin = 3, t.format.roundsMax = 12;
            EXPECT_EQ(computeTeamStatistics(t), walkTeams(t));
            EXPECT_EQ(computeIndividualStatistics(t), walkPlayers(t));
        }
    }
}

} // namespace
} // namespace velk
