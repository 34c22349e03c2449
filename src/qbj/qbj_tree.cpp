/*
 * Makes a tree of parsed nodes searchable and reads single values out of it. settle() takes the
 * root node, lists the top-level objects with their kinds, picks the tournament and has index()
 * record ids per kind on the way down. resolve() then follows references through those id maps,
 * with a small table of recent results in front, so it finds nothing by id until settle() has run.
 * The free functions at the end turn a node, present or not, into a number, text or flag.
 */
#include "qbj/qbj_tree.h"

#include "model/byte_text.h"
#include "model/number_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>

namespace velk {

using qbj::Field;

namespace {

// Compares without regard to case. The size test comes first because this form of std::equal reads
// b as far as a goes; the casts keep bytes above 127 from reaching tolower as negative values.
bool sameWord(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The kind a `type` names; the early form writes it in lower case.
QbjKind kindOfType(std::string_view type) {
    static const std::pair<const char*, QbjKind> kTypes[] = {
        {"Tournament", QbjKind::Tournament},   {"ScoringRules", QbjKind::ScoringRules},
        {"AnswerType", QbjKind::AnswerType},   {"Registration", QbjKind::Registration},
        {"Team", QbjKind::Team},               {"Player", QbjKind::Player},
        {"Phase", QbjKind::Phase},             {"Pool", QbjKind::Pool},
        {"PoolTeam", QbjKind::PoolTeam},       {"Round", QbjKind::Round},
        {"Match", QbjKind::Match},             {"MatchTeam", QbjKind::MatchTeam},
        {"MatchPlayer", QbjKind::MatchPlayer}, {"PlayerAnswerCount", QbjKind::AnswerCount},
    };
    for (const auto& [name, kind] : kTypes)
        if (sameWord(type, name)) return kind;
    // An unknown type is no error: the object's id is kept under Other, where findId looks as a
    // last resort.
    return QbjKind::Other;
}

// A top-level object's kind: its `type`, or for the untyped objects of the early form, what
// its members show it to be.
QbjKind kindOfTopLevel(const QbjNode& object) {
    // A `type` that is null or no string counts as missing and the members decide; a string that
    // names no known kind gives Other without looking at them.
    if (const QbjNode* type = qbjField(object, Field::Type); type && type->isString())
        return kindOfType(type->text());
    // The order decides for objects with several of these members: one with both `teams` and
    // `players` is a Registration. No test yields Tournament, so a tournament is recognised by its
    // `type` alone.
    if (object.contains(Field::MatchTeams)) return QbjKind::Match;
    if (object.contains(Field::Teams)) return QbjKind::Registration;
    if (object.contains(Field::Players)) return QbjKind::Team;
    if (object.contains(Field::AnswerTypes)) return QbjKind::ScoringRules;
    if (object.contains(Field::Rounds) || object.contains(Field::Pools)) return QbjKind::Phase;
    return QbjKind::Other;
}

struct ChildField {
    QbjKind parent;
    Field field;
    QbjKind child;
};

// Where nested objects stand, and what they are there. The kinds only ever lead further
// down, so indexing never goes deeper than this table, whatever the nesting of the file.
constexpr ChildField kChildFields[] = {
    {QbjKind::Tournament, Field::ScoringRules, QbjKind::ScoringRules},
    {QbjKind::Tournament, Field::Registrations, QbjKind::Registration},
    {QbjKind::Tournament, Field::Phases, QbjKind::Phase},
    {QbjKind::Tournament, Field::Matches, QbjKind::Match}, // early form
    {QbjKind::ScoringRules, Field::AnswerTypes, QbjKind::AnswerType},
    {QbjKind::Registration, Field::Teams, QbjKind::Team},
    {QbjKind::Team, Field::Players, QbjKind::Player},
    {QbjKind::Phase, Field::Rounds, QbjKind::Round},
    {QbjKind::Phase, Field::Pools, QbjKind::Pool},
    {QbjKind::Pool, Field::PoolTeams, QbjKind::PoolTeam},
    {QbjKind::PoolTeam, Field::Team, QbjKind::Team},
    {QbjKind::Round, Field::Matches, QbjKind::Match},
    {QbjKind::Match, Field::MatchTeams, QbjKind::MatchTeam},
    {QbjKind::MatchTeam, Field::Team, QbjKind::Team},
    {QbjKind::MatchTeam, Field::MatchPlayers, QbjKind::MatchPlayer},
    {QbjKind::MatchPlayer, Field::Player, QbjKind::Player},
    {QbjKind::MatchPlayer, Field::AnswerCounts, QbjKind::AnswerCount},
    {QbjKind::AnswerCount, Field::AnswerType, QbjKind::AnswerType},
    {QbjKind::AnswerCount, Field::Answer, QbjKind::AnswerType}, // a reader app's form
};

} // namespace


double QbjNode::real() const {
    switch (m_type) {
    case Type::Integer: return double(m_integer);
    case Type::Unsigned: return double(m_unsigned);
    case Type::Real: return m_real;
    default: return 0;
    }
}

// The type test must come first: other types keep a number or characters in the union where
// m_first stands.
const QbjNode* QbjNode::find(Field field) const {
    if (m_type != Type::Object) return nullptr;
    for (const QbjNode& member : std::span(m_first, m_count))
        if (member.m_field == field) return &member;
    return nullptr;
}

// The first block is 65536 bytes. The resource releases nothing before the tree itself goes, so
// node pointers and text views last exactly as long as the tree.
QbjTree::QbjTree() : m_memory(size_t(64) << 10) {}
QbjTree::~QbjTree() = default;

Status QbjTree::settle(Holds holds) {
    const bool matches = holds == Holds::Matches;
    const QbjNode& root = *m_root;
    const QbjNode* objects = root.isObject() ? qbjField(root, Field::Objects) : nullptr;
    // A root array is accepted only when matches are asked for; its elements then go through the
    // same loop as an envelope's `objects`.
    if (matches && root.isArray()) objects = &root; // a list of matches
    if (objects && objects->isArray()) {
        for (const QbjNode& object : *objects)
            if (object.isObject()) m_topLevel.emplace_back(kindOfTopLevel(object), &object);
    } else if (root.isObject() && kindOfTopLevel(root) == QbjKind::Tournament) {
        m_topLevel.emplace_back(QbjKind::Tournament, &root); // a bare tournament
    } else if (matches && root.isObject() && kindOfTopLevel(root) == QbjKind::Match) {
        m_topLevel.emplace_back(QbjKind::Match, &root); // a reader app's game
    } else {
        return Status::failure(matches ? "The file holds no match: it is neither a QBJ file, nor "
                                         "a Match, nor a list of Matches."
                                       : "The file is not a QBJ file: it holds no list of objects.");
    }

    size_t tournaments = 0;
    for (const auto& [kind, object] : m_topLevel) {
        // The post-increment keeps the first tournament while counting them all for the check
        // below.
        if (kind == QbjKind::Tournament && tournaments++ == 0) m_tournament = object;
        index(*object, kind);
    }
    if (tournaments == 0 && matches) {
        // Shared by all trees without a tournament and static so that it outlives each of them. It
        // has no members, so every field lookup on it gives nullptr.
        static const QbjNode empty = [] {
            QbjNode node;
            node.m_type = QbjNode::Type::Object;
            return node;
        }();
        m_tournament = &empty;
    } else if (tournaments == 0) {
        return Status::failure(
            "The file holds no tournament: none of its objects has the type \"Tournament\".");
    }
    if (tournaments > 1)
        return Status::failure("The file holds " + std::to_string(tournaments) +
                               " tournaments; a QBJ file holds one.");
    return {};
}

void QbjTree::index(const QbjNode& object, QbjKind kind) {
    // An object with `$ref` stands for another one, so it must not claim an id of its own.
    if (object.type() != QbjNode::Type::Object || object.contains(Field::Ref)) return;
    if (const QbjNode* id = qbjField(object, Field::Id)) {
        // The first object of a kind with an id is the one its references name.
        std::string_view key = id->isString() ? id->text() : std::string_view();
        // The map keys are views, so the text made from a numeric id needs a lasting home; a deque
        // does not move its strings as it grows. An id 12 is kept as "12" and is found by a
        // reference written 12 or "12".
        if (!id->isString()) key = m_numberIds.emplace_back(qbjText(id));
        if (!key.empty()) m_ids[size_t(kind)].emplace(key, &object);
    }
    for (const ChildField& c : kChildFields) {
        if (c.parent != kind) continue;
        const QbjNode* value = qbjField(object, c.field);
        // Most of a file (the players and answers of each match) holds no id at all.
        if (!value || !value->m_holdsId) continue;
        if (value->isArray())
            for (const QbjNode& element : *value) index(element, c.child);
        else
            index(*value, c.child);
    }
}

const QbjNode* QbjTree::findId(std::string_view id, QbjKind kind) const {
    const auto& ids = m_ids[size_t(kind)];
    if (const auto it = ids.find(id); it != ids.end()) return it->second;
    // Ids are unique within a kind only; an untyped top-level object stands for any.
    const auto& any = m_ids[size_t(QbjKind::Other)];
    // Tried only after the wanted kind has no such id; for Other itself the first lookup was
    // already this one.
    if (const auto it = any.find(id); kind != QbjKind::Other && it != any.end()) return it->second;
    return nullptr;
}

const QbjNode* QbjTree::resolve(const QbjNode& node, QbjKind kind, std::string& missing) const {
    missing.clear();
    // Returning with `missing` empty tells the caller that the node was no object, not that a
    // reference failed.
    if (!node.isObject()) return nullptr;
    std::string text;
    std::string_view id;
    if (node.type() == QbjNode::Type::Reference) {
        id = node.text();
    } else if (const QbjNode* ref = qbjField(node, Field::Ref)) {
        // `text` owns the characters `id` views here, so it has to live until the function
        // returns.
        id = text = qbjText(ref);
    } else {
        return &node;
    }
    // The slot comes from the id's length, its last character and the kind: "A12" as an AnswerType
    // gives 93 + 50 + 14 = 157, slot 29 of 64. Ids that share a slot merely replace each other,
    // since the next test compares the whole id and kind.
    Recent& recent = m_recent[(id.size() * 31 + (id.empty() ? 0 : uint8_t(id.back())) +
                               size_t(kind) * 7) %
                              m_recent.size()];
    if (recent.object && recent.kind == kind && recent.id == id) return recent.object;
    if (const QbjNode* found = findId(id, kind)) {
        // A view of the local `text` would dangle after the return, so such ids are looked up
        // afresh each time.
        if (text.empty()) recent = {id, kind, found}; // an id the tree holds, not a copy
        return found;
    }
    // The placeholder keeps `missing` from being empty, which would mean a node that is no object.
    missing = id.empty() ? "(an empty reference)" : std::string(id);
    return nullptr;
}

// An explicit null reads the same as an absent member.
const QbjNode* qbjField(const QbjNode& object, Field field) {
    const QbjNode* value = object.find(field);
    return value && !value->isNull() ? value : nullptr;
}

std::optional<int64_t> qbjWholeNumber(const QbjNode& value) {
    std::optional<int64_t> n;
    switch (value.type()) {
    case QbjNode::Type::Integer: n = value.integer(); break;
    case QbjNode::Type::Unsigned: break; // beyond any bound
    case QbjNode::Type::Real: {
        const double d = value.real();
        // The range is checked before the cast, as converting a double beyond int64_t is
        // undefined. 3.0 gives 3; 3.5 gives nothing.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) <= double(kQbjMaxMagnitude))
            n = int64_t(d);
        break;
    }
    case QbjNode::Type::String: {
        const std::string_view s = value.text();
        // The value readInt is given to return for bad text; it lies far beyond the bound, so no
        // acceptable number is mistaken for it.
        const int32_t kBad = INT32_MIN;
        if (s.size() <= 12)
            if (const int32_t read = readInt(s, kBad); read != kBad) n = read;
        break;
    }
    default: break;
    }
    // Bounds integers and strings as well: 1000000 passes, 1000001 gives nullopt.
    if (n && (*n > kQbjMaxMagnitude || *n < -kQbjMaxMagnitude)) n.reset();
    return n;
}

std::string qbjText(const QbjNode* value) {
    if (!value) return {};
    switch (value->type()) {
    case QbjNode::Type::String: return std::string(value->text());
    case QbjNode::Type::Integer: return std::to_string(value->integer());
    case QbjNode::Type::Unsigned: return std::to_string(value->unsignedValue());
    case QbjNode::Type::Real: return formatReal15(value->real());
    default: return {};
    }
}

// The string "true" and the number 1 are not true, nor is an absent member.
bool qbjTrue(const QbjNode* value) { return value && value->isTrue(); }

} // namespace velk
