/*
 * Renders single web report pages into strings and checks their markup, mostly by looking for
 * exact fragments. A test usually takes a fresh reportFixture, changes a few settings or games and
 * calls pageOf, which gathers the report data and writes one page from it; nothing goes to disk.
 * Fragments include the CR LF line ends and the indentation, so even a change of white space in
 * the page writer shows up here. Many expected figures follow from the fixture's scores and
 * bonuses, and changing those means working the figures out again.
 */
#include "reports/page_head.h"
#include "reports/report_data.h"
#include "reports/report_pages.h"

#include "report_fixture.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

using testing::reportFixture;

// The data is built anew on each call, so a change to the tournament between two calls shows in
// the second page. The base path only supplies the start of the links.
std::string pageOf(const Tournament& t, ReportPage which, const std::string& basePath = "Spring Open") {
    const ReportData data = buildReportData(t, basePath);
    PageText page;
    writeReportPage(page, data, which);
    return page.take();
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The text between the main heading and the end of the page.
std::string bodyOf(const std::string& page) {
    // 10 is the length of the searched text, counting CR and LF as one character each.
    const size_t heading = page.find("</H1><P>\r\n");
    return page.substr(heading + 10);
}

TEST(PageText, EscapesNamesAndEncodesLinks) {
    EXPECT_EQ(escapeHtml("Tom & \"Jerry\" <b>"), "Tom &amp; &quot;Jerry&quot; &lt;b&gt;");
    EXPECT_EQ(escapeHtml("Plain name's"), "Plain name's");
    EXPECT_EQ(linkText("_standings.html"), "_standings.html");
    // The percent sign is encoded as well, otherwise a literal % in a file name would be read as
    // the start of an escape.
    EXPECT_EQ(linkText("a b>c#d%e\"f"), "a%20b%3Ec%23d%25e%22f");
}

// Both slash and backslash separate folders, whichever comes last, and the extension stays. A path
// that ends in a separator leaves an empty base, so links then begin with the page's own file
// name.
TEST(PageText, LinkBaseIsTheLastPartOfTheBasePath) {
    const struct {
        const char* basePath;
        const char* linkBase;
    } cases[] = {
        {"C:\\Results\\Spring Open", "Spring%20Open"},
        {"/home/td/results/Spring Open", "Spring%20Open"},
        {"/home/td/mixed\\part/fall.htm", "fall.htm"},
        {"plain", "plain"},
        {"/ends/in/slash/", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(linkBaseOf(c.basePath), c.linkBase) << c.basePath;
}

TEST(PageHead, NavigationFollowsTheSwitchesOfTheTargetPages) {
    Tournament t = reportFixture();
    t.format.includeScoreboard = 0; // the scoreboard entry goes from every page...
    t.format.includeStatKey = 0;    // ...and so does every Stat Key link
    t.format.useStyleSheet = 1;
    t.format.tournamentName = "Fall <Open>";
    const std::string page = pageOf(t, ReportPage::TeamDetail, "C:\\Web\\fall 2");
    // Link targets are written without quotes, so the space in "fall 2" has to become %20 or the
    // attribute would end there. The title escapes the tournament name in the same way as the
    // heading does.
    EXPECT_EQ(page.substr(0, page.find("<BODY>")),
              "<HTML>\r\n<HEAD>\r\n"
              "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=utf-8\">\r\n"
              "<TITLE> Fall &lt;Open&gt; Team Details </TITLE>\r\n"
              "<LINK REL=stylesheet TYPE=\"text/css\" HREF=fall%202_style.css>\r\n</HEAD>\r\n");
    EXPECT_TRUE(contains(page, "<tr>\r\n  <td><A HREF=fall%202_standings.html>Standings</A></td>\r\n"
                               "  <td><A HREF=fall%202_individuals.html>Individuals</A></td>\r\n"
                               "  <td><A HREF=fall%202_teamdetail.html>Team Detail</A></td>\r\n"));
    EXPECT_FALSE(contains(page, "Scoreboard"));
    EXPECT_FALSE(contains(page, "Stat Key"));
    EXPECT_TRUE(contains(page, "<H1>Fall &lt;Open&gt; Team Detail</H1><P>\r\n"));
}

// Every page declares the character set its names are in: UTF-8 while every name of the
// tournament is UTF-8, Windows-1252 as soon as one is not.
TEST(PageHead, DeclaresTheCharacterSetOfTheNames) {
    // Returns the META line without its line end, or an empty string if the page has none, which
    // then fails the comparison.
    const auto charsetLine = [](const Tournament& t, ReportPage which) {
        const std::string page = pageOf(t, which);
        const size_t start = page.find("<META");
        return start == std::string::npos ? "" : page.substr(start, page.find('\r', start) - start);
    };
    const std::string utf8 = R"(<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=utf-8">)";
    const std::string cp1252 =
        R"(<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=windows-1252">)";
    // Each Windows-1252 case holds a byte that cannot stand in UTF-8 where it is: \xEB at the end
    // of a name lacks its continuation bytes, and \xAB is a continuation byte with no lead byte
    // before it.
    const struct {
        const char* what;
        void (*change)(Tournament&);
        const std::string& expected;
    } cases[] = {
        {"plain ASCII", [](Tournament&) {}, utf8},
        {"a UTF-8 player", [](Tournament& t) { t.teams[0].push_back("Zo\xC3\xAB"); }, utf8},
        {"a Windows-1252 player", [](Tournament& t) { t.teams[0].push_back("Zo\xEB"); }, cp1252},
        {"a Windows-1252 team", [](Tournament& t) { t.teams[1][0] = "\xC9" "cole"; }, cp1252},
        {"a Windows-1252 tournament",
         [](Tournament& t) { t.format.tournamentName = "Fall \xAB Open \xBB"; }, cp1252},
        {"a Windows-1252 division", [](Tournament& t) { t.divisionNames = {"Ni\xF1os"}; }, cp1252},
        {"a Windows-1252 packet", [](Tournament& t) { t.packetNames = {"Caf\xE9"}; }, cp1252},
    };
    for (const auto& c : cases) {
        // A fresh fixture for each case keeps one case's name from deciding the next one's
        // character set.
        Tournament t = reportFixture();
        c.change(t);
        // The whole set must agree, so a page is checked even if it doesn't show the changed name.
        for (int page = 0; page < kReportPageCount; ++page)
            EXPECT_EQ(charsetLine(t, ReportPage(page)), c.expected) << c.what << ", page " << page;
    }
}

TEST(PageHead, AnEmptyFileNameLinksToTheBaseAlone) {
    Tournament t = reportFixture();
    t.format.teamDetailFile.clear();
    const std::string page = pageOf(t, ReportPage::TeamStandings, "/out/fall");
    EXPECT_TRUE(contains(page, "<td><A HREF=fall>Team Detail</A></td>"));
    // The anchor is still appended, so team links point into the base file itself.
    EXPECT_TRUE(contains(page, "<A HREF=fall#t0>Lakeside</A>"));
}

TEST(TeamStandingsPage, DivisionsWithoutNamesLeaveOnlyTheHead) {
    Tournament t = reportFixture();
    t.format.useDivisions = 1;
    // Divisions are on but the list of names is empty, so no table is written. Nothing at all
    // follows the heading, not even the closing tags.
    EXPECT_EQ(bodyOf(pageOf(t, ReportPage::TeamStandings)), "");
}

TEST(TeamStandingsPage, ForfeitOnlyTeamAndPlainNames) {
    Tournament t = reportFixture();
    t.format.includeTeamDetail = 0;
    t.games.push_back(t.games[3]); // the forfeit again, now won by Idle
    t.games.back().teamA = 3;
    const std::string page = pageOf(t, ReportPage::TeamStandings);
    // A forfeit win counts in the record, giving 1-0-0 and 1.000, but adds no points and no game
    // to average over; the averages must come out as 0.0. Idle's other game has an unentered score
    // and doesn't count.
    EXPECT_TRUE(contains(page, "  <td ALIGN=LEFT>\r\nIdle</td>\r\n  <td ALIGN=RIGHT>1</td>\r\n"
                               "  <td ALIGN=RIGHT>0</td>\r\n  <td ALIGN=RIGHT>0</td>\r\n"
                               "  <td ALIGN=RIGHT>1.000</td>\r\n  <td ALIGN=RIGHT>0.0</td>\r\n"
                               "  <td ALIGN=RIGHT>0.0</td>\r\n  <td ALIGN=RIGHT>0.0</td>\r\n"));
    // With the team detail page switched off no link may point to it, so the names stand as plain
    // text.
    EXPECT_FALSE(contains(page, "teamdetail.html#"));
}

TEST(IndividualStandingsPage, PlainNamesWithoutTheDetailPage) {
    Tournament t = reportFixture();
    t.format.includeIndividualDetail = 0;
    const std::string page = pageOf(t, ReportPage::IndividualStandings);
    EXPECT_TRUE(contains(page, "  <td ALIGN=LEFT>1</td>\r\n  <td ALIGN=LEFT>Ann</td>\r\n"));
    // Player anchors start with p, so this text would appear if any name were still linked.
    EXPECT_FALSE(contains(page, "#p"));
}

TEST(ScoreboardPage, GamesWithoutATeamAndRowsThatDidNotPlayAreLeftOut) {
    Tournament t = reportFixture();
    t.format.includeRoundReports = 0;
    t.games[1].gpA[2] = 0; // Bob sat out, though his counts stay
    GameStats noTeam = t.games[1];
    noTeam.teamB = -1;
    t.games.push_back(noTeam);
    const std::string page = pageOf(t, ReportPage::Scoreboard);
    // Round headings are the red text, and they go when the round reports are off.
    EXPECT_FALSE(contains(page, "COLOR=red"));
    // 2 fifteens, 5 tens and one -5 make 30 + 50 - 5 = 75. The line ends after Ann because Bob's
    // games played is 0.
    EXPECT_TRUE(contains(page, "\r\nLakeside: Ann 2 5 1 75<br>\r\n"));
    // The first and the last match being the same shows that the copy without a second team added
    // no entry.
    EXPECT_EQ(page.find("Lakeside 310"), page.rfind("Lakeside 310"));
}

TEST(ScoreboardPage, RoundHeadingsStartAtTheRangeAndNamePackets) {
    Tournament t = reportFixture();
    t.format.allRounds = 0;
    t.format.roundsMin = 2;
    t.format.roundsMax = 3;
    t.packetNames = {"One", "Two <2>"};
    const std::string body = bodyOf(pageOf(t, ReportPage::Scoreboard));
    // The packets count from the first game's round (1), whatever the range.
    EXPECT_EQ(body.rfind("<FONT SIZE=+1 COLOR=red>Round 2 (Packet: Two &lt;2&gt;)</FONT><P>\r\n"
                         "<FONT SIZE=+1>Rock &amp; Roll 210",
                         0),
              0u);
    // Round 3 would need a third packet and the list has two, so the heading leaves out the
    // parentheses.
    EXPECT_TRUE(contains(body, "<hr><FONT SIZE=+1 COLOR=red>Round 3</FONT><P><FONT SIZE=+1>"));
    EXPECT_FALSE(contains(body, "Lakeside 310"));
}

TEST(TeamDetailPage, PacketCellsOutsideThePacketList) {
    Tournament t = reportFixture();
    t.packetNames = {"Only"};
    t.games[1].round = 0; // Lakeside - Hillcrest
    const std::string page = pageOf(t, ReportPage::TeamDetail);
    // Lakeside's 205 bonus points on 10 bonuses give 20.50 for the round 0 game, and 150 on 6 give
    // 25.00 in round 3. One lies before the packet list and one past it, so both cells are blank.
    // The total is 355 / 16 = 22.1875, printed as 22.19.
    EXPECT_TRUE(contains(page, "  <td ALIGN=RIGHT>20.50</td>\r\n  <td ALIGN=LEFT> </td>\r\n</tr>"));
    EXPECT_TRUE(contains(page, "  <td ALIGN=RIGHT>25.00</td>\r\n  <td ALIGN=LEFT> </td>\r\n</tr>"));
    EXPECT_TRUE(contains(page, "  <td ALIGN=RIGHT><B>22.19</B></td>\r\n  <td ALIGN=LEFT> </td>\r\n"));
}

TEST(IndividualDetailPage, APlayerInTwoRowsGetsTwoRows) {
    Tournament t = reportFixture();
    GameStats& g = t.games[1];
    // Row 1 has 2 fifteens and row 2 has none but 3 tens. The two expected fragments tell the rows
    // apart by these counts, so adding them into one row would fail.
    g.playerA[2] = 0; // Ann stands in rows 1 and 2
    const std::string page = pageOf(t, ReportPage::IndividualDetail);
    const size_t ann = page.find("<A NAME=p1_0>");
    const size_t total = page.find("<B>Total</B>", ann);
    const std::string section = page.substr(ann, total - ann);
    EXPECT_TRUE(contains(section, "  <td ALIGN=LEFT>Hillcrest</td>\r\n  <td ALIGN=RIGHT>1.0</td>\r\n"
                                  "  <td ALIGN=RIGHT>2</td>\r\n"));
    EXPECT_TRUE(contains(section, "  <td ALIGN=LEFT>Hillcrest</td>\r\n  <td ALIGN=RIGHT>1.0</td>\r\n"
                                  "  <td ALIGN=RIGHT>0</td>\r\n  <td ALIGN=RIGHT>3</td>\r\n"));
    // Bob's row of that game is now Ann's: he keeps only his other game.
    const size_t bob = page.find("<A NAME=p2_0>");
    // Anchors number players from 1 within the team index after the underscore, so p2_0 is Bob.
    // The search is limited to his section, up to his own total.
    EXPECT_FALSE(contains(page.substr(bob, page.find("<B>Total</B>", bob) - bob), "Hillcrest"));
}

TEST(RoundReportPage, NegativeRoundAnywhereReplacesTheTable) {
    Tournament t = reportFixture();
    t.format.allRounds = 0; // the game lies outside the range and still counts
    // This is the game whose second score was never entered; its round number is checked all the
    // same.
    t.games[4].round = -1;
    EXPECT_EQ(bodyOf(pageOf(t, ReportPage::RoundReport)),
              "Invalid round numbers\r\n</BODY>\r\n</HTML>\r\n");
}

TEST(RoundReportPage, PacketsCountFromTheLowestRound) {
    Tournament t = reportFixture();
    for (GameStats& g : t.games) g.round += 2; // rounds 3, 4 and 5
    t.packetNames = {"P1", "P2"};
    const std::string page = pageOf(t, ReportPage::RoundReport);
    // Round 3 now holds only the 310-150 game: 460 / 2 = 230.00 per team.
    EXPECT_TRUE(contains(page, "<tr>\r\n  <td>P1</td>\r\n  <td>230.00</td>"));
    // Round 4 has 190, 210 and 180, and the unentered score goes in as -1: 579 / 4 = 144.75.
    EXPECT_TRUE(contains(page, "<tr>\r\n  <td>P2</td>\r\n  <td>144.75</td>"));
    // The packet list has run out, so the round number is shown. The average of 200.00 shows that
    // the forfeit's two zeros are left out; with them it would be 100.00.
    EXPECT_TRUE(contains(page, "<tr>\r\n  <td>5</td>\r\n  <td>200.00</td>"));
}

TEST(RoundReportPage, ForfeitRoundsAndEmptyTournaments) {
    Tournament t = reportFixture();
    t.games[3].round = 7; // the only game of round 7 is a forfeit
    // A round gets a row only from games that were played, so a lone forfeit leaves none.
    EXPECT_FALSE(contains(pageOf(t, ReportPage::RoundReport), "<td>7</td>"));
    t.games.clear();
    // With no games the table keeps its heading row and the page is still closed properly.
    EXPECT_EQ(bodyOf(pageOf(t, ReportPage::RoundReport)),
              "<table border=1 width=100%>\r\n<tr>\r\n  <td><B>Round</B></td>\r\n"
              "  <td><B>PPG/Team</B></td>\r\n  <td><B>TUPts/TUH</B></td>\r\n"
              "  <td><B>BPts/BHrd</B></td>\r\n</tr>\r\n</table>\r\n</BODY>\r\n</HTML>\r\n");
}

TEST(RoundReportPage, AnAbsurdRoundNumberCostsNoMemory) {
    Tournament t = reportFixture();
    // Storage sized by the round number would need over two billion entries here. The row's 200.00
    // is (190 + 210) / 2 from this one game.
    t.games[0].round = 2147483647;
    const std::string page = pageOf(t, ReportPage::RoundReport);
    EXPECT_TRUE(contains(page, "<tr>\r\n  <td>2147483647</td>\r\n  <td>200.00</td>"));
}

TEST(StatKeyPage, ValueRowSkipsUnusedColumns) {
    Tournament t = reportFixture();
    t.questionValues = {20, 0, 10, -5};
    const std::string page = pageOf(t, ReportPage::StatKey);
    // The column with value 0 is unused and skipped, wherever it stands in the list, and the
    // values after it move up.
    EXPECT_TRUE(contains(page, "<tr>\r\n<td>20 10 -5 </td>\r\n"));
    EXPECT_FALSE(contains(page, " 0 "));
}

TEST(StatKeyPage, ClosesWithTheProgramAndNoLinkOut) {
    const std::string page = pageOf(reportFixture(), ReportPage::StatKey);
    EXPECT_TRUE(contains(page, "These statistics were compiled with VELK 4.0 Beta.\r\n</BODY>"));
    // The search is case-sensitive, so the HTTP-EQUIV in the page head doesn't match.
    EXPECT_FALSE(contains(page, "http"));
}

TEST(ReportPages, EveryLineEndsInCrLf) {
    Tournament t = reportFixture();
    // Switched on so that the style sheet line in the head is checked too.
    t.format.useStyleSheet = 1;
    for (int i = 0; i < kReportPageCount; ++i) {
        const std::string page = pageOf(t, ReportPage(i));
        // Must stop the test here: on a shorter page size() - 2 would wrap around and substr would
        // throw.
        ASSERT_GE(page.size(), 2u);
        EXPECT_EQ(page.substr(page.size() - 2), "\r\n");
        for (size_t at = page.find('\n'); at != std::string::npos; at = page.find('\n', at + 1))
            ASSERT_EQ(page[at - 1], '\r') << i << " at " << at;
    }
}

} // namespace
} // namespace velk
