// The working parts of the QBJ import: the first error met, the teams and rosters as they are
// found, and one match as read from the file before its answer values have columns.
#pragma once

#include "qbj/qbj_tree.h"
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
    explicit Reader(const QbjTree& tree) : m_tree(tree) {}

    const QbjTree& tree() const { return m_tree; }
    bool failed() const { return !m_error.empty(); }
    const std::string& error() const { return m_error; }
    // Keeps "<where>: <what>" unless an earlier failure was kept.
    void fail(const std::string& where, const std::string& what);
    // Keeps the failure of `status` (whole, as it stands) unless an earlier failure was kept.
    void failWith(const Status& status) {
        if (!failed() && !status.ok()) m_error = status.error;
    }

    // The object node stands for, or nullptr after a failure naming where it stood.
    const QbjNode* object(const QbjNode& node, QbjKind kind, const std::string& where);
    // The objects of owner's field, a list or a single object; none when the field is absent.
    std::vector<const QbjNode*> objects(const QbjNode& owner, Field field, QbjKind kind,
                                        const std::string& where);
    // A whole number, or nullopt when the field is absent (or after a failure when it is no
    // whole number within range).
    std::optional<int64_t> number(const QbjNode& owner, Field field, const std::string& where);
    // A real, or nullopt when absent (or after a failure when it is no finite number).
    std::optional<double> real(const QbjNode& owner, Field field, const std::string& where);
    // The `value` of an answer type, as number() reads it. A file refers to its few answer types
    // again and again, so the last ones read are kept.
    std::optional<int64_t> answerValue(const QbjNode& answerType, const std::string& where);

private:
    const QbjTree& m_tree;
    std::string m_error;
    struct AnswerValue {
        const QbjNode* type = nullptr;
        std::optional<int64_t> value;
    };
    std::array<AnswerValue, 16> m_answerValues{};
};

// Numbers given to objects of a file, each under an owner (a team's players under the team),
// found by address.
class ObjectNumbers {
public:
    // The number of object under owner, or -1.
    int32_t find(const QbjNode* object, int32_t owner) const;
    // Gives object its number under owner unless it has one.
    void add(const QbjNode* object, int32_t owner, int32_t number);

private:
    struct Key {
        const QbjNode* object;
        int32_t owner;
        bool operator==(const Key&) const = default;
    };
    struct Hash {
        size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.object) ^ (size_t(uint32_t(k.owner)) * 0x9E3779B97F4A7C15ull);
        }
    };
    std::unordered_map<Key, int32_t, Hash> m_numbers;
};

// The teams in the order they are met, each with its roster. A team or player object met
// again (by reference or in place) is the same team or player.
class TeamTable {
public:
    // The index of team object `team`, added with its roster when first met.
    int32_t teamOf(Reader& r, const QbjNode& team, const std::string& fallbackName);
    // The player index of `player` in `team`: the same object, else the first rostered player
    // of the same name, else a player added to the roster.
    int32_t playerOf(int32_t team, const QbjNode& player);

    const std::string& name(int32_t team) const { return m_teams[size_t(team)].names[0]; }
    // The team's name, then its players.
    const std::vector<std::string>& roster(int32_t team) const {
        return m_teams[size_t(team)].names;
    }
    int32_t addedPlayers() const { return m_added; }
    size_t size() const { return m_teams.size(); }
    bool has(const QbjNode* team) const { return m_numbers.find(team, kTeams) >= 0; }
    // The team of a team object met already; -1 when it is new.
    int32_t known(const QbjNode* team) const { return m_numbers.find(team, kTeams); }
    // The player of a player object met already under team, else the rostered player of the
    // object's name; -1 when neither.
    int32_t knownPlayer(int32_t team, const QbjNode& player) const;

    std::vector<std::vector<std::string>> rosters() const;
    std::vector<int32_t> exhibitionFlags() const;

private:
    struct Roster {
        std::vector<std::string> names; // the team's name, then its players
        std::unordered_map<std::string, int32_t> byName;
        bool exhibition = false;
    };
    int32_t addPlayer(int32_t team, const QbjNode& player);

    static constexpr int32_t kTeams = -1; // the owner of the team objects
    std::vector<Roster> m_teams;
    ObjectNumbers m_numbers; // team objects to teams, player objects of each team to players
    int32_t m_added = 0;
};

// The teams of the file's registrations (the tournament's, then those at the top level), then
// the top-level teams no registration lists, each with its roster.
void readRegisteredTeams(Reader& r, const QbjNode& tournament, TeamTable& teams);

// One answer count: so many answers at a value.
struct Tally {
    int64_t value = 0;
    int64_t number = 0;
};

// A row as the file gives it: a player (-1 for a row without one, an extension of VELK's),
// the toss-ups heard or games played, and the answers.
struct PlayerLine {
    int32_t player = -1;
    // The file's player object while the file is read, where the row has one: compared only,
    // to tell one player object from another (a file may give both sides the same one).
    uintptr_t object = 0;
    bool objectHasId = false; // the player object has an id of its own
    std::optional<int64_t> heard;
    std::optional<double> gamesPlayed; // VELK's exact figure where QBJ cannot hold it
    std::pmr::vector<Tally> answers;

    PlayerLine() = default;
    explicit PlayerLine(std::pmr::memory_resource* memory) : answers(memory) {}
};

// The players a side had on the buzzers from a question of the match on (`lineups`).
struct Lineup {
    int64_t firstQuestion = 1;
    std::vector<int32_t> players;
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
    bool listsPlayers = false; // the side has `match_players` (or rows without a player)
    std::vector<Lineup> lineups; // in the order the file gives them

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
    // Known by its final scores only: both sides give `points` and neither has `match_players`
    // (VELK writes the member for every other game, empty where no player was entered).
    bool scoresOnly = false;
    SideLine sides[2];
    // What an in-room reader app recorded (qbj/qbj_questions.h): the packet the match names,
    // else the first packet of its round, and every question read, the buzzes' players
    // numbered as the rows' are.
    std::string packet;
    std::vector<QuestionRead> questions;
    // The file's own toss-ups read where the questions recorded are more; the toss-ups heard
    // were taken from the questions then.
    std::optional<int64_t> fewerTossUpsRead;
    // Buzzes the file gives that no side of the match can hold, one text each.
    std::vector<std::string> buzzesLeftOut;

    MatchLine() = default;
    explicit MatchLine(std::pmr::memory_resource* memory)
        : sides{SideLine(memory), SideLine(memory)} {}
};

// A match found in the file with the round it belongs to: its own (`_round`, the early form's
// `round`), else that of the round that lists it; none when nothing names one.
struct FoundMatch {
    const QbjNode* match;
    std::optional<int32_t> round;
    size_t position; // in the order the matches were met, for a match with no name
    std::string roundPacket; // the first packet the round that lists it names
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
    void collect(const QbjNode& tournament);
    const std::vector<FoundMatch>& matches() const { return m_found; }
    // The first packet named by each round, as the rounds list them.
    const std::vector<PacketName>& packets() const { return m_packets; }
    // The numbers given to the rounds of each phase object, in the order it lists them.
    const std::unordered_map<const QbjNode*, std::vector<int32_t>>& phaseRounds() const {
        return m_phaseRounds;
    }

private:
    void collectPhase(const QbjNode& phase, int32_t& lastRound);
    void collectRound(const QbjNode& round, std::optional<int32_t> number);
    void addMatch(const QbjNode& match, std::optional<int32_t> round,
                  const std::string& roundPacket = {});

    Reader& m_r;
    std::unordered_set<const QbjNode*> m_seen;
    std::vector<FoundMatch> m_found;
    std::vector<PacketName> m_packets;
    std::unordered_map<const QbjNode*, std::vector<int32_t>> m_phaseRounds;
};

// How messages name a match: "Match '12'" by its serial or id, else by its position.
std::string matchName(const QbjNode& match, size_t position);

// The number in a round's name "Round 3" or "3".
std::optional<int32_t> roundNumberIn(std::string_view name);

// The kept tournament fields (kKeptTournamentFields) the tournament object has, each with its
// compact JSON text, within the bounds of files/kept_fields.h: a note for each one beyond them.
std::vector<std::pair<std::string, std::string>> keptTournamentFields(
    const QbjNode& tournament, std::vector<std::string>& notes);

// A match as the file gives it, side A first (in a forfeit the team that did not forfeit).
// Teams and players met for the first time join `teams`. The line's rows and answers are kept
// in `memory`, which must outlive it (a copy of the line keeps its own).
MatchLine readMatch(Reader& r, const QbjNode& match, const std::string& name, TeamTable& teams,
                    std::pmr::memory_resource* memory = std::pmr::get_default_resource());

// The answer values of the game, one per column (0 = column not used).
using Columns = std::array<int32_t, kTossUpColumns>;

// The game of a match once the columns are known, its sides' teams and row players as the
// match line gives them. Answers worth 0 points are counted in the game's extras. The
// bouncebacks heard that the file does not give, and the bonus figures of a tournament
// without bonuses, are settled by the caller.
Expected<GameStats> buildGame(const MatchLine& m, const Columns& columns);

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
