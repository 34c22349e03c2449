/*
 * Pairs the teams of a pool for a next round and writes the games as text lines. buildSwissPairs
 * ranks the teams once, picks out a pool's teams in that order and hands them to pairPool, which
 * folds groups of equal record into first-choice pairs. With repeat avoidance on, a backtracking
 * search starts from those pairs and checks them against the meetings so far. If it gives no
 * result, the folded pairs are printed with repeats marked. Inside the search a team is known by
 * its place in the list, not by its team index.
 */
#include "schedule/swiss_pairs.h"

#include "stats/phase_standings.h"
#include "stats/standings_order.h"
#include "stats/team_statistics.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace velk {

namespace {

constexpr const char* kRepeat = "   REPEAT";
constexpr int kNoPartner = -1;

// Which pairs of teams have met, from one pass over the games: every round, forfeits and
// unscored games included.
class Meetings {
public:
    explicit Meetings(const Tournament& t) {
        for (const GameStats& g : t.games) m_pairs.insert(key(g.teamA, g.teamB));
    }
    bool met(int32_t a, int32_t b) const { return m_pairs.count(key(a, b)) > 0; }

private:
    // Puts the smaller index first, so a game of 7 against 3 is stored and found as (3, 7)
    // whichever team is named first.
    static std::pair<int32_t, int32_t> key(int32_t a, int32_t b) { return std::minmax(a, b); }
    std::set<std::pair<int32_t, int32_t>> m_pairs;
};

// Depth-first search over the partner table, each team trying partners outward from its first
// pairing's partner and stopping at the first one that falls off either end of the list.
class RepeatFreeSearch {
public:
    // The arguments are held by reference and must outlive the search. The list needs an even
    // number of teams, and preferred a valid place for each of them.
    RepeatFreeSearch(const std::vector<Standings>& list, const std::vector<int>& preferred,
                     const Meetings& meetings, const CancelCheck& cancelled)
        : m_list(list), m_preferred(preferred), m_meetings(meetings), m_cancelled(cancelled),
          m_partner(list.size(), kNoPartner) {}

    bool run() { return step(); }
    const std::vector<int>& partners() const { return m_partner; }

private:
    bool step() {
        // Asks on steps 1, 4097, 8193 and so on, so a cancel made beforehand stops the search at
        // once and later checks cost little. m_stopped then makes every level of the recursion
        // return false.
        if (m_cancelled && (++m_steps & 0xfff) == 1 && m_cancelled()) m_stopped = true;
        if (m_stopped) return false;
        const auto open = std::find(m_partner.begin(), m_partner.end(), kNoPartner);
        if (open == m_partner.end()) return true;
        const int i = int(open - m_partner.begin());
        const int n = int(m_list.size());
        // d runs 0, 1, -1, 2, -2 and on. With 8 teams and a preferred place of 5 the candidates
        // are 5, 6, 4, 7 and 3; then 8 is off the list and ends the loop.
        for (int d = 0;; d = d > 0 ? -d : -d + 1) {
            const int c = m_preferred[size_t(i)] + d;
            if (c < 0 || c >= n) return false;
            if (c == i || m_partner[size_t(c)] != kNoPartner ||
                m_meetings.met(m_list[size_t(i)].teamIndex, m_list[size_t(c)].teamIndex))
                continue;
            m_partner[size_t(i)] = c;
            m_partner[size_t(c)] = i;
            if (step()) return true;
            // The remaining teams could not be paired after this choice, so both entries are freed
            // before the next candidate.
            m_partner[size_t(i)] = kNoPartner;
            m_partner[size_t(c)] = kNoPartner;
            if (m_stopped) return false;
        }
    }

    const std::vector<Standings>& m_list;
    const std::vector<int>& m_preferred;
    const Meetings& m_meetings;
    const CancelCheck& m_cancelled;
    std::vector<int> m_partner;
    uint64_t m_steps = 0;
    bool m_stopped = false;
};

// Removes the bye: the lowest-placed of the teams with the most games.
void removeBye(std::vector<Standings>& list) {
    int32_t most = list.front().games;
    for (const Standings& s : list) most = std::max(most, s.games);
    // Walks up from the last place: with games 5, 4, 5, 4, 4 in ranking order, the third team sits
    // out.
    for (size_t p = list.size(); p-- > 0;)
        if (list[p].games == most) {
            list.erase(list.begin() + long(p));
            return;
        }
}

std::string pairLine(const Standings& a, const Standings& b, const Meetings& meetings) {
    std::string line = a.teamName + " vs. " + b.teamName;
    if (meetings.met(a.teamIndex, b.teamIndex)) line += kRepeat;
    return line;
}

// Pairs one pool; false when the pool had too few teams and the text ends.
bool pairPool(std::vector<Standings> list, const Tournament& t,
              const std::vector<Standings>& standingsByTeam, const Meetings& meetings,
              const CancelCheck& cancelled, std::vector<std::string>& out) {
    if (list.size() < 2) {
        out.insert(out.end(), {"Too few teams", " ", " "});
        return false;
    }
    if (list.size() % 2 == 1) removeBye(list);
    const size_t n = list.size();
    // Places are numbered after the bye is gone, so they match the indexes of list and preferred.
    // Sorting a group below moves its teams, but each keeps this number.
    for (size_t p = 0; p < n; ++p) list[p].swissIndex = int32_t(p);

    const StandingsOrder groupOrder = standingsOrderOf(t.format, true);
    std::vector<std::string> fold;
    std::vector<int> preferred(n, kNoPartner);
    for (size_t start = 0; start < n;) {
        size_t end = start + 1;
        while (end < n && std::fabs(list[end].winPct - list[start].winPct) < kFigureTolerance) ++end;
        // The list size and start are both even, so an odd group ends before the last team and
        // there is one to take. Records shared by 3 and 3 teams become groups of 4 and 2.
        if ((end - start) % 2 == 1) ++end; // the best team of the next record joins
        std::vector<Standings> group(list.begin() + long(start), list.begin() + long(end));
        sortStandings(group, standingsByTeam, t, groupOrder);
        // A group of four gives first against fourth and second against third. Both directions are
        // stored because the search may reach either team first.
        for (size_t a = 0, b = group.size() - 1; a < b; ++a, --b) {
            fold.push_back(pairLine(group[a], group[b], meetings));
            preferred[size_t(group[a].swissIndex)] = group[b].swissIndex;
            preferred[size_t(group[b].swissIndex)] = group[a].swissIndex;
        }
        start = end;
    }

    RepeatFreeSearch search(list, preferred, meetings, cancelled);
    if (t.format.swissRepeatAvoidance && search.run()) {
        const auto& partner = search.partners();
        // Keeping z below y prints each pair once, lower-placed team first: places 0-3 and 1-2
        // come out as third vs. second, then fourth vs. first.
        for (size_t y = 0; y < n; ++y)
            for (size_t z = 0; z < y; ++z)
                if (partner[y] == int(z)) out.push_back(pairLine(list[y], list[z], meetings));
    } else {
        out.emplace_back("Did not find assignment without repeats");
        out.insert(out.end(), fold.begin(), fold.end());
    }
    out.insert(out.end(), {" ", " "});
    return true;
}

} // namespace

std::vector<std::string> buildSwissPairs(const Tournament& t, const CancelCheck& cancelled,
                                         int32_t phase) {
    // A phase ranks its teams by the games that count in it; the meetings are all games'.
    const bool inPhase = hasPhase(t, phase);
    const Tournament scope = inPhase ? phaseScope(t, phase) : Tournament{};
    const Tournament& ranked = inPhase ? scope : t;
    std::vector<Standings> standings = computeTeamStatistics(ranked);
    // Copied before the sort below reorders standings, because the sorting calls take the unsorted
    // list as well.
    const std::vector<Standings> standingsByTeam = standings;
    StandingsOrder order = standingsOrderOf(t.format);
    const bool byPpth = t.format.trackTossUpsHeard && t.format.swissRankByPPTUH;
    order.standingsSort = byPpth ? kSortRecordPpth : kSortRecordPpg;
    sortStandings(standings, standingsByTeam, ranked, order);

    const Meetings meetings(t);
    std::vector<std::string> out;
    for (const Pool& pool : schedulePools(t, phase)) {
        if (pool.divisionName) {
            out.push_back(*pool.divisionName);
            out.emplace_back(" ");
        }
        std::vector<bool> member(t.teams.size(), false);
        for (const int32_t team : pool.teams) member[size_t(team)] = true;
        std::vector<Standings> list;
        // Filtering the sorted standings keeps their order, which pairPool relies on when it
        // groups neighbours of equal record.
        for (const Standings& s : standings)
            if (t.hasTeam(s.teamIndex) && member[size_t(s.teamIndex)]) list.push_back(s);
        if (!pairPool(std::move(list), ranked, standingsByTeam, meetings, cancelled, out)) break;
    }
    return out;
}

} // namespace velk
