/*
 * Answers questions about phases and pools, reports what is wrong with them, and keeps the indexes
 * that point at them right. The problem check can run in two steps: knownPhaseProblems takes down
 * what a tournament has, and newPhaseProblems later reports just what was added, using the counts
 * in RoundCounts to tally the shared rounds beyond those it lists. For carrying over,
 * carryOverGames picks the games and updateCarryOverMarks writes the phase into each game's marks,
 * kept in ascending order. Removing a phase or renumbering teams changes the stored indexes in the
 * same call.
 */
#include "model/phases.h"

#include "model/byte_text.h"
#include "model/number_text.h"

#include <algorithm>
#include <climits>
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
    // The place in the table is the kind's value, so the words must stay in the order of the
    // enumerators.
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
    // Stable, so pools with equal positions keep their list order: positions {2, 1, 1} give {1, 2,
    // 0}.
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
    // A range already set is narrowed: 3 to 10 with a phase of 6 to 8 gives 6 to 8. Ranges that do
    // not meet, such as 1 to 4 with that phase, give 6 to 4, which holds no round.
    format.roundsMin = std::max(format.roundsMin, phase.firstRound);
    format.roundsMax = std::min(format.roundsMax, phase.lastRound);
}

int32_t phaseOfRound(const std::vector<Phase>& phases, int32_t round) {
    // A round in two phases belongs to the first in the list; a phase that ends before it begins
    // matches no round.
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

namespace {

std::string backwardsText(const Phase& p) {
    return "Phase \"" + p.name + "\" ends before it begins (" + rangeText(p) + ").";
}

std::string sharedRoundsText(const Phase& p, const Phase& q) {
    return "Phase \"" + p.name + "\" (" + rangeText(p) + ") shares rounds with phase \"" + q.name +
           "\" (" + rangeText(q) + ").";
}

bool hasRounds(const Phase& p) {
    return p.firstRound <= p.lastRound;
}

bool shareRounds(const Phase& p, const Phase& q) {
    // The hasRounds tests matter: 8 to 3 against 1 to 10 passes both comparisons, though it covers
    // no round.
    return p.firstRound <= q.lastRound && q.firstRound <= p.lastRound && hasRounds(p) &&
           hasRounds(q);
}

// What checkPools keeps of each team between its calls: -1 for every team before and after.
struct PoolPlaces {
    explicit PoolPlaces(size_t teams) : poolOf(teams, -1), repeatedIn(teams, -1) {}
    std::vector<int32_t> poolOf;     // the first pool of the phase that holds the team
    std::vector<int32_t> repeatedIn; // the last pool said to list it more than once
};

// Calls report(text) for each problem of the pools of `p`, a function that makes the message
// (made only when wanted): one pass over the pools finds a team in two of them, or twice in
// one (said once for the pool, however often it stands there).
template <class Report>
void checkPools(const Tournament& t, const Phase& p, PoolPlaces& places, Report report) {
    for (size_t k = 0; k < p.pools.size(); ++k) {
        for (const int32_t team : p.pools[k].teams) {
            // Tested first because an unknown team has no place in the arrays of PoolPlaces.
            if (!t.hasTeam(team)) {
                report([&] {
                    return "Pool \"" + p.pools[k].name + "\" of phase \"" + p.name +
                           "\" names team " + formatInt(team + 1) +
                           ", which the tournament does not have.";
                });
                continue;
            }
            int32_t& first = places.poolOf[size_t(team)];
            if (first < 0) {
                first = int32_t(k);
                continue;
            }
            // Compared with the first pool that holds the team: one in pools 0, 1 and 2 is
            // reported for 1 and for 2, each time with 0.
            if (first != int32_t(k)) {
                report([&] {
                    return "Team \"" + t.teamName(team) + "\" is in two pools of phase \"" +
                           p.name + "\": \"" + p.pools[size_t(first)].name + "\" and \"" +
                           p.pools[k].name + "\".";
                });
                continue;
            }
            int32_t& repeated = places.repeatedIn[size_t(team)];
            if (repeated == int32_t(k)) continue;
            repeated = int32_t(k);
            report([&] {
                return "Pool \"" + p.pools[k].name + "\" of phase \"" + p.name +
                       "\" lists team \"" + t.teamName(team) + "\" more than once.";
            });
        }
    }
    // Resets just the teams seen here, so the arrays can serve the next phase without being filled
    // again in full.
    for (const PhasePool& pool : p.pools)
        for (const int32_t team : pool.teams)
            if (t.hasTeam(team)) places.poolOf[size_t(team)] = places.repeatedIn[size_t(team)] = -1;
}

// Counts of round numbers seen so far, asked how many are at most a number: a Fenwick tree
// over the sorted distinct rounds of the phases.
class RoundCounts {
  public:
    // Keeps a reference: `rounds` must be sorted, without duplicates, and must outlive the object
    // unchanged.
    explicit RoundCounts(const std::vector<int32_t>& rounds)
        : m_rounds(rounds), m_tree(rounds.size() + 1, 0) {}
    // `round` must be one of the known rounds: a place of 0 would keep the loop at 0 for good. i &
    // (~i + 1) is the lowest set bit of i, so place 6 steps on to 8.
    void add(int32_t round) {
        for (size_t i = place(round); i < m_tree.size(); i += i & (~i + 1))
            ++m_tree[i];
    }
    // How many added rounds are at most `round`.
    size_t atMost(int32_t round) const {
        size_t n = 0;
        // Takes the lowest bit off each time: place 6 sums the nodes 6 and 4, which cover places 5
        // to 6 and 1 to 4.
        for (size_t i = place(round); i > 0; i -= i & (~i + 1))
            n += m_tree[i];
        return n;
    }
    // round - 1 would overflow at INT32_MIN, below which there is no round.
    size_t below(int32_t round) const { return round == INT32_MIN ? 0 : atMost(round - 1); }

  private:
    // The 1-based place of the last known round at most `round` (0 for none).
    size_t place(int32_t round) const {
        // With rounds {1, 5, 8}, 6 gives 2 and 0 gives 0.
        return size_t(std::upper_bound(m_rounds.begin(), m_rounds.end(), round) - m_rounds.begin());
    }
    const std::vector<int32_t>& m_rounds;
    std::vector<size_t> m_tree;
};

// The earlier phases, with rounds, that share rounds with a phase: those that begin by its
// last round less those that end before its first (which begin before it too).
class EarlierRanges {
  public:
    explicit EarlierRanges(const std::vector<int32_t>& rounds)
        : m_firsts(rounds), m_lasts(rounds) {}
    void add(const Phase& p) {
        m_firsts.add(p.firstRound);
        m_lasts.add(p.lastRound);
    }
    size_t sharing(const Phase& p) const {
        // With earlier phases 1-5, 4-7 and 8-10, a phase 6-8 gets the 3 begun by round 8 less the
        // 1 ended before round 6, so 2. Phases that end before they begin must be kept out, or the
        // difference no longer counts the sharing ones.
        return m_firsts.atMost(p.lastRound) - m_lasts.below(p.firstRound);
    }

  private:
    RoundCounts m_firsts;
    RoundCounts m_lasts;
};

// The problems listed (the first kListedPhaseProblems) and counted, those in `known` left out.
class ProblemList {
  public:
    explicit ProblemList(const std::vector<std::string>& known) : m_known(known) {}
    bool full() const { return m_listed.size() >= kListedPhaseProblems; }
    template <class Text> void add(Text text) {
        // With nothing known, a text past the limit is counted without being made; otherwise it
        // has to be made to be looked up.
        if (m_known.empty()) {
            ++m_count;
            if (!full()) m_listed.push_back(text());
            return;
        }
        std::string made = text();
        if (std::binary_search(m_known.begin(), m_known.end(), made)) return;
        ++m_count;
        if (!full()) m_listed.push_back(std::move(made));
    }
    void count(size_t more) { m_count += more; }
    std::vector<std::string> lines() && {
        if (m_count > m_listed.size())
            m_listed.push_back(moreProblemsLine(m_count - m_listed.size()));
        return std::move(m_listed);
    }

  private:
    const std::vector<std::string>& m_known;
    std::vector<std::string> m_listed;
    size_t m_count = 0;
};

} // namespace

std::string moreProblemsLine(size_t more) {
    return "... and " + formatCount(int64_t(more)) +
           (more == 1 ? " more problem." : " more problems.");
}

void limitListedProblems(std::vector<std::string>& problems) {
    if (problems.size() <= kListedPhaseProblems) return;
    const size_t more = problems.size() - kListedPhaseProblems;
    problems.resize(kListedPhaseProblems);
    problems.push_back(moreProblemsLine(more));
}

KnownPhaseProblems knownPhaseProblems(const Tournament& t) {
    KnownPhaseProblems known;
    PoolPlaces places(t.teams.size());
    for (const Phase& p : t.phases) {
        known.ranges.push_back({p.name, p.firstRound, p.lastRound});
        checkPools(t, p, places, [&](auto text) { known.poolProblems.push_back(text()); });
    }
    // Both lists are searched by binary search later, which needs them sorted. Pool problems are
    // matched by their whole text, so one counts as new after a phase, pool or team named in it is
    // renamed.
    std::sort(known.ranges.begin(), known.ranges.end());
    std::sort(known.poolProblems.begin(), known.poolProblems.end());
    return known;
}

std::vector<std::string> newPhaseProblems(const Tournament& t, const KnownPhaseProblems& known) {
    const size_t n = t.phases.size();
    // A phase is fresh when no phase had its name and rounds: only its range problems are new.
    std::vector<bool> fresh(n, true);
    if (!known.ranges.empty())
        for (size_t i = 0; i < n; ++i) {
            const Phase& p = t.phases[i];
            fresh[i] =
                !std::binary_search(known.ranges.begin(), known.ranges.end(),
                                    KnownPhaseProblems::Range{p.name, p.firstRound, p.lastRound});
        }
    std::vector<int32_t> rounds;
    for (const Phase& p : t.phases)
        if (hasRounds(p)) {
            rounds.push_back(p.firstRound);
            rounds.push_back(p.lastRound);
        }
    std::sort(rounds.begin(), rounds.end());
    rounds.erase(std::unique(rounds.begin(), rounds.end()), rounds.end());
    EarlierRanges earlier(rounds);      // every earlier phase with rounds
    EarlierRanges earlierFresh(rounds); // the fresh ones among them

    ProblemList problems(known.poolProblems);
    PoolPlaces places(t.teams.size());
    for (size_t i = 0; i < n; ++i) {
        const Phase& p = t.phases[i];
        if (!hasRounds(p) && fresh[i]) problems.add([&] { return backwardsText(p); });
        if (hasRounds(p)) {
            // A fresh phase may clash with any earlier one, an old phase just with fresh ones: a
            // clash between two old phases is not new.
            const size_t sharing = fresh[i] ? earlier.sharing(p) : earlierFresh.sharing(p);
            size_t listed = 0;
            // Only a phase that lists something walks the earlier phases, to list them in order.
            for (size_t j = 0; j < i && listed < sharing && !problems.full(); ++j) {
                const Phase& q = t.phases[j];
                if ((fresh[i] || fresh[j]) && shareRounds(p, q)) {
                    problems.add([&] { return sharedRoundsText(p, q); });
                    ++listed;
                }
            }
            problems.count(sharing - listed);
            // Added after its own query, so a phase is not compared with itself and each pair
            // comes up once, at the later phase.
            earlier.add(p);
            if (fresh[i]) earlierFresh.add(p);
        }
        // Old phases are checked as well, since their pools may have changed; the list leaves out
        // texts already known.
        checkPools(t, p, places, [&](auto text) { problems.add(text); });
    }
    return std::move(problems).lines();
}

std::vector<std::string> phaseProblems(const Tournament& t) {
    return newPhaseProblems(t, KnownPhaseProblems{});
}

Status poolsAreSound(const Tournament& t, int32_t phase) {
    if (!hasPhase(t, phase)) return {};
    Status first;
    PoolPlaces places(t.teams.size());
    checkPools(t, t.phases[size_t(phase)], places, [&](auto text) {
        if (first.ok()) first = Status::failure(text());
    });
    return first;
}

// Goes by rounds and pools and ignores the phase's carryOver switch. The indexes come out
// ascending, which updateCarryOverMarks relies on.
std::vector<size_t> carryOverGames(const Tournament& t, int32_t phase) {
    std::vector<size_t> marked;
    if (phase < 0 || size_t(phase) >= t.phases.size()) return marked;
    const Phase& p = t.phases[size_t(phase)];
    for (size_t i = 0; i < t.games.size(); ++i) {
        const GameStats& g = t.games[i];
        if (g.round >= p.firstRound) continue;
        const int32_t pool = poolOfTeam(p, g.teamA);
        // Two teams in no pool both give -1, so equality alone would carry their game over.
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
        // The mark goes before the rest move down: removing phase 1 turns {0, 1, 2} into {0, 2}
        // and then {0, 1}. In the other order, the old 2 would be dropped too.
        dropMark(marks, phase);
        for (int32_t& m : marks)
            if (m > phase) --m;
    }
    std::erase_if(t.advanceRules, [phase](const AdvanceRule& r) { return r.phase == phase; });
    for (AdvanceRule& r : t.advanceRules)
        if (r.phase > phase) --r.phase;
}

// newIndexOf gives each old index its new one, -1 for a team that is gone. Deleting the second of
// three teams gives {0, -1, 1}, which turns a pool {0, 1, 2} into {0, 1}.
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
    // The new pools replace all that the first phase had; pool d is division d.
    t.phases.front().pools = std::move(pools);
    return true;
}

} // namespace velk
