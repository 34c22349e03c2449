#include "files/qbj_document.h"

#include "model/byte_text.h"
#include "model/number_text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>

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
QbjKind kindOfTopLevel(const Json& object) {
    if (const Json* type = qbjField(object, "type"); type && type->is_string())
        return kindOfType(type->get_ref<const std::string&>());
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

// The library's message without its bracketed code and the bytes it last read.
std::string describe(const Json::exception& e) {
    std::string text = e.what();
    if (const size_t close = text.find("] "); text.starts_with("[") && close != std::string::npos)
        text.erase(0, close + 2);
    if (const size_t last = text.find("; last read"); last != std::string::npos) text.erase(last);
    return text;
}

} // namespace

QbjDocument::QbjDocument() = default;
QbjDocument::~QbjDocument() = default;

std::unique_ptr<const QbjDocument> QbjDocument::parse(std::string_view text, std::string& error) {
    return load(text, false, error);
}

std::unique_ptr<const QbjDocument> QbjDocument::parseMatches(std::string_view text,
                                                             std::string& error) {
    return load(text, true, error);
}

std::unique_ptr<const QbjDocument> QbjDocument::load(std::string_view text, bool matches,
                                                     std::string& error) {
    std::unique_ptr<QbjDocument> doc(new QbjDocument());
    try {
        doc->m_root = std::make_unique<Json>(Json::parse(text.begin(), text.end()));
    } catch (const Json::exception& e) {
        error = "The file is not a QBJ file: it is not valid JSON (" + quotedText(describe(e)) +
                ").";
        return nullptr;
    }

    const Json& root = *doc->m_root;
    const Json* objects = root.is_object() ? qbjField(root, "objects") : nullptr;
    if (matches && root.is_array()) objects = &root; // a list of matches
    if (objects && objects->is_array()) {
        for (const Json& object : *objects)
            if (object.is_object()) doc->m_topLevel.emplace_back(kindOfTopLevel(object), &object);
    } else if (root.is_object() && kindOfTopLevel(root) == QbjKind::Tournament) {
        doc->m_topLevel.emplace_back(QbjKind::Tournament, &root); // a bare tournament
    } else if (matches && root.is_object() && kindOfTopLevel(root) == QbjKind::Match) {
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
        static const Json kNoTournament = Json::object();
        doc->m_tournament = &kNoTournament;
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

void QbjDocument::index(const Json& object, QbjKind kind) {
    if (!object.is_object() || object.contains("$ref")) return;
    if (const Json* id = qbjField(object, "id")) {
        // The first object of a kind with an id is the one its references name; keeping no
        // other keeps every lookup short whatever a file repeats.
        const std::string key = qbjText(id);
        auto& entries = m_byId[key];
        const bool known = std::any_of(entries.begin(), entries.end(),
                                       [&](const Entry& e) { return e.kind == kind; });
        if (!key.empty() && !known) entries.push_back({kind, &object});
    }
    for (const ChildField& c : kChildFields) {
        if (c.parent != kind) continue;
        const Json* value = qbjField(object, c.field);
        if (!value) continue;
        if (value->is_array())
            for (const Json& element : *value) index(element, c.child);
        else
            index(*value, c.child);
    }
}

const Json* QbjDocument::resolve(const Json& node, QbjKind kind, std::string& missing) const {
    missing.clear();
    if (!node.is_object()) return nullptr;
    const Json* ref = qbjField(node, "$ref");
    if (!ref) return &node;
    const std::string id = qbjText(ref);
    if (const auto it = m_byId.find(id); it != m_byId.end()) {
        // Ids are unique within a kind only; an untyped top-level object stands for any.
        for (const Entry& e : it->second)
            if (e.kind == kind) return e.object;
        for (const Entry& e : it->second)
            if (e.kind == QbjKind::Other) return e.object;
    }
    missing = id.empty() ? "(an empty reference)" : id;
    return nullptr;
}

const Json* qbjField(const Json& object, const char* name) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(name);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

std::optional<int64_t> qbjWholeNumber(const Json& value) {
    std::optional<int64_t> n;
    if (value.is_number_unsigned()) {
        const uint64_t u = value.get<uint64_t>();
        if (u <= uint64_t(kQbjMaxMagnitude)) n = int64_t(u);
    } else if (value.is_number_integer()) {
        n = value.get<int64_t>();
    } else if (value.is_number_float()) {
        const double d = value.get<double>();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) <= double(kQbjMaxMagnitude))
            n = int64_t(d);
    } else if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        const int32_t kBad = INT32_MIN;
        if (s.size() <= 12)
            if (const int32_t read = readInt(s, kBad); read != kBad) n = read;
    }
    if (n && (*n > kQbjMaxMagnitude || *n < -kQbjMaxMagnitude)) n.reset();
    return n;
}

std::string qbjText(const Json* value) {
    if (!value) return {};
    if (value->is_string()) return value->get<std::string>();
    if (value->is_number_unsigned()) return std::to_string(value->get<uint64_t>());
    if (value->is_number_integer()) return std::to_string(value->get<int64_t>());
    if (value->is_number_float()) return formatReal15(value->get<double>());
    return {};
}

bool qbjTrue(const Json* value) { return value && value->is_boolean() && value->get<bool>(); }

} // namespace velk
