/*
 * Checks the three CSV tables made from question statistics, and the writer that quotes and ends
 * their fields. Two helpers turn a tournament into CSV text and a list of rows into the same form,
 * so a whole table is compared with one constant. The same constants serve a set imported at once
 * and a set merged from two sites, so changing an expected row affects both tests. The other tests
 * cover games without packets, a tournament without question data, and single fields given to the
 * writer.
 */
#include "reports/question_csv.h"

#include "files/csv_writer.h"
#include "files/merge.h"
#include "files/tournament_file.h"
#include "question_set.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velk {
namespace {

// The statistics are computed anew from t on each call, so a test may change the tournament
// between calls without comparing stale counts.
std::string csvOf(const Tournament& t, QuestionTable which) {
    return questionCsv(t, computeQuestionStatistics(t), which);
}

// Each row, the last included, gets its CR LF, so a table that lacks the final line end fails the
// comparison. Rows must come already quoted, as nothing is escaped here.
std::string lines(const std::vector<std::string>& rows) {
    std::string text;
    for (const std::string& row : rows) text += row + "\r\n";
    return text;
}

// The rows of the worked set, worked out by hand from the room files (tests/support/
// question_set.h): a power is worth 15, the smallest positive value being 10.
const std::string kTossups = lines({
    "packet,tossup,answer,category,heard,powers,gets,negs,converted_pct,power_pct,neg_pct,"
    "avg_correct_word,first_correct_word",
    "Round 1,1,R1 A1 [accept R1 Alt1],Literature,2,1,1,0,100.0,50.0,0.0,11.0,5",
    "Round 1,2,R1 A2 [accept R1 Alt2],History,2,1,1,1,100.0,50.0,50.0,12.0,6",
    "Round 1,3,R1 A3 [accept R1 Alt3],Science,2,0,1,1,50.0,0.0,50.0,19.0,19",
    // Read at South only: North threw it out for toss-up 5.
    "Round 1,4,R1 A4 [accept R1 Alt4],\"Arts,\"\"Modern\"\"\",1,0,0,0,0.0,0.0,0.0,,",
    "Round 1,5,R1 A5 [accept R1 Alt5],Religion,1,0,1,0,100.0,0.0,0.0,15.0,15",
    // Both sites: South's file names no packet, Packet Names does. The 0-point buzz counts in
    // no column.
    "Round 2,1,R2 A1 [accept R2 Alt1],Literature,2,0,2,0,100.0,0.0,0.0,19.5,19",
    "Round 2,2,R2 A2 [accept R2 Alt2],History,1,1,0,0,100.0,100.0,0.0,3.0,3",
    "Round 2,3,R2 A3 [accept R2 Alt3],Science,2,0,2,1,100.0,0.0,50.0,15.0,11",
    "Round 2,4,R2 A4 [accept R2 Alt4],\"Arts,\"\"Modern\"\"\",2,0,2,0,100.0,0.0,0.0,14.0,12",
    "Round 2,5,R2 A5 [accept R2 Alt5],Religion,1,1,0,0,100.0,100.0,0.0,4.0,4",
    // A neg and two powers on toss-up 1.
    "Round 3,1,R3 A1 [accept R3 Alt1],Literature,2,2,0,1,100.0,100.0,50.0,4.5,2",
    "Round 3,2,R3 A2 [accept R3 Alt2],History,2,0,2,0,100.0,0.0,0.0,15.5,15",
    "Round 3,3,R3 A3 [accept R3 Alt3],Science,2,1,1,0,100.0,50.0,0.0,12.0,6",
    "Round 3,4,R3 A4 [accept R3 Alt4],\"Arts,\"\"Modern\"\"\",2,1,1,0,100.0,50.0,0.0,9.5,5",
});

// A converted part is worth 10 points here, so the columns check each other. Round 1 bonus 2 was
// heard twice, with part 1 converted twice and parts 2 and 3 once each: 4 x 10 = 40 points, and 40
// / 2 = 20.00 per bonus.
const std::string kBonuses = lines({
    "packet,bonus,category,heard,points,ppb,part1_pct,part2_pct,part3_pct",
    "Round 1,1,Literature,2,40,20.00,100.0,100.0,0.0",
    "Round 1,2,History,2,40,20.00,100.0,50.0,50.0",
    "Round 1,3,Science,2,10,5.00,50.0,0.0,0.0",
    "Round 2,1,Literature,2,30,15.00,50.0,50.0,50.0",
    "Round 2,2,History,2,40,20.00,100.0,100.0,0.0",
    "Round 2,3,Science,2,40,20.00,50.0,100.0,50.0",
    "Round 2,4,Religion,2,30,15.00,100.0,0.0,50.0",
    // North's part 2 went to Birch on the bounceback: Alder's points only.
    "Round 3,1,Literature,2,30,15.00,100.0,50.0,0.0",
    "Round 3,2,History,2,40,20.00,100.0,50.0,50.0",
    "Round 3,3,Science,2,30,15.00,50.0,50.0,50.0",
    "Round 3,4,Religion,2,40,20.00,50.0,50.0,100.0",
});

// A row with an empty player is the team's total and comes before its players' rows. Buzzes and
// bonuses add up from the players, but heard does not: Alder and both its players show 2 for Arts.
// A bonus counts for the player whose toss-up earned it, under the bonus's own category, so Alder
// has two Religion bonuses without converting a Religion toss-up. As a cross-check, the team rows
// sum to 22 bonuses and 370 points, the same as the bonus table.
const std::string kCategories = lines({
    "team,player,category,heard,powers,gets,negs,bonuses_heard,bonus_points",
    "Alder,,\"Arts,\"\"Modern\"\"\",2,0,2,0,0,0",
    "Alder,,History,3,0,1,0,1,10",
    "Alder,,Literature,3,2,1,0,3,60",
    "Alder,,Religion,1,0,0,0,2,20",
    "Alder,,Science,3,0,0,1,0,0",
    "Alder,Ann,\"Arts,\"\"Modern\"\"\",2,0,1,0,0,0",
    "Alder,Ann,History,3,0,0,0,0,0",
    "Alder,Ann,Literature,3,2,1,0,3,60",
    "Alder,Ann,Religion,1,0,0,0,1,10",
    "Alder,Ann,Science,3,0,0,0,0,0",
    "Alder,Abe,\"Arts,\"\"Modern\"\"\",2,0,1,0,0,0",
    "Alder,Abe,History,3,0,1,0,1,10",
    "Alder,Abe,Literature,3,0,0,0,0,0",
    "Alder,Abe,Religion,1,0,0,0,1,10",
    "Alder,Abe,Science,3,0,0,1,0,0",
    "Birch,,\"Arts,\"\"Modern\"\"\",2,0,0,0,0,0",
    "Birch,,History,3,1,1,1,2,50",
    "Birch,,Literature,3,0,0,0,0,0",
    "Birch,,Religion,1,0,1,0,0,0",
    "Birch,,Science,3,1,1,0,3,20",
    "Birch,Bea,\"Arts,\"\"Modern\"\"\",2,0,0,0,0,0",
    "Birch,Bea,History,3,1,0,1,1,20",
    "Birch,Bea,Literature,3,0,0,0,0,0",
    "Birch,Bea,Religion,1,0,0,0,0,0",
    "Birch,Bea,Science,3,1,0,0,1,10",
    "Birch,Bob,\"Arts,\"\"Modern\"\"\",2,0,0,0,0,0",
    "Birch,Bob,History,3,0,1,0,1,30",
    "Birch,Bob,Literature,3,0,0,0,0,0",
    // Bob's get on the Religion toss-up earned the Science bonus.
    "Birch,Bob,Religion,1,0,1,0,0,0",
    "Birch,Bob,Science,3,0,1,0,2,10",
    "Cedar,,\"Arts,\"\"Modern\"\"\",3,0,1,0,0,0",
    "Cedar,,History,2,0,1,0,2,30",
    "Cedar,,Literature,3,1,1,0,2,40",
    "Cedar,,Religion,1,1,0,0,1,20",
    "Cedar,,Science,3,0,0,1,0,0",
    "Cedar,Cal,\"Arts,\"\"Modern\"\"\",3,0,0,0,0,0",
    "Cedar,Cal,History,2,0,0,0,1,20",
    "Cedar,Cal,Literature,3,1,1,0,2,40",
    "Cedar,Cal,Religion,1,1,0,0,0,0",
    "Cedar,Cal,Science,3,0,0,0,0,0",
    "Cedar,Cy,\"Arts,\"\"Modern\"\"\",3,0,1,0,0,0",
    "Cedar,Cy,History,2,0,1,0,1,10",
    "Cedar,Cy,Literature,3,0,0,0,0,0",
    "Cedar,Cy,Religion,1,0,0,0,1,20",
    "Cedar,Cy,Science,3,0,0,1,0,0",
    "Dogwood,,\"Arts,\"\"Modern\"\"\",3,1,0,0,0,0",
    "Dogwood,,History,2,1,0,0,1,30",
    "Dogwood,,Literature,3,0,1,1,1,0",
    "Dogwood,,Religion,1,0,0,0,1,30",
    "Dogwood,,Science,3,0,3,0,3,60",
    "Dogwood,Dot,\"Arts,\"\"Modern\"\"\",3,1,0,0,0,0",
    "Dogwood,Dot,History,2,1,0,0,1,30",
    "Dogwood,Dot,Literature,3,0,0,1,0,0",
    "Dogwood,Dot,Religion,1,0,0,0,1,30",
    "Dogwood,Dot,Science,3,0,1,0,1,30",
    "Dogwood,Dan,\"Arts,\"\"Modern\"\"\",3,0,0,0,0,0",
    "Dogwood,Dan,History,2,0,0,0,0,0",
    "Dogwood,Dan,Literature,3,0,1,0,1,0",
    "Dogwood,Dan,Religion,1,0,0,0,0,0",
    "Dogwood,Dan,Science,3,0,2,0,2,30",
});

TEST(QuestionCsv, TheWorkedSetGivesTheRowsWorkedOutByHand) {
    const Tournament t = testing::wholeQuestionSet();
    // These counts stop the test early, so a room file or packet that was not loaded shows up as a
    // wrong number and not as a long difference between tables.
    ASSERT_EQ(t.games.size(), 6u);
    ASSERT_EQ(t.extras.packets.size(), 3u);
    EXPECT_EQ(csvOf(t, QuestionTable::Tossups), kTossups);
    EXPECT_EQ(csvOf(t, QuestionTable::Bonuses), kBonuses);
    EXPECT_EQ(csvOf(t, QuestionTable::Categories), kCategories);
}

// Rates and averages cannot be merged by adding up rows, so equal tables show that the merged
// games and packets still give the right counts. Toss-up 1 of Round 1 needs both sites for its
// average: (5 + 17) / 2 = 11.0.
TEST(QuestionCsv, MergingTheTwoSitesGivesTheRowsOfOneImport) {
    Tournament north = testing::questionBase();
    ASSERT_TRUE(testing::addRoomFiles(north, testing::northFiles()));
    ASSERT_TRUE(testing::addPackets(north));
    // The South site's file carries its own copy of the packets.
    Tournament south = testing::questionBase();
    ASSERT_TRUE(testing::addRoomFiles(south, testing::southFiles()));
    ASSERT_TRUE(testing::addPackets(south));
    // South goes in as serialized text, so the question data and packets must survive being
    // written and read back as well as the merge itself.
    Expected<Imported> merged = mergeTournamentText(serializeTournament(south), north);
    // This has to be an ASSERT, since the next line reaches into the result, which holds a
    // tournament only on success.
    ASSERT_TRUE(merged.ok()) << merged.error();
    const Tournament& t = merged->tournament;
    EXPECT_EQ(t.extras.packets.size(), 3u); // each packet once
    EXPECT_EQ(csvOf(t, QuestionTable::Tossups), kTossups);
    EXPECT_EQ(csvOf(t, QuestionTable::Bonuses), kBonuses);
    EXPECT_EQ(csvOf(t, QuestionTable::Categories), kCategories);
}

// With North's first room alone, toss-up 4 gets no row because it was not heard there, and the
// numbering goes from 3 to 5. Answer and category stay empty. Toss-up 3 was heard but not
// converted, so its percentages are 0.0 while both word columns are empty, as there is no correct
// buzz to average.
TEST(QuestionCsv, WithoutPacketsTheRowsStandByPacketNameAndNumber) {
    Tournament t = testing::questionBase();
    ASSERT_TRUE(testing::addRoomFiles(t, {testing::questionFile("north-r1.qbj")}));
    EXPECT_EQ(csvOf(t, QuestionTable::Tossups),
              lines({"packet,tossup,answer,category,heard,powers,gets,negs,converted_pct,"
                     "power_pct,neg_pct,avg_correct_word,first_correct_word",
                     "Round 1,1,,,1,1,0,0,100.0,100.0,0.0,5.0,5",
                     "Round 1,2,,,1,0,1,1,100.0,0.0,100.0,18.0,18",
                     "Round 1,3,,,1,0,0,0,0.0,0.0,0.0,,",
                     "Round 1,5,,,1,0,1,0,100.0,0.0,0.0,15.0,15"}));
    // Without question data: the heading line alone.
    EXPECT_EQ(csvOf(testing::questionBase(), QuestionTable::Bonuses),
              lines({"packet,bonus,category,heard,points,ppb,part1_pct,part2_pct,part3_pct"}));
}

// A leading sign alone does not decide: -5 and +3.5 are whole numbers or decimals and stay as they
// are, while +1+2 and -American get the apostrophe. When a field needs both treatments, the
// apostrophe goes inside the quotes, before the equals sign.
TEST(CsvWriter, QuotesWhatNeedsQuotingAndDisarmsFormulas) {
    const struct {
        const char* field;
        const char* written;
    } cases[] = {
        {"plain", "plain"},
        {"Arts, \"Modern\"", "\"Arts, \"\"Modern\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\rhere", "\"cr\rhere\""},
        {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
        {"+1+2", "'+1+2"},
        {"-American", "'-American"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"-5", "-5"},
        {"+3.5", "+3.5"},
        {"\tSUM(A1)", "'\tSUM(A1)"}, // a tab first, as some spreadsheets also read formulas
        {"", ""},
        {"caf\xe9", "caf\xc3\xa9"}, // Windows-1252 bytes written as UTF-8
    };
    for (const auto& c : cases) {
        // The writer gathers its text across calls, so each case needs a new one. Without endRow
        // the text is the bare field, with no line end to allow for in the table above.
        CsvWriter w;
        w.field(c.field);
        EXPECT_EQ(w.text(), c.written) << c.field;
    }
    CsvWriter w;
    // 12.25 is exact in binary, so one decimal is a true tie, and the expected result is 12.2, not
    // 12.3. The empty field still takes its separator, which leaves the comma at the end of the
    // row.
    w.field("a").number(-5).fixed(12.25, 1).empty().endRow();
    // A second row shows that endRow resets the separator: b starts its line without a comma. Rows
    // need not have the same number of fields.
    w.field("b").endRow();
    EXPECT_EQ(w.text(), "a,-5,12.2,\r\nb\r\n");
}

} // namespace
} // namespace velk
