/*
 * Turns the nodes of a QBJ tournament into VELK's games, in steps that share one Reader and one
 * TeamTable. MatchFinder gathers the matches with their rounds, readRegisteredTeams numbers teams
 * and players, readMatch copies one match into a MatchLine, and buildGame turns that line into a
 * GameStats once the toss-up columns are known. settleBonusFigures then fills in bonus figures the
 * file did not give. The Reader keeps the first failure, and many readers go on with empty values
 * after one, so callers test failed() before they trust a result. Objects are known by their
 * address in the tree, which is how a second reference finds the same team, player or match.
 */
#include "files/kept_fields.h"
#include "qbj/qbj_format.h"
#include "qbj/qbj_questions.h"
#include "qbj/qbj_reader.h"
#include "model/byte_text.h"

#include "model/number_text.h"
#include "model/score_only.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace velk::qbj {

namespace {

// The word for a kind in Reader::object's messages. Without a default case, a compiler that checks
// enum switches can report a kind that was added without a word.
const char* noun(QbjKind kind) {
    switch (kind) {
    case QbjKind::Tournament: return "tournament";
    case QbjKind::ScoringRules: return "scoring rules";
    case QbjKind::AnswerType: return "answer type";
    case QbjKind::Registration: return "registration";
    case QbjKind::Team: return "team";
    case QbjKind::Player: return "player";
    case QbjKind::Phase: return "phase";
    case QbjKind::Pool: return "pool";
    case QbjKind::PoolTeam: return "pool team";
    case QbjKind::Round: return "round";
    case QbjKind::Match: return "match";
    case QbjKind::MatchTeam: return "match team";
    case QbjKind::MatchPlayer: return "match player";
    case QbjKind::AnswerCount: return "answer count";
    case QbjKind::Other: break;
    }
    return "object";
}

// Tells whether a 64-bit figure lies within the bound, both ends included. buildGame asks this
// before it narrows a figure to int32_t.
bool inRange(int64_t value) { return value >= -kQbjMaxMagnitude && value <= kQbjMaxMagnitude; }

// Adds the answer counts of owner to `answers`.
void readAnswers(Reader& r, const QbjNode& owner, const std::string& where,
                 std::pmr::vector<Tally>& answers) {
    // An empty list can also mean that reading it failed. The loop then does nothing and the
    // failure stays in r for the caller to see.
    const auto counts = r.objects(owner, Field::AnswerCounts, QbjKind::AnswerCount, where);
    answers.reserve(counts.size());
    for (const QbjNode* count : counts) {
        const std::optional<int64_t> number = r.number(*count, Field::Number, where);
        std::optional<int64_t> value;
        // A reader app writes the answer under `answer`.
        const QbjNode* type = qbjField(*count, Field::AnswerType);
        if (!type) type = qbjField(*count, Field::Answer);
        if (type) {
            if (const QbjNode* answerType = r.object(*type, QbjKind::AnswerType, where))
                value = r.answerValue(*answerType, where);
        } else {
            value = r.number(*count, Field::Value, where); // the early form
        }
        // Tested before the missing-value check, because a malformed number also comes back empty
        // and its own message is the better one.
        if (r.failed()) break;
        if (!number || !value) {
            r.fail(where,
                   number ? "an answer count has no value" : "an answer count has no number");
            break;
        }
        answers.push_back({*value, *number});
    }
}

// Reads one side into s, whose rows keep their memory where s.rows does.
void readSide(Reader& r, const QbjNode& matchTeam, const std::string& where, TeamTable& teams,
              bool& suppressed, SideLine& s) {
    // New rows, and the answer lists inside them, draw on the same memory resource as s.rows.
    std::pmr::memory_resource* const memory = s.rows.get_allocator().resource();
    const QbjNode* teamNode = qbjField(matchTeam, Field::Team);
    if (!teamNode) {
        r.fail(where, "a team of the match is not named");
        return;
    }
    const QbjNode* team = r.object(*teamNode, QbjKind::Team, where);
    if (!team) return;
    // A team registered earlier is found by its object. One first met here is added to the table,
    // under its id when it has no name.
    s.team = teams.teamOf(r, *team, "");
    s.teamName = teams.name(s.team);
    s.forfeitLoss = qbjTrue(qbjField(matchTeam, Field::ForfeitLoss));
    // The flag is shared by both sides of the match, so one side asking for it is enough and the
    // second side cannot clear it.
    suppressed = suppressed || qbjTrue(qbjField(matchTeam, Field::SuppressFromStatistics));
    // These stay optional because buildGame treats a missing figure differently from a given 0.
    // Figures read with value_or(0) lose that difference on purpose of their use: missing simply
    // adds nothing.
    s.points = r.number(matchTeam, Field::Points, where);
    s.bonusPoints = r.number(matchTeam, Field::BonusPoints, where);
    s.withoutBonus = r.number(matchTeam, Field::CorrectTossupsWithoutBonuses, where).value_or(0);
    s.bouncebackPoints = r.number(matchTeam, Field::BonusBouncebackPoints, where).value_or(0);
    s.lightning = r.number(matchTeam, Field::LightningPoints, where).value_or(0) +
                  r.number(matchTeam, Field::LightningBouncebackPoints, where).value_or(0);
    s.exactBonusesHeard = r.number(matchTeam, Field::BonusesHeard, where);
    s.exactBonusPoints = r.number(matchTeam, Field::ExactBonusPoints, where);
    s.exactBouncebacksHeard = r.real(matchTeam, Field::BouncebacksHeard, where);
    s.overtimeTossUps = r.number(matchTeam, Field::OvertimeTossUps, where);

    // Rests on the fields being there, not on how many rows they hold. readMatch uses it to tell a
    // match with scores only from one with player rows.
    s.listsPlayers =
        matchTeam.contains(Field::MatchPlayers) || matchTeam.contains(Field::RowsWithoutPlayer);
    const auto players = r.objects(matchTeam, Field::MatchPlayers, QbjKind::MatchPlayer, where);
    s.rows.reserve(players.size());
    for (const QbjNode* mp : players) {
        const QbjNode* playerNode = qbjField(*mp, Field::Player);
        if (!playerNode) {
            r.fail(where, "a player of team '" + quotedText(teams.name(s.team)) + "' is not named");
            break;
        }
        const QbjNode* player = r.object(*playerNode, QbjKind::Player, where);
        if (!player) break;
        PlayerLine& line = s.rows.emplace_back(PlayerLine(memory));
        line.player = teams.playerOf(s.team, *player);
        // The address serves as the player object's identity, kept as a plain number beside the
        // roster number. Two objects can share a roster number when their names agree, so the two
        // are not interchangeable.
        line.object = reinterpret_cast<uintptr_t>(player);
        line.objectHasId = qbjField(*player, Field::Id) != nullptr;
        line.heard = r.number(*mp, Field::TossupsHeard, where);
        line.gamesPlayed = r.real(*mp, Field::GamesPlayed, where);
        readAnswers(r, *mp, where, line.answers);
    }
    // These rows get answers but no player. They come after the named rows, and buildGame drops
    // those whose counts all come to nothing.
    if (const QbjNode* rows = qbjField(matchTeam, Field::RowsWithoutPlayer); rows && rows->isArray())
        for (const QbjNode& row : *rows)
            readAnswers(r, row, where, s.rows.emplace_back(PlayerLine(memory)).answers);
    // Comes last, since the lineups are matched to players through the team and the roster entries
    // settled above.
    if (!r.failed()) readLineups(r, matchTeam, where, teams, s);
}

// An object's name; its id when it has none.
std::string nameOf(const QbjNode& object) {
    const QbjNode* name = qbjField(object, Field::Name);
    return qbjText(name ? name : qbjField(object, Field::Id));
}

// A row that carries nothing: no toss-up heard, no answer.
bool carriesNothing(const PlayerLine& line) {
    // Looks at the counts, not at whether the list is empty, so a list of zero counts is as good
    // as none.
    const bool noAnswer = std::all_of(line.answers.begin(), line.answers.end(),
                                      [](const Tally& t) { return t.number == 0; });
    // A missing toss-ups-heard figure reads as 1, so a row that does not say how much it heard is
    // not taken for empty. Missing games played reads as 0 and has no say. A row with heard 0 and
    // no answers carries nothing; the same row without a heard figure does carry something.
    return noAnswer && line.heard.value_or(1) == 0 && line.gamesPlayed.value_or(0) == 0;
}

} // namespace

// Only the first failure is kept. Later ones are often consequences of it, and this lets callers
// report without checking whether something failed before. The closing period is added here, so
// messages are passed without one.
void Reader::fail(const std::string& where, const std::string& what) {
    if (failed()) return;
    m_error = where.empty() ? what : where + ": " + what;
    m_error += ".";
}

// Returns the object itself or the one the node refers to, and null after recording a failure. The
// tree fills `missing` with the name of a reference it could not find; left empty, it means the
// node was no object at all.
const QbjNode* Reader::object(const QbjNode& node, QbjKind kind, const std::string& where) {
    std::string missing;
    const QbjNode* o = m_tree.resolve(node, kind, missing);
    if (o) return o;
    if (missing.empty())
        fail(where, std::string("a ") + noun(kind) + " is given as something other than an object");
    else
        fail(where, std::string("the ") + noun(kind) + " it refers to ('" + quotedText(missing) +
                        "') is not in the file");
    return nullptr;
}

// Reads a list of objects in file order. An absent field gives an empty list without failure, and
// a lone object in place of an array counts as a list of one.
std::vector<const QbjNode*> Reader::objects(const QbjNode& owner, Field field, QbjKind kind,
                                            const std::string& where) {
    std::vector<const QbjNode*> list;
    const QbjNode* value = qbjField(owner, field);
    if (!value) return list;
    if (!value->isArray()) {
        if (const QbjNode* o = object(*value, kind, where)) list.push_back(o);
        return list;
    }
    list.reserve(16); // more than most lists hold, in one allocation
    for (const QbjNode& element : *value) {
        const QbjNode* o = object(element, kind, where);
        // One bad element discards the whole list, so callers never work on part of it. Only
        // failed() tells this empty list from an absent field.
        if (!o) return {};
        list.push_back(o);
    }
    return list;
}

// Empty both when the field is absent and when it is malformed, but only the second records a
// failure. Callers that use value_or must therefore still test failed() later.
std::optional<int64_t> Reader::number(const QbjNode& owner, Field field,
                                      const std::string& where) {
    const QbjNode* value = qbjField(owner, field);
    if (!value) return std::nullopt;
    const std::optional<int64_t> n = qbjWholeNumber(*value);
    if (!n)
        fail(where, "'" + std::string(fieldName(field)) + "' is not a whole number between -" +
                        std::to_string(kQbjMaxMagnitude) + " and " +
                        std::to_string(kQbjMaxMagnitude));
    return n;
}

std::optional<double> Reader::real(const QbjNode& owner, Field field,
                                   const std::string& where) {
    const QbjNode* value = qbjField(owner, field);
    if (!value) return std::nullopt;
    if (value->isNumber()) {
        const double d = value->real();
        // Infinities and NaN are turned away along with figures past the bound; these fall through
        // to the failure below.
        if (std::isfinite(d) && std::fabs(d) <= double(kQbjMaxMagnitude)) return d;
    }
    fail(where, "'" + std::string(fieldName(field)) + "' is not a number between -" +
                    std::to_string(kQbjMaxMagnitude) + " and " + std::to_string(kQbjMaxMagnitude));
    return std::nullopt;
}

// Many answer counts point to the same few answer types, so values are remembered in a small fixed
// table. The address picks the slot, and a type that lands on a taken slot simply replaces it.
// This holds only while the nodes stay where they are in memory.
std::optional<int64_t> Reader::answerValue(const QbjNode& answerType, const std::string& where) {
    AnswerValue& kept =
        m_answerValues[(reinterpret_cast<uintptr_t>(&answerType) / 8) % m_answerValues.size()];
    // The slot may belong to another type, so the address is compared in full. An answer type
    // without a value is remembered as well, as an empty optional.
    if (kept.type == &answerType) return kept.value;
    const std::optional<int64_t> value = number(answerType, Field::Value, where);
    // After any failure nothing is stored, so an empty value that stems from a malformed field is
    // not remembered as an absent one.
    if (!failed()) kept = {&answerType, value};
    return value;
}

// Looks up the number of an object under an owner, -1 when there is none. The owner is kTeams for
// teams and the team's index for players, so one player object can have a different number in each
// of two teams.
int32_t ObjectNumbers::find(const QbjNode* object, int32_t owner) const {
    const auto it = m_numbers.find({object, owner});
    return it == m_numbers.end() ? -1 : it->second;
}

// A number already held for the same object and owner stays; the new one is ignored.
void ObjectNumbers::add(const QbjNode* object, int32_t owner, int32_t number) {
    m_numbers.emplace(Key{object, owner}, number);
}

// Returns the team's index and adds the team, with its listed players, on first sight. The name is
// the team's own, else fallbackName, else its id. Indexes are given in the order teams are first
// met and do not change afterwards. If the roster cannot be read, the team is still added, without
// players, and the failure stays in r.
int32_t TeamTable::teamOf(Reader& r, const QbjNode& team, const std::string& fallbackName) {
    if (const int32_t known = m_numbers.find(&team, kTeams); known >= 0) return known;
    const int32_t index = int32_t(m_teams.size());
    Roster& roster = m_teams.emplace_back();
    const QbjNode* name = qbjField(team, Field::Name);
    roster.names.push_back(name                   ? qbjText(name)
                           : fallbackName.empty() ? qbjText(qbjField(team, Field::Id))
                                                  : fallbackName);
    roster.exhibition = qbjTrue(qbjField(team, Field::Exhibition));
    for (const QbjNode* player : r.objects(team, Field::Players, QbjKind::Player,
                                            "Team '" + quotedText(roster.names[0]) + "'"))
        addPlayer(index, *player);
    m_numbers.add(&team, kTeams, index);
    return index;
}

// Adds a player at the end of the roster without looking for an earlier one; playerOf does that
// search.
int32_t TeamTable::addPlayer(int32_t team, const QbjNode& player) {
    Roster& roster = m_teams[size_t(team)];
    std::string name = nameOf(player);
    // names[0] is the team's name, so the size before the push is one more than the players held.
    // With the team and two players there are 3 names, and the next player gets number 2, stored
    // at names[3].
    const int32_t index = int32_t(roster.names.size() - 1);
    m_numbers.add(&player, team, index);
    // When two players share a name, the first keeps it, and later objects found by name alone
    // lead to that first player. The name is copied here and moved below, so the order of these
    // lines matters.
    roster.byName.emplace(name, index);
    roster.names.push_back(std::move(name));
    return index;
}

// Finds a player by object, then by name, and gives -1 for a stranger. Unlike playerOf it changes
// nothing, so asking about a player does not put them on the roster.
int32_t TeamTable::knownPlayer(int32_t team, const QbjNode& player) const {
    if (const int32_t known = m_numbers.find(&player, team); known >= 0) return known;
    const Roster& roster = m_teams[size_t(team)];
    const auto it = roster.byName.find(nameOf(player));
    return it == roster.byName.end() ? -1 : it->second;
}

int32_t TeamTable::playerOf(int32_t team, const QbjNode& player) {
    if (const int32_t known = m_numbers.find(&player, team); known >= 0) return known;
    Roster& roster = m_teams[size_t(team)];
    // The file may describe one player with several objects. A name match ties this object to the
    // existing number, and remembering it spares the name lookup next time.
    if (const auto it = roster.byName.find(nameOf(player)); it != roster.byName.end()) {
        m_numbers.add(&player, team, it->second);
        return it->second;
    }
    // Counts players who appear in a match but are missing from the team's roster.
    ++m_added;
    return addPlayer(team, player);
}

// One list per team in index order: the team's name first, then its players, so player n stands at
// position n + 1.
std::vector<std::vector<std::string>> TeamTable::rosters() const {
    std::vector<std::vector<std::string>> list;
    list.reserve(m_teams.size());
    for (const Roster& roster : m_teams) list.push_back(roster.names);
    return list;
}

// Runs parallel to rosters(): the flag at position i belongs to the team at position i.
std::vector<int32_t> TeamTable::exhibitionFlags() const {
    std::vector<int32_t> flags;
    for (const Roster& roster : m_teams) flags.push_back(roster.exhibition ? 1 : 0);
    return flags;
}

// Reads one match into a MatchLine, with nothing narrowed or derived from toss-up columns yet.
// After a failure it returns what was read so far, which is of no use; the caller looks at
// r.failed(). The round is not set here.
MatchLine readMatch(Reader& r, const QbjNode& match, const std::string& name, TeamTable& teams,
                    std::pmr::memory_resource* memory) {
    MatchLine m(memory);
    m.name = name;
    const QbjNode* serial = qbjField(match, Field::Serial);
    m.gameId = qbjText(serial ? serial : qbjField(match, Field::Id));
    // The early form names the toss-up counts in camel case and without "_read".
    m.tossUpsRead = r.number(
        match, qbjField(match, Field::TossupsRead) ? Field::TossupsRead : Field::Tossups, name);
    const Field overtimeField = qbjField(match, Field::OvertimeTossupsRead)
                                    ? Field::OvertimeTossupsRead
                                    : Field::OvertimeTossups;
    m.overtimeTossUpsRead = r.number(match, overtimeField, name);
    m.overtime = m.overtimeTossUpsRead.value_or(0) > 0 || qbjTrue(qbjField(match, Field::Overtime));
    m.notes = qbjText(qbjField(match, Field::Notes));
    m.tiebreaker = qbjTrue(qbjField(match, Field::Tiebreaker));
    m.tossUpsHeard = r.number(match, Field::TossUpsHeard, name);
    // VELK counts the toss-ups heard in regulation; QBJ's toss-ups read include overtime.
    if (!m.tossUpsHeard && m.tossUpsRead)
        m.tossUpsHeard = *m.tossUpsRead - std::clamp<int64_t>(m.overtimeTossUpsRead.value_or(0), 0,
                                                              std::max<int64_t>(*m.tossUpsRead, 0));

    const auto sides = r.objects(match, Field::MatchTeams, QbjKind::MatchTeam, name);
    if (r.failed()) return m;
    if (sides.size() != 2) {
        r.fail(name, "it has " + std::to_string(sides.size()) +
                         " teams; VELK keeps games between two teams");
        return m;
    }
    // Stops after a failed first side, whose details the second would not improve.
    for (size_t i = 0; i < 2 && !r.failed(); ++i)
        readSide(r, *sides[i], name, teams, m.suppressed, m.sides[i]);
    if (r.failed()) return m;

    // The early form flags the match; the team given fewer points forfeited.
    if (qbjTrue(qbjField(match, Field::Forfeit)) && !m.sides[0].forfeitLoss && !m.sides[1].forfeitLoss) {
        // Missing points count as 0. On equal points the second side is the one that forfeited.
        const bool firstLost = m.sides[0].points.value_or(0) < m.sides[1].points.value_or(0);
        m.sides[firstLost ? 0 : 1].forfeitLoss = true;
    }
    if (m.sides[0].forfeitLoss && m.sides[1].forfeitLoss) {
        r.fail(name, "both teams forfeited; VELK records a forfeit as a win of one team");
        return m;
    }
    // Puts the side that forfeited second. buildGame relies on this: it looks for a forfeit on
    // sides[1] only and takes sides[0] as the winner.
    if (m.sides[0].forfeitLoss) std::swap(m.sides[0], m.sides[1]);
    // Both sides must qualify. One side that lists players, or lacks points, makes this an
    // ordinary match.
    m.scoresOnly = std::all_of(std::begin(m.sides), std::end(m.sides), [](const SideLine& s) {
        return s.points && !s.listsPlayers;
    });
    // The buzzes name their sides as they stand now.
    readMatchQuestions(r, match, teams, m);
    return m;
}

// Builds the game from a line that readMatch completed. Counts are placed by the columns given,
// sums are made in 64 bits, and a failure is returned when a side has too many rows or a figure
// passes the bound.
Expected<GameStats> buildGame(const MatchLine& m, const Columns& columns) {
    GameStats g;
    g.gameId = m.gameId;
    g.round = m.round;
    g.teamA = m.sides[0].team;
    g.teamB = m.sides[1].team;
    g.forfeit = m.sides[1].forfeitLoss ? 1 : 0;
    g.overtime = m.overtime ? 1 : 0;
    g.tossUpsHeard = int32_t(m.tossUpsHeard.value_or(0));
    if (m.overtimeTossUpsRead && *m.overtimeTossUpsRead >= 0)
        g.extras.overtimeTossUpsRead = int32_t(*m.overtimeTossUpsRead);
    g.extras.notes = m.notes;
    g.extras.tiebreaker = m.tiebreaker;
    // The packet matters to the question statistics only: a game without questions keeps
    // none, as it always did.
    if (!m.questions.empty()) g.extras.packet = m.packet;
    g.extras.questions = m.questions;
    // Players' toss-ups heard are shares of the file's toss-ups read; where the file counts
    // fewer than the questions it records, of the questions where a share would pass a game.
    const int64_t read = m.tossUpsRead.value_or(0);
    const int64_t recorded = int64_t(m.questions.size());

    for (const Side side : kSides) {
        const SideLine& s = m.sides[size_t(side)];
        const std::string& teamName = s.teamName;
        // Each row's counts by column; answers at a value no column holds are worth nothing,
        // and those worth 0 are counted apart.
        struct Row {
            const PlayerLine* line;
            std::array<int64_t, kTossUpColumns> counts{};
            int64_t zeroPoint = 0;
        };
        std::vector<Row> rows;
        for (const PlayerLine& line : s.rows) {
            Row row{&line};
            for (const Tally& t : line.answers) {
                const auto column = std::find(columns.begin(), columns.end(), t.value);
                // Zero is tested before the column match, so even a column whose value is 0
                // receives no count. Counts of one value given in several entries add up.
                if (t.value == 0)
                    row.zeroPoint += t.number;
                else if (column != columns.end())
                    row.counts[size_t(column - columns.begin())] += t.number;
            }
            // A row without a player and without a count carries nothing.
            const bool counted = row.zeroPoint != 0 ||
                                 std::any_of(row.counts.begin(), row.counts.end(),
                                             [](int64_t c) { return c != 0; });
            if (line.player >= 0 || counted) rows.push_back(row);
        }
        // Rows that carry nothing make room first when a side lists more than eight.
        if (rows.size() > size_t(kRowsPerSide))
            std::erase_if(rows, [](const Row& row) { return carriesNothing(*row.line); });
        // Rows that carry something are never dropped to fit; the whole game is refused instead.
        if (rows.size() > size_t(kRowsPerSide)) {
            return Status::failure(m.name + ": team '" + quotedText(teamName) + "' has " +
                                   std::to_string(rows.size()) + " players; VELK keeps at most " +
                                   std::to_string(kRowsPerSide) + " a side.");
        }

        auto& player = playersOf(g, side);
        auto& gp = gpOf(g, side);
        auto& counts = countsOf(g, side);
        auto& points = pointsOf(g, side);
        auto& zeroPoint = zeroPointsOf(g, side);
        // Once false it stays false for the side. From then on zeros are stored in place of
        // figures, which keeps the narrowing casts within range until the failure is returned
        // below.
        bool inBounds = true;
        // Rows are stored from index 1, while the vector starts at 0.
        for (size_t k = 1; k <= rows.size(); ++k) {
            const PlayerLine& line = *rows[k - 1].line;
            player[k] = line.player;
            // A row without a player played 0 games. Otherwise the file's own figure wins, then
            // the share of toss-ups heard, and a player with neither is given a full game. If 18
            // were read but 20 questions recorded, a player who heard 20 is measured against 20,
            // and one who heard 15 still against 18.
            gp[k] = line.player < 0  ? 0.0
                    : line.gamesPlayed ? *line.gamesPlayed
                    : line.heard     ? derivedGamesPlayed(*line.heard,
                                                         m.fewerTossUpsRead && *line.heard > read
                                                             ? recorded
                                                             : read)
                                     : 1.0;
            for (size_t v = 0; v < kTossUpColumns; ++v) {
                inBounds = inBounds && inRange(rows[k - 1].counts[v]);
                counts[v][k] = inBounds ? int32_t(rows[k - 1].counts[v]) : 0;
            }
            inBounds = inBounds && inRange(rows[k - 1].zeroPoint);
            zeroPoint[k] = inBounds ? int32_t(rows[k - 1].zeroPoint) : 0;
            // Reads the counts just stored in row k, so it must follow the loop over the columns.
            const int64_t rowTotal = rowPoints64(columns, counts, int(k));
            inBounds = inBounds && inRange(rowTotal);
            points[k] = inBounds ? int32_t(rowTotal) : 0;
        }

        const int64_t tossUpPoints = tossUpPoints64(columns, counts);
        // Neither the score nor the bonus points given: no score entered. A forfeit earns no
        // bonus, as VELK stores it.
        int64_t score = -1;
        int64_t bonus = s.exactBonusPoints.value_or(0);
        if (s.points) {
            score = *s.points;
            if (!s.exactBonusPoints && !g.forfeit)
                bonus = derivedBonusPoints(score, tossUpPoints, s.bouncebackPoints, s.lightning);
        } else if (s.bonusPoints) {
            bonus = *s.bonusPoints;
            score = tossUpPoints + bonus + s.bouncebackPoints + s.lightning;
        }
        const int64_t heard = s.exactBonusesHeard.value_or(
            g.forfeit ? 0 : derivedBonusesHeard(gets64(columns, counts), s.withoutBonus));
        // Sums and derived figures can pass the bound although each figure read was within it.
        // Lightning is tested for the same reason, being the sum of two fields.
        inBounds = inBounds && inRange(tossUpPoints) && inRange(score) && inRange(bonus) &&
                   inRange(heard) && inRange(s.lightning);
        if (!inBounds) {
            return Status::failure(m.name + ": a figure of team '" + quotedText(teamName) +
                                   "' lies beyond " + std::to_string(kQbjMaxMagnitude) + ".");
        }
        // Without an overtime figure for the side, its correct toss-ups without bonuses stand in
        // for it.
        const int32_t overtimeTossUps = int32_t(s.overtimeTossUps.value_or(s.withoutBonus));
        const float bouncebacksHeard = float(s.exactBouncebacksHeard.value_or(0));
        scoreOf(g, side) = int32_t(score);
        bonusOf(g, side) = int32_t(bonus);
        heardOf(g, side) = int32_t(heard);
        bouncePointsOf(g, side) = int32_t(s.bouncebackPoints);
        bounceHeardOf(g, side) = bouncebacksHeard;
        lightningOf(g, side) = int32_t(s.lightning);
        overtimeOf(g, side) = overtimeTossUps;
    }
    // Works on the finished game, so it comes after both sides are filled in.
    if (m.scoresOnly) keepScoresOnly(g);
    return g;
}

// Gathers the tournament fields that are carried along as compact JSON text. What cannot be kept
// is reported in notes rather than failing the read.
std::vector<std::pair<std::string, std::string>> keptTournamentFields(
    const QbjNode& tournament, std::vector<std::string>& notes) {
    KeptFields fields;
    for (const char* name : kKeptTournamentFields) {
        // Each name in kKeptTournamentFields must be one fieldNamed knows, since its result is
        // used unchecked.
        const QbjNode* value = qbjField(tournament, *fieldNamed(name));
        if (!value || value->text() == "null") continue;
        if (std::optional<std::string> text = compactJson(value->text()))
            fields.emplace_back(name, std::move(*text));
        else
            notes.push_back(keptFieldTooDeep(name));
    }
    boundKeptFields(fields, notes);
    return fields;
}

// Lists the answer values that have no column, once each in the order met. Zero values and zero
// counts are passed over, since they cost no points. With columns 15, 10 and -5 and two rows that
// hold 20s, the result is just 20.
std::vector<int64_t> valuesOutside(const MatchLine& m, const Columns& columns) {
    std::vector<int64_t> values;
    for (const SideLine& side : m.sides)
        for (const PlayerLine& row : side.rows)
            for (const Tally& t : row.answers)
                if (t.value != 0 && t.number != 0 &&
                    std::find(columns.begin(), columns.end(), t.value) == columns.end() &&
                    std::find(values.begin(), values.end(), t.value) == values.end())
                    values.push_back(t.value);
    return values;
}

// Numbers the file's teams before any match is read. Registrations come before loose teams so that
// a nameless team takes its registration's name; the other way round it would already be known by
// its id.
void readRegisteredTeams(Reader& r, const QbjNode& tournament, TeamTable& teams) {
    std::unordered_set<const QbjNode*> seen;
    auto addRegistration = [&](const QbjNode& registration) {
        // A registration can be both listed by the tournament and present at the top level; it is
        // read once.
        if (!seen.insert(&registration).second) return;
        const std::string name = qbjText(qbjField(registration, Field::Name));
        for (const QbjNode* team : r.objects(registration, Field::Teams, QbjKind::Team,
                                          "Registration '" + quotedText(name) + "'"))
            teams.teamOf(r, *team, name);
    };
    for (const QbjNode* registration :
         r.objects(tournament, Field::Registrations, QbjKind::Registration, "The tournament"))
        addRegistration(*registration);
    // Registrations and teams the tournament does not list are still the file's.
    for (const auto& [kind, object] : r.tree().topLevel())
        if (kind == QbjKind::Registration) addRegistration(*object);
    for (const auto& [kind, object] : r.tree().topLevel())
        if (kind == QbjKind::Team && !teams.has(object)) teams.teamOf(r, *object, "");
}

// Records which figures the file itself gave, because a GameStats no longer shows whether a figure
// was read or derived. The sides follow the line's order after readMatch, so index 0 is side A.
GivenFigures givenFigures(const MatchLine& line) {
    GivenFigures given;
    for (size_t i = 0; i < 2; ++i) {
        given.bonusesHeard[i] = line.sides[i].exactBonusesHeard.has_value();
        given.bouncebacksHeard[i] = line.sides[i].exactBouncebacksHeard.has_value();
    }
    return given;
}

// Adjusts a built game to the tournament's rules, leaving figures the file gave untouched. The
// zeroing comes first because the bouncebacks of one side are worked out from the bonuses the
// other side heard.
void settleBonusFigures(GameStats& g, const GivenFigures& given, bool tracked, bool bouncebacks,
                        double perBonus) {
    if (isScoreOnly(g)) return; // it has no bonus figures at all
    if (!tracked) {
        if (!given.bonusesHeard[0]) g.bonusesHeardA = 0;
        if (!given.bonusesHeard[1]) g.bonusesHeardB = 0;
    }
    if (!bouncebacks || g.forfeit) return;
    for (const Side side : kSides)
        if (!given.bouncebacksHeard[size_t(side)])
            bounceHeardOf(g, side) = derivedBouncebacksHeard(g, side, perBonus);
}

// A side hears a bounceback for the part of the other side's bonuses that went unconverted. If the
// other side heard 18 bonuses for 300 points at 30 each, that is 18 - 10 = 8. The result can be a
// fraction, and perBonus must not be 0.
float derivedBouncebacksHeard(const GameStats& g, Side side, double perBonus) {
    const Side other = otherSide(side);
    return float(heardOf(g, other) - bonusOf(g, other) / perBonus);
}

// The name used in messages: the serial, else the id, else the place in the list counted from 1.
// An empty serial is passed over like a missing one.
std::string matchName(const QbjNode& match, size_t position) {
    std::string name = qbjText(qbjField(match, Field::Serial));
    if (name.empty()) name = qbjText(qbjField(match, Field::Id));
    return name.empty() ? "Match number " + std::to_string(position + 1)
                        : "Match '" + quotedText(name) + "'";
}

// Reads a round's number from its name, with or without "round" in front in any case: "7" and
// "Round7" both give 7. Names without a number, or with one beyond the bound, give nothing.
std::optional<int32_t> roundNumberIn(std::string_view name) {
    constexpr std::string_view kWord = "round";
    if (name.size() > kWord.size() &&
        std::equal(kWord.begin(), kWord.end(), name.begin(), [](char w, char c) {
            // The cast matters: std::tolower is undefined for negative values, which plain char
            // can hold for non-ASCII bytes.
            return w == std::tolower(static_cast<unsigned char>(c));
        }))
        name.remove_prefix(kWord.size());
    constexpr int32_t kBad = INT32_MIN;
    const int32_t n = name.size() <= 12 ? readInt(name, kBad) : kBad;
    if (n == kBad || n > kQbjMaxMagnitude || n < -kQbjMaxMagnitude) return std::nullopt;
    return n;
}

// Gathers the matches from every place the file may hold them. The order decides the round: each
// object is taken once, at its first sight, so a match listed in a phase's round keeps that round
// when it turns up again at the top level.
void MatchFinder::collect(const QbjNode& tournament) {
    int32_t lastRound = 0;
    for (const QbjNode* phase : m_r.objects(tournament, Field::Phases, QbjKind::Phase, "The tournament"))
        collectPhase(*phase, lastRound);
    // The early form lists the matches on the tournament, each with its round number.
    for (const QbjNode* match : m_r.objects(tournament, Field::Matches, QbjKind::Match, "The tournament"))
        addMatch(*match, std::nullopt);
    const auto& topLevel = m_r.tree().topLevel();
    for (const auto& [kind, object] : topLevel)
        if (kind == QbjKind::Phase) collectPhase(*object, lastRound);
    for (const auto& [kind, object] : topLevel)
        if (kind == QbjKind::Round)
            collectRound(*object, roundNumberIn(qbjText(qbjField(*object, Field::Name))));
    for (const auto& [kind, object] : topLevel)
        if (kind == QbjKind::Match) addMatch(*object, std::nullopt);
    // Matches without a round sort as round 0. The sort is stable, so matches of one round stay in
    // the order they were found.
    std::stable_sort(m_found.begin(), m_found.end(), [](const FoundMatch& a, const FoundMatch& b) {
        return a.round.value_or(0) < b.round.value_or(0);
    });
}

// lastRound runs on from phase to phase. After rounds "1", "2" and "Playoffs" (3), an unnumbered
// first round of the next phase becomes 4.
void MatchFinder::collectPhase(const QbjNode& phase, int32_t& lastRound) {
    if (!m_seen.insert(&phase).second) return;
    const std::string where = "Phase '" + quotedText(qbjText(qbjField(phase, Field::Name))) + "'";
    std::vector<int32_t>& numbers = m_phaseRounds[&phase];
    for (const QbjNode* round : m_r.objects(phase, Field::Rounds, QbjKind::Round, where)) {
        // Rounds named by number keep it; others follow the round before them.
        const int32_t number =
            roundNumberIn(qbjText(qbjField(*round, Field::Name))).value_or(lastRound + 1);
        numbers.push_back(number);
        // Must come before collectRound, which marks the round as seen. A round listed again by
        // another phase is noted for that phase but does not move the numbering.
        if (m_seen.count(round) == 0) lastRound = number;
        collectRound(*round, number);
    }
}

void MatchFinder::collectRound(const QbjNode& round, std::optional<int32_t> number) {
    if (!m_seen.insert(&round).second) return;
    const std::string where = "Round '" + quotedText(qbjText(qbjField(round, Field::Name))) + "'";
    const auto packets = m_r.objects(round, Field::Packets, QbjKind::Other, where);
    std::string packet;
    if (!packets.empty()) {
        // Only the first packet of a round is used. Its name goes to the round's matches, and a
        // round without a number records it under 0.
        packet = qbjText(qbjField(*packets[0], Field::Name));
        m_packets.push_back({number.value_or(0), packet});
    }
    for (const QbjNode* match : m_r.objects(round, Field::Matches, QbjKind::Match, where))
        addMatch(*match, number, packet);
}

void MatchFinder::addMatch(const QbjNode& match, std::optional<int32_t> round,
                           const std::string& roundPacket) {
    if (!m_seen.insert(&match).second) return;
    // The place is the order of discovery, before the sort by round, so "Match number 3" is the
    // third match found.
    const std::string name = matchName(match, m_found.size());
    // A reader app's `_round`, the early form's `round`, else the round that lists the match.
    std::optional<int64_t> number = m_r.number(match, Field::RoundNumber, name);
    if (!number) number = m_r.number(match, Field::Round, name);
    // A number on the match itself wins over that of its round. The narrowing fits because
    // Reader::number bounds what it returns.
    m_found.push_back({&match, number ? std::optional<int32_t>(int32_t(*number)) : round,
                       m_found.size(), roundPacket});
}

} // namespace velk::qbj
