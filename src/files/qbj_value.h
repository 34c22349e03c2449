// A QBJ file's values read where they stand in its text, with no tree built: a value is the
// address of its first character ('{', '[', '"', a digit, ...), and its fields, elements,
// numbers and strings are read from the text when asked for. The text is checked once as a
// whole (JSON's grammar, UTF-8, numbers a double can hold), so that reading it later never
// fails; that pass also notes where the objects and arrays end, so that stepping over
// them costs nothing, and which objects repeat a key or escape one (there the last of a
// repeated key counts, as JSON libraries keep it).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velk {

class QbjScan;

class QbjValue {
public:
    QbjValue() = delete;
    QbjValue(const QbjValue&) = delete;
    QbjValue& operator=(const QbjValue&) = delete;

    // The value whose text starts at `first`; the text must have passed QbjScan::check.
    static const QbjValue& at(const char* first) {
        return *reinterpret_cast<const QbjValue*>(first);
    }
    const char* first() const { return reinterpret_cast<const char*>(this); }

    bool isObject() const { return *first() == '{'; }
    bool isArray() const { return *first() == '['; }
    bool isString() const { return *first() == '"'; }
    bool isBoolean() const { return *first() == 't' || *first() == 'f'; }
    bool isTrue() const { return *first() == 't'; }
    bool isNull() const { return *first() == 'n'; }
    bool isNumber() const { return !isObject() && !isArray() && !isString() && !isBoolean() && !isNull(); }

    // Numbers as JSON libraries sort them: a whole number without sign that fits 64 bits
    // unsigned, one with a sign that fits 64 bits signed, anything else a double.
    bool isUnsigned() const;
    bool isSigned() const; // a negative whole number
    bool isReal() const { return isNumber() && !isUnsigned() && !isSigned(); }
    uint64_t unsignedValue() const;
    int64_t signedValue() const;
    double realValue() const; // any number, as the nearest double

    std::string text() const; // a string, its escapes decoded
    // The text between the quotes as the file writes it, and whether it has escapes.
    std::string_view rawText() const;

    // The member `name` of an object (the last one where the object repeats it), else nullptr.
    const QbjValue* find(std::string_view name) const;
    bool contains(std::string_view name) const { return find(name) != nullptr; }

    // The elements of an array in order.
    class Iterator {
    public:
        explicit Iterator(const QbjValue* at) : m_at(at) {}
        const QbjValue& operator*() const { return *m_at; }
        Iterator& operator++();
        bool operator!=(const Iterator& other) const { return m_at != other.m_at; }

    private:
        const QbjValue* m_at;
    };
    Iterator begin() const;
    Iterator end() const { return Iterator(nullptr); }
    size_t size() const; // elements of an array
    const QbjValue& operator[](size_t index) const; // an element of an array, index < size()

    // The value's text as the file writes it, from its first to its last character.
    std::string_view source() const;
    // The value in compact JSON: object keys sorted and each once, strings as JSON writes them.
    // Nothing for a value nesting deeper than kJsonNestingLimit (files/json_nesting.h).
    std::optional<std::string> compact() const;

    // The character after the value.
    const char* after() const;
};

// The check of a whole text and what it noted. A text that passes can be read through
// QbjValue; one that fails gets the JSON library's own description of the fault.
class QbjScan {
public:
    // The value the text holds, or nullptr with error set to the fault's description.
    const QbjValue* check(std::string_view text, std::string& error);

    // Where the object or array starting at `first` ends (after its closing bracket); nullptr
    // for a place of another text or where no container starts.
    const char* endOf(const char* first) const;
    // Whether an object or array of the text is or holds an object with an id (or with an
    // escaped key, which may spell one).
    bool holdsId(const QbjValue& value) const;
    std::string_view text() const { return m_text; }
    // Whether the object starting at `first` repeats or escapes a key.
    bool irregular(const char* first) const;

    // While a Use lives, values of the scanned text step over objects and arrays at once. Uses
    // nest on one thread; a value read without one is still read right, by walking its text.
    class Use {
    public:
        explicit Use(const QbjScan& scan);
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        friend class QbjScan;
        const QbjScan* m_scan;
        const Use* m_previous;
    };
    static const QbjScan* inUse(const char* at);

    // The member `name` of a regular object of the text (see irregular()), or nullptr. The
    // members of the objects read last are kept at hand, so that reading one field after
    // another walks an object's text once.
    const QbjValue* member(const QbjValue& object, std::string_view name) const;

private:
    struct Member {
        const char* key;
        uint32_t length;
        const QbjValue* value;
    };
    static constexpr size_t kSlotMembers = 20;
    struct Slot {
        const char* object = nullptr;
        uint32_t count = 0; // members, or kSlotMembers + 1 for an object with more
        Member members[kSlotMembers];
    };
    // At most this many slots, fewer for a small text (a room file): a power of two.
    static constexpr size_t kSlots = 512;
    mutable std::vector<Slot> m_slots;
    Slot& slotOf(const char* first) const;


    std::string_view m_text;
    std::vector<std::pair<uint32_t, uint32_t>> m_ends; // (start, end) offsets, by start
    std::vector<uint32_t> m_irregular;                 // object starts, sorted
    std::vector<uint32_t> m_withId;                    // starts of objects with an id, sorted
    mutable size_t m_hint = 0;                         // where endOf last looked
};

} // namespace velk
