/*
 * Runs QBJ files and texts through importQbj and parseQbj and checks the tournament, counts,
 * warnings and error messages that come back. Two tests read sample files; most others build their
 * JSON from the fixture helpers, with matchPlayer strings going into matchTeam, those into match
 * and those into qbjFile. The large sample is checked against figures that a second, much simpler
 * reader works out from the same JSON, and is then exported and imported again. Most failing
 * inputs are compared with the whole message, so rewording a message in the importer breaks tests
 * here. Teams and players are numbered from 0, while the player rows of a game are read from 1.
 */
#include "qbj/qbj_import.h"

#include "qbj/qbj_export.h"
#include "qbj/qbj_tree.h"

#include "qbj_fixtures.h"
#include "stats/individual_statistics.h"
#include "stats/team_statistics.h"
#include "xz_file.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <set>

namespace velk {
namespace {

using namespace velk::testing;
using Teams = std::vector<std::vector<std::string>>;
using Values = std::array<int32_t, kTossUpColumns>;

// VELK_TEST_DATA has to be a macro for a string literal: the path is formed by joining adjacent
// literals at compile time, which a variable could not do.
const std::string kSmall = VELK_TEST_DATA "/qbj/sample-small-v1.3.qbj";
// Kept compressed: the JSON is 7.4 MB.
const std::string kNational = VELK_TEST_DATA "/qbj/national-2014-v0.5.qbj.xz";

// Returns a reference into r, so the caller must hold the result in a named variable for as long
// as it uses the tournament; passing a temporary would leave the reference dangling. It throws
// because the ASSERT macros work only in functions returning void; GoogleTest reports the
// exception as a failure of the running test, with the import's own message in it.
const Tournament& imported(const Expected<QbjImported>& r) {
    if (!r.ok()) throw std::runtime_error("no tournament: " + r.error());
    return r->tournament;
}

TEST(QbjImport, SmallSampleGivesTeamsPlayersAndGames) {
    // The second argument of the import supplies settings that the imported file does not give.
    // The FTP host set here must come through unchanged, while the tournament name and the teams
    // come from the file.
    Tournament current;
    current.format.ftpHost = "kept.example.org";
    const Expected<QbjImported> r = importQbj(kSmall, current);
    ASSERT_TRUE(r.ok()) << r.error();
    const Tournament& t = r->tournament;
    EXPECT_TRUE(r->leftOut.empty());
    EXPECT_EQ(r->droppedGames, 0);
    EXPECT_EQ(r->addedPlayers, 0);

    ASSERT_EQ(t.teams.size(), 4u);
    // Entry 0 of a team is its name and the players follow, so player p of a game stands at entry
    // p + 1: player 2 is Daryl Lind, found at entry 3.
    EXPECT_EQ(t.teams[0], (std::vector<std::string>{"Lake Worth A", "Raquel Kuvalis", "Selina Koch",
                                                    "Daryl Lind", "Keira Anderson",
                                                    "Stephania Davis", "Jeff Spinka"}));
    EXPECT_EQ(t.teamName(1), "Lomax A");
    EXPECT_EQ(t.teamName(2), "Lomax B");
    EXPECT_EQ(t.teamName(3), "Lomax C");
    // The count leaves out the name entry: seven players mean eight strings in the team's vector.
    EXPECT_EQ(t.playerCount(3), 7);
    // A division of -1 means none; the file puts no team in a pool, which is also why useDivisions
    // is 0 below.
    EXPECT_EQ(t.teamDivision, (std::vector<int32_t>(4, -1)));
    EXPECT_EQ(t.teamExhibition, (std::vector<int32_t>(4, 0)));

    // Values seen in the answer counts, highest first; no scoring rules in this file.
    EXPECT_EQ(t.questionValues, (Values{15, 10, -5, 0}));
    const TourneyFormat& f = t.format;
    EXPECT_EQ(f.tournamentName, "Test Tournament");
    EXPECT_EQ(f.ftpHost, "kept.example.org");
    EXPECT_EQ(f.bonusesTracked, 1);
    EXPECT_EQ(f.bonusMode, kBonusManual);
    EXPECT_EQ(f.trackPowerNeg, 1);
    EXPECT_EQ(f.trackTossUpsHeard, 1);
    EXPECT_EQ(f.trackLightning, 0);
    EXPECT_EQ(f.useDivisions, 0);
    EXPECT_EQ(f.allRounds, 1);
    EXPECT_EQ(f.gamesPlayedTotal, 4);
    EXPECT_EQ(f.warnScoreMismatch, 1);

    // In round order, the file's order within a round.
    ASSERT_EQ(t.games.size(), 4u);
    EXPECT_EQ(t.savedGameCount, 4);
    const std::vector<std::string> ids = {t.games[0].gameId, t.games[1].gameId,
                                          t.games[2].gameId, t.games[3].gameId};
    // Match 2-2 comes ahead of 2-1, which shows that the sort by round keeps equal rounds in file
    // order and does not look at the ids.
    EXPECT_EQ(ids, (std::vector<std::string>{"1-1", "1-2", "2-2", "2-1"}));
    EXPECT_EQ(t.games[2].round, 2);

    const GameStats& g = t.games[0]; // Lake Worth A 335, Lomax B 125
    // Sides hold indices into t.teams, so 0 is Lake Worth A and 2 is Lomax B.
    EXPECT_EQ(g.teamA, 0);
    EXPECT_EQ(g.teamB, 2);
    EXPECT_EQ(g.scoreA, 335);
    EXPECT_EQ(g.scoreB, 125);
    EXPECT_EQ(g.tossUpsHeard, 21);
    EXPECT_EQ(g.round, 1);
    EXPECT_EQ(g.forfeit, 0);
    EXPECT_EQ(g.overtime, 0);
    // Row 1: Daryl Lind heard 11 of 21, one ten and one neg.
    EXPECT_EQ(g.playerA[1], 2);
    // Games played is a fraction of the match: the toss-ups the player heard over those read, so a
    // player who sat out part of the game counts for less than 1.
    EXPECT_DOUBLE_EQ(g.gpA[1], 11.0 / 21.0);
    // The first index is the column in questionValues and the second the player's row. With 15,
    // 10, -5, 0 as columns, index 1 counts tens and index 2 negs, which gives the 10 - 5 = 5
    // points checked below.
    EXPECT_EQ(g.tossUpsA[1][1], 1);
    EXPECT_EQ(g.tossUpsA[2][1], 1);
    EXPECT_EQ(g.pointsA[1], 5);
    // Row 5: Jeff Spinka heard nothing; row 6: Selina Koch, a power and three tens.
    EXPECT_EQ(g.playerA[5], 5);
    EXPECT_EQ(g.gpA[5], 0.0);
    EXPECT_EQ(g.playerA[6], 1);
    // 15 + 3 * 10 = 45.
    EXPECT_EQ(g.pointsA[6], 45);
    // A player index of -1 marks a row without a player. Lake Worth A has six players, so row 7 is
    // the first such row.
    EXPECT_EQ(g.playerA[7], -1);
    // Bonus points are what the score leaves after the toss-ups; every get heard a bonus.
    EXPECT_EQ(g.bonusPointsA, 335 - 115);
    // Twelve correct toss-ups give twelve bonuses heard, on which the remaining 220 points were
    // scored; Lomax B has 70 points on 7.
    EXPECT_EQ(g.bonusesHeardA, 12);
    EXPECT_EQ(g.bonusPointsB, 125 - 55);
    EXPECT_EQ(g.bonusesHeardB, 7);
    EXPECT_EQ(g.playerB[4], 0); // Charlotte Berge
    EXPECT_EQ(g.tossUpsB[0][4], 1);
    EXPECT_EQ(g.tossUpsB[2][4], 2);

    // Lomax C fields seven players, two of whom heard nothing.
    const GameStats& g1 = t.games[1];
    EXPECT_EQ(g1.teamA, 1);
    EXPECT_EQ(g1.teamB, 3);
    // Players who heard nothing keep their rows as long as the side fits in eight, so the seventh
    // player, index 6, is found in row 7. RowsThatCarryNothingMakeRoomForEight covers the case
    // where they do not fit.
    EXPECT_EQ(g1.playerB[7], t.playerCount(3) - 1);
    EXPECT_EQ(g1.scoreB, 200);
}

// Figures of the national sample worked out from its JSON, independently of the import:
// team indices in registration order, each team's won-lost record, and the players of
// matches missing from their rosters.
struct NationalFigures {
    size_t teams = 0;
    // Maps a team's id in the file to its position in registration order; rosters, wins, losses
    // and missing are all indexed by that position.
    std::map<std::string, size_t> teamIndex;
    std::vector<std::vector<std::string>> rosters;
    std::vector<int> wins, losses;
    std::vector<std::vector<std::string>> missing; // in no particular order
    size_t matches = 0, forfeits = 0, overtimes = 0;
};

// Reads the JSON in three passes: it indexes the objects by id, numbers the teams through the
// tournament's registrations, then adds up the matches. It knows only the early layout this sample
// uses, such as a lower-case "tournament" type and "overtimeTossups". An id that does not resolve
// makes at() throw and so fails the test.
NationalFigures nationalFigures(const std::string& text) {
    const nlohmann::json file = nlohmann::json::parse(text);
    // The pointers lead into the parsed document, which stays alive and unchanged until the
    // function returns; copying the objects would be costly for a file this size.
    std::map<std::string, const nlohmann::json*> byId;
    const nlohmann::json* tournament = nullptr;
    for (const auto& o : file["objects"]) {
        if (o.contains("id")) byId[o["id"].get<std::string>()] = &o;
        if (o.value("type", "") == "tournament") tournament = &o;
    }
    NationalFigures n;
    for (const auto& ref : (*tournament)["registrations"])
        for (const auto& team : (*byId.at(ref["$ref"].get<std::string>()))["teams"]) {
            // The post-increment hands out the index and counts the team in one step: the first
            // team gets 0 and leaves n.teams at 1.
            n.teamIndex[team["id"].get<std::string>()] = n.teams++;
            std::vector<std::string> roster;
            for (const auto& p : team["players"]) roster.push_back(p["name"].get<std::string>());
            n.rosters.push_back(roster);
        }
    // These can be sized only here, once all registrations are read and the number of teams is
    // known; the match loop below then indexes them without a check.
    n.wins.assign(n.teams, 0);
    n.losses.assign(n.teams, 0);
    n.missing.resize(n.teams);
    for (const auto& ref : (*tournament)["matches"]) {
        const auto& m = *byId.at(ref["$ref"].get<std::string>());
        ++n.matches;
        n.forfeits += m["forfeit"].get<bool>() ? 1 : 0;
        // Some overtime counts are written as strings.
        const auto& overtime = m["overtimeTossups"];
        // The comparison gives 0 or 1, so this counts matches that had overtime, not the toss-ups
        // read in it.
        n.overtimes += (overtime.is_string() ? std::stoi(overtime.get<std::string>())
                                             : overtime.get<int>()) > 0;
        const auto& sides = m["match_teams"];
        size_t team[2];
        int points[2];
        for (size_t s = 0; s < 2; ++s) {
            // The team is a reference to an id, while the player further down is an object written
            // in place, so teams are found by id and players by name.
            team[s] = n.teamIndex.at(sides[s]["team"]["$ref"].get<std::string>());
            points[s] = sides[s]["points"].get<int>();
            for (const auto& mp : sides[s]["match_players"]) {
                const std::string name = mp["player"]["name"].get<std::string>();
                auto& roster = n.rosters[team[s]];
                auto& extra = n.missing[team[s]];
                // A name goes in once per team however many matches it appears in, so the size of
                // the list is the number of players the import has to add.
                if (std::find(roster.begin(), roster.end(), name) == roster.end() &&
                    std::find(extra.begin(), extra.end(), name) == extra.end())
                    extra.push_back(name);
            }
        }
        // Forfeits need no case of their own here, because the points given in the match decide
        // them too. The wins and losses therefore include forfeits, as the standings they are
        // compared with do.
        const size_t winner = points[0] > points[1] ? 0 : 1;
        ++n.wins[team[winner]];
        ++n.losses[team[1 - winner]];
    }
    return n;
}

TEST(QbjImport, NationalSampleOpensWithEveryTeamPlayerAndGameAndGoesBackOut) {
    // The text is unpacked once and used twice, by the independent reader and by the import, so
    // both work from the same bytes.
    const std::optional<std::string> text = readXzFile(kNational);
    ASSERT_TRUE(text) << kNational;
    const NationalFigures n = nationalFigures(*text);
    // Fixed totals guard the comparisons that follow: a shortened sample could agree with itself
    // in both readers and still pass.
    ASSERT_EQ(n.teams, 272u);
    ASSERT_EQ(n.matches, 1510u);

    const Expected<QbjImported> r = parseQbj(*text, Tournament{});
    ASSERT_TRUE(r.ok()) << r.error();
    const Tournament& t = r->tournament;
    EXPECT_EQ(t.format.tournamentName, "HSNCT 2014");
    ASSERT_EQ(t.teams.size(), 272u);
    ASSERT_EQ(t.games.size(), 1510u);
    EXPECT_TRUE(r->leftOut.empty());
    EXPECT_EQ(t.questionValues, (Values{15, 10, -5, 0}));

    // Each roster is the registration's, then the players who appear only in matches.
    int added = 0;
    for (size_t i = 0; i < n.teams; ++i) {
        const auto& roster = t.teams[i];
        const auto& registered = n.rosters[i];
        // The extra 1 is the team name. This has to be an ASSERT: with a shorter roster the
        // iterator ranges below would run past its end.
        ASSERT_GE(roster.size(), registered.size() + 1) << i;
        EXPECT_TRUE(std::equal(registered.begin(), registered.end(), roster.begin() + 1)) << i;
        // Compared as sets because nationalFigures collects the names in the order it meets them,
        // which need not be the order in which the import adds them.
        const std::set<std::string> extra(roster.begin() + 1 + std::ptrdiff_t(registered.size()),
                                          roster.end());
        EXPECT_EQ(extra, std::set<std::string>(n.missing[i].begin(), n.missing[i].end())) << i;
        added += int(n.missing[i].size());
    }
    EXPECT_EQ(added, 5);
    EXPECT_EQ(r->addedPlayers, added);

    // Won-lost records, forfeits included; the team that did not forfeit is side A.
    const std::vector<Standings> s = computeTeamStatistics(t);
    int winsTotal = 0, forfeitWins = 0;
    for (size_t team = 0; team < n.teams; ++team) {
        EXPECT_EQ(figureW(s[team]), n.wins[team]) << t.teamName(int32_t(team));
        EXPECT_EQ(figureL(s[team]), n.losses[team]) << t.teamName(int32_t(team));
        winsTotal += figureW(s[team]);
        forfeitWins += s[team].forfeitWins;
    }
    // One win for each of the 1510 matches: none is tied, and none is lost between the reading and
    // the statistics.
    EXPECT_EQ(winsTotal, 1510);
    EXPECT_EQ(size_t(forfeitWins), n.forfeits);
    for (const GameStats& g : t.games)
        EXPECT_TRUE(!g.forfeit || g.scoreA == 1) << g.gameId;

    // Rounds in order; a string count of overtime toss-ups (as this file writes some) reads.
    EXPECT_TRUE(
        std::is_sorted(t.games.begin(), t.games.end(),
                       [](const GameStats& a, const GameStats& b) { return a.round < b.round; }));
    // With the order by round established, the last game carries the highest round number.
    EXPECT_EQ(t.games.back().round, 26);
    // The counts agree only if the import also reads the overtime figures written as strings;
    // nationalFigures converts them by itself.
    EXPECT_EQ(std::count_if(t.games.begin(), t.games.end(),
                            [](const GameStats& g) { return g.overtime == 1; }),
              std::ptrdiff_t(n.overtimes));

    // Exported as QBJ 2.1.1 and imported again, it gives the same games and standings.
    const Expected<QbjImported> back = parseQbj(serializeQbj(t).text, Tournament{});
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back->tournament.teams, t.teams);
    EXPECT_EQ(back->tournament.games, t.games);
    EXPECT_EQ(computeTeamStatistics(back->tournament), s);
    EXPECT_EQ(computeIndividualStatistics(back->tournament), computeIndividualStatistics(t));
}

TEST(QbjImport, FiguresOfAMatch) {
    // Alpha: Ann a power, three tens and a neg; Al two tens at half the game; one get in
    // overtime earned no bonus; 20 lightning points. Beta gives its bonus points, not a score.
    const std::string alpha = matchTeam(
        "alpha",
        "\"points\": 190, \"correct_tossups_without_bonuses\": 1, \"lightning_points\": 20, ",
        {matchPlayer(refTo("ann"), 22, {{15, 1}, {10, 3}, {-5, 1}}),
         matchPlayer(refTo("al"), 11, {{15, 0}, {10, 2}, {-5, 0}})});
    const std::string beta =
        matchTeam("beta", "\"bonus_points\": 40, ", {matchPlayer(refTo("bo"), 22, {{10, 2}})});
    const std::string text =
        qbjFile({match("M1", alpha, beta, "\"tossups_read\": 22, \"overtime_tossups_read\": 2, ")});
    const Expected<QbjImported> r = parseQbj(text, Tournament{});
    const Tournament& t = imported(r);
    ASSERT_EQ(t.games.size(), 1u);
    const GameStats& g = t.games[0];
    EXPECT_EQ(g.gameId, "M1");
    EXPECT_EQ(g.round, 1);
    EXPECT_EQ(g.tossUpsHeard, 20); // the toss-ups read less those read in overtime
    EXPECT_EQ(g.extras.overtimeTossUpsRead, 2);
    EXPECT_EQ(g.overtime, 1);
    // Taken from correct_tossups_without_bonuses: a correct toss-up that earned no bonus is one
    // answered in overtime. Beta gives no such field and gets 0.
    EXPECT_EQ(g.overtimeTossUpsA, 1);
    EXPECT_EQ(g.overtimeTossUpsB, 0);
    EXPECT_EQ(g.playerA[1], 0);
    EXPECT_EQ(g.gpA[1], 1.0);
    // 15 + 3 * 10 - 5 = 40.
    EXPECT_EQ(g.pointsA[1], 40);
    EXPECT_EQ(g.playerA[2], 1);
    // Al heard 11 of 22. The divisor is all the toss-ups read, overtime included, and not the 20
    // of tossUpsHeard, which would give 0.55.
    EXPECT_EQ(g.gpA[2], 0.5);
    EXPECT_EQ(g.tossUpsA[1][2], 2);
    EXPECT_EQ(g.scoreA, 190);
    EXPECT_EQ(g.lightningA, 20);
    // The score less the toss-up points, 40 of Ann and 20 of Al, less the lightning points: 110
    // are left for bonuses. Without taking off the lightning points they would be counted twice.
    EXPECT_EQ(g.bonusPointsA, 190 - 60 - 20);
    // Ann has four correct answers and Al two; the neg is no get, and the overtime get had no
    // bonus.
    EXPECT_EQ(g.bonusesHeardA, 6 - 1);
    // With bonus points but no score in the file the sum runs the other way: two tens and 40 bonus
    // points make 60.
    EXPECT_EQ(g.scoreB, 20 + 40);
    EXPECT_EQ(g.bonusPointsB, 40);
    EXPECT_EQ(g.bonusesHeardB, 2);
    // Lightning points on one side of one match are enough to turn the tracking on for the
    // tournament, although the file has no scoring rules.
    EXPECT_EQ(t.format.trackLightning, 1);
    EXPECT_EQ(t.format.bonusMode, kBonusManual);
}

TEST(QbjImport, ForfeitsPutTheTeamThatPlayedFirst) {
    // The newer form marks the losing team itself. Alpha is written first in both matches and
    // forfeits both, so the import has to swap the sides to get Beta, index 1, as side A.
    const std::string forfeited =
        match("F1", matchTeam("alpha", "\"forfeit_loss\": true, "), matchTeam("beta", ""));
    // The early form flags the match; the side given fewer points forfeited.
    const std::string early = R"({"serial": "F2", "forfeit": true, "tossups": 0, "match_teams": [
        {"team": {"$ref": "alpha"}, "points": 0, "match_players": []},
        {"team": {"$ref": "beta"}, "points": 1, "match_players": []}]})";
    const Expected<QbjImported> r = parseQbj(qbjFile({forfeited, early}), Tournament{});
    const Tournament& t = imported(r);
    ASSERT_EQ(t.games.size(), 2u);
    for (const GameStats& g : t.games) {
        EXPECT_EQ(g.forfeit, 1) << g.gameId;
        EXPECT_EQ(g.teamA, 1) << g.gameId;
        EXPECT_EQ(g.teamB, 0) << g.gameId;
        // The single point Beta gets for F2 is a token of the win. Treated like a normal score it
        // would be left over after zero toss-up points and show up as a bonus point.
        EXPECT_EQ(g.bonusPointsA, 0) << g.gameId;
    }
    // A score of -1 stands for none entered, as distinct from a score of 0.
    EXPECT_EQ(t.games[0].scoreA, -1); // no score given
    const std::vector<Standings> s = computeTeamStatistics(t);
    // Both ways of writing a forfeit have to reach the standings alike: two wins for Beta and two
    // losses for Alpha.
    EXPECT_EQ(s[1].forfeitWins, 2);
    EXPECT_EQ(s[0].forfeitLosses, 2);
}

TEST(QbjImport, SuppressedMatchesAreLeftOutAndListed) {
    const std::string text =
        qbjFile({plainMatch("S1"), plainMatch("S2", "\"suppress_from_statistics\": true, "),
                 plainMatch("S3")});
    const Expected<QbjImported> r = parseQbj(text, Tournament{});
    const Tournament& t = imported(r);
    ASSERT_EQ(t.games.size(), 2u);
    // The match left out leaves no gap: S3 takes the place after S1.
    EXPECT_EQ(t.games[1].gameId, "S3");
    EXPECT_EQ(r->droppedGames, 1);
    EXPECT_EQ(r->leftOut,
              (std::vector<std::string>{
                  "Match 'S2' (round 1): kept out of the statistics by the file; left out"}));
}

// Where the scoring rules give the values, each game is built as its match is read; a match
// with a value the rules lack makes the import read every match again before building any.
// Either way the tournament, its notes and its messages are those of reading first.
TEST(QbjImport, GamesBuiltAsTheirMatchesAreReadOrAfterAllOfThem) {
    // The 15 is left out on purpose, so that the match O4 below brings a value these rules do not
    // announce.
    const std::string rules =
        R"("scoring_rules": {"answer_types": [{"value": 10}, {"value": -5}]}, )";
    // Beta names Bea in place and she is on no roster, so reading this match changes the team
    // list. If the matches are read twice she must still be added just once.
    const std::string bea = match(
        "A3", matchTeam("alpha", "\"points\": 10, ", {matchPlayer(refTo("ann"), 20, {{10, 1}})}),
        matchTeam("beta", "\"points\": 10, ",
                  {matchPlayer(R"({"name": "Bea"})", 20, {{10, 1}, {-5, 1}})}));
    // O4 stands last, when S1 and A3 have been read with the columns 10, -5. The 15 becomes the
    // new first column and moves the tens from column 0 to column 1, so games laid out under the
    // old columns would show their answers under the wrong values.
    const std::string fifteen = match(
        "O4", matchTeam("alpha", "\"points\": 15, ", {matchPlayer(refTo("ann"), 20, {{15, 1}})}),
        matchTeam("beta", "\"points\": 0, "));
    const std::vector<std::string> read = {
        plainMatch("S1"), plainMatch("S2", "\"suppress_from_statistics\": true, "), bea};
    std::vector<std::string> withFifteen = read;
    withFifteen.push_back(fifteen);
    const struct {
        const char* name;
        std::vector<std::string> matches;
        Values values;
        std::vector<std::string> games;
    } cases[] = {
        {"the rules' values", read, {10, -5, 0, 0}, {"S1", "A3"}},
        {"a value the rules lack, last", withFifteen, {15, 10, -5, 0}, {"S1", "A3", "O4"}},
    };
    for (const auto& c : cases) {
        // Both cases go through the same checks, so everything that reading twice could double,
        // such as players, dropped games and messages, is compared with the same numbers.
        const Expected<QbjImported> r = parseQbj(qbjFile(c.matches, rules), Tournament{});
        const Tournament& t = imported(r);
        EXPECT_EQ(t.questionValues, c.values) << c.name;
        std::vector<std::string> games;
        for (const GameStats& g : t.games) games.push_back(g.gameId);
        EXPECT_EQ(games, c.games) << c.name;
        EXPECT_EQ(t.teams, (Teams{{"Alpha", "Ann", "Al"}, {"Beta", "Bo", "Bea"}})) << c.name;
        EXPECT_EQ(r->addedPlayers, 1) << c.name;
        EXPECT_EQ(r->droppedGames, 1) << c.name;
        EXPECT_EQ(r->leftOut,
                  (std::vector<std::string>{
                      "Match 'S2' (round 1): kept out of the statistics by the file; left out"}))
            << c.name;
        // Index 1, as S2 is kept out and A3 moves up behind S1.
        const GameStats& a3 = t.games[1];
        // Bo is player 0 of Beta, and Bea was appended after him.
        EXPECT_EQ(a3.playerB[1], 1) << c.name; // Bea
        EXPECT_EQ(a3.scoreB, 10) << c.name;
        EXPECT_EQ(a3.bonusPointsB, 5) << c.name; // 10 points less the 5 of her toss-ups
    }

    std::vector<std::string> nine;
    for (int i = 0; i < 9; ++i)
        nine.push_back(matchPlayer("{\"name\": \"P" + std::to_string(i) + "\"}", 20, {{10, 1}}));
    const std::string tooMany = match("N9", matchTeam("alpha", "", nine), matchTeam("beta", ""));
    // Fails while the match is being read, since no object has the id "zed"; the nine players of
    // N9 fail later, when the game is built.
    const std::string dangling = match(
        "D2", matchTeam("alpha", "", {matchPlayer(refTo("zed"), 20, {})}), matchTeam("beta", ""));
    const std::string nineMessage =
        "Match 'N9': team 'Alpha' has 9 players; VELK keeps at most 8 a side.";
    // The second case fixes which fault is reported: D2 comes after N9 in the file, yet its
    // message wins, because a fault in reading any match goes before a fault in building one. In
    // the third case the 15 forces another reading, and the message is still that of N9.
    const struct {
        const char* name;
        std::vector<std::string> matches;
        std::string error;
    } broken[] = {
        {"a game that cannot be built", {plainMatch("S1"), tooMany}, nineMessage},
        {"a match that cannot be read, after it",
         {tooMany, dangling},
         "Match 'D2': the player it refers to ('zed') is not in the file."},
        {"a value the rules lack, after it", {tooMany, fifteen}, nineMessage},
    };
    for (const auto& c : broken) {
        const Expected<QbjImported> r = parseQbj(qbjFile(c.matches, rules), Tournament{});
        EXPECT_FALSE(r.ok()) << c.name;
        EXPECT_EQ(r.error(), c.error) << c.name;
        // A failure carries no value: no match read before it comes back as left out.
    }
}

// Figures no game can have are taken as the file gives them, each with what Game Entry would
// warn of, naming its match; read again for a value the rules lack, each is said once.
TEST(QbjImport, GamesThatCannotBeTrueAreImportedWithWarnings) {
    const std::string beta = matchTeam("beta", "", {matchPlayer(refTo("bo"), 20, {{10, 1}})});
    auto alpha = [](const std::vector<std::string>& players) {
        return matchTeam("alpha", "", players);
    };
    const std::string ann = matchPlayer(refTo("ann"), 20, {{10, 1}});
    const std::string read = "\"tossups_read\": 20, ";
    // Each of W1 to W6 and W9 breaks one rule and must give exactly one warning; W7 and W8 give
    // none. W4 needs the check on the whole side: Ann's 11 and Al's 10 answers each fit in the 20
    // toss-ups read, but together they are 21. W9 has an answer and -3 heard, and is reported as
    // negative, not also as fewer heard than answers.
    const std::vector<std::string> matches = {
        match("W1", alpha({ann}), beta, "\"tossups_read\": -4, "),
        match("W2", alpha({matchPlayer(refTo("ann"), 20, {{10, -2}})}), beta, read),
        match("W3", alpha({matchPlayer(refTo("ann"), 1, {{10, 2}, {-5, 1}})}), beta, read),
        match("W4", alpha({matchPlayer(refTo("ann"), 20, {{10, 11}}),
                           matchPlayer(refTo("al"), 20, {{10, 9}, {-5, 1}})}),
              beta, read),
        match("W5", alpha({ann, ann}), beta, read),
        match("W6", alpha({ann}), matchTeam("beta", "", {ann}), read),
        // Two people of one name, each with an id of their own, and a clean game.
        match("W7", alpha({ann}),
              matchTeam("beta", "", {matchPlayer(R"({"id": "ann2", "name": "Ann"})", 20, {})}),
              read),
        plainMatch("W8"),
        match("W9", alpha({matchPlayer(refTo("ann"), -3, {{15, 1}})}), beta, read),
    };
    // The warnings come in match order, so a new match in the list above needs its line in the
    // same place here.
    const std::vector<std::string> expected = {
        "Match 'W1' (round 1): Negative Toss-Ups Heard (Toss-ups heard: -4)",
        "Match 'W2' (round 1): Negative Answer Count (Ann of Alpha: -2 answers worth 10)",
        "Match 'W3' (round 1): Fewer Toss-Ups Heard Than Answers (Ann of Alpha: 3 answers, "
        "toss-ups heard: 1)",
        "Match 'W4' (round 1): Fewer Toss-Ups Heard Than Answers (Alpha: 21 answers, toss-ups "
        "read: 20)",
        "Match 'W5' (round 1): Player Ann entered more than once (Rows 1 and 2 of Alpha)",
        "Match 'W6' (round 1): Player Ann entered for both teams (Alpha and Beta)",
        "Match 'W9' (round 1): Negative Toss-Ups Heard (Toss-ups heard: -3 by Ann of Alpha)",
    };
    // With rules that lack the 15 of W9, every match is read again.
    for (const std::string& rules :
         {std::string(), std::string(R"("scoring_rules": {"answer_types": [{"value": 10}, )"
                                     R"({"value": -5}]}, )")}) {
        const Expected<QbjImported> r = parseQbj(qbjFile(matches, rules), Tournament{});
        const Tournament& t = imported(r);
        // Compared as a whole list, which also catches a warning said twice after the second
        // reading.
        EXPECT_EQ(r->warnings, expected) << rules;
        EXPECT_TRUE(r->notes.empty()) << rules;
        // A warning drops no game: all nine are there, and the faulty figures checked below are
        // kept as given.
        ASSERT_EQ(t.games.size(), matches.size()) << rules;
        EXPECT_EQ(t.games[0].tossUpsHeard, -4);
        // Column 1 holds the tens in both runs, because the 15 of W9 takes column 0 whether it is
        // found in the counts alone or added to the rules.
        EXPECT_EQ(t.games[1].tossUpsA[1][1], -2);
        EXPECT_EQ(t.games[5].playerB[1], 1); // Ann, added to Beta's roster
    }
}

TEST(QbjImport, PlayersMissingFromTheRosterAreAdded) {
    // Bea plays twice but is on no roster; Bo is named in place and matched by name; Cy is a
    // player object of the file that Beta's roster does not hold.
    const auto betaSide = [](const std::string& player) {
        return matchTeam("beta", "\"points\": 10, ", {matchPlayer(player, 20, {{10, 1}})});
    };
    const std::string alpha =
        matchTeam("alpha", "\"points\": 10, ", {matchPlayer(refTo("ann"), 20, {{10, 1}})});
    const std::string text = qbjFile({match("A1", alpha, betaSide(R"({"name": "Bea"})")),
                                      match("A2", alpha, betaSide(R"({"name": "Bo"})")),
                                      match("A3", alpha, betaSide(R"({"name": "Bea"})")),
                                      match("A4", alpha, betaSide(refTo("cy")))},
                                     "", R"(, {"type": "Player", "id": "cy", "name": "Cy"})");
    const Expected<QbjImported> r = parseQbj(text, Tournament{});
    const Tournament& t = imported(r);
    // New players are appended in the order in which they first appear, and Bea's second match
    // finds the entry made by her first. Bo is already there, so two players are added, not three.
    EXPECT_EQ(t.teams, (Teams{{"Alpha", "Ann", "Al"}, {"Beta", "Bo", "Bea", "Cy"}}));
    EXPECT_EQ(r->addedPlayers, 2);
    std::vector<int32_t> rowPlayers;
    for (const GameStats& g : t.games) rowPlayers.push_back(g.playerB[1]);
    // Row 1 of side B in the four matches: Bea, Bo, Bea again, Cy.
    EXPECT_EQ(rowPlayers, (std::vector<int32_t>{1, 0, 1, 2}));
}

// A name longer than a line of the tournament file may be is refused: once saved, the file
// could not be opened again. Its message quotes the start of it, controls escaped.
TEST(QbjImport, NamesLongerThanALineOfTheTournamentFileAreRefused) {
    // The doubled backslash leaves a JSON escape in the text, which the parser turns into one
    // control character. With 71,680 further characters the name is well past the bound of 65,536.
    const std::string name = "\\u001b[2J" + std::string(70 * 1024, 'x');
    // Holds the long name in a player object that nothing refers to. Such a name never gets into a
    // roster and so never into the tournament file, which is why this text is accepted.
    const std::string text = qbjFile({plainMatch("A1")}, "",
                                     R"(, {"type": "Player", "id": "long", "name": ")" + name +
                                         R"("})");
    const std::string refused = qbjFile({match("A1",
                                               matchTeam("alpha", "\"points\": 10, ",
                                                         {matchPlayer(refTo("long"), 20, {{10, 1}})}),
                                               matchTeam("beta", "\"points\": 10, ", {}))},
                                        "", R"(, {"type": "Player", "id": "long", "name": ")" +
                                                name + R"("})");
    EXPECT_TRUE(parseQbj(text, Tournament{}).ok()); // a player no team or game names
    const Expected<QbjImported> r = parseQbj(refused, Tournament{});
    EXPECT_FALSE(r.ok());
    // The quote covers the first 200 characters of the name: the escape character, the three after
    // it and 196 of the x. The control character counts as one although it is printed as four.
    EXPECT_EQ(r.error(), "'\\x1B[2J" + std::string(196, 'x') +
                             "...' is longer than 65,536 characters.");
}

// So is every other text the tournament file gives a line: a match's notes, a kept field of the
// tournament; one within the bound goes in.
TEST(QbjImport, NotesAndKeptFieldsLongerThanALineAreRefused) {
    const std::string within(60 * 1024, 'w');
    // One character past the bound of 65,536, to catch a limit that is off by one; the text within
    // it has 61,440.
    const std::string over(64 * 1024 + 1, 'o');
    const std::string tooLong = "' is longer than 65,536 characters.";
    // The two messages differ by one character because a kept field is held as JSON text: its
    // opening quotation mark counts among the 200 quoted characters, leaving room for 199 of the
    // o. Notes are held as plain text and show 200.
    const struct {
        const char* what;
        std::string text;
        std::string error; // empty: imported
    } cases[] = {
        {"notes within", qbjFile({plainMatch("A1", "", "\"notes\": \"" + within + "\", ")}), ""},
        {"notes past", qbjFile({plainMatch("A1", "", "\"notes\": \"" + over + "\", ")}),
         "'" + std::string(200, 'o') + "..." + tooLong},
        {"info within", qbjFile({plainMatch("A1")}, "\"info\": \"" + within + "\", "), ""},
        {"info past", qbjFile({plainMatch("A1")}, "\"info\": \"" + over + "\", "),
         "'\"" + std::string(199, 'o') + "..." + tooLong},
    };
    for (const auto& c : cases) {
        const Expected<QbjImported> r = parseQbj(c.text, Tournament{});
        EXPECT_EQ(r.ok(), c.error.empty()) << c.what;
        EXPECT_EQ(r.error(), c.error) << c.what;
    }
}

TEST(QbjImport, RoundsPacketsPoolsAndScoringRules) {
    // Top-level rules whose answer types the counts refer to; rounds named by number or
    // following the one before; a match met only at the top level with a reader app's round;
    // pools of the first phase that has them.
    const std::string text = R"({"version": "2.1", "objects": [
 {"type": "Tournament", "name": "Open", "scoring_rules": {"$ref": "rules"},
  "registrations": [{"name": "R", "teams": [{"$ref": "alpha"}, {"$ref": "beta"}]}],
  "phases": [
   {"name": "Prelims", "rounds": [
     {"name": "Round 2", "packets": [{"name": "Packet B"}], "matches": [{"$ref": "m1"}]},
     {"name": "Final", "packets": [{"name": "Finals"}], "matches": [{"$ref": "m2"}]}]},
   {"name": "Playoffs", "pools": [
     {"name": "East", "pool_teams": [{"team": {"$ref": "alpha"}}, {"team": {"$ref": "gamma"}}]},
     {"name": "West", "pool_teams": [{"team": {"$ref": "beta"}}, {"team": {"$ref": "alpha"}}]}]},
   {"name": "Later", "pools": [{"name": "Ignored", "pool_teams": [{"team": {"$ref": "beta"}}]}]}]},
 {"type": "ScoringRules", "id": "rules", "maximum_players_per_team": 6,
  "lightning_count_per_team": 1,
  "answer_types": [{"id": "p", "value": 20, "awards_bonus": true},
                   {"id": "t", "value": 10, "awards_bonus": true}, {"id": "n", "value": -5}]},
 {"type": "Team", "id": "alpha", "name": "Alpha", "players": [{"id": "ann", "name": "Ann"}]},
 {"type": "Team", "id": "beta", "name": "Beta", "players": [{"id": "bo", "name": "Bo"}]},
 {"type": "Team", "id": "gamma", "name": "Gamma", "_exhibition": true},
 {"type": "Match", "id": "m1", "tossups_read": 20, "match_teams": [
   {"team": {"$ref": "alpha"}, "points": 70, "match_players": [
     {"player": {"$ref": "ann"}, "tossups_heard": 20,
      "answer_counts": [{"number": 1, "answer_type": {"$ref": "p"}},
                        {"number": 2, "answer_type": {"$ref": "t"}}]}]},
   {"team": {"$ref": "beta"}, "points": -5, "match_players": [
     {"player": {"$ref": "bo"}, "tossups_heard": 20,
      "answer_counts": [{"number": 1, "answer_type": {"$ref": "n"}}]}]}]},
 {"type": "Match", "id": "m2",
  "match_teams": [{"team": {"$ref": "beta"}}, {"team": {"$ref": "alpha"}}]},
 {"type": "Match", "id": "m3", "_round": 1,
  "match_teams": [{"team": {"$ref": "gamma"}}, {"team": {"$ref": "alpha"}}]}
]})";
    const Expected<QbjImported> r = parseQbj(text, Tournament{});
    const Tournament& t = imported(r);
    // Gamma is in no registration and is still taken in, behind the registered teams.
    EXPECT_EQ(t.teams, (Teams{{"Alpha", "Ann"}, {"Beta", "Bo"}, {"Gamma"}}));
    EXPECT_EQ(t.teamExhibition, (std::vector<int32_t>{0, 0, 1}));
    EXPECT_EQ(t.questionValues, (Values{20, 10, -5, 0}));
    ASSERT_EQ(t.games.size(), 3u);
    // Last in the file but first here: m3 belongs to no round of a phase and gets its place from
    // its own "_round".
    EXPECT_EQ(t.games[0].gameId, "m3");
    EXPECT_EQ(t.games[0].round, 1);
    EXPECT_EQ(t.games[1].gameId, "m1");
    // The number comes from the name "Round 2", although it is the first round listed.
    EXPECT_EQ(t.games[1].round, 2);
    // "Final" holds no number, so it takes the one after Round 2.
    EXPECT_EQ(t.games[2].round, 3);
    // One answer worth 20 and two worth 10, with the values looked up through the ids of the
    // answer types; 70 - 40 leaves the 30 bonus points below.
    EXPECT_EQ(t.games[1].pointsA[1], 40);
    EXPECT_EQ(t.games[1].bonusPointsA, 30);
    EXPECT_EQ(t.games[1].bonusesHeardA, 3);
    // The score and the toss-up points are both -5, so the difference is 0 and not a negative
    // bonus.
    EXPECT_EQ(t.games[1].bonusPointsB, 0);
    EXPECT_EQ(t.games[2].scoreA, -1); // no figures: no score entered
    // Packet names are stored by round less one: Packet B of round 2 is at index 1 and Finals of
    // round 3 at index 2.
    EXPECT_EQ(t.packetNames, (std::vector<std::string>{"", "Packet B", "Finals"}));
    // Prelims has no pools, so Playoffs is the first phase that does, and the pool in Later is
    // passed over.
    EXPECT_EQ(t.divisionNames, (std::vector<std::string>{"East", "West"}));
    // Alpha is listed in East and again in West and keeps the first pool it was met in.
    EXPECT_EQ(t.teamDivision, (std::vector<int32_t>{0, 1, 0}));
    EXPECT_EQ(t.format.useDivisions, 1);
    EXPECT_EQ(t.format.gamesPlayedTotal, 6);
    // Set by lightning_count_per_team in the rules alone; no match here has lightning points.
    EXPECT_EQ(t.format.trackLightning, 1);
    EXPECT_EQ(t.format.bonusesTracked, 1);
}

TEST(QbjImport, QuestionValueColumns) {
    // Builds a file with one match in which Ann has the given answers. Both scores are 0, so
    // nothing but her answers and the rules can affect the columns.
    const auto withValues = [](const Answers& ann, const std::string& rules) {
        const std::string a =
            matchTeam("alpha", "\"points\": 0, ", {matchPlayer(refTo("ann"), 20, ann)});
        const std::string b = matchTeam("beta", "\"points\": 0, ");
        return qbjFile({match("Q", a, b)},
                       rules.empty() ? "" : "\"scoring_rules\": " + rules + ", ");
    };
    // Values from the rules and from the counts are merged and sorted from high to low, and one
    // with a count of 0 still gets its column. A "_question_values" list overrides the order only
    // if it holds the same values: 10, 0, 15, -5 is taken with its gap, while a list with 20 in it
    // is dropped because no rule has 20. Of five values in the rules the unanswered -10 gives way.
    const struct {
        const char* name;
        Answers answers;
        std::string rules;
        // Columns beyond the values in use hold 0, which is why an answer worth 0 cannot have a
        // column of its own.
        Values values;
    } cases[] = {
        {"counts only", {{10, 1}, {-5, 0}}, "", {10, -5, 0, 0}},
        {"zero is no column", {{10, 1}, {0, 3}}, "", {10, 0, 0, 0}},
        {"no values at all: those of a new tournament", {}, "", {15, 10, -5, 0}},
        {"rules and counts together",
         {{10, 1}},
         R"({"answer_types": [{"value": -10}, {"value": 15}]})",
         {15, 10, -10, 0}},
        {"VELK's own layout",
         {{10, 1}},
         R"({"answer_types": [{"value": 10}, {"value": 15}, {"value": -5}],
             "_question_values": [10, 0, 15, -5]})",
         {10, 0, 15, -5}},
        {"a layout of other values is not used",
         {{10, 1}},
         R"({"answer_types": [{"value": 10}, {"value": -5}], "_question_values": [10, 20, -5, 0]})",
         {10, -5, 0, 0}},
        {"five in the rules, four answered",
         {{20, 1}, {15, 1}, {10, 1}, {-5, 1}},
         R"({"answer_types": [{"value": 20}, {"value": 15}, {"value": 10}, {"value": -5},
                              {"value": -10}]})",
         {20, 15, 10, -5}},
    };
    for (const auto& c : cases) {
        const Expected<QbjImported> r = parseQbj(withValues(c.answers, c.rules), Tournament{});
        ASSERT_TRUE(r.ok()) << c.name << ": " << r.error();
        EXPECT_EQ(r->tournament.questionValues, c.values) << c.name;
    }
}

TEST(QbjImport, BounceBacksSetTheBounceBackMode) {
    // Alpha: 60 toss-up points, 10 bounceback points, score 140: 70 bonus points on 6 heard.
    const std::string alpha =
        matchTeam("alpha", "\"points\": 140, \"bonus_bounceback_points\": 10, ",
                  {matchPlayer(refTo("ann"), 20, {{10, 6}})});
    const std::string beta = matchTeam("beta", "\"points\": 0, ");
    const Expected<QbjImported> r = parseQbj(qbjFile({match("B", alpha, beta)}), Tournament{});
    const Tournament& t = imported(r);
    // The file has no rules that name a mode; the bounceback points on one side are enough to
    // choose it.
    EXPECT_EQ(t.format.bonusMode, kBonusBouncebacks);
    const GameStats& g = t.games[0];
    // 140 - 60 - 10: bounceback points are kept apart and must not be counted as points on the
    // team's own bonuses.
    EXPECT_EQ(g.bonusPointsA, 70);
    EXPECT_EQ(g.bouncebackPointsA, 10);
    // Beta heard what Alpha's bonuses left: 6 bonuses less 70 of 180 points.
    EXPECT_FLOAT_EQ(g.bouncebacksHeardB, float(6 - 70 / 30.0));
    // Beta has no correct toss-up and so no bonus whose parts could pass to Alpha. The figure for
    // Beta above is 6 - 2.33, about 3.67 bonuses of 30 points.
    EXPECT_EQ(g.bouncebacksHeardA, 0.0f);
}

TEST(QbjImport, RowsThatCarryNothingMakeRoomForEight) {
    // P0 to P7 each heard 10 toss-ups and answered one; P8 and P9 have zeros throughout. Ten
    // players would be refused like the nine of the N9 match if the two empty rows were not
    // dropped.
    std::vector<std::string> players;
    for (int i = 0; i < 10; ++i)
        players.push_back(matchPlayer("{\"name\": \"P" + std::to_string(i) + "\"}", i < 8 ? 10 : 0,
                                      {{10, i < 8 ? 1 : 0}}));
    const std::string text = qbjFile({match("R", matchTeam("alpha", "\"points\": 80, ", players),
                                            matchTeam("beta", "\"points\": 0, "))});
    const Expected<QbjImported> r = parseQbj(text, Tournament{});
    const Tournament& t = imported(r);
    // Ann and Al from the registration plus all ten: losing a row in the game does not keep a
    // player off the roster.
    EXPECT_EQ(t.playerCount(0), 2 + 10);
    // The eighth and last row holds P7, who is player 9 because two registered players come before
    // P0.
    EXPECT_EQ(t.games[0].playerA[8], 2 + 7);
}

TEST(QbjImport, BrokenFilesAreRefusedWithTheirMessages) {
    const std::string alpha =
        matchTeam("alpha", "\"points\": 10, ", {matchPlayer(refTo("ann"), 20, {{10, 1}})});
    const std::string beta = matchTeam("beta", "\"points\": 0, ");
    // All nine have figures, so no row can be dropped to get down to eight.
    std::vector<std::string> nine;
    for (int i = 0; i < 9; ++i)
        nine.push_back(matchPlayer("{\"name\": \"P" + std::to_string(i) + "\"}", 20, {{10, 1}}));
    // Each text has one fault, and its message names the match, team or reference concerned. P3
    // passes the check on single numbers, as 1000000 is still allowed, and fails on the product, 5
    // * 1000000. S2 shows that a match kept out of the statistics is still checked for having two
    // different teams.
    const struct {
        const char* name;
        std::string text;
        std::string error; // the whole message, or its start when it ends in "("
    } cases[] = {
        {"not JSON", "{\"version\": ", "The file is not a QBJ file: it is not valid JSON ("},
        {"not JSON either", "QBJ", "The file is not a QBJ file: it is not valid JSON ("},
        {"no objects", "[1, 2]", "The file is not a QBJ file: it holds no list of objects."},
        {"no tournament", R"({"version": "2.1", "objects": [{"type": "Team", "name": "A"}]})",
         "The file holds no tournament: none of its objects has the type \"Tournament\"."},
        {"two tournaments",
         R"({"objects": [{"type": "Tournament", "name": "A"},
                         {"type": "Tournament", "name": "B"}]})",
         "The file holds 2 tournaments; a QBJ file holds one."},
        {"dangling team", qbjFile({match("D1", matchTeam("nobody", ""), beta)}),
         "Match 'D1': the team it refers to ('nobody') is not in the file."},
        {"dangling player",
         qbjFile({match("D2", matchTeam("alpha", "", {matchPlayer(refTo("zed"), 20, {})}), beta)}),
         "Match 'D2': the player it refers to ('zed') is not in the file."},
        {"dangling registration",
         R"({"objects": [{"type": "Tournament", "name": "X", "registrations": [{"$ref": "r9"}]}]})",
         "The tournament: the registration it refers to ('r9') is not in the file."},
        {"five answer values",
         qbjFile({match("V5",
                        matchTeam("alpha", "",
                                  {matchPlayer(refTo("ann"), 20,
                                               {{20, 1}, {15, 1}, {10, 1}, {-5, 1}, {-10, 1}})}),
                        beta)}),
         "The file uses 5 toss-up values (20, 15, 10, -5, -10); VELK keeps at most four."},
        {"three teams",
         qbjFile({"{\"serial\": \"T3\", \"match_teams\": [" + alpha + ", " + beta + ", " + beta +
                  "]}"}),
         "Match 'T3': it has 3 teams; VELK keeps games between two teams."},
        {"one team on both sides", qbjFile({match("S1", alpha, alpha)}),
         "Match 'S1': both sides are team 'Alpha'."},
        {"one team on both sides of a match kept out",
         qbjFile({match("S2", matchTeam("beta", "\"suppress_from_statistics\": true, "), beta)}),
         "Match 'S2': both sides are team 'Beta'."},
        {"nine players", qbjFile({match("N9", matchTeam("alpha", "", nine), beta)}),
         "Match 'N9': team 'Alpha' has 9 players; VELK keeps at most 8 a side."},
        {"both forfeited",
         qbjFile({match("F2", matchTeam("alpha", "\"forfeit_loss\": true, "),
                        matchTeam("beta", "\"forfeit_loss\": true, "))}),
         "Match 'F2': both teams forfeited; VELK records a forfeit as a win of one team."},
        {"points not a number",
         qbjFile({match("P1", matchTeam("alpha", "\"points\": \"many\", "), beta)}),
         "Match 'P1': 'points' is not a whole number between -1000000 and 1000000."},
        {"points too large", qbjFile({match("P2", matchTeam("alpha", "\"points\": 1e12, "), beta)}),
         "Match 'P2': 'points' is not a whole number between -1000000 and 1000000."},
        {"toss-up points too large",
         qbjFile({match(
             "P3", matchTeam("alpha", "", {matchPlayer(refTo("ann"), 20, {{1000000, 5}})}), beta)}),
         "Match 'P3': a figure of team 'Alpha' lies beyond 1000000."},
        {"answer without value",
         qbjFile({match("V0",
                        matchTeam("alpha", "",
                                  {"{\"player\": {\"$ref\": \"ann\"}, \"tossups_heard\": 20, "
                                   "\"answer_counts\": [{\"number\": 1}]}"}),
                        beta)}),
         "Match 'V0': an answer count has no value."},
        {"team not an object", qbjFile({match("O1", "{\"team\": 7, \"points\": 3}", beta)}),
         "Match 'O1': a team is given as something other than an object."},
    };
    for (const auto& c : cases) {
        const Expected<QbjImported> r = parseQbj(c.text, Tournament{});
        EXPECT_FALSE(r.ok()) << c.name;
        // Messages about invalid JSON go on with details after the bracket, so just the start is
        // compared. The test looks at the last character of the expected text, which therefore
        // must not be empty.
        if (c.error.back() == '(') {
            EXPECT_EQ(r.error().substr(0, c.error.size()), c.error) << c.name << ": " << r.error();
        } else {
            EXPECT_EQ(r.error(), c.error) << c.name;
        }
        // A failure carries no value: nothing read before it comes back (no match left out,
        // no player added).
    }

    // Goes through importQbj because parseQbj opens no file. Just the path is looked for, as the
    // rest of the message may depend on the system.
    const Expected<QbjImported> missing = importQbj("/nonexistent/file.qbj", Tournament{});
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("/nonexistent/file.qbj"), std::string::npos);
}

// Hostile texts: refused with what is wrong and where it stands in the file, or read as JSON
// libraries read them (a repeated key counts with its last value).
TEST(QbjImport, HostileTextsAreRefusedWithTheirPlaceOrReadAsJsonLibrariesReadThem) {
    const std::string prefix = "The file is not a QBJ file: it is not valid JSON (";
    // Stays 16 levels under the limit to leave room for the arrays and objects around the match.
    // The refused case below spells out the limit as 256 in its message, so a change of the
    // constant has to be made there as well.
    const size_t depth = kQbjNestingLimit - 16; // the match stands a few levels deep
    const std::string deep = std::string(depth, '[') + std::string(depth, ']');
    // The faults sit in the match, which qbjFile writes on the fourth line of its text, so a
    // changed line layout in that helper alters these messages. In the bad UTF-8 case the byte C3
    // must be followed by a continuation byte and 28 is none; the lone surrogate is a low half
    // without its high half. The 100,000 brackets must end in a message, not in exhausted stack.
    const struct {
        const char* name;
        std::string text;
        const char* fault; // part of the message, or nullptr when the file imports
    } cases[] = {
        {"NaN", qbjFile({plainMatch("N", "\"bonus_points\": NaN, ")}), "invalid literal at line 4"},
        {"huge number", qbjFile({plainMatch("H", "\"bonus_points\": 1e999, ")}),
         "number out of range '1e999' at line 4"},
        {"bad UTF-8", qbjFile({plainMatch("U\xC3\x28")}), "ill-formed UTF-8 at line 4"},
        {"lone surrogate", qbjFile({plainMatch("S\\udc00")}),
         "invalid escape or surrogate in a string at line 4"},
        {"control byte", qbjFile({plainMatch("C\x01")}),
         "control character not escaped in a string at line 4"},
        {"unclosed nesting", qbjFile({plainMatch("D", "\"_deep\": [[[, ")}), "syntax error at line 4"},
        {"deep nesting",
         qbjFile({plainMatch("D", "\"_deep\": " + std::string(100000, '[') +
                                      std::string(100000, ']') + ", ")}),
         "arrays and objects nest deeper than 256 levels at line 4"},
        {"text after the value", qbjFile({plainMatch("T")}) + " {}",
         "more text after the JSON value at line"},
        {"nesting within the bound", qbjFile({plainMatch("D", "\"_deep\": " + deep + ", ")}),
         nullptr},
        {"repeated key", qbjFile({plainMatch("R", "\"points\": \"many\", \"points\": 40, ")}),
         nullptr},
        {"whole number beyond 64 bits", qbjFile({plainMatch("W", "\"_big\": 184467440737095516160, ")}),
         nullptr},
    };
    for (const auto& c : cases) {
        const Expected<QbjImported> r = parseQbj(c.text, Tournament{});
        if (!c.fault) {
            ASSERT_TRUE(r.ok()) << c.name << ": " << r.error();
            // Texts that import have no message to examine.
            continue;
        }
        EXPECT_FALSE(r.ok()) << c.name;
        // The prefix shows that the text was refused as JSON, and not later for what it says about
        // the tournament.
        EXPECT_EQ(r.error().substr(0, prefix.size()), prefix) << c.name << ": " << r.error();
        EXPECT_NE(r.error().find(c.fault), std::string::npos) << c.name << ": " << r.error();
    }
    // Picks the repeated key case by its position, so a case inserted ahead of it shifts this
    // index.
    const Expected<QbjImported> repeated = parseQbj(cases[9].text, Tournament{});
    // The last value, 40, counts. The earlier "many" would be refused as no whole number if it
    // were looked at, so the import must see just one value per key.
    EXPECT_EQ(repeated->tournament.games[0].scoreA, 40);
}

} // namespace
} // namespace velk
