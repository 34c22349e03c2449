/*
 * Checks the QBJ writer mainly by reading its output back. Tournaments are generated or built by
 * hand, written by serializeQbj, and then either imported again with parseQbj or opened as plain
 * JSON to look at single fields. The round trip shows that nothing compared is lost, and the JSON
 * checks pin the layout, the ids, the extension fields and the order of the objects. Two tests go
 * through a real file with exportQbj and remove it afterwards. Many JSON checks use fixed
 * positions: the tournament, its scoring rules, one registration per team, the phase, then the
 * matches.
 */
#include "qbj/qbj_export.h"

#include "qbj/qbj_import.h"
#include "qbj_fixtures.h"
#include "stats/individual_statistics.h"
#include "stats/team_statistics.h"
#include "synthetic_tournament.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <set>

#include <unistd.h>

namespace velk {
namespace {

using Json = nlohmann::json;

// Export then import.
Tournament roundTrip(const Tournament& t) {
    // Both directions must report nothing left out, so a caller may only pass a tournament whose
    // games can all be written.
    const QbjText file = serializeQbj(t);
    EXPECT_TRUE(file.leftOut.empty());
    const Expected<QbjImported> back = parseQbj(file.text, Tournament{});
    // Throws because the fatal ASSERT macros work only in functions that return void, and there is
    // no tournament to return after a failed import.
    if (!back.ok()) throw std::runtime_error("the export does not import: " + back.error());
    EXPECT_TRUE(back->leftOut.empty());
    // A count above 0 would mean that a match named a player the import did not find in the
    // exported rosters.
    EXPECT_EQ(back->addedPlayers, 0);
    return back->tournament;
}

// Compares what is computed from the games, not the games themselves. The name goes into the
// message because one test runs this for several tournaments.
void expectSameStandings(const Tournament& a, const Tournament& b, const std::string& name) {
    EXPECT_EQ(computeTeamStatistics(a), computeTeamStatistics(b)) << name;
    EXPECT_EQ(computeIndividualStatistics(a), computeIndividualStatistics(b)) << name;
}

TEST(QbjExport, ExportThenImportGivesTheSameStandings) {
    using testing::makeSyntheticTournament;
    const auto withoutTossUpsHeard = [] {
        // Fractional games played with no toss-up count to share: only an extension holds them.
        Tournament t = makeSyntheticTournament({10, 50, 8, kBonusManual});
        // The setting and the count in each game are cleared together, so that no game still
        // carries a number the format says is not tracked.
        t.format.trackTossUpsHeard = 0;
        for (GameStats& g : t.games) g.tossUpsHeard = 0;
        return t;
    };
    const auto withoutBonuses = [] {
        Tournament t = makeSyntheticTournament({6, 30, 6, kBonusManual});
        t.format.bonusesTracked = 0;
        // Points, bonuses heard and bouncebacks are cleared on both sides of each game, since the
        // format no longer tracks bonuses.
        for (GameStats& g : t.games) {
            g.bonusesHeardA = g.bonusesHeardB = g.bonusPointsA = g.bonusPointsB = 0;
            g.bouncebackPointsA = g.bouncebackPointsB = 0;
            g.bouncebacksHeardA = g.bouncebacksHeardB = 0;
        }
        return t;
    };
    // The first two numbers given to makeSyntheticTournament are the teams and the games: {8, 40}
    // makes 8 teams and 40 games. The fourth, where given, is the bonus mode.
    const struct {
        const char* name;
        Tournament tournament;
    } cases[] = {
        {"semi-automatic bouncebacks", makeSyntheticTournament({8, 40})},
        {"bouncebacks, exhibition teams",
         makeSyntheticTournament({60, 300, 10, kBonusBouncebacks})},
        {"automatic", makeSyntheticTournament({12, 60, 10, kBonusAutomatic})},
        {"no toss-ups heard", withoutTossUpsHeard()},
        {"no bonuses", withoutBonuses()},
    };
    for (const auto& c : cases) {
        const Tournament& t = c.tournament;
        const Tournament back = roundTrip(t);
        expectSameStandings(t, back, c.name);
        // Standings could agree although a name or a division was lost, so these fields are
        // compared one by one and a failure points at the field.
        EXPECT_EQ(back.teams, t.teams) << c.name;
        EXPECT_EQ(back.teamExhibition, t.teamExhibition) << c.name;
        EXPECT_EQ(back.divisionNames, t.divisionNames) << c.name;
        EXPECT_EQ(back.teamDivision, t.teamDivision) << c.name;
        EXPECT_EQ(back.packetNames, t.packetNames) << c.name;
        EXPECT_EQ(back.questionValues, t.questionValues) << c.name;
        EXPECT_EQ(back.format.tournamentName, t.format.tournamentName) << c.name;
        // The generated games are in round order, so every game comes back as it was.
        ASSERT_EQ(back.games.size(), t.games.size()) << c.name;
        // Indexes both lists by the same number, which the fatal size check before it makes
        // possible.
        for (size_t i = 0; i < t.games.size(); ++i)
            EXPECT_EQ(back.games[i], t.games[i]) << c.name << ", game " << i;
    }
}

// Every object with its kind (its type, else the field that holds it) and every reference.
void collect(const Json& node, std::map<std::string, std::set<std::string>>& ids,
             std::vector<std::string>& refs) {
    // An array has no id of its own, so after its elements are walked the next test ends the call.
    // Numbers, strings and nulls end there too.
    if (node.is_array())
        for (const Json& element : node) collect(element, ids, refs);
    if (!node.is_object()) return;
    if (node.contains("$ref")) refs.push_back(node["$ref"].get<std::string>());
    if (node.contains("id")) {
        // The kind is read from the object's own "type" alone. An object with an id but no type
        // fails the check and is filed under the empty string.
        const std::string type = node.value("type", "");
        EXPECT_FALSE(type.empty()) << node["id"];
        // insert() reports false for an id already in the set, so an id used twice within one kind
        // fails here.
        EXPECT_TRUE(ids[type].insert(node["id"].get<std::string>()).second) << node["id"];
    }
    for (const auto& [key, value] : node.items()) collect(value, ids, refs);
}

TEST(QbjExport, WritesValidQbjWithIdsAndReferences) {
    Tournament t = testing::makeSyntheticTournament({8, 24});
    // Team 3 is the fourth registration. With the tournament and the rules before it, that is
    // object 2 + 3 = 5, the one looked up below.
    t.teamExhibition[3] = 1;
    const Json file = Json::parse(serializeQbj(t).text);
    EXPECT_EQ(file["version"], "2.1.1");
    std::map<std::string, std::set<std::string>> ids;
    std::vector<std::string> refs;
    collect(file["objects"], ids, refs);
    size_t tournaments = 0;
    for (const Json& o : file["objects"]) tournaments += o["type"] == "Tournament";
    EXPECT_EQ(tournaments, 1u);
    // A reference gives an id without a kind, so the ids of the different kinds are put into one
    // set before the references are looked up.
    std::set<std::string> all;
    for (const auto& [type, set] : ids) all.insert(set.begin(), set.end());
    for (const std::string& ref : refs) EXPECT_TRUE(all.count(ref)) << ref;
    EXPECT_EQ(ids["Registration"].size(), 8u);
    EXPECT_EQ(ids["Match"].size(), 24u);
    EXPECT_EQ(ids["Pool"].size(), 4u); // the divisions

    const Json& rules = file["objects"][1];
    EXPECT_EQ(rules["type"], "ScoringRules");
    EXPECT_EQ(rules["answer_types"].size(), 3u);
    EXPECT_EQ(rules["answer_types"][0]["value"], 15);
    EXPECT_EQ(rules["answer_types"][0]["awards_bonus"], true);
    EXPECT_EQ(rules["answer_types"][2]["awards_bonus"], false);
    EXPECT_EQ(file["objects"][5]["teams"][0]["_exhibition"], true);

    // Rounds named by number, with the packet of each.
    const Json& round = file["objects"][2 + 8]["rounds"][0];
    EXPECT_EQ(round["name"], "Round 1");
    EXPECT_EQ(round["packets"][0]["name"], "Packet 1");
    const Json& match = file["objects"][2 + 8 + 1];
    EXPECT_EQ(match["type"], "Match");
    EXPECT_EQ(match["serial"], "G1");
    // The score goes as the bonus points it is made of, the form QBJ prefers, never with both.
    EXPECT_EQ(match["match_teams"][0]["bonus_points"], t.games[0].bonusPointsA);
    for (const Json& o : file["objects"]) {
        if (o["type"] != "Match") continue;
        // Comparing the two booleans for inequality is an exclusive or: a side with both fields
        // fails, and so does a side with neither.
        for (const Json& side : o["match_teams"])
            EXPECT_NE(side.contains("points"), side.contains("bonus_points")) << o["id"];
    }
    EXPECT_EQ(match["match_teams"][0]["match_players"][0]["answer_counts"].size(), 3u);
}

TEST(QbjExport, WhatQbjHasNoFieldForTravelsInExtensions) {
    Tournament t;
    t.format.allRounds = 1;
    t.format.bonusesTracked = 1;
    t.questionValues = {10, 20, -5, 0}; // not from highest to lowest
    // The team name holds a single Windows-1252 byte, while the player name is already UTF-8. The
    // first has to be converted and the second left as it is.
    t.teams = {{"Caf\xe9", "Zo\xc3\xab"}, {"Beta", "Bo"}};
    t.teamDivision = {-1, -1};
    t.teamExhibition = {0, 0};
    GameStats g;
    g.gameId = "X";
    g.round = 4;
    g.teamA = 0, g.teamB = 1;
    g.scoreA = 100, g.scoreB = 45;
    g.tossUpsHeard = 20;
    // Rows count from 1 and players from 0, so row 1 holds the team's first player. The first
    // index of tossUpsA is the place in questionValues: two answers at 20 make the 40 points.
    g.playerA[1] = 0, g.gpA[1] = 0.33, g.tossUpsA[1][1] = 2, g.pointsA[1] = 40;
    // A row with counts and no player: the team's figures still hold them.
    g.playerA[2] = -1, g.tossUpsA[0][2] = 1, g.pointsA[2] = 10;
    g.playerB[1] = 0, g.gpB[1] = 1, g.tossUpsB[0][1] = 1, g.pointsB[1] = 10;
    // Team A's score leaves 100 - 40 - 10 = 50 bonus points, so the 40 given here needs a field of
    // its own. Team B's 45 - 10 = 35 agrees with its score and needs none.
    g.bonusesHeardA = 9, g.bonusPointsA = 40; // typed in, not what the score leaves
    g.bonusesHeardB = 1, g.bonusPointsB = 35;
    t.games = {g};
    // A game naming a team the tournament does not have cannot go into the file.
    GameStats stray = g;
    stray.gameId = "Y";
    stray.teamB = 5;
    t.games.push_back(stray);
    // Nor can a game between a team and itself: a QBJ import refuses such a match.
    GameStats itself = g;
    itself.gameId = "Z";
    itself.teamB = 1, itself.teamA = 1;
    t.games.push_back(itself);

    const QbjText file = serializeQbj(t);
    // A game that cannot be written costs one line here, in the order of the games, and the rest
    // of the file is still made.
    EXPECT_EQ(file.leftOut,
              (std::vector<std::string>{
                  "Game 'Y' (round 4): names a team that is not in the tournament; left out",
                  "Game 'Z' (round 4): both sides are team 'Beta'; left out"}));
    const Json json = Json::parse(file.text);
    EXPECT_EQ(json["objects"][2]["name"], "Caf\xc3\xa9"); // Windows-1252 written as UTF-8
    EXPECT_EQ(json["objects"][2]["teams"][0]["players"][0]["name"], "Zo\xc3\xab");
    // With two teams the registrations are objects 2 and 3 and the phase is 4, which makes game X
    // object 5.
    const Json& sideA = json["objects"][5]["match_teams"][0];
    EXPECT_EQ(sideA["_bonus_points"], 40);
    EXPECT_EQ(sideA["_bonuses_heard"], 9);
    // The rounded 7 would read back as 7 / 20 = 0.35, so the exact share of 0.33 travels beside
    // it.
    EXPECT_EQ(sideA["match_players"][0]["tossups_heard"], 7); // 0.33 of 20, rounded
    EXPECT_EQ(sideA["match_players"][0]["_games_played"], 0.33);
    EXPECT_EQ(sideA["_rows_without_player"].size(), 1u);
    EXPECT_FALSE(json["objects"][5]["match_teams"][1].contains("_bonus_points"));

    // roundTrip accepts no left-out games, so only X stays. The name becomes UTF-8 because that is
    // the form the import gives back.
    t.games.resize(1);
    t.teams[0][0] = "Caf\xc3\xa9";
    const Tournament back = roundTrip(t);
    EXPECT_EQ(back.questionValues, t.questionValues);
    expectSameStandings(t, back, "extensions");
    EXPECT_EQ(back.games[0].playerA[2], -1);
    EXPECT_EQ(back.games[0].tossUpsA[0][2], 1);
}

TEST(QbjExport, ForfeitsAndMissingScores) {
    Tournament t = testing::makeSyntheticTournament({4, 6, 2, kBonusAutomatic});
    // Each of the first three games gets one special state. With four teams they are objects 7, 8
    // and 9, after the tournament, the rules, four registrations and the phase.
    t.games[0].forfeit = 1;
    t.games[1].scoreB = -1;
    t.games[2].overtime = 1, t.games[2].overtimeTossUpsA = 0, t.games[2].overtimeTossUpsB = 0;
    const Json json = Json::parse(serializeQbj(t).text);
    const Json& forfeit = json["objects"][2 + 4 + 1];
    EXPECT_FALSE(forfeit.contains("tossups_read"));
    // The forfeiting team is the second side of a game, so the mark belongs on match_teams[1].
    EXPECT_EQ(forfeit["match_teams"][1]["forfeit_loss"], true);
    EXPECT_FALSE(json["objects"][2 + 4 + 2]["match_teams"][1].contains("points"));
    EXPECT_EQ(json["objects"][2 + 4 + 3]["_overtime"], true);
    // VELK was not told how many toss-ups were read in overtime.
    EXPECT_FALSE(json["objects"][2 + 4 + 3].contains("overtime_tossups_read"));
    const Tournament back = roundTrip(t);
    expectSameStandings(t, back, "forfeits");
    // Comparing whole games shows that the missing score comes back as -1 and the overtime mark
    // with its zero counts.
    EXPECT_EQ(back.games, t.games);
}

TEST(QbjExport, ExportWritesTheFileSafely) {
    const Tournament t = testing::makeSyntheticTournament({4, 6});
    // The process id in the name keeps test runs going on at the same time from writing to the
    // same file.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("velk-qbj-export-" + std::to_string(::getpid()) + ".qbj"))
                                 .string();
    const Expected<std::vector<std::string>> written = exportQbj(t, path);
    EXPECT_TRUE(written.ok()) << written.error();
    const Expected<QbjImported> back = importQbj(path, Tournament{});
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back->tournament.games.size(), 6u);
    std::filesystem::remove(path);

    // The folder does not exist, so the file cannot be created. The failure must come back in the
    // result, not as an exception.
    const Expected<std::vector<std::string>> failed = exportQbj(t, "/nonexistent/folder/out.qbj");
    EXPECT_FALSE(failed.ok());
}

// The text is the JSON library's indented layout of itself, kept fields and fractions
// included; the file, written piece by piece, holds the same bytes.
TEST(QbjExport, TheTextIsLaidOutAsTheJsonLibraryLaysItOut) {
    Tournament t = testing::makeSyntheticTournament({40, 400});
    // Each kept field is a key with its value as JSON text. This value mixes nesting, a fraction,
    // a null, an empty object and an escaped letter, which must come out indented and as plain
    // UTF-8.
    t.extras.qbjFields = {{"info", R"({"z":[1,2.5,{"y":"caf\u00e9"}],"a":null,"e":{}})"},
                          {"start_date", "\"2026-03-07\""}};
    t.games[0].gpA[1] = 0.75; // a share no count of toss-ups heard gives
    const QbjText file = serializeQbj(t);
    // ordered_json keeps the keys in the order of the file. The plain json type would sort them,
    // and its dump could not match the text.
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(file.text);
    // dump(2) ends without a line break, and the export adds one.
    EXPECT_EQ(file.text, json.dump(2) + "\n");
    EXPECT_EQ(json["objects"][0]["info"]["z"][2]["y"], "caf\xC3\xA9");
    EXPECT_GT(file.text.size(), size_t(2) << 20); // more than one piece on its way to the file

    const std::string path = (std::filesystem::temp_directory_path() /
                              ("velk-qbj-layout-" + std::to_string(::getpid()) + ".qbj"))
                                 .string();
    ASSERT_TRUE(exportQbj(t, path).ok());
    const FileBytes written = readWholeFile(path);
    // Removed before the checks, so that a failing one does not leave the file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(written.bytes);
    EXPECT_EQ(*written.bytes, file.text);
}

// A kept field never writes a key the tournament object has already: the file would hold the
// key twice, and the last one (the kept one) would win on import.
TEST(QbjExport, AKeptFieldNeverRepeatsAKeyOfTheTournament) {
    Tournament t = testing::makeSyntheticTournament({4, 6});
    // The export writes "name" and "phases" itself, so those two kept values must be dropped.
    // "info" clashes with nothing and is written.
    t.extras.qbjFields = {{"name", "\"Kept Open\""}, {"phases", "[]"}, {"info", "\"kept\""}};
    const std::string text = serializeQbj(t).text;
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(text);
    const auto& tournament = json["objects"][0];
    EXPECT_EQ(tournament["name"], t.format.tournamentName);
    EXPECT_FALSE(tournament["phases"].empty());
    EXPECT_EQ(tournament["info"], "kept");
    // Searches the raw text, because a parsed object holds one value per key and would hide a
    // repeated one.
    EXPECT_EQ(text.find("Kept Open"), std::string::npos);
}

TEST(QbjExport, ScoringRulesSayWhetherBonusesBounceBack) {
    for (const int32_t mode : {kBonusManual, kBonusAutomatic, kBonusCombo, kBonusBouncebacks,
                               kBonusAutoBouncebacks}) {
        const Tournament t = testing::makeSyntheticTournament({4, 6, 2, mode});
        // Copied, not bound to a reference: the parsed document is a temporary that is gone at the
        // end of this statement.
        const Json rules = Json::parse(serializeQbj(t).text)["objects"][1];
        EXPECT_EQ(rules["bonuses_bounce_back"], isBouncebackMode(mode)) << mode;
    }
}

TEST(QbjExport, FractionsAreWrittenAsTheShortestDecimalThatReadsBack) {
    Tournament t = testing::makeSyntheticTournament({4, 6, 2, kBonusBouncebacks});
    t.games[0].bouncebacksHeardA = 13.0f / 3.0f;
    const std::string text = serializeQbj(t).text;
    const size_t at = text.find("\"_bouncebacks_heard\": 4.3333335");
    ASSERT_NE(at, std::string::npos);
    // The text searched for is 31 characters long, so this is the character right after it.
    // Another digit there would mean a longer decimal than needed.
    EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(text[at + 31])));
    // This is the same float widened to double and written in full.
    EXPECT_EQ(text.find("4.333333492279053"), std::string::npos);
    EXPECT_EQ(roundTrip(t).games[0].bouncebacksHeardA, t.games[0].bouncebacksHeardA);
}

TEST(QbjExport, WhatAnImportBroughtGoesOutAgain) {
    using namespace testing;
    // Ann's buzz worth 0 points, one toss-up read in overtime, notes, and tournament fields
    // VELK has no setting for.
    const std::string alpha = matchTeam("alpha", "\"bonus_points\": 30, ",
                                        {matchPlayer(refTo("ann"), 21, {{15, 1}, {10, 2}, {0, 1}})});
    const std::string beta =
        matchTeam("beta", "\"bonus_points\": 0, ", {matchPlayer(refTo("bo"), 21, {{10, 1}})});
    const std::string text = qbjFile(
        {match("M1", alpha, beta,
               "\"tossups_read\": 21, \"overtime_tossups_read\": 1, \"notes\": \"Clock reset\", ")},
        "\"start_date\": \"2026-03-07\", \"question_set\": {\"name\": \"Fall Set\"}, ");
    const Expected<QbjImported> imported = parseQbj(text, Tournament{});
    ASSERT_TRUE(imported.ok()) << imported.error();
    const Tournament& t = imported->tournament;
    const GameStats& g = t.games[0];
    // The file counts 21 toss-ups read including the one in overtime, and VELK keeps the two
    // apart: 21 - 1 = 20.
    EXPECT_EQ(g.tossUpsHeard, 20);
    EXPECT_EQ(g.extras.overtimeTossUpsRead, 1);
    EXPECT_EQ(g.extras.notes, "Clock reset");
    EXPECT_EQ(g.extras.zeroPointA[1], 1);
    // 15 + 2 x 10 + 0 from Ann's toss-ups, and 30 bonus points.
    EXPECT_EQ(g.scoreA, 65);
    // The fields stay in the order of the file, their values as compact JSON text: the space after
    // the colon in "question_set" is gone.
    EXPECT_EQ(t.extras.qbjFields,
              (std::vector<std::pair<std::string, std::string>>{
                  {"start_date", "\"2026-03-07\""}, {"question_set", "{\"name\":\"Fall Set\"}"}}));

    const Json json = Json::parse(serializeQbj(t).text);
    const Json& tournament = json["objects"][0];
    EXPECT_EQ(tournament["start_date"], "2026-03-07");
    EXPECT_EQ(tournament["question_set"]["name"], "Fall Set");
    const Json& m = json["objects"].back();
    // The overtime toss-up is added again, 20 + 1, so the match reads as it did in the file
    // imported.
    EXPECT_EQ(m["tossups_read"], 21);
    EXPECT_EQ(m["overtime_tossups_read"], 1);
    EXPECT_EQ(m["notes"], "Clock reset");
    const Json& ann = m["match_teams"][0]["match_players"][0];
    EXPECT_EQ(ann["tossups_heard"], 21);
    // The buzz worth 0 points has no column among the question values, yet it must be written,
    // after the counts that score.
    EXPECT_EQ(ann["answer_counts"].back(),
              (Json{{"number", 1}, {"answer_type", {{"$ref", "answer_type_0"}}}}));

    const Tournament back = roundTrip(t);
    EXPECT_EQ(back.games, t.games);
    EXPECT_EQ(back.extras, t.extras);
}

} // namespace
} // namespace velk
