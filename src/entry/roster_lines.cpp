/*
 * Matches a newly typed roster to the old one and carries the result through the games.
 * matchRosterLines gives a map from old player index to new line; remapPlayerRows applies that map
 * to the stored rows and buzzes in place, so one map must be applied only once. gamesWithLines
 * counts and changes nothing.
 */
#include "entry/roster_lines.h"

#include "model/game_sides.h"

#include <unordered_map>

namespace velk {

std::vector<int32_t> matchRosterLines(const std::vector<std::string>& oldNames,
                                      const std::vector<std::string>& newLines) {
    std::vector<int32_t> newIndexOfOld(oldNames.size(), -1);
    std::vector<bool> lineTaken(newLines.size(), false);
    // Old players by name, each name's players in roster order.
    std::unordered_map<std::string, std::vector<size_t>> byName;
    // Filling from the last player down leaves the earliest player of a name at the back of its
    // list, so back() and pop_back() below hand repeated names out in roster order.
    for (size_t p = oldNames.size(); p-- > 0;) byName[oldNames[p]].push_back(p);
    for (size_t line = 0; line < newLines.size(); ++line) {
        const auto found = byName.find(newLines[line]);
        if (found == byName.end() || found->second.empty()) continue;
        newIndexOfOld[found->second.back()] = int32_t(line);
        found->second.pop_back();
        lineTaken[line] = true;
    }
    size_t line = 0;
    for (size_t p = 0; p < oldNames.size(); ++p) {
        if (newIndexOfOld[p] >= 0) continue;
        while (line < newLines.size() && lineTaken[line]) ++line;
        if (line == newLines.size()) break;
        newIndexOfOld[p] = int32_t(line);
        lineTaken[line] = true;
    }
    return newIndexOfOld;
}

int32_t gamesWithLines(const Tournament& t, int32_t team, int32_t player) {
    int32_t games = 0;
    for (const GameStats& g : t.games) {
        bool found = false;
        for (const Side side : kSides) {
            if (teamOf(g, side) != team) continue;
            const RowArray<int32_t>& players = playersOf(g, side);
            for (size_t k = 1; k < kRowSlots; ++k) found = found || players[k] == player;
        }
        if (found) ++games;
    }
    return games;
}

void remapPlayerRows(Tournament& t, int32_t team, const std::vector<int32_t>& newIndexOfOld) {
    for (GameStats& g : t.games) {
        for (const Side side : kSides) {
            if (teamOf(g, side) != team) continue;
            RowArray<int32_t>& players = playersOf(g, side);
            for (size_t k = 1; k < kRowSlots; ++k) {
                const int32_t old = players[k];
                if (old < 0 || size_t(old) >= newIndexOfOld.size()) continue;
                players[k] = newIndexOfOld[size_t(old)];
                if (players[k] >= 0) continue;
                // A removed player's row loses its figures along with the index, so none stay
                // behind in a row that names no one.
                gpOf(g, side)[k] = 0;
                for (auto& column : countsOf(g, side)) column[k] = 0;
                pointsOf(g, side)[k] = 0;
            }
            // The buzzes follow their players; a player taken off the roster buzzed as no one.
            for (QuestionRead& q : g.extras.questions)
                for (QuestionBuzz& b : q.buzzes) {
                    // Player indexes repeat across teams, so the side is compared too; the
                    // opponents' buzzes keep their players.
                    if (b.side != int32_t(side) || b.player < 0 ||
                        size_t(b.player) >= newIndexOfOld.size())
                        continue;
                    b.player = newIndexOfOld[size_t(b.player)];
                }
        }
    }
}

} // namespace velk
