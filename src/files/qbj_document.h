// A QBJ file checked and indexed: its objects found by kind and id, so that a reference
// {"$ref": id} resolves to the object it names wherever that object stands (top level or
// nested, before or after the reference), and the lenient readers of the values the import
// takes from it. The values are read where they stand in the text (files/qbj_value.h).
#pragma once

#include "files/open_table.h"
#include "files/qbj_value.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velk {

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
    // Parses text, which must outlive the document; on failure returns nothing and sets error
    // to the message to show.
    static std::unique_ptr<const QbjDocument> parse(std::string_view text, std::string& error);
    // Parses a file that brings matches: a whole QBJ file as parse() takes it, an envelope of
    // objects without a tournament, a bare Match, or a JSON array of Matches. A file without
    // a tournament gives an empty object as its tournament. The document keeps a copy of the
    // text.
    static std::unique_ptr<const QbjDocument> parseMatches(std::string_view text,
                                                           std::string& error);

    QbjDocument(const QbjDocument&) = delete;
    QbjDocument& operator=(const QbjDocument&) = delete;
    ~QbjDocument();

    // Values are read fastest while a QbjScan::Use of this lives.
    const QbjScan& scan() const { return m_scan; }

    const QbjValue& tournament() const { return *m_tournament; }
    // The top-level objects in file order with their kinds (the tournament included).
    const std::vector<std::pair<QbjKind, const QbjValue*>>& topLevel() const { return m_topLevel; }

    // The object node stands for: node itself, or the object its reference names. nullptr
    // when node is no object or names nothing; then `missing` holds the reference (empty for
    // a node that is not an object at all).
    const QbjValue* resolve(const QbjValue& node, QbjKind kind, std::string& missing) const;

private:
    QbjDocument();
    static std::unique_ptr<const QbjDocument> load(std::unique_ptr<QbjDocument> doc,
                                                   std::string_view text, bool matches,
                                                   std::string& error);
    void index(const QbjValue& object, QbjKind kind);

    // An object with an id. Short ids (most are) are kept in the entry itself, so that finding
    // one reads no text where the object stands.
    struct IdEntry {
        static constexpr size_t kKept = 16;
        const QbjValue* object = nullptr; // none: the entry is free
        QbjKind kind = QbjKind::Other;
        uint32_t length = 0;
        char id[kKept] = {}; // the id, or for a longer one the address of its lasting text

        IdEntry() = default;
        IdEntry(std::string_view key, QbjKind k, const QbjValue* o);
        bool taken() const { return object != nullptr; }
        bool is(std::string_view key, QbjKind k) const;
        std::string_view key() const;
    };
    // Adds the object unless one of the kind has the id already; key must last as long as the
    // document.
    void addId(std::string_view key, QbjKind kind, const QbjValue* object);
    // hash is idHash(key, kind).
    const IdEntry* findId(std::string_view key, QbjKind kind, uint64_t hash) const;

    std::string m_copy; // the text, where the document keeps its own
    QbjScan m_scan;
    const QbjValue* m_tournament = nullptr;
    std::vector<std::pair<QbjKind, const QbjValue*>> m_topLevel;
    OpenTable<IdEntry> m_idTable; // the first object of each kind and id, by a hash of both
    std::deque<std::string> m_ids; // ids the text does not hold as they read (escaped, numbers)
    static constexpr size_t kRecent = 64;
    mutable std::array<IdEntry, kRecent> m_recent{}; // the objects of the ids referred to last
};

// The member `name` of object, or nullptr when it is absent or null.
const QbjValue* qbjField(const QbjValue& object, const char* name);

// A whole number: a JSON integer, a real without a fraction, or (as early files write some
// counts) a string holding a whole decimal number. nullopt for anything else and for numbers
// beyond kQbjMaxMagnitude.
std::optional<int64_t> qbjWholeNumber(const QbjValue& value);
inline constexpr int64_t kQbjMaxMagnitude = 1000000;

// A text: a string as it stands, a number as its decimal text, anything else empty.
std::string qbjText(const QbjValue* value);

// True for the JSON literal true only.
bool qbjTrue(const QbjValue* value);

} // namespace velk
