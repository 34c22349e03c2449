// QBJ values read in place: the check of a whole text agrees with the JSON library on what is
// JSON and describes faults in its words, and values read from the text (numbers, strings,
// members, elements) are what the library's document holds, with and without the ends the
// check noted.
#include "files/json_nesting.h"
#include "files/qbj_document.h"
#include "qbj/qbj_reader.h"
#include "files/qbj_text.h"
#include "files/qbj_value.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory_resource>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace velk {
namespace {

using nlohmann::json;

// The library's verdict: nothing for JSON, else its description of the fault.
std::optional<std::string> libraryFault(const std::string& text) {
    // The parsed document is built only to be dropped, since parse reports a fault by throwing.
    // The exception's whole text is returned, so the check's fault can be compared with it word
    // for word.
    try {
        const json document = json::parse(text);
        return std::nullopt;
    } catch (const json::exception& e) {
        return std::string(e.what());
    }
}

// The text is twice as many bytes as the depth: nested(2) is "[[]]". A depth of 0 gives an empty
// text, which is not JSON.
std::string nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(QbjValue, TheCheckAgreesWithTheJsonLibrary) {
    // Numbers beyond a double differ by direction: 1e-400 sinks to zero and stays JSON, while
    // 1e999 is a fault. The text with a null byte needs its length of 19 spelled out, because a
    // string made from a plain literal would stop at that byte. The library takes the null as the
    // end of input, so the words after it do not spoil the text.
    const std::string cases[] = {
        // JSON
        R"({"a": [1, -2, 3.5, 1e3, true, false, null, "x"]})", "\xEF\xBB\xBF{\"bom\": 1}",
        " [ ] ", "{}", "\"caf\xC3\xA9 \\u00e9 \\ud83d\\ude00\"", "0", "-0", "1e-400",
        "18446744073709551616", "-9223372036854775809", R"({"a": 1, "a": 2})", nested(100000),
        std::string("[1] \0 after the end", 19),
        // not JSON
        "", "   ", "{\"version\": ", "QBJ", "[1, 2", "[1,]", "{\"a\" 1}", "{\"a\": 1,}", "[01]",
        "[1.]", "[.5]", "[+1]", "[NaN]", "[Infinity]", "[1e999]", "[-1e400]",
        std::string("[1") + std::string(400, '0') + "]", "[\"\xC3\"]", "[\"\xED\xA0\x80\"]",
        "[\"\xF4\x90\x80\x80\"]", "[\"\xC0\xAF\"]", "\xFF", "[\"\\ud800\"]", "[\"\\udc00\"]",
        "[\"\\x\"]", "[\"a\nb\"]", "[1] [2]", "[tru]", "{\"a\": 1} x", nested(1000) + "]",
        "\xEF\xBB{}",
    };
    // The library decides each verdict at run time, so the two groups above are only for the
    // reader. Messages show the first 60 bytes, as one case alone is 200000 bytes long.
    for (const std::string& text : cases) {
        QbjScan scan;
        std::string fault;
        const QbjValue* value = scan.check(text, fault);
        const std::optional<std::string> expected = libraryFault(text);
        EXPECT_EQ(value == nullptr, expected.has_value()) << text.substr(0, 60);
        if (expected) {
            EXPECT_EQ(fault, *expected) << text.substr(0, 60);
        }
    }
}

// A string is checked eight bytes at a time: each kind of byte that ends a plain run, at each
// place within and across the words, still gives the library's verdict.
TEST(QbjValue, TheCheckOfAStringAgreesWhereverItsSpecialBytesStand) {
    // Some of these are allowed inside a string (the known escapes, 0x7F, whole UTF-8 characters)
    // and the others are faults. The bare quote closes the string early, which leaves the quote
    // after it to open a string that never ends.
    const std::string specials[] = {
        "\"", "\\n", "\\u00e9", "\\ud83d\\ude00", "\\q", "\x01", "\x1F", "\x7F", "\n",
        "\xC3\xA9", "\xF0\x9F\x98\x80", "\xC3", "\xFF", "\xED\xA0\x80",
    };
    // Up to 17 plain bytes before the special one cover every offset in a word of eight and go
    // past two whole words. Counted from the first character, 7 bytes before a two-byte character
    // put it across a word boundary. The lengths after it leave the closing quote directly behind,
    // a little further on, or more than a word away.
    for (const std::string& special : specials)
        for (size_t before = 0; before < 18; ++before)
            for (const size_t after : {size_t(0), size_t(3), size_t(11)}) {
                const std::string text = "[\"" + std::string(before, 'a') + special +
                                         std::string(after, 'b') + "\", 1]";
                QbjScan scan;
                std::string fault;
                const bool checked = scan.check(text, fault) != nullptr;
                const std::optional<std::string> expected = libraryFault(text);
                // The first disagreement ends the test, since the loops make 14 * 18 * 3 = 756
                // texts and one mistake would likely fail many of them.
                ASSERT_EQ(checked, !expected.has_value()) << text;
                if (expected) {
                    EXPECT_EQ(fault, *expected) << text;
                }
            }
}

// Every scalar of the text read in place against the library's document.
void expectSame(const QbjValue& v, const json& j) {
    // The two shapes are asserted because the walk below depends on them. A failed assertion
    // returns from this call only, so the callers up the recursion go on with their other elements
    // and members.
    ASSERT_EQ(v.isObject(), j.is_object());
    ASSERT_EQ(v.isArray(), j.is_array());
    EXPECT_EQ(v.isString(), j.is_string());
    EXPECT_EQ(v.isNull(), j.is_null());
    EXPECT_EQ(v.isBoolean(), j.is_boolean());
    EXPECT_EQ(v.isNumber(), j.is_number());
    EXPECT_EQ(v.isUnsigned(), j.is_number_unsigned());
    // The library counts unsigned numbers as integers too, so signed means an integer that is not
    // unsigned: 7 is unsigned, -7 and -0 are signed. A whole number that fits neither 64-bit type,
    // such as 18446744073709551616, is a float.
    EXPECT_EQ(v.isSigned(), j.is_number_integer() && !j.is_number_unsigned());
    EXPECT_EQ(v.isReal(), j.is_number_float());
    if (j.is_string()) {
        EXPECT_EQ(v.text(), j.get<std::string>());
    }
    if (j.is_boolean()) {
        EXPECT_EQ(v.isTrue(), j.get<bool>());
    }
    if (j.is_number_unsigned()) {
        EXPECT_EQ(v.unsignedValue(), j.get<uint64_t>());
    }
    if (j.is_number_integer() && !j.is_number_unsigned()) {
        EXPECT_EQ(v.signedValue(), j.get<int64_t>());
    }
    // This holds for integers as well as floats: realValue must give the same double the library
    // converts an integer to.
    if (j.is_number()) {
        EXPECT_EQ(v.realValue(), j.get<double>());
    }
    if (j.is_array()) {
        // Equal sizes are asserted first, because indexing a constant library array past its end
        // is undefined and the loop below steps both sides together.
        ASSERT_EQ(v.size(), j.size());
        size_t i = 0;
        for (const QbjValue& element : v) expectSame(element, j[i++]);
        // The last element is also reached by index, besides by iteration. An empty array is left
        // out, as its size less one would wrap around.
        if (!j.empty()) expectSame(v[j.size() - 1], j.back());
    }
    // The walk follows the library's keys, which are unescaped and unique, so each must be found
    // by its plain spelling. A key repeated in the text is met once here, with the value the
    // library kept.
    if (j.is_object())
        for (const auto& [key, value] : j.items()) {
            const QbjValue* member = v.find(key);
            ASSERT_TRUE(member) << key;
            expectSame(*member, value);
        }
    // Compared at every level, not just for the root, so each nested value must also write itself
    // alone. An absent compact text equals no string and would fail here.
    EXPECT_EQ(v.compact(), j.dump(-1, ' ', false, json::error_handler_t::replace));
}

TEST(QbjValue, ValuesReadInPlaceAreTheLibrarysWithAndWithoutNotedEnds) {
    // Long strings and lists, read eight bytes at a time.
    std::string padding(600, ' ');
    // The raw literal is broken off after "caf" because escapes mean nothing inside one, and the
    // two UTF-8 bytes must come from an ordinary literal. The padding serves twice: as 600
    // characters of a string, and as 600 blanks inside a list that has no elements.
    const std::string text = R"({"numbers": [0, -0, 7, -7, 2.5, -1.25e2, 1e-400, 18446744073709551615,
        18446744073709551616, -9223372036854775808, -9223372036854775809, 1E+2],
        "strings": ["", "plain", "tab\t", "caf\u00e9", "\ud83d\ude00", "q\"b\\s\/", "caf)"
                            "\xC3\xA9" R"("],
        "flags": [true, false, null], "nested": {"deep": [[[{"x": 1}]]], "empty": {}, "none": []},
        "twice": 1, "twice": {"b": 2}, "esc\u0061ped": "yes", "pad": ")" +
                             padding + R"(", "last": [)" + padding + R"(]})";
    QbjScan scan;
    std::string fault;
    const QbjValue* root = scan.check(text, fault);
    ASSERT_TRUE(root) << fault;
    const json expected = json::parse(text);
    expectSame(*root, expected); // walking the text
    // The same root is compared on both sides of this line, so the order matters: made any
    // earlier, the Use would leave the plain walk untested.
    const QbjScan::Use use(scan);
    expectSame(*root, expected); // with the noted ends and kept members
    EXPECT_EQ(root->find("twice")->find("b")->unsignedValue(), 2u); // the last of a repeated key
    EXPECT_EQ(root->find("escaped")->text(), "yes");
    EXPECT_EQ(root->find("absent"), nullptr);
    EXPECT_EQ(root->find("numbers")->find("x"), nullptr); // not an object
}

TEST(QbjValue, DeepNestingIsCheckedAndReadWithoutRecursion) {
    // No library document is made here, so the expected values are written by hand. Member "a" is
    // 200000 brackets each way, 400000 bytes in all.
    const std::string text = "{\"a\": " + nested(200000) + ", \"b\": 5}";
    QbjScan scan;
    std::string fault;
    const QbjValue* root = scan.check(text, fault);
    ASSERT_TRUE(root) << fault;
    // Finding "b" means getting past the whole value of "a" first, here without the noted ends and
    // two lines below with them.
    EXPECT_EQ(root->find("b")->unsignedValue(), 5u);
    const QbjScan::Use use(scan);
    EXPECT_EQ(root->find("b")->unsignedValue(), 5u);
    EXPECT_EQ(root->find("a")->source().size(), 400000u);
    EXPECT_FALSE(root->find("a")->compact()); // the library would write it recursing
}

// Compact text is the library's up to the nesting limit, and nothing past it.
TEST(QbjValue, CompactTextStopsAtTheNestingLimit) {
    const size_t limit = kJsonNestingLimit;
    // Depth counts containers, not brackets in strings. The second case has one outer list around
    // limit - 1 levels, which makes exactly the limit, while the "]]]" and "[[[" in its strings
    // add nothing. In the last case the object itself is the one level too many. The keys stand as
    // "b", "a" because the library writes them sorted, and the compact text must do so too.
    const struct {
        std::string text;
        bool within;
    } cases[] = {
        {nested(limit), true},
        {"[" + nested(limit - 1) + ", {\"b\": \"]]]\", \"a\": [\"[[[\"]}]", true},
        {nested(limit + 1), false},
        {"{\"z\": 1, \"a\": " + nested(limit) + "}", false},
    };
    for (const auto& c : cases) {
        QbjScan scan;
        std::string fault;
        const QbjValue* root = scan.check(c.text, fault);
        ASSERT_TRUE(root) << fault;
        // The library writes a text only for cases within the limit; for the others the expected
        // value is an empty optional, though the check itself still accepts the text.
        const std::optional<std::string> expected =
            c.within ? std::optional(json::parse(c.text).dump()) : std::nullopt;
        EXPECT_EQ(root->compact(), expected) << c.text;
    }
}

TEST(QbjValue, TheCheckNotesWhichValuesHoldAnObjectWithAnId) {
    const std::string text = R"({"own": {"id": 1}, "deep": [{"x": {"id": "t"}}],
        "none": [{"x": 1}, {"y": [2, {"ids": 3, "i": 4}]}], "escaped": {"\u0069d": 3},
        "number": 5, "empty": {}})";
    QbjScan scan;
    std::string fault;
    const QbjValue* root = scan.check(text, fault);
    ASSERT_TRUE(root) << fault;
    const QbjScan::Use use(scan);
    const std::pair<const char*, bool> cases[] = {
        {"own", true}, {"deep", true}, {"none", false},
        {"escaped", true}, // an escaped key may spell "id"
        {"number", false}, {"empty", false},
    };
    for (const auto& [field, holds] : cases) EXPECT_EQ(scan.holdsId(*root->find(field)), holds) << field;
    // The root has no id of its own and holds one only through its members.
    EXPECT_TRUE(scan.holdsId(*root));
}

TEST(QbjValue, EveryObjectAndArrayHasItsEndNoted) {
    // Brackets stand inside strings here, next to an escaped quote, and one string is a lone
    // escaped backslash, so taking either for structure would shift the ends that follow.
    const std::string text = R"({"a": [1, {"b": "[{\"}"}, [], {}], "c": {"d": [[["]"]]], "e": "\\"},
        "f": [{"$ref": "x"}, {"$ref": "y"}], "g": "{[", "h": [[1], [2, [3]]]})";
    QbjScan scan;
    std::string fault;
    ASSERT_TRUE(scan.check(text, fault)) << fault;
    // Where each container starts, outside strings, and where walking its text ends it.
    std::vector<std::pair<const char*, const char*>> containers;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // The character after a backslash is skipped whatever it is. So \" does not close the
        // string, and in "\\" the second backslash does not hide the closing quote.
        if (inString && c == '\\') {
            ++i;
        } else if (c == '"') {
            inString = !inString;
        } else if (!inString && (c == '{' || c == '[')) {
            // The pointers kept here lead into the text, so it must stay unchanged until the last
            // comparison.
            const QbjValue& value = QbjValue::at(text.data() + i);
            containers.emplace_back(value.first(), value.after()); // no Use: walked
        }
    }
    // A fixed count guards the walk above: had it missed containers, the loops below would pass
    // while comparing too little.
    ASSERT_EQ(containers.size(), 16u);
    // Forward, as reading mostly goes, backward, and in a random order.
    std::vector<size_t> order(containers.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // With the 20 shuffles this makes 22 orders. All ask the same scan, so an answer must not
    // depend on which container was asked for before. The fixed seed makes a failure repeat.
    std::vector<std::vector<size_t>> orders = {order, {order.rbegin(), order.rend()}};
    std::mt19937 random(7);
    for (int n = 0; n < 20; ++n) {
        std::shuffle(order.begin(), order.end(), random);
        orders.push_back(order);
    }
    for (const std::vector<size_t>& o : orders)
        for (const size_t i : o)
            EXPECT_EQ(scan.endOf(containers[i].first), containers[i].second) << i;
    EXPECT_EQ(scan.endOf(text.data() + 1), nullptr); // a key's quote, no container
    const std::string other = "{}";
    EXPECT_EQ(scan.endOf(other.data()), nullptr); // another text
    const QbjScan::Use use(scan);
    EXPECT_EQ(QbjValue::at(text.data()).after(), text.data() + text.size());
}

TEST(QbjValue, EndsAreFoundFromAnyPlaceOfALongText) {
    // Thousands of containers, so that looking from the last place takes many steps either way.
    std::string text = "[";
    // Each round adds an object, its list and an empty list, so there are 3 * 3000 + 1 = 9001
    // containers. The text begins [{"n":[0,[]]},{"n":[1,[]]}.
    for (int i = 0; i < 3000; ++i)
        text += (i ? ",{\"n\":[" : "{\"n\":[") + std::to_string(i) + ",[]]}";
    text += "]";
    QbjScan scan;
    std::string fault;
    ASSERT_TRUE(scan.check(text, fault)) << fault;
    std::vector<const char*> starts;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '{' || text[i] == '[') starts.push_back(text.data() + i);
    std::vector<size_t> order(starts.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::vector<std::vector<size_t>> orders = {{order.rbegin(), order.rend()}};
    std::mt19937 random(11);
    std::shuffle(order.begin(), order.end(), random);
    orders.push_back(order);
    std::vector<size_t> zigzag; // back and forth from the middle by growing distances
    const size_t middle = starts.size() / 2;
    // With 9001 starts the middle is 4500 and d runs 1, 3, 9 up to 2187, which gives 16 places.
    // Keeping d below the middle keeps both indices in range.
    for (size_t d = 1; d < middle; d *= 3) zigzag.insert(zigzag.end(), {middle + d, middle - d});
    orders.push_back(zigzag);
    for (const std::vector<size_t>& o : orders)
        for (const size_t i : o)
            ASSERT_EQ(scan.endOf(starts[i]), QbjValue::at(starts[i]).after()) << i;
}

TEST(QbjDocument, ReferencesResolveToTheirOwnIdsWhateverTheirLengths) {
    // Ids of each length around the 8 and 16 bytes a resolved reference keeps, in pairs that
    // differ only in their last character.
    std::vector<std::string> ids;
    // The nine lengths give 18 ids. The two of length 9 share their first 8 bytes and the two of
    // length 17 their first 16, so comparing only that much would mix them up.
    for (const size_t length : {1, 7, 8, 9, 15, 16, 17, 24, 40})
        for (const char last : {'a', 'b'}) ids.push_back(std::string(length - 1, 'p') + last);
    std::string text = R"({"objects": [)";
    // Each player ends with a comma, the last one too, because the references follow in the same
    // list.
    for (size_t i = 0; i < ids.size(); ++i)
        text += R"({"type": "Player", "id": ")" + ids[i] + R"(", "name": "P)" +
                std::to_string(i) + R"("},)";
    // Every id three times over, forward, back and forward, so that kept ones are met again.
    std::vector<size_t> order;
    for (int round = 0; round < 3; ++round)
        for (size_t i = 0; i < ids.size(); ++i)
            order.push_back(round == 1 ? ids.size() - 1 - i : i);
    for (size_t k = 0; k < order.size(); ++k)
        text += std::string(k ? "," : "") + R"({"$ref": ")" + ids[order[k]] + R"("})";
    text += "]}";
    std::string error;
    const std::unique_ptr<const QbjDocument> doc = QbjDocument::parseMatches(text, error);
    ASSERT_TRUE(doc) << error;
    const QbjScan::Use use(doc->scan());
    const auto& objects = doc->topLevel();
    ASSERT_EQ(objects.size(), ids.size() + order.size());
    for (size_t k = 0; k < order.size(); ++k) {
        // The 18 players come first in the top level, so reference k stands at 18 + k. For k = 18,
        // the start of the backward round, the id is number 17 and the name must be "P17".
        const QbjValue& reference = *objects[ids.size() + k].second;
        const std::string& id = ids[order[k]];
        std::string missing;
        // The Player is asked for first, so the Team call below meets an id that was just resolved
        // and must still tell the kinds apart.
        const QbjValue* player = doc->resolve(reference, QbjKind::Player, missing);
        ASSERT_NE(player, nullptr) << id;
        EXPECT_EQ(qbjText(qbjField(*player, "name")), "P" + std::to_string(order[k])) << id;
        // The same id names no object of another kind.
        EXPECT_EQ(doc->resolve(reference, QbjKind::Team, missing), nullptr) << id;
        EXPECT_EQ(missing, id);
    }
}

TEST(QbjDocument, AnIdNamesTheFirstObjectOfTheKindAskedFor) {
    // Hundreds of ids, so that the table of ids grows as they are met.
    std::string text = R"({"objects": [
        {"type": "Player", "id": "x", "name": "first player x"},
        {"type": "Player", "id": "x", "name": "second player x"},
        {"type": "Team", "id": "x", "name": "team x"},
        {"id": "any", "name": "untyped"},
        {"type": "Player", "id": "any", "name": "player any"},
        {"type": "Player", "id": "p\u0061", "name": "escaped"},
        {"type": "Player", "id": 12, "name": "number"})";
    // The ids end at t499, so t500 is the nearest one that names nothing.
    for (int i = 0; i < 500; ++i)
        text += R"(, {"type": "Team", "id": "t)" + std::to_string(i) + R"(", "name": "T)" +
                std::to_string(i) + R"("})";
    text += "]}";
    std::string error;
    const std::unique_ptr<const QbjDocument> doc = QbjDocument::parseMatches(text, error);
    ASSERT_TRUE(doc) << error;
    const QbjScan::Use use(doc->scan());
    // Each reference is a small text of its own, checked by its own scan and then resolved against
    // the document. A value without "$ref" resolves to itself and lies in that text, so its name
    // is read before the lambda returns.
    const auto nameOf = [&](const std::string& reference, QbjKind kind) {
        QbjScan scan;
        std::string fault;
        const QbjValue* node = scan.check(reference, fault);
        std::string missing;
        const QbjValue* object = node ? doc->resolve(*node, kind, missing) : nullptr;
        return object ? qbjText(qbjField(*object, "name")) : "missing " + missing;
    };
    // An object of the kind asked for wins over an untyped one even if it comes later: "any" gives
    // "player any" for a Player, although the untyped object stands before it. An id written as
    // the number 12 is met by the reference "12", and escapes are read on both sides, so "pa"
    // matches in either spelling.
    const struct {
        const char* reference;
        QbjKind kind;
        const char* name;
    } cases[] = {
        {R"({"$ref": "x"})", QbjKind::Player, "first player x"},
        {R"({"$ref": "x"})", QbjKind::Team, "team x"},
        {R"({"$ref": "x"})", QbjKind::Match, "missing x"},
        {R"({"$ref": "any"})", QbjKind::Player, "player any"},
        {R"({"$ref": "any"})", QbjKind::Team, "untyped"}, // an untyped object stands for any
        {R"({"$ref": "pa"})", QbjKind::Player, "escaped"},
        {R"({"$ref": "\u0070a"})", QbjKind::Player, "escaped"},
        {R"({"$ref": "12"})", QbjKind::Player, "number"},
        {R"({"$ref": "t0"})", QbjKind::Team, "T0"},
        {R"({"$ref": "t499"})", QbjKind::Team, "T499"},
        {R"({"$ref": "t500"})", QbjKind::Team, "missing t500"},
        {R"({"$ref": ""})", QbjKind::Team, "missing (an empty reference)"},
        {R"({"name": "in place"})", QbjKind::Team, "in place"},
    };
    for (int pass = 0; pass < 2; ++pass) // the second time from the ids referred to last
        for (const auto& c : cases) EXPECT_EQ(nameOf(c.reference, c.kind), c.name) << c.reference;
}

TEST(QbjText, AStringEndsAfterItsClosingQuoteEightBytesAtATime) {
    // Each string alone and with more text after it, so that it ends both within the last eight
    // bytes of the text and before them.
    const std::string cases[] = {
        R"("")", R"("a")", R"("abcdefg")", R"("abcdefgh")", R"("abcdefghijklmnopqrstuvwxyz")",
        R"("\"")", R"("\\")", R"("abcdefg\"hijklmnop")", R"("abcdefgh\\\\\\")",
        R"("1234567\u00e9\"\\\/ and on past eight bytes \n")", "\"caf\xC3\xA9 \xF0\x9F\x98\x80\"",
    };
    for (const std::string& text : cases)
        for (const std::string& after :
             {std::string(), std::string(", \"tail\": 1"), std::string(20, ' ')}) {
            const std::string whole = text + after;
            const char* end = whole.data() + whole.size();
            // The end is one past the closing quote: for "a" it is 3 bytes in, whatever follows.
            // The tail with a quoted key would give a reader that overshot another quote to stop
            // at.
            EXPECT_EQ(qbj_text::stringEnd(whole.data(), end), whole.data() + text.size()) << whole;
        }
}

TEST(QbjDocument, WholeNumbersAreCountsWithinAMillion) {
    // The limit of a million holds for both signs and includes the million itself. The value
    // counts, not the spelling: 2.0 and 1e3 are whole, 2.5 is not, and digits in a string are read
    // as a number.
    const std::pair<const char*, std::optional<int64_t>> cases[] = {
        {"0", 0}, {"7", 7}, {"1000000", 1000000}, {"1000001", std::nullopt},
        {"99999999", std::nullopt}, {"123456789", std::nullopt}, {"-5", -5},
        {"-1000000", -1000000}, {"-1000001", std::nullopt}, {"2.0", 2}, {"2.5", std::nullopt},
        {"1e3", 1000}, {"1E7", std::nullopt}, {"\"12\"", 12}, {"\"x\"", std::nullopt},
        {"true", std::nullopt}, {"18446744073709551616", std::nullopt},
    };
    for (const auto& [number, expected] : cases) {
        // The number is wrapped in a list so that it is read as an element, with a bracket
        // following it in the text.
        const std::string text = std::string("[") + number + "]";
        QbjScan scan;
        std::string fault;
        const QbjValue* root = scan.check(text, fault);
        ASSERT_TRUE(root) << fault;
        EXPECT_EQ(qbjWholeNumber((*root)[0]), expected) << number;
        const QbjScan::Use use(scan);
        EXPECT_EQ(qbjWholeNumber((*root)[0]), expected) << number;
    }
}

TEST(QbjReader, AMatchLineCopiedOutlivesTheMemoryItWasReadInto) {
    const std::string text = R"({"type": "Match", "id": "m1", "tossups_read": 20, "match_teams": [
        {"team": {"name": "A", "players": [{"name": "P"}]}, "points": 10, "match_players": [
            {"player": {"name": "P"}, "tossups_heard": 20, "answer_counts": [
                {"number": 1, "value": 10}, {"number": 2, "value": -5}]}]},
        {"team": {"name": "B"}, "points": 0}]})";
    std::string error;
    const std::unique_ptr<const QbjDocument> doc = QbjDocument::parseMatches(text, error);
    ASSERT_TRUE(doc) << error;
    qbj::Reader r(*doc);
    qbj::TeamTable teams;
    // Declared outside the block so that it outlives the memory resource in it.
    std::optional<qbj::MatchLine> copy;
    {
        std::pmr::monotonic_buffer_resource memory;
        // Declared after the resource, so the line is destroyed before the memory its rows lie in.
        const qbj::MatchLine line =
            qbj::readMatch(r, *doc->topLevel().at(0).second, "Match 'm1'", teams, &memory);
        ASSERT_FALSE(r.failed()) << r.error();
        ASSERT_EQ(line.sides[0].rows.size(), 1u);
        // Both levels are checked, the rows and the answers inside a row, since an inner list on
        // another resource would leave the test proving less than it says.
        EXPECT_EQ(line.sides[0].rows.get_allocator().resource(), &memory);
        EXPECT_EQ(line.sides[0].rows[0].answers.get_allocator().resource(), &memory);
        // A pmr container made by copying takes the default resource, not that of its source, so
        // the copy's rows and answers get memory of their own.
        copy = line;
    }
    // The resource has released its memory by now, so these reads work only if the copy shares
    // nothing with it.
    const qbj::PlayerLine& row = copy->sides[0].rows.at(0);
    EXPECT_EQ(row.heard, 20);
    ASSERT_EQ(row.answers.size(), 2u);
    EXPECT_EQ(row.answers[0].value, 10);
    EXPECT_EQ(row.answers[1].number, 2);
    // Team B came without "match_players", which gives no rows and is not an error.
    EXPECT_TRUE(copy->sides[1].rows.empty());
}

} // namespace
} // namespace velk
