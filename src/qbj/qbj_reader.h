// The working parts of the QBJ import: the first error met, the teams and rosters as they are
// found, and one match as read from the file before its answer values have columns.
#pragma once

#include "files/open_table.h"
#include "files/qbj_document.h"
#include "model/game_sides.h"
#include "model/tournament.h"

#include <array>
#include <cstdint>
#include <memory_resource>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace velk::qbj {

// Resolves and reads values for the import; the first failure is kept as the message to show
// and every later step stops at the next check of failed().
class Reader {
public:
    explicit Reader(const QbjDocument& doc) : m_doc(doc), m_use(doc.scan()) {}

    const QbjDocument& document() const { return m_doc; }
    bool failed() const { return !m_error.empty(); }
    const std::string& error() const { return m_error; }
    // Keeps "<where>: <what>" unless an earlier failure was kept.
    void fail(const std::string& where, const std::string& what);
    // Keeps the failure of `other` unless an earlier failure was kept.
    void failAs(const Reader& other) {
        if (!failed()) m_error = other.m_error;
    }

    // The object node stands for, or nullptr after a failure naming where it stood.
    const QbjValue* object(const QbjValue& node, QbjKind kind, const std::string& where);
    // The objects of owner's field, a list or a single object; none when the field is absent.
    std::vector<const QbjValue*> objects(const QbjValue& owner, const char* field, QbjKind kind,
                                     const std::string& where);
    // A whole number, or nullopt when the field is absent (or after a failure when it is no
    // whole number within range).
    std::optional<int64_t> number(const QbjValue& owner, const char* field, const std::string& where);
    // A real, or nullopt when absent (or after a failure when it is no finite number).
    std::optional<double> real(const QbjValue& owner, const char* field, const std::string& where);
    // The `value` of an answer type, as number() reads it. A file refers to its few answer types
    // again and again, so the last ones read are kept.
    std::optional<int64_t> answerValue(const QbjValue& answerType, const std::string& where);

private:
    const QbjDocument& m_doc;
    const QbjScan::Use m_use; // reading is fast while the reader lives
    std::string m_error;
    struct AnswerValue {
        const QbjValue* type = nullptr;
        std::optional<int64_t> value;
    };
    std::array<AnswerValue, 16> m_answerValues{};
};

// Numbers given to objects of a file, each under an owner (a team's players under the team),
// found by address.
class ObjectNumbers {
public:
    // The number of object under owner, or -1.
    int32_t find(const QbjValue* object, int32_t owner) const;
    // Gives object its number under owner unless it has one.
    void add(const QbjValue* object, int32_t owner, int32_t number);

private:
    struct Entry {
        const QbjValue* object = nullptr; // none: the entry is free
        int32_t owner = 0;
        int32_t number = 0;
        bool taken() const { return object != nullptr; }
    };
    static uint64_t hashOf(const QbjValue* object, int32_t owner);
    OpenTable<Entry> m_entries;
};

// The teams in the order they are met, each with its roster. A team or player object met
// again (by reference or in place) is the same team or player.
class TeamTable {
public:
    // The index of team object `team`, added with its roster when first met.
    int32_t teamOf(Reader& r, const QbjValue& team, const std::string& fallbackName);
    // The player index of `player` in `team`: the same object, else the first rostered player
    // of the same name, else a player added to the roster.
    int32_t playerOf(int32_t team, const QbjValue& player);

    const std::string& name(int32_t team) const { return m_teams[size_t(team)].names[0]; }
    // The team's name, then its players.
    const std::vector<std::string>& roster(int32_t team) const {
        return m_teams[size_t(team)].names;
    }
    int32_t addedPlayers() const { return m_added; }
    size_t size() const { return m_teams.size(); }
    bool has(const QbjValue* team) const { return m_numbers.find(team, kTeams) >= 0; }

    std::vector<std::vector<std::string>> rosters() const;
    std::vector<int32_t> exhibitionFlags() const;

private:
    struct Roster {
        std::vector<std::string> names; // the team's name, then its players
        std::unordered_map<std::string, int32_t> byName;
        bool exhibition = false;
    };
    int32_t addPlayer(int32_t team, const QbjValue& player);

    static constexpr int32_t kTeams = -1; // the owner of the team objects
    std::vector<Roster> m_teams;
    ObjectNumbers m_numbers; // team objects to teams, player objects of each team to players
    int32_t m_added = 0;
};

// The teams of the file's registrations (the tournament's, then those at the top level), then
// the top-level teams no registration lists, each with its roster.
void readRegisteredTeams(Reader& r, const QbjValue& tournament, TeamTable& teams);

// One answer count: so many answers at a value.
struct Tally {
    int64_t value = 0;
    int64_t number = 0;
};

// A row as the file gives it: a player (-1 for a row without one, an extension of VELK's),
// the toss-ups heard or games played, and the answers.
struct PlayerLine {
    int32_t player = -1;
    const QbjValue* object = nullptr; // the file's player object, where the row has one
    std::optional<int64_t> heard;
    std::optional<double> gamesPlayed; // VELK's exact figure where QBJ cannot hold it
    std::pmr::vector<Tally> answers;

    PlayerLine() = default;
    explicit PlayerLine(std::pmr::memory_resource* memory) : answers(memory) {}
};

// One team's side of a match. Optional figures are those whose absence means something.
struct SideLine {
    int32_t team = -1;
    std::string teamName; // as the file names it, for messages
    bool forfeitLoss = false;
    std::optional<int64_t> points;
    std::optional<int64_t> bonusPoints;
    int64_t withoutBonus = 0; // correct toss-ups that earned no bonus
    int64_t bouncebackPoints = 0;
    int64_t lightning = 0; // lightning points and their bouncebacks
    // VELK's extensions.
    std::optional<int64_t> exactBonusesHeard;
    std::optional<int64_t> exactBonusPoints;
    std::optional<double> exactBouncebacksHeard;
    std::optional<int64_t> overtimeTossUps;
    std::pmr::vector<PlayerLine> rows;

    SideLine() = default;
    explicit SideLine(std::pmr::memory_resource* memory) : rows(memory) {}
};

struct MatchLine {
    std::string name;   // how messages name the match
    std::string gameId; // its serial, else its id
    int32_t round = 0;
    std::optional<int64_t> tossUpsRead;  // what players' toss-ups heard are shares of
    std::optional<int64_t> tossUpsHeard; // the game's figure: VELK's extension, else the above
    std::optional<int64_t> overtimeTossUpsRead;
    std::string notes;
    bool overtime = false;
    bool suppressed = false;
    bool tiebreaker = false;
    SideLine sides[2];

    MatchLine() = default;
    explicit MatchLine(std::pmr::memory_resource* memory)
        : sides{SideLine(memory), SideLine(memory)} {}
};

// A match found in the file with the round it belongs to: its own (`_round`, the early form's
// `round`), else that of the round that lists it; none when nothing names one.
struct FoundMatch {
    const QbjValue* match;
    std::optional<int32_t> round;
    size_t position; // in the order the matches were met, for a match with no name
};

struct PacketName {
    int32_t round;
    std::string name;
};

// Finds the matches of a file wherever they stand: in the rounds of the tournament's phases,
// on the tournament itself (the early form), in top-level phases and rounds, and at the top
// level. Each match once, in round order (matches without a round first).
class MatchFinder {
public:
    explicit MatchFinder(Reader& r) : m_r(r) {}
    void collect(const QbjValue& tournament);
    const std::vector<FoundMatch>& matches() const { return m_found; }
    // The first packet named by each round, as the rounds list them.
    const std::vector<PacketName>& packets() const { return m_packets; }
    // The numbers given to the rounds of each phase object, in the order it lists them.
    const std::unordered_map<const QbjValue*, std::vector<int32_t>>& phaseRounds() const {
        return m_phaseRounds;
    }

private:
    void collectPhase(const QbjValue& phase, int32_t& lastRound);
    void collectRound(const QbjValue& round, std::optional<int32_t> number);
    void addMatch(const QbjValue& match, std::optional<int32_t> round);

    Reader& m_r;
    std::unordered_set<const QbjValue*> m_seen;
    std::vector<FoundMatch> m_found;
    std::vector<PacketName> m_packets;
    std::unordered_map<const QbjValue*, std::vector<int32_t>> m_phaseRounds;
};

// How messages name a match: "Match '12'" by its serial or id, else by its position.
std::string matchName(const QbjValue& match, size_t position);

// The number in a round's name "Round 3" or "3".
std::optional<int32_t> roundNumberIn(std::string_view name);

// The kept tournament fields (kKeptTournamentFields) the tournament object has, each with its
// compact JSON text, within the bounds of files/kept_fields.h: a note for each one beyond them.
std::vector<std::pair<std::string, std::string>> keptTournamentFields(
    const QbjValue& tournament, std::vector<std::string>& notes);

// A match as the file gives it, side A first (in a forfeit the team that did not forfeit).
// Teams and players met for the first time join `teams`. The line's rows and answers are kept
// in `memory`, which must outlive it (a copy of the line keeps its own).
MatchLine readMatch(Reader& r, const QbjValue& match, const std::string& name, TeamTable& teams,
                    std::pmr::memory_resource* memory = std::pmr::get_default_resource());

// The answer values of the game, one per column (0 = column not used).
using Columns = std::array<int32_t, kTossUpColumns>;

// The game of a match once the columns are known, its sides' teams and row players as the
// match line gives them. Answers worth 0 points are counted in the game's extras. The
// bouncebacks heard that the file does not give, and the bonus figures of a tournament
// without bonuses, are settled by the caller.
GameStats buildGame(Reader& r, const MatchLine& m, const Columns& columns);

// Answer values of the match, other than 0, that no column holds; each once, in the order met.
std::vector<int64_t> valuesOutside(const MatchLine& m, const Columns& columns);

// Which of the bonus figures of each side (A, B) the file gives for a match.
struct GivenFigures {
    bool bonusesHeard[2] = {};
    bool bouncebacksHeard[2] = {};
};
GivenFigures givenFigures(const MatchLine& line);

// Bonus figures the file cannot give: none at all in a tournament without bonuses, and in a
// tournament with bouncebacks the bouncebacks each side heard (derivedBouncebacksHeard) where
// the file does not say.
void settleBonusFigures(GameStats& g, const GivenFigures& given, bool tracked, bool bouncebacks,
                        double perBonus);

// The bouncebacks heard of each side as VELK's semi-automatic bounceback mode works them out:
// what the other side's bonuses left unanswered, at perBonus points a bonus.
float derivedBouncebacksHeard(const GameStats& g, Side side, double perBonus);

} // namespace velk::qbj
