/*
 * Edits phases and pools in place and repairs what refers to them by index. Games mark the phases
 * they carry over to by phase index, and advancement rules name a phase and a pool by index, so
 * moving or deleting an entry rewrites those numbers in the same call. Edits to a phase's rounds
 * or to the teams in its pools end in keepMarks. An index that does not exist leaves the
 * tournament unchanged.
 */
#include "model/phase_edits.h"

#include "model/phases.h"

#include <algorithm>
#include <numeric>

namespace velk {

namespace {

bool hasPool(const Tournament& t, int32_t phase, int32_t pool) {
    return hasPhase(t, phase) && pool >= 0 && size_t(pool) < t.phases[size_t(phase)].pools.size();
}

// After the pools or the rounds of a phase changed.
void keepMarks(Tournament& t, int32_t phase) {
    if (t.phases[size_t(phase)].carryOver) updateCarryOverMarks(t, phase);
}

// Moves element `from` of a list to index `to`, the others keeping their order.
template <class T> void moveElement(std::vector<T>& list, size_t from, size_t to) {
    // {a, b, c, d} becomes {b, c, a, d} for 0 to 2 and {c, a, b, d} for 2 to 0.
    if (from < to)
        std::rotate(list.begin() + long(from), list.begin() + long(from) + 1,
                    list.begin() + long(to) + 1);
    else
        std::rotate(list.begin() + long(to), list.begin() + long(from),
                    list.begin() + long(from) + 1);
}

} // namespace

int32_t appendPhase(Tournament& t, std::string name, PhaseKind kind) {
    Phase phase;
    phase.name = std::move(name);
    phase.kind = kind;
    if (t.phases.empty()) {
        int32_t highest = 1;
        for (const GameStats& g : t.games)
            highest = std::max(highest, g.round);
        phase.firstRound = 1;
        phase.lastRound = highest;
    } else {
        int32_t last = 0;
        for (const Phase& p : t.phases)
            last = std::max(last, p.lastRound);
        // Phases up to round 8 give 9 to 9; at INT32_MAX adding 1 would overflow, so the new phase
        // shares that last round.
        phase.firstRound = last < INT32_MAX ? last + 1 : last;
        phase.lastRound = phase.firstRound;
    }
    t.phases.push_back(std::move(phase));
    return int32_t(t.phases.size() - 1);
}

void movePhase(Tournament& t, int32_t from, int32_t to) {
    if (!hasPhase(t, from) || !hasPhase(t, to) || from == to) return;
    std::vector<int32_t> order(t.phases.size()); // order[new index] = old index
    std::iota(order.begin(), order.end(), 0);
    moveElement(order, size_t(from), size_t(to));
    // The inverse of order: moving the first of three phases to the end gives order {1, 2, 0} and
    // newIndexOf {2, 0, 1}.
    std::vector<int32_t> newIndexOf(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        newIndexOf[size_t(order[i])] = int32_t(i);
    moveElement(t.phases, size_t(from), size_t(to));
    for (AdvanceRule& r : t.advanceRules)
        if (r.phase >= 0 && size_t(r.phase) < newIndexOf.size()) r.phase = newIndexOf[size_t(r.phase)];
    for (GameStats& g : t.games) {
        std::vector<int32_t>& marks = g.extras.carryOverPhases;
        for (int32_t& m : marks)
            if (m >= 0 && size_t(m) < newIndexOf.size()) m = newIndexOf[size_t(m)];
        std::sort(marks.begin(), marks.end());
    }
}

void setPhaseRounds(Tournament& t, int32_t phase, int32_t firstRound, int32_t lastRound) {
    if (!hasPhase(t, phase)) return;
    Phase& p = t.phases[size_t(phase)];
    p.firstRound = firstRound;
    p.lastRound = lastRound;
    keepMarks(t, phase);
}

void setCarryOver(Tournament& t, int32_t phase, bool on) {
    if (!hasPhase(t, phase)) return;
    t.phases[size_t(phase)].carryOver = on;
    if (on) {
        updateCarryOverMarks(t, phase);
        return;
    }
    // The marks are removed directly, since updateCarryOverMarks goes by rounds and pools and not
    // by the switch, and would mark the games again.
    for (GameStats& g : t.games)
        std::erase(g.extras.carryOverPhases, phase);
}

int32_t appendPool(Tournament& t, int32_t phase, std::string name) {
    if (!hasPhase(t, phase)) return -1;
    std::vector<PhasePool>& pools = t.phases[size_t(phase)].pools;
    PhasePool pool;
    pool.name = std::move(name);
    for (const PhasePool& other : pools)
        pool.position = std::max(pool.position, other.position + 1);
    pools.push_back(std::move(pool));
    return int32_t(pools.size() - 1);
}

void removePool(Tournament& t, int32_t phase, int32_t pool) {
    if (!hasPool(t, phase, pool)) return;
    std::vector<PhasePool>& pools = t.phases[size_t(phase)].pools;
    pools.erase(pools.begin() + pool);
    // The rules into the pool go before the others are renumbered; the other way round, a rule for
    // the next pool would come down to this index and be deleted too.
    std::erase_if(t.advanceRules, [&](const AdvanceRule& r) {
        return r.phase == phase && r.toPool == pool;
    });
    for (AdvanceRule& r : t.advanceRules)
        if (r.phase == phase && r.toPool > pool) --r.toPool;
    keepMarks(t, phase);
}

void movePool(Tournament& t, int32_t phase, int32_t from, int32_t to) {
    if (!hasPool(t, phase, from) || !hasPool(t, phase, to) || from == to) return;
    std::vector<PhasePool>& pools = t.phases[size_t(phase)].pools;
    // Pools A, B, C at positions 1, 2, 3 with A moved to index 2 end as B 1, C 2, A 3.
    std::vector<int32_t> positions;
    for (const PhasePool& p : pools)
        positions.push_back(p.position);
    std::vector<int32_t> order(pools.size()); // order[new index] = old index
    std::iota(order.begin(), order.end(), 0);
    moveElement(order, size_t(from), size_t(to));
    moveElement(pools, size_t(from), size_t(to));
    for (size_t i = 0; i < pools.size(); ++i)
        pools[i].position = positions[i];
    for (AdvanceRule& r : t.advanceRules)
        if (r.phase == phase)
            for (size_t i = 0; i < order.size(); ++i)
                if (order[i] == r.toPool) {
                    r.toPool = int32_t(i);
                    // Without the break a rule could be renumbered twice: with order {1, 2, 0},
                    // pool 1 becomes 0, and 0 would then match again and become 2.
                    break;
                }
}

void moveTeamToPool(Tournament& t, int32_t phase, int32_t team, int32_t pool) {
    if (!hasPhase(t, phase) || !t.hasTeam(team)) return;
    // Refused before the team is taken out anywhere, so a bad pool does not leave it in none.
    if (pool >= 0 && !hasPool(t, phase, pool)) return;
    Phase& p = t.phases[size_t(phase)];
    // A team that stands once, in that pool, keeps its place; one in two pools or twice in
    // one (as a file can have it) ends up once in `pool`.
    size_t places = 0;
    for (const PhasePool& each : p.pools)
        places += size_t(std::count(each.teams.begin(), each.teams.end(), team));
    if (pool < 0 ? places == 0 : places == 1 && poolOfTeam(p, team) == pool) return;
    for (PhasePool& each : p.pools)
        std::erase(each.teams, team);
    if (pool >= 0) p.pools[size_t(pool)].teams.push_back(team);
    keepMarks(t, phase);
}

} // namespace velk
