/*
 * Checks that question data (buzzes, bonus parts, replaced questions, packets) survives the ways
 * into and out of a tournament: room files, whole QBJ files, the saved tournament file and packet
 * JSON. The round-trip test writes a filled set, reads it into an empty Tournament and compares
 * the two game by game. The warning test builds small room files from JSON text helpers, imports
 * each into a fresh set and compares the result line word for word. The last two tests read packet
 * files directly, both well-formed and refused ones.
 */
#include "qbj/qbj_questions.h"

#include "files/extension_store.h"
#include "files/tournament_file.h"
#include "qbj/packet_file.h"
#include "qbj/qbj_export.h"
#include "qbj/qbj_games.h"
#include "qbj/qbj_import.h"
#include "question_set.h"
#include "stats/question_statistics.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace velk {
namespace {

// Sums the buzzes over all questions of all games, so that a round-trip test can first show that
// its set holds something to lose; comparing two empty lists would pass as well.
size_t buzzesOf(const Tournament& t) {
    size_t buzzes = 0;
    for (const GameStats& g : t.games)
        for (const QuestionRead& q : g.extras.questions) buzzes += q.buzzes.size();
    return buzzes;
}

// The same questions in each game, the games found by round and teams (an export lists them
// by round), each read from the same packet.
void expectSameQuestions(const Tournament& back, const Tournament& t) {
    // An ASSERT in a helper returns from the helper alone, so the caller runs on after a failure
    // here. The sizes are compared first because the search below starts from t's games and would
    // not notice extra ones in back.
    ASSERT_EQ(back.games.size(), t.games.size());
    // teamA and teamB are compared as numbers below, and equal numbers mean the same team only if
    // both lists hold the same teams in the same order.
    ASSERT_EQ(back.teams, t.teams);
    for (const GameStats& g : t.games) {
        SCOPED_TRACE("round " + std::to_string(g.round) + ", team " + std::to_string(g.teamA));
        // Side A must meet side A: a game that came back with its teams swapped is not found,
        // since its buzzes and controlling sides are stored by side.
        const auto same = std::find_if(back.games.begin(), back.games.end(), [&](const GameStats& b) {
            return b.round == g.round && b.teamA == g.teamA && b.teamB == g.teamB;
        });
        ASSERT_NE(same, back.games.end());
        // Each name is resolved through its own tournament, so a name stored on the game and the
        // same name taken from the round count as equal. The 1 is the round that the first Packet
        // Names entry belongs to.
        EXPECT_EQ(packetKey(gamePacketName(back, *same, 1)), packetKey(gamePacketName(t, g, 1)));
        EXPECT_TRUE(same->extras.questions == g.extras.questions);
    }
}

TEST(QbjQuestions, ARoomFileGivesEveryBuzzAndBonusPart) {
    Tournament t = testing::questionBase();
    ASSERT_TRUE(testing::addRoomFiles(t, {testing::questionFile("north-r1.qbj")}));
    // g refers into t.games, so no game may be added to t below this line: a growing vector would
    // leave the reference dangling.
    const GameStats& g = t.games[0];
    EXPECT_EQ(g.extras.packet, "Round 1");
    // Stops on a wrong count, as the lines below index up to questions[3]. The list counts from 0
    // and the file from 1, so questions[1] is question 2.
    ASSERT_EQ(g.extras.questions.size(), 4u);
    const QuestionRead& second = g.extras.questions[1];
    EXPECT_EQ(second.number, 2);
    EXPECT_EQ(second.tossup, 2);
    // Bea (Birch, side B) negs at word 8, Abe (Alder) answers at word 18 and earns bonus 2.
    EXPECT_EQ(second.buzzes, (std::vector<QuestionBuzz>{{1, 0, -5, 8}, {0, 1, 10, 18}}));
    EXPECT_TRUE(second.bonusRead);
    EXPECT_EQ(second.bonus, 2);
    // Side 1 buzzed first but with a neg; the side whose buzz was correct controls the bonus.
    EXPECT_EQ(second.controllingSide, 0);
    // One pair for each part, the controlling side's points first. Parts that earned nothing stay
    // as zero pairs, so a part's place in the list is its place in the bonus.
    EXPECT_EQ(second.parts, (std::vector<BonusPartPoints>{{10, 0}, {0, 0}, {0, 0}}));
    // No buzz, no bonus.
    EXPECT_FALSE(g.extras.questions[2].bonusRead);
    EXPECT_TRUE(g.extras.questions[2].buzzes.empty());
    // Toss-up 4 thrown out: toss-up 5 read under its own number.
    const QuestionRead& fourth = g.extras.questions[3];
    EXPECT_TRUE(fourth.tossupReplacement);
    EXPECT_EQ(fourth.tossup, 5);
    EXPECT_EQ(fourth.replacedTossup, 4);
}

TEST(QbjQuestions, TheQbjExportAndTheTournamentFileKeepEveryBuzz) {
    const Tournament t = testing::wholeQuestionSet();
    ASSERT_EQ(buzzesOf(t), 27u);

    const QbjText file = serializeQbj(t);
    // Read into an empty Tournament, so whatever back holds must have come from the text of the
    // file.
    const Expected<QbjImported> back = parseQbj(file.text, Tournament{});
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_TRUE(back->warnings.empty());
    expectSameQuestions(back->tournament, t);

    const Expected<Loaded> reopened = parseTournament(serializeTournament(t), Tournament{}, "t.dat");
    ASSERT_TRUE(reopened.ok()) << reopened.error();
    expectSameQuestions(reopened->tournament, t);
    // expectSameQuestions compares packets by name alone; this compares the packets themselves.
    EXPECT_EQ(reopened->tournament.extras.packets, t.extras.packets);

    // Replaced bonuses and numbers the file does not give go out and come back too.
    Tournament odd = t;
    QuestionRead& q = odd.games[0].extras.questions[0];
    q.bonusReplacement = true;
    q.replacedBonus = 7;
    q.buzzes.push_back({1, -1, 20, -1}); // no player, no word, a value no column holds
    // -1 marks a number that is not given. It must come back as -1 and not be filled in from the
    // question's place in the game.
    odd.games[0].extras.questions[1].tossup = -1;
    odd.games[1].extras.questions[0].parts.clear(); // a bonus read, its parts not given
    const Expected<QbjImported> oddBack = parseQbj(serializeQbj(odd).text, Tournament{});
    ASSERT_TRUE(oddBack.ok()) << oddBack.error();
    expectSameQuestions(oddBack->tournament, odd);
}

TEST(QbjQuestions, ALineOfTheBlockThatDoesNotReadIsNoQuestion) {
    const QuestionRead q = testing::wholeQuestionSet().games[2].extras.questions[0];
    const std::string line = encodeQuestion(q);
    // The line opens with seven numbers about the question. Next comes the buzz count, 1, with
    // that buzz's side, player, value and word: 0 0 15 2. Then comes the part count, 3, with a
    // pair for each part: 10 0, 0 10 and 0 0. The reader finds the end of each list by its count,
    // so a changed order of fields would make lines already written unreadable.
    EXPECT_EQ(line, "1 1 2 -1 1 -1 0 1 0 0 15 2 3 10 0 0 10 0 0");
    EXPECT_EQ(decodeQuestion(line), q);
    // In turn: an empty line, one cut short, a buzz on side 2 where sides are 0 and 1, nine buzzes
    // announced and none given, a word after the end, a 3 in the seventh place where the good line
    // has 0, and a number left over after the end.
    for (const char* bad : {"", "1 1 2", "1 1 2 -1 1 -1 0 1 2 0 15 2 0", "1 1 2 -1 1 -1 0 9",
                            "1 1 2 -1 1 -1 0 0 0 x", "1 1 2 -1 1 -1 3 0 0",
                            "1 1 2 -1 1 -1 0 0 0 7"})
        EXPECT_FALSE(decodeQuestion(bad).has_value()) << bad;
}

// A room file of Alder (Ann, Abe) against Birch (Bea, Bob), `questions` its match_questions.
std::string roomFile(const std::string& questions, const std::string& fields = "",
                     const std::string& lineup = R"([{"name": "Ann"}, {"name": "Abe"}])") {
    // The arguments are spliced in as raw text: fields must end with a comma because match_teams
    // follows it, and questions is the inside of the list without brackets. Only Alder gets a
    // lineup, so a buzz by Bob of Birch draws no lineup warning below. The text claims 2 toss-ups
    // read, so a third question exceeds it.
    return R"({"tossups_read": 2, "_round": 1, )" + fields + R"("match_teams": [
      {"team": {"name": "Alder", "players": [{"name": "Ann"}, {"name": "Abe"}]},
       "bonus_points": 0, "lineups": [{"first_question": 1, "players": )" + lineup + R"(}],
       "match_players": [{"player": {"name": "Ann"}, "tossups_heard": 2, "answer_counts": []},
                         {"player": {"name": "Abe"}, "tossups_heard": 2, "answer_counts": []}]},
      {"team": {"name": "Birch", "players": [{"name": "Bea"}, {"name": "Bob"}]},
       "bonus_points": 0, "match_players": [
         {"player": {"name": "Bea"}, "tossups_heard": 2, "answer_counts": []},
         {"player": {"name": "Bob"}, "tossups_heard": 2, "answer_counts": []}]}],
     "match_questions": [)" + questions + "]}";
}

// Nothing is escaped here, so a name holding a quote or a backslash would break the JSON.
std::string buzz(const char* player, const char* team, int value, int word = 5) {
    return std::string(R"({"player": {"name": ")") + player + R"("}, "team": {"name": ")" + team +
           R"("}, "buzz_position": {"word_index": )" + std::to_string(word) +
           R"(}, "result": {"value": )" + std::to_string(value) + "}}";
}

// The first number is the question's place in the game, the second the toss-up's number in the
// packet. The bonus text is appended as it stands and must bring its own leading comma; left
// empty, the question has no bonus.
std::string question(int number, int tossup, const std::string& buzzes,
                     const std::string& bonus = "") {
    return R"({"question_number": )" + std::to_string(number) +
           R"(, "tossup_question": {"question_number": )" + std::to_string(tossup) +
           R"(}, "buzzes": [)" + buzzes + "]" + bonus + "}";
}

// Gives the tail that question() appends, leading comma included. A caller with several parts
// separates them with commas itself.
std::string bonus(int number, const std::string& parts) {
    return R"(, "bonus": {"question": {"question_number": )" + std::to_string(number) +
           R"(}, "parts": [)" + parts + "]}";
}

// The detail of the one game a room file gives, imported into the set with its packets.
std::string importedDetail(const std::string& text, GameStats* game = nullptr) {
    // A new set for each call keeps the game of one case from meeting the game of the next, which
    // has the same teams and round.
    Tournament t = testing::questionBase();
    // EXPECT and not ASSERT: the fatal form returns without a value, which does not compile in a
    // function that returns a string.
    EXPECT_TRUE(testing::addPackets(t));
    const RoomBatch batch = parseRoomFiles({{"room.qbj", text}});
    const RoomImportResult result =
        importRoomGames(t, batch, addingChoices(unknownNames(batch, t), true), {});
    EXPECT_EQ(result.rows.size(), 1u);
    // Copied out because t ends with this function. If no game was imported, *game stays as it
    // was.
    if (game && !t.games.empty()) *game = t.games.back();
    // The failed count check above does not stop the function, so an empty result has to be caught
    // before rows[0] is read.
    return result.rows.empty() ? std::string() : result.rows[0].detail;
}

TEST(QbjQuestions, TheImportWarnsOfQuestionsThatCannotBeRight) {
    // These 10 points draw no warning of their own, so the case that uses this bonus reports its
    // toss-up number alone.
    const std::string correct = bonus(1, R"({"controlled_points": 10})");
    // Each pair is a room file and the whole line expected for it. The lines start with 'no Id'
    // because roomFile writes no match id. The first case names the packet its round already has,
    // so it shows the line without warnings. Several warnings are joined by semicolons, as for
    // bonus 2, where neither 15 nor 5 is among 10, 10, 10.
    const struct {
        std::string text;
        std::string detail;
    } cases[] = {
        {roomFile(question(1, 1, buzz("Ann", "Alder", 10)) + ", " +
                  question(2, 2, buzz("Bob", "Birch", 10)), R"("packets": "Round 1", )"),
         "no Id"},
        // Toss-ups read below the questions recorded: heard from the questions.
        {roomFile(question(1, 1, "") + ", " + question(2, 2, "") + ", " + question(3, 3, "")),
         "no Id; warning: Toss-Ups Read Fewer Than Questions Recorded (toss-ups read: 2, "
         "questions recorded: 3; toss-ups heard taken from the questions: 3)"},
        {roomFile(question(1, 1, buzz("Abe", "Alder", 10)), "",
                  R"([{"name": "Ann"}])"),
         "no Id; warning: Buzz By A Player Not In The Lineup (Question 1: Abe of Alder)"},
        {roomFile(question(1, 1, buzz("Ann", "Alder", 15) + ", " + buzz("Bea", "Birch", 10))),
         "no Id; warning: Two Correct Buzzes On One Toss-Up (Question 1: Ann of Alder and Bea "
         "of Birch)"},
        {roomFile(question(1, 1, buzz("Zed", "Cedar", 10))),
         "no Id; warning: Buzz Left Out (Question 1: a buzz naming team 'Cedar', which does "
         "not play in the match)"},
        // Against the packets: Packet Names gives round 1 the packet Round 1.
        {roomFile(question(1, 9, buzz("Ann", "Alder", 10), correct)),
         "no Id; warning: Toss-Up Beyond The Packet (Question 1: toss-up 9 of packet 'Round 1', "
         "which has 5)"},
        {roomFile(question(1, 1, buzz("Ann", "Alder", 10),
                           bonus(2, R"({"controlled_points": 15}, {"bounceback_points": 5})"))),
         "no Id; warning: Bonus Part Points Not In The Packet (Question 1: bonus 2 part 1: 15 "
         "points; the packet's values: 10, 10, 10); Bonus Part Points Not In The Packet "
         "(Question 1: bonus 2 part 2: 5 points; the packet's values: 10, 10, 10)"},
        {roomFile(question(1, 1, buzz("Ann", "Alder", 10)), R"("packets": "Round 2", )"),
         "no Id; warning: Packet Differs From Packet Names (the file names 'Round 2', Packet "
         "Names has 'Round 1' for round 1)"},
    };
    // Whole lines are compared, so a warning too many fails a case just as a missing one does.
    for (const auto& c : cases) EXPECT_EQ(importedDetail(c.text), c.detail);

    // The cases are picked by index below: 1 is the file with three questions, 4 the one with the
    // buzz for Cedar. A case inserted ahead of them shifts these numbers.
    GameStats g;
    importedDetail(cases[1].text, &g);
    EXPECT_EQ(g.tossUpsHeard, 3);
    EXPECT_EQ(g.extras.questions.size(), 3u);
    importedDetail(cases[4].text, &g);
    // Leaving out the buzz does not drop its question, which is still recorded with an empty list.
    EXPECT_TRUE(g.extras.questions[0].buzzes.empty());
    // A bonus whose parts the file does not give still has its controlling side.
    importedDetail(roomFile(question(1, 1, buzz("Bea", "Birch", 10),
                                     R"(, "bonus": {"question": {"question_number": 1}})")),
                   &g);
    EXPECT_TRUE(g.extras.questions[0].bonusRead);
    // Bea's correct buzz is what makes Birch, side 1, the controlling side, as there are no part
    // points to tell it from.
    EXPECT_EQ(g.extras.questions[0].controllingSide, 1);
    EXPECT_TRUE(g.extras.questions[0].parts.empty());
}

TEST(QbjQuestions, AGameFindsItsPacketByItsFileThenItsRoundThenPacketNames) {
    // A whole QBJ file: the round lists its packet, one match names another.
    const std::string matches =
        R"({"type": "Match", "serial": "M1", "tossups_read": 1, "match_teams": [
             {"team": {"$ref": "alder"}, "bonus_points": 0, "match_players": []},
             {"team": {"$ref": "birch"}, "bonus_points": 0, "match_players": []}],
           "match_questions": [{"question_number": 1, "tossup_question": {"question_number": 2},
             "buzzes": [{"team": {"$ref": "alder"}, "result": {"value": 10}}]}]},
          {"type": "Match", "serial": "M2", "tossups_read": 1, "packets": "Extra",
           "match_teams": [
             {"team": {"$ref": "birch"}, "bonus_points": 0, "match_players": []},
             {"team": {"$ref": "alder"}, "bonus_points": 0, "match_players": []}],
           "match_questions": [{"question_number": 1, "tossup_question": {"question_number": 2},
             "buzzes": []}]})";
    // The teams get their ids here, and the matches point to them with $ref. M1 names no packet,
    // so it takes the one listed beside the round's matches.
    const std::string text = R"({"version": "2.1.1", "objects": [
      {"type": "Tournament", "name": "Cup", "registrations": [
         {"name": "A", "teams": [{"id": "alder", "name": "Alder"}]},
         {"name": "B", "teams": [{"id": "birch", "name": "Birch"}]}],
       "phases": [{"name": "All", "rounds": [{"name": "Round 1",
          "packets": [{"name": "Final Packet"}], "matches": [)" + matches + "]}]}]}]}";
    const Expected<QbjImported> r = parseQbj(text, Tournament{});
    ASSERT_TRUE(r.ok()) << r.error();
    const Tournament& t = r->tournament;
    ASSERT_EQ(t.games.size(), 2u);
    EXPECT_EQ(t.games[0].extras.packet, "Final Packet");
    // The buzz gives neither player nor position, so both become -1. Its side is still known,
    // because alder is the first team of M1.
    EXPECT_EQ(t.games[0].extras.questions[0].buzzes, (std::vector<QuestionBuzz>{{0, -1, 10, -1}}));
    EXPECT_EQ(t.games[1].extras.packet, "Extra");
    // The tournament read into was empty, so the 'Final Packet' that this warning finds in Packet
    // Names came from the file's own round.
    EXPECT_EQ(r->warnings,
              (std::vector<std::string>{"Match 'M2' (round 1): Packet Differs From Packet Names "
                                        "(the file names 'Extra', Packet Names has 'Final "
                                        "Packet' for round 1)"}));

    // A game whose file names no packet takes its round's Packet Names entry, matched to the
    // packets without case or surrounding blanks.
    Tournament named = testing::questionBase();
    named.packetNames = {"  ROUND 2 "};
    ASSERT_TRUE(testing::addPackets(named));
    GameStats g;
    g.round = 4;
    // The last argument is the round that entry 0 belongs to. Round 4 counted from 4 gives entry
    // 0, returned with its blanks and capitals as typed; counted from 3 it gives entry 1, which
    // does not exist, hence the empty name below.
    EXPECT_EQ(gamePacketName(named, g, 4), "  ROUND 2 ");
    // Addresses are compared, so findPacket has to return the packet inside named and not a copy
    // of it.
    EXPECT_EQ(findPacket(named, gamePacketName(named, g, 4)), &named.extras.packets[1]);
    EXPECT_EQ(gamePacketName(named, g, 3), "");
}

TEST(PacketFile, KeepsAnswersCategoriesAndLengths) {
    const Expected<Packet> p = readPacketFile(testing::questionFile("Round 1.json"), "Round 1");
    ASSERT_TRUE(p.ok()) << p.error();
    ASSERT_EQ(p->tossups.size(), 5u);
    ASSERT_EQ(p->bonuses.size(), 4u);
    EXPECT_EQ(p->tossups[0].answer, "R1 A1 [accept R1 Alt1]");
    EXPECT_EQ(p->tossups[0].words, 20); // the power mark is no word
    EXPECT_EQ(p->tossups[1].category, "History");
    EXPECT_EQ(p->tossups[1].subcategory, "European");
    EXPECT_EQ(p->tossups[3].category, "Arts,\"Modern\"");
    EXPECT_EQ(p->bonuses[3].category, "Religion");
    EXPECT_EQ(p->bonuses[3].subcategory, "Myth");
    EXPECT_EQ(p->bonuses[0].parts,
              (std::vector<PacketBonusPart>{
                  {"R1 B1 P1", 10, "e"}, {"R1 B1 P2", 10, "m"}, {"R1 B1 P3", 10, "h"}}));

    // What stands before the last comma is dropped and the rest is split at its first dash, so
    // 'Editor A, Literature - American - Novel' gives 'Literature' and 'American - Novel'. Without
    // a dash the subcategory is empty.
    const struct {
        const char* metadata;
        const char* category;
        const char* subcategory;
    } categories[] = {
        {"Editor A, Literature - American - Novel", "Literature", "American - Novel"},
        {"Religion", "Religion", ""},
        {"A, B, <b>Science</b> - Physics", "Science", "Physics"},
        {"", "", ""},
    };
    for (const auto& c : categories) {
        const CategoryName name = categoryOfMetadata(c.metadata);
        EXPECT_EQ(name.category, c.category) << c.metadata;
        EXPECT_EQ(name.subcategory, c.subcategory) << c.metadata;
    }
    EXPECT_EQ(withoutHtmlTags("<b><u>Lenin</u></b> [or Vladimir <i>Ulyanov</i>]"),
              "Lenin [or Vladimir Ulyanov]");
    // Known entities are decoded, here to UTF-8, while an unknown one stays as written. The br tag
    // leaves a blank so that a and b do not run together, and the lone bracket at the end goes
    // with the blanks before it. The expected text is two literals because a hex escape would take
    // the following A as one more digit.
    EXPECT_EQ(withoutHtmlTags("Tom &amp; Jerry&nbsp;&#233;&#x41;&bogus; a<br>b  <"), "Tom & Jerry \xc3\xa9" "A&bogus; a b");
    // The tags and the power mark add no words and the line break separates two, which leaves One,
    // two, three and four.
    EXPECT_EQ(wordCount("One <b>two</b> (*) three\n four"), 4);
}

TEST(PacketFile, RefusesWhatIsNoPacketFile) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"{\"tossups\": [", "The file is not a packet file: it is not valid JSON"},
        {"[1, 2]", "The file is not a packet file: it holds no JSON object."},
        {"{\"name\": \"x\"}", "The file is not a packet file: it has neither 'tossups' nor 'bonuses'."},
        {"{\"tossups\": 3}", "The file is not a packet file: 'tossups' is not a list of questions."},
        {"{\"tossups\": [{\"answer\": 12}]}",
         "The file is not a packet file: Toss-up 1: 'answer' is not a text."},
        {"{\"bonuses\": [{\"values\": [10, \"ten\"]}]}",
         "The file is not a packet file: Bonus 1: 'values' is not a list of numbers."},
        {"{\"tossups\": []} {}", "The file is not a packet file: it holds more text after the JSON object."},
        // A fault inside a question, after the parser has started on the packet.
        {"{\"tossups\": [{\"answer\": \"A\"}], \"bonuses\": [{\"values\"% [10]}]}",
         "The file is not a packet file: it is not valid JSON ("},
    };
    for (const auto& c : cases) {
        const Expected<Packet> p = parsePacket(c.text, "P");
        ASSERT_FALSE(p.ok()) << c.text;
        // Only the beginning is compared, because some messages go on with details from the JSON
        // parser. Messages about a question count from 1.
        EXPECT_TRUE(p.error().starts_with(c.error)) << p.error();
    }
    // The second argument becomes the packet's name, while file keeps the file name without its
    // folder.
    const std::vector<PacketRead> read =
        readPacketFiles({testing::questionFile("Round 2.json")}, "Finals");
    ASSERT_TRUE(read[0].packet.ok());
    EXPECT_EQ(read[0].packet->name, "Finals");
    EXPECT_EQ(read[0].file, "Round 2.json");
    EXPECT_EQ(packetNameOfPath("/sets/fall/Packet 07.json"), "Packet 07");
    // A path that cannot be read still gets its entry, holding an error in place of a packet.
    const std::vector<PacketRead> missing = readPacketFiles({"/no/such/packet.json"});
    EXPECT_FALSE(missing[0].packet.ok());
}

} // namespace
} // namespace velk
