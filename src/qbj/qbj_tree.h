// A QBJ file as the readers take it: the JSON text read once, forward, by simdjson's on-demand
// parser, into a small tree of the members the import reads (every other member is checked and
// passed over), with its objects found by kind and id, so that a reference {"$ref": id}
// resolves to the object it names wherever that object stands (top level or nested, before or
// after the reference). The tree keeps none of the text: it lives on after the file's bytes are
// freed.
#pragma once

#include "model/expected.h"
#include "qbj/qbj_format.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <memory_resource>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velk {

// The object kinds the import reads. Nested objects often carry no `type`; their kind follows
// from the member that holds them.
enum class QbjKind : uint8_t {
    Tournament,
    ScoringRules,
    AnswerType,
    Registration,
    Team,
    Player,
    Phase,
    Pool,
    PoolTeam,
    Round,
    Match,
    MatchTeam,
    MatchPlayer,
    AnswerCount,
    Other,
};
inline constexpr size_t kQbjKinds = size_t(QbjKind::Other) + 1;

namespace qbj {

// The members the readers take, each with its name as files write it; the tree keeps no other.
#define VELK_QBJ_FIELDS(X) \
    X(Id, "id") X(Ref, "$ref") X(Type, "type") X(Name, "name") X(Objects, "objects") \
    X(ScoringRules, "scoring_rules") X(Registrations, "registrations") X(Phases, "phases") \
    X(Matches, "matches") X(Divisions, kDivisions) X(PacketNames, kPacketNames) \
    X(ShortName, "short_name") X(StartDate, "start_date") X(EndDate, "end_date") \
    X(Location, "location") X(TournamentSite, "tournament_site") X(QuestionSet, "question_set") \
    X(Info, "info") X(AnswerTypes, "answer_types") X(MaximumBonusScore, "maximum_bonus_score") \
    X(LightningCountPerTeam, "lightning_count_per_team") \
    X(MaximumPlayersPerTeam, "maximum_players_per_team") X(QuestionValues, kQuestionValues) \
    X(Value, "value") X(AwardsBonus, "awards_bonus") X(Teams, "teams") X(Players, "players") \
    X(Exhibition, kExhibition) X(Rounds, "rounds") X(Pools, "pools") X(Kind, kPhaseKind) \
    X(FirstRound, kFirstRound) X(LastRound, kLastRound) X(CarryOver, kCarryOver) \
    X(Position, "position") X(PoolTeams, "pool_teams") X(Team, "team") X(Packets, "packets") \
    X(Serial, "serial") X(TossupsRead, "tossups_read") X(Tossups, "tossups") \
    X(OvertimeTossupsRead, "overtime_tossups_read") X(OvertimeTossups, "overtimeTossups") \
    X(Overtime, kOvertime) X(Notes, "notes") X(Tiebreaker, "tiebreaker") \
    X(TossUpsHeard, kTossUpsHeard) X(MatchTeams, "match_teams") X(Forfeit, "forfeit") \
    X(CarryoverPhases, "carryover_phases") X(RoundNumber, kRound) X(Round, "round") \
    X(ForfeitLoss, "forfeit_loss") X(SuppressFromStatistics, "suppress_from_statistics") \
    X(Points, "points") X(BonusPoints, "bonus_points") \
    X(CorrectTossupsWithoutBonuses, "correct_tossups_without_bonuses") \
    X(BonusBouncebackPoints, "bonus_bounceback_points") X(LightningPoints, "lightning_points") \
    X(LightningBouncebackPoints, "lightning_bounceback_points") X(BonusesHeard, kBonusesHeard) \
    X(ExactBonusPoints, kBonusPoints) X(BouncebacksHeard, kBouncebacksHeard) \
    X(OvertimeTossUps, kOvertimeTossUps) X(RowsWithoutPlayer, kRowsWithoutPlayer) \
    X(MatchPlayers, "match_players") X(Player, "player") X(TossupsHeard, "tossups_heard") \
    X(GamesPlayed, kGamesPlayed) X(AnswerCounts, "answer_counts") X(Number, "number") \
    X(AnswerType, "answer_type") X(Answer, "answer") X(Lineups, "lineups") \
    X(FirstQuestion, "first_question") X(MatchQuestions, "match_questions") \
    X(QuestionNumber, "question_number") X(TossupQuestion, "tossup_question") \
    X(ReplacementTossupQuestion, "replacement_tossup_question") X(Buzzes, "buzzes") \
    X(BuzzPosition, "buzz_position") X(WordIndex, "word_index") X(Result, "result") \
    X(Bonus, "bonus") X(ReplacementBonus, "replacement_bonus") X(Question, "question") \
    X(Parts, "parts") X(ControlledPoints, "controlled_points") \
    X(BouncebackPoints, "bounceback_points")

enum class Field : uint16_t {
#define VELK_QBJ_FIELD(name, text) name,
    VELK_QBJ_FIELDS(VELK_QBJ_FIELD)
#undef VELK_QBJ_FIELD
    Count // not a member: the number of them
};

// The member's name as files write it.
std::string_view fieldName(Field field);
// The field of a member's name; nullopt for a member the tree does not keep.
std::optional<Field> fieldNamed(std::string_view name);

} // namespace qbj

class QbjTree;

// One value of the tree. A member of an object carries the field it stands under.
class QbjNode {
public:
    enum class Type : uint8_t {
        Null, False, True,
        Integer,  // fits int64_t
        Unsigned, // a whole number above INT64_MAX that fits uint64_t
        Real,     // any other number, as the nearest double
        String,
        Object,
        Array,
        Reference, // {"$ref": "text"} and nothing else: the text is the id it names
        Json,      // a kept tournament member's value as the file writes it (JSON text)
    };

    Type type() const { return m_type; }
    qbj::Field field() const { return m_field; }
    bool isObject() const { return m_type == Type::Object || m_type == Type::Reference; }
    bool isArray() const { return m_type == Type::Array; }
    bool isString() const { return m_type == Type::String; }
    bool isTrue() const { return m_type == Type::True; }
    bool isNull() const { return m_type == Type::Null; }
    bool isNumber() const {
        return m_type == Type::Integer || m_type == Type::Unsigned || m_type == Type::Real;
    }

    int64_t integer() const { return m_integer; }
    uint64_t unsignedValue() const { return m_unsigned; }
    double real() const; // any number, as the nearest double

    // A string's text (escapes decoded), a reference's id, a kept member's JSON.
    std::string_view text() const { return {m_chars, m_count}; }

    // The member of an object (its last where the file repeats a name); nullptr when the
    // object has none and for a reference.
    const QbjNode* find(qbj::Field field) const;
    bool contains(qbj::Field field) const { return find(field) != nullptr; }

    // An object's members or an array's elements, in order.
    std::span<const QbjNode> children() const {
        return m_type == Type::Object || m_type == Type::Array ? std::span(m_first, m_count)
                                                               : std::span<const QbjNode>();
    }
    const QbjNode* begin() const { return children().data(); }
    const QbjNode* end() const { return begin() + children().size(); }
    size_t size() const { return children().size(); }
    const QbjNode& operator[](size_t index) const { return m_first[index]; }

private:
    friend class QbjTree;
    friend class QbjTreeBuilder;
    union {
        const QbjNode* m_first = nullptr;
        const char* m_chars;
        int64_t m_integer;
        uint64_t m_unsigned;
        double m_real;
    };
    uint32_t m_count = 0; // members, elements or bytes
    qbj::Field m_field = qbj::Field::Count;
    Type m_type = Type::Null;
    bool m_holdsId = false; // an object or array that is or holds an object with an id
};

static_assert(sizeof(QbjNode) == 16, "a node takes two words: a large file holds millions");

// How deep a QBJ file's arrays and objects may nest; a real file nests about ten levels.
inline constexpr size_t kQbjNestingLimit = 256;

class QbjTree {
public:
    // What the text must hold: a whole QBJ file (a tournament, alone or among the objects of
    // an envelope), or matches (also an envelope without a tournament, a bare Match or a JSON
    // array of Matches; then a file without a tournament gives an empty one).
    enum class Holds { Tournament, Matches };

    QbjTree(const QbjTree&) = delete;
    QbjTree& operator=(const QbjTree&) = delete;
    ~QbjTree();

    const QbjNode& tournament() const { return *m_tournament; }
    // The top-level objects in file order with their kinds (the tournament included).
    const std::vector<std::pair<QbjKind, const QbjNode*>>& topLevel() const { return m_topLevel; }

    // The object node stands for: node itself, or the object its reference names. nullptr
    // when node is no object or names nothing; then `missing` holds the reference (empty for
    // a node that is not an object at all). A tree is read by one thread at a time.
    const QbjNode* resolve(const QbjNode& node, QbjKind kind, std::string& missing) const;

private:
    friend class QbjParser;
    friend class QbjTreeBuilder;
    QbjTree();
    Status settle(Holds holds);
    void index(const QbjNode& object, QbjKind kind);
    const QbjNode* findId(std::string_view id, QbjKind kind) const;

    std::pmr::monotonic_buffer_resource m_memory; // every node and text of the tree
    const QbjNode* m_root = nullptr;
    const QbjNode* m_tournament = nullptr;
    std::vector<std::pair<QbjKind, const QbjNode*>> m_topLevel;
    // The first object of each kind and id.
    std::array<std::unordered_map<std::string_view, const QbjNode*>, kQbjKinds> m_ids;
    std::deque<std::string> m_numberIds; // ids the file writes as numbers, as text
    // The objects of the ids referred to last: a file refers to its few answer types again
    // and again.
    struct Recent {
        std::string_view id;
        QbjKind kind = QbjKind::Other;
        const QbjNode* object = nullptr;
    };
    mutable std::array<Recent, 64> m_recent{};
};

// Reads QBJ texts into trees, one after another with the same parser (its memory kept).
class QbjParser {
public:
    QbjParser();
    ~QbjParser();
    QbjParser(const QbjParser&) = delete;
    QbjParser& operator=(const QbjParser&) = delete;

    // The tree of the text; `text` must be followed by at least kQbjPadding bytes of memory
    // that may be read (their values do not matter), as readWholeFile(path, kQbjPadding)
    // leaves them. A text that is not JSON is refused with what is wrong and where (line and
    // column), as is one that holds nothing the caller asked for.
    Expected<std::unique_ptr<const QbjTree>> parse(std::string_view text, QbjTree::Holds holds);
    // The same for text without room after it: it is copied first.
    Expected<std::unique_ptr<const QbjTree>> parseCopy(std::string_view text,
                                                       QbjTree::Holds holds);

private:
    struct Engine;
    std::unique_ptr<Engine> m_engine;
};

// The room the parser reads past a text's end (simdjson's padding).
extern const size_t kQbjPadding;

// The member `field` of object, or nullptr when it is absent or null.
const QbjNode* qbjField(const QbjNode& object, qbj::Field field);

// A whole number: a JSON integer, a real without a fraction, or (as early files write some
// counts) a string holding a whole decimal number. nullopt for anything else and for numbers
// beyond kQbjMaxMagnitude.
std::optional<int64_t> qbjWholeNumber(const QbjNode& value);
inline constexpr int64_t kQbjMaxMagnitude = 1000000;

// A text: a string as it stands, a number as its decimal text, anything else empty.
std::string qbjText(const QbjNode* value);

// True for the JSON literal true only.
bool qbjTrue(const QbjNode* value);

} // namespace velk
