#include "files/qbj_document.h"

#include "files/qbj_text.h"
#include "model/byte_text.h"
#include "model/number_text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

namespace velk {

namespace {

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
    return QbjKind::Other;
}

// A top-level object's kind: its `type`, or for the untyped objects of the early form, what
// its fields show it to be.
QbjKind kindOfTopLevel(const QbjValue& object) {
    if (const QbjValue* type = qbjField(object, "type"); type && type->isString())
        return kindOfType(type->text());
    if (object.contains("match_teams")) return QbjKind::Match;
    if (object.contains("teams")) return QbjKind::Registration;
    if (object.contains("players")) return QbjKind::Team;
    if (object.contains("answer_types")) return QbjKind::ScoringRules;
    if (object.contains("rounds") || object.contains("pools")) return QbjKind::Phase;
    return QbjKind::Other;
}

struct ChildField {
    QbjKind parent;
    const char* field;
    QbjKind child;
};

// Where nested objects stand, and what they are there. The kinds only ever lead further
// down, so indexing never goes deeper than this table, whatever the nesting of the file.
constexpr ChildField kChildFields[] = {
    {QbjKind::Tournament, "scoring_rules", QbjKind::ScoringRules},
    {QbjKind::Tournament, "registrations", QbjKind::Registration},
    {QbjKind::Tournament, "phases", QbjKind::Phase},
    {QbjKind::Tournament, "matches", QbjKind::Match}, // early form
    {QbjKind::ScoringRules, "answer_types", QbjKind::AnswerType},
    {QbjKind::Registration, "teams", QbjKind::Team},
    {QbjKind::Team, "players", QbjKind::Player},
    {QbjKind::Phase, "rounds", QbjKind::Round},
    {QbjKind::Phase, "pools", QbjKind::Pool},
    {QbjKind::Pool, "pool_teams", QbjKind::PoolTeam},
    {QbjKind::PoolTeam, "team", QbjKind::Team},
    {QbjKind::Round, "matches", QbjKind::Match},
    {QbjKind::Match, "match_teams", QbjKind::MatchTeam},
    {QbjKind::MatchTeam, "team", QbjKind::Team},
    {QbjKind::MatchTeam, "match_players", QbjKind::MatchPlayer},
    {QbjKind::MatchPlayer, "player", QbjKind::Player},
    {QbjKind::MatchPlayer, "answer_counts", QbjKind::AnswerCount},
    {QbjKind::AnswerCount, "answer_type", QbjKind::AnswerType},
    {QbjKind::AnswerCount, "answer", QbjKind::AnswerType}, // a reader app's form
};

// The JSON library's message without its bracketed code and the bytes it last read.
std::string describe(std::string text) {
    if (const size_t close = text.find("] "); text.starts_with("[") && close != std::string::npos)
        text.erase(0, close + 2);
    if (const size_t last = text.find("; last read"); last != std::string::npos) text.erase(last);
    return text;
}

// An id or reference that is a string without escapes, as it stands in the text; a view
// without data for any other value.
std::string_view plainText(const QbjValue& value) {
    if (!value.isString()) return {};
    const std::string_view raw = value.rawText();
    return raw.find('\\') == std::string_view::npos ? raw : std::string_view();
}

// A hash of an id of a kind, reading the id eight bytes at a time.
uint64_t idHash(std::string_view id, QbjKind kind) {
    uint64_t h = uint64_t(id.size()) * 0x9E3779B97F4A7C15ull ^ uint64_t(kind);
    if (id.size() >= 8) {
        for (size_t i = 0; i + 8 < id.size(); i += 8)
            h = (h ^ qbj_text::eightBytes(id.data() + i)) * 0xC2B2AE3D27D4EB4Full;
        h = (h ^ qbj_text::eightBytes(id.data() + id.size() - 8)) * 0x165667B19E3779F9ull;
    } else {
        for (const char c : id) h = (h ^ uint8_t(c)) * 0x100000001B3ull;
    }
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 32);
}

} // namespace

QbjDocument::QbjDocument() = default;
QbjDocument::~QbjDocument() = default;

std::unique_ptr<const QbjDocument> QbjDocument::parse(std::string_view text, std::string& error) {
    return load(std::unique_ptr<QbjDocument>(new QbjDocument()), text, false, error);
}

std::unique_ptr<const QbjDocument> QbjDocument::parseMatches(std::string_view text,
                                                             std::string& error) {
    std::unique_ptr<QbjDocument> doc(new QbjDocument());
    doc->m_copy = std::string(text);
    const std::string_view copy = doc->m_copy;
    return load(std::move(doc), copy, true, error);
}

std::unique_ptr<const QbjDocument> QbjDocument::load(std::unique_ptr<QbjDocument> doc,
                                                     std::string_view text, bool matches,
                                                     std::string& error) {
    std::string fault;
    const QbjValue* checked = doc->m_scan.check(text, fault);
    if (!checked) {
        error = "The file is not a QBJ file: it is not valid JSON (" +
                quotedText(describe(std::move(fault))) + ").";
        return nullptr;
    }
    const QbjScan::Use use(doc->m_scan);

    const QbjValue& root = *checked;
    const QbjValue* objects = root.isObject() ? qbjField(root, "objects") : nullptr;
    if (matches && root.isArray()) objects = &root; // a list of matches
    if (objects && objects->isArray()) {
        for (const QbjValue& object : *objects)
            if (object.isObject()) doc->m_topLevel.emplace_back(kindOfTopLevel(object), &object);
    } else if (root.isObject() && kindOfTopLevel(root) == QbjKind::Tournament) {
        doc->m_topLevel.emplace_back(QbjKind::Tournament, &root); // a bare tournament
    } else if (matches && root.isObject() && kindOfTopLevel(root) == QbjKind::Match) {
        doc->m_topLevel.emplace_back(QbjKind::Match, &root); // a reader app's game
    } else {
        error = matches ? "The file holds no match: it is neither a QBJ file, nor a Match, nor "
                          "a list of Matches."
                        : "The file is not a QBJ file: it holds no list of objects.";
        return nullptr;
    }

    size_t tournaments = 0;
    for (const auto& [kind, object] : doc->m_topLevel) {
        if (kind == QbjKind::Tournament && tournaments++ == 0) doc->m_tournament = object;
        doc->index(*object, kind);
    }
    if (tournaments == 0 && matches) {
        doc->m_tournament = &QbjValue::at("{}");
    } else if (tournaments == 0) {
        error = "The file holds no tournament: none of its objects has the type \"Tournament\".";
        return nullptr;
    }
    if (tournaments > 1) {
        error = "The file holds " + std::to_string(tournaments) +
                " tournaments; a QBJ file holds one.";
        return nullptr;
    }
    return doc;
}

void QbjDocument::index(const QbjValue& object, QbjKind kind) {
    if (!object.isObject() || object.contains("$ref")) return;
    if (const QbjValue* id = qbjField(object, "id")) {
        // The first object of a kind with an id is the one its references name; keeping no
        // other keeps every lookup short whatever a file repeats.
        std::string_view key = plainText(*id);
        if (key.data() == nullptr) key = m_ids.emplace_back(qbjText(id));
        if (!key.empty()) addId(key, kind, &object);
    }
    for (const ChildField& c : kChildFields) {
        if (c.parent != kind) continue;
        const QbjValue* value = qbjField(object, c.field);
        // Most of a file (the players and answers of each match) holds no id at all.
        if (!value || !m_scan.holdsId(*value)) continue;
        if (value->isArray())
            for (const QbjValue& element : *value) index(element, c.child);
        else
            index(*value, c.child);
    }
}

QbjDocument::IdEntry::IdEntry(std::string_view key, QbjKind k, const QbjValue* o)
    : object(o), kind(k), length(uint32_t(key.size())) {
    if (key.size() <= kKept) {
        std::memcpy(id, key.data(), key.size());
    } else {
        const char* address = key.data();
        std::memcpy(id, &address, sizeof address);
    }
}

std::string_view QbjDocument::IdEntry::key() const {
    if (length <= kKept) return std::string_view(id, length);
    const char* address = nullptr;
    std::memcpy(&address, id, sizeof address);
    return std::string_view(address, length);
}

bool QbjDocument::IdEntry::is(std::string_view key, QbjKind k) const {
    if (!object || kind != k || length != key.size()) return false;
    if (key.size() <= kKept) return qbj_text::sameText(id, key.data(), key.size());
    return std::memcmp(this->key().data(), key.data(), key.size()) == 0;
}

void QbjDocument::addId(std::string_view key, QbjKind kind, const QbjValue* object) {
    m_idTable.add(
        idHash(key, kind), IdEntry(key, kind, object),
        [&](const IdEntry& e) { return e.is(key, kind); },
        [](const IdEntry& e) { return idHash(e.key(), e.kind); });
}

const QbjDocument::IdEntry* QbjDocument::findId(std::string_view key, QbjKind kind,
                                                uint64_t hash) const {
    return m_idTable.find(hash, [&](const IdEntry& e) { return e.is(key, kind); });
}

const QbjValue* QbjDocument::resolve(const QbjValue& node, QbjKind kind, std::string& missing) const {
    missing.clear();
    if (!node.isObject()) return nullptr;
    const QbjValue* ref = qbjField(node, "$ref");
    if (!ref) return &node;
    std::string text;
    std::string_view id = plainText(*ref);
    if (id.data() == nullptr) id = text = qbjText(ref);
    // A file refers to the same few answer types again and again: the ids referred to last
    // stay in a small table that stays in the cache.
    const uint64_t hash = idHash(id, kind);
    IdEntry& recent = m_recent[hash & (kRecent - 1)];
    if (recent.is(id, kind)) return recent.object;
    // Ids are unique within a kind only; an untyped top-level object stands for any.
    const IdEntry* found = findId(id, kind, hash);
    if (!found && kind != QbjKind::Other)
        found = findId(id, QbjKind::Other, idHash(id, QbjKind::Other));
    if (found) {
        recent = *found;
        recent.kind = kind;
        return found->object;
    }
    missing = id.empty() ? "(an empty reference)" : std::string(id);
    return nullptr;
}

const QbjValue* qbjField(const QbjValue& object, const char* name) {
    const QbjValue* value = object.find(name);
    return value && !value->isNull() ? value : nullptr;
}

std::optional<int64_t> qbjWholeNumber(const QbjValue& value) {
    // Most numbers of a file are counts: a few digits, no sign, no fraction, no exponent.
    const char* const first = value.first();
    const char* p = first;
    int64_t digits = 0;
    while (qbj_text::isDigit(*p) && p - first < 8) digits = digits * 10 + (*p++ - '0');
    if (p != first && !qbj_text::isDigit(*p) && *p != '.' && *p != 'e' && *p != 'E') {
        if (digits > kQbjMaxMagnitude) return std::nullopt;
        return digits;
    }
    std::optional<int64_t> n;
    if (value.isUnsigned()) {
        const uint64_t u = value.unsignedValue();
        if (u <= uint64_t(kQbjMaxMagnitude)) n = int64_t(u);
    } else if (value.isSigned()) {
        n = value.signedValue();
    } else if (value.isNumber()) {
        const double d = value.realValue();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) <= double(kQbjMaxMagnitude))
            n = int64_t(d);
    } else if (value.isString()) {
        const std::string s = value.text();
        const int32_t kBad = INT32_MIN;
        if (s.size() <= 12)
            if (const int32_t read = readInt(s, kBad); read != kBad) n = read;
    }
    if (n && (*n > kQbjMaxMagnitude || *n < -kQbjMaxMagnitude)) n.reset();
    return n;
}

std::string qbjText(const QbjValue* value) {
    if (!value) return {};
    if (value->isString()) return value->text();
    if (value->isUnsigned()) return std::to_string(value->unsignedValue());
    if (value->isSigned()) return std::to_string(value->signedValue());
    if (value->isNumber()) return formatReal15(value->realValue());
    return {};
}

bool qbjTrue(const QbjValue* value) { return value && value->isTrue(); }

} // namespace velk
