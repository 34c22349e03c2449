#include "schedule/phase_schedule.h"

#include "files/name_match.h"
#include "model/number_text.h"
#include "model/phases.h"
#include "model/text_columns.h"
#include "schedule/pools.h"
#include "schedule/round_robin.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <set>

namespace velk {

namespace {

// A game of a pool's own round robin, waiting for a round and a room.
struct PendingGame {
    size_t round; // its round in the pool's round robin, from 0
    size_t place; // its place in that round
    size_t pool;
    int32_t teamA;
    int32_t teamB;
};

// Puts the games into at most `rounds` rounds, no team twice in a round, round by round: each
// round is a matching of the games left in which every team with as many games left as
// rounds left plays; the search backs up when a round cannot be made, and gives up after a
// number of steps. Empty when no such schedule was found.
class RoundSearch {
  public:
    RoundSearch(int teams, const std::vector<RoundRobinGame>& games, int rounds)
        : m_teams(teams), m_rounds(rounds), m_game(size_t(teams) * size_t(teams), -1),
          m_left(size_t(teams), 0), m_busy(size_t(teams), false), m_round(games.size(), -1),
          m_gamesLeft(games.size()) {
        for (size_t i = 0; i < games.size(); ++i) {
            const RoundRobinGame& g = games[i];
            m_game[index(g.first, g.second)] = m_game[index(g.second, g.first)] = int(i);
            ++m_left[size_t(g.first)], ++m_left[size_t(g.second)];
        }
    }

    std::vector<int> run() {
        for (const int left : m_left)
            if (left > m_rounds) return {};
        if (!fill(0, 0)) return {};
        return m_round;
    }

  private:
    static constexpr long kSteps = 400000;

    size_t index(int a, int b) const { return size_t(a) * size_t(m_teams) + size_t(b); }

    // Makes round r from team `from` on; then the rounds after it.
    bool fill(int r, int from) {
        if (++m_steps > kSteps) return false;
        int u = from;
        while (u < m_teams && (m_busy[size_t(u)] || m_left[size_t(u)] == 0))
            ++u;
        if (u == m_teams) return nextRound(r);
        m_busy[size_t(u)] = true;
        for (int v = u + 1; v < m_teams; ++v) {
            const int game = m_game[index(u, v)];
            if (game < 0 || m_round[size_t(game)] >= 0 || m_busy[size_t(v)]) continue;
            play(game, u, v, r);
            if (fill(r, u + 1)) return true;
            unplay(game, u, v);
            if (m_steps > kSteps) break;
        }
        m_busy[size_t(u)] = false;
        // A team sits the round out only when the rounds after it leave room for its games.
        if (m_left[size_t(u)] >= m_rounds - r) return false;
        m_busy[size_t(u)] = true;
        const bool done = fill(r, u + 1);
        m_busy[size_t(u)] = false;
        return done;
    }

    bool nextRound(int r) {
        if (m_gamesLeft == 0) return true;
        if (r + 1 >= m_rounds) return false;
        const std::vector<bool> busy = m_busy;
        std::fill(m_busy.begin(), m_busy.end(), false);
        const bool done = fill(r + 1, 0);
        m_busy = busy;
        return done;
    }

    void play(int game, int u, int v, int r) {
        m_round[size_t(game)] = r;
        m_busy[size_t(v)] = true;
        --m_left[size_t(u)], --m_left[size_t(v)], --m_gamesLeft;
    }
    void unplay(int game, int u, int v) {
        m_round[size_t(game)] = -1;
        m_busy[size_t(v)] = false;
        ++m_left[size_t(u)], ++m_left[size_t(v)], ++m_gamesLeft;
    }

    int m_teams;
    int m_rounds;
    std::vector<int> m_game;  // the game of a pair of teams, -1 for none
    std::vector<int> m_left;  // games a team has without a round
    std::vector<bool> m_busy; // playing (or sitting out) in the round being made
    std::vector<int> m_round; // of each game, -1 while it has none
    size_t m_gamesLeft;
    long m_steps = 0;
};

// The rounds of the games a pool has still to play when some pairs met already: as few as
// the search finds (each team's count of games at the least), else each game in the first
// round where both teams are free.
std::vector<RoundRobinRound> fewestRounds(int teams, const std::vector<RoundRobinGame>& games) {
    std::vector<int> count(size_t(teams), 0);
    for (const RoundRobinGame& g : games)
        ++count[size_t(g.first)], ++count[size_t(g.second)];
    const int most = count.empty() ? 0 : *std::max_element(count.begin(), count.end());
    std::vector<int> round;
    for (int rounds = most; rounds <= most + 1 && round.empty(); ++rounds)
        round = RoundSearch(teams, games, rounds).run();
    if (round.empty()) {
        std::vector<std::set<int>> busy;
        for (const RoundRobinGame& g : games) {
            size_t r = 0;
            while (r < busy.size() && (busy[r].count(g.first) || busy[r].count(g.second)))
                ++r;
            if (r == busy.size()) busy.emplace_back();
            busy[r].insert({g.first, g.second});
            round.push_back(int(r));
        }
    }
    std::vector<RoundRobinRound> rounds;
    for (size_t i = 0; i < games.size(); ++i) {
        if (size_t(round[i]) >= rounds.size()) rounds.resize(size_t(round[i]) + 1);
        rounds[size_t(round[i])].push_back(games[i]);
    }
    return rounds;
}

// The round robin of a pool of `size` teams without the pairs that met already.
std::vector<RoundRobinRound> poolRounds(int size, const std::function<bool(int, int)>& met) {
    std::vector<RoundRobinRound> rounds = roundRobinRounds(size, size / 2);
    std::vector<RoundRobinGame> left;
    for (const RoundRobinRound& round : rounds)
        for (const RoundRobinGame& g : round)
            if (!met(g.first, g.second)) left.push_back(g);
    if (left.size() == size_t(size * (size - 1) / 2)) return rounds;
    return fewestRounds(size, left);
}

std::vector<PendingGame> poolGames(const Tournament& t, int32_t phase) {
    // With carry over, pairs of a pool that met before the phase do not meet again.
    std::set<std::pair<int32_t, int32_t>> met;
    if (t.phases[size_t(phase)].carryOver)
        for (const size_t i : carryOverGames(t, phase))
            met.insert(std::minmax(t.games[i].teamA, t.games[i].teamB));
    std::vector<PendingGame> pending;
    const std::vector<Pool> pools = schedulePools(t, phase);
    for (size_t p = 0; p < pools.size(); ++p) {
        const std::vector<int32_t>& teams = pools[p].teams;
        const int size = int(teams.size());
        if (size < 2) continue;
        const std::vector<RoundRobinRound> rounds = poolRounds(size, [&](int a, int b) {
            return met.count(std::minmax(teams[size_t(a)], teams[size_t(b)])) > 0;
        });
        for (size_t r = 0; r < rounds.size(); ++r)
            for (size_t i = 0; i < rounds[r].size(); ++i)
                pending.push_back({r, i, p, teams[size_t(rounds[r][i].first)],
                                   teams[size_t(rounds[r][i].second)]});
    }
    // Interleaved: round by round, the first game of every pool, then the second, ...
    std::stable_sort(pending.begin(), pending.end(),
                     [](const PendingGame& a, const PendingGame& b) {
                         return a.round != b.round ? a.round < b.round : a.place < b.place;
                     });
    return pending;
}

// The games sorted by round, each round's games in the order they came.
std::vector<ScheduledGame> byRound(std::vector<ScheduledGame> games) {
    std::stable_sort(
        games.begin(), games.end(),
        [](const ScheduledGame& a, const ScheduledGame& b) { return a.round < b.round; });
    return games;
}

// The rooms of the games (sorted by round) in the order they first come.
std::vector<std::string> roomsInOrder(const std::vector<ScheduledGame>& sorted) {
    std::vector<std::string> rooms;
    for (const ScheduledGame& g : sorted)
        if (std::find(rooms.begin(), rooms.end(), g.room) == rooms.end()) rooms.push_back(g.room);
    return rooms;
}

// The room column: the widest room and a space.
int roomWidth(const std::vector<ScheduledGame>& games) {
    size_t width = 0;
    for (const ScheduledGame& g : games)
        width = std::max(width, shownWidth(g.room));
    return int(width) + 1;
}

std::string tiebreakerMark(const ScheduledGame& g) {
    return g.tiebreaker ? " (tiebreaker)" : "";
}

std::string pairing(const Tournament& t, const ScheduledGame& g) {
    return t.teamName(g.teamA) + " vs. " + t.teamName(g.teamB) + tiebreakerMark(g);
}

} // namespace

std::string roomName(const std::vector<std::string>& roomNames, size_t index) {
    if (index < roomNames.size() && !roomNames[index].empty()) return roomNames[index];
    return "Room " + std::to_string(index + 1);
}

std::vector<std::string> roomNamesFromText(std::string_view text) {
    std::vector<std::string> names;
    size_t start = 0;
    for (size_t comma; (comma = text.find(',', start)) != std::string_view::npos; start = comma + 1)
        names.emplace_back(trimmedName(text.substr(start, comma - start)));
    names.emplace_back(trimmedName(text.substr(start)));
    while (!names.empty() && names.back().empty())
        names.pop_back();
    return names;
}

int32_t roomsForOneRound(const Tournament& t, int32_t phase) {
    int32_t rooms = 0;
    for (const Pool& pool : schedulePools(t, phase))
        rooms += int32_t(pool.teams.size() / 2);
    return rooms;
}

PhaseSchedule schedulePhase(const Tournament& t, int32_t phase, int32_t rooms,
                            const std::vector<std::string>& roomNames) {
    PhaseSchedule schedule;
    if (!hasPhase(t, phase)) return schedule;
    if (Status sound = poolsAreSound(t, phase); !sound.ok()) {
        schedule.error = std::move(sound.error);
        return schedule;
    }
    const Phase& p = t.phases[size_t(phase)];
    const size_t limit = rooms < 1 ? std::numeric_limits<size_t>::max() : size_t(rooms);
    std::vector<PendingGame> pending = poolGames(t, phase);
    // Each round takes the waiting games in order whose teams are free, until the rooms are
    // full; the first waiting game always fits, so every round places at least one.
    for (int64_t round = p.firstRound; !pending.empty(); ++round) {
        if (round > kHighestRound) {
            schedule.games.clear();
            schedule.error = "The schedule of phase \"" + p.name + "\" would run past round " +
                             formatCount(kHighestRound) +
                             ", the last round a tournament file holds; give the phase earlier "
                             "rounds.";
            return schedule;
        }
        std::set<int32_t> busy;
        size_t room = 0;
        std::erase_if(pending, [&](const PendingGame& g) {
            if (room == limit || busy.count(g.teamA) || busy.count(g.teamB)) return false;
            busy.insert({g.teamA, g.teamB});
            schedule.games.push_back(
                {int32_t(round), roomName(roomNames, room++), g.teamA, g.teamB, false});
            return true;
        });
    }
    return schedule;
}

void setScheduledGames(Tournament& t, int32_t phase, std::vector<ScheduledGame> games) {
    if (!hasPhase(t, phase)) return;
    const Phase& p = t.phases[size_t(phase)];
    std::set<int32_t> rounds;
    for (const ScheduledGame& g : games)
        rounds.insert(g.round);
    std::erase_if(t.scheduledGames, [&](const ScheduledGame& g) {
        return (g.round >= p.firstRound && g.round <= p.lastRound) || rounds.count(g.round);
    });
    for (ScheduledGame& g : games)
        t.scheduledGames.push_back(std::move(g));
    t.scheduledGames = byRound(std::move(t.scheduledGames));
}

const ScheduledGame* scheduledGameAt(const Tournament& t, int32_t round, std::string_view room) {
    for (const ScheduledGame& g : t.scheduledGames)
        if (g.round == round && g.room == room) return &g;
    return nullptr;
}

std::vector<std::string> scheduledRooms(const Tournament& t, int32_t round) {
    std::vector<ScheduledGame> games;
    for (const ScheduledGame& g : t.scheduledGames)
        if (g.round == round) games.push_back(g);
    return roomsInOrder(games);
}

std::vector<std::string> phaseScheduleText(const Tournament& t, int32_t phase,
                                           const std::vector<ScheduledGame>& games) {
    std::vector<std::string> out;
    if (hasPhase(t, phase)) out.push_back(t.phases[size_t(phase)].name);
    const int width = roomWidth(games);
    int32_t round = std::numeric_limits<int32_t>::min();
    for (const ScheduledGame& g : byRound(games)) {
        if (g.round != round) {
            round = g.round;
            out.emplace_back(" ");
            out.push_back(scheduleRoundLabel(round));
        }
        out.push_back(alignLeft(g.room, width) + pairing(t, g));
    }
    return out;
}

std::vector<std::string> roomScheduleText(const Tournament& t,
                                          const std::vector<ScheduledGame>& games) {
    std::vector<std::string> out;
    const std::vector<ScheduledGame> sorted = byRound(games);
    for (const std::string& room : roomsInOrder(sorted)) {
        if (!out.empty()) out.emplace_back(kPageBreakLine);
        out.push_back(room);
        out.emplace_back(" ");
        for (const ScheduledGame& g : sorted)
            if (g.room == room) out.push_back(scheduleRoundLabel(g.round) + "  " + pairing(t, g));
    }
    return out;
}

std::vector<std::string> teamScheduleText(const Tournament& t,
                                          const std::vector<ScheduledGame>& games) {
    std::vector<std::string> out;
    const std::vector<ScheduledGame> sorted = byRound(games);
    const int width = roomWidth(games);
    for (size_t team = 0; team < t.teams.size(); ++team) {
        const int32_t id = int32_t(team);
        std::vector<std::string> lines;
        for (const ScheduledGame& g : sorted) {
            if (g.teamA != id && g.teamB != id) continue;
            const int32_t opponent = g.teamA == id ? g.teamB : g.teamA;
            lines.push_back(scheduleRoundLabel(g.round) + "  " + alignLeft(g.room, width) + "vs. " +
                            t.teamName(opponent) + tiebreakerMark(g));
        }
        if (lines.empty()) continue;
        if (!out.empty()) out.emplace_back(" ");
        out.push_back(t.teamName(id));
        out.insert(out.end(), lines.begin(), lines.end());
    }
    return out;
}

} // namespace velk
