// The reports of games known by their final scores only, and the final standings: the pages
// and QuickPrint reports mark the teams whose toss-up and bonus figures leave such games out.
#include "reports/page_text.h"
#include "reports/quickprint_text.h"
#include "reports/report_data.h"
#include "reports/report_pages.h"
#include "reports/report_set.h"

#include "report_test_support.h"
#include "score_only_tournament.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

using namespace testing;
using Lines = std::vector<std::string>;

std::string pageOf(const Tournament& t, ReportPage which) {
    const ReportData data = buildReportData(t, "so");
    PageText page;
    writeReportPage(page, data, which);
    return page.take();
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The section of the team detail page of the team whose anchor is `anchor`, up to the next.
std::string sectionOf(const std::string& page, const std::string& anchor) {
    const size_t at = page.find("<A NAME=" + anchor + ">");
    return page.substr(at, page.find("<P><P><H2>", at + 1) - at);
}

// The figures of makeScoreOnlyTournament, worked out in tests/stats/score_only_test.cpp.
TEST(ScoreOnlyReports, QuickPrintMarksTheTeamsWhoseFiguresLeaveGamesOut) {
    EXPECT_EQ(
        buildTeamStandingsText(makeScoreOnlyTournament()),
        (Lines{"#   Team               W  L  T   Pct   PPG  PAPG    Mrg  15  10  -5 TUH  PPTH "
               "  P/N   G/N  BH BPts   P/B ",
               "1   Rowan              3  0  0 1.000 226.7 173.3   53.3   1   7   1  20 10.50 "
               " 1.00  8.00   8  130 16.25 *",
               "2   Oak                2  1  0 0.667 266.7 170.0   96.7   3   7   1  20 15.00 "
               " 3.00 10.00  10  190 19.00 *",
               "3   Pine               1  2  0 0.333 216.7 203.3   13.3   6  19   3  60 10.83 "
               " 2.00  8.33  25  385 15.40 ",
               "4   Yew                0  3  0 0.000 113.3 276.7 -163.3   0   3   1  20  5.00 "
               " 0.00  3.00   3   75 25.00 *",
               "* Toss-up and bonus figures leave out the games entered with final scores only.",
               " "}));
    // A pool's table has the line when a team of it is marked.
    const Lines title = buildTeamStandingsText(makeScoreOnlyPhases(), 1);
    ASSERT_EQ(title.size(), 6u);
    EXPECT_EQ(title[0], "Pool: Title");
    EXPECT_TRUE(title[2].ends_with(" *"));
    EXPECT_EQ(title[4], kScoreOnlyFootnote);
}

TEST(ScoreOnlyReports, QuickPrintFinalStandings) {
    EXPECT_EQ(buildFinalStandingsText(makeScoreOnlyPhases()),
              (Lines{"#    Team                    Phase             Pool",
                     "1    Oak                     Final             Title",
                     "2    Rowan                   Final             Title",
                     "3    Pine                    Round Robin",
                     "4    Yew                     Round Robin"}));
    EXPECT_EQ(buildFinalStandingsText(makeScoreOnlyTournament()), Lines{kNoFinalStandingsText});
}

TEST(ScoreOnlyReports, TeamStandingsPageHasAMarkColumnAndItsLine) {
    const std::string page = pageOf(makeScoreOnlyTournament(), ReportPage::TeamStandings);
    // The header gets an empty cell, each row the mark or nothing, then the line.
    EXPECT_TRUE(contains(page, "  <td ALIGN=RIGHT><B>P/B</B></td>\r\n  <td></td>\r\n</tr>"));
    EXPECT_TRUE(contains(page, "  <td ALIGN=RIGHT>16.25</td>\r\n  <td>*</td>\r\n</tr>"));
    EXPECT_TRUE(contains(page, "  <td ALIGN=RIGHT>15.40</td>\r\n  <td></td>\r\n</tr>")); // Pine
    EXPECT_TRUE(contains(page, "</table>\r\n<P>* Toss-up and bonus figures leave out the games "
                               "entered with final scores only.\r\n</BODY>"));
    // Oak's points per toss-up heard: 300 on 20, its score-only games left out.
    EXPECT_TRUE(contains(page, "  <td ALIGN=RIGHT>20</td>\r\n  <td ALIGN=RIGHT>15.00</td>"));
}

TEST(ScoreOnlyReports, TeamDetailCountsTheGamesWithFullFigures) {
    const std::string page = pageOf(makeScoreOnlyTournament(), ReportPage::TeamDetail);
    const std::string oak = sectionOf(page, "t0");
    EXPECT_TRUE(contains(oak, "  <td ALIGN=LEFT>Rowan</td>\r\n  <td ALIGN=RIGHT>L</td>\r\n"
                              "  <td ALIGN=RIGHT>180</td>\r\n  <td ALIGN=RIGHT>220</td>\r\n"
                              "  <td COLSPAN=10 ALIGN=LEFT>Scores only</td>\r\n  <td></td>\r\n"));
    EXPECT_TRUE(contains(oak, "  <td ALIGN=RIGHT><B>800</B></td>\r\n  <td ALIGN=RIGHT><B>510</B>"));
    EXPECT_TRUE(contains(oak, "<B>19.00</B></td>\r\n  <td>*</td>\r\n</tr>\r\n</table><P>\r\n"
                              "1 of 3 games with full figures<br>\r\n* Toss-up and bonus figures "
                              "leave out the games entered with final scores only.<P>\r\n"));
    // Pine played full games only: no mark, no count.
    const std::string pine = sectionOf(page, "t1");
    EXPECT_FALSE(contains(pine, "<td></td>\r\n</tr>"));
    EXPECT_FALSE(contains(pine, "full figures"));
    EXPECT_FALSE(contains(pine, "Scores only"));
}

TEST(ScoreOnlyReports, ScoreboardAndRoundReport) {
    const Tournament t = makeScoreOnlyTournament();
    EXPECT_TRUE(contains(pageOf(t, ReportPage::Scoreboard),
                         "<FONT SIZE=+1>Rowan 250, Yew 150</FONT><br>\r\n<FONT SIZE=-1>\r\n"
                         "Final scores only<br>\r\n<P></FONT>\r\n"));
    // Round 1: 900 points in four team games; the toss-ups of the full game alone, 175 points
    // on 20 heard; bonuses 325 on 17.
    EXPECT_TRUE(contains(pageOf(t, ReportPage::RoundReport),
                         "<tr>\r\n  <td>1</td>\r\n  <td>225.00</td>\r\n  <td>8.75</td>\r\n"
                         "  <td>19.12</td>\r\n</tr>"));
}

TEST(ScoreOnlyReports, TheFinalStandingsPageIsASwitchOfTheSet) {
    Tournament t = makeScoreOnlyPhases();
    ScratchFolder off, on;
    ASSERT_TRUE(writeReportSet(t, off / "so").ok());
    EXPECT_FALSE(fs::exists(off / "so_final.html"));
    EXPECT_FALSE(contains(readBytes(off / "so_standings.html"), "Final Standings"));

    t.format.includeFinalStandings = 1;
    ASSERT_TRUE(writeReportSet(t, on / "so").ok());
    EXPECT_EQ(brokenLinks(on.path()), std::vector<std::string>{});
    for (const auto& [name, text] : filesIn(on.path()))
        EXPECT_TRUE(contains(text, "<td><A HREF=so_final.html>Final Standings</A></td>")) << name;
    const std::string page = readBytes(on / "so_final.html");
    EXPECT_TRUE(contains(page, "<TITLE> Scores Open Final Standings </TITLE>"));
    EXPECT_TRUE(contains(page, "<A HREF=so_statkey.html#FinalStandings>Stat Key</A>"));
    EXPECT_TRUE(contains(page, "<tr>\r\n  <td ALIGN=LEFT>1</td>\r\n  <td ALIGN=LEFT>\r\n"
                               "<A HREF=so_teamdetail.html#t0>Oak</A></td>\r\n"
                               "  <td ALIGN=LEFT>Final</td>\r\n  <td ALIGN=LEFT>Title</td>\r\n"));
    EXPECT_TRUE(contains(page, "<A HREF=so_teamdetail.html#t3>Yew</A></td>\r\n"
                               "  <td ALIGN=LEFT>Round Robin</td>\r\n  <td ALIGN=LEFT> </td>\r\n"));
    EXPECT_TRUE(contains(readBytes(on / "so_statkey.html"), "<A NAME=FinalStandings>"));

    // The set of one phase shows the places of the whole tournament.
    ScratchFolder phase;
    ASSERT_TRUE(writeReportSet(t, phase / "so", 0).ok());
    EXPECT_TRUE(contains(readBytes(phase / "so_final.html"), "<td ALIGN=LEFT>Title</td>"));

    // Without phases the page says where its places come from.
    t.phases.clear();
    t.advanceRules.clear();
    EXPECT_TRUE(contains(pageOf(t, ReportPage::FinalStandings), kNoFinalStandingsText));
}

} // namespace
} // namespace velk
