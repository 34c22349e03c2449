#include "schedule/round_robin.h"

#include "model/number_text.h"
#include "model/text_columns.h"
#include "schedule/pools.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace velk {

namespace {

constexpr int kEmpty = 0; // team numbers are 1-based

// One step of the rotation: the bottom cell of column 0 stays; every other cell moves one
// place around the ring.
void rotate(std::vector<int>& top, std::vector<int>& bottom) {
    const size_t columns = top.size();
    if (columns < 2) return;
    // Both end cells are saved first because the shifts overwrite them. Top 1 2 3 over bottom 4 0
    // 5 becomes top 2 3 5 over bottom 4 1 0.
    const int firstTop = top[0];
    const int lastBottom = bottom[columns - 1];
    for (size_t c = 0; c + 1 < columns; ++c) top[c] = top[c + 1];
    for (size_t c = columns - 1; c > 1; --c) bottom[c] = bottom[c - 1];
    bottom[1] = firstTop;
    top[columns - 1] = lastBottom;
}

// The extra rounds after the regular ones, which the games crowded out by the room limit
// fill in order: each goes to the first extra round that has a free room and neither of its
// teams, else to a new round at the end. Only the rounds from the first one with a free room
// on can take a game, and they span few rounds; for them a circular list of bit words keeps
// which rounds have a free room and which rounds each team plays in, so that a game finds
// its round in a few words. With one room each round is full at once, and every game takes
// a new round without reading any.
class ExtraRounds {
  public:
    ExtraRounds(std::vector<RoundRobinRound>& rounds, int teams, int rooms)
        : m_rounds(rounds), m_regular(rounds.size()), m_teams(size_t(teams)),
          m_rooms(size_t(rooms)) {
        layOut(1);
    }

    void place(const RoundRobinGame& game) {
        size_t round = m_count;
        if (m_first < m_count)
            for (size_t w = m_first / 64; w <= (m_count - 1) / 64; ++w) {
                const uint64_t free =
                    m_open[slot(w)] & ~plays(game.first, w) & ~plays(game.second, w);
                if (free != 0) {
                    round = w * 64 + size_t(std::countr_zero(free));
                    break;
                }
            }
        if (round == m_count) addRound();
        RoundRobinRound& games = extra(round);
        games.push_back(game);
        if (games.size() < m_rooms) {
            m_open[slot(round / 64)] |= bit(round);
            mark(game.first, round);
            mark(game.second, round);
            return;
        }
        m_open[slot(round / 64)] &= ~bit(round);
        while (m_first < m_count && extra(m_first).size() >= m_rooms)
            ++m_first;
    }

  private:
    static uint64_t bit(size_t round) { return uint64_t(1) << (round % 64); }
    RoundRobinRound& extra(size_t round) { return m_rounds[m_regular + round]; }
    size_t slot(size_t word) const { return word % m_words; }
    size_t cell(int team, size_t word) const { return size_t(team) * m_words + slot(word); }

    // A team's rounds among the 64 of word w.
    uint64_t plays(int team, size_t w) const {
        const size_t at = cell(team, w);
        return m_playsWord[at] == w + 1 ? m_plays[at] : 0;
    }
    void mark(int team, size_t round) {
        const size_t w = round / 64;
        const size_t at = cell(team, w);
        if (m_playsWord[at] != w + 1) {
            m_playsWord[at] = w + 1;
            m_plays[at] = 0;
        }
        m_plays[at] |= bit(round);
    }

    void addRound() {
        const size_t w = m_count / 64;
        if (m_count % 64 == 0) {
            // The word takes the place of one whose rounds are all full.
            if (m_first < m_count && w - m_first / 64 >= m_words) layOut(2 * m_words);
            m_open[slot(w)] = 0;
        }
        m_rounds.emplace_back();
        ++m_count;
    }

    // Makes the list `words` words long and fills it again from the rounds that take games.
    void layOut(size_t words) {
        m_words = words;
        m_open.assign(words, 0);
        m_plays.assign(m_teams * words, 0);
        m_playsWord.assign(m_teams * words, 0);
        for (size_t round = m_first; round < m_count; ++round) {
            if (extra(round).size() >= m_rooms) continue;
            m_open[slot(round / 64)] |= bit(round);
            for (const RoundRobinGame& g : extra(round)) {
                mark(g.first, round);
                mark(g.second, round);
            }
        }
    }

    std::vector<RoundRobinRound>& m_rounds;
    size_t m_regular; // the rounds before the extra ones
    size_t m_teams;
    size_t m_rooms;
    size_t m_count = 0; // extra rounds
    // The first extra round with a free room (m_count when none has), and the words of the
    // circular list, which holds the rounds from it on.
    size_t m_first = 0;
    size_t m_words = 0;
    std::vector<uint64_t> m_open;      // of each word: the rounds with a free room
    std::vector<uint64_t> m_plays;     // of each team and word: the rounds it plays in
    std::vector<uint64_t> m_playsWord; // which word of the rounds that is, plus 1 (0: none)
};

void schedulePool(const std::vector<std::string>& names, int rooms, std::vector<std::string>& out) {
    const std::vector<RoundRobinRound> rounds = roundRobinRounds(int(names.size()), rooms);
    const size_t teams = names.size();
    out.reserve(out.size() + 2 * rounds.size() + teams * (teams - 1) / 2);
    for (size_t r = 0; r < rounds.size(); ++r) {
        out.emplace_back(" ");
        out.push_back(scheduleRoundLabel(int64_t(r) + 1));
        for (const RoundRobinGame& g : rounds[r]) {
            const std::string& a = names[size_t(g.first)];
            const std::string& b = names[size_t(g.second)];
            std::string& line = out.emplace_back();
            line.reserve(a.size() + 5 + b.size());
            line.append(a).append(" vs. ").append(b);
        }
    }
}

} // namespace

std::string scheduleRoundLabel(int64_t round) { return "Round " + alignRight(formatInt(round), 3); }

std::vector<RoundRobinRound> roundRobinRounds(int teams, int rooms) {
    const int empties = teams - 2 * rooms;
    const int slots = teams + empties;
    const size_t columns = size_t(slots / 2);
    std::vector<int> top(columns, kEmpty), bottom(columns, kEmpty);
    int number = 1;
    for (size_t c = 0; c < columns; ++c) top[c] = number++;
    for (size_t c = 0; c < columns; ++c)
        if (c == 0 || c > size_t(empties)) bottom[c] = number++;

    std::vector<RoundRobinRound> rounds;
    RoundRobinRound leftover;
    for (int r = 1; r < slots; ++r) {
        if (r > 1) rotate(top, bottom);
        RoundRobinRound games;
        int bothEmpty = 0;
        for (size_t c = 0; c < columns; ++c) {
            if (top[c] != kEmpty && bottom[c] != kEmpty) games.push_back({top[c] - 1, bottom[c] - 1});
            if (top[c] == kEmpty && bottom[c] == kEmpty) ++bothEmpty;
        }
        // A round with two empty cells facing each other holds a game more than the rooms
        // allow: its leftmost games move out.
        const auto out = games.begin() + std::min<std::ptrdiff_t>(bothEmpty, std::ssize(games));
        leftover.insert(leftover.end(), games.begin(), out);
        games.erase(games.begin(), out);
        rounds.push_back(std::move(games));
    }

    const size_t perRound = size_t(std::max(rooms, 1));
    rounds.reserve(rounds.size() + (leftover.size() + perRound - 1) / perRound);
    ExtraRounds extra(rounds, teams, rooms);
    for (const RoundRobinGame& game : leftover)
        extra.place(game);
    return rounds;
}

std::vector<std::string> buildRoundRobin(const Tournament& t, int32_t phase) {
    std::vector<std::string> out;
    const TourneyFormat& f = t.format;
    const bool limited = !f.roundRobinNoRoomLimit;
    // A limit below one room could never place a game; schedule with one room and say so.
    const bool tooFewRooms = limited && f.roundRobinRooms < 1;
    if (tooFewRooms) out.emplace_back("Room limit below 1: scheduled with 1 room");
    for (const Pool& pool : schedulePools(t, phase)) {
        if (pool.divisionName) {
            out.emplace_back(" ");
            out.emplace_back(" ");
            out.push_back(*pool.divisionName);
        }
        const int teams = int(pool.teamNames.size());
        if (teams < 2) {
            out.insert(out.end(), {"Too few teams", " ", " "});
            break;
        }
        int rooms = teams / 2;
        // The limit can only lower the count: 7 teams play 3 games at once even if 5 rooms are
        // allowed.
        if (limited) rooms = std::min(rooms, tooFewRooms ? 1 : f.roundRobinRooms);
        schedulePool(pool.teamNames, rooms, out);
    }
    return out;
}

} // namespace velk
