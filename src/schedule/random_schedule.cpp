#include "schedule/random_schedule.h"

#include "model/number_text.h"
#include "model/text_columns.h"

#include <algorithm>

namespace velk {

namespace {

constexpr int kNone = -1; // no game and no bye yet
constexpr int kBye = 0;   // team numbers are 1-based; 0 stands for a bye

// How much work the search may do, counted in candidates tried. A round that takes more than
// a few passes over every candidate of every place has lost its way in a corner (the last
// teams of the round have all met); it is begun again with new draws, and after several such
// failures the whole schedule is. All together stay well under a second at any size a
// tournament has, also when no schedule exists.
constexpr uint64_t kRoundPasses = 2;
constexpr int kRoundTries = 20;
constexpr uint64_t kTotalBudget = 30'000'000;

// Randomised depth-first search over the round tables, round by round and within a round
// from the lowest team number. Besides the rules of a schedule it looks ahead: a team takes
// no more byes than R - G, and a choice that leaves a round more teams that must sit out (or
// must play) than it has byes (or places in games) is refused at once instead of being found
// out teams later.
class Search {
  public:
    Search(int teams, int rounds, int gamesPerTeam, std::vector<int> byes)
        : m_teams(teams), m_rounds(rounds), m_games(gamesPerTeam),
          m_maxMeetings(gamesPerTeam / teams + 1), m_byes(std::move(byes)),
          m_partner(size_t(rounds), std::vector<int>(size_t(teams) + 1, kNone)),
          m_byesGiven(size_t(rounds), 0), m_gamesInRound(size_t(rounds), 0),
          m_mustSitOut(size_t(rounds), 0), m_mustPlay(size_t(rounds), 0),
          m_played(size_t(teams) + 1, 0), m_byesTaken(size_t(teams) + 1, 0),
          m_meetings(size_t(teams + 1) * size_t(teams + 1), 0) {}

    // False when no schedule was found: none exists, the budget ran out or the user cancelled.
    bool run(const RandomDraw& draw, const CancelCheck& cancelled) {
        if (!possible()) return false;
        const uint64_t candidates = uint64_t(m_teams) * uint64_t(m_teams + 1);
        const uint64_t roundBudget = kRoundPasses * candidates;
        const uint64_t totalBudget = std::max(kTotalBudget, 2 * uint64_t(m_rounds) * candidates);
        uint64_t spent = 0;
        int round = 0, failures = 0;
        while (round < m_rounds) {
            if (spent >= totalBudget) {
                clear();
                return rotate(draw);
            }
            uint64_t tried = 0;
            const Outcome outcome = fillRound(round, draw, cancelled,
                                              std::min(roundBudget, totalBudget - spent), tried);
            spent += tried;
            if (outcome == Outcome::Found) {
                ++round, failures = 0;
            } else if (outcome == Outcome::Cancelled) {
                return false;
            } else if (outcome == Outcome::Exhausted && round == 0) {
                return false; // not even a first round fits the rules
            } else if (outcome == Outcome::Exhausted || ++failures > kRoundTries) {
                clear();
                round = 0;
                failures = 0;
            }
        }
        return true;
    }

    // The later team of the list first, then the earlier one.
    std::vector<std::pair<int, int>> gamesOf(int round) const {
        std::vector<std::pair<int, int>> games;
        const auto& partner = m_partner[size_t(round)];
        for (int k = 2; k <= m_teams; ++k)
            if (partner[size_t(k)] >= 1 && partner[size_t(k)] < k)
                games.emplace_back(k, partner[size_t(k)]);
        return games;
    }

  private:
    enum class Outcome { Found, Exhausted, OutOfBudget, Cancelled };

    // Where the search fails for want of room, with an even number of teams that all play in
    // every round (nearly every pair meets as often as allowed), the circle method builds the
    // schedule: one team stays put while the others rotate, so that T - 1 rounds bring every
    // pair together once. The teams take random places and the rounds a random order.
    bool rotate(const RandomDraw& draw) {
        const int n = m_teams;
        if (n % 2 != 0) return false;
        for (int b : m_byes)
            if (b != 0) return false;
        const int spokes = n - 1;
        if ((m_rounds + spokes - 1) / spokes > m_maxMeetings) return false;
        std::vector<int> place(size_t(n), 0);
        std::vector<int> order(size_t(spokes), 0);
        for (int i = 0; i < n; ++i)
            place[size_t(i)] = i + 1;
        for (int i = 0; i < spokes; ++i)
            order[size_t(i)] = i;
        auto shuffle = [&](std::vector<int>& list) {
            for (size_t i = list.size(); i > 1; --i)
                std::swap(list[i - 1], list[draw() % uint32_t(i)]);
        };
        shuffle(place);
        shuffle(order);
        for (int r = 0; r < m_rounds; ++r) {
            const int turn = order[size_t(r % spokes)];
            enter(r, place[size_t(turn)], place[size_t(spokes)]);
            for (int i = 1; i < n / 2; ++i)
                enter(r, place[size_t((turn + i) % spokes)],
                      place[size_t((turn - i + spokes) % spokes)]);
        }
        return true;
    }

    // Every team plays G games against T - 1 others, each at most maxMeetings times.
    bool possible() const {
        if (int64_t(m_games) > int64_t(m_maxMeetings) * (m_teams - 1)) return false;
        for (int b : m_byes)
            if (b < 0 || b > m_teams) return false;
        return true;
    }

    // Fills round r, the rounds before it being complete, with an explicit stack: a level per
    // place, each trying the T + 1 candidates from a random start. Exhausted means no way to
    // fill it exists after the rounds before; a round not filled is left empty.
    Outcome fillRound(int r, const RandomDraw& draw, const CancelCheck& cancelled, uint64_t budget,
                      uint64_t& tried) {
        struct Level {
            int team, start, tried, chosen;
        };
        std::vector<Level> stack;
        countRound(r);
        uint64_t steps = 0;
        bool descend = true;
        for (;;) {
            if (cancelled && (++steps & 0xfff) == 1 && cancelled()) {
                emptyRound(r);
                return Outcome::Cancelled;
            }
            if (tried >= budget) {
                for (; !stack.empty(); stack.pop_back())
                    if (stack.back().chosen != kNone)
                        undo(r, stack.back().team, stack.back().chosen);
                return Outcome::OutOfBudget;
            }
            if (descend) {
                int team = stack.empty() ? 1 : stack.back().team;
                if (!nextOpen(r, team)) return Outcome::Found;
                stack.push_back({team, int(draw() % uint32_t(m_teams + 1)), 0, kNone});
            } else {
                Level& back = stack.back();
                undo(r, back.team, back.chosen);
                back.chosen = kNone;
            }
            Level& level = stack.back();
            descend = false;
            while (level.tried <= m_teams) {
                const int b = (level.start + level.tried) % (m_teams + 1);
                ++level.tried;
                ++tried;
                if (allowed(r, level.team, b)) {
                    enter(r, level.team, b);
                    level.chosen = b;
                    descend = true;
                    break;
                }
            }
            if (!descend) {
                stack.pop_back();
                if (stack.empty()) return Outcome::Exhausted;
            }
        }
    }

    void emptyRound(int r) {
        for (int k = 1; k <= m_teams; ++k) {
            const int b = m_partner[size_t(r)][size_t(k)];
            if (b != kNone && (b == kBye || b > k)) undo(r, k, b);
        }
    }

    void clear() {
        for (auto& round : m_partner)
            std::fill(round.begin(), round.end(), kNone);
        for (auto* list : {&m_byesGiven, &m_gamesInRound, &m_played, &m_byesTaken, &m_meetings})
            std::fill(list->begin(), list->end(), 0);
    }

    // The first team from `team` on without a game or a bye in round r.
    bool nextOpen(int r, int& team) const {
        for (int k = team; k <= m_teams; ++k)
            if (m_partner[size_t(r)][size_t(k)] == kNone) {
                team = k;
                return true;
            }
        return false;
    }

    int& meetings(int a, int b) { return m_meetings[size_t(a) * size_t(m_teams + 1) + size_t(b)]; }

    // Whether a team has all its games (it sits out the rest) or all its byes (it plays the
    // rest). Both stay fixed for the teams still open in a round while that round is filled.
    bool mustSitOut(int k) const { return m_played[size_t(k)] == m_games; }
    bool mustPlay(int k) const { return m_byesTaken[size_t(k)] == m_rounds - m_games; }

    // The open teams of a round that must sit out or must play, counted when its first place
    // is filled; enter and undo keep the counts.
    void countRound(int r) {
        int sitOut = 0, play = 0;
        for (int k = 1; k <= m_teams; ++k) {
            sitOut += mustSitOut(k);
            play += mustPlay(k);
        }
        m_mustSitOut[size_t(r)] = sitOut;
        m_mustPlay[size_t(r)] = play;
    }

    void leaveOpen(int r, int k, int change) {
        if (mustSitOut(k)) m_mustSitOut[size_t(r)] += change;
        if (mustPlay(k)) m_mustPlay[size_t(r)] += change;
    }

    bool allowed(int r, int k, int b) {
        const size_t round = size_t(r);
        const int open = m_teams - 2 * m_gamesInRound[round] - m_byesGiven[round];
        const int byesLeft = m_byes[round] - m_byesGiven[round];
        int sitOut = m_mustSitOut[round] - mustSitOut(k);
        int play = m_mustPlay[round] - mustPlay(k);
        if (b == kBye) {
            if (byesLeft < 1 || mustPlay(k)) return false;
            // The teams still open after this one against the byes and places left.
            return sitOut <= byesLeft - 1 && play <= (open - 1) - (byesLeft - 1);
        }
        if (!(b > k && m_partner[round][size_t(b)] == kNone && meetings(k, b) < m_maxMeetings &&
              2 * m_gamesInRound[round] + 2 <= m_teams - m_byes[round] &&
              m_played[size_t(k)] < m_games && m_played[size_t(b)] < m_games))
            return false;
        sitOut -= mustSitOut(b);
        play -= mustPlay(b);
        return sitOut <= byesLeft && play <= (open - 2) - byesLeft;
    }

    void enter(int r, int k, int b) {
        const size_t round = size_t(r);
        leaveOpen(r, k, -1);
        m_partner[round][size_t(k)] = b;
        if (b == kBye) {
            ++m_byesGiven[round];
            ++m_byesTaken[size_t(k)];
            return;
        }
        leaveOpen(r, b, -1);
        m_partner[round][size_t(b)] = k;
        ++m_gamesInRound[round];
        ++m_played[size_t(k)], ++m_played[size_t(b)];
        ++meetings(k, b), ++meetings(b, k);
    }

    void undo(int r, int k, int b) {
        const size_t round = size_t(r);
        m_partner[round][size_t(k)] = kNone;
        if (b == kBye) {
            --m_byesGiven[round];
            --m_byesTaken[size_t(k)];
            leaveOpen(r, k, 1);
            return;
        }
        m_partner[round][size_t(b)] = kNone;
        --m_gamesInRound[round];
        --m_played[size_t(k)], --m_played[size_t(b)];
        --meetings(k, b), --meetings(b, k);
        leaveOpen(r, k, 1);
        leaveOpen(r, b, 1);
    }

    int m_teams, m_rounds, m_games, m_maxMeetings;
    std::vector<int> m_byes;
    std::vector<std::vector<int>> m_partner; // [round][team]: opponent, kBye or kNone
    std::vector<int> m_byesGiven, m_gamesInRound, m_mustSitOut, m_mustPlay;
    std::vector<int> m_played, m_byesTaken;
    std::vector<int> m_meetings;
};

} // namespace

Status randomScheduleAllowed(const TourneyFormat& f) {
    if (f.randomRounds > kMaxRandomRounds)
        return Status::failure("Number of rounds above " + formatInt(kMaxRandomRounds) +
                               ": choose fewer rounds");
    if (!f.randomNoRoomLimit && f.randomRooms < 1)
        return Status::failure("Room limit below 1: no room for a game");
    return {};
}

std::vector<std::string> buildRandomSchedule(const Tournament& t, const RandomDraw& draw,
                                             const CancelCheck& cancelled) {
    std::vector<std::string> out;
    const TourneyFormat& f = t.format;
    // Settings the search cannot work with are explained rather than run.
    if (f.randomRounds < 0) out.emplace_back("Number of rounds below 0: treated as 0");
    if (Status allowed = randomScheduleAllowed(f); !allowed.ok()) {
        out.push_back(std::move(allowed.error));
        // Without a room each pool says it has no games; too many rounds end the text here.
        if (f.randomRounds > kMaxRandomRounds) return out;
    }
    const bool limited = !f.randomNoRoomLimit;
    const int rounds = std::max(0, f.randomRounds);

    for (const Pool& pool : schedulePools(t)) {
        if (pool.divisionName) out.push_back(*pool.divisionName);
        const int teams = int(pool.teamNames.size());
        if (teams < 2) {
            out.insert(out.end(), {"Too few teams", " ", " "});
            break;
        }
        int rooms = teams / 2;
        if (limited && f.randomRooms < rooms) rooms = std::max(0, f.randomRooms);
        int games = int((2 * uint32_t(rounds) * uint32_t(rooms)) / uint32_t(teams));
        if (games % 2 == 1 && teams % 2 == 1) --games;
        if (games < 1) {
            out.emplace_back("Cannot give each team exactly one game");
            break;
        }
        std::vector<int> byes(size_t(rounds), teams - 2 * rooms);
        int remaining = 2 * rounds * rooms - teams * games;
        for (int r = rounds - 1; remaining > 0; r = r == 0 ? rounds - 1 : r - 1) {
            byes[size_t(r)] += 2;
            remaining -= 2;
        }
        Search search(teams, rounds, games, std::move(byes));
        if (search.run(draw, cancelled)) {
            for (int r = 0; r < rounds; ++r) {
                out.emplace_back(" ");
                out.push_back("Round " + alignRight(formatInt(r + 1), 3));
                for (const auto& [k, l] : search.gamesOf(r))
                    out.push_back(pool.teamNames[size_t(k - 1)] + " vs. " +
                                  pool.teamNames[size_t(l - 1)]);
            }
        } else {
            out.emplace_back("Could not create a schedule");
        }
        out.insert(out.end(), {" ", " "});
    }
    return out;
}

} // namespace velk
