/*
 * Turns a Tournament into QBJ text: one list of objects that name one another through references
 * to ids built from list positions. A first pass over the games sorts them into rounds and settles
 * what a reader of the file will conclude about bonuses, bouncebacks and zero-point answers. The
 * objects are built after that pass because several depend on its results. Match figures go into
 * QBJ's own fields, and extension fields carry a figure where the value a reader derives would
 * differ. Games naming an unknown team are reported beside the text, not written.
 */
#include "files/qbj_export.h"

#include "files/qbj_document.h"
#include "files/qbj_format.h"
#include "model/byte_text.h"
#include "model/phases.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

namespace velk {

namespace {

// Field order as written, so that a person reading the file finds type and id first.
using Out = nlohmann::ordered_json;

Out refTo(const std::string& id) { return Out{{"$ref", id}}; }

// Ids count from 1 while indices count from 0, so team 0 is team_1. Objects and the references to
// them must both take their ids from the same index, or a reference resolves to nothing.
std::string teamId(size_t team) { return "team_" + std::to_string(team + 1); }
// player does not count the team name that stands first in the team's list: the first player of
// team 0 is player_1_1.
std::string playerId(size_t team, size_t player) {
    return "player_" + std::to_string(team + 1) + "_" + std::to_string(player + 1);
}
// The id carries the value itself, so a value of -5 gives answer_type_-5. It stays unique because
// answerValues() drops repeated values.
std::string answerTypeId(int32_t value) { return "answer_type_" + std::to_string(value); }
std::string phaseId(size_t phase) { return "phase_" + std::to_string(phase + 1); }

// The number whose shortest decimal form reads back as the same float: 4.3333335, where the
// float widened to double would print as 4.333333492279053.
double shortestDecimal(float value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    double shortest = value;
    // from_chars leaves shortest as it is when it cannot read the text, so the widened float set
    // above remains as the fallback.
    std::from_chars(buffer, end, shortest);
    return shortest;
}

// Compares whole arrays with a zero-filled one, so a nonzero count in any row of either side is
// enough, whether or not a player stands in that row.
bool hasZeroPointAnswers(const GameStats& g) {
    return g.extras.zeroPointA != RowArray<int32_t>{} || g.extras.zeroPointB != RowArray<int32_t>{};
}

// Toss-ups read as QBJ counts them: overtime included where VELK knows it.
int64_t tossUpsRead(const GameStats& g) {
    // A negative overtime count means it is not known, and max() keeps it from lowering the sum:
    // 20 heard with -1 gives 20, with 3 gives 23.
    return int64_t(g.tossUpsHeard) + std::max(g.extras.overtimeTossUpsRead, 0);
}

// The distinct values of the used columns, in column order.
std::vector<int32_t> answerValues(const Tournament& t) {
    std::vector<int32_t> values;
    // A column worth 0 is unused. Columns 15, 10, 0, 10 give the values 15, 10; answerCounts()
    // later adds the two columns of 10 together.
    for (const int32_t v : t.questionValues)
        if (v != 0 && std::find(values.begin(), values.end(), v) == values.end())
            values.push_back(v);
    return values;
}

// How the import will settle what QBJ cannot say: whether bonuses count as tracked, and
// whether bouncebacks do.
struct ReaderView {
    // Set for the whole file, not per game: one game with bonus points makes matchTeam() expect
    // derived bonuses heard in the games that are not forfeits.
    bool bonuses = false;
    bool bouncebacks = false;
    bool zeroPoints = false; // some game counts answers worth 0 points
};

// Serves one run(): the round map and the reader view are filled there and not cleared. The
// tournament is held by reference and must outlive the exporter.
class Exporter {
public:
    explicit Exporter(const Tournament& t) : m_t(t), m_values(answerValues(t)) {}
    QbjText run();

private:
    // Both teams must exist, because matchTeam() uses their indices for ids and player look-ups
    // without checking them again.
    bool exported(const GameStats& g) const { return m_t.hasTeam(g.teamA) && m_t.hasTeam(g.teamB); }
    Out tournamentObject() const;
    Out scoringRules() const;
    Out registration(size_t team) const;
    Out phase() const;
    Out phase(size_t index) const;
    Out divisionPools() const;
    Out round(int32_t number, const std::vector<size_t>& games) const;
    Out match(size_t index) const;
    Out matchTeam(const GameStats& g, Side side) const;
    Out answerCounts(const TossUpCounts& counts, size_t row, int32_t zeroPoints) const;

    const Tournament& m_t;
    const std::vector<int32_t> m_values;
    ReaderView m_view;
    std::map<int32_t, std::vector<size_t>> m_rounds; // games of each round, in list order
};

// The loop over the games must finish before any object is built: round() reads m_rounds,
// scoringRules() and matchTeam() read m_view.
QbjText Exporter::run() {
    QbjText result;
    for (size_t i = 0; i < m_t.games.size(); ++i) {
        const GameStats& g = m_t.games[i];
        if (!exported(g)) {
            result.leftOut.push_back("Game '" + quotedText(g.gameId) + "' (round " + std::to_string(g.round) +
                                     "): names a team that is not in the tournament; left out");
            continue;
        }
        // Games keep their index in the full list, so one left out leaves a gap in the ids: with
        // the second of three left out, match_1 and match_3 remain. The references in round() and
        // the ids in match() agree because of this.
        m_rounds[g.round].push_back(i);
        m_view.bonuses = m_view.bonuses || (!g.forfeit && (g.bonusPointsA || g.bonusPointsB));
        m_view.bouncebacks = m_view.bouncebacks || g.bouncebackPointsA || g.bouncebackPointsB ||
                             g.bouncebacksHeardA != 0 || g.bouncebacksHeardB != 0;
        m_view.zeroPoints = m_view.zeroPoints || hasZeroPointAnswers(g);
    }
    // Bouncebacks imply bonuses, so this must follow the loop, when bouncebacks is final.
    m_view.bonuses = m_view.bonuses || m_t.format.bonusesTracked || m_view.bouncebacks;

    Out objects = Out::array();
    objects.push_back(tournamentObject());
    objects.push_back(scoringRules());
    for (size_t team = 0; team < m_t.teams.size(); ++team) objects.push_back(registration(team));
    if (m_t.phases.empty()) {
        objects.push_back(phase());
    } else {
        for (size_t p = 0; p < m_t.phases.size(); ++p) objects.push_back(phase(p));
        // Games whose round lies in no phase go in rounds of their own that no phase lists;
        // the import finds their matches there and gives them back their rounds.
        for (const auto& [number, games] : m_rounds)
            if (phaseOfRound(m_t.phases, number) < 0) objects.push_back(round(number, games));
    }
    // Matches stand at the top level, while the rounds hold references to them. The test is the
    // same as in the first pass, so a match is written exactly when a round refers to it.
    for (size_t i = 0; i < m_t.games.size(); ++i)
        if (exported(m_t.games[i])) objects.push_back(match(i));

    Out file;
    file["version"] = qbj::kVersion;
    file["objects"] = std::move(objects);
    // Bytes that are not valid UTF-8 are replaced; the default error handler would throw and lose
    // the whole export. Other non-ASCII text is written as it is, not escaped.
    result.text = file.dump(2, ' ', false, Out::error_handler_t::replace);
    result.text += '\n';
    return result;
}

Out Exporter::tournamentObject() const {
    Out o{{"type", "Tournament"},
          {"id", "tournament"},
          {"name", displayUtf8(m_t.format.tournamentName)}};
    o["scoring_rules"] = refTo("scoring_rules");
    Out registrations = Out::array();
    for (size_t team = 0; team < m_t.teams.size(); ++team)
        registrations.push_back(refTo("registration_" + std::to_string(team + 1)));
    o["registrations"] = std::move(registrations);
    Out phases = Out::array();
    // Without phases there is still one reference, to phase_1, the id that phase() writes for its
    // single phase.
    for (size_t p = 0; p < std::max<size_t>(m_t.phases.size(), 1); ++p)
        phases.push_back(refTo(phaseId(p)));
    o["phases"] = std::move(phases);
    // Beside phases, whose pools are no divisions, the divisions go as pools of their own.
    if (!m_t.phases.empty() && !m_t.divisionNames.empty()) o[qbj::kDivisions] = divisionPools();
    if (!m_t.packetNames.empty()) {
        Out names = Out::array();
        for (const std::string& name : m_t.packetNames) names.push_back(displayUtf8(name));
        o[qbj::kPacketNames] = std::move(names);
    }
    // What an imported tournament brought that VELK has no setting for goes back as it came.
    for (const auto& [name, json] : m_t.extras.qbjFields) {
        // Parsing without exceptions yields a discarded value for broken text, which is then
        // skipped. Fields already written win over kept ones of the same name, so this loop must
        // stay last.
        Out value = Out::parse(json, nullptr, false);
        if (!value.is_discarded() && !o.contains(name)) o[name] = std::move(value);
    }
    return o;
}

Out Exporter::scoringRules() const {
    const TourneyFormat& f = m_t.format;
    Out o{{"type", "ScoringRules"}, {"id", "scoring_rules"}, {"name", "VELK"}};
    o["teams_per_match"] = 2;
    if (f.gamesPlayedTotal > 0) o["maximum_players_per_team"] = f.gamesPlayedTotal;
    o["maximum_bonus_score"] = f.bonusesTracked ? 30 : 0;
    o["bonuses_bounce_back"] = isBouncebackMode(f.bonusMode);
    o["lightning_count_per_team"] = f.trackLightning ? 1 : 0;
    Out types = Out::array();
    // m_values never holds 0, so the zero-point type is added here when some game needs it.
    // Without it the references to answer_type_0 from answerCounts() would name nothing.
    std::vector<int32_t> values = m_values;
    if (m_view.zeroPoints && std::find(values.begin(), values.end(), 0) == values.end())
        values.push_back(0);
    for (const int32_t v : values)
        types.push_back({{"type", "AnswerType"},
                         {"id", answerTypeId(v)},
                         {"value", v},
                         {"awards_bonus", f.bonusesTracked != 0 && v > 0}});
    o["answer_types"] = std::move(types);
    // The raw columns go along because the answer types lose unused and repeated ones, and with
    // them the column positions.
    o[qbj::kQuestionValues] = m_t.questionValues;
    return o;
}

Out Exporter::registration(size_t team) const {
    // The first entry is the team's name and the players follow, so entry p is player p - 1. A
    // team with no entries gets an empty name and no players.
    const std::vector<std::string>& names = m_t.teams[team];
    const std::string name = names.empty() ? std::string() : displayUtf8(names[0]);
    Out players = Out::array();
    for (size_t p = 1; p < names.size(); ++p)
        players.push_back(
            {{"type", "Player"}, {"id", playerId(team, p - 1)}, {"name", displayUtf8(names[p])}});
    Out t{{"type", "Team"}, {"id", teamId(team)}, {"name", name}, {"players", std::move(players)}};
    if (m_t.isExhibition(int32_t(team))) t[qbj::kExhibition] = true;
    return Out{{"type", "Registration"},
               {"id", "registration_" + std::to_string(team + 1)},
               {"name", name},
               {"teams", Out::array({std::move(t)})}};
}

Out Exporter::round(int32_t number, const std::vector<size_t>& games) const {
    Out r{{"type", "Round"},
          {"id", "round_" + std::to_string(number)},
          {"name", qbj::roundName(number)}};
    // The report pages give round r the packet at r minus the first round.
    const int32_t first = m_rounds.begin()->first;
    // Widened before subtracting so that distant round numbers cannot overflow, and never negative
    // because first is the lowest. With rounds 3, 4 and 5, round 4 takes the packet name at index
    // 1; an empty name or an index past the list writes no packet.
    const int64_t packet = int64_t(number) - first;
    if (packet < int64_t(m_t.packetNames.size()) && !m_t.packetNames[size_t(packet)].empty())
        r["packets"] = Out::array({{{"name", displayUtf8(m_t.packetNames[size_t(packet)])}}});
    Out matches = Out::array();
    for (const size_t i : games) matches.push_back(refTo("match_" + std::to_string(i + 1)));
    r["matches"] = std::move(matches);
    return r;
}

// The tournament's phase at `index` with the rounds of its games and its pools; its kind,
// round range and carry-over switch travel in extension fields, so that a phase whose rounds
// have no games yet keeps its range.
Out Exporter::phase(size_t index) const {
    const Phase& p = m_t.phases[index];
    Out rounds = Out::array();
    // phaseOfRound() gives one phase per round number, so a round is written under one phase at
    // most. run() writes those it places in none.
    for (const auto& [number, games] : m_rounds)
        if (phaseOfRound(m_t.phases, number) == int32_t(index))
            rounds.push_back(round(number, games));
    Out o{{"type", "Phase"},
          {"id", phaseId(index)},
          {"name", displayUtf8(p.name)},
          {qbj::kPhaseKind, qbj::phaseKindName(p.kind)},
          {qbj::kFirstRound, p.firstRound},
          {qbj::kLastRound, p.lastRound},
          {qbj::kCarryOver, p.carryOver},
          {"rounds", std::move(rounds)}};
    if (p.pools.empty()) return o;
    Out pools = Out::array();
    for (size_t k = 0; k < p.pools.size(); ++k) {
        const PhasePool& pool = p.pools[k];
        Out poolTeams = Out::array();
        // Team indices that no longer fit the tournament are dropped, since a reference to them
        // would have no object.
        for (const int32_t team : pool.teams)
            if (m_t.hasTeam(team)) poolTeams.push_back({{"team", refTo(teamId(size_t(team)))}});
        // The id has two numbers, phase and pool, as in pool_2_1. Division pools have one, so the
        // two sets cannot clash when both are in the file.
        pools.push_back({{"type", "Pool"},
                         {"id", "pool_" + std::to_string(index + 1) + "_" + std::to_string(k + 1)},
                         {"name", displayUtf8(pool.name)},
                         {"position", pool.position},
                         {"pool_teams", std::move(poolTeams)}});
    }
    o["pools"] = std::move(pools);
    return o;
}

// The one phase of a tournament without phases: every game, with the divisions as its pools.
Out Exporter::phase() const {
    Out rounds = Out::array();
    for (const auto& [number, games] : m_rounds) rounds.push_back(round(number, games));
    Out o{
        {"type", "Phase"}, {"id", "phase_1"}, {"name", "All games"}, {"rounds", std::move(rounds)}};
    if (!m_t.divisionNames.empty()) o["pools"] = divisionPools();
    return o;
}

// The divisions as pools.
Out Exporter::divisionPools() const {
    Out pools = Out::array();
    for (size_t d = 0; d < m_t.divisionNames.size(); ++d) {
        Out poolTeams = Out::array();
        // A team whose division is not in the list lands in no pool, and a division without teams
        // still gets a pool with an empty list.
        for (size_t team = 0; team < m_t.teams.size(); ++team)
            if (m_t.divisionOf(int32_t(team)) == int32_t(d))
                poolTeams.push_back({{"team", refTo(teamId(team))}});
        pools.push_back({{"type", "Pool"},
                         {"id", "pool_" + std::to_string(d + 1)},
                         {"name", displayUtf8(m_t.divisionNames[d])},
                         {"position", d + 1},
                         {"pool_teams", std::move(poolTeams)}});
    }
    return pools;
}

Out Exporter::match(size_t index) const {
    const GameStats& g = m_t.games[index];
    Out o{{"type", "Match"},
          {"id", "match_" + std::to_string(index + 1)},
          {"serial", displayUtf8(g.gameId)}};
    // tossups_read includes overtime, so it is used only for a played game with a positive count.
    // Otherwise a nonzero count goes unchanged to the extension field, and a count of 0 writes
    // neither.
    if (!g.forfeit && g.tossUpsHeard > 0)
        o["tossups_read"] = tossUpsRead(g);
    else if (g.tossUpsHeard != 0)
        o[qbj::kTossUpsHeard] = g.tossUpsHeard;
    // Only a count VELK was given: the toss-ups answered in overtime say nothing of those read.
    if (g.extras.overtimeTossUpsRead >= 0) o["overtime_tossups_read"] = g.extras.overtimeTossUpsRead;
    if (g.overtime) o[qbj::kOvertime] = true;
    if (!g.extras.notes.empty()) o["notes"] = displayUtf8(g.extras.notes);
    if (g.extras.tiebreaker) o["tiebreaker"] = true;
    Out carried = Out::array();
    // Phase indices outside the list are skipped, so the references name phases that are written.
    for (const int32_t phase : g.extras.carryOverPhases)
        if (phase >= 0 && size_t(phase) < m_t.phases.size())
            carried.push_back(refTo(phaseId(size_t(phase))));
    if (!carried.empty()) o["carryover_phases"] = std::move(carried);
    o["match_teams"] = Out::array({matchTeam(g, Side::A), matchTeam(g, Side::B)});
    return o;
}

Out Exporter::answerCounts(const TossUpCounts& counts, size_t row, int32_t zeroPoints) const {
    Out list = Out::array();
    // Sums over the columns that share a value: with 10 in two columns holding 2 and 1, the entry
    // for 10 says 3. Values with a count of 0 are listed too.
    for (const int32_t value : m_values) {
        int64_t number = 0;
        for (size_t v = 0; v < kTossUpColumns; ++v)
            if (m_t.questionValues[v] == value) number += counts[v][row];
        list.push_back({{"number", number}, {"answer_type", refTo(answerTypeId(value))}});
    }
    // The type referred to exists because a nonzero count here also made run() set zeroPoints.
    if (zeroPoints != 0)
        list.push_back({{"number", zeroPoints}, {"answer_type", refTo(answerTypeId(0))}});
    return list;
}

Out Exporter::matchTeam(const GameStats& g, Side side) const {
    const int32_t team = teamOf(g, side);
    const auto& player = playersOf(g, side);
    const auto& gp = gpOf(g, side);
    const TossUpCounts& counts = countsOf(g, side);
    const int32_t score = scoreOf(g, side);
    const int32_t bonusesHeard = heardOf(g, side);
    const int32_t bonusPoints = bonusOf(g, side);
    const float bouncebacksHeard = bounceHeardOf(g, side);
    const int32_t bouncebackPoints = bouncePointsOf(g, side);
    const int32_t lightning = lightningOf(g, side);
    const int32_t overtimeTossUps = overtimeOf(g, side);
    const auto& zeroPoints = side == Side::A ? g.extras.zeroPointA : g.extras.zeroPointB;
    const int64_t tossUpPoints = tossUpPoints64(m_t.questionValues, counts);

    Out o{{"team", refTo(teamId(size_t(team)))}};
    // Side A of a forfeit is the team that won it.
    if (side == Side::B && g.forfeit) o["forfeit_loss"] = true;
    // A reader computes the score from bonus_points, the form QBJ prefers; where that would
    // not give VELK's score, the score itself goes (never both).
    const bool byBonus =
        score != -1 && !g.forfeit &&
        tossUpPoints + bonusPoints + bouncebackPoints + lightning == int64_t(score);
    if (byBonus)
        o["bonus_points"] = bonusPoints;
    else if (score != -1)
        o["points"] = score;
    // The standard field is used only for games marked as overtime. Overtime toss-ups of a game
    // without the mark go to an extension field below, and the derived bonuses heard must not
    // subtract them.
    const int32_t withoutBonus = g.overtime ? overtimeTossUps : 0;
    if (withoutBonus != 0) o["correct_tossups_without_bonuses"] = withoutBonus;
    if (bouncebackPoints != 0) o["bonus_bounceback_points"] = bouncebackPoints;
    if (lightning != 0) o["lightning_points"] = lightning;

    Out players = Out::array();
    Out rowsWithoutPlayer = Out::array();
    // The same condition under which match() writes tossups_read, so the players' toss-ups heard
    // are shares of a number the reader has.
    const bool read = !g.forfeit && g.tossUpsHeard > 0;
    for (size_t k = 1; k < kRowSlots; ++k) {
        if (!m_t.hasPlayer(team, player[k])) {
            // Counts of a row without a player still belong to the team's figures.
            bool any = false;
            for (size_t v = 0; v < kTossUpColumns; ++v) any = any || counts[v][k] != 0;
            any = any || zeroPoints[k] != 0;
            if (any)
                rowsWithoutPlayer.push_back(
                    {{"answer_counts", answerCounts(counts, k, zeroPoints[k])}});
            continue;
        }
        // Turns the share of the game played into whole toss-ups: 0.5 of 21 is 10.5, which rounds
        // away from zero to 11. A share that is not finite or is beyond a million stays 0; llround
        // has no dependable result for such values, and the import takes no whole number above
        // that size.
        int64_t heard = 0;
        if (const double share = gp[k] * double(tossUpsRead(g));
            read && std::isfinite(share) && std::fabs(share) <= 1e6)
            heard = std::llround(share);
        Out mp{{"player", refTo(playerId(size_t(team), size_t(player[k])))},
               {"tossups_heard", heard},
               {"answer_counts", answerCounts(counts, k, zeroPoints[k])}};
        // Rounding can lose the exact share. The reader's own derivation is run here, and the
        // share is written when the result is not exactly equal.
        if (qbj::derivedGamesPlayed(heard, read ? tossUpsRead(g) : 0) != gp[k])
            mp[qbj::kGamesPlayed] = gp[k];
        players.push_back(std::move(mp));
    }
    o["match_players"] = std::move(players);

    // Extensions where the reader's own figures would differ from VELK's.
    const int64_t readerBonus =
        byBonus                        ? int64_t(bonusPoints)
        : g.forfeit || score == -1 ? 0
                                   : qbj::derivedBonusPoints(score, tossUpPoints, bouncebackPoints,
                                                             lightning);
    if (readerBonus != bonusPoints) o[qbj::kBonusPoints] = bonusPoints;
    // Uses withoutBonus as written above, not the raw overtime count, since that is what the
    // reader will subtract.
    const int64_t readerHeard =
        g.forfeit || !m_view.bonuses
            ? 0
            : qbj::derivedBonusesHeard(gets64(m_t.questionValues, counts), withoutBonus);
    if (readerHeard != bonusesHeard) o[qbj::kBonusesHeard] = bonusesHeard;
    // Once one exported game has bouncebacks, this goes out for both sides of all matches, zeros
    // included.
    if (m_view.bouncebacks) o[qbj::kBouncebacksHeard] = shortestDecimal(bouncebacksHeard);
    if (!g.overtime && overtimeTossUps != 0) o[qbj::kOvertimeTossUps] = overtimeTossUps;
    if (!rowsWithoutPlayer.empty()) o[qbj::kRowsWithoutPlayer] = std::move(rowsWithoutPlayer);
    return o;
}

} // namespace

QbjText serializeQbj(const Tournament& t) { return Exporter(t).run(); }

QbjExportResult exportQbj(const Tournament& t, const std::string& path) {
    QbjText file = serializeQbj(t);
    // The list of games left out is returned whether or not the file could be written.
    return {replaceFileContents(path, file.text), std::move(file.leftOut)};
}

} // namespace velk
