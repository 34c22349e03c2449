// JSON written as it is made: the same bytes as the JSON library's indented dump of the same
// values, whole or handed to a sink in pieces; numbers, strings and members given as JSON text
// as VELK's QBJ files have always had them.
#include "files/json_writer.h"

#include "files/json_nesting.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace velk {
namespace {

using Ordered = nlohmann::ordered_json;

using Laid = JsonWriter::Laid;

std::string nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Objects within objects, `depth` levels: {"a": {"a": {}}} is three.
std::string nestedObjects(size_t depth) {
    std::string text;
    for (size_t i = 1; i < depth; ++i) text += "{\"a\": ";
    return text + "{}" + std::string(depth - 1, '}');
}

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

std::string written(double number) {
    JsonWriter w;
    w.value(number);
    return w.text();
}

std::string written(std::string_view text) {
    JsonWriter w;
    w.value(text);
    return w.text();
}

// The shortest digits that read back as the same double, laid out as the files have always
// had them: the point within 15 digits, a whole number with ".0", exponents signed and of two
// digits at least.
TEST(JsonWriter, WritesRealsInTheirShortestForm) {
    const struct {
        double number;
        const char* text;
    } cases[] = {
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {1.0, "1.0"},
        {0.5, "0.5"},
        {1.0 / 3, "0.3333333333333333"},
        {2.0 / 3, "0.6666666666666666"},
        {-2.5, "-2.5"},
        {4.3333335, "4.3333335"},
        {100.0, "100.0"},
        {123456789012345.0, "123456789012345.0"}, // 15 digits before the point
        {123456789012345.6, "123456789012345.6"},
        {1234567890123456.0, "1.234567890123456e+15"},
        {1e15, "1e+15"},
        {1e21, "1e+21"},
        {1e23, "1e+23"},
        {0.0001, "0.0001"},
        {0.00012345, "0.00012345"},
        {0.00001, "1e-05"},
        {1.5e-7, "1.5e-07"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {5e-324, "5e-324"},
        {2.2250738585072014e-308, "2.2250738585072014e-308"},
        {1e100, "1e+100"},
        // The figures of a saved tournament (six digits) stay as short as they were typed.
        {8.23529, "8.23529"},
        {1.01754, "1.01754"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
        {std::numeric_limits<double>::infinity(), "null"},
        {-std::numeric_limits<double>::infinity(), "null"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(written(c.number), c.text) << c.text;
}

TEST(JsonWriter, EveryRealReadsBackAsTheSameDouble) {
    std::mt19937_64 bits(20260307);
    for (int i = 0; i < 100000; ++i) {
        const uint64_t pattern = bits();
        double number = 0;
        std::memcpy(&number, &pattern, sizeof number);
        if (!std::isfinite(number)) continue;
        const std::string text = written(number);
        double back = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(error, std::errc()) << text;
        EXPECT_EQ(end, text.data() + text.size()) << text;
        EXPECT_EQ(std::memcmp(&back, &number, sizeof number), 0) << text;
    }
}

// JSON's escapes as the files have always had them, and each UTF-8 sequence begun and not
// completed (or a byte that begins none) as one U+FFFD.
TEST(JsonWriter, EscapesStringsAndReplacesWhatIsNotUtf8) {
    const std::string fffd = "\xEF\xBF\xBD";
    const struct {
        std::string bytes;
        std::string text;
    } cases[] = {
        {"", R"("")"},
        {"quote \" backslash \\ slash /", R"("quote \" backslash \\ slash /")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {std::string("\0\x01\x1F", 3), R"("\u0000\u0001\u001f")"},
        {"\x7F", "\"\x7F\""},                                          // DEL stands as it is
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF", // valid UTF-8 stands
         "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF\""},
        {"caf\xE9", "\"caf" + fffd + "\""},                          // Windows-1252
        {"\x80\xBF", '"' + fffd + fffd + '"'},                       // lone continuation bytes
        {"\xE2\x82", '"' + fffd + '"'},                              // cut short at the end
        {"\xE2\x82x", '"' + fffd + "x\""},                           // cut short before ASCII
        {"\xF0\x9F\x98\xE2\x82\xAC", '"' + fffd + "\xE2\x82\xAC\""}, // ... before a sequence
        {"\xC0\xAF", '"' + fffd + fffd + '"'},                       // overlong, two bytes
        {"\xE0\x80\xAF", '"' + fffd + fffd + fffd + '"'},            // overlong, three bytes
        {"\xF0\x80\x80\xAF", '"' + fffd + fffd + fffd + fffd + '"'},
        {"\xED\xA0\x80", '"' + fffd + fffd + fffd + '"'},            // a surrogate
        {"\xED\x9F\xBF", "\"\xED\x9F\xBF\""},                        // U+D7FF, just below
        {"\xF4\x90\x80\x80", '"' + fffd + fffd + fffd + fffd + '"'}, // past U+10FFFF
        {"\xF5\xF8\xFE\xFF", '"' + fffd + fffd + fffd + fffd + '"'}, // bytes no sequence starts
        {"\xF8\x88\x80\x80\x80", '"' + fffd + fffd + fffd + fffd + fffd + '"'},
        {"a\xC3\n", "\"a" + fffd + "\\n\""},
        {"\xEF\xBF\xBD", "\"\xEF\xBF\xBD\""}, // U+FFFD itself
    };
    for (const auto& c : cases) {
        EXPECT_EQ(written(c.bytes), c.text) << testing::PrintToString(c.bytes);
        const std::string library =
            nlohmann::json(c.bytes).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        EXPECT_EQ(written(c.bytes), library) << testing::PrintToString(c.bytes);
    }
    for (int byte = 0; byte < 0x20; ++byte) {
        const std::string control(1, char(byte));
        EXPECT_EQ(written(control), nlohmann::json(control).dump()) << byte;
    }
}

TEST(JsonWriter, MembersGivenAsJsonAreLaidOutInPlace) {
    JsonWriter w;
    w.beginObject().key("list").beginArray().beginObject();
    w.key("first").value(1);
    EXPECT_EQ(w.member("info", R"({"z": [1, {"y": "x"}], "a": {}})"), JsonWriter::Laid::Written);
    EXPECT_EQ(w.member("broken", "{\"z\": "), JsonWriter::Laid::NotJson);
    EXPECT_EQ(w.member("plain", "\"text\""), JsonWriter::Laid::Written);
    w.endObject().endArray().endObject();
    w.finish();
    const Ordered expected = {
        {"list",
         Ordered::array({Ordered{{"first", 1},
                                 {"info", Ordered::parse(R"({"z": [1, {"y": "x"}], "a": {}})")},
                                 {"plain", "text"}}})}};
    EXPECT_EQ(w.text(), libraryText(expected));
}

// The library writes a value recursing once a level: one deeper than the limit never reaches
// it, however deep; one at the limit is laid out as the library lays it out.
TEST(JsonWriter, AMemberNestingDeeperThanTheLimitIsNotWritten) {
    const size_t limit = kJsonNestingLimit;
    const struct {
        std::string json;
        Laid laid;
    } cases[] = {
        {nested(limit), Laid::Written},
        {nestedObjects(limit), Laid::Written},
        {"[" + nestedObjects(limit - 1) + ", \"[[[[\"]", Laid::Written}, // brackets in a string
        {nested(limit + 1), Laid::TooDeep},
        {"[" + nestedObjects(limit) + "]", Laid::TooDeep},
        {nested(100000), Laid::TooDeep},
        {std::string(100000, '['), Laid::TooDeep}, // not JSON either
    };
    for (const auto& c : cases) {
        JsonWriter w;
        w.beginObject().key("first").value(1);
        EXPECT_EQ(w.member("info", c.json), c.laid) << c.json.size();
        w.key("last").value(2).endObject();
        w.finish();
        Ordered expected = {{"first", 1}};
        if (c.laid == Laid::Written) expected["info"] = Ordered::parse(c.json);
        expected["last"] = 2;
        EXPECT_EQ(w.text(), libraryText(expected)) << c.json.size();
    }
}

// With a budget a member is written only when all it adds to the text fits; one that does not
// leaves the text as it was, and the next value is laid out as if it had never been tried,
// first in its object or not.
TEST(JsonWriter, AMemberBeyondItsBudgetLeavesTheTextAsItWas) {
    const std::string value = R"({"list": [1, 2, [3]], "text": "caf\u00e9", "none": {}})";
    for (const bool first : {true, false}) {
        JsonWriter probe;
        probe.beginObject().key("list").beginArray().beginObject();
        if (!first) probe.key("first").value(1);
        const size_t before = probe.text().size();
        ASSERT_EQ(probe.member("info", value), Laid::Written);
        const size_t takes = probe.text().size() - before;
        for (const size_t budget : {takes + 1, takes, takes - 1, size_t(0)}) {
            JsonWriter w;
            w.beginObject().key("list").beginArray().beginObject();
            if (!first) w.key("first").value(1);
            size_t left = budget;
            const Laid laid = w.member("info", value, &left);
            const bool fits = budget >= takes;
            EXPECT_EQ(laid, fits ? Laid::Written : Laid::OverBudget) << budget;
            EXPECT_EQ(left, fits ? budget - takes : budget);
            w.key("last").value(2).endObject().endArray().endObject();
            w.finish();
            Ordered member;
            if (!first) member["first"] = 1;
            if (fits) member["info"] = Ordered::parse(value);
            member["last"] = 2;
            EXPECT_EQ(w.text(), libraryText({{"list", Ordered::array({member})}})) << budget;
        }
    }
}

// A kept field's text is read as it always was: a byte order mark before it passed over, a
// NUL byte ending it, a whole number beyond 64 bits a real; a name given twice keeps its first
// place and takes its last value.
TEST(JsonWriter, AMemberGivenAsJsonIsReadAsItAlwaysWas) {
    const std::string nul(1, '\0');
    const struct {
        std::string json;
        Laid laid;
        std::string value; // as laid out in the member, one level in
    } cases[] = {
        {R"({"b": 1, "a": {"x": 1}, "b": [2], "a": 3})", Laid::Written,
         "{\n    \"b\": [\n      2\n    ],\n    \"a\": 3\n  }"},
        {R"({"a": {"d": 1, "d": {}}, "\u0061": {"e": true}})", Laid::Written,
         "{\n    \"a\": {\n      \"e\": true\n    }\n  }"},
        {R"({"": null, "k\n": "\u00e9\ud83d\ude00\/"})", Laid::Written,
         "{\n    \"\": null,\n    \"k\\n\": \"\xC3\xA9\xF0\x9F\x98\x80/\"\n  }"},
        {"\xEF\xBB\xBF [1]", Laid::Written, "[\n    1\n  ]"},
        {"[1]" + nul + "not JSON", Laid::Written, "[\n    1\n  ]"},
        {"[1," + nul + "2]", Laid::NotJson, ""},
        {"\"a" + nul + "\"", Laid::NotJson, ""},
        {"[18446744073709551615, 18446744073709551616, -9223372036854775808, "
         "-9223372036854775809, 123456789012345678901234567890]",
         Laid::Written,
         "[\n    18446744073709551615,\n    1.8446744073709552e+19,\n"
         "    -9223372036854775808,\n    -9.223372036854776e+18,\n"
         "    1.2345678901234568e+29\n  ]"},
        {"\"18446744073709551616\"", Laid::Written, "\"18446744073709551616\""},
        {"1" + std::string(400, '0'), Laid::NotJson, ""},
        {"[-0, -0.0, 1E2, 1e-400, -1e-400, 0.1]", Laid::Written,
         "[\n    0,\n    -0.0,\n    100.0,\n    0.0,\n    -0.0,\n    0.1\n  ]"},
        {" \t\r\n{ } ", Laid::Written, "{}"},
        {"1e400", Laid::NotJson, ""},
        {"", Laid::NotJson, ""},
        {"\xEF\xBB\xBF", Laid::NotJson, ""},
        {" \xEF\xBB\xBF"
         "1",
         Laid::NotJson, ""},
        {"1 2", Laid::NotJson, ""},
        {"[1,]", Laid::NotJson, ""},
        {"{\"a\" 1}", Laid::NotJson, ""},
        {"\"\\ud800\"", Laid::NotJson, ""},
        {"\"\\udc00\\ud800\"", Laid::NotJson, ""},
        {"\"\\ud800\\u0041\"", Laid::NotJson, ""},
        {"\"\\x\"", Laid::NotJson, ""},
        {"\"caf\xE9\"", Laid::NotJson, ""},
        {"\"tab\there\"", Laid::NotJson, ""},
        {"01", Laid::NotJson, ""},
        {"tru", Laid::NotJson, ""},
    };
    for (const auto& c : cases) {
        JsonWriter w;
        w.beginObject();
        EXPECT_EQ(w.member("info", c.json), c.laid) << testing::PrintToString(c.json);
        w.endObject();
        const std::string expected =
            c.laid == Laid::Written ? "{\n  \"info\": " + c.value + "\n}" : "{}";
        EXPECT_EQ(w.text(), expected) << testing::PrintToString(c.json);
        const Ordered library = Ordered::parse(c.json, nullptr, false);
        EXPECT_EQ(library.is_discarded(), c.laid == Laid::NotJson)
            << testing::PrintToString(c.json);
        if (!library.is_discarded()) {
            EXPECT_EQ(w.text() + "\n", libraryText({{"info", library}}))
                << testing::PrintToString(c.json);
        }
    }
}

// A writer with a sink keeps a member whole until it knows that it fits: one over its budget
// leaves nothing in the pieces, however long it grew before.
TEST(JsonWriter, AMemberOverItsBudgetReachesNoSink) {
    // Lists that close every 160 KB or so, one of them past the size of a piece.
    std::string big = "[";
    for (int list = 0; list < 40; ++list) {
        big += list == 0 ? "[" : ",[";
        for (int i = 0; i < 10000; ++i)
            big += i == 0 ? "\"row\"" : ",\"row\"";
        big += "]";
    }
    big += "]";
    for (const bool fits : {true, false}) {
        std::string pieces;
        JsonWriter w([&](std::string_view piece) { pieces += piece; });
        w.beginObject().key("first").value(1);
        size_t budget = fits ? SIZE_MAX - 1 : size_t(2) << 20;
        EXPECT_EQ(w.member("info", big, &budget), fits ? Laid::Written : Laid::OverBudget);
        w.key("last").value(2).endObject();
        w.finish();
        Ordered expected = {{"first", 1}};
        if (fits) expected["info"] = Ordered::parse(big);
        expected["last"] = 2;
        EXPECT_EQ(pieces, libraryText(expected)) << fits;
    }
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
