#include "reports/csv_export.h"

#include "score_only_tournament.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

using namespace testing;

// RFC 4180 quoting, and the leading ' that keeps a spreadsheet from running a field.
TEST(CsvField, QuotesWhatNeedsItAndDisarmsFormulas) {
    const struct {
        const char* text;
        const char* field;
    } cases[] = {
        {"", ""},
        {"Lakeside", "Lakeside"},
        {"Rock & Roll", "Rock & Roll"},
        {"Oak, the Elder", "\"Oak, the Elder\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {"-5", "-5"},
        {"+12.5", "+12.5"},
        {"-0.25", "-0.25"},
        {"=1+1", "'=1+1"},
        {"+1+1", "'+1+1"},
        {"-5-5", "'-5-5"},
        {"-", "'-"},
        {"-.5", "-.5"},
        {"-5.", "-5."},
        {"-.", "'-."},
        {"+1e5", "'+1e5"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"=HYPERLINK(\"x\",\"y\")", "\"'=HYPERLINK(\"\"x\"\",\"\"y\"\")\""},
        {"a=b", "a=b"},
        {"'quoted'", "'quoted'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(csvField(c.text), c.field) << c.text;
}

// The games of the score-only tournament with a comma and quotes in a team's name, a name
// that would be a formula, one in Windows-1252, a forfeit and an overtime: field by field.
TEST(CsvExport, GamesByRoundThenGameNumber) {
    Tournament t = makeScoreOnlyPhases();
    t.teams[Oak][0] = "Oak, \"the Elder\"";
    t.teams[Pine][0] = "Pi\xF1"
                       "a";
    t.teams[Yew][0] = "=SUM(A1)";
    t.games[0].gameId = "10"; // Oak - Pine: after game 9 of the same round
    t.games[1].gameId = "9";
    t.games[3].forfeit = 1; // Pine - Yew
    t.games[5].overtime = 1;
    t.games.push_back(GameStats{}); // a blank game names no teams: not a row
    EXPECT_EQ(gamesCsv(t),
              "round,game,team_a,score_a,team_b,score_b,overtime,forfeit,phase,score_only\r\n"
              "1,9,Rowan,250,'=SUM(A1),150,0,0,Round Robin,1\r\n"
              "1,10,\"Oak, \"\"the Elder\"\"\",300,Pi\xC3\xB1"
              "a,200,0,0,Round Robin,0\r\n"
              "2,3,\"Oak, \"\"the Elder\"\"\",180,Rowan,220,0,0,Round Robin,1\r\n"
              "2,4,Pi\xC3\xB1"
              "a,,'=SUM(A1),,0,1,Round Robin,0\r\n"
              "3,5,\"Oak, \"\"the Elder\"\"\",320,'=SUM(A1),90,0,0,Round Robin,1\r\n"
              "3,6,Rowan,210,Pi\xC3\xB1"
              "a,190,1,0,Round Robin,0\r\n"
              "4,7,\"Oak, \"\"the Elder\"\"\",250,Rowan,240,0,0,Final,1\r\n");
    EXPECT_EQ(gamesCsv(t, 1),
              "round,game,team_a,score_a,team_b,score_b,overtime,forfeit,phase,score_only\r\n"
              "4,7,\"Oak, \"\"the Elder\"\"\",250,Rowan,240,0,0,Final,1\r\n");
}

TEST(CsvExport, TeamsInStandingsOrderWithTheirFinalPlaces) {
    Tournament t = makeScoreOnlyPhases();
    t.teams.push_back({"Idle"}); // never played, no place: not a row
    t.format.useDivisions = 1;
    t.divisionNames = {"North, East"};
    t.teamDivision = {0, -1, -1, -1, 0};
    t.teamExhibition.push_back(0);
    const std::string header =
        "team,division,pool,wins,losses,ties,pct,points_for,points_against,ppg,final_rank\r\n";
    EXPECT_EQ(teamsCsv(t), header + "Oak,\"North, East\",Title,3,1,0,0.750,1050,750,262.50,1\r\n"
                                    "Rowan,,Title,3,1,0,0.750,920,770,230.00,2\r\n"
                                    "Pine,,,1,2,0,0.333,650,610,216.67,3\r\n"
                                    "Yew,,,0,3,0,0.000,340,830,113.33,4\r\n");
    // Without phases no places; without divisions no division.
    t = makeScoreOnlyTournament();
    t.divisionNames = {"North"};
    t.teamDivision = {0, 0, 0, 0};
    EXPECT_EQ(teamsCsv(t), header + "Rowan,,,3,0,0,1.000,680,520,226.67,\r\n"
                                    "Oak,,,2,1,0,0.667,800,510,266.67,\r\n"
                                    "Pine,,,1,2,0,0.333,650,610,216.67,\r\n"
                                    "Yew,,,0,3,0,0.000,340,830,113.33,\r\n");
}

TEST(CsvExport, PlayersWithAColumnPerTossUpValue) {
    Tournament t = makeScoreOnlyTournament();
    t.teams[Pine].push_back("Nell"); // never played: not a row
    EXPECT_EQ(individualsCsv(t), "player,team,games,15,10,-5,tuh,points,ppg\r\n"
                                 "Ann,Oak,1,2,3,1,20,55,55.00\r\n"
                                 "Ben,Oak,1,1,4,0,20,55,55.00\r\n"
                                 "Eve,Rowan,1,1,4,0,20,55,55.00\r\n"
                                 "Dot,Pine,3,5,7,1,60,140,46.67\r\n"
                                 "Cal,Pine,3,1,12,2,60,125,41.67\r\n"
                                 "Finn,Rowan,1,0,3,1,20,25,25.00\r\n"
                                 "Gil,Yew,1,0,3,1,20,25,25.00\r\n");
    t.questionValues = {20, 10, 0, 0};
    EXPECT_EQ(individualsCsv(t).substr(0, 40), "player,team,games,20,10,tuh,points,ppg\r\n");
}

} // namespace
} // namespace velk
