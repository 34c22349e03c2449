/*
 * Writes a tournament as a QBJ document, a list of JSON objects that point to one another by id.
 * The Exporter's constructor goes through the games once and settles what the rest relies on:
 * which games go out, their rounds, and what a reader will assume about bonuses, bouncebacks and
 * zero-point answers. write() then emits the tournament, the rules, the registrations, the phases
 * with their rounds, and last the matches. Figures that a reader would work out differently are
 * added in extension fields. serializeQbj returns the text, while exportQbj streams it to a file.
 */
#include "qbj/qbj_export.h"

#include "files/import_common.h"
#include "files/json_writer.h"
#include "files/kept_fields.h"
#include "qbj/qbj_format.h"
#include "model/byte_text.h"
#include "model/phases.h"
#include "model/score_only.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <set>

namespace velk {

namespace {

// Ids count from 1 while the indexes count from 0: the first player of the second team is
// "player_2_1". An object and the references to it have to build the id from the same index, or
// the reference points nowhere.
std::string teamId(size_t team) { return "team_" + std::to_string(team + 1); }
std::string playerId(size_t team, size_t player) {
    return "player_" + std::to_string(team + 1) + "_" + std::to_string(player + 1);
}
std::string answerTypeId(int32_t value) { return "answer_type_" + std::to_string(value); }
std::string phaseId(size_t phase) { return "phase_" + std::to_string(phase + 1); }

// The number whose shortest decimal form reads back as the same float: 4.3333335, where the
// float widened to double would print as 4.333333492279053.
double shortestDecimal(float value) {
    char buffer[32];
    // Without a precision, to_chars writes the shortest digits that still give this float, and
    // reading them as a double gives the double nearest to those digits. The widened float set
    // first remains if the digits cannot be read.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    double shortest = value;
    std::from_chars(buffer, end, shortest);
    return shortest;
}

// Zero-point answers show up in the counts by row or in the recorded buzzes, and one place is
// enough: the value 0 then gets an answer type for both to refer to.
bool hasZeroPointAnswers(const GameStats& g) {
    if (g.extras.zeroPointA != RowArray<int32_t>{} || g.extras.zeroPointB != RowArray<int32_t>{})
        return true;
    for (const QuestionRead& q : g.extras.questions)
        for (const QuestionBuzz& b : q.buzzes)
            if (b.value == 0) return true;
    return false;
}

// Toss-ups read as QBJ counts them: overtime included where VELK knows it.
int64_t tossUpsRead(const GameStats& g) {
    // A negative overtime count adds nothing: 20 heard and 3 read in overtime make 23, while 20
    // heard with no overtime count stay 20. The sum is made in 64 bits so that it cannot overflow.
    return int64_t(g.tossUpsHeard) + std::max(g.extras.overtimeTossUpsRead, 0);
}

// The distinct values of the used columns, in column order.
std::vector<int32_t> answerValues(const Tournament& t) {
    // A value of 0 marks an unused column. Columns of equal value share one answer type, so 10,
    // 10, 0, -5 gives 10 and -5, and answerCounts adds the counts of such columns together.
    std::vector<int32_t> values;
    for (const int32_t v : t.questionValues)
        if (v != 0 && std::find(values.begin(), values.end(), v) == values.end())
            values.push_back(v);
    return values;
}

// How the import will settle what QBJ cannot say: whether bonuses count as tracked, and
// whether bouncebacks do.
struct ReaderView {
    bool bonuses = false;
    bool bouncebacks = false;
    bool zeroPoints = false; // some game counts answers worth 0 points
};

// Writes the objects in the order a person reading the file expects, fields as written with
// type and id first.
class Exporter {
public:
    explicit Exporter(const Tournament& t);
    const std::vector<std::string>& leftOut() const { return m_leftOut; }
    void write(JsonWriter& w) const;

private:
    // A game between a team and itself is no match a QBJ reader takes.
    bool exported(const GameStats& g) const {
        // The writing methods rely on this check when they turn team numbers into indexes and ids
        // without testing them again.
        return m_t.hasTeam(g.teamA) && m_t.hasTeam(g.teamB) && g.teamA != g.teamB;
    }
    void tournamentObject(JsonWriter& w) const;
    void scoringRules(JsonWriter& w) const;
    void registration(JsonWriter& w, size_t team) const;
    void phase(JsonWriter& w) const;
    void phase(JsonWriter& w, size_t index) const;
    void divisionPools(JsonWriter& w) const;
    void round(JsonWriter& w, int32_t number, const std::vector<size_t>& games) const;
    void match(JsonWriter& w, size_t index) const;
    void matchTeam(JsonWriter& w, const GameStats& g, Side side) const;
    void answerCounts(JsonWriter& w, const TossUpCounts& counts, size_t row,
                      int32_t zeroPoints) const;
    void matchQuestions(JsonWriter& w, const GameStats& g) const;
    void buzz(JsonWriter& w, const GameStats& g, const QuestionBuzz& b) const;
    // Has to agree with the answer types scoringRules writes, since buzz() refers to one only
    // where this is true. The value 0 is never in m_values, so it depends on the flag.
    bool hasAnswerType(int32_t value) const {
        return std::find(m_values.begin(), m_values.end(), value) != m_values.end() ||
               (value == 0 && m_view.zeroPoints);
    }

    // Held by reference: the tournament has to outlive the Exporter and stay unchanged between the
    // constructor and write().
    const Tournament& m_t;
    const std::vector<int32_t> m_values;
    ReaderView m_view;
    std::map<int32_t, std::vector<size_t>> m_rounds; // games of each round, in list order
    std::vector<std::string> m_leftOut;
};

void refTo(JsonWriter& w, const std::string& id) { w.beginObject().key("$ref").value(id).endObject(); }

Exporter::Exporter(const Tournament& t) : m_t(t), m_values(answerValues(t)) {
    for (size_t i = 0; i < m_t.games.size(); ++i) {
        const GameStats& g = m_t.games[i];
        if (!exported(g)) {
            const std::string why = g.teamA == g.teamB && m_t.hasTeam(g.teamA)
                                        ? bothSidesOneTeam(m_t.teamName(g.teamA))
                                        : "names a team that is not in the tournament";
            m_leftOut.push_back("Game '" + quotedText(g.gameId) + "' (round " +
                                std::to_string(g.round) + "): " + why + "; left out");
            continue;
        }
        // The index in the whole list is kept, so match ids can have gaps: with the second of
        // three games left out, match_1 and match_3 remain.
        m_rounds[g.round].push_back(i);
        // Bonus points of a forfeit do not count here, as matchTeam takes a reader to find no
        // bonuses in one.
        m_view.bonuses = m_view.bonuses || (!g.forfeit && (g.bonusPointsA || g.bonusPointsB));
        m_view.bouncebacks = m_view.bouncebacks || g.bouncebackPointsA || g.bouncebackPointsB ||
                             g.bouncebacksHeardA != 0 || g.bouncebacksHeardB != 0;
        m_view.zeroPoints = m_view.zeroPoints || hasZeroPointAnswers(g);
    }
    // Bouncebacks cannot happen without bonuses, so they settle both flags. This comes after the
    // loop because it needs the bouncebacks of every exported game.
    m_view.bonuses = m_view.bonuses || m_t.format.bonusesTracked || m_view.bouncebacks;
}

void Exporter::write(JsonWriter& w) const {
    w.beginObject().key("version").value(qbj::kVersion).key("objects").beginArray();
    tournamentObject(w);
    scoringRules(w);
    for (size_t team = 0; team < m_t.teams.size(); ++team) registration(w, team);
    if (m_t.phases.empty()) {
        phase(w);
    } else {
        for (size_t p = 0; p < m_t.phases.size(); ++p) phase(w, p);
        // Games whose round lies in no phase go in rounds of their own that no phase lists;
        // the import finds their matches there and gives them back their rounds.
        for (const auto& [number, games] : m_rounds)
            if (phaseOfRound(m_t.phases, number) < 0) round(w, number, games);
    }
    // The same test as in the constructor, so the matches written are exactly those the rounds
    // refer to.
    for (size_t i = 0; i < m_t.games.size(); ++i)
        if (exported(m_t.games[i])) match(w, i);
    w.endArray().endObject();
    w.finish();
}

void Exporter::tournamentObject(JsonWriter& w) const {
    w.beginObject();
    w.key("type").value("Tournament").key("id").value("tournament");
    w.key("name").value(displayUtf8(m_t.format.tournamentName));
    w.key("scoring_rules");
    refTo(w, "scoring_rules");
    w.key("registrations").beginArray();
    for (size_t team = 0; team < m_t.teams.size(); ++team)
        refTo(w, "registration_" + std::to_string(team + 1));
    w.endArray();
    w.key("phases").beginArray();
    // Without phases there is still one reference, to the "phase_1" that phase(w) writes.
    for (size_t p = 0; p < std::max<size_t>(m_t.phases.size(), 1); ++p) refTo(w, phaseId(p));
    w.endArray();
    // Holds the field names already used. A field added to this object has to be added here as
    // well, or a kept field of that name could be written a second time.
    std::set<std::string> written{"type", "id", "name", "scoring_rules", "registrations", "phases"};
    // Beside phases, whose pools are no divisions, the divisions go as pools of their own.
    if (!m_t.phases.empty() && !m_t.divisionNames.empty()) {
        w.key(qbj::kDivisions);
        divisionPools(w);
        written.insert(qbj::kDivisions);
    }
    if (!m_t.packetNames.empty()) {
        w.key(qbj::kPacketNames).beginArray();
        for (const std::string& name : m_t.packetNames) w.value(displayUtf8(name));
        w.endArray();
        written.insert(qbj::kPacketNames);
    }
    // What an imported tournament brought that VELK has no setting for goes back as it came,
    // each field once, and never over a field VELK wrote itself. The import and the load
    // dropped, with a note, what lies beyond the bounds; here they only hold the file to them.
    writeKeptFields(w, m_t.extras.qbjFields, written);
    w.endObject();
}

void Exporter::scoringRules(JsonWriter& w) const {
    const TourneyFormat& f = m_t.format;
    w.beginObject();
    w.key("type").value("ScoringRules").key("id").value("scoring_rules").key("name").value("VELK");
    w.key("teams_per_match").value(2);
    if (f.gamesPlayedTotal > 0) w.key("maximum_players_per_team").value(f.gamesPlayedTotal);
    w.key("maximum_bonus_score").value(f.bonusesTracked ? 30 : 0);
    w.key("bonuses_bounce_back").value(isBouncebackMode(f.bonusMode));
    w.key("lightning_count_per_team").value(f.trackLightning ? 1 : 0);
    // m_values holds no 0, so the answer type for zero-point answers is added to a copy;
    // answerCounts and buzz() refer to it.
    std::vector<int32_t> values = m_values;
    if (m_view.zeroPoints && std::find(values.begin(), values.end(), 0) == values.end())
        values.push_back(0);
    w.key("answer_types").beginArray();
    for (const int32_t v : values) {
        w.beginObject();
        w.key("type").value("AnswerType").key("id").value(answerTypeId(v));
        // Only positive answers earn a bonus: with bonuses tracked, 15 and 10 do, 0 and -5 do not.
        w.key("value").value(v).key("awards_bonus").value(f.bonusesTracked != 0 && v > 0);
        w.endObject();
    }
    w.endArray();
    // The raw columns go out too, unused zeros and repeated values included, because the answer
    // types no longer show which column each value stood in.
    w.key(qbj::kQuestionValues).beginArray();
    for (const int32_t v : m_t.questionValues) w.value(v);
    w.endArray();
    w.endObject();
}

// One registration holds one team of the same name. The first entry of the names is the team's and
// the players follow, so the name at p has the player index p - 1 in ids. A team without names
// gets an empty name and no players.
void Exporter::registration(JsonWriter& w, size_t team) const {
    const std::vector<std::string>& names = m_t.teams[team];
    const std::string name = names.empty() ? std::string() : displayUtf8(names[0]);
    w.beginObject();
    w.key("type").value("Registration").key("id").value("registration_" + std::to_string(team + 1));
    w.key("name").value(name);
    w.key("teams").beginArray().beginObject();
    w.key("type").value("Team").key("id").value(teamId(team)).key("name").value(name);
    w.key("players").beginArray();
    for (size_t p = 1; p < names.size(); ++p) {
        w.beginObject().key("type").value("Player").key("id").value(playerId(team, p - 1));
        w.key("name").value(displayUtf8(names[p])).endObject();
    }
    w.endArray();
    if (m_t.isExhibition(int32_t(team))) w.key(qbj::kExhibition).value(true);
    w.endObject().endArray();
    w.endObject();
}

void Exporter::round(JsonWriter& w, int32_t number, const std::vector<size_t>& games) const {
    w.beginObject();
    w.key("type").value("Round").key("id").value("round_" + std::to_string(number));
    w.key("name").value(qbj::roundName(number));
    // The report pages give round r the packet at r minus the first round.
    const int32_t first = m_rounds.begin()->first;
    const int64_t packet = int64_t(number) - first;
    if (packet < int64_t(m_t.packetNames.size()) && !m_t.packetNames[size_t(packet)].empty()) {
        w.key("packets").beginArray().beginObject();
        w.key("name").value(displayUtf8(m_t.packetNames[size_t(packet)]));
        w.endObject().endArray();
    }
    w.key("matches").beginArray();
    for (const size_t i : games) refTo(w, "match_" + std::to_string(i + 1));
    w.endArray();
    w.endObject();
}

// The tournament's phase at `index` with the rounds of its games and its pools; its kind,
// round range and carry-over switch travel in extension fields, so that a phase whose rounds
// have no games yet keeps its range.
void Exporter::phase(JsonWriter& w, size_t index) const {
    const Phase& p = m_t.phases[index];
    w.beginObject();
    w.key("type").value("Phase").key("id").value(phaseId(index)).key("name").value(displayUtf8(p.name));
    w.key(qbj::kPhaseKind).value(qbj::phaseKindName(p.kind));
    w.key(qbj::kFirstRound).value(p.firstRound).key(qbj::kLastRound).value(p.lastRound);
    w.key(qbj::kCarryOver).value(p.carryOver);
    w.key("rounds").beginArray();
    // A round is written in the one phase that phaseOfRound gives it, so its id appears on a
    // single Round object.
    for (const auto& [number, games] : m_rounds)
        if (phaseOfRound(m_t.phases, number) == int32_t(index)) round(w, number, games);
    w.endArray();
    if (!p.pools.empty()) {
        w.key("pools").beginArray();
        for (size_t k = 0; k < p.pools.size(); ++k) {
            const PhasePool& pool = p.pools[k];
            w.beginObject();
            w.key("type").value("Pool");
            w.key("id").value("pool_" + std::to_string(index + 1) + "_" + std::to_string(k + 1));
            w.key("name").value(displayUtf8(pool.name)).key("position").value(pool.position);
            w.key("pool_teams").beginArray();
            for (const int32_t team : pool.teams) {
                // A number that is no team of the tournament is passed over, since a reference to
                // it would lead to no registration.
                if (!m_t.hasTeam(team)) continue;
                w.beginObject().key("team");
                refTo(w, teamId(size_t(team)));
                w.endObject();
            }
            w.endArray().endObject();
        }
        w.endArray();
    }
    w.endObject();
}

// The one phase of a tournament without phases: every game, with the divisions as its pools.
void Exporter::phase(JsonWriter& w) const {
    // The id must equal phaseId(0), which tournamentObject refers to.
    w.beginObject();
    w.key("type").value("Phase").key("id").value("phase_1").key("name").value("All games");
    w.key("rounds").beginArray();
    for (const auto& [number, games] : m_rounds) round(w, number, games);
    w.endArray();
    if (!m_t.divisionNames.empty()) {
        w.key("pools");
        divisionPools(w);
    }
    w.endObject();
}

// The divisions as pools.
void Exporter::divisionPools(JsonWriter& w) const {
    w.beginArray();
    for (size_t d = 0; d < m_t.divisionNames.size(); ++d) {
        w.beginObject();
        // Pools of real phases have two numbers in their ids, as in "pool_1_2", so these with one
        // number do not clash with them.
        w.key("type").value("Pool").key("id").value("pool_" + std::to_string(d + 1));
        w.key("name").value(displayUtf8(m_t.divisionNames[d])).key("position").value(uint64_t(d + 1));
        w.key("pool_teams").beginArray();
        for (size_t team = 0; team < m_t.teams.size(); ++team) {
            if (m_t.divisionOf(int32_t(team)) != int32_t(d)) continue;
            w.beginObject().key("team");
            refTo(w, teamId(team));
            w.endObject();
        }
        w.endArray().endObject();
    }
    w.endArray();
}

void Exporter::match(JsonWriter& w, size_t index) const {
    const GameStats& g = m_t.games[index];
    w.beginObject();
    w.key("type").value("Match").key("id").value("match_" + std::to_string(index + 1));
    w.key("serial").value(displayUtf8(g.gameId));
    if (!g.extras.packet.empty()) w.key("packets").value(displayUtf8(g.extras.packet));
    // A played game gives the standard field, with overtime included. A forfeit, or a count below
    // 0, keeps its bare number in the extension field, and a count of 0 writes nothing.
    if (!g.forfeit && g.tossUpsHeard > 0)
        w.key("tossups_read").value(tossUpsRead(g));
    else if (g.tossUpsHeard != 0)
        w.key(qbj::kTossUpsHeard).value(g.tossUpsHeard);
    // Only a count VELK was given: the toss-ups answered in overtime say nothing of those read.
    if (g.extras.overtimeTossUpsRead >= 0)
        w.key("overtime_tossups_read").value(g.extras.overtimeTossUpsRead);
    if (g.overtime) w.key(qbj::kOvertime).value(true);
    if (!g.extras.notes.empty()) w.key("notes").value(displayUtf8(g.extras.notes));
    if (g.extras.tiebreaker) w.key("tiebreaker").value(true);
    // Numbers that match no phase are dropped first, so the references all lead somewhere and the
    // key is left out when none remains.
    std::vector<size_t> carried;
    for (const int32_t phase : g.extras.carryOverPhases)
        if (phase >= 0 && size_t(phase) < m_t.phases.size()) carried.push_back(size_t(phase));
    if (!carried.empty()) {
        w.key("carryover_phases").beginArray();
        for (const size_t phase : carried) refTo(w, phaseId(phase));
        w.endArray();
    }
    w.key("match_teams").beginArray();
    matchTeam(w, g, Side::A);
    matchTeam(w, g, Side::B);
    w.endArray();
    if (!g.extras.questions.empty()) matchQuestions(w, g);
    w.endObject();
}

// A Question object: its number in the packet where VELK knows it.
void question(JsonWriter& w, int32_t number, const char* type, size_t parts) {
    w.beginObject();
    if (number >= 0) w.key("question_number").value(number);
    w.key("type").value(type).key("parts").value(uint64_t(parts));
    w.endObject();
}

void Exporter::buzz(JsonWriter& w, const GameStats& g, const QuestionBuzz& b) const {
    const Side side = b.side == 0 ? Side::A : Side::B;
    const int32_t team = teamOf(g, side);
    w.beginObject();
    if (m_t.hasPlayer(team, b.player)) {
        w.key("player");
        refTo(w, playerId(size_t(team), size_t(b.player)));
    }
    w.key("team");
    refTo(w, teamId(size_t(team)));
    if (b.word >= 0) w.key("buzz_position").beginObject().key("word_index").value(b.word).endObject();
    w.key("result");
    // A value with no answer type is written out in place, since a reference would point to
    // nothing.
    if (hasAnswerType(b.value))
        refTo(w, answerTypeId(b.value));
    else
        w.beginObject().key("value").value(b.value).endObject();
    w.endObject();
}

void Exporter::matchQuestions(JsonWriter& w, const GameStats& g) const {
    w.key("match_questions").beginArray();
    for (const QuestionRead& q : g.extras.questions) {
        w.beginObject().key("question_number").value(q.number);
        // With a replacement, the thrown-out toss-up goes under the plain key and the one played
        // under the replacement key: toss-up 4 replaced by 21 gives tossup_question 4 and
        // replacement_tossup_question 21. If the first number is negative, only the replacement is
        // written.
        if (q.tossupReplacement) {
            if (q.replacedTossup >= 0) {
                w.key("tossup_question");
                question(w, q.replacedTossup, "tossup", 1);
            }
            w.key("replacement_tossup_question");
        } else {
            w.key("tossup_question");
        }
        question(w, q.tossup, "tossup", 1);
        w.key("buzzes").beginArray();
        for (const QuestionBuzz& b : q.buzzes) buzz(w, g, b);
        w.endArray();
        if (q.bonusRead) {
            if (q.bonusReplacement) {
                // The bonus thrown out, then the one read in its place.
                w.key("bonus").beginObject().key("question");
                // The data holds only the parts of the bonus that was read, so the thrown-out one
                // is given the same number of parts.
                question(w, q.replacedBonus, "bonus", q.parts.size());
                w.endObject();
                w.key("replacement_bonus");
            } else {
                w.key("bonus");
            }
            w.beginObject().key("question");
            question(w, q.bonus, "bonus", q.parts.size());
            w.key("parts").beginArray();
            for (const BonusPartPoints& part : q.parts) {
                w.beginObject().key("controlled_points").value(part.controlled);
                if (part.bounceback != 0) w.key("bounceback_points").value(part.bounceback);
                w.endObject();
            }
            w.endArray().endObject();
        }
        w.endObject();
    }
    w.endArray();
}

// Writes one entry per answer type for a row, counts of 0 included. Columns of equal value are
// summed: 3 and 1 in two columns worth 10 give one entry of 4. Zero-point answers are counted
// apart from the columns and get an entry only when there are some, in which case the constructor
// has seen them and their answer type exists.
void Exporter::answerCounts(JsonWriter& w, const TossUpCounts& counts, size_t row,
                            int32_t zeroPoints) const {
    w.beginArray();
    for (const int32_t value : m_values) {
        int64_t number = 0;
        for (size_t v = 0; v < kTossUpColumns; ++v)
            if (m_t.questionValues[v] == value) number += counts[v][row];
        w.beginObject().key("number").value(number).key("answer_type");
        refTo(w, answerTypeId(value));
        w.endObject();
    }
    if (zeroPoints != 0) {
        w.beginObject().key("number").value(zeroPoints).key("answer_type");
        refTo(w, answerTypeId(0));
        w.endObject();
    }
    w.endArray();
}

// Writes the standard fields first, working out along the way what a reader would compute from
// them, then adds extension fields for the figures that come out otherwise. A score of -1 means
// that there is none.
void Exporter::matchTeam(JsonWriter& w, const GameStats& g, Side side) const {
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
    const auto& zeroPoints = zeroPointsOf(g, side);
    const int64_t tossUpPoints = tossUpPoints64(m_t.questionValues, counts);

    w.beginObject().key("team");
    refTo(w, teamId(size_t(team)));
    // Side A of a forfeit is the team that won it.
    if (side == Side::B && g.forfeit) w.key("forfeit_loss").value(true);
    // A game known by its final scores only: the score, and no players, as a reader reads it.
    if (isScoreOnly(g)) {
        if (score != -1) w.key("points").value(score);
        w.endObject();
        return;
    }
    // A reader computes the score from bonus_points, the form QBJ prefers; where that would
    // not give VELK's score, the score itself goes (never both).
    const bool byBonus =
        score != -1 && !g.forfeit &&
        tossUpPoints + bonusPoints + bouncebackPoints + lightning == int64_t(score);
    // Say toss-ups give 75 and bonuses 120, with nothing else scored. A score of 195 is the sum,
    // so bonus_points goes out; a score of 200 is not, so points goes out instead.
    if (byBonus)
        w.key("bonus_points").value(bonusPoints);
    else if (score != -1)
        w.key("points").value(score);
    // Overtime toss-ups count here only when the game is marked as overtime; otherwise a nonzero
    // number goes to its extension field further down.
    const int32_t withoutBonus = g.overtime ? overtimeTossUps : 0;
    if (withoutBonus != 0) w.key("correct_tossups_without_bonuses").value(withoutBonus);
    if (bouncebackPoints != 0) w.key("bonus_bounceback_points").value(bouncebackPoints);
    if (lightning != 0) w.key("lightning_points").value(lightning);

    // The same condition under which match() writes tossups_read; without that field a reader has
    // no total to measure the players by.
    const bool read = !g.forfeit && g.tossUpsHeard > 0;
    std::vector<size_t> rowsWithoutPlayer;
    w.key("match_players").beginArray();
    for (size_t k = 1; k < kRowSlots; ++k) {
        if (!m_t.hasPlayer(team, player[k])) {
            // Counts of a row without a player still belong to the team's figures.
            bool any = false;
            for (size_t v = 0; v < kTossUpColumns; ++v) any = any || counts[v][k] != 0;
            any = any || zeroPoints[k] != 0;
            if (any) rowsWithoutPlayer.push_back(k);
            continue;
        }
        int64_t heard = 0;
        // gp is the share of the game played: 0.5 of 20 toss-ups is 10 heard, while 0.33 is 6.6
        // and becomes 7. llround gets only finite values within a million; anything else, and a
        // game without toss-ups read, leaves 0.
        if (const double share = gp[k] * double(tossUpsRead(g));
            read && std::isfinite(share) && std::fabs(share) <= 1e6)
            heard = std::llround(share);
        w.beginObject().key("player");
        refTo(w, playerId(size_t(team), size_t(player[k])));
        w.key("tossups_heard").value(heard).key("answer_counts");
        answerCounts(w, counts, k, zeroPoints[k]);
        // Rounding can lose the exact share, as with 0.33 above, so the share goes out beside the
        // count whenever the reader's own figure is not the same.
        if (qbj::derivedGamesPlayed(heard, read ? tossUpsRead(g) : 0) != gp[k])
            w.key(qbj::kGamesPlayed).value(gp[k]);
        w.endObject();
    }
    w.endArray();

    // Extensions where the reader's own figures would differ from VELK's.
    const int64_t readerBonus =
        byBonus                        ? int64_t(bonusPoints)
        : g.forfeit || score == -1 ? 0
                                   : qbj::derivedBonusPoints(score, tossUpPoints, bouncebackPoints,
                                                             lightning);
    // Where bonus_points was written, both figures are equal and nothing is added. For a forfeit
    // or a missing score the reader is taken to have 0, otherwise what it derives from the score.
    if (readerBonus != bonusPoints) w.key(qbj::kBonusPoints).value(bonusPoints);
    // A reader that sees no bonuses in the tournament assumes 0 heard, so a different number has
    // to be stated.
    const int64_t readerHeard =
        g.forfeit || !m_view.bonuses
            ? 0
            : qbj::derivedBonusesHeard(gets64(m_t.questionValues, counts), withoutBonus);
    if (readerHeard != bonusesHeard) w.key(qbj::kBonusesHeard).value(bonusesHeard);
    // Written even when 0, because it hangs on the tournament as a whole and not on this game.
    if (m_view.bouncebacks) w.key(qbj::kBouncebacksHeard).value(shortestDecimal(bouncebacksHeard));
    if (!g.overtime && overtimeTossUps != 0) w.key(qbj::kOvertimeTossUps).value(overtimeTossUps);
    if (!rowsWithoutPlayer.empty()) {
        w.key(qbj::kRowsWithoutPlayer).beginArray();
        for (const size_t k : rowsWithoutPlayer) {
            w.beginObject().key("answer_counts");
            answerCounts(w, counts, k, zeroPoints[k]);
            w.endObject();
        }
        w.endArray();
    }
    w.endObject();
}

} // namespace

// Builds the whole text in memory and moves it out of the writer, so nothing may use `w`
// afterwards.
QbjText serializeQbj(const Tournament& t) {
    const Exporter exporter(t);
    JsonWriter w;
    exporter.write(w);
    return {std::move(w.text()), exporter.leftOut()};
}

Expected<std::vector<std::string>> exportQbj(const Tournament& t, const std::string& path) {
    const Exporter exporter(t);
    // The text goes to the file piece by piece as it is written.
    const Status status = replaceFileContents(path, [&](const ByteWriter& write) {
        JsonWriter w([&](std::string_view piece) { write(piece); });
        exporter.write(w);
    });
    // A failed write gives its status alone, without the notes on games left out.
    if (!status.ok()) return status;
    return exporter.leftOut();
}

} // namespace velk
