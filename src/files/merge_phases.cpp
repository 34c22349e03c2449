/*
 * Joins the phases, pools, advancement rules and scheduled games of one tournament to another,
 * translating indices as it goes: team indices through the caller's teamMap, phase and pool
 * indices through maps built by name on the way. The scheduled games go in first and stay whatever
 * follows. The phases and rules are written straight into the tournament, then checked, and put
 * back from copies when the check reports problems. The phase map that results is what
 * mergedCarryOverMarks later needs to translate the marks of each merged game.
 */
#include "files/merge_phases.h"

#include "model/number_text.h"
#include "model/phases.h"

#include <algorithm>

namespace velk {

namespace {

// The first entry of the list with exactly that name; -1 when none has it.
template <class List> int32_t indexNamed(const List& list, const std::string& name) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return int32_t(i);
    return -1;
}

// Gives -1 for a negative or out-of-range index as well as for a team the map itself gives -1, so
// callers need one test only.
int32_t mappedTeam(const std::vector<int32_t>& teamMap, int32_t team) {
    return team >= 0 && size_t(team) < teamMap.size() ? teamMap[size_t(team)] : -1;
}

bool samePairing(const ScheduledGame& a, const ScheduledGame& b) {
    // The room is not compared and the order of the teams does not matter: 3 against 5 in round 2
    // is the same pairing as 5 against 3 in round 2.
    return a.round == b.round && ((a.teamA == b.teamA && a.teamB == b.teamB) ||
                                  (a.teamA == b.teamB && a.teamB == b.teamA));
}

// The file's scheduled games the tournament lacks, in round order after the tournament's of
// their round. One whose room the tournament gives another game of the round is left out and
// counted: the tournament's schedule stands.
size_t mergeScheduledGames(Tournament& t, const Tournament& file,
                           const std::vector<int32_t>& teamMap) {
    size_t roomTaken = 0;
    for (const ScheduledGame& g : file.scheduledGames) {
        ScheduledGame mapped = g;
        mapped.teamA = mappedTeam(teamMap, g.teamA);
        mapped.teamB = mappedTeam(teamMap, g.teamB);
        // Two teams of the file can map to one team here, which would leave a team playing itself;
        // such a game is dropped without being counted.
        if (mapped.teamA < 0 || mapped.teamB < 0 || mapped.teamA == mapped.teamB) continue;
        const auto same = [&](const ScheduledGame& other) { return samePairing(other, mapped); };
        // Tested before the room, since a game both schedules hold would otherwise find its own
        // room taken and be counted as left out. Both tests also see the games added earlier in
        // this loop.
        if (std::any_of(t.scheduledGames.begin(), t.scheduledGames.end(), same)) continue;
        const auto taken = [&](const ScheduledGame& other) {
            return other.round == mapped.round && other.room == mapped.room;
        };
        if (std::any_of(t.scheduledGames.begin(), t.scheduledGames.end(), taken)) {
            ++roomTaken;
            continue;
        }
        t.scheduledGames.push_back(std::move(mapped));
    }
    // The sort must be stable to keep the tournament's games ahead of the added ones within a
    // round: rounds 1, 2 with an added 1 become 1, added 1, 2.
    std::stable_sort(
        t.scheduledGames.begin(), t.scheduledGames.end(),
        [](const ScheduledGame& a, const ScheduledGame& b) { return a.round < b.round; });
    return roomTaken;
}

void noteCount(std::vector<std::string>& notes, size_t count, const std::string& one,
               const std::string& many) {
    if (count > 0) notes.push_back(formatCount(int64_t(count)) + (count == 1 ? one : many));
}

} // namespace

MergedPhases mergePhases(Tournament& t, const Tournament& file, const std::vector<int32_t>& teamMap,
                         std::vector<std::string>& notes) {
    noteCount(notes, mergeScheduledGames(t, file, teamMap),
              " scheduled game of the merged file was left out: this tournament schedules "
              "another game in its room and round.",
              " scheduled games of the merged file were left out: this tournament schedules "
              "other games in their rooms and rounds.");
    MergedPhases merged;
    // The phase map stays empty here, which mergedCarryOverMarks reads as no phase for any mark.
    if (file.phases.empty()) return merged;

    // These three are taken before the first change to the phases: the copies restore them on
    // failure, and the known problems are what the check after the merge is measured against.
    const std::vector<Phase> phasesBefore = t.phases;
    const std::vector<AdvanceRule> rulesBefore = t.advanceRules;
    const KnownPhaseProblems problemsBefore = knownPhaseProblems(t);
    std::vector<std::vector<int32_t>> poolMap; // the tournament's pool of each pool of the file
    // Runs parallel to t.phases, so each phase added below must push an entry here too.
    std::vector<bool> changed(t.phases.size(), false);
    size_t placedElsewhere = 0;
    for (const Phase& p : file.phases) {
        // The search includes phases added by earlier passes, so a name that repeats in the file
        // leads to one phase.
        int32_t index = indexNamed(t.phases, p.name);
        if (index < 0) {
            index = int32_t(t.phases.size());
            Phase added = p;
            added.pools.clear(); // filled below, through the team map
            t.phases.push_back(std::move(added));
            changed.push_back(true);
        }
        merged.phaseMap.push_back(index);
        // Taken only after the push_back above, which can move the phases in memory; nothing is
        // added to t.phases while this reference is in use.
        Phase& into = t.phases[size_t(index)];
        std::vector<int32_t>& pools = poolMap.emplace_back();
        for (const PhasePool& pool : p.pools) {
            int32_t k = indexNamed(into.pools, pool.name);
            if (k < 0) {
                k = int32_t(into.pools.size());
                // The pool starts without teams because the file's team indices mean nothing here;
                // the loop below adds the mapped ones.
                into.pools.push_back({pool.name, pool.position, {}});
                changed[size_t(index)] = true;
            }
            pools.push_back(k);
            for (const int32_t team : pool.teams) {
                const int32_t mapped = mappedTeam(teamMap, team);
                if (mapped < 0) continue;
                // Looks through the whole phase, not just pool k. With team 3 in pool 0 here and
                // in pool 1 of the file, at is 0 and k is 1, so the team is counted and stays in
                // pool 0.
                const int32_t at = poolOfTeam(into, mapped);
                if (at == k) continue;
                if (at >= 0) {
                    ++placedElsewhere;
                    continue;
                }
                into.pools[size_t(k)].teams.push_back(mapped);
                changed[size_t(index)] = true;
            }
        }
    }
    // The file's rules name only its own phases and pools (its reader dropped any other).
    for (const AdvanceRule& rule : file.advanceRules) {
        AdvanceRule mapped = rule;
        // With phaseMap {2} and poolMap {{1, 0}}, a rule for phase 0 into pool 1 becomes one for
        // phase 2 into pool 0. The pool is looked up under the file's phase index, not the mapped
        // one.
        mapped.phase = merged.phaseMap[size_t(rule.phase)];
        mapped.toPool = poolMap[size_t(rule.phase)][size_t(rule.toPool)];
        if (std::find(t.advanceRules.begin(), t.advanceRules.end(), mapped) == t.advanceRules.end())
            t.advanceRules.push_back(mapped);
    }

    const std::vector<std::string> problems = newPhaseProblems(t, problemsBefore);
    if (!problems.empty()) {
        t.phases = phasesBefore;
        t.advanceRules = rulesBefore;
        // One -1 for each phase of the file, so that no merged game keeps a mark for a phase just
        // taken out again. carryOverChanged is still empty at this point, and the scheduled games
        // already merged remain.
        merged.phaseMap.assign(file.phases.size(), -1);
        std::string note = "The phases of the merged file were left out, with their pools, "
                           "advancement rules and carry-over marks:";
        for (const std::string& problem : problems)
            note += " " + problem;
        notes.push_back(std::move(note));
        return merged;
    }
    noteCount(notes, placedElsewhere,
              " team of a pool of the merged file is in another pool of that phase here, and "
              "stays there.",
              " teams of pools of the merged file are in other pools of those phases here, and "
              "stay there.");
    for (size_t i = 0; i < changed.size(); ++i)
        if (changed[i] && t.phases[i].carryOver) merged.carryOverChanged.push_back(int32_t(i));
    return merged;
}

std::vector<int32_t> mergedCarryOverMarks(const std::vector<int32_t>& marks,
                                          const MergedPhases& phases, const Tournament& t) {
    std::vector<int32_t> mapped;
    for (const int32_t phase : marks) {
        // Marks outside the map become -1, which hasPhase has to turn down before the phase is
        // indexed below.
        const int32_t into = phase >= 0 && size_t(phase) < phases.phaseMap.size()
                                 ? phases.phaseMap[size_t(phase)]
                                 : -1;
        // A phase whose switch is off here carries nothing over.
        if (hasPhase(t, into) && t.phases[size_t(into)].carryOver) mapped.push_back(into);
    }
    // The map need not keep the file's order, and two phases may map to one: marks 0, 1, 2 through
    // {2, 0, 2} give 2, 0, 2 and end as 0, 2. unique drops only neighbours, so the sort comes
    // first.
    std::sort(mapped.begin(), mapped.end());
    mapped.erase(std::unique(mapped.begin(), mapped.end()), mapped.end());
    return mapped;
}

} // namespace velk
