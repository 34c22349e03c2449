/*
 * Feeds small JSON texts to parseCopy and checks either the tree that comes back or the error that
 * refuses the text. Where a tree is expected, treeOf unwraps it and the test walks down from
 * tournament() with qbjField, turning the nodes it reaches into text, whole numbers or resolved
 * references. The last two tests call the parser directly, row by row, because there the exact
 * wording of a refusal matters. One parser serves a whole test, so a text, read or refused, must
 * not disturb the next.
 */
#include "qbj/qbj_tree.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace velk {
namespace {

using qbj::Field;

// A refused text is recorded as a failure with its error and comes back as null, so the caller
// asserts the pointer before using it. error() is evaluated only when the expectation fails.
std::unique_ptr<const QbjTree> treeOf(QbjParser& parser, const std::string& text,
                                      QbjTree::Holds holds = QbjTree::Holds::Tournament) {
    Expected<std::unique_ptr<const QbjTree>> tree = parser.parseCopy(text, holds);
    EXPECT_TRUE(tree.ok()) << tree.error();
    return tree.ok() ? std::move(*tree) : nullptr;
}

// The tree keeps the members the readers take, the last of a repeated name, and the values as
// JSON libraries read them; it needs nothing of the text once read.
TEST(QbjTree, KeepsTheMembersReadAsJsonLibrariesReadThem) {
    QbjParser parser;
    // The text opens with a UTF-8 byte order mark, which must be passed over. It lives on the heap
    // so that it can be destroyed while the tree is in use.
    auto text = std::make_unique<std::string>(
        "\xEF\xBB\xBF{\"type\": \"Tournament\", \"name\": \"First\", \"name\": \"Caf\\u00e9 \\\"A\\\"\","
        " \"unknown\": {\"name\": \"not kept\", \"deep\": [[[1]]]},"
        " \"registrations\": [{\"name\": 7}, {\"name\": 18446744073709551616},"
        " {\"name\": -2.5}, {\"name\": true}, {\"name\": null}, {\"na\\u006de\": \"escaped\"}],"
        " \"info\": {\"b\": [1, 2.50], \"a\": \"x\"}}\0 anything after a NUL byte");
    // A string built from a literal ends at its first NUL, so the NUL and what follows are added
    // with an explicit length: 6 is the NUL plus the five characters after it. They must not count
    // as text after the JSON value.
    text->append("\0 more", 6);
    std::unique_ptr<const QbjTree> tree = treeOf(parser, *text);
    ASSERT_TRUE(tree);
    text.reset(); // the tree keeps none of the text

    const QbjNode& t = tree->tournament();
    EXPECT_EQ(qbjText(qbjField(t, Field::Name)), "Café \"A\"");
    EXPECT_EQ(t.size(), 4u) << "type, name, registrations, info: nothing else is kept";
    const QbjNode* list = qbjField(t, Field::Registrations);
    ASSERT_TRUE(list && list->isArray());
    ASSERT_EQ(list->size(), 6u);
    // 18446744073709551616 is 2^64, one more than an unsigned 64-bit integer holds, so it comes
    // out as a floating-point number with 15 significant digits. The last key has its m escaped,
    // so keys are decoded before they are matched.
    const char* const names[] = {"7", "1.84467440737096e+19", "-2.5", "", "", "escaped"};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(qbjText(qbjField((*list)[i], Field::Name)), names[i]) << i;
    EXPECT_TRUE((*list)[4].contains(Field::Name)) << "a null member is there, though empty";
    // A null member gives a null pointer, which the loop above handed to qbjText and got empty
    // text for.
    EXPECT_EQ(qbjField((*list)[4], Field::Name), nullptr);
    // A kept tournament member keeps its JSON text.
    EXPECT_EQ(qbjField(t, Field::Info)->text(), "{\"b\": [1, 2.50], \"a\": \"x\"}");
}

TEST(QbjTree, WholeNumbersAreTakenWithinTheirBound) {
    QbjParser parser;
    std::unique_ptr<const QbjTree> tree = treeOf(
        parser, R"({"type": "Tournament", "registrations": [{"name": 12}, {"name": -1000000},
            {"name": 4.0}, {"name": "17"}, {"name": 1000001}, {"name": 2.5}, {"name": "x"},
            {"name": 18446744073709551615}, {"name": [1]}]})");
    ASSERT_TRUE(tree);
    const QbjNode& list = *qbjField(tree->tournament(), Field::Registrations);
    // One entry for each registration in the same order; the loop runs to the size of the parsed
    // list, so both must grow together. 4.0 counts as whole and "17" is read out of its string.
    // Minus one million is taken, 1000001 is not, and 2^64 - 1 must not wrap round to -1.
    const std::optional<int64_t> expected[] = {12,           -1000000,     4,
                                               17,           std::nullopt, std::nullopt,
                                               std::nullopt, std::nullopt, std::nullopt};
    for (size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(qbjWholeNumber(*qbjField(list[i], Field::Name)), expected[i]) << i;
}

// References resolve forward and back, by kind first; an untyped object stands for any kind;
// the first object of a kind and id is the one named.
TEST(QbjTree, ReferencesResolveWhereverTheObjectStands) {
    QbjParser parser;
    // Two teams and a player share the id t1, and the untyped object's id is the number 5, matched
    // by a reference that is a number too.
    std::unique_ptr<const QbjTree> tree = treeOf(parser, R"({"objects": [
        {"type": "Tournament", "registrations": [{"$ref": "r1"}]},
        {"type": "Registration", "id": "r1", "teams": [{"$ref": "t1"}, {"$ref": 5}]},
        {"type": "Team", "id": "t1", "name": "Alpha", "players": [{"id": "p1", "name": "Ann"}]},
        {"type": "Team", "id": "t1", "name": "Second Alpha"},
        {"id": 5, "name": "Untyped"},
        {"type": "Player", "id": "t1", "name": "A player, not a team"}]})");
    ASSERT_TRUE(tree);
    ASSERT_EQ(tree->topLevel().size(), 6u);
    EXPECT_EQ(tree->topLevel()[4].first, QbjKind::Other);
    std::string missing;
    const QbjNode& registrations = *qbjField(tree->tournament(), Field::Registrations);
    const QbjNode* registration = tree->resolve(registrations[0], QbjKind::Registration, missing);
    ASSERT_TRUE(registration);
    const QbjNode& teams = *qbjField(*registration, Field::Teams);
    const QbjNode* alpha = tree->resolve(teams[0], QbjKind::Team, missing);
    ASSERT_TRUE(alpha);
    EXPECT_EQ(qbjText(qbjField(*alpha, Field::Name)), "Alpha");
    EXPECT_EQ(tree->resolve(teams[0], QbjKind::Team, missing), alpha) << "the same again";
    EXPECT_EQ(qbjText(qbjField(*tree->resolve(teams[0], QbjKind::Player, missing), Field::Name)),
              "A player, not a team");
    EXPECT_EQ(qbjText(qbjField(*tree->resolve(teams[1], QbjKind::Team, missing), Field::Name)),
              "Untyped");
    // A nested object with an id is found too; a name nothing has is told back.
    const QbjNode& players = *qbjField(*alpha, Field::Players);
    EXPECT_EQ(tree->resolve(players[0], QbjKind::Player, missing), &players[0]);
    // p1 is an id of the first tree only, so finding it here would mean that ids carry over from
    // one parse to the next.
    std::unique_ptr<const QbjTree> other =
        treeOf(parser, R"({"type": "Tournament", "registrations": [{"$ref": "p1"}, {"$ref": ""}, 3]})");
    ASSERT_TRUE(other);
    const QbjNode& refs = *qbjField(other->tournament(), Field::Registrations);
    EXPECT_EQ(other->resolve(refs[0], QbjKind::Registration, missing), nullptr);
    EXPECT_EQ(missing, "p1");
    EXPECT_EQ(other->resolve(refs[1], QbjKind::Registration, missing), nullptr);
    EXPECT_EQ(missing, "(an empty reference)");
    EXPECT_EQ(other->resolve(refs[2], QbjKind::Registration, missing), nullptr);
    // The call before left "(an empty reference)" in missing, so the empty string shows that
    // resolve clears it when there is no id to tell.
    EXPECT_EQ(missing, "") << "not an object at all";
    // The first tree is still whole after the parser read another text.
    EXPECT_EQ(qbjText(qbjField(*alpha, Field::Name)), "Alpha");
}

TEST(QbjTree, WhatATextMustHold) {
    QbjParser parser;
    // The type is matched without regard to case: tournament and Tournament together count as 2.
    // List entries that are not objects, such as 4 and "x", are passed over. Under Matches, a bare
    // match or an array of them is enough.
    const struct {
        std::string text;
        QbjTree::Holds holds;
        std::string error; // empty: read
    } cases[] = {
        {R"({"type": "Tournament"})", QbjTree::Holds::Tournament, ""},
        {R"({"objects": [{"type": "Tournament"}, 4, "x"]})", QbjTree::Holds::Tournament, ""},
        {"[1, 2]", QbjTree::Holds::Tournament,
         "The file is not a QBJ file: it holds no list of objects."},
        {R"({"objects": [{"type": "Team"}]})", QbjTree::Holds::Tournament,
         "The file holds no tournament: none of its objects has the type \"Tournament\"."},
        {R"({"objects": [{"type": "tournament"}, {"type": "Tournament"}]})",
         QbjTree::Holds::Tournament, "The file holds 2 tournaments; a QBJ file holds one."},
        {R"({"match_teams": []})", QbjTree::Holds::Matches, ""},
        {R"([{"match_teams": []}])", QbjTree::Holds::Matches, ""},
        {R"({"name": "x"})", QbjTree::Holds::Matches,
         "The file holds no match: it is neither a QBJ file, nor a Match, nor a list of Matches."},
    };
    for (const auto& c : cases) {
        const Expected<std::unique_ptr<const QbjTree>> tree = parser.parseCopy(c.text, c.holds);
        EXPECT_EQ(tree.ok() ? "" : tree.error(), c.error) << c.text;
    }
}

// A text that is not JSON is refused with what is wrong and where, in lines and columns.
TEST(QbjTree, AFaultOfTheJsonIsToldWithItsPlace) {
    const std::string prefix = "The file is not a QBJ file: it is not valid JSON (";
    // One bracket more than the limit, so the last opening one is refused. Its row below spells
    // out 256 and 257 and has to change along with kQbjNestingLimit.
    const std::string deep = std::string(kQbjNestingLimit + 1, '[') +
                             std::string(kQbjNestingLimit + 1, ']');
    // Lines and columns count from 1. A bad literal or number is placed at its first character and
    // a bad escape at the opening quote of its string, but ill-formed UTF-8 and a raw control
    // character at the byte itself: with the quote at column 7 and b at 8, the tab is at 9. An
    // unclosed string and a blank text are told without a place.
    const struct {
        std::string text;
        std::string what;
    } cases[] = {
        {"{\"a\": 1,\n \"b\": tru}", "invalid literal at line 2, column 7"},
        {"{\"a\": NaN}", "invalid literal at line 1, column 7"},
        {"{\"a\": 1e400}", "number out of range '1e400' at line 1, column 7"},
        {"{\"a\": 01}", "invalid number '01' at line 1, column 7"},
        {"{\"a\": 1 \"b\": 2}", "syntax error at line 1, column 9"},
        {"{\"a\": [1, 2}", "syntax error at line 1, column 12"},
        {"{\"a\": \"\\x\"}", "invalid escape or surrogate in a string at line 1, column 7"},
        {"{\"a\": \"\\udc00\"}", "invalid escape or surrogate in a string at line 1, column 7"},
        {"{\"a\":\n \"b\xC3\x28\"}", "ill-formed UTF-8 at line 2, column 4"},
        {"{\"a\": \"b\tc\"}", "control character not escaped in a string at line 1, column 9"},
        {"{\"a\": \"b}", "a string is not closed"},
        {"  ", "no JSON value"},
        {"{} {}", "more text after the JSON value at line 1, column 4"},
        {deep, "arrays and objects nest deeper than 256 levels at line 1, column 257"},
    };
    QbjParser parser;
    for (const auto& c : cases) {
        const Expected<std::unique_ptr<const QbjTree>> tree =
            parser.parseCopy(c.text, QbjTree::Holds::Tournament);
        ASSERT_FALSE(tree.ok()) << c.text;
        EXPECT_EQ(tree.error(), prefix + c.what + ").") << c.text;
    }
}

} // namespace
} // namespace velk
