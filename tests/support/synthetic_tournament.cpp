/*
 * Builds a tournament from its size alone: settings first, then divisions, teams and packets, then
 * games drawn from one seeded stream of numbers. Games name their teams by index, and the draws
 * happen in a fixed order, so adding, dropping or moving a draw changes what is generated after
 * it. Scores are added up from the drawn parts, so each total agrees with its rows. A separate
 * helper appends phases that clash on purpose.
 */
#include "synthetic_tournament.h"

#include "synthetic_draw.h"
#include "model/game_arithmetic.h"

#include <string>

namespace velk::testing {

Tournament makeSyntheticTournament(const SyntheticSize& size) {
    // Only the team and game counts enter the seed: 4 teams and 10 games give 20261214 + 31676 +
    // 10 = 20292900. Sizes that differ only in players or bonus mode start from the same seed.
    Draw draw(20261214u + uint32_t(size.teams) * 7919u + uint32_t(size.games));
    Tournament t;
    // The defaults go in first so that the settings below have the last word.
    applyTournamentOptions(t, TournamentOptions{});
    TourneyFormat& f = t.format;
    f.tournamentName = "Synthetic Open " + std::to_string(size.teams);
    f.bonusesTracked = 1;
    f.bonusMode = size.bonusMode;
    f.trackLightning = 1;
    f.useDivisions = 1;
    f.includeRoundReports = 1;
    f.useStyleSheet = 1;
    f.styleSheetFile = "style.css";
    f.ftpHost = "ftp.example.org";
    f.ftpUser = "director";
    f.ftpDirectory = "/results";
    f.ftpBaseName = "synthetic";
    // The position here is the first index of counts below: 0 for 15 points, 1 for 10, 2 for -5.
    // The fourth value gets no counts.
    t.questionValues = {15, 10, -5, 0};

    const int divisions = size.teams >= 8 ? 4 : 1;
    for (int d = 0; d < divisions; ++d) t.divisionNames.push_back("Division " + std::to_string(d + 1));
    for (int team = 0; team < size.teams; ++team) {
        // Entry 0 of a roster is the team's name and the players follow. Teams 0 and 1 become
        // "School 1 A" and "School 1 B", team 2 "School 2 A".
        std::vector<std::string> roster{"School " + std::to_string(team / 2 + 1) +
                                        (team % 2 ? " B" : " A")};
        for (int p = 0; p < size.playersPerTeam; ++p)
            roster.push_back("Player " + std::to_string(team + 1) + "-" + std::to_string(p + 1));
        t.teams.push_back(std::move(roster));
        // Teams are dealt out in turn: with four divisions, team 5 gets index 1, "Division 2".
        t.teamDivision.push_back(team % divisions);
        t.teamExhibition.push_back(team % 50 == 49 ? 1 : 0);
    }
    // A round has room for each team once. The floor of 1 keeps the divisions below from dividing
    // by zero when there are fewer than two teams.
    const int perRound = size.teams / 2 > 0 ? size.teams / 2 : 1;
    // Rounds up, so a part-filled last round has a packet too: 12 teams and 20 games give 6 a
    // round and (20 + 5) / 6 = 4 packets, and the last game, i = 19, falls in round 4.
    for (int round = 1; round <= (size.games + perRound - 1) / perRound; ++round)
        t.packetNames.push_back("Packet " + std::to_string(round));

    t.games.reserve(size_t(size.games));
    for (int i = 0; i < size.games; ++i) {
        GameStats g;
        g.gameId = "G" + std::to_string(i + 1);
        g.round = i / perRound + 1;
        g.teamA = draw.below(size.teams);
        // The step from team A is at least 1 and less than the team count, so it cannot come back
        // to team A; this needs two teams or more. With 4 teams, team A = 3 and a draw of 2, team
        // B is 6 % 4 = 2.
        g.teamB = (g.teamA + 1 + draw.below(size.teams - 1)) % size.teams;
        g.tossUpsHeard = 20 + draw.below(4);
        g.forfeit = draw.chance(1) ? 1 : 0;
        g.overtime = draw.chance(5) ? 1 : 0;
        g.overtimeTossUpsA = g.overtime ? draw.below(2) : 0;
        g.overtimeTossUpsB = g.overtime ? draw.below(2) : 0;
        int32_t* score[2] = {&g.scoreA, &g.scoreB};
        for (int side = 0; side < 2; ++side) {
            auto& player = side == 0 ? g.playerA : g.playerB;
            auto& gp = side == 0 ? g.gpA : g.gpB;
            auto& counts = side == 0 ? g.tossUpsA : g.tossUpsB;
            auto& points = side == 0 ? g.pointsA : g.pointsB;
            int32_t tossUpPoints = 0;
            int32_t heard = 0;
            const int rows = 4 + draw.below(2);
            // Rows count from 1, as rowPoints is given the same k; slot 0 is left as it was.
            for (int k = 1; k <= rows; ++k) {
                player[size_t(k)] = (k - 1 + draw.below(3)) % size.playersPerTeam;
                // A fifth row counts as half a game.
                gp[size_t(k)] = k == 5 ? 0.5 : 1.0;
                for (size_t v = 0; v < 3; ++v) counts[v][size_t(k)] = draw.below(v == 1 ? 4 : 2);
                points[size_t(k)] = rowPoints(t.questionValues, counts, k);
                tossUpPoints += points[size_t(k)];
                // Only the 15s and 10s earn a bonus; the -5 count is left out.
                heard += counts[0][size_t(k)] + counts[1][size_t(k)];
            }
            // At most 30 points for each bonus heard, in tens: 4 heard draws from 0 to 12, so 0 to
            // 120 points.
            const int32_t bonus = 10 * draw.below(3 * heard + 1);
            const int32_t lightning = 10 * draw.below(5);
            const int32_t bouncebackPoints = 10 * draw.below(3);
            const float bouncebacksHeard = float(draw.below(4));
            if (side == 0) {
                g.bonusesHeardA = heard, g.bonusPointsA = bonus, g.lightningA = lightning;
                g.bouncebackPointsA = bouncebackPoints, g.bouncebacksHeardA = bouncebacksHeard;
            } else {
                g.bonusesHeardB = heard, g.bonusPointsB = bonus, g.lightningB = lightning;
                g.bouncebackPointsB = bouncebackPoints, g.bouncebacksHeardB = bouncebacksHeard;
            }
            *score[side] = tossUpPoints + bonus + lightning + bouncebackPoints;
        }
        t.games.push_back(std::move(g));
    }
    t.savedGameCount = int32_t(t.games.size());
    return t;
}

void addOverlappingPhases(Tournament& t, int count) {
    const auto teams = int32_t(t.teams.size());
    for (int i = 0; i < count; ++i) {
        // Counted afresh each time, so names go on from the phases already there and each new
        // phase starts one team further on.
        const int32_t first = int32_t(t.phases.size());
        Phase p{"Phase " + std::to_string(first + 1), PhaseKind::Prelims, 1, 3, false, {}};
        // The second team of A is the first of B: with 12 teams and first = 2, A holds 2 and 3, B
        // holds 3 and 4.
        p.pools.push_back({"A", 1, {first % teams, (first + 1) % teams}});
        p.pools.push_back({"B", 2, {(first + 1) % teams, (first + 2) % teams}});
        t.phases.push_back(std::move(p));
    }
}

} // namespace velk::testing
