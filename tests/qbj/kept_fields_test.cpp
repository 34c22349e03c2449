// The fields another program's tournament brought, kept for the QBJ export: within the nesting
// limit and the budget wherever they are read (QBJ import, tournament file) and written (QBJ
// export), whatever a hostile file holds; a field beyond a bound is dropped with a note.
#include "files/kept_fields.h"

#include "files/json_nesting.h"
#include "qbj/qbj_export.h"
#include "qbj/qbj_import.h"
#include "files/tournament_file.h"
#include "qbj_fixtures.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace velk {
namespace {

using Json = nlohmann::json;

std::string nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Arrays and objects in turn, `depth` levels: [{"a": [{"a": []}]}] is five.
std::string mixed(size_t depth) {
    std::string open;
    std::string close;
    for (size_t i = 0; i + 1 < depth; ++i) {
        open += i % 2 == 0 ? "[" : "{\"a\": ";
        close.insert(0, i % 2 == 0 ? "]" : "}");
    }
    return open + (depth % 2 == 1 ? "[]" : "{}") + close;
}

Tournament twoTeams() {
    Tournament t;
    t.teams = {{"Alpha", "Ann"}, {"Beta", "Bo"}};
    t.teamDivision = {-1, -1};
    t.teamExhibition = {0, 0};
    t.questionValues = {15, 10, -5, 0};
    return t;
}

// The bytes the kept fields add to the tournament's QBJ export.
size_t exportGrowth(const KeptFields& fields) {
    Tournament t = twoTeams();
    const size_t without = serializeQbj(t).text.size();
    t.extras.qbjFields = fields;
    return serializeQbj(t).text.size() - without;
}

bool mentions(const std::vector<std::string>& notes, const std::string& text) {
    for (const std::string& note : notes)
        if (note.find(text) != std::string::npos) return true;
    return false;
}

// A field at the limit comes through the import and goes out again; one level more, or a
// hundred thousand (which once overflowed the stack), is dropped with a note naming it, and
// the other fields stay.
TEST(KeptFields, TheImportKeepsAFieldOnlyWithinTheNestingLimit) {
    const size_t limit = kJsonNestingLimit;
    const struct {
        std::string info;
        bool kept;
    } cases[] = {
        {nested(limit), true},
        {mixed(limit), true},
        {nested(limit + 1), false},
        {mixed(limit + 1), false},
    };
    for (const auto& c : cases) {
        const std::string text = testing::qbjFile(
            {testing::plainMatch("1")},
            "\"start_date\": \"2026-03-07\", \"info\": " + c.info + ", ");
        const Expected<QbjImported> r = parseQbj(text, Tournament{});
        ASSERT_TRUE(r.ok()) << r.error();
        const KeptFields& fields = r->tournament.extras.qbjFields;
        ASSERT_EQ(fields.size(), c.kept ? 2u : 1u) << c.info.size();
        EXPECT_EQ(fields[0], (std::pair<std::string, std::string>{"start_date", "\"2026-03-07\""}));
        if (c.kept) {
            EXPECT_TRUE(r->notes.empty());
            EXPECT_EQ(fields[1].second, Json::parse(c.info).dump());
            const Json exported = Json::parse(serializeQbj(r->tournament).text);
            EXPECT_EQ(exported["objects"][0]["info"], Json::parse(c.info));
        } else {
            ASSERT_EQ(r->notes.size(), 1u);
            EXPECT_EQ(r->notes[0], keptFieldTooDeep("info"));
            EXPECT_NE(r->notes[0].find("'info' was dropped"), std::string::npos);
        }
    }
}

// The hostile file: a kept field 32,768 levels deep in the tournament file, which exported
// with indentation to gigabytes. The load drops it with a note, the export is the size of a
// tournament without it, and the file saves as one that never had it.
TEST(KeptFields, ATournamentFileKeepsAFieldOnlyWithinTheNestingLimit) {
    const size_t limit = kJsonNestingLimit;
    Tournament located = twoTeams();
    located.extras.qbjFields = {{"location", "\"Gym\""}};
    const Expected<Loaded> plain =
        parseTournament(serializeTournament(located), Tournament{}, "t.dat");
    ASSERT_TRUE(plain.ok()) << plain.error();
    for (const size_t depth : {limit, limit + 1, size_t(32768)}) {
        Tournament t = twoTeams();
        t.extras.qbjFields = {{"info", nested(depth)}, {"location", "\"Gym\""}};
        const Expected<Loaded> r = parseTournament(serializeTournament(t), Tournament{}, "t.dat");
        ASSERT_TRUE(r.ok()) << r.error();
        const std::string qbj = serializeQbj(r->tournament).text;
        if (depth <= limit) {
            EXPECT_TRUE(r->notes.empty());
            EXPECT_EQ(r->tournament.extras.qbjFields, t.extras.qbjFields);
            EXPECT_EQ(Json::parse(qbj)["objects"][0]["info"], Json::parse(nested(depth)));
        } else {
            EXPECT_EQ(r->notes, std::vector<std::string>{keptFieldTooDeep("info")});
            EXPECT_EQ(r->tournament.extras.qbjFields, located.extras.qbjFields);
            EXPECT_EQ(serializeTournament(r->tournament), serializeTournament(plain->tournament));
            EXPECT_EQ(qbj, serializeQbj(plain->tournament).text);
        }
    }
}

// The fields together may take kKeptFieldBudget bytes of the export, counted as it writes them:
// at the budget every field is kept and written; a byte more and the field that passes it is
// dropped, in the tournament file as in the export.
TEST(KeptFields, TheFieldsOfATournamentFileTakeAtMostTheBudget) {
    const size_t length = 60000;
    const std::string name = "f00";
    const size_t overhead = exportGrowth({{name, '"' + std::string(length, 'x') + '"'}}) - length;
    const size_t whole = kKeptFieldBudget / (overhead + length);
    for (const size_t extra : {size_t(0), size_t(1)}) {
        KeptFields fields;
        for (size_t i = 0; i < whole; ++i)
            fields.emplace_back("f" + std::to_string(10 + i), '"' + std::string(length, 'x') + '"');
        const size_t rest = kKeptFieldBudget - whole * (overhead + length) - overhead + extra;
        fields.emplace_back("f" + std::to_string(10 + whole), '"' + std::string(rest, 'y') + '"');
        Tournament t = twoTeams();
        t.extras.qbjFields = fields;
        const Expected<Loaded> r = parseTournament(serializeTournament(t), Tournament{}, "t.dat");
        ASSERT_TRUE(r.ok()) << r.error();
        const KeptFields& kept = r->tournament.extras.qbjFields;
        if (extra == 0) {
            EXPECT_TRUE(r->notes.empty());
            EXPECT_EQ(kept, fields);
            EXPECT_EQ(exportGrowth(kept), kKeptFieldBudget);
        } else {
            ASSERT_EQ(r->notes.size(), 1u);
            EXPECT_NE(r->notes[0].find("'" + fields.back().first + "' was dropped"),
                      std::string::npos);
            EXPECT_TRUE(mentions(r->notes, "1,048,576 bytes"));
            EXPECT_EQ(kept, KeptFields(fields.begin(), fields.end() - 1));
        }
        // Whatever the tournament holds, the export stays within the budget.
        EXPECT_LE(exportGrowth(fields), kKeptFieldBudget);
    }
}

// A field that passes the budget is dropped, and those after it that still fit stay; a file
// of many fields gets a few notes, not one for each.
TEST(KeptFields, FieldsAfterOneOverTheBudgetStayWhenTheyFit) {
    KeptFields fields = {{"big", '"' + std::string(60000, 'x') + '"'}};
    while (fields.size() < 30) fields.push_back({"big", fields[0].second});
    for (size_t i = 0; i < fields.size(); ++i) fields[i].first += std::to_string(100 + i);
    fields.push_back({"small", "\"kept\""});
    Tournament t = twoTeams();
    t.extras.qbjFields = fields;
    const Expected<Loaded> r = parseTournament(serializeTournament(t), Tournament{}, "t.dat");
    ASSERT_TRUE(r.ok()) << r.error();
    const KeptFields& kept = r->tournament.extras.qbjFields;
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.back(), fields.back());
    const size_t dropped = fields.size() - kept.size();
    EXPECT_GT(dropped, 8u);
    EXPECT_EQ(r->notes.size(), 9u);
    EXPECT_EQ(r->notes.back(), std::to_string(dropped - 8) +
                                   " more of the tournament's fields were dropped for the same "
                                   "bounds.");
    EXPECT_LE(exportGrowth(kept), kKeptFieldBudget);
    EXPECT_EQ(exportGrowth(kept), exportGrowth(fields));
}

// A QBJ file whose kept field is small but deep enough to grow past the budget when indented:
// dropped on import with a note, the fields before it kept.
TEST(KeptFields, TheImportKeepsTheFieldsWithinTheBudget) {
    std::string info = std::string(60, '[');
    for (int i = 0; i < 20000; ++i) info += i == 0 ? "0" : ",0";
    info += std::string(60, ']');
    const std::string text = testing::qbjFile(
        {testing::plainMatch("1")}, "\"location\": \"Gym\", \"info\": " + info + ", ");
    const Expected<QbjImported> r = parseQbj(text, Tournament{});
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r->tournament.extras.qbjFields, (KeptFields{{"location", "\"Gym\""}}));
    ASSERT_EQ(r->notes.size(), 1u);
    EXPECT_NE(r->notes[0].find("'info' was dropped"), std::string::npos);
    EXPECT_TRUE(mentions(r->notes, "more than 1,048,576 bytes as the export writes them"));
    EXPECT_EQ(exportGrowth({{"info", info}}), 0u); // nor would the export write it alone
}

// Fields the tournament holds in memory, never bounded by a reader, are held to the bounds by
// the export itself.
TEST(KeptFields, TheExportHoldsAnyFieldsToTheBounds) {
    KeptFields fields = {{"info", nested(32768)}, {"location", "\"Gym\""}};
    for (int i = 0; i < 40; ++i)
        fields.push_back({"f" + std::to_string(i), '"' + std::string(60000, 'x') + '"'});
    const size_t growth = exportGrowth(fields);
    EXPECT_LE(growth, kKeptFieldBudget);
    EXPECT_GT(growth, kKeptFieldBudget - 60100);
    Tournament t = twoTeams();
    t.extras.qbjFields = fields;
    const Json exported = Json::parse(serializeQbj(t).text);
    EXPECT_FALSE(exported["objects"][0].contains("info"));
    EXPECT_EQ(exported["objects"][0]["location"], "Gym");
}

} // namespace
} // namespace velk
