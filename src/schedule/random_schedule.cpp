#include "schedule/random_schedule.h"

#include "model/number_text.h"
#include "model/text_columns.h"

namespace velk {

namespace {

constexpr int kNone = -1; // no game and no bye yet
constexpr int kBye = 0;   // team numbers are 1-based; 0 stands for a bye

class Search {
public:
    Search(int teams, int rounds, int gamesPerTeam, std::vector<int> byes)
        : m_teams(teams), m_rounds(rounds), m_games(gamesPerTeam),
          m_maxMeetings(gamesPerTeam / teams + 1), m_byes(std::move(byes)),
          m_partner(size_t(rounds), std::vector<int>(size_t(teams) + 1, kNone)),
          m_byesGiven(size_t(rounds), 0), m_gamesInRound(size_t(rounds), 0),
          m_played(size_t(teams) + 1, 0),
          m_meetings(size_t(teams + 1) * size_t(teams + 1), 0) {}

    // Depth-first, with an explicit stack: a level per team to place, each trying the
    // T + 1 candidates from a random start.
    bool run(const RandomDraw& draw, const CancelCheck& cancelled) {
        struct Level {
            int round, team, start, tried, chosen;
        };
        std::vector<Level> stack;
        uint64_t steps = 0;
        bool descend = true;
        for (;;) {
            if (cancelled && (++steps & 0xfff) == 1 && cancelled()) return false;
            if (descend) {
                // Every place before the deepest level's is filled, so the scan starts there.
                int round = stack.empty() ? 0 : stack.back().round;
                int team = stack.empty() ? 1 : stack.back().team;
                if (!nextOpen(round, team)) return true;
                stack.push_back({round, team, int(draw() % uint32_t(m_teams + 1)), 0, kNone});
            } else {
                if (stack.empty()) return false;
                Level& back = stack.back();
                undo(back.round, back.team, back.chosen);
                back.chosen = kNone;
            }
            Level& level = stack.back();
            descend = false;
            while (level.tried <= m_teams) {
                const int b = (level.start + level.tried) % (m_teams + 1);
                ++level.tried;
                if (allowed(level.round, level.team, b)) {
                    enter(level.round, level.team, b);
                    level.chosen = b;
                    descend = true;
                    break;
                }
            }
            if (!descend) {
                stack.pop_back();
                if (stack.empty()) return false;
            }
        }
    }

    // The later team of the list first, then the earlier one.
    std::vector<std::pair<int, int>> gamesOf(int round) const {
        std::vector<std::pair<int, int>> games;
        const auto& partner = m_partner[size_t(round)];
        for (int k = 2; k <= m_teams; ++k)
            for (int l = 1; l < k; ++l)
                if (partner[size_t(k)] == l) games.emplace_back(k, l);
        return games;
    }

private:
    // The first place at or after (round, team) without a game or a bye.
    bool nextOpen(int& round, int& team) const {
        for (int r = round, k = team; r < m_rounds; ++r, k = 1)
            for (; k <= m_teams; ++k)
                if (m_partner[size_t(r)][size_t(k)] == kNone) {
                    round = r, team = k;
                    return true;
                }
        return false;
    }

    int& meetings(int a, int b) { return m_meetings[size_t(a) * size_t(m_teams + 1) + size_t(b)]; }

    bool allowed(int r, int k, int b) {
        const size_t round = size_t(r);
        if (b == kBye) return m_byesGiven[round] + 1 <= m_byes[round];
        return b > k && m_partner[round][size_t(b)] == kNone && meetings(k, b) < m_maxMeetings &&
               2 * m_gamesInRound[round] + 2 <= m_teams - m_byes[round] &&
               m_played[size_t(k)] < m_games && m_played[size_t(b)] < m_games;
    }

    void enter(int r, int k, int b) {
        const size_t round = size_t(r);
        m_partner[round][size_t(k)] = b;
        if (b == kBye) {
            ++m_byesGiven[round];
            return;
        }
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
            return;
        }
        m_partner[round][size_t(b)] = kNone;
        --m_gamesInRound[round];
        --m_played[size_t(k)], --m_played[size_t(b)];
        --meetings(k, b), --meetings(b, k);
    }

    int m_teams, m_rounds, m_games, m_maxMeetings;
    std::vector<int> m_byes;
    std::vector<std::vector<int>> m_partner; // [round][team]: opponent, kBye or kNone
    std::vector<int> m_byesGiven, m_gamesInRound, m_played;
    std::vector<int> m_meetings;
};

} // namespace

std::vector<std::string> buildRandomSchedule(const Tournament& t, const RandomDraw& draw,
                                             const CancelCheck& cancelled) {
    std::vector<std::string> out;
    const TourneyFormat& f = t.format;
    // Settings the search cannot work with are explained rather than run.
    if (f.randomRounds < 0) out.emplace_back("Number of rounds below 0: treated as 0");
    if (f.randomRounds > kMaxRandomRounds) {
        out.push_back("Number of rounds above " + formatInt(kMaxRandomRounds) +
                      ": choose fewer rounds");
        return out;
    }
    const bool limited = !f.randomNoRoomLimit;
    if (limited && f.randomRooms < 1) out.emplace_back("Room limit below 1: no room for a game");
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
