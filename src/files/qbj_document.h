// A QBJ file parsed and indexed: its objects found by kind and id, so that a reference
// {"$ref": id} resolves to the object it names wherever that object stands (top level or
// nested), and the lenient readers of the values the import takes from it.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velk {

using Json = nlohmann::json;

// The object kinds the import reads. Nested objects often carry no `type`; their kind follows
// from the field that holds them.
enum class QbjKind {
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

class QbjDocument {
public:
    // Parses text; on failure returns nothing and sets error to the message to show.
    static std::unique_ptr<const QbjDocument> parse(std::string_view text, std::string& error);
    // Parses a file that brings matches: a whole QBJ file as parse() takes it, an envelope of
    // objects without a tournament, a bare Match, or a JSON array of Matches. A file without
    // a tournament gives an empty object as its tournament.
    static std::unique_ptr<const QbjDocument> parseMatches(std::string_view text,
                                                           std::string& error);

    QbjDocument(const QbjDocument&) = delete;
    QbjDocument& operator=(const QbjDocument&) = delete;
    ~QbjDocument();

    const Json& tournament() const { return *m_tournament; }
    // The top-level objects in file order with their kinds (the tournament included).
    const std::vector<std::pair<QbjKind, const Json*>>& topLevel() const { return m_topLevel; }

    // The object node stands for: node itself, or the object its reference names. nullptr
    // when node is no object or names nothing; then `missing` holds the reference (empty for
    // a node that is not an object at all).
    const Json* resolve(const Json& node, QbjKind kind, std::string& missing) const;

private:
    QbjDocument();
    static std::unique_ptr<const QbjDocument> load(std::string_view text, bool matches,
                                                   std::string& error);
    void index(const Json& object, QbjKind kind);

    struct Entry {
        QbjKind kind;
        const Json* object;
    };
    std::unique_ptr<Json> m_root;
    const Json* m_tournament = nullptr;
    std::vector<std::pair<QbjKind, const Json*>> m_topLevel;
    std::unordered_map<std::string, std::vector<Entry>> m_byId;
};

// The member `name` of object, or nullptr when it is absent or null.
const Json* qbjField(const Json& object, const char* name);

// A whole number: a JSON integer, a real without a fraction, or (as early files write some
// counts) a string holding a whole decimal number. nullopt for anything else and for numbers
// beyond kQbjMaxMagnitude.
std::optional<int64_t> qbjWholeNumber(const Json& value);
inline constexpr int64_t kQbjMaxMagnitude = 1000000;

// A text: a string as it stands, a number as its decimal text, anything else empty.
std::string qbjText(const Json* value);

// True for the JSON literal true only.
bool qbjTrue(const Json* value);

} // namespace velk
