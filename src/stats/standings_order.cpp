/*
 * Decides which of two team records ranks ahead and sorts lists of them. Outside pairing group
 * mode the winning percentage comes first, then, for the criteria that use it, the percentage from
 * games against teams of equal record, then one figure chosen by the setting. The single
 * comparison and the sort share one ranking function, which receives the head-to-head percentages
 * as callables: the sort works them out for all records beforehand, the single comparison walks
 * the games when a tie calls for it. Games are turned into meetings by one helper, so forfeits,
 * ties and missing scores count alike everywhere here.
 */
#include "stats/standings_order.h"

#include "stats/game_filters.h"
#include "stats/stable_order.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace velk {

namespace {

bool sortUsesHeadToHead(int32_t standingsSort) {
    return standingsSort == kSortRecordHeadToHeadPpg || standingsSort == kSortRecordHeadToHeadPpth;
}

// One game as head-to-head sees it from one side.
struct Meeting {
    int32_t team;
    int32_t opponent;
    enum Outcome : int32_t { Win, Loss, Tie } outcome;
};

// The meetings of a game: side A first, then side B unless the team is on both sides. A game
// that names no team on a side concerns nobody; a forfeit is a win for side A; a game with a
// score not entered is left out.
template <class Visit>
void forEachMeeting(const Tournament& t, const GameStats& g, Visit&& visit) {
    // headToHeadPercentages uses the team of a meeting as an array index without checking it
    // again, so both sides must be valid here.
    if (!t.hasTeam(g.teamA) || !t.hasTeam(g.teamB)) return;
    Meeting::Outcome outcomeA;
    // Tested before the scores, so a forfeit counts even when no scores were entered.
    if (g.forfeit != 0)
        outcomeA = Meeting::Win;
    else if (!scoresEntered(g))
        return;
    else
        outcomeA = g.scoreA > g.scoreB ? Meeting::Win
                   : g.scoreA < g.scoreB ? Meeting::Loss
                                         : Meeting::Tie;
    visit(Meeting{g.teamA, g.teamB, outcomeA});
    if (g.teamB == g.teamA) return;
    const Meeting::Outcome outcomeB = outcomeA == Meeting::Win    ? Meeting::Loss
                                      : outcomeA == Meeting::Loss ? Meeting::Win
                                                                  : Meeting::Tie;
    visit(Meeting{g.teamB, g.teamA, outcomeB});
}

double percentageOf(int32_t wins, int32_t losses, int32_t ties) {
    const int32_t played = wins + losses + ties;
    // A tie is worth half a win: 2 wins, 1 loss and 1 tie give (0.5 + 2) / 4 = 0.625. No games at
    // all give 0.0, the same as losing every game.
    return played == 0 ? 0.0 : (ties * 0.5 + wins) / played;
}

// The meetings of one team x that count for head-to-head: those against the teams whose
// record lies within the tolerance of x's own.
class HeadToHeadTally {
public:
    // Both arguments are held by reference and must outlive the tally. standingsByTeam is read by
    // team index, so it must be in team order, not in ranked order.
    HeadToHeadTally(const Standings& x, const std::vector<Standings>& standingsByTeam)
        : m_x(x), m_byTeam(standingsByTeam) {}

    void add(const Meeting& m) {
        // Meetings of other teams are ignored, so a caller may pass in the meetings of every game,
        // as headToHeadPercentage does.
        if (m.team != m_x.teamIndex || !tied(m.opponent)) return;
        ++(m.outcome == Meeting::Win ? m_wins : m.outcome == Meeting::Loss ? m_losses : m_ties);
    }

    double percentage() const { return percentageOf(m_wins, m_losses, m_ties); }

private:
    bool tied(int32_t team) const {
        // A negative index turns into a huge size_t and fails the bound check too. The strict
        // comparison mirrors the >= in rankAhead: a gap that ranks two teams apart also keeps
        // their meetings out of the tally.
        return size_t(team) < m_byTeam.size() &&
               std::fabs(m_byTeam[size_t(team)].winPct - m_x.winPct) < kFigureTolerance;
    }

    const Standings& m_x;
    const std::vector<Standings>& m_byTeam;
    int32_t m_wins = 0;
    int32_t m_losses = 0;
    int32_t m_ties = 0;
};

// Each record's head-to-head percentage: one pass over the games gathers the meetings, which
// are then filed under their teams, and each record walks only its own team's meetings.
std::vector<double> headToHeadPercentages(const std::vector<Standings>& standings,
                                          const Tournament& t,
                                          const std::vector<Standings>& standingsByTeam) {
    std::vector<Meeting> gathered;
    gathered.reserve(t.games.size() * 2);
    for (const GameStats& g : t.games)
        forEachMeeting(t, g, [&](const Meeting& m) { gathered.push_back(m); });

    const size_t teamCount = t.teams.size();
    std::vector<uint32_t> first(teamCount + 1, 0);
    // Counts are stored one slot to the right so that the running sum turns them into start
    // offsets: with 2, 0 and 3 meetings for teams 0 to 2, first becomes 0, 2, 2, 5 and team 2 owns
    // slots 2 to 4.
    for (const Meeting& m : gathered) ++first[size_t(m.team) + 1];
    std::partial_sum(first.begin(), first.end(), first.begin());
    std::vector<Meeting> meetings(gathered.size());
    // The fill position of each team advances in a copy, because first must keep the range bounds
    // for the loop below.
    std::vector<uint32_t> next(first.begin(), first.end() - 1);
    for (const Meeting& m : gathered) meetings[next[size_t(m.team)]++] = m;

    std::vector<double> percentages(standings.size(), 0.0);
    for (size_t r = 0; r < standings.size(); ++r) {
        const Standings& x = standings[r];
        // A record that names no team has no range in first and keeps 0.0.
        if (!t.hasTeam(x.teamIndex)) continue;
        HeadToHeadTally tally(x, standingsByTeam);
        const size_t team = size_t(x.teamIndex);
        for (uint32_t j = first[team]; j < first[team + 1]; ++j) tally.add(meetings[j]);
        percentages[r] = tally.percentage();
    }
    return percentages;
}

// The tie-break of the criterion: plain comparisons, equal values leave the teams tied.
bool aheadByCriterion(const Standings& a, const Standings& b, int32_t standingsSort) {
    switch (standingsSort) {
    case kSortRecordSchedule: return figureSos(a) > figureSos(b);
    case kSortRecordPpth:
    case kSortRecordHeadToHeadPpth: return figurePpth(a) > figurePpth(b);
    case kSortRecordBonus: return figurePb(a) > figurePb(b);
    case kSortRecordMargin:
        // Only the difference counts: 300 less 250 goes ahead of 400 less 360, as 50 is more than
        // 40.
        return a.pointsPerGame - figurePapg(a) > b.pointsPerGame - figurePapg(b);
    // Head-to-head with points per game ends here, as does any setting without a case of its own.
    default: return a.pointsPerGame > b.pointsPerGame;
    }
}

// The whole comparison; the head-to-head percentages are asked for only when needed.
template <class HeadToHeadA, class HeadToHeadB>
bool rankAhead(const Standings& a, const Standings& b, const StandingsOrder& order,
               HeadToHeadA&& headToHeadA, HeadToHeadB&& headToHeadB) {
    // Pairing groups compare a single figure and stop; winning percentage and the standings
    // criterion play no part.
    if (order.pairingGroupMode) {
        if (order.groupByPpth) return figurePpth(a) > figurePpth(b);
        return a.pointsPerGame > b.pointsPerGame;
    }
    // Closeness does not carry over from pair to pair: A may tie with B and B with C while A still
    // ranks ahead of C, so this is not a strict weak order.
    if (std::fabs(a.winPct - b.winPct) >= kFigureTolerance) return a.winPct > b.winPct;
    if (sortUsesHeadToHead(order.standingsSort)) {
        const double ha = headToHeadA();
        const double hb = headToHeadB();
        if (std::fabs(ha - hb) > kFigureTolerance) return ha > hb;
    }
    return aheadByCriterion(a, b, order.standingsSort);
}

} // namespace

StandingsOrder standingsOrderOf(const TourneyFormat& format, bool pairingGroupMode) {
    StandingsOrder order;
    order.standingsSort = format.standingsSort;
    order.pairingGroupMode = pairingGroupMode;
    // Toss-ups heard must be tracked as well as chosen for ranking; otherwise the groups go by
    // points per game.
    order.groupByPpth = format.trackTossUpsHeard != 0 && format.swissRankByPPTUH != 0;
    return order;
}

bool usesHeadToHead(const StandingsOrder& order) {
    return !order.pairingGroupMode && sortUsesHeadToHead(order.standingsSort);
}

// The caller names the group, so winning percentages are not looked at, unlike in HeadToHeadTally.
// The result lines up with teams: if 4 beats 7 in the only counted game, {4, 7} gives {1.0, 0.0}.
// A team listed twice has its meetings counted under its first entry.
std::vector<double> percentagesAmong(const Tournament& t, const std::vector<int32_t>& teams,
                                     const std::function<bool(const GameStats&)>& counts) {
    struct Tally {
        int32_t wins = 0, losses = 0, ties = 0;
    };
    std::vector<Tally> tallies(teams.size());
    auto indexOf = [&](int32_t team) {
        return size_t(std::find(teams.begin(), teams.end(), team) - teams.begin());
    };
    for (const GameStats& g : t.games) {
        if (!counts(g)) continue;
        forEachMeeting(t, g, [&](const Meeting& m) {
            const size_t i = indexOf(m.team);
            // An index equal to teams.size() means the team is not in the group; a meeting counts
            // only when both of its teams are.
            if (i == teams.size() || indexOf(m.opponent) == teams.size()) return;
            Tally& tally = tallies[i];
            ++(m.outcome == Meeting::Win    ? tally.wins
               : m.outcome == Meeting::Loss ? tally.losses
                                            : tally.ties);
        });
    }
    std::vector<double> percentages;
    for (const Tally& tally : tallies)
        percentages.push_back(percentageOf(tally.wins, tally.losses, tally.ties));
    return percentages;
}

// Walks all games for one record but applies the same tally as headToHeadPercentages, so both give
// the same figure. Sorting takes the bulk form to avoid repeating this walk at each comparison.
double headToHeadPercentage(const Standings& x, const Tournament& t,
                            const std::vector<Standings>& standingsByTeam) {
    HeadToHeadTally tally(x, standingsByTeam);
    for (const GameStats& g : t.games) forEachMeeting(t, g, [&](const Meeting& m) { tally.add(m); });
    return tally.percentage();
}

bool compareStandings(const Standings& a, const Standings& b, const Tournament& t,
                      const std::vector<Standings>& standingsByTeam, const StandingsOrder& order) {
    return rankAhead(
        a, b, order, [&] { return headToHeadPercentage(a, t, standingsByTeam); },
        [&] { return headToHeadPercentage(b, t, standingsByTeam); });
}

void sortStandings(std::vector<Standings>& standings, const std::vector<Standings>& standingsByTeam,
                   const Tournament& t, const StandingsOrder& order) {
    // Entry i belongs to the record at position i before the sort. The comparison can go on
    // reading both lists by those positions because stableSortByKey moves the records only after
    // the keys are in order.
    std::vector<double> headToHead;
    if (usesHeadToHead(order))
        headToHead = headToHeadPercentages(standings, t, standingsByTeam);
    else
        headToHead.assign(standings.size(), 0.0);

    // Records are few and small: the key is the position, the comparison reads the record.
    stableSortByKey(standings, [](const Standings&, uint32_t i) { return i; }, [&](uint32_t i, uint32_t j) {
        return rankAhead(
            standings[i], standings[j], order, [&] { return headToHead[i]; },
            [&] { return headToHead[j]; });
    });
}

void sortStandings(std::vector<Standings>& standings, const std::vector<Standings>& standingsByTeam,
                   const Tournament& t) {
    sortStandings(standings, standingsByTeam, t, standingsOrderOf(t.format));
}

} // namespace velk
