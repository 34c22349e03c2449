/*
 * Builds a Tournament from a parsed QBJ document, or an error and nothing else. One run reads
 * teams, scoring rules and matches, picks the toss-up columns, turns each kept match into a game,
 * reads the divisions and assembles the result. Matches are first held as MatchLine values,
 * because the columns depend on the answer values of all of them and a game is built against fixed
 * columns. The steps share one reader, whose failed state stops the run, and one team table, which
 * registrations, matches and pools all go through. The tournament is stored last, so its presence
 * marks success.
 */
#include "files/qbj_import.h"

#include "files/qbj_document.h"
#include "files/qbj_format.h"
#include "files/qbj_reader.h"
#include "files/tournament_file.h"
#include "files/tournament_sections.h"
#include "model/byte_text.h"
#include "model/number_text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <set>
#include <unordered_set>

namespace velk {

namespace {

using qbj::Columns;
using qbj::MatchLine;

// Packet names go to the list only within this many rounds of the first round with games.
constexpr int32_t kPacketRoundSpan = 1000;

struct FoundMatch {
    // Points into the document, which must outlive the list.
    const Json* match;
    int32_t round;
    size_t position; // in the order the matches were met, for a match with no name
};

struct Packet {
    int32_t round;
    std::string name;
};

// What the scoring rules say, where the file has them.
struct Rules {
    // As listed: zeros and repeats are still in here, and chooseColumns drops them.
    std::vector<int64_t> values;
    bool bonuses = false;
    int64_t maximumBonus = 0;
    bool lightning = false;
    std::optional<int64_t> players;
    std::optional<Columns> layout; // VELK's columns as exported
};

// The number in a round's name "Round 3" or "3".
std::optional<int32_t> roundNumberIn(std::string_view name) {
    constexpr std::string_view kWord = "round";
    // The prefix is matched in any case and only when something follows it, so "ROUND 12" leaves "
    // 12" for readInt, while a bare "round" stays whole and gives no number.
    if (name.size() > kWord.size() &&
        std::equal(kWord.begin(), kWord.end(), name.begin(), [](char w, char c) {
            // The cast matters: tolower is undefined for negative values, which bytes above 127
            // are where char is signed.
            return w == std::tolower(static_cast<unsigned char>(c));
        }))
        name.remove_prefix(kWord.size());
    constexpr int32_t kBad = INT32_MIN;
    const int32_t n = name.size() <= 12 ? readInt(name, kBad) : kBad;
    if (n == kBad || n > kQbjMaxMagnitude || n < -kQbjMaxMagnitude) return std::nullopt;
    return n;
}

// Falls back from serial to id to the place in the file, counted from one: position 0 is "Match
// number 1". Both callers pass the same position for a match, so messages name it alike before and
// after sorting.
std::string matchName(const Json& match, size_t position) {
    std::string name = qbjText(qbjField(match, "serial"));
    if (name.empty()) name = qbjText(qbjField(match, "id"));
    return name.empty() ? "Match number " + std::to_string(position + 1) : "Match '" + quotedText(name) + "'";
}

// Good for a single run, since assemble moves the games and division names out.
class Importer {
public:
    Importer(const QbjDocument& doc, QbjImportResult& result)
        : m_r(doc), m_result(result), m_tournament(doc.tournament()) {}

    void run(const Tournament& current);
    const std::string& error() const { return m_r.error(); }

private:
    void readTeams();
    void addRegistration(const Json& registration);
    void collectMatches();
    void collectPhase(const Json& phase, int32_t& lastRound);
    void collectRound(const Json& round, int32_t number);
    void addMatch(const Json& match, int32_t round);
    void readMatches();
    void readRules();
    Columns chooseColumns();
    void settleBonusFigures(bool tracked, bool bouncebacks);
    void readDivisions();
    std::vector<std::string> packetNames() const;
    void assemble(const Tournament& current, const Columns& columns);

    qbj::Reader m_r;
    QbjImportResult& m_result;
    const Json& m_tournament;
    qbj::TeamTable m_teams;
    Rules m_rules;
    // Registrations, phases, rounds and matches already taken, by address. The same object can be
    // reached from its parent and from the top level, and must count once.
    std::unordered_set<const Json*> m_seen;
    std::vector<FoundMatch> m_found;
    std::vector<Packet> m_packets;
    // m_games[i] is built from m_lines[i]; settleBonusFigures and assemble rely on the two staying
    // in step.
    std::vector<MatchLine> m_lines;
    std::vector<GameStats> m_games;
    // A division's number is its index here.
    std::vector<std::string> m_divisionNames;
    std::map<int32_t, int32_t> m_teamDivision;
};

void Importer::run(const Tournament& current) {
    readTeams();
    if (!m_r.failed()) readRules();
    if (!m_r.failed()) collectMatches();
    if (!m_r.failed()) readMatches();
    if (m_r.failed()) return;
    // On too many values this fails the reader and returns zeros; the loop below tests for that
    // before it uses them.
    const Columns columns = chooseColumns();
    for (const MatchLine& line : m_lines) {
        if (m_r.failed()) break;
        m_games.push_back(qbj::buildGame(m_r, line, columns, m_teams));
    }
    if (!m_r.failed()) readDivisions();
    if (!m_r.failed()) assemble(current, columns);
}

// The order of the three passes sets the order in which teams are met: registrations the
// tournament lists, then other registrations, then teams not yet in the table, which get an empty
// registration name.
void Importer::readTeams() {
    for (const Json* registration :
         m_r.objects(m_tournament, "registrations", QbjKind::Registration, "The tournament"))
        addRegistration(*registration);
    // Registrations and teams the tournament does not list are still the file's.
    for (const auto& [kind, object] : m_r.document().topLevel())
        if (kind == QbjKind::Registration) addRegistration(*object);
    for (const auto& [kind, object] : m_r.document().topLevel())
        if (kind == QbjKind::Team && !m_teams.has(object)) m_teams.teamOf(m_r, *object, "");
}

void Importer::addRegistration(const Json& registration) {
    if (!m_seen.insert(&registration).second) return;
    const std::string name = qbjText(qbjField(registration, "name"));
    for (const Json* team :
         m_r.objects(registration, "teams", QbjKind::Team, "Registration '" + quotedText(name) + "'"))
        m_teams.teamOf(m_r, *team, name);
}

// The first path to reach a match decides its round, so the paths that know a round number come
// before those that can only offer 0. Top-level phases go before top-level rounds for the same
// reason: inside a phase an unnumbered round can be counted on from its neighbour.
void Importer::collectMatches() {
    int32_t lastRound = 0;
    for (const Json* phase : m_r.objects(m_tournament, "phases", QbjKind::Phase, "The tournament"))
        collectPhase(*phase, lastRound);
    // The early form lists the matches on the tournament, each with its round number.
    for (const Json* match : m_r.objects(m_tournament, "matches", QbjKind::Match, "The tournament"))
        addMatch(*match, 0);
    const auto& topLevel = m_r.document().topLevel();
    for (const auto& [kind, object] : topLevel)
        if (kind == QbjKind::Phase) collectPhase(*object, lastRound);
    for (const auto& [kind, object] : topLevel)
        if (kind == QbjKind::Round)
            collectRound(*object, roundNumberIn(qbjText(qbjField(*object, "name"))).value_or(0));
    for (const auto& [kind, object] : topLevel)
        if (kind == QbjKind::Match) addMatch(*object, 0);
    // Stable, so matches of one round keep the order in which they were met.
    std::stable_sort(m_found.begin(), m_found.end(),
                     [](const FoundMatch& a, const FoundMatch& b) { return a.round < b.round; });
}

// lastRound carries over from phase to phase: after "Round 1" and "Round 2" in one phase, a
// "Final" opening the next becomes round 3.
void Importer::collectPhase(const Json& phase, int32_t& lastRound) {
    if (!m_seen.insert(&phase).second) return;
    const std::string where = "Phase '" + quotedText(qbjText(qbjField(phase, "name"))) + "'";
    for (const Json* round : m_r.objects(phase, "rounds", QbjKind::Round, where)) {
        // Rounds named by number keep it; others follow the round before them.
        const int32_t number =
            roundNumberIn(qbjText(qbjField(*round, "name"))).value_or(lastRound + 1);
        // Must be tested before collectRound marks the round as seen. A round met a second time is
        // ignored there and must not move the count either.
        if (m_seen.count(round) == 0) lastRound = number;
        collectRound(*round, number);
    }
}

void Importer::collectRound(const Json& round, int32_t number) {
    if (!m_seen.insert(&round).second) return;
    const std::string where = "Round '" + quotedText(qbjText(qbjField(round, "name"))) + "'";
    const auto packets = m_r.objects(round, "packets", QbjKind::Other, where);
    // Just the first packet counts, and it is filed under the round's own number, even if its
    // matches carry another.
    if (!packets.empty()) m_packets.push_back({number, qbjText(qbjField(*packets[0], "name"))});
    for (const Json* match : m_r.objects(round, "matches", QbjKind::Match, where))
        addMatch(*match, number);
}

void Importer::addMatch(const Json& match, int32_t round) {
    if (!m_seen.insert(&match).second) return;
    const std::string name = matchName(match, m_found.size());
    // A reader app's `_round`, the early form's `round`, else the round that lists the match.
    std::optional<int64_t> number = m_r.number(match, qbj::kRound, name);
    if (!number) number = m_r.number(match, "round", name);
    // A match's own figure wins: one with `_round` 5 listed under "Round 3" is played in round 5.
    // The size is read before the insertion, so it equals the position used for the name above.
    m_found.push_back({&match, number ? int32_t(*number) : round, m_found.size()});
}

void Importer::readMatches() {
    for (const FoundMatch& found : m_found) {
        MatchLine line =
            qbj::readMatch(m_r, *found.match, matchName(*found.match, found.position), m_teams);
        // Comes before the suppressed test, so a faulty match refuses the file even if it would
        // have been left out.
        if (m_r.failed()) return;
        line.round = found.round;
        if (line.suppressed) {
            ++m_result.droppedGames;
            m_result.leftOut.push_back(line.name + " (round " + std::to_string(line.round) +
                                       "): kept out of the statistics by the file; left out");
            continue;
        }
        m_lines.push_back(std::move(line));
    }
}

// A file without scoring rules is accepted: the defaults stay, and later steps go by what the
// matches show.
void Importer::readRules() {
    const Json* node = qbjField(m_tournament, "scoring_rules");
    const Json* rules = node ? m_r.object(*node, QbjKind::ScoringRules, "The tournament") : nullptr;
    if (!rules) return;
    const std::string where = "The scoring rules";
    for (const Json* type : m_r.objects(*rules, "answer_types", QbjKind::AnswerType, where)) {
        const std::optional<int64_t> value = m_r.number(*type, "value", where);
        if (!value) {
            m_r.fail(where, "an answer type has no value");
            return;
        }
        m_rules.values.push_back(*value);
        m_rules.bonuses = m_rules.bonuses || qbjTrue(qbjField(*type, "awards_bonus"));
    }
    m_rules.maximumBonus = m_r.number(*rules, "maximum_bonus_score", where).value_or(0);
    // Either sign is enough: an answer type that awards a bonus, or a positive maximum.
    m_rules.bonuses = m_rules.bonuses || m_rules.maximumBonus > 0;
    m_rules.lightning = m_r.number(*rules, "lightning_count_per_team", where).value_or(0) > 0;
    m_rules.players = m_r.number(*rules, "maximum_players_per_team", where);
    if (const Json* layout = qbjField(*rules, qbj::kQuestionValues);
        layout && layout->is_array() && layout->size() == kTossUpColumns) {
        Columns columns{};
        bool whole = true;
        // One entry that is not a whole number drops the layout, not the file; chooseColumns then
        // orders the values itself.
        for (size_t v = 0; v < kTossUpColumns; ++v) {
            const std::optional<int64_t> value = qbjWholeNumber((*layout)[v]);
            whole = whole && value;
            columns[v] = int32_t(value.value_or(0));
        }
        if (whole) m_rules.layout = columns;
    }
}

// Every answer value of the rules and the matches, from highest to lowest (positive ones,
// then negative ones); VELK's own layout when the file carries it and it holds the same values.
Columns Importer::chooseColumns() {
    // Descending order alone puts positives first and negatives last, as in 15, 10, -5.
    std::set<int64_t, std::greater<>> values, used;
    for (const int64_t v : m_rules.values)
        if (v != 0) values.insert(v);
    for (const MatchLine& line : m_lines)
        for (const qbj::SideLine& side : line.sides)
            for (const qbj::PlayerLine& row : side.rows)
                for (const qbj::Tally& t : row.answers) {
                    if (t.value == 0) continue; // worth nothing: no column holds it
                    // Values listed with a count of zero are kept too, as long as there is room
                    // for them.
                    values.insert(t.value);
                    if (t.number != 0) used.insert(t.value);
                }
    // With too many values, those nobody scored give way: 20, 15, 10, -5 and -10 fit if no player
    // has a -10. Only when the scored ones are still too many is the file refused.
    if (values.size() > size_t(kTossUpColumns)) values = used;
    if (values.size() > size_t(kTossUpColumns)) {
        std::string list;
        for (const int64_t v : values) list += (list.empty() ? "" : ", ") + std::to_string(v);
        m_r.fail("", "The file uses " + std::to_string(values.size()) + " toss-up values (" + list +
                         "); VELK keeps at most four");
        return {};
    }
    if (m_rules.layout) {
        std::set<int64_t, std::greater<>> layoutValues;
        size_t nonZero = 0;
        for (const int32_t v : *m_rules.layout)
            if (v != 0) layoutValues.insert(v), ++nonZero;
        // Comparing the counts rejects a layout that repeats a value: 10, 10, -5, 0 has three
        // non-zero entries but two distinct ones. A match keeps the exported order and any empty
        // column in the middle.
        if (nonZero == layoutValues.size() && layoutValues == values) return *m_rules.layout;
    }
    // The checks above leave at most kTossUpColumns values, so v stays in range; unfilled columns
    // remain 0.
    Columns columns{};
    size_t v = 0;
    for (const int64_t value : values) columns[v++] = int32_t(value);
    return columns;
}

// Bonus figures the file cannot give: none at all in a tournament without bonuses, and in a
// tournament with bouncebacks the bouncebacks each side heard, as VELK's semi-automatic
// bounceback mode works them out: what the other side's bonuses left unanswered.
void Importer::settleBonusFigures(bool tracked, bool bouncebacks) {
    // Without a positive maximum a bonus counts as 30 points, which also keeps the divisor above
    // zero.
    const double perBonus = m_rules.maximumBonus > 0 ? double(m_rules.maximumBonus) : 30.0;
    for (size_t i = 0; i < m_games.size(); ++i) {
        GameStats& g = m_games[i];
        const MatchLine& line = m_lines[i];
        // Never acts together with the bounceback step below, because assemble counts a tournament
        // with bouncebacks as tracked.
        if (!tracked) {
            if (!line.sides[0].exactBonusesHeard) g.bonusesHeardA = 0;
            if (!line.sides[1].exactBonusesHeard) g.bonusesHeardB = 0;
        }
        if (!bouncebacks || g.forfeit) continue;
        // If B heard 20 bonuses and scored 450 points at 30 each, that equals 15 full bonuses, so
        // A heard 5 bouncebacks. A figure given by the file is left alone.
        if (!line.sides[0].exactBouncebacksHeard)
            g.bouncebacksHeardA = float(g.bonusesHeardB - g.bonusPointsB / perBonus);
        if (!line.sides[1].exactBouncebacksHeard)
            g.bouncebacksHeardB = float(g.bonusesHeardA - g.bonusPointsA / perBonus);
    }
}

void Importer::readDivisions() {
    for (const Json* phase :
         m_r.objects(m_tournament, "phases", QbjKind::Phase, "The tournament")) {
        const std::string where =
            "Phase '" + quotedText(qbjText(qbjField(*phase, "name"))) + "'";
        const auto pools = m_r.objects(*phase, "pools", QbjKind::Pool, where);
        for (const Json* pool : pools) {
            // Taken before the name is added, so it is the index that name will get.
            const int32_t division = int32_t(m_divisionNames.size());
            m_divisionNames.push_back(qbjText(qbjField(*pool, "name")));
            const std::string poolWhere = "Pool '" + quotedText(m_divisionNames.back()) + "'";
            for (const Json* entry :
                 m_r.objects(*pool, "pool_teams", QbjKind::PoolTeam, poolWhere)) {
                const Json* node = qbjField(*entry, "team");
                const Json* team = node ? m_r.object(*node, QbjKind::Team, poolWhere) : nullptr;
                if (!team) {
                    if (!node) m_r.fail(poolWhere, "a team of the pool is not named");
                    return;
                }
                // A team in two pools stays in the first.
                m_teamDivision.emplace(m_teams.teamOf(m_r, *team, ""), division);
            }
        }
        // The first phase with pools settles the divisions; later phases are not looked at.
        if (!pools.empty() || m_r.failed()) return;
    }
}

std::vector<std::string> Importer::packetNames() const {
    std::vector<std::string> names;
    if (const Json* list = qbjField(m_tournament, qbj::kPacketNames); list && list->is_array()) {
        // A list in the file is taken as it stands, blanks included, and the rounds' own packets
        // are then ignored.
        for (const Json& name : *list) names.push_back(qbjText(&name));
        return names;
    }
    if (m_games.empty()) return names;
    // The report pages find a round's packet by its distance from the first round.
    int32_t first = m_games[0].round;
    for (const GameStats& g : m_games) first = std::min(first, g.round);
    for (const Packet& p : m_packets) {
        // With games from round 3 on, packets of rounds 3, 4 and 6 land at 0, 1 and 3, and 2 stays
        // blank. Packets of rounds before the first game are skipped, and the span limits how far
        // a stray round number can stretch the list.
        const int64_t index = int64_t(p.round) - first;
        if (index < 0 || index >= kPacketRoundSpan) continue;
        if (names.size() <= size_t(index)) names.resize(size_t(index) + 1);
        // If several packets share a round, the first non-empty name stays.
        if (names[size_t(index)].empty()) names[size_t(index)] = p.name;
    }
    return names;
}

void Importer::assemble(const Tournament& current, const Columns& columns) {
    bool bouncebacks = false, bonusFigures = false, lightning = false, heard = false;
    for (size_t i = 0; i < m_games.size(); ++i) {
        const GameStats& g = m_games[i];
        for (const qbj::SideLine& s : m_lines[i].sides)
            bouncebacks = bouncebacks || s.bouncebackPoints != 0 ||
                          s.exactBouncebacksHeard.value_or(0) != 0;
        // Bonus points in a forfeit do not show that bonuses were played.
        if (!g.forfeit)
            bonusFigures = bonusFigures || g.bonusPointsA != 0 || g.bonusPointsB != 0;
        lightning = lightning || g.lightningA != 0 || g.lightningB != 0;
        heard = heard || g.tossUpsHeard > 0;
    }
    // Decided over all games before any is adjusted, since one game with bonuses makes the whole
    // tournament tracked.
    const bool tracked = m_rules.bonuses || bonusFigures || bouncebacks;
    settleBonusFigures(tracked, bouncebacks);

    Tournament t = current;
    // Has to run before the next line moves m_games away, as it looks up the first round there.
    t.packetNames = packetNames();
    replaceTeamsAndGames(t, m_teams.rosters(), std::move(m_games));
    t.teamExhibition = m_teams.exhibitionFlags();
    t.divisionNames = std::move(m_divisionNames);
    // Indexed without a check, so the teams must already be in place.
    for (const auto& [team, division] : m_teamDivision) t.teamDivision[size_t(team)] = division;
    t.questionValues = columns;

    TourneyFormat& f = t.format;
    if (std::string name = qbjText(qbjField(m_tournament, "name")); !name.empty())
        f.tournamentName = std::move(name);
    // Comes first so that the settings derived below have the last word.
    setSettingsOlderFormatsLack(f);
    f.useDivisions = t.divisionNames.empty() ? 0 : 1;
    f.bonusesTracked = tracked ? 1 : 0;
    // Manual modes keep the bonus figures as the file gives them.
    f.bonusMode = bouncebacks ? kBonusBouncebacks : kBonusManual;
    int positives = 0, negatives = 0;
    for (const int32_t v : columns) positives += v > 0, negatives += v < 0;
    // Columns 15, 10, -5 switch this on, as does 10, -5; a lone 10 leaves it off.
    f.trackPowerNeg = negatives > 0 || positives > 1 ? 1 : 0;
    f.showGetsNegs = 0;
    f.trackLightning = m_rules.lightning || lightning ? 1 : 0;
    f.trackTossUpsHeard = heard ? 1 : 0;
    const int64_t players = m_rules.players.value_or(0);
    // A missing or out-of-range player limit becomes 4.
    f.gamesPlayedTotal = players >= 1 && players <= kRowsPerSide ? int32_t(players) : 4;
    for (auto flag : kWarningSwitches) f.*flag = 1;
    f.includeRoundReports = 0;
    f.allRounds = f.roundsMin = f.roundsMax = 1;

    m_result.addedPlayers = m_teams.addedPlayers();
    m_result.tournament = std::move(t);
}

} // namespace

QbjImportResult parseQbj(std::string_view text, const Tournament& current) {
    QbjImportResult result;
    // Owns the objects the importer points to, so it has to stay alive until run returns.
    const std::unique_ptr<const QbjDocument> doc = QbjDocument::parse(text, result.error);
    if (!doc) return result;
    Importer importer(*doc, result);
    importer.run(current);
    if (!result.tournament) {
        // A failure keeps nothing of what was read before it.
        QbjImportResult failed;
        failed.error = importer.error();
        return failed;
    }
    // A name the tournament file could not read back once saved.
    if (const std::string* name = longestText(*result.tournament); name->size() > kLongestLine) {
        // A fresh result, so that the tournament, the left-out list and the counts are dropped
        // along with the name.
        QbjImportResult failed;
        failed.error = "'" + quotedText(*name) + "' is longer than " +
                       formatCount(int64_t(kLongestLine)) + " characters.";
        return failed;
    }
    return result;
}

QbjImportResult importQbj(const std::string& path, const Tournament& current) {
    FileBytes file = readWholeFile(path);
    if (!file.bytes) {
        QbjImportResult result;
        result.error = std::move(file.error);
        return result;
    }
    return parseQbj(*file.bytes, current);
}

} // namespace velk
