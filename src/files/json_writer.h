// JSON text written as it is made, no document built: objects and arrays opened and closed,
// keys and values in order, indented by two spaces a level exactly as the JSON library's
// dump(2) lays them out ("[]" and "{}" when empty, "key": value, UTF-8 left as it is).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velk {

class JsonWriter {
public:
    // Takes the text made so far; called whenever a piece is ready and once at the end.
    using Sink = std::function<void(std::string_view)>;

    // Indented as above, or compact: no space or line break at all.
    enum class Layout { Indented, Compact };
    // Without a sink the whole text stays in text().
    explicit JsonWriter(Sink sink = nullptr, Layout layout = Layout::Indented)
        : m_sink(std::move(sink)), m_compact(layout == Layout::Compact) {}

    JsonWriter& beginObject() { return open('{'); }
    JsonWriter& endObject() { return close('}'); }
    JsonWriter& beginArray() { return open('['); }
    JsonWriter& endArray() { return close(']'); }
    // The key of the next value of the open object, its bytes as they stand (escaped).
    JsonWriter& key(std::string_view name);

    JsonWriter& value(std::string_view text); // valid UTF-8 as it is; other bytes replaced
    JsonWriter& value(const char* text) { return value(std::string_view(text)); }
    JsonWriter& value(const std::string& text) { return value(std::string_view(text)); }
    JsonWriter& value(bool flag);
    JsonWriter& value(int32_t number) { return value(int64_t(number)); }
    JsonWriter& value(int64_t number);
    JsonWriter& value(uint64_t number);
    JsonWriter& value(double number); // the shortest decimal that reads back the same
    JsonWriter& null();
    // What member() made of a value given as JSON text; only Written writes anything.
    enum class Laid { Written, NotJson, TooDeep, OverBudget };
    // A member of the open object whose value is given as JSON text, laid out at its place:
    // written when the text is JSON nesting at most kJsonNestingLimit levels
    // (files/json_nesting.h) and, with a budget, when the member (separator, indentation, key
    // and value) takes at most *budget bytes, which then lose what it took.
    Laid member(std::string_view name, std::string_view json, size_t* budget = nullptr);

    // Ends the text with a line break and hands the rest to the sink.
    void finish();
    std::string& text() { return m_text; }

private:
    void next(); // the separator and indent before a value or key
    JsonWriter& open(char bracket);
    JsonWriter& close(char bracket);
    void flushSome();

    Sink m_sink;
    bool m_compact;
    std::string m_text;
    std::vector<uint32_t> m_counts; // values so far at each open level
    bool m_afterKey = false;
    bool m_holding = false; // member() is writing: nothing goes to the sink
};

// The value of a JSON text in compact form, each object's names sorted and each once (with its
// last value), strings and numbers as JsonWriter writes them; nothing for a text that is not
// JSON or that nests deeper than kJsonNestingLimit.
std::optional<std::string> compactJson(std::string_view json);

} // namespace velk
