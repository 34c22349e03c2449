/*
 * Writes round robin schedules by the circle method: teams sit in two facing rows of cells, cells
 * opposite each other play, and the rows rotate between rounds. Empty cells among the teams hold
 * the games of a round down to the rooms. buildRoundRobin settles the room count for a pool,
 * roundRobinRounds works out the games as 0-based places, and schedulePool turns them into headed
 * lines of team names.
 */
#include "schedule/round_robin.h"

#include "model/number_text.h"
#include "model/text_columns.h"
#include "schedule/pools.h"

#include <algorithm>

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

void schedulePool(const std::vector<std::string>& names, int rooms, std::vector<std::string>& out) {
    const std::vector<RoundRobinRound> rounds = roundRobinRounds(int(names.size()), rooms);
    for (size_t r = 0; r < rounds.size(); ++r) {
        out.emplace_back(" ");
        out.push_back(scheduleRoundLabel(int64_t(r) + 1));
        for (const RoundRobinGame& g : rounds[r])
            out.push_back(names[size_t(g.first)] + " vs. " + names[size_t(g.second)]);
    }
}

} // namespace

std::string scheduleRoundLabel(int64_t round) { return "Round " + alignRight(formatInt(round), 3); }

std::vector<RoundRobinRound> roundRobinRounds(int teams, int rooms) {
    // Each empty cell facing a team costs the round one game. 8 teams in 3 rooms give 2 empties,
    // 10 slots and 5 columns, so 3 columns hold a game at the start.
    const int empties = teams - 2 * rooms;
    const int slots = teams + empties;
    const size_t columns = size_t(slots / 2);
    std::vector<int> top(columns, kEmpty), bottom(columns, kEmpty);
    int number = 1;
    for (size_t c = 0; c < columns; ++c) top[c] = number++;
    // Bottom cells 1 to empties stay free: with 8 teams in 3 rooms, 6 sits under 1, 7 under 4 and
    // 8 under 5.
    for (size_t c = 0; c < columns; ++c)
        if (c == 0 || c > size_t(empties)) bottom[c] = number++;

    std::vector<RoundRobinRound> rounds;
    RoundRobinRound leftover;
    // In slots - 1 rounds every two cells' occupants face each other exactly once, so no pair of
    // teams is missed or repeated.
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
        for (int i = 0; i < bothEmpty && !games.empty(); ++i) {
            leftover.push_back(games.front());
            games.erase(games.begin());
        }
        rounds.push_back(std::move(games));
    }

    const size_t regular = rounds.size();
    // A crowded-out game goes to the first extra round with a spare room where neither team plays
    // yet. A new round accepts any game only while rooms is at least 1; with 0 this search would
    // never end.
    for (const RoundRobinGame& game : leftover) {
        size_t j = regular;
        for (;; ++j) {
            if (j == rounds.size()) rounds.emplace_back();
            bool free = int(rounds[j].size()) < rooms;
            for (const RoundRobinGame& other : rounds[j])
                if (other.first == game.first || other.first == game.second ||
                    other.second == game.first || other.second == game.second)
                    free = false;
            if (free) break;
        }
        rounds[j].push_back(game);
    }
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
