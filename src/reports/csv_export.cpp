/*
 * Turns a tournament into three CSV texts: its games, its teams and its players. Each function
 * collects or computes its records, sorts them, writes a heading row and then one row a record
 * through a CsvWriter, and returns the text taken from it. The tournament is only read, and the
 * helpers above the exports shape single fields. The cells of a row have to follow the order of
 * the headings, as nothing else ties the two together.
 */
#include "reports/csv_export.h"

#include "model/byte_text.h"
#include "model/number_text.h"
#include "model/score_only.h"
#include "reports/report_numbers.h"
#include "stats/individual_statistics.h"
#include "stats/phase_standings.h"
#include "stats/standings_order.h"
#include "stats/team_statistics.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace velk {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string name(std::string_view bytes) {
    return displayUtf8(bytes);
}
const char* mark(bool on) {
    return on ? "1" : "0";
}

// A score of -1 stands for none entered and gives an empty field, while a real 0 is written as
// "0".
std::string scoreText(const GameStats& g, int32_t score) {
    return g.forfeit != 0 || score == -1 ? std::string() : formatInt(score);
}

// The game number first when both are whole numbers ("9" before "10"), else the bytes.
bool gameNumberBefore(const std::string& a, const std::string& b) {
    // all_of is true for an empty range, so an empty identifier has to be ruled out first.
    const bool numberA = !a.empty() && std::all_of(a.begin(), a.end(), isDigit);
    const bool numberB = !b.empty() && std::all_of(b.begin(), b.end(), isDigit);
    if (numberA && numberB) {
        // Counts the digits after leading zeros: "007" gives 3 - 2 = 1, and "000", where the
        // search finds nothing, gives 0.
        const size_t lengthA = a.size() - std::min(a.find_first_not_of('0'), a.size());
        const size_t lengthB = b.size() - std::min(b.find_first_not_of('0'), b.size());
        if (lengthA != lengthB) return lengthA < lengthB;
        // With equally many digits, text order is numeric order, so no conversion is needed and a
        // long identifier cannot overflow. "7" and "007" compare as equal.
        return a.substr(a.size() - lengthA) < b.substr(b.size() - lengthB);
    }
    // Whole numbers come before other identifiers, which keeps the order consistent when both
    // kinds are mixed.
    if (numberA != numberB) return numberA;
    return a < b;
}

} // namespace

std::string gamesCsv(const Tournament& t, int32_t phase) {
    std::vector<const GameStats*> games;
    for (const GameStats& g : t.games) {
        if (g.teamA < 0 || g.teamB < 0) continue;
        // A phase that hasPhase rejects filters nothing, so the games of all rounds pass.
        if (hasPhase(t, phase) && phaseOfRound(t.phases, g.round) != phase) continue;
        games.push_back(&g);
    }
    // Stable, so games with equal round and number keep their order in t.games.
    std::stable_sort(games.begin(), games.end(), [](const GameStats* a, const GameStats* b) {
        if (a->round != b->round) return a->round < b->round;
        return gameNumberBefore(a->gameId, b->gameId);
    });
    CsvWriter csv;
    csv.row({"round", "game", "team_a", "score_a", "team_b", "score_b", "overtime", "forfeit",
             "phase", "score_only"});
    for (const GameStats* g : games) {
        const int32_t gamePhase = phaseOfRound(t.phases, g->round);
        csv.row({formatInt(g->round), name(g->gameId), name(t.teamName(g->teamA)),
                 scoreText(*g, g->scoreA), name(t.teamName(g->teamB)), scoreText(*g, g->scoreB),
                 mark(g->overtime != 0), mark(g->forfeit != 0),
                 hasPhase(t, gamePhase) ? name(t.phases[size_t(gamePhase)].name) : std::string(),
                 mark(isScoreOnly(*g))});
    }
    return csv.take();
}

std::string teamsCsv(const Tournament& t) {
    std::vector<Standings> standings = computeTeamStatistics(t);
    // Copied before the sort, so sortStandings can consult the computed order while it rearranges
    // standings.
    const std::vector<Standings> byTeam = standings;
    sortStandings(standings, byTeam, t);
    // Indexed by team and pointing into places, which has to stay unchanged while the rows are
    // written; null means no final place.
    std::vector<const FinalPlace*> finalOf(t.teams.size(), nullptr);
    const std::vector<FinalPlace> places = computeFinalStandings(t);
    for (const FinalPlace& place : places)
        finalOf[size_t(place.team)] = &place;

    CsvWriter csv;
    csv.row({"team", "division", "pool", "wins", "losses", "ties", "pct", "points_for",
             "points_against", "ppg", "final_rank"});
    for (const Standings& s : standings) {
        const FinalPlace* place = finalOf[size_t(s.teamIndex)];
        if (s.games <= 0 && !place) continue;
        std::string pool;
        if (place && place->pool >= 0)
            pool = name(t.phases[size_t(place->phase)].pools[size_t(place->pool)].name);
        const std::string division =
            t.format.useDivisions != 0 ? name(t.divisionName(t.divisionOf(s.teamIndex))) : "";
        csv.row({name(s.teamName), division, pool, formatInt(figureW(s)), formatInt(figureL(s)),
                 formatInt(figureT(s)), fixed(figurePct(s), 3), formatInt(s.pointsFor),
                 formatInt(s.pointsAgainst), fixed(figurePpg(s), 2),
                 place ? formatInt(place->place) : std::string()});
    }
    return csv.take();
}

std::string individualsCsv(const Tournament& t) {
    std::vector<Individuals> individuals = computeIndividualStatistics(t);
    sortIndividuals(individuals, t);
    CsvWriter csv;
    for (const char* heading : {"player", "team", "games"})
        csv.field(heading);
    // The heading skips zero question values, and the loop over the counts below has to skip the
    // same ones. Values 15, 10, 0 would give two columns in both.
    for (const int32_t value : t.questionValues)
        if (value != 0) csv.field(formatInt(value));
    for (const char* heading : {"tuh", "points", "ppg"})
        csv.field(heading);
    csv.endRow();
    for (const Individuals& i : individuals) {
        // Written as a negated test so that a NaN is left out too.
        if (!(i.gamesPlayed > 0)) continue;
        csv.field(name(i.playerName));
        csv.field(name(i.teamName));
        csv.field(formatRealG6(i.gamesPlayed));
        for (size_t v = 0; v < kTossUpColumns; ++v)
            if (t.questionValues[v] != 0) csv.field(formatInt(i.tossUpCounts[v]));
        csv.field(formatInt(i.tossUpsHeard));
        csv.field(formatInt(i.points));
        csv.field(fixed(figurePpg(i), 2));
        csv.endRow();
    }
    return csv.take();
}

} // namespace velk
