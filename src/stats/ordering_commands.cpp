#include "stats/ordering_commands.h"

#include "model/phases.h"
#include "stats/game_order.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace velk {

namespace {

// The per-team list reordered with the teams. A list shorter than the team list (a team was
// added without its entry) gives the missing teams the value a load pads with; entries past
// the last team belong to no team and stay behind the reordered ones.
std::vector<int32_t> reorderPerTeam(const std::vector<int32_t>& list,
                                    const std::vector<size_t>& oldIndexAt, int32_t missing) {
    std::vector<int32_t> reordered;
    reordered.reserve(std::max(list.size(), oldIndexAt.size()));
    for (size_t oldIndex : oldIndexAt)
        reordered.push_back(oldIndex < list.size() ? list[oldIndex] : missing);
    for (size_t i = oldIndexAt.size(); i < list.size(); ++i) reordered.push_back(list[i]);
    return reordered;
}

} // namespace

void sortGamesByIdentifier(Tournament& t) {
    t.format.gameSortByRound = 0;
    sortGames(t);
}

void groupRounds(Tournament& t) {
    t.format.gameSortByRound = 1;
    sortGames(t);
}

void sortTeams(Tournament& t) {
    const size_t teamCount = t.teams.size();
    std::vector<size_t> oldIndexAt(teamCount);
    std::iota(oldIndexAt.begin(), oldIndexAt.end(), size_t(0));
    std::stable_sort(oldIndexAt.begin(), oldIndexAt.end(), [&](size_t i, size_t j) {
        return t.teamName(int32_t(i)) < t.teamName(int32_t(j));
    });
    std::vector<int32_t> newIndexOf(teamCount);
    for (size_t n = 0; n < teamCount; ++n) newIndexOf[oldIndexAt[n]] = int32_t(n);

    // The markers keep a rewritten reference from being rewritten again; they are working
    // state only and are clear again afterwards.
    for (GameStats& g : t.games) g.teamARenumbered = g.teamBRenumbered = 0;
    for (GameStats& g : t.games) {
        if (!g.teamARenumbered && t.hasTeam(g.teamA)) {
            g.teamA = newIndexOf[size_t(g.teamA)];
            g.teamARenumbered = 1;
        }
        if (!g.teamBRenumbered && t.hasTeam(g.teamB)) {
            g.teamB = newIndexOf[size_t(g.teamB)];
            g.teamBRenumbered = 1;
        }
    }
    for (GameStats& g : t.games) g.teamARenumbered = g.teamBRenumbered = 0;
    renumberPoolTeams(t, newIndexOf);

    std::vector<std::vector<std::string>> teams;
    teams.reserve(teamCount);
    for (size_t oldIndex : oldIndexAt) teams.push_back(std::move(t.teams[oldIndex]));
    t.teamDivision = reorderPerTeam(t.teamDivision, oldIndexAt, -1);
    t.teamExhibition = reorderPerTeam(t.teamExhibition, oldIndexAt, 0);
    t.teams = std::move(teams);
}

} // namespace velk
