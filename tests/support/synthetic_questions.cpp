/*
 * Generates a tournament with packets, teams and question-by-question games from one seeded stream
 * of draws. makeQuestionSet first makes the packets and rosters, then for each game takes the
 * teams from pairing, draws the buzzes with addBuzzes and the bonus parts itself, and last adds up
 * the box score from those questions, so the two agree. Since every draw comes from the same
 * stream, adding, removing or reordering one changes all that follows it.
 */
#include "synthetic_questions.h"

#include "synthetic_draw.h"
#include "model/game_sides.h"

#include <string>

namespace velk::testing {

namespace {

constexpr int kTeamsPerSite = 8;
constexpr int kRounds = 5;
constexpr int kQuestions = 20;
constexpr int kPlayers = 4;

const char* const kCategories[] = {"Literature", "History", "Science", "Fine Arts",
                                   "Religion",   "Mythology", "Philosophy", "Geography"};

// Toss-ups and bonuses are made in pairs, 22 of each, so the replacements are toss-ups 21 and 22.
// The bonus category runs three places ahead of the toss-up's: the first pair is Literature with
// Fine Arts. The 8 must stay the length of kCategories.
Packet packet(int round) {
    Packet p;
    p.name = "Round " + std::to_string(round);
    for (int q = 0; q < kQuestions + 2; ++q) { // two replacements at the end
        PacketTossup& t = p.tossups.emplace_back();
        t.answer = "Answer " + std::to_string(round) + "-" + std::to_string(q + 1);
        t.category = kCategories[q % 8];
        t.subcategory = "Part " + std::to_string(q % 3 + 1);
        t.words = 100 + q;
        PacketBonus& b = p.bonuses.emplace_back();
        b.category = kCategories[(q + 3) % 8];
        for (const char* difficulty : {"e", "m", "h"})
            b.parts.push_back({"Part answer", 10, difficulty});
    }
    return p;
}

// The games of one round of a round robin of eight: team i meets the team across the circle.
std::pair<int, int> pairing(int round, int game) {
    // Team 0 stays put while the other seven move one place a round, so the 7 is kTeamsPerSite -
    // 1. Round 1 gives 0-1, 2-7, 3-6 and 4-5; no pairing comes back within seven rounds.
    const auto spot = [round](int i) { return i == 0 ? 0 : (i - 1 + round) % 7 + 1; };
    return {spot(game), spot(kTeamsPerSite - 1 - game)};
}

// Two to four buzzes, three on average, along the text: negs and 0-point buzzes, then the
// correct one (a power when it comes in the first half), which earns the bonus.
void addBuzzes(Draw& draw, QuestionRead& q) {
    const int count = 2 + draw.below(3);
    int side = draw.below(2);
    int word = 0;
    // Runs one time fewer than count, leaving the last buzz for the correct answer. Sides
    // alternate, so after three misses starting with side 0 the toss-up goes to side 1.
    for (int i = 0; i + 1 < count; ++i) {
        word += 5 + draw.below(25);
        q.buzzes.push_back({side, draw.below(kPlayers), draw.chance(60) ? -5 : 0, word});
        side = 1 - side;
    }
    word += 5 + draw.below(25);
    q.buzzes.push_back({side, draw.below(kPlayers), word < 50 ? 15 : 10, word});
    q.controllingSide = side;
}

} // namespace

Tournament makeQuestionSet(int sites) {
    // The number of sites is part of the seed, so a smaller set is not the beginning of a larger
    // one.
    Draw draw(20270103u + uint32_t(sites));
    Tournament t;
    applyTournamentOptions(t, TournamentOptions{});
    t.format.tournamentName = "Question Set at " + std::to_string(sites) + " Sites";
    t.format.allRounds = 1;
    for (int round = 1; round <= kRounds; ++round) {
        t.packetNames.push_back("Round " + std::to_string(round));
        t.extras.packets.push_back(packet(round));
    }
    for (int site = 0; site < sites; ++site)
        for (int team = 0; team < kTeamsPerSite; ++team) {
            std::vector<std::string> roster{"Site " + std::to_string(site + 1) + " Team " +
                                            std::to_string(team + 1)};
            for (int p = 0; p < kPlayers; ++p)
                roster.push_back("Player " + std::to_string(site + 1) + "-" +
                                 std::to_string(team + 1) + "-" + std::to_string(p + 1));
            t.teams.push_back(std::move(roster));
            // Division and exhibition flag get one entry for each team, in step with t.teams.
            t.teamDivision.push_back(-1);
            t.teamExhibition.push_back(0);
        }
    for (int site = 0; site < sites; ++site)
        for (int round = 1; round <= kRounds; ++round)
            for (int game = 0; game < kTeamsPerSite / 2; ++game) {
                const auto [a, b] = pairing(round, game);
                GameStats g;
                g.round = round;
                // Teams were added site by site, so team 3 of the second site is 1 * 8 + 3 = 11.
                g.teamA = site * kTeamsPerSite + a;
                g.teamB = site * kTeamsPerSite + b;
                g.tossUpsHeard = kQuestions;
                g.gameId = std::to_string(site + 1) + "-" + std::to_string(round) + "-" +
                           std::to_string(game + 1);
                g.extras.packet = "Round " + std::to_string(round);
                // The scores are built up by adding below, so they have to start at 0.
                g.scoreA = g.scoreB = 0;
                for (const Side side : kSides)
                    for (int p = 0; p < kPlayers; ++p) {
                        // Box score rows start at 1 while players count from 0, hence the p + 1
                        // here and the buzz.player + 1 further down.
                        playersOf(g, side)[size_t(p + 1)] = p;
                        gpOf(g, side)[size_t(p + 1)] = 1.0;
                    }
                int bonus = 0;
                int replacements = 0; // the packet's two, each read once at most
                for (int n = 1; n <= kQuestions; ++n) {
                    QuestionRead& q = g.extras.questions.emplace_back();
                    q.number = n;
                    q.tossup = n;
                    // Once both replacements are used the draw is skipped too, not just its
                    // result.
                    if (replacements < 2 && draw.chance(2)) {
                        q.tossupReplacement = true;
                        q.replacedTossup = n;
                        // The first replacement read is toss-up 21, the second 22, whichever
                        // questions they stand in for.
                        q.tossup = kQuestions + 1 + replacements++;
                    }
                    addBuzzes(draw, q);
                    if (q.controllingSide < 0) continue;
                    q.bonusRead = true;
                    q.bonus = ++bonus;
                    for (int part = 0; part < 3; ++part) {
                        // The parts get harder: they are scored 70, 50 and 30 percent of the time.
                        const bool scored = draw.chance(70 - 20 * part);
                        // Only a missed part can bounce back, and only then is the second draw
                        // made.
                        q.parts.push_back({scored ? 10 : 0, !scored && draw.chance(20) ? 10 : 0});
                    }
                }
                // The box score follows the buzzes.
                for (const QuestionRead& q : g.extras.questions)
                    for (const QuestionBuzz& buzz : q.buzzes) {
                        const Side side = buzz.side == 0 ? Side::A : Side::B;
                        const size_t row = size_t(buzz.player + 1);
                        const int column = buzz.value == 15   ? 0
                                           : buzz.value == 10 ? 1
                                           : buzz.value == -5 ? 2
                                                              : -1;
                        // A 0-point buzz has column -1 and is counted nowhere.
                        if (column >= 0) ++countsOf(g, side)[size_t(column)][row];
                        pointsOf(g, side)[row] += buzz.value;
                        scoreOf(g, side) += buzz.value;
                    }
                for (const QuestionRead& q : g.extras.questions) {
                    if (q.controllingSide < 0) continue;
                    const Side side = q.controllingSide == 0 ? Side::A : Side::B;
                    ++heardOf(g, side);
                    for (const BonusPartPoints& part : q.parts) {
                        bonusOf(g, side) += part.controlled;
                        scoreOf(g, side) += part.controlled;
                        // Bouncebacks go to the other side's score but not to its bonus points. If
                        // A negs, B gets the toss-up for 10, scores one part and A takes one
                        // bounceback, A gains 5 and B 20.
                        scoreOf(g, otherSide(side)) += part.bounceback;
                    }
                }
                t.games.push_back(std::move(g));
            }
    t.savedGameCount = int32_t(t.games.size());
    return t;
}

} // namespace velk::testing
