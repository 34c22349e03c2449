/*
 * Checks how QBJ files from game rooms are taken into a tournament that already has teams. Files
 * are parsed into a batch, names the tournament lacks are listed, choices settle those names, and
 * importRoomGames then adds, replaces, skips or refuses, with result rows that tell what happened.
 * The unknown names must be taken from the same batch and tournament before the import, since the
 * choices are built from them. Other tests cover the name matching underneath and the rules that
 * find a round when the file gives none.
 */
#include "qbj/qbj_games.h"

#include "files/name_match.h"
#include "room_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace velk {
namespace {

// VELK_TEST_DATA has to be a string literal set by the build, as it is joined to the rest of the
// path at compile time.
const std::string kRoomExample = VELK_TEST_DATA "/qbj/room-match-example.qbj";

// The room tournament with River Gold (Ike Bell) last.
Tournament roomTournament() {
    // The tests count on the order of teams: Lakeview A is 0, Hill Prep is 1 and River Gold, added
    // last, is 3.
    Tournament t = testing::roomTournament();
    testing::addTeam(t, {"River Gold", "Ike Bell"});
    return t;
}

// A reader app's game: Ana Ruiz answers one toss-up at `value` for team a, with 10 bonus points.
std::string roomMatch(const std::string& fields, const std::string& a = "Lakeview A",
                      const std::string& b = "Hill Prep", int value = 10,
                      const std::string& player = "Ana Ruiz") {
    // The fields go in right after the opening brace, so each must end with a comma. By default
    // side a scores 10 + 10 = 20, and side b has no players and scores 0.
    return "{" + fields + R"("tossups_read": 20, "match_teams": [
      {"team": {"name": ")" + a + R"("}, "bonus_points": 10, "match_players": [
        {"player": {"name": ")" + player + R"("}, "tossups_heard": 20,
         "answer_counts": [{"answer": {"value": )" + std::to_string(value) + R"(}, "number": 1}]}]},
      {"team": {"name": ")" + b + R"("}, "bonus_points": 0, "match_players": []}]})";
}

RoomImportResult importTexts(Tournament& t, const std::vector<std::string>& texts,
                             RoomImportOptions options = {}, bool addTeams = false) {
    // The texts are named file1.qbj, file2.qbj and so on under a made-up folder. Nothing is read
    // from disk, since the contents are handed over with the names.
    std::vector<std::pair<std::string, std::string>> files;
    for (size_t i = 0; i < texts.size(); ++i)
        files.emplace_back("/rooms/file" + std::to_string(i + 1) + ".qbj", texts[i]);
    const RoomBatch batch = parseRoomFiles(files);
    // The unknown names are worked out against the tournament as it is before the import. Unless
    // addTeams is set, a team it lacks stays unsettled and its file is refused.
    return importRoomGames(t, batch, addingChoices(unknownNames(batch, t), addTeams), options);
}

TEST(NameMatch, ExactFirstThenIgnoringCaseAndSurroundingSpaces) {
    Tournament t;
    // The list holds names equal but for case (1 and 2), names equal but for case and spaces (5, 6
    // and 7) and exact doubles (8 and 9). The numbers expected below are places in this list.
    t.teams = {{"Alpha"}, {"ALPHA B"}, {"alpha b"}, {" Gamma "}, {"Delta"},
               {"Cedar "},  {"cedar"},   {"Cedar"},   {"Oak"},     {"Oak"}};
    const struct {
        const char* name;
        int32_t team;
        int32_t first, second; // the two named when ambiguous
    } cases[] = {
        {"Alpha", 0, -1, -1},    {"alpha", 0, -1, -1},   {"  ALPHA\t", 0, -1, -1},
        {"alpha b", 2, -1, -1},  {" Gamma ", 3, -1, -1}, {"Gamma", 3, -1, -1}, // exact wins
        {"Cedar", 7, -1, -1},    {"cedar", 6, -1, -1},   {"Cedar ", 5, -1, -1},
        {"Alpha B", -1, 1, 2},   {"CEDAR", -1, 5, 6},    {" cedar", -1, 5, 6}, // two loosely
        {"Oak", -1, 8, 9},       {"OAK", -1, 8, 9},                            // two exactly
        {"Delt", -1, -1, -1},    {"Alpha  B", -1, -1, -1}, {"", -1, -1, -1},
    };
    // A few names are searched in place, more through an index: the same answers either way.
    for (const int padding : {0, 20}) {
        // The padding goes at the end, so the places expected stay the same while the list grows
        // from 10 names to 30.
        Tournament padded = t;
        for (int i = 0; i < padding; ++i) padded.teams.push_back({"Other " + std::to_string(i)});
        for (const auto& c : cases) {
            const NameMatch m = matchTeamName(padded, c.name);
            EXPECT_EQ(m.index, c.team) << c.name << ", " << padded.teams.size() << " teams";
            // An ambiguous name and an unknown one both give index -1. What tells them apart is
            // that the ambiguous one also names the first two candidates.
            EXPECT_EQ(m.ambiguous(), c.first >= 0) << c.name;
            EXPECT_EQ(m.first, c.first) << c.name;
            EXPECT_EQ(m.second, c.second) << c.name;
        }
    }

    // Entry 0 of a roster is the team's own name, so players are numbered from the entry after it:
    // "ann lee" is entry 2 and player 1.
    const std::vector<std::string> roster = {"Team", "Ann Lee", "ann lee", "Bo"};
    EXPECT_EQ(matchPlayerName(roster, "ann lee").index, 1);
    EXPECT_EQ(matchPlayerName(roster, "bo ").index, 2);
    // With the space at its end this equals neither spelling exactly, and loosely it equals both.
    EXPECT_TRUE(matchPlayerName(roster, "ANN LEE ").ambiguous());
    EXPECT_FALSE(matchPlayerName(roster, "Team").found()); // the team's name is no player
    EXPECT_FALSE(matchPlayerName({"Team"}, "Bo").found());

    // Messages count from 1: places 5 and 6 of the list are called team 6 and team 7.
    EXPECT_EQ(ambiguousTeamText(t, "CEDAR", matchTeamName(t, "CEDAR")),
              "team 'CEDAR' is ambiguous: it could be team 6 'Cedar ' or team 7 'cedar' of the "
              "tournament; give them names that differ in more than letter case and surrounding "
              "spaces");
    EXPECT_EQ(ambiguousPlayerText(roster, "ANN LEE", matchPlayerName(roster, "ANN LEE")),
              "player 'ANN LEE' is ambiguous: it could be player 1 'Ann Lee' or player 2 "
              "'ann lee' of team 'Team'; give them names that differ in more than letter case "
              "and surrounding spaces");
}

// Teams and players appended to the tournament while its names are matched are matched too.
TEST(NameMatch, TournamentNamesTakeInWhatIsAppended) {
    Tournament t;
    t.teams = {{"Alpha", "Ann"}};
    // Made while there is one team. The look-ups below must see teams and players added later,
    // without the object being made again.
    TournamentNames names(t);
    EXPECT_FALSE(names.team("beta").found());
    EXPECT_FALSE(names.player(0, "bo").found());
    // Growing the vector may move the teams in memory, so the matcher cannot rely on pointers to
    // the rosters it saw before.
    t.teams.push_back({"Beta"});
    t.teams[0].push_back("Bo");
    EXPECT_EQ(names.team("beta").index, 1);
    EXPECT_EQ(names.player(0, "bo").index, 1);
    t.teams.push_back({"BETA"});
    t.teams[0].push_back("BO");
    // The exact spelling still finds its team after "BETA" has joined. Only a spelling that fits
    // both loosely becomes ambiguous.
    EXPECT_EQ(names.team("Beta").index, 1);
    EXPECT_TRUE(names.team("beta").ambiguous());
    EXPECT_TRUE(names.player(0, "bO").ambiguous());
    // Past a few names the list is indexed: what was matched before still is.
    for (int i = 0; i < 20; ++i) t.teams.push_back({"Other " + std::to_string(i)});
    // Alpha, Beta and BETA take places 0 to 2, so "Other 19" is at 3 + 19 = 22.
    EXPECT_EQ(names.team("other 19").index, 22);
    EXPECT_EQ(names.team("Beta").index, 1);
    EXPECT_TRUE(names.team("beta").ambiguous());
}

TEST(RoomGames, ReaderAppExampleGoesIntoATournamentWithItsTeams) {
    Tournament t = roomTournament();
    const RoomBatch batch = readRoomFiles({kRoomExample});
    // With no unknown names there is nothing to settle, and the import can be given empty choices.
    EXPECT_TRUE(unknownNames(batch, t).empty());
    const RoomImportResult r = importRoomGames(t, batch, {}, {});
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0].file, "room-match-example.qbj");
    EXPECT_EQ(r.rows[0].match, "Round 4: Lakeview A vs Hill Prep");
    EXPECT_EQ(r.rows[0].outcome, RoomOutcome::Imported) << r.rows[0].detail;
    // The detail of an imported game gives its Id, which comes from the match's serial, or says
    // that it has none.
    EXPECT_EQ(r.rows[0].detail, "no Id");
    ASSERT_EQ(t.games.size(), 1u);
    EXPECT_EQ(t.teams, roomTournament().teams); // nobody added

    const GameStats& g = t.games[0];
    EXPECT_EQ(g.round, 4);
    EXPECT_EQ(g.teamA, 0);
    EXPECT_EQ(g.teamB, 1);
    // Of the 190 points 110 are bonus points, which leaves 80 from toss-ups.
    EXPECT_EQ(g.scoreA, 190);
    EXPECT_EQ(g.scoreB, 165);
    EXPECT_EQ(g.bonusPointsA, 110);
    EXPECT_EQ(g.bonusesHeardA, 8);
    EXPECT_EQ(g.tossUpsHeard, 20); // 21 read, 1 of them in overtime
    EXPECT_EQ(g.overtime, 1);
    EXPECT_EQ(g.extras.overtimeTossUpsRead, 1);
    // Rows start at 1, so entry 0 is not a player and stays 0. Players are numbered from 0, and -1
    // marks an empty row.
    EXPECT_EQ(g.playerA, (RowArray<int32_t>{0, 0, 1, 2, 3, -1, -1, -1, -1}));
    // The rows follow the order of the file, not of the roster: the first player of the roster
    // sits in row 3.
    EXPECT_EQ(g.playerB, (RowArray<int32_t>{0, 1, 2, 0, -1, -1, -1, -1, -1}));
    EXPECT_EQ(g.gpA[1], 1.0);
    EXPECT_EQ(g.tossUpsA[0][1], 2);
    EXPECT_EQ(g.tossUpsA[2][1], 1);
    EXPECT_EQ(g.pointsA[1], 55);
    EXPECT_EQ(g.pointsB[3], 0); // Gus Hart: 10 - 2 x 5
    // Cleo Park's buzz worth 0 points is kept apart from the columns.
    EXPECT_EQ(g.extras.zeroPointA, (RowArray<int32_t>{0, 0, 0, 1, 0, 0, 0, 0, 0}));
}

TEST(RoomGames, EveryFormOfFileGivesItsMatch) {
    // One match carries its own round and the other does not. The second is used where a
    // surrounding round object or its name has to supply the 2.
    const std::string m = roomMatch(R"("_round": 2, )");
    const std::string unnumbered = roomMatch("");
    const struct {
        const char* form;
        std::string text;
    } cases[] = {
        {"bare match", m},
        {"envelope", R"({"version": "2.1.1", "objects": [{"type": "Match", )" + m.substr(1) + "]}"},
        {"envelope with a round",
         R"({"version": "2.1.1", "objects": [{"type": "Round", "name": "Round 2", "matches": [)" +
             unnumbered + "]}]}"},
        {"whole tournament",
         R"({"version": "2.1.1", "objects": [{"type": "Tournament", "name": "Cup", "phases": [
            {"name": "Prelims", "rounds": [{"name": "2", "matches": [)" + unnumbered + "]}]}]}]}"},
        {"bare tournament",
         R"({"type": "Tournament", "name": "Cup", "phases": [
            {"name": "Prelims", "rounds": [{"name": "Round 2", "matches": [)" + unnumbered + "]}]}]}"},
        {"array", "[" + m + "]"},
        {"early form", R"({"version": "0.5", "objects": [{"type": "tournament", "name": "Cup",
           "matches": [{"round": 2, "tossups": 20, "match_teams": [
             {"team": {"name": "Lakeview A"}, "points": 20, "match_players": [
               {"player": {"name": "Ana Ruiz"}, "tossups_heard": 20,
                "answer_counts": [{"value": 10, "number": 1}]}]},
             {"team": {"name": "Hill Prep"}, "points": 0, "match_players": []}]}]}]})"},
    };
    // Each form describes the same game, so the same checks hold for the different files.
    for (const auto& c : cases) {
        Tournament t = roomTournament();
        const RoomImportResult r = importTexts(t, {c.text});
        ASSERT_EQ(r.rows.size(), 1u) << c.form;
        EXPECT_EQ(r.rows[0].outcome, RoomOutcome::Imported) << c.form << ": " << r.rows[0].detail;
        ASSERT_EQ(t.games.size(), 1u) << c.form;
        EXPECT_EQ(t.games[0].round, 2) << c.form;
        EXPECT_EQ(t.games[0].scoreA, 20) << c.form;
        // The early form gives only the total of 20. Ana's one toss-up at 10 is taken off, and the
        // 10 left over are the bonus points.
        EXPECT_EQ(t.games[0].bonusPointsA, 10) << c.form;
        // Column 1 is the value 10 and row 1 is Ana Ruiz.
        EXPECT_EQ(t.games[0].tossUpsA[1][1], 1) << c.form;
    }
}

TEST(RoomGames, AFileThatCannotBeTakenIsRefusedWithItsReason) {
    // Each text fails for one reason, and the detail is the part of the message that must name it.
    const struct {
        const char* why;
        std::string text;
        const char* detail;
    } cases[] = {
        {"no round", roomMatch(""), "round missing"},
        {"unknown team", roomMatch(R"("_round": 1, )", "Lakeview A", "Nowhere High"),
         "team 'Nowhere High' not in the tournament"},
        {"unused value", roomMatch(R"("_round": 1, )", "Lakeview A", "Hill Prep", 20),
         "value 20 not used by this tournament"},
        {"same team twice", roomMatch(R"("_round": 1, )", "Lakeview A", "lakeview a"),
         "both sides are team 'Lakeview A'"},
        {"individual mode",
         R"({"_round": 1, "match_teams": [{"team": {"name": "Ana"}}, {"team": {"name": "Ben"}},
            {"team": {"name": "Cleo"}}]})",
         "it has 3 teams"},
        {"not JSON", "{\"_round\": ", "not valid JSON"},
        {"no match", R"({"name": "lunch menu"})", "holds no match"},
    };
    for (const auto& c : cases) {
        Tournament t = roomTournament();
        const RoomImportResult r = importTexts(t, {c.text});
        // Even a file that is not JSON or holds no match gets a row, so no file vanishes from the
        // results.
        ASSERT_EQ(r.rows.size(), 1u) << c.why;
        EXPECT_EQ(r.rows[0].outcome, RoomOutcome::Refused) << c.why;
        EXPECT_NE(r.rows[0].detail.find(c.detail), std::string::npos)
            << c.why << ": " << r.rows[0].detail;
        EXPECT_EQ(r.refusedFiles, 1);
        // A refusal must leave the tournament as it was, with neither a game nor a new name from
        // the file.
        EXPECT_TRUE(t.games.empty()) << c.why;
        EXPECT_EQ(t.teams, roomTournament().teams) << c.why;
    }
}

TEST(RoomGames, ANameTooLongForTheTournamentFileRefusesItsFile) {
    // 70,000 characters is above the limit of 65,536 named in the message.
    const std::string longName(70000, 'x');
    // The long name is tried first as a team and then as a player.
    for (const bool team : {true, false}) {
        Tournament t = roomTournament();
        const std::string text =
            team ? roomMatch(R"("_round": 1, )", "Lakeview A", longName)
                 : roomMatch(R"("_round": 1, )", "Lakeview A", "Hill Prep", 10, longName);
        // Unknown teams may be added here, so the length is the only thing left to refuse the file
        // for.
        const RoomImportResult r = importTexts(t, {text}, {}, true);
        ASSERT_EQ(r.rows.size(), 1u);
        EXPECT_EQ(r.rows[0].outcome, RoomOutcome::Refused);
        EXPECT_NE(r.rows[0].detail.find("is longer than 65,536 characters"), std::string::npos);
        EXPECT_EQ(t.teams, roomTournament().teams);
    }
}

TEST(RoomGames, EachFileGoesInWholeOrNotAtAll) {
    Tournament t = roomTournament();
    // The first match would add a player; the second uses a value the tournament lacks.
    const std::string refused = "[" + roomMatch(R"("_round": 1, )", "Lakeview A", "Hill Prep", 10, "Zed New") +
                                ", " + roomMatch(R"("_round": 2, )", "Lakeview A", "River Gold", 20) + "]";
    const std::string taken = roomMatch(R"("_round": 3, )", "River Gold", "Hill Prep", 10, "Ike Bell");
    const RoomImportResult r = importTexts(t, {refused, taken});
    ASSERT_EQ(r.rows.size(), 2u);
    // The refused file gives one row, not one per match, and the row names the match that caused
    // it: the second, in round 2.
    EXPECT_EQ(r.rows[0].outcome, RoomOutcome::Refused);
    EXPECT_EQ(r.rows[0].match, "Round 2: Lakeview A vs River Gold");
    EXPECT_EQ(r.rows[1].outcome, RoomOutcome::Imported);
    EXPECT_EQ(r.refusedFiles, 1);
    // The count covers what really went in. Zed New belonged to the refused file and does not show
    // up in it.
    EXPECT_EQ(r.addedPlayers, 0);
    ASSERT_EQ(t.games.size(), 1u);
    EXPECT_EQ(t.games[0].round, 3);
    // Lakeview A has four players before the import as well.
    EXPECT_EQ(t.playerCount(0), 4); // Zed New was not added
}

TEST(RoomGames, AGameAlreadyThereIsSkippedUnlessReplaced) {
    for (const bool replace : {false, true}) {
        Tournament t = roomTournament();
        GameStats there;
        there.round = 2;
        // A round and a pair of teams identify a game whichever side each team is on, so the
        // file's Lakeview A against Hill Prep meets this one.
        there.teamA = 1; // the same two teams the other way round
        there.teamB = 0;
        there.scoreA = 100;
        t.games.push_back(there);
        RoomImportOptions options;
        options.replace = replace;
        const RoomImportResult r = importTexts(t, {roomMatch(R"("_round": 2, )")}, options);
        ASSERT_EQ(r.rows.size(), 1u);
        ASSERT_EQ(t.games.size(), 1u);
        if (replace) {
            EXPECT_EQ(r.rows[0].outcome, RoomOutcome::Replaced);
            EXPECT_EQ(r.rows[0].detail, "no Id");
            // The replacement takes over the sides of the file, so Lakeview A is now the first
            // team.
            EXPECT_EQ(t.games[0].teamA, 0);
            EXPECT_EQ(t.games[0].scoreA, 20);
        } else {
            EXPECT_EQ(r.rows[0].outcome, RoomOutcome::Skipped);
            EXPECT_EQ(r.rows[0].detail, "already in the tournament (no Id)");
            // The whole game is compared: a skipped match changes nothing in the game it met.
            EXPECT_EQ(t.games[0], there);
        }
    }
    // The same game twice in one batch goes in once.
    Tournament t = roomTournament();
    const std::string m = roomMatch(R"("_round": 2, )");
    const RoomImportResult r = importTexts(t, {m, m});
    EXPECT_EQ(t.games.size(), 1u);
    // The second file meets the game that the first one added moments before.
    EXPECT_EQ(r.rows[1].outcome, RoomOutcome::Skipped);
}

// The game a match meets is the first of its round and teams: in the tournament, then among
// those the batch adds before it, in this file or an earlier one.
TEST(RoomGames, AMatchMeetsTheFirstGameOfItsRoundAndTeams) {
    const std::string round2 = roomMatch(R"("_round": 2, "serial": "R2", )");
    // The teams are the other way round here, and there is no serial, so this game shows as having
    // no Id.
    const std::string round3 = roomMatch(R"("_round": 3, )", "Hill Prep", "Lakeview A");
    const struct {
        const char* what;
        bool gamesThere; // the tournament has two games of round 2 between the two teams
        bool replace;
        std::vector<std::string> texts;
        // One detail per match, in the order of the files and of the matches within them.
        std::vector<std::string> details;
    } cases[] = {
        // Each game named by its Id, as Game Entry shows it.
        {"two there, skipped", true, false, {round2}, {"already in the tournament (Id 8)"}},
        {"two there, replaced", true, true, {round2}, {"Id R2"}},
        {"twice in a file", false, false, {"[" + round2 + ", " + round3 + ", " + round2 + "]"},
         {"Id R2", "already in the tournament (an earlier match of this file)", "no Id"}},
        {"twice in a file, replaced", false, true, {"[" + round3 + ", " + round3 + "]"},
         {"no Id", "no Id"}},
        {"in a later file", false, false, {round3, round2, round3},
         {"no Id", "Id R2", "already in the tournament (no Id)"}},
    };
    for (const auto& c : cases) {
        Tournament t = roomTournament();
        if (c.gamesThere)
            for (const int32_t first : {1, 0}) {
                GameStats g;
                g.round = 2;
                g.teamA = first;
                g.teamB = 1 - first;
                // The loop runs with 1 and then 0, so the first game gets Id 8 and the second Id
                // 7. The expected "Id 8" thus shows that the place in the list decides, not the
                // lower Id.
                g.gameId = std::to_string(7 + first);
                t.games.push_back(g);
            }
        RoomImportOptions options;
        options.replace = c.replace;
        const RoomImportResult r = importTexts(t, c.texts, options);
        std::vector<std::string> details;
        for (const RoomResultRow& row : r.rows) details.push_back(row.detail);
        // Comparing the whole list checks the number of rows and their order along with the texts.
        EXPECT_EQ(details, c.details) << c.what;
    }
}

TEST(RoomGames, TheFilesRoundWinsOverTheOneChosen) {
    Tournament t = roomTournament();
    RoomImportOptions options;
    // The chosen round serves only a match without its own: the first file stays in round 2 and
    // the second goes to round 7.
    options.round = 7;
    importTexts(t, {roomMatch(R"("_round": 2, )"), roomMatch("", "River Gold", "Hill Prep")},
                options);
    ASSERT_EQ(t.games.size(), 2u);
    EXPECT_EQ(t.games[0].round, 2);
    EXPECT_EQ(t.games[1].round, 7);
}

TEST(RoomGames, TheRoundOfAFileNamingNoneComesFromItsNameElseItsPacket) {
    // The word counts in any letter case, at the start of a word, with a number right after it or
    // after one space, underscore or hyphen. The folder is not part of these names.
    const struct {
        const char* name;
        std::optional<int32_t> round;
    } names[] = {
        {"Round 01_Asia A_Missouri C.qbj", 1},
        {"Team A_Team B_Round_4.qbj", 4},
        {"ROUND-12 room 3.qbj", 12},
        {"round7.qbj", 7},
        {"Semis_round 3_Hall.qbj", 3},
        {"Round  2.qbj", std::nullopt},          // two spaces: no number after the word
        {"Playground_3.qbj", std::nullopt},      // 'round' ends a longer word
        {"Roundabout 5.qbj", std::nullopt},      // and here begins one
        {"Round A then Round 6.qbj", 6},         // the first word followed by a number
        {"Lakeview A_Hill Prep.qbj", std::nullopt},
        {"Round 99999999999.qbj", std::nullopt}, // more than any round
    };
    for (const auto& n : names) EXPECT_EQ(roundInFileName(n.name), n.round) << n.name;

    Tournament t = roomTournament();
    // The place in the list gives the round, counted from 1: "Packet A" is round 1 and " Packet C
    // " is round 3.
    t.packetNames = {"Packet A", "", " Packet C ", "Packet D", "Packet D"};
    EXPECT_EQ(roundOfPacket(t, "Packet A"), 1);
    EXPECT_EQ(roundOfPacket(t, "Packet C"), 3); // spaces around it do not count
    EXPECT_EQ(roundOfPacket(t, "Packet D"), std::nullopt); // two rounds: neither
    // The second entry is empty, yet an empty packet name does not pick round 2.
    EXPECT_EQ(roundOfPacket(t, ""), std::nullopt);
    // Unlike team names, packet names must agree in letter case.
    EXPECT_EQ(roundOfPacket(t, "packet a"), std::nullopt);

    // The file's own round first, then the one chosen, then the name, then the packet.
    const std::string packetC = R"("packets": "Packet C", )";
    const struct {
        const char* what;
        const char* file;
        std::string fields;
        std::optional<int32_t> chosen;
        // Switches both fallbacks. In the "rule off" case the name would give 5 and the packet 3,
        // and the match is still refused.
        bool fromName;
        std::optional<int32_t> round; // none: refused for want of a round
    } cases[] = {
        {"file's own", "Round 5.qbj", R"("_round": 2, )" + packetC, 9, true, 2},
        {"chosen", "Round 5.qbj", packetC, 9, true, 9},
        {"name", "Round 5.qbj", packetC, std::nullopt, true, 5},
        {"packet", "Lakeview A_Hill Prep.qbj", packetC, std::nullopt, true, 3},
        {"rule off", "Round 5.qbj", packetC, std::nullopt, false, std::nullopt},
        {"nothing", "Lakeview A_Hill Prep.qbj", R"("packets": "Packet Q", )", std::nullopt,
         true, std::nullopt},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh copy, as a game left by an earlier case would be met in
        // the same round.
        Tournament with = t;
        RoomImportOptions options;
        options.round = c.chosen;
        options.roundFromName = c.fromName;
        const RoomBatch batch =
            parseRoomFiles({{std::string("/rooms/") + c.file, roomMatch(c.fields)}});
        const RoomImportResult r = importRoomGames(with, batch, {}, options);
        ASSERT_EQ(r.rows.size(), 1u) << c.what;
        if (!c.round) {
            EXPECT_EQ(r.rows[0].outcome, RoomOutcome::Refused) << c.what;
            EXPECT_NE(r.rows[0].detail.find("round missing"), std::string::npos) << c.what;
            // A refused match adds no game, so the checks below would have nothing to look at.
            continue;
        }
        ASSERT_EQ(with.games.size(), 1u) << c.what << ": " << r.rows[0].detail;
        EXPECT_EQ(with.games[0].round, *c.round) << c.what;
        // The row shows the round that was settled on, even where the file itself gives none.
        EXPECT_EQ(r.rows[0].match, "Round " + std::to_string(*c.round) +
                                       ": Lakeview A vs Hill Prep")
            << c.what;
    }
    // Why none was found, with the packet the file names.
    Tournament none = t;
    RoomImportOptions options;
    options.roundFromName = true;
    const RoomImportResult r = importRoomGames(
        none, parseRoomFiles({{"/rooms/a.qbj", roomMatch(R"("packets": "Packet Q", )")}}), {},
        options);
    ASSERT_EQ(r.rows.size(), 1u);
    // The message lists each place that was tried, in the order of the rules, and ends with what
    // the user can do.
    EXPECT_EQ(r.rows[0].detail,
              "round missing: the file names no round, its name has no 'Round' and a number, "
              "and its packet 'Packet Q' is no one entry of Packet Names; choose one for the "
              "import");
}

TEST(RoomGames, AForfeitPutsTheTeamThatDidNotForfeitFirst) {
    Tournament t = roomTournament();
    importTexts(t, {R"({"_round": 3, "match_teams": [
        {"team": {"name": "Lakeview A"}, "forfeit_loss": true}, {"team": {"name": "Hill Prep"}}]})"});
    ASSERT_EQ(t.games.size(), 1u);
    // The file lists Lakeview A first, but it is the team that forfeited. The sides are swapped,
    // so Hill Prep, team 1, becomes team A.
    EXPECT_EQ(t.games[0].forfeit, 1);
    EXPECT_EQ(t.games[0].teamA, 1);
    EXPECT_EQ(t.games[0].teamB, 0);
}

TEST(RoomGames, UnknownNamesAreListedOnceAndSettledByTheChoices) {
    Tournament t = roomTournament();
    // "Hill Prep Academy" is unknown although Hill Prep exists: names that differ in more than
    // case and surrounding spaces do not match.
    const std::string a = roomMatch(R"("_round": 1, )", "Lakeview A", "Hill Prep Academy", 10, "Zed");
    const std::string b = roomMatch(R"("_round": 2, )", "Lakeview A", "Hill Prep Academy", 10, "Zed");
    const std::string c = roomMatch(R"("_round": 3, )", "New Town", "River Gold", 10, "Nia");
    const RoomBatch batch = parseRoomFiles({{"a.qbj", a}, {"b.qbj", b}, {"c.qbj", c}});
    // A name met in two files is listed once. The number is the team a player belongs to, or -1
    // for the name of a team. Nia is not listed, because her team is itself unknown.
    EXPECT_EQ(unknownNames(batch, t),
              (std::vector<UnknownName>{{0, "Zed"}, {-1, "Hill Prep Academy"}, {-1, "New Town"}}));

    // Teams are looked up by the name in the file, players by team number and name. The value is
    // the place of the team or player meant, or a constant that says to add or refuse it.
    NameChoices choices;
    choices.teams["Hill Prep Academy"] = 1; // it is Hill Prep
    choices.teams["New Town"] = kAddName;
    choices.players[{0, "Zed"}] = 1; // it is Ben Okafor
    const RoomImportResult r = importRoomGames(t, batch, choices, {});
    EXPECT_EQ(r.importedGames, 3);
    EXPECT_EQ(r.addedTeams, 1);
    // No choice names Nia: she comes in with the team that is added.
    EXPECT_EQ(r.addedPlayers, 1); // Nia, on the new team
    ASSERT_EQ(t.games.size(), 3u);
    EXPECT_EQ(t.games[0].teamB, 1);
    // The row holds the player chosen for "Zed", number 1 on the roster, and no new player is made
    // for him.
    EXPECT_EQ(t.games[0].playerA[1], 1);
    EXPECT_EQ(t.games[1].teamB, 1);
    ASSERT_EQ(t.teams.size(), 5u);
    EXPECT_EQ(t.teams[4], (std::vector<std::string>{"New Town", "Nia"}));
    // Divisions and exhibition marks are lists beside the teams, so each must grow with them or
    // the new team's place would lie past their end.
    EXPECT_EQ(t.teamDivision.size(), 5u);
    EXPECT_EQ(t.teamExhibition.size(), 5u);
    EXPECT_EQ(t.games[2].teamA, 4);

    // Refusing a player refuses the file that names him.
    Tournament u = roomTournament();
    NameChoices refuse;
    refuse.players[{0, "Zed"}] = kRefuseName;
    // The team is settled here, which leaves the refused player as the reason for the refusal.
    refuse.teams["Hill Prep Academy"] = 1;
    const RoomImportResult s = importRoomGames(u, parseRoomFiles({{"a.qbj", a}}), refuse, {});
    ASSERT_EQ(s.rows.size(), 1u);
    EXPECT_EQ(s.rows[0].detail, "player 'Zed' of team 'Lakeview A' not in the tournament");
}

TEST(RoomGames, ANameThatCouldBeEitherOfTwoRefusesItsFile) {
    // Three Cedars told apart only by case and spaces; Lakeview A has Ana Ruiz twice as well.
    Tournament base = roomTournament();
    // The new teams take places 4, 5 and 6, after the four of the room tournament, and the
    // messages call the first two team 5 and team 6.
    for (const char* name : {"Cedar ", "cedar", "Cedar"})
        testing::addTeam(base, {name, "Ike Bell"});
    // With four players there before, this is player 5 in the message.
    base.teams[0].push_back("ana ruiz");
    const struct {
        const char* team;
        const char* player;
        const char* detail; // empty: imported
        int32_t teamA;
    } cases[] = {
        {"CEDAR", "Ike Bell",
         "team 'CEDAR' is ambiguous: it could be team 5 'Cedar ' or team 6 'cedar' of the "
         "tournament; give them names that differ in more than letter case and surrounding "
         "spaces",
         -1},
        {"Cedar", "Ike Bell", "", 6}, // the one of exactly that name
        {"Lakeview A", "ANA RUIZ",
         "player 'ANA RUIZ' is ambiguous: it could be player 1 'Ana Ruiz' or player 5 "
         "'ana ruiz' of team 'Lakeview A'; give them names that differ in more than letter "
         "case and surrounding spaces",
         -1},
        {"Lakeview A", "ana ruiz", "", 0},
    };
    for (const auto& c : cases) {
        Tournament t = base;
        const std::string text = roomMatch(R"("_round": 1, )", c.team, "Hill Prep", 10, c.player);
        const RoomBatch batch = parseRoomFiles({{"room.qbj", text}});
        // Nothing to settle: the name is no unknown one, whatever the choices could say.
        EXPECT_EQ(unknownNames(batch, t), std::vector<UnknownName>{}) << c.team;
        // The choices would add whatever is unknown. An ambiguous name must still refuse the file,
        // as adding it would make yet another team or player of nearly the same name.
        const RoomImportResult r =
            importRoomGames(t, batch, addingChoices(unknownNames(batch, t), true), {});
        ASSERT_EQ(r.rows.size(), 1u);
        // An empty detail in the table marks a case that is imported, and its row then says "no
        // Id".
        EXPECT_EQ(r.rows[0].detail, *c.detail ? c.detail : "no Id") << c.team;
        EXPECT_EQ(t.teams, base.teams) << c.team; // nothing added either way
        if (c.teamA < 0) {
            EXPECT_EQ(r.rows[0].outcome, RoomOutcome::Refused);
            EXPECT_TRUE(t.games.empty());
        } else {
            ASSERT_EQ(t.games.size(), 1u);
            EXPECT_EQ(t.games[0].teamA, c.teamA);
        }
    }
}

// A room file's figures that no game can have go in as the file gives them; the match's line
// says what Game Entry would warn of.
TEST(RoomGames, GamesThatCannotBeTrueAreImportedWithWarnings) {
    // Lakeview A's rows, then Hill Prep's, of a round 1 match of `read` toss-ups.
    auto match = [](const std::string& rowsA, const std::string& rowsB,
                    const std::string& read = "20") {
        // Both sides have 0 bonus points, so the rows alone decide the score. The toss-ups read
        // are passed as text and go into the JSON as they are.
        return R"({"_round": 1, "tossups_read": )" + read + R"(, "match_teams": [
          {"team": {"name": "Lakeview A"}, "bonus_points": 0, "match_players": [)" + rowsA + R"(]},
          {"team": {"name": "Hill Prep"}, "bonus_points": 0, "match_players": [)" + rowsB + "]}]}";
    };
    // One player with a single answer count: `tens` answers worth 10 out of `heard` toss-ups.
    auto row = [](const std::string& player, int heard, int tens) {
        return R"({"player": {"name": ")" + player + R"("}, "tossups_heard": )" +
               std::to_string(heard) + R"(, "answer_counts": [{"answer": {"value": 10}, )" +
               R"("number": )" + std::to_string(tens) + "}]}";
    };
    const std::string ana = row("Ana Ruiz", 20, 1);
    // Player and team are checked apart: 3 answers out of 2 heard is one player's warning, and 5 +
    // 4 = 9 answers out of 8 read is the team's. Several warnings share one line, parted by
    // semicolons.
    const struct {
        const char* what;
        std::string text;
        std::string detail;
    } cases[] = {
        {"clean", match(ana, row("Gus Hart", 20, 1)), "no Id"},
        {"toss-ups read", match(ana, "", "-4"),
         "no Id; warning: Negative Toss-Ups Heard (Toss-ups heard: -4)"},
        {"answer count", match(row("Ana Ruiz", 20, -2), ""),
         "no Id; warning: Negative Answer Count (Ana Ruiz of Lakeview A: -2 answers worth 10)"},
        {"heard", match(row("Ana Ruiz", 2, 3), ""),
         "no Id; warning: Fewer Toss-Ups Heard Than Answers (Ana Ruiz of Lakeview A: 3 "
         "answers, toss-ups heard: 2)"},
        {"both teams and read",
         match(ana, row("Ana Ruiz", 20, 5) + ", " + row("Eli Moss", 20, 4), "8"),
         "no Id; warning: Fewer Toss-Ups Heard Than Answers (Hill Prep: 9 answers, toss-ups "
         "read: 8); Player Ana Ruiz entered for both teams (Lakeview A and Hill Prep)"},
    };
    for (const auto& c : cases) {
        Tournament t = roomTournament();
        const RoomImportResult r = importTexts(t, {c.text});
        ASSERT_EQ(r.rows.size(), 1u) << c.what;
        // A warning never turns into a refusal: the outcome is the same as for the clean match.
        EXPECT_EQ(r.rows[0].outcome, RoomOutcome::Imported) << c.what;
        EXPECT_EQ(r.rows[0].detail, c.detail) << c.what;
        EXPECT_EQ(t.games.size(), 1u) << c.what;
    }
    Tournament t = roomTournament();
    importTexts(t, {match(row("Ana Ruiz", 20, -2), "", "-4")});
    // The negative figures are stored as given, neither set to 0 nor made positive.
    EXPECT_EQ(t.games[0].tossUpsHeard, -4);
    EXPECT_EQ(t.games[0].tossUpsA[1][1], -2);
}

TEST(RoomGames, ResultLinesNameFileMatchAndOutcome) {
    Tournament t = roomTournament();
    const RoomImportResult r =
        importTexts(t, {roomMatch(R"("_round": 2, )"), roomMatch(R"("_round": 2, )", "X", "Y")});
    // A line gives the file without its folder, the match, the outcome and the detail. A refused
    // match is named with the file's own team names, as X and Y are not in the tournament.
    EXPECT_EQ(roomResultLines(r),
              (std::vector<std::string>{
                  "file1.qbj: Round 2: Lakeview A vs Hill Prep: imported (no Id)",
                  "file2.qbj: Round 2: X vs Y: refused (team 'X' not in the tournament)"}));
}

} // namespace
} // namespace velk
