#include "stats/game_order.h"

#include "stats/stable_order.h"

#include <string>
#include <string_view>

namespace velk {

bool compareGames(const GameStats& a, const GameStats& b, int32_t gameSortByRound) {
    if (gameSortByRound == 1) return a.round < b.round;
    // std::string compares its characters as unsigned bytes.
    return a.gameId < b.gameId;
}

void sortGames(std::vector<GameStats>& games, int32_t gameSortByRound) {
    if (gameSortByRound == 1) {
        stableSortByKey(
            games, [](const GameStats& g, uint32_t) { return g.round; },
            [](int32_t a, int32_t b) { return a < b; });
        return;
    }
    // The identifiers are copied into one buffer so that the sort reads a small block of
    // memory instead of reaching into every game.
    std::string buffer;
    std::vector<size_t> start(games.size() + 1, 0);
    for (size_t i = 0; i < games.size(); ++i) {
        buffer += games[i].gameId;
        start[i + 1] = buffer.size();
    }
    // std::string_view compares its characters as unsigned bytes, as std::string does.
    stableSortByKey(
        games,
        [&](const GameStats&, uint32_t i) {
            return std::string_view(buffer.data() + start[i], start[i + 1] - start[i]);
        },
        [](std::string_view a, std::string_view b) { return a < b; });
}

void sortGames(Tournament& t) { sortGames(t.games, t.format.gameSortByRound); }

} // namespace velk
