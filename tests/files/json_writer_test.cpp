// JSON written as it is made: the same bytes as the JSON library's indented dump of the same
// values, whole or handed to a sink in pieces.
#include "files/json_writer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace velk {
namespace {

using Ordered = nlohmann::ordered_json;

// The replace handler makes dump put U+FFFD for bytes that are not UTF-8; the default handler
// would throw on the "not utf8" text. Valid UTF-8 stays as bytes because ASCII-only output is off.
// dump ends without a line break, so one is added to match the writer's finished text.
std::string libraryText(const Ordered& value) {
    return value.dump(2, ' ', false, Ordered::error_handler_t::replace) + "\n";
}

// Writes a value of the library's document through the writer, field by field.
void write(JsonWriter& w, const Ordered& value) {
    // Signed and unsigned numbers take separate cases because 18446744073709551615 does not fit an
    // int64_t. The default case is for floating point: a null would land there too, and
    // get<double> throws on it, so the documents given here must hold none.
    switch (value.type()) {
    case Ordered::value_t::object:
        w.beginObject();
        for (const auto& [key, member] : value.items()) {
            w.key(key);
            write(w, member);
        }
        w.endObject();
        break;
    case Ordered::value_t::array:
        w.beginArray();
        for (const Ordered& element : value) write(w, element);
        w.endArray();
        break;
    case Ordered::value_t::string: w.value(value.get<std::string>()); break;
    case Ordered::value_t::boolean: w.value(value.get<bool>()); break;
    case Ordered::value_t::number_unsigned: w.value(value.get<uint64_t>()); break;
    case Ordered::value_t::number_integer: w.value(value.get<int64_t>()); break;
    default: w.value(value.get<double>()); break;
    }
}

TEST(JsonWriter, WritesTheLibrarysIndentedLayout) {
    // An ordered document keeps its members as inserted, so the order of the writer's keys can be
    // compared too. The smallest int64_t is spelled as a subtraction because its digits without
    // the sign do not fit the type.
    const Ordered values[] = {
        Ordered::object(),
        Ordered::array(),
        Ordered{{"version", "2.1.1"}, {"objects", Ordered::array()}, {"empty", Ordered::object()}},
        Ordered::array({1, -2, 18446744073709551615u, -9223372036854775807 - 1, true, false}),
        Ordered::array({0.0, -0.0, 4.3333335, 1e-7, 1e21, 123456789012345680.0, 0.1, 2.5}),
        Ordered{{"text", "quote \" backslash \\ tab \t line \n bell \x07 del \x7f"},
                {"utf8", "caf\xC3\xA9 \xF0\x9F\x98\x80"},
                {"not utf8", "caf\xE9 \xC3"},
                {"key \"quoted\"", Ordered::array({Ordered::array({Ordered::object()})})}},
        Ordered{{"a", Ordered{{"b", Ordered::array({Ordered{{"c", 1}}, "d"})}}}},
    };
    for (const Ordered& value : values) {
        JsonWriter w;
        write(w, value);
        w.finish();
        EXPECT_EQ(w.text(), libraryText(value)) << value.dump();
    }
}

TEST(JsonWriter, MembersGivenAsJsonAreLaidOutInPlace) {
    JsonWriter w;
    w.beginObject().key("list").beginArray().beginObject();
    w.key("first").value(1);
    EXPECT_TRUE(w.member("info", R"({"z": [1, {"y": "x"}], "a": {}})"));
    // The text stops before the value of "z", so the call must fail and leave no trace: the
    // expected document goes straight from "info" to "plain".
    EXPECT_FALSE(w.member("broken", "{\"z\": "));
    EXPECT_TRUE(w.member("plain", "\"text\""));
    w.endObject().endArray().endObject();
    w.finish();
    const Ordered expected = {
        {"list",
         Ordered::array({Ordered{{"first", 1},
                                 {"info", Ordered::parse(R"({"z": [1, {"y": "x"}], "a": {}})")},
                                 {"plain", "text"}}})}};
    EXPECT_EQ(w.text(), libraryText(expected));
}

TEST(JsonWriter, ASinkGetsTheTextInPiecesThatMakeTheWhole) {
    Ordered big = Ordered::array();
    // Each row takes about 40 bytes once indented, some 8 MB in all, so that the sink is called
    // more than once.
    for (int i = 0; i < 200000; ++i) big.push_back(Ordered{{"n", i}, {"s", "row"}});
    std::string pieces;
    int calls = 0;
    JsonWriter w([&](std::string_view piece) {
        pieces += piece;
        ++calls;
    });
    write(w, big);
    w.finish();
    EXPECT_GT(calls, 1);
    // With a sink the writer keeps no whole text of its own, even after finish.
    EXPECT_TRUE(w.text().empty());
    EXPECT_EQ(pieces, libraryText(big));
}

} // namespace
} // namespace velk
