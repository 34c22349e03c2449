/*
 * Checks the four question pages of a report set, the links to them, their uploads, and the tables
 * behind them. The page tests write a whole set into a scratch folder and search the files' bytes,
 * while the table test reads cells and sort keys directly. All of them start from the same worked
 * question set, so a change to that set reaches each expectation here.
 */
#include "reports/question_pages.h"

#include "posting/web_posting.h"
#include "question_set.h"
#include "report_test_support.h"
#include "reports/question_tables.h"
#include "reports/report_set.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace velk {
namespace {

using testing::ScratchFolder;

// The names hold only for sets written under the base name "set", as both page tests do.
const std::set<std::string> kQuestionFiles = {"set_tossups.html", "set_bonuses.html",
                                               "set_categories.html", "set_buzzes.html"};

// The search is byte for byte, so the case of tags, the spacing and the CR LF in an expected text
// all matter.
bool holds(const std::string& page, const std::string& text) {
    return page.find(text) != std::string::npos;
}

TEST(QuestionPages, TheSetHasThemWhenGamesHaveQuestionsAndEveryPageLinksToThem) {
    Tournament t = testing::wholeQuestionSet();
    ScratchFolder folder;
    const ReportSetResult result = writeReportSet(t, folder / "set");
    ASSERT_TRUE(result.ok());
    const auto files = testing::filesIn(folder.path());
    for (const std::string& name : kQuestionFiles) EXPECT_TRUE(files.count(name)) << name;
    EXPECT_EQ(testing::brokenLinks(folder.path()), std::vector<std::string>{});
    // The loop covers the ordinary pages too, since the links have to appear on each file of the
    // set and not just on the question pages.
    for (const auto& [name, text] : files) {
        EXPECT_TRUE(holds(text, "  <td><A HREF=set_tossups.html>Toss-ups</A></td>\r\n")) << name;
        EXPECT_TRUE(holds(text, "  <td><A HREF=set_buzzes.html>Buzzes</A></td>\r\n")) << name;
    }

    const std::string& tossups = files.at("set_tossups.html");
    EXPECT_TRUE(holds(tossups, "charset=utf-8"));
    EXPECT_TRUE(holds(tossups, "<TITLE>  Toss-ups </TITLE>"));
    // Names and the packets' texts go in escaped; a toss-up's number leads to its buzzes.
    EXPECT_TRUE(holds(tossups, "  <td ALIGN=LEFT>Arts,&quot;Modern&quot;</td>\r\n"));
    // The anchor counts toss-ups from 0 through the whole set, not by their number in the packet:
    // Round 1 toss-up 4 is T3, and toss-up 1 is T0.
    EXPECT_TRUE(holds(tossups, "  <td ALIGN=RIGHT><A HREF=set_buzzes.html#T3>4</A></td>\r\n"));
    // Round 1 toss-up 1: correct at words 5 and 17 of 20.
    EXPECT_TRUE(holds(tossups, "  <td ALIGN=RIGHT>11.0 (55%)</td>\r\n  <td ALIGN=RIGHT>5 (25%)</td>"));
    const std::string& buzzes = files.at("set_buzzes.html");
    EXPECT_TRUE(holds(buzzes, "<H2><A NAME=T0>Round 1, toss-up 1</A></H2>\r\nR1 A1 [accept R1 "
                              "Alt1] (Literature)<P>"));
    // One buzz as a row: word 5 of 20 is 25%, then the value, the player, the player's team and
    // the opponent.
    EXPECT_TRUE(holds(buzzes, "  <td ALIGN=RIGHT>5 (25%)</td>\r\n  <td ALIGN=RIGHT>15</td>\r\n"
                              "  <td ALIGN=LEFT>Ann</td>\r\n  <td ALIGN=LEFT>Alder</td>\r\n"
                              "  <td ALIGN=LEFT>Birch</td>"));
    EXPECT_TRUE(holds(files.at("set_statkey.html"), "<H2><A NAME=Tossups>Toss-ups</A></H2>"));
    EXPECT_TRUE(holds(files.at("set_categories.html"), "<H2>Teams and players</H2>"));

    // Posting sends them too.
    const std::vector<PostingUpload> uploads = postingUploads(t.format, "out/", false, true);
    EXPECT_EQ(uploads.back().localPath, "out/" + postingLocalBase(t.format.ftpBaseName) +
                                            "_buzzes.html");
    // Wrapping the text in std::string makes the comparison one of contents, whatever string type
    // the field has.
    EXPECT_EQ(std::string(uploads.back().failureText), "Buzzes Upload Failed");
}

// Either condition is enough to drop the pages: t keeps the switch but has no questions, and off
// keeps its questions but has the switch at 0.
TEST(QuestionPages, WithoutQuestionsOrWithTheirSwitchOffThePagesAreAsBefore) {
    Tournament t = testing::wholeQuestionSet();
    for (GameStats& g : t.games) g.extras.questions.clear();
    Tournament off = testing::wholeQuestionSet();
    off.format.includeQuestionPages = 0;
    for (Tournament* each : {&t, &off}) {
        ScratchFolder folder;
        ASSERT_TRUE(writeReportSet(*each, folder / "set").ok());
        const auto files = testing::filesIn(folder.path());
        for (const auto& [name, text] : files) {
            EXPECT_FALSE(kQuestionFiles.count(name)) << name;
            // The word may not appear anywhere, so a leftover menu link or stat key section fails
            // as well.
            EXPECT_FALSE(holds(text, "Toss-ups")) << name;
        }
    }
    EXPECT_FALSE(questionPagesIncluded(off));
    // The last argument adds exactly the four question pages to the uploads.
    EXPECT_EQ(postingUploads(t.format, "out/", false, false).size(),
              postingUploads(t.format, "out/", false, true).size() - 4);
}

TEST(QuestionTables, TheWindowsRowsShowBuzzPositionsWithTheirShare) {
    const Tournament t = testing::wholeQuestionSet();
    const QuestionStatistics stats = computeQuestionStatistics(t);
    const QuestionTableText tossups = tossupTable(stats);
    // Five toss-ups from Round 1, five from Round 2 and four from Round 3. Row 10, used below, is
    // therefore Round 3 toss-up 1.
    ASSERT_EQ(tossups.rows.size(), 14u);
    EXPECT_EQ(tossups.rows[4].cells,
              (std::vector<std::string>{"Round 1", "5", "R1 A5 [accept R1 Alt5]", "Religion", "",
                                        "1", "1", "0", "1", "0", "100.0", "0.0", "0.0",
                                        "15.0 (75%)", "15 (75%)"}));
    // Round 3 toss-up 1 along its text: the power at word 2, the neg at 3, the power at 7.
    const QuestionTableText one = buzzTable(t, stats, tossups.rows[10].tossup);
    ASSERT_EQ(one.rows.size(), 3u);
    EXPECT_EQ(one.rows[0].cells[3], "2 (10%)");
    EXPECT_EQ(one.rows[1].cells[3], "3 (15%)");
    EXPECT_EQ(one.rows[1].cells[4], "-5");
    EXPECT_EQ(one.rows[1].cells[5], "Dot");
    // The key is the bare word number behind the cell's text with its percentage, so the column
    // can be ordered by number.
    EXPECT_EQ(one.rows[2].keys[3], 7.0);
    // Without a toss-up the table lists the buzzes of the whole set: 22 correct ones, 4 negs and
    // the one worth 0 points.
    EXPECT_EQ(buzzTable(t, stats).rows.size(), 27u);
    const QuestionTableText totals = categoryTotalsTable(stats);
    // One row for each category, in alphabetical order, which puts Literature at index 2. Its 16.7
    // is one neg in six hearings, and its 16.67 is 100 points over six bonuses.
    ASSERT_EQ(totals.rows.size(), 5u);
    // Literature: six hearings, all converted, three powers; six bonuses for 100 points.
    EXPECT_EQ(totals.rows[2].cells,
              (std::vector<std::string>{"Literature", "6", "100.0", "3", "16.7", "6", "16.67"}));
}

} // namespace
} // namespace velk
