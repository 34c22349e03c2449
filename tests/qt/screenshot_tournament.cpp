/*
 * Builds a finished eight-team tournament, and two match texts for one more round, from fixed
 * tables and a seeded random generator. springOpen sets up the teams, pools and phases, then calls
 * play for each pairing; play has playSide fill in both sides and keeps the result only if the
 * stronger team won. One generator runs through all the games, so adding, removing or reordering a
 * draw changes the box scores that come after it. roomFiles draws nothing and writes its JSON from
 * literal numbers.
 */
#include "screenshot_tournament.h"

#include "model/game_arithmetic.h"

#include <algorithm>
#include <random>

namespace velk::screenshots {

namespace {

// Each row is the team's name followed by its five players. The row's index is the team number
// used by kStrength and the pools below, so reordering rows means changing those too.
const std::vector<std::vector<std::string>> kTeams = {
    {"Lakeview A", "Ana Ruiz", "Ben Okafor", "Cleo Park", "Dev Patel", "Eve Santos"},
    {"Hill Prep", "Gus Hart", "Eli Moss", "Fay Lin", "Hugo Brandt", "Iris Chen"},
    {"Oak Ridge", "Ola Kim", "Jae Sung", "Kofi Mensah", "Lena Vogel", "Max Ortiz"},
    {"River Gold", "Ike Bell", "Nora Quinn", "Omar Haddad", "Pia Novak", "Quinn Reyes"},
    {"Cedar Grove", "Rosa Diaz", "Sam Whitfield", "Tara Singh", "Uma Rao", "Victor Lund"},
    {"North Shore", "Wes Carter", "Xena Fox", "Yusuf Ali", "Zara Kahn", "Abel Moreau"},
    {"Maple Heights", "Bea Nilsen", "Cal Ortega", "Dara Flynn", "Emil Sato", "Flora Baptiste"},
    {"Stonebridge", "Gia Russo", "Hank Mills", "Ines Duarte", "Jon Abara", "Kira Holm"},
};
// How strong each team is; the stronger team of a game wins it.
const int kStrength[] = {8, 7, 5, 6, 4, 3, 2, 1};

// One side's box score: `gets` toss-ups and `negs` negs among the four players who sit at the
// table, the bonuses the gets earned, and the score they all add up to.
void playSide(std::mt19937& draw, const QuestionValues& values, int team, int round, int gets,
              int negs, int strength, GameStats& g, bool sideA) {
    // Everything below writes through these references, so the same code serves either side.
    // Counts are indexed by kind, then by row: kinds 0 and 1 are gets, kind 2 is negs.
    auto& players = sideA ? g.playerA : g.playerB;
    auto& gp = sideA ? g.gpA : g.gpB;
    auto& counts = sideA ? g.tossUpsA : g.tossUpsB;
    auto& points = sideA ? g.pointsA : g.pointsB;
    // Team 3 in round 4 gives 7 % 5 = 2, so player 2 sits out and rows 1 to 4 hold players 0, 1, 3
    // and 4.
    const int sitting = (round + team) % 5; // one of the five sits out each round
    int row = 1;
    for (int p = 0; p < 5; ++p) {
        if (p == sitting) continue;
        players[size_t(row)] = p;
        gp[size_t(row)] = 1;
        ++row;
    }
    // Draws a table row, not a player number, so a count can't land on the player sitting out.
    std::uniform_int_distribution<int> who(1, 4);
    std::uniform_int_distribution<int> percent(0, 99);
    for (int i = 0; i < gets; ++i) counts[percent(draw) < 30 ? 0 : 1][size_t(who(draw))]++;
    for (int i = 0; i < negs; ++i) counts[2][size_t(who(draw))]++;
    for (int k = 1; k <= 4; ++k) points[size_t(k)] = rowPoints(values, counts, k);
    // Needs the finished counts: the number of bonuses follows from the gets.
    const int heard = bonusesEarned(values, counts);
    int bonus = 0;
    for (int b = 0; b < heard; ++b) {
        // The stronger the team, the more parts of each bonus it converts.
        int parts = 0;
        // Strength 8 converts a part 88 times in 100, strength 1 only 46. A bonus is worth 0, 10,
        // 20 or 30.
        for (int part = 0; part < 3; ++part) parts += percent(draw) < 40 + 6 * strength ? 1 : 0;
        bonus += 10 * parts;
    }
    (sideA ? g.bonusesHeardA : g.bonusesHeardB) = heard;
    (sideA ? g.bonusPointsA : g.bonusPointsB) = bonus;
    (sideA ? g.scoreA : g.scoreB) = tossUpPoints(values, counts) + bonus;
}

// Draws whole games until one has the stronger team ahead and no tie. Each try starts from an
// empty GameStats, because playSide adds to the counts, and the generator is taken by reference,
// so a retry sees new numbers.
GameStats play(std::mt19937& draw, const QuestionValues& values, int a, int b, int round,
               const std::string& id) {
    for (;;) {
        GameStats g;
        g.teamA = a;
        g.teamB = b;
        g.round = round;
        g.gameId = id;
        g.tossUpsHeard = 20;
        const int edge = kStrength[a] - kStrength[b];
        std::uniform_int_distribution<int> swing(-2, 2);
        // With strengths 8 and 1 the edge is 7, so 9 + 7 + 2 = 18 is cut to 15, and side B gets 2
        // or 3. The two never add up to more than 18, within the 20 toss-ups heard.
        const int getsA = std::clamp(9 + edge + swing(draw), 3, 15);
        const int getsB = std::clamp(18 - getsA - std::uniform_int_distribution<int>(0, 2)(draw), 2, 15);
        std::uniform_int_distribution<int> negs(0, 3);
        playSide(draw, values, a, round, getsA, negs(draw), kStrength[a], g, true);
        playSide(draw, values, b, round, getsB, negs(draw), kStrength[b], g, false);
        if ((g.scoreA > g.scoreB) == (edge > 0) && g.scoreA != g.scoreB) return g;
    }
}

} // namespace

Tournament springOpen() {
    Tournament t;
    applyTournamentOptions(t, TournamentOptions{});
    t.format.useDivisions = 0;
    t.format.useStyleSheet = 0;
    t.format.tournamentName = "Spring Open";
    t.teams = kTeams;
    t.teamDivision.assign(t.teams.size(), -1);
    t.teamExhibition.assign(t.teams.size(), 0);
    // The playoff pools are written by hand and agree with the prelims only because strength
    // decides every game: Pool A finishes 0, 2, 4, 6 and Pool B 1, 3, 5, 7. A change to kStrength
    // or the prelim pools may call for new playoff pools.
    t.phases = {
        {"Prelims", PhaseKind::Prelims, 1, 3, false,
         {{"Pool A", 1, {0, 2, 4, 6}}, {"Pool B", 1, {1, 3, 5, 7}}}},
        {"Playoffs", PhaseKind::Playoffs, 4, 5, true,
         {{"Championship", 1, {0, 2, 1, 3}}, {"Consolation", 2, {4, 6, 5, 7}}}},
    };
    t.advanceRules = {{1, 1, 2, 0, 0}, {1, 3, 4, 1, 0}};
    // The fixed seed repeats the same games on each run with the same standard library; the
    // distributions may draw differently in another.
    std::mt19937 draw(2025);
    const QuestionValues& values = t.questionValues;
    int id = 1;
    // The prelims: a round robin in each pool of four.
    const int pairs[3][2][2] = {{{0, 1}, {2, 3}}, {{0, 2}, {1, 3}}, {{0, 3}, {1, 2}}};
    // The pairs are positions in the pool, not team numbers: {0, 2} in Pool B is team 1 against
    // team 5. The ids run on across both phases, 1 to 12 here and 13 to 20 in the playoffs.
    for (int round = 1; round <= 3; ++round)
        for (const PhasePool& pool : t.phases[0].pools)
            for (const auto& pair : pairs[round - 1])
                t.games.push_back(play(draw, values, pool.teams[size_t(pair[0])],
                                       pool.teams[size_t(pair[1])], round,
                                       "R" + std::to_string(round) + "-" + std::to_string(id++)));
    // The playoffs: each team meets the two of the other prelim pool in its playoff pool.
    const int crossings[2][2][2] = {{{0, 2}, {1, 3}}, {{0, 3}, {1, 2}}};
    // This relies on each playoff pool listing two teams from one prelim pool, then two from the
    // other. Positions 0 and 1, or 2 and 3, have already met and are not paired again.
    for (int round = 4; round <= 5; ++round)
        for (const PhasePool& pool : t.phases[1].pools)
            for (const auto& pair : crossings[round - 4])
                t.games.push_back(play(draw, values, pool.teams[size_t(pair[0])],
                                       pool.teams[size_t(pair[1])], round,
                                       "R" + std::to_string(round) + "-" + std::to_string(id++)));
    t.savedGameCount = int32_t(t.games.size());
    return t;
}

std::vector<std::pair<std::string, std::string>> roomFiles() {
    // Tens come before powers in the arguments, though the JSON lists the 15s first. Names go in
    // unescaped, so they can't hold a quote or a backslash.
    auto player = [](const std::string& name, int tens, int powers) {
        return R"({"player": {"name": ")" + name + R"("}, "tossups_heard": 20, "answer_counts": [)" +
               R"({"answer": {"value": 15}, "number": )" + std::to_string(powers) + "}, " +
               R"({"answer": {"value": 10}, "number": )" + std::to_string(tens) + "}]}";
    };
    // The rows arrive already joined by commas. No total score is written, only the bonus points
    // and each player's counts.
    auto match = [](const std::string& id, const std::string& a, int bonusA,
                    const std::string& rowsA, const std::string& b, int bonusB,
                    const std::string& rowsB) {
        return R"({"_round": 6, "serial": ")" + id + R"(", "tossups_read": 20, "match_teams": [)"
               R"({"team": {"name": ")" + a + R"("}, "bonus_points": )" + std::to_string(bonusA) +
               R"(, "match_players": [)" + rowsA + "]}, " + R"({"team": {"name": ")" + b +
               R"("}, "bonus_points": )" + std::to_string(bonusB) + R"(, "match_players": [)" +
               rowsB + "]}]}";
    };
    // The names that differ from kTeams are needed: one player in each file and a school in the
    // second. With them corrected, the import would have no unknown names to show. The serials
    // carry on from game 20.
    return {
        {"/rooms/round6-library.qbj",
         match("R6-21", "Lakeview A", 150,
               player("Ana Ruiz", 3, 2) + ", " + player("Ben Okafor", 2, 0) + ", " +
                   player("Cleo Park", 1, 1) + ", " + player("Dev Patel", 1, 0),
               "Hill Prep", 90,
               player("Gus Hart", 3, 1) + ", " + player("Eli Moss", 1, 0) + ", " +
                   player("Fay Lin", 1, 0) + ", " + player("Jo Lee", 0, 0))},
        {"/rooms/round6-gym.qbj",
         match("R6-22", "Oak Ridge", 120,
               player("Ola Kim", 2, 1) + ", " + player("Jae Sung", 2, 0) + ", " +
                   player("Kofi Mensah", 1, 1) + ", " + player("Maya Ortiz", 1, 0),
               "Rivr Gold", 100,
               player("Ike Bell", 2, 1) + ", " + player("Nora Quinn", 2, 0) + ", " +
                   player("Omar Haddad", 1, 0) + ", " + player("Pia Novak", 0, 1))},
    };
}

} // namespace velk::screenshots
