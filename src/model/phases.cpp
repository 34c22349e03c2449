#include "model/phases.h"

#include "model/byte_text.h"
#include "model/number_text.h"

#include <algorithm>
#include <map>
#include <numeric>

namespace velk {

namespace {

std::string rangeText(const Phase& p) {
    return "rounds " + formatInt(p.firstRound) + "-" + formatInt(p.lastRound);
}

void dropMark(std::vector<int32_t>& marks, int32_t phase) {
    marks.erase(std::remove(marks.begin(), marks.end(), phase), marks.end());
}

} // namespace

const char* phaseKindWord(PhaseKind kind) {
    const auto k = size_t(kind);
    return k < kPhaseKindWords.size() ? kPhaseKindWords[k] : kPhaseKindWords[0];
}

std::optional<PhaseKind> phaseKindNamed(std::string_view word) {
    for (size_t k = 0; k < kPhaseKindWords.size(); ++k)
        if (sameIgnoringAsciiCase(word, kPhaseKindWords[k])) return PhaseKind(k);
    return std::nullopt;
}

int32_t phaseNamed(const Tournament& t, std::string_view name) {
    for (size_t i = 0; i < t.phases.size(); ++i)
        if (sameIgnoringAsciiCase(t.phases[i].name, name)) return int32_t(i);
    return -1;
}

std::string phaseChoiceName(const Tournament& t, int32_t phase) {
    if (phase == kAllGames) return kAllGamesName;
    if (!hasPhase(t, phase)) return {};
    return t.phases[size_t(phase)].name;
}

std::vector<size_t> poolsInPositionOrder(const Phase& phase) {
    const std::vector<PhasePool>& pools = phase.pools;
    std::vector<size_t> order(pools.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return pools[a].position < pools[b].position; });
    return order;
}

void limitToPhaseRounds(TourneyFormat& format, const Phase& phase) {
    if (format.allRounds != 0) {
        format.allRounds = 0;
        format.roundsMin = phase.firstRound;
        format.roundsMax = phase.lastRound;
        return;
    }
    format.roundsMin = std::max(format.roundsMin, phase.firstRound);
    format.roundsMax = std::min(format.roundsMax, phase.lastRound);
}

int32_t phaseOfRound(const std::vector<Phase>& phases, int32_t round) {
    for (size_t i = 0; i < phases.size(); ++i)
        if (round >= phases[i].firstRound && round <= phases[i].lastRound) return int32_t(i);
    return -1;
}

int32_t poolOfTeam(const Phase& phase, int32_t team) {
    for (size_t i = 0; i < phase.pools.size(); ++i) {
        const std::vector<int32_t>& teams = phase.pools[i].teams;
        if (std::find(teams.begin(), teams.end(), team) != teams.end()) return int32_t(i);
    }
    return -1;
}

std::vector<std::string> phaseProblems(const Tournament& t) {
    std::vector<std::string> problems;
    for (size_t i = 0; i < t.phases.size(); ++i) {
        const Phase& p = t.phases[i];
        if (p.firstRound > p.lastRound)
            problems.push_back("Phase \"" + p.name + "\" ends before it begins (" + rangeText(p) +
                               ").");
        for (size_t j = 0; j < i; ++j) {
            const Phase& q = t.phases[j];
            if (p.firstRound <= q.lastRound && q.firstRound <= p.lastRound &&
                p.firstRound <= p.lastRound && q.firstRound <= q.lastRound)
                problems.push_back("Phase \"" + p.name + "\" (" + rangeText(p) +
                                   ") shares rounds with phase \"" + q.name + "\" (" +
                                   rangeText(q) + ").");
        }
        std::map<int32_t, size_t> poolOf;
        for (size_t k = 0; k < p.pools.size(); ++k) {
            for (const int32_t team : p.pools[k].teams) {
                if (!t.hasTeam(team)) {
                    problems.push_back("Pool \"" + p.pools[k].name + "\" of phase \"" + p.name +
                                       "\" names team " + formatInt(team + 1) +
                                       ", which the tournament does not have.");
                    continue;
                }
                const auto [at, fresh] = poolOf.emplace(team, k);
                if (!fresh)
                    problems.push_back("Team \"" + t.teamName(team) +
                                       "\" is in two pools of phase \"" + p.name + "\": \"" +
                                       p.pools[at->second].name + "\" and \"" + p.pools[k].name +
                                       "\".");
            }
        }
    }
    return problems;
}

std::vector<size_t> carryOverGames(const Tournament& t, int32_t phase) {
    std::vector<size_t> marked;
    if (phase < 0 || size_t(phase) >= t.phases.size()) return marked;
    const Phase& p = t.phases[size_t(phase)];
    for (size_t i = 0; i < t.games.size(); ++i) {
        const GameStats& g = t.games[i];
        if (g.round >= p.firstRound) continue;
        const int32_t pool = poolOfTeam(p, g.teamA);
        if (pool >= 0 && pool == poolOfTeam(p, g.teamB)) marked.push_back(i);
    }
    return marked;
}

void updateCarryOverMarks(Tournament& t, int32_t phase) {
    const std::vector<size_t> marked = carryOverGames(t, phase);
    size_t next = 0;
    for (size_t i = 0; i < t.games.size(); ++i) {
        std::vector<int32_t>& marks = t.games[i].extras.carryOverPhases;
        const bool wanted = next < marked.size() && marked[next] == i;
        if (wanted) ++next;
        const bool has = std::find(marks.begin(), marks.end(), phase) != marks.end();
        if (wanted && !has) {
            marks.push_back(phase);
            std::sort(marks.begin(), marks.end());
        } else if (!wanted && has) {
            dropMark(marks, phase);
        }
    }
}

void removePhase(Tournament& t, int32_t phase) {
    if (phase < 0 || size_t(phase) >= t.phases.size()) return;
    t.phases.erase(t.phases.begin() + phase);
    for (GameStats& g : t.games) {
        std::vector<int32_t>& marks = g.extras.carryOverPhases;
        dropMark(marks, phase);
        for (int32_t& m : marks)
            if (m > phase) --m;
    }
    std::erase_if(t.advanceRules, [phase](const AdvanceRule& r) { return r.phase == phase; });
    for (AdvanceRule& r : t.advanceRules)
        if (r.phase > phase) --r.phase;
}

void renumberPoolTeams(Tournament& t, const std::vector<int32_t>& newIndexOf) {
    for (Phase& p : t.phases)
        for (PhasePool& pool : p.pools) {
            for (int32_t& team : pool.teams)
                if (team >= 0 && size_t(team) < newIndexOf.size()) team = newIndexOf[size_t(team)];
            std::erase(pool.teams, -1);
        }
    auto follow = [&newIndexOf](int32_t& team) {
        if (team >= 0 && size_t(team) < newIndexOf.size()) team = newIndexOf[size_t(team)];
    };
    for (ScheduledGame& g : t.scheduledGames) {
        follow(g.teamA);
        follow(g.teamB);
    }
    // A scheduled game of a team that is gone is no game any more.
    std::erase_if(t.scheduledGames,
                  [](const ScheduledGame& g) { return g.teamA < 0 || g.teamB < 0; });
}

bool poolsFromDivisions(Tournament& t) {
    if (t.phases.empty() || t.divisionNames.empty()) return false;
    std::vector<PhasePool> pools(t.divisionNames.size());
    for (size_t d = 0; d < pools.size(); ++d) {
        pools[d].name = t.divisionNames[d];
        pools[d].position = int32_t(d + 1);
    }
    for (size_t team = 0; team < t.teams.size(); ++team) {
        const int32_t d = t.divisionOf(int32_t(team));
        if (d >= 0 && size_t(d) < pools.size()) pools[size_t(d)].teams.push_back(int32_t(team));
    }
    t.phases.front().pools = std::move(pools);
    return true;
}

} // namespace velk
