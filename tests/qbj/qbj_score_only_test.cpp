/*
 * Checks games known by their final scores alone, without player figures, on the way in from a
 * whole QBJ file, out and back through the export, and in from a room file. What marks such a game
 * in QBJ is that its teams give points but have no match_players key. The tests follow that mark
 * in both directions and check that the score is not mistaken for bonus points.
 */
#include "qbj/qbj_export.h"
#include "qbj/qbj_games.h"
#include "qbj/qbj_import.h"
#include "model/score_only.h"
#include "qbj_fixtures.h"
#include "score_only_tournament.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace velk {
namespace {

using testing::matchTeam;
using testing::qbjFile;
using testing::refTo;

// The extra text is placed right after the points, so it must begin with a comma. No match_players
// key is written, and that absence is what the import goes by.
std::string pointsOnly(const std::string& team, int points, const std::string& more = "") {
    return "{\"team\": " + refTo(team) + ", \"points\": " + std::to_string(points) + more + "}";
}

// A match whose teams give their points and no players is a game known by its scores only;
// one that lists its players, even none, is an ordinary game.
TEST(QbjScoreOnly, AMatchWithPointsAndNoPlayersIsKnownByItsScores) {
    const std::string text = qbjFile({
        testing::match("S1", pointsOnly("alpha", 240), pointsOnly("beta", 180),
                       "\"tossups_read\": 20, "),
        testing::match("S2", pointsOnly("alpha", 150), pointsOnly("beta", 150), "\"_overtime\": true, "),
        testing::match("F1", matchTeam("alpha", "\"points\": 90, "),
                       matchTeam("beta", "\"points\": 30, ")),
    });
    const Expected<QbjImported> r = parseQbj(text, Tournament{});
    ASSERT_TRUE(r.ok()) << r.error();
    const std::vector<GameStats>& games = r->tournament.games;
    ASSERT_EQ(games.size(), 3u);
    EXPECT_TRUE(isScoreOnly(games[0]));
    EXPECT_EQ(games[0].scoreA, 240);
    EXPECT_EQ(games[0].scoreB, 180);
    EXPECT_EQ(games[0].bonusPointsA, 0) << "the score is no bonus figure";
    EXPECT_EQ(games[0].tossUpsHeard, 20);
    EXPECT_EQ(games[0].gameId, "S1");
    EXPECT_TRUE(isScoreOnly(games[1]));
    // The overtime flag of a score-only game is kept, here on a 150 to 150 tie.
    EXPECT_EQ(games[1].overtime, 1);
    EXPECT_FALSE(isScoreOnly(games[2])) << "match_players, though empty: the figures are given";
    // With an empty player list, the 90 points given for the team end up as its bonus points.
    EXPECT_EQ(games[2].bonusPointsA, 90);
}

// The export writes a score-only game as its teams' points with no players, and the import
// takes it back as the same game.
TEST(QbjScoreOnly, AScoreOnlyGameGoesOutAsPointsAndComesBackTheSame) {
    const Tournament t = testing::makeScoreOnlyTournament();
    const QbjText file = serializeQbj(t);
    // Stops if the export left anything out, since the comparison by position further down needs
    // each game to be in the file.
    ASSERT_TRUE(file.leftOut.empty());
    const nlohmann::json doc = nlohmann::json::parse(file.text);
    size_t scoreOnly = 0;
    // doc is const, so the square brackets need a key that exists. Keys that may be absent are
    // asked for with contains(), or with value() and a default, which also passes over objects
    // without a type.
    for (const nlohmann::json& object : doc["objects"]) {
        if (object.value("type", "") != "Match") continue;
        const bool noPlayers = !object["match_teams"][0].contains("match_players") &&
                               !object["match_teams"][1].contains("match_players");
        if (!noPlayers) continue;
        ++scoreOnly;
        for (const nlohmann::json& side : object["match_teams"]) {
            EXPECT_TRUE(side.contains("points"));
            // bonus_points is a figure of an ordinary game; written here it would give a bonus
            // total that nobody recorded.
            EXPECT_FALSE(side.contains("bonus_points"));
        }
    }
    size_t marked = 0;
    for (const GameStats& g : t.games) marked += isScoreOnly(g) ? 1 : 0;
    // The matches written without players must be as many as the games marked in the set, so a
    // score-only game exported with an empty player list would show up here.
    EXPECT_EQ(scoreOnly, marked);
    const Expected<QbjImported> back = parseQbj(file.text, Tournament{});
    ASSERT_TRUE(back.ok()) << back.error();
    ASSERT_EQ(back->tournament.games.size(), t.games.size());
    // Games are paired by position, so the set has to hold them in the order in which the export
    // lists them; the round is compared for each pair.
    for (size_t i = 0; i < t.games.size(); ++i) {
        const GameStats& a = t.games[i];
        const GameStats& b = back->tournament.games[i];
        EXPECT_EQ(isScoreOnly(b), isScoreOnly(a)) << i;
        EXPECT_EQ(b.scoreA, a.scoreA) << i;
        EXPECT_EQ(b.scoreB, a.scoreB) << i;
        EXPECT_EQ(b.round, a.round) << i;
        EXPECT_EQ(b.tossUpsHeard, a.tossUpsHeard) << i;
    }
}

// A room file with the final scores only goes in through Import Games as such a game.
TEST(QbjScoreOnly, ARoomFileWithScoresOnlyGivesAScoreOnlyGame) {
    Tournament t;
    t.teams = {{"Alpha", "Ann"}, {"Beta", "Bo"}};
    t.teamDivision = {-1, -1};
    t.teamExhibition = {0, 0};
    const RoomBatch batch = parseRoomFiles({{"room.qbj", R"({"_round": 3, "match_teams": [
        {"team": {"name": "Alpha"}, "points": 210}, {"team": {"name": "Beta"}, "points": 140}]})"}});
    // No name choices are needed, because both teams of the file are already in the set under the
    // same names.
    const RoomImportResult r = importRoomGames(t, batch, NameChoices{}, RoomImportOptions{});
    // The message is built only when the check fails, and then shows the importer's first result
    // line.
    ASSERT_EQ(r.importedGames, 1) << roomResultLines(r)[0];
    ASSERT_EQ(t.games.size(), 1u);
    EXPECT_TRUE(isScoreOnly(t.games[0]));
    EXPECT_EQ(t.games[0].round, 3);
    EXPECT_EQ(t.games[0].scoreA, 210);
    EXPECT_EQ(t.games[0].scoreB, 140);
    // 210 is kept as the score and does not appear a second time as bonus points.
    EXPECT_EQ(t.games[0].bonusPointsA, 0);
}

} // namespace
} // namespace velk
