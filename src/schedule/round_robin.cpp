#include "schedule/round_robin.h"

#include "model/number_text.h"
#include "model/text_columns.h"
#include "schedule/pools.h"

#include <algorithm>

namespace velk {

namespace {

constexpr int kEmpty = 0; // team numbers are 1-based

struct Pairing {
    int first;
    int second;
};

std::string roundLabel(int64_t round) { return "Round " + alignRight(formatInt(round), 3); }

// One step of the rotation: the bottom cell of column 0 stays; every other cell moves one
// place around the ring.
void rotate(std::vector<int>& top, std::vector<int>& bottom) {
    const size_t columns = top.size();
    if (columns < 2) return;
    const int firstTop = top[0];
    const int lastBottom = bottom[columns - 1];
    for (size_t c = 0; c + 1 < columns; ++c) top[c] = top[c + 1];
    for (size_t c = columns - 1; c > 1; --c) bottom[c] = bottom[c - 1];
    bottom[1] = firstTop;
    top[columns - 1] = lastBottom;
}

void schedulePool(const std::vector<std::string>& names, int rooms, std::vector<std::string>& out) {
    const int teams = int(names.size());
    const int empties = teams - 2 * rooms;
    const int slots = teams + empties;
    const size_t columns = size_t(slots / 2);
    std::vector<int> top(columns, kEmpty), bottom(columns, kEmpty);
    int number = 1;
    for (size_t c = 0; c < columns; ++c) top[c] = number++;
    for (size_t c = 0; c < columns; ++c)
        if (c == 0 || c > size_t(empties)) bottom[c] = number++;

    std::vector<std::vector<Pairing>> rounds;
    std::vector<Pairing> leftover;
    for (int r = 1; r < slots; ++r) {
        if (r > 1) rotate(top, bottom);
        std::vector<Pairing> games;
        int bothEmpty = 0;
        for (size_t c = 0; c < columns; ++c) {
            if (top[c] != kEmpty && bottom[c] != kEmpty) games.push_back({top[c], bottom[c]});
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

    std::vector<std::vector<Pairing>> extra;
    for (const Pairing& game : leftover) {
        size_t j = 0;
        for (;; ++j) {
            if (j == extra.size()) extra.emplace_back();
            bool free = int(extra[j].size()) < rooms;
            for (const Pairing& other : extra[j])
                if (other.first == game.first || other.first == game.second ||
                    other.second == game.first || other.second == game.second)
                    free = false;
            if (free) break;
        }
        extra[j].push_back(game);
    }

    auto emitRound = [&](int64_t roundNumber, const std::vector<Pairing>& games) {
        out.emplace_back(" ");
        out.push_back(roundLabel(roundNumber));
        for (const Pairing& g : games)
            out.push_back(names[size_t(g.first - 1)] + " vs. " + names[size_t(g.second - 1)]);
    };
    for (size_t r = 0; r < rounds.size(); ++r) emitRound(int64_t(r) + 1, rounds[r]);
    for (size_t j = 0; j < extra.size(); ++j) emitRound(int64_t(slots) - 1 + int64_t(j) + 1, extra[j]);
}

} // namespace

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
        if (limited) rooms = std::min(rooms, tooFewRooms ? 1 : f.roundRobinRooms);
        schedulePool(pool.teamNames, rooms, out);
    }
    return out;
}

} // namespace velk
