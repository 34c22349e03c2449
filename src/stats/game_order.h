// The one order of games VELK uses: by round number or by game identifier, as the setting
// gameSortByRound chooses. The ordering commands make it permanent; the reports sort a copy.
#pragma once

#include "model/tournament.h"

#include <cstdint>
#include <vector>

namespace velk {

// True when a goes before b: with gameSortByRound 1 the smaller round, otherwise the smaller
// identifier in plain byte order (case-sensitive, "10" before "9", "" before everything).
bool compareGames(const GameStats& a, const GameStats& b, int32_t gameSortByRound);

// Sorts the games by compareGames. Games with equal keys keep their relative order.
void sortGames(std::vector<GameStats>& games, int32_t gameSortByRound);
// The tournament's games, by its gameSortByRound setting.
void sortGames(Tournament& t);

} // namespace velk
