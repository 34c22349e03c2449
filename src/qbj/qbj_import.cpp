#include "qbj/qbj_import.h"

#include "files/file_io.h"
#include "qbj/packet_checks.h"
#include "qbj/qbj_format.h"
#include "qbj/qbj_phases.h"
#include "qbj/qbj_reader.h"
#include "qbj/qbj_warnings.h"
#include "files/tournament_file.h"
#include "files/tournament_sections.h"
#include "model/byte_text.h"
#include "model/number_text.h"
#include "model/phases.h"
#include "stats/question_statistics.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <set>
#include <unordered_set>

namespace velk {

namespace {

using qbj::Columns;
using qbj::Field;
using qbj::MatchLine;

// Packet names go to the list only within this many rounds of the first round with games.
constexpr int32_t kPacketRoundSpan = 1000;

// What the scoring rules say, where the file has them.
struct Rules {
    std::vector<int64_t> values;
    bool bonuses = false;
    int64_t maximumBonus = 0;
    bool lightning = false;
    std::optional<int64_t> players;
    std::optional<Columns> layout; // VELK's columns as exported
};

class Importer {
public:
    Importer(const QbjTree& tree, QbjImported& result)
        : m_r(tree), m_result(result), m_tournament(tree.tournament()) {}

    void run(const Tournament& current);
    // Whether the run went to the end, the tournament in the result; the message otherwise.
    bool assembled() const { return m_assembled; }
    const std::string& error() const { return m_r.error(); }

private:
    void readTeams();
    void collectMatches();
    void keepMatches();
    std::optional<MatchLine> readFound(size_t index, std::pmr::memory_resource* memory);
    void readRules();
    Columns chooseColumns();
    void settleBonusFigures(bool tracked, bool bouncebacks);
    void readDivisions();
    void readDivisionPools(const std::vector<const QbjNode*>& pools);
    void readPhases();
    void settlePhases(Tournament& t);
    std::vector<std::string> packetNames() const;
    void assemble(const Tournament& current, const Columns& columns);

    qbj::Reader m_r;
    QbjImported& m_result;
    bool m_assembled = false;
    const QbjNode& m_tournament;
    qbj::TeamTable m_teams;
    Rules m_rules;
    std::vector<qbj::FoundMatch> m_found;
    std::vector<qbj::PacketName> m_packets;
    // The lines of the matches, where the games wait for the values of every match; their
    // rows and answers are freed at once with them.
    std::pmr::monotonic_buffer_resource m_lineMemory{size_t(1) << 20};
    std::vector<MatchLine> m_lines;
    // What the rest of the import needs of each game's match, however the game was built.
    struct Taken {
        size_t found; // the match's place in m_found
        qbj::GivenFigures given;
        std::vector<const QbjNode*> carriedInto; // the phases the game carries over into
    };
    std::vector<Taken> m_taken;
    std::vector<std::string> m_warnings; // what Game Entry would warn of in the games taken
    bool m_bouncebackFigures = false; // a side gives bounceback points or bouncebacks heard
    qbj::PhaseRounds m_phaseRounds;
    qbj::PhaseList m_phases;
    std::vector<GameStats> m_games;
    std::vector<std::string> m_divisionNames;
    std::map<int32_t, int32_t> m_teamDivision;
};

void Importer::run(const Tournament& current) {
    readTeams();
    if (!m_r.failed()) readRules();
    if (!m_r.failed()) collectMatches();
    if (!m_r.failed()) keepMatches();
    if (m_r.failed()) return;
    // The games wait for the values of every match: they make the columns.
    const Columns columns = chooseColumns();
    m_games.reserve(m_lines.size());
    for (const MatchLine& line : m_lines) {
        Expected<GameStats> g = qbj::buildGame(line, columns);
        if (!g.ok()) {
            m_r.failWith(g.status());
            break;
        }
        m_games.push_back(std::move(*g));
    }
    if (!m_r.failed()) readDivisions();
    if (!m_r.failed()) readPhases();
    if (!m_r.failed()) assemble(current, columns);
}

void Importer::readTeams() { qbj::readRegisteredTeams(m_r, m_tournament, m_teams); }

void Importer::collectMatches() {
    qbj::MatchFinder finder(m_r);
    finder.collect(m_tournament);
    m_found = finder.matches();
    m_packets = finder.packets();
    m_phaseRounds = finder.phaseRounds();
}

void Importer::keepMatches() {
    m_lines.reserve(m_found.size());
    for (size_t i = 0; i < m_found.size(); ++i) {
        std::optional<MatchLine> line = readFound(i, &m_lineMemory);
        if (m_r.failed()) return;
        if (line) m_lines.push_back(std::move(*line));
    }
}

// The line of match m_found[index], or nothing when the file keeps it out of the statistics;
// what the rest of the import needs of a line taken is noted.
std::optional<MatchLine> Importer::readFound(size_t index, std::pmr::memory_resource* memory) {
    const qbj::FoundMatch& found = m_found[index];
    MatchLine line = qbj::readMatch(m_r, *found.match, qbj::matchName(*found.match, found.position),
                                    m_teams, memory);
    if (m_r.failed()) return std::nullopt;
    if (line.sides[0].team == line.sides[1].team) {
        m_r.fail(line.name, bothSidesOneTeam(m_teams.name(line.sides[0].team)));
        return std::nullopt;
    }
    line.round = found.round.value_or(0);
    if (line.packet.empty()) line.packet = found.roundPacket;
    if (line.suppressed) {
        ++m_result.droppedGames;
        m_result.leftOut.push_back(line.name + " (round " + std::to_string(line.round) +
                                   "): kept out of the statistics by the file; left out");
        return std::nullopt;
    }
    auto carriedInto = m_r.objects(*found.match, Field::CarryoverPhases, QbjKind::Phase, line.name);
    if (m_r.failed()) return std::nullopt;
    const auto roster = [this](int32_t team) -> const std::vector<std::string>& {
        return m_teams.roster(team);
    };
    qbj::addMatchWarnings(line, roster, m_warnings);
    m_taken.push_back({index, qbj::givenFigures(line), std::move(carriedInto)});
    for (const qbj::SideLine& s : line.sides)
        m_bouncebackFigures = m_bouncebackFigures || s.bouncebackPoints != 0 ||
                              s.exactBouncebacksHeard.value_or(0) != 0;
    return line;
}

void Importer::readRules() {
    const QbjNode* node = qbjField(m_tournament, Field::ScoringRules);
    const QbjNode* rules = node ? m_r.object(*node, QbjKind::ScoringRules, "The tournament") : nullptr;
    if (!rules) return;
    const std::string where = "The scoring rules";
    for (const QbjNode* type : m_r.objects(*rules, Field::AnswerTypes, QbjKind::AnswerType, where)) {
        const std::optional<int64_t> value = m_r.number(*type, Field::Value, where);
        if (!value) {
            m_r.fail(where, "an answer type has no value");
            return;
        }
        m_rules.values.push_back(*value);
        m_rules.bonuses = m_rules.bonuses || qbjTrue(qbjField(*type, Field::AwardsBonus));
    }
    m_rules.maximumBonus = m_r.number(*rules, Field::MaximumBonusScore, where).value_or(0);
    m_rules.bonuses = m_rules.bonuses || m_rules.maximumBonus > 0;
    m_rules.lightning = m_r.number(*rules, Field::LightningCountPerTeam, where).value_or(0) > 0;
    m_rules.players = m_r.number(*rules, Field::MaximumPlayersPerTeam, where);
    if (const QbjNode* layout = qbjField(*rules, Field::QuestionValues);
        layout && layout->isArray() && layout->size() == kTossUpColumns) {
        Columns columns{};
        bool whole = true;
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
    std::set<int64_t, std::greater<>> values, used;
    for (const int64_t v : m_rules.values)
        if (v != 0) values.insert(v);
    for (const MatchLine& line : m_lines)
        for (const qbj::SideLine& side : line.sides)
            for (const qbj::PlayerLine& row : side.rows)
                for (const qbj::Tally& t : row.answers) {
                    if (t.value == 0) continue; // worth nothing: no column holds it
                    values.insert(t.value);
                    if (t.number != 0) used.insert(t.value);
                }
    if (values.size() > size_t(kTossUpColumns)) values = used;
    if (values.size() > size_t(kTossUpColumns)) {
        std::string list;
        for (const int64_t v : values) list += (list.empty() ? "" : ", ") + std::to_string(v);
        m_r.fail("", "The file uses " + std::to_string(values.size()) + " toss-up values (" + list +
                         "); VELK keeps at most four");
        return {};
    }
    // A file without a single value (a roster) gets those a new tournament begins with, not
    // four unused columns that no toss-up could be typed into.
    if (values.empty()) return TournamentOptions{}.values;
    if (m_rules.layout) {
        std::set<int64_t, std::greater<>> layoutValues;
        size_t nonZero = 0;
        for (const int32_t v : *m_rules.layout)
            if (v != 0) layoutValues.insert(v), ++nonZero;
        if (nonZero == layoutValues.size() && layoutValues == values) return *m_rules.layout;
    }
    Columns columns{};
    size_t v = 0;
    for (const int64_t value : values) columns[v++] = int32_t(value);
    return columns;
}

void Importer::settleBonusFigures(bool tracked, bool bouncebacks) {
    const double perBonus = m_rules.maximumBonus > 0 ? double(m_rules.maximumBonus) : 30.0;
    for (size_t i = 0; i < m_games.size(); ++i)
        qbj::settleBonusFigures(m_games[i], m_taken[i].given, tracked, bouncebacks, perBonus);
}

// The divisions: VELK's own list where a tournament with phases carries it, else the pools of
// the first phase that has pools.
void Importer::readDivisions() {
    if (qbjField(m_tournament, Field::Divisions)) {
        readDivisionPools(
            m_r.objects(m_tournament, Field::Divisions, QbjKind::Pool, "The tournament"));
        return;
    }
    for (const QbjNode* phase :
         m_r.objects(m_tournament, Field::Phases, QbjKind::Phase, "The tournament")) {
        const std::string where =
            "Phase '" + quotedText(qbjText(qbjField(*phase, Field::Name))) + "'";
        const auto pools = m_r.objects(*phase, Field::Pools, QbjKind::Pool, where);
        readDivisionPools(pools);
        if (!pools.empty() || m_r.failed()) return;
    }
}

void Importer::readDivisionPools(const std::vector<const QbjNode*>& pools) {
    for (const QbjNode* pool : pools) {
        const int32_t division = int32_t(m_divisionNames.size());
        m_divisionNames.push_back(qbjText(qbjField(*pool, Field::Name)));
        const std::string poolWhere = "Pool '" + quotedText(m_divisionNames.back()) + "'";
        // A team in two pools stays in the first.
        for (const int32_t team : qbj::readPoolTeams(m_r, *pool, poolWhere, m_teams))
            m_teamDivision.emplace(team, division);
        if (m_r.failed()) return;
    }
}

// The file's phases and the carry-over marks of the games, when the phases are stages.
void Importer::readPhases() {
    const auto objects = m_r.objects(m_tournament, Field::Phases, QbjKind::Phase, "The tournament");
    const bool byVelk = std::any_of(objects.begin(), objects.end(), [](const QbjNode* p) {
        return qbjField(*p, Field::Kind) != nullptr;
    });
    const bool marked = std::any_of(m_taken.begin(), m_taken.end(),
                                    [](const Taken& t) { return !t.carriedInto.empty(); });
    if (objects.size() < 2 && !byVelk && !marked) return;

    qbj::PhaseList list = qbj::readPhases(m_r, m_tournament, m_phaseRounds, m_teams);
    if (m_r.failed()) return;
    for (size_t i = 0; i < m_games.size(); ++i) {
        std::vector<int32_t>& marks = m_games[i].extras.carryOverPhases;
        for (const QbjNode* phase : m_taken[i].carriedInto) {
            const int32_t index = list.indexOf(phase);
            if (index < 0) {
                const qbj::FoundMatch& found = m_found[m_taken[i].found];
                m_r.fail(qbj::matchName(*found.match, found.position),
                         "it carries over into phase '" +
                             quotedText(qbjText(qbjField(*phase, Field::Name))) +
                             "', which the tournament does not list");
                return;
            }
            marks.push_back(index);
            // The switch shows the marks where VELK's own field does not say.
            if (!qbjField(*phase, Field::CarryOver)) list.phases[size_t(index)].carryOver = true;
        }
        std::sort(marks.begin(), marks.end());
        marks.erase(std::unique(marks.begin(), marks.end()), marks.end());
    }
    m_phases = std::move(list);
}

// Gives t the phases read, or none with the notes saying why when they cannot be used.
void Importer::settlePhases(Tournament& t) {
    t.phases = std::move(m_phases.phases);
    // A phase without rounds has no range the model could check.
    std::vector<std::string> problems = std::move(m_phases.problems);
    limitListedProblems(problems);
    if (problems.empty()) problems = phaseProblems(t);
    if (problems.empty()) return;
    t.phases.clear();
    for (GameStats& g : t.games) g.extras.carryOverPhases.clear();
    for (const std::string& problem : problems)
        m_result.notes.push_back(problem + " The phases were left out.");
}

std::vector<std::string> Importer::packetNames() const {
    std::vector<std::string> names;
    if (const QbjNode* list = qbjField(m_tournament, Field::PacketNames); list && list->isArray()) {
        for (const QbjNode& name : *list) names.push_back(qbjText(&name));
        return names;
    }
    if (m_games.empty()) return names;
    // The report pages find a round's packet by its distance from the first round.
    int32_t first = m_games[0].round;
    for (const GameStats& g : m_games) first = std::min(first, g.round);
    for (const qbj::PacketName& p : m_packets) {
        const int64_t index = int64_t(p.round) - first;
        if (index < 0 || index >= kPacketRoundSpan) continue;
        if (names.size() <= size_t(index)) names.resize(size_t(index) + 1);
        if (names[size_t(index)].empty()) names[size_t(index)] = p.name;
    }
    return names;
}

void Importer::assemble(const Tournament& current, const Columns& columns) {
    const bool bouncebacks = m_bouncebackFigures;
    bool bonusFigures = false, lightning = false, heard = false;
    for (const GameStats& g : m_games) {
        if (!g.forfeit)
            bonusFigures = bonusFigures || g.bonusPointsA != 0 || g.bonusPointsB != 0;
        lightning = lightning || g.lightningA != 0 || g.lightningB != 0;
        heard = heard || g.tossUpsHeard > 0;
    }
    const bool tracked = m_rules.bonuses || bonusFigures || bouncebacks;
    settleBonusFigures(tracked, bouncebacks);

    Tournament t = current;
    t.packetNames = packetNames();
    replaceTeamsAndGames(t, m_teams.rosters(), std::move(m_games));
    t.teamExhibition = m_teams.exhibitionFlags();
    t.divisionNames = std::move(m_divisionNames);
    for (const auto& [team, division] : m_teamDivision) t.teamDivision[size_t(team)] = division;
    t.questionValues = columns;
    t.extras.qbjFields = qbj::keptTournamentFields(m_tournament, m_result.notes);
    // What the games' questions say that their packets cannot be, after Game Entry's words.
    const int32_t lowest = lowestGameRound(t);
    for (size_t i = 0; i < t.games.size(); ++i) {
        const qbj::FoundMatch& found = m_found[m_taken[i].found];
        for (const std::string& warning : packetWarnings(t, t.games[i], lowest))
            m_warnings.push_back(qbj::matchName(*found.match, found.position) + " (round " +
                                 formatInt(t.games[i].round) + "): " + warning);
    }
    m_result.warnings = std::move(m_warnings);
    settlePhases(t);

    TourneyFormat& f = t.format;
    if (std::string name = qbjText(qbjField(m_tournament, Field::Name)); !name.empty())
        f.tournamentName = std::move(name);
    setSettingsOlderFormatsLack(f);
    f.useDivisions = t.divisionNames.empty() ? 0 : 1;
    f.bonusesTracked = tracked ? 1 : 0;
    // Manual modes keep the bonus figures as the file gives them.
    f.bonusMode = bouncebacks ? kBonusBouncebacks : kBonusManual;
    int positives = 0, negatives = 0;
    for (const int32_t v : columns) positives += v > 0, negatives += v < 0;
    f.trackPowerNeg = negatives > 0 || positives > 1 ? 1 : 0;
    f.showGetsNegs = 0;
    f.trackLightning = m_rules.lightning || lightning ? 1 : 0;
    f.trackTossUpsHeard = heard ? 1 : 0;
    const int64_t players = m_rules.players.value_or(0);
    f.gamesPlayedTotal = players >= 1 && players <= kRowsPerSide ? int32_t(players) : 4;
    for (auto flag : kWarningSwitches) f.*flag = 1;
    f.includeRoundReports = 0;
    f.allRounds = f.roundsMin = f.roundsMax = 1;

    m_result.addedPlayers = m_teams.addedPlayers();
    m_result.tournament = std::move(t);
    m_assembled = true;
}

} // namespace

namespace {

Expected<QbjImported> importTree(const QbjTree& tree, const Tournament& current) {
    QbjImported result;
    Importer importer(tree, result);
    importer.run(current);
    // A failure keeps nothing of what was read before it.
    if (!importer.assembled()) return Status::failure(importer.error());
    // A text the tournament file could not read back once saved.
    if (const Status fits = fitsALine(*longestText(result.tournament)); !fits.ok())
        return Status::failure(fits.error + ".");
    return result;
}

} // namespace

Expected<QbjImported> parseQbj(std::string_view text, const Tournament& current) {
    QbjParser parser;
    Expected<std::unique_ptr<const QbjTree>> tree =
        parser.parseCopy(text, QbjTree::Holds::Tournament);
    if (!tree.ok()) return tree.status();
    return importTree(**tree, current);
}

Expected<QbjImported> importQbj(const std::string& path, const Tournament& current) {
    std::unique_ptr<const QbjTree> tree;
    {
        // The file's bytes are freed once the tree is read: it keeps none of them.
        FileBytes file = readWholeFile(path, SIZE_MAX, kQbjPadding);
        if (!file.bytes) return Status::failure(std::move(file.error));
        QbjParser parser;
        Expected<std::unique_ptr<const QbjTree>> read =
            parser.parse(*file.bytes, QbjTree::Holds::Tournament);
        if (!read.ok()) return read.status();
        tree = std::move(*read);
    }
    return importTree(*tree, current);
}

} // namespace velk
