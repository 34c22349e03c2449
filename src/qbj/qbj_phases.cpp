/*
 * Builds the phase list in two parallel vectors: the resolved phase objects, and one Phase made
 * from each in the same order, so an index found by indexOf fits both. The rounds must have been
 * numbered before, since their numbers stand in for a missing range. A failure kept by the Reader
 * ends the loops early, so the phases may then be fewer than the objects.
 */
#include "qbj/qbj_phases.h"

#include "qbj/qbj_format.h"
#include "model/byte_text.h"

#include <algorithm>

namespace velk::qbj {

// The search compares node addresses, so the argument has to be the resolved phase object itself,
// not a reference to it.
int32_t PhaseList::indexOf(const QbjNode* phase) const {
    const auto it = std::find(objects.begin(), objects.end(), phase);
    return it == objects.end() ? -1 : int32_t(it - objects.begin());
}

std::vector<int32_t> readPoolTeams(Reader& r, const QbjNode& pool, const std::string& where,
                                   TeamTable& teams) {
    std::vector<int32_t> list;
    for (const QbjNode* entry : r.objects(pool, Field::PoolTeams, QbjKind::PoolTeam, where)) {
        const QbjNode* node = qbjField(*entry, Field::Team);
        const QbjNode* team = node ? r.object(*node, QbjKind::Team, where) : nullptr;
        if (!team) {
            // Only an absent field needs its message here; when the field is there but gives no
            // team, the Reader already holds the failure.
            if (!node) r.fail(where, "a team of the pool is not named");
            break;
        }
        list.push_back(teams.teamOf(r, *team, ""));
    }
    return list;
}

PhaseList readPhases(Reader& r, const QbjNode& tournament, const PhaseRounds& rounds,
                     TeamTable& teams) {
    PhaseList list;
    list.objects = r.objects(tournament, Field::Phases, QbjKind::Phase, "The tournament");
    for (const QbjNode* object : list.objects) {
        if (r.failed()) break;
        Phase p;
        p.name = qbjText(qbjField(*object, Field::Name));
        const std::string where = "Phase '" + quotedText(p.name) + "'";
        // The list is still empty only while the first phase is read, as each phase is appended at
        // the end of its turn.
        p.kind = phaseKindOf(qbjText(qbjField(*object, Field::Kind)), p.name, list.phases.empty());
        const std::optional<int64_t> first = r.number(*object, Field::FirstRound, where);
        const std::optional<int64_t> last = r.number(*object, Field::LastRound, where);
        const auto found = rounds.find(object);
        // One bound alone is not used: with a first round of 3, no last round and rounds numbered
        // 4, 6 and 5, the range becomes 4 to 6.
        if (first && last) {
            p.firstRound = int32_t(*first);
            p.lastRound = int32_t(*last);
        } else if (found != rounds.end() && !found->second.empty()) {
            const auto [low, high] =
                std::minmax_element(found->second.begin(), found->second.end());
            p.firstRound = *low;
            p.lastRound = *high;
        } else {
            // The phase is still appended below, which keeps the indexes in step with the objects.
            list.problems.push_back("Phase \"" + p.name + "\" has no rounds.");
        }
        p.carryOver = qbjTrue(qbjField(*object, Field::CarryOver));
        const auto pools = r.objects(*object, Field::Pools, QbjKind::Pool, where);
        for (size_t k = 0; k < pools.size() && !r.failed(); ++k) {
            PhasePool pool;
            pool.name = qbjText(qbjField(*pools[k], Field::Name));
            pool.position = int32_t(r.number(*pools[k], Field::Position, where).value_or(1));
            pool.teams = readPoolTeams(r, *pools[k], "Pool '" + quotedText(pool.name) + "'", teams);
            p.pools.push_back(std::move(pool));
        }
        list.phases.push_back(std::move(p));
    }
    return list;
}

} // namespace velk::qbj
