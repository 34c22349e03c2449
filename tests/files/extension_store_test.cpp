#include "files/extension_store.h"

#include "files/tournament_file.h"
#include "model/score_only.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <utility>

namespace velk {
namespace {

// The plain tournament the others build on. Round 2 has the teams on opposite sides and scores 102
// against 101 in round 1, so the two games can be told apart when their order changes.
Tournament twoGames() {
    Tournament t;
    t.teams = {{"Alpha", "Ann"}, {"Beta", "Bo"}};
    t.teamDivision = {-1, -1};
    t.teamExhibition = {0, 0};
    t.questionValues = {15, 10, -5, 0};
    t.format.gamesPlayedTotal = 4;
    for (const int32_t round : {1, 2}) {
        GameStats g;
        g.round = round;
        g.teamA = round == 1 ? 0 : 1;
        g.teamB = round == 1 ? 1 : 0;
        g.scoreA = 100 + round;
        g.scoreB = 90;
        g.playerA[1] = g.playerB[1] = 0;
        g.gpA[1] = g.gpB[1] = 1;
        t.games.push_back(g);
    }
    return t;
}

// Adds extras to the first game and to the tournament but leaves the second game bare, so a test
// can see that nothing spills over to it.
Tournament withExtras() {
    Tournament t = twoGames();
    t.games[0].extras.overtimeTossUpsRead = 2;
    t.games[0].extras.notes = "Protest upheld";
    t.games[0].extras.zeroPointB[1] = 3;
    t.extras.qbjFields = {{"start_date", "\"2026-03-07\""}, {"question_set", "\"ACF Fall\""}};
    return t;
}

Expected<Loaded> reopened(const std::string& text) {
    return parseTournament(text, Tournament{}, "t.dat");
}

TEST(ExtensionStore, ATournamentWithNothingToKeepWritesNoBlock) {
    const std::string text = serializeTournament(twoGames());
    EXPECT_EQ(text.find(kExtensionStoreMarker), std::string::npos);
    const Expected<Loaded> back = reopened(text);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(serializeTournament(back->tournament), text);
}

// Questions, packets and the question pages switch are version 5, after the score-only games
// of version 4; without them the block is of the version the rest needs, and written as before.
TEST(ExtensionStore, QuestionDataIsVersionFiveAndComesBack) {
    Tournament t = withExtras();
    const std::string before = serializeTournament(t);
    EXPECT_EQ(before.substr(before.find(kExtensionStoreMarker), 24), "VELK extension store\r\n1\r");
    QuestionRead q;
    q.number = 1;
    q.tossup = 7;
    q.buzzes = {{1, 0, -5, 12}, {0, 0, 15, 30}};
    q.bonusRead = true;
    q.bonus = 7;
    q.controllingSide = 0;
    q.parts = {{10, 0}, {0, 10}, {10, 0}};
    t.games[1].extras.questions = {q};
    t.games[1].extras.packet = "Round 2";
    keepScoresOnly(t.games[0]); // a game of version 4 beside them
    t.extras.packets = {Packet{"Round 2", {{"Ahab", "Literature", "American", 96}},
                               {{"History", "", {{"Rome", 10, "e"}, {"Carthage", 10, "h"}}}}}};
    const std::string text = serializeTournament(t);
    EXPECT_NE(text.find("VELK extension store\r\n5\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nRound 2\r\n1\r\n1 7 2 -1 7 -1 0 2 1 0 -5 12 0 0 15 30 3 10 0 0 10 10 0\r\n"),
              std::string::npos);
    const Expected<Loaded> back = reopened(text);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back->tournament.games, t.games);
    EXPECT_EQ(back->tournament.extras.packets, t.extras.packets);
    EXPECT_EQ(serializeTournament(back->tournament), text);
    // A question's line that does not read is left out, and a note says so.
    std::string damaged = text;
    damaged.replace(damaged.find("1 7 2 -1 7"), 1, "x");
    const Expected<Loaded> withDamage = reopened(damaged);
    ASSERT_TRUE(withDamage.ok());
    EXPECT_TRUE(withDamage->tournament.games[1].extras.questions.empty());
    EXPECT_NE(std::find(withDamage->notes.begin(), withDamage->notes.end(),
                        "The file's question data has 1 line VELK cannot read (changed by another "
                        "program?); that question was left out."),
              withDamage->notes.end());

    // The switch alone, when off, is kept too; back on, the file is as it was.
    Tournament off = withExtras();
    off.format.includeQuestionPages = 0;
    const Expected<Loaded> offBack = reopened(serializeTournament(off));
    ASSERT_TRUE(offBack.ok());
    EXPECT_EQ(offBack->tournament.format.includeQuestionPages, 0);
    off.format.includeQuestionPages = 1;
    EXPECT_EQ(serializeTournament(off), before);
}

TEST(ExtensionStore, GameAndTournamentExtrasComeBack) {
    const Tournament t = withExtras();
    const std::string text = serializeTournament(t);
    const size_t marker = text.find(kExtensionStoreMarker);
    ASSERT_NE(marker, std::string::npos);
    // The legacy sections come first, exactly as a file without extras has them.
    EXPECT_EQ(text.substr(0, marker), serializeTournament(twoGames()));
    const Expected<Loaded> back = reopened(text);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_TRUE(back->notes.empty());
    EXPECT_EQ(back->tournament.extras, t.extras);
    EXPECT_EQ(back->tournament.games[0].extras, t.games[0].extras);
    EXPECT_TRUE(back->tournament.games[1].extras.empty());
    EXPECT_EQ(serializeTournament(back->tournament), text);
}

TEST(ExtensionStore, AFileChangedByAnotherProgramKeepsOnlyWhatStillFits) {
    const std::string text = serializeTournament(withExtras());
    const std::string block = text.substr(text.find(kExtensionStoreMarker));

    // A team renamed: every game is still where it was, so its figures stay.
    Tournament renamed = twoGames();
    renamed.teams[0][0] = "Alfa";
    Expected<Loaded> back = reopened(serializeTournament(renamed) + block);
    ASSERT_TRUE(back.ok());
    ASSERT_EQ(back->notes.size(), 1u);
    EXPECT_NE(back->notes[0].find("changed by another program"), std::string::npos);
    EXPECT_EQ(back->tournament.games[0].extras.notes, "Protest upheld");
    EXPECT_EQ(back->tournament.extras.qbjFields.size(), 2u);

    // The games reordered: the figures of game 1 are never given to another game.
    Tournament reordered = twoGames();
    std::swap(reordered.games[0], reordered.games[1]);
    back = reopened(serializeTournament(reordered) + block);
    ASSERT_TRUE(back.ok());
    ASSERT_EQ(back->notes.size(), 1u);
    EXPECT_NE(back->notes[0].find("1 game's figures were dropped"), std::string::npos)
        << back->notes[0];
    EXPECT_TRUE(back->tournament.games[0].extras.empty());
    EXPECT_TRUE(back->tournament.games[1].extras.empty());
}

TEST(ExtensionStore, ABlockOfANewerVersionIsKeptAndWrittenBackUnchanged) {
    const std::string text = serializeTournament(twoGames()) +
                             "VELK extension store\r\n7\r\nphases\r\n{\"pools\": 4}\r\n";
    const Expected<Loaded> back = reopened(text);
    ASSERT_TRUE(back.ok());
    ASSERT_EQ(back->notes.size(), 1u);
    EXPECT_NE(back->notes[0].find("newer VELK"), std::string::npos);
    EXPECT_TRUE(back->tournament.games[0].extras.empty());
    EXPECT_EQ(serializeTournament(back->tournament), text);
}

// Two prelim rounds, then a final in round 3 into which the round-1 game carries; the
// round-2 game is a tiebreaker.
Tournament withPhases() {
    Tournament t = twoGames();
    // Copied before the marks are set below, so the round 3 game carries neither a carry-over nor
    // a tiebreaker mark.
    t.games.push_back(t.games[0]);
    t.games[2].round = 3;
    t.phases = {{"Prelims", PhaseKind::Prelims, 1, 2, false, {{"Pool A", 1, {0, 1}}}},
                {"Final", PhaseKind::Finals, 3, 3, true, {{"Title", 1, {1, 0}}, {"Empty", 2, {}}}}};
    // The number is an index into phases, so 1 means the Final.
    t.games[0].extras.carryOverPhases = {1};
    t.games[1].extras.tiebreaker = true;
    t.format.tiebreakersInRecords = 1;
    return t;
}

// The legacy sections of t alone: what a program that knows no extension store writes.
std::string legacyText(Tournament t) {
    // Works on a copy, clearing everything that would ask for a block while leaving teams, games
    // and scores as they are.
    t.phases.clear();
    t.advanceRules.clear();
    t.scheduledGames.clear();
    for (GameStats& g : t.games) g.extras = {};
    t.format.tiebreakersInRecords = 0;
    t.extras = {};
    return serializeTournament(t);
}

// Returns the line after the marker, which holds the block's version, or an empty string if the
// text has no block.
std::string versionLine(const std::string& text) {
    const size_t marker = text.find(kExtensionStoreMarker);
    if (marker == std::string::npos) return {};
    // The 2 skips the line break, \r\n, that ends the marker line.
    const size_t begin = marker + kExtensionStoreMarker.size() + 2;
    return text.substr(begin, text.find("\r\n", begin) - begin);
}

TEST(ExtensionStore, PhasesPoolsAndMarksComeBackByteForByte) {
    const Tournament t = withPhases();
    const std::string text = serializeTournament(t);
    EXPECT_EQ(versionLine(text), "2");
    // The legacy sections are those of the same tournament without phases.
    EXPECT_EQ(text.substr(0, text.find(kExtensionStoreMarker)), legacyText(t));

    const Expected<Loaded> back = reopened(text);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_TRUE(back->notes.empty());
    EXPECT_EQ(back->tournament.phases, t.phases);
    EXPECT_EQ(back->tournament.games, t.games);
    EXPECT_EQ(back->tournament.format.tiebreakersInRecords, 1);
    EXPECT_EQ(serializeTournament(back->tournament), text);

    // Cut off, the file is the tournament without phases.
    const Expected<Loaded> cut = reopened(text.substr(0, text.find(kExtensionStoreMarker)));
    ASSERT_TRUE(cut.ok());
    EXPECT_TRUE(cut->tournament.phases.empty());
    EXPECT_EQ(serializeTournament(cut->tournament), legacyText(t));
}

// Each of the new things alone asks for the new version; a file with none of them keeps the
// version, and so the bytes, it had before phases existed.
TEST(ExtensionStore, TheOldestVersionThatHoldsTheFileIsWritten) {
    EXPECT_EQ(versionLine(serializeTournament(withExtras())), "1");
    Tournament setting = twoGames();
    setting.format.tiebreakersInRecords = 1;
    Tournament tiebreaker = twoGames();
    tiebreaker.games[1].extras.tiebreaker = true;
    Tournament phaseOnly = twoGames();
    phaseOnly.phases.push_back({"All", PhaseKind::Prelims, 1, 9, false, {}});
    Tournament rulesOnly = phaseOnly;
    rulesOnly.phases[0].pools.push_back({"Pool", 1, {}});
    rulesOnly.advanceRules = {{0, 1, 2, 0, 0}};
    Tournament scheduledOnly = twoGames();
    scheduledOnly.scheduledGames = {{3, "", 0, 1, false}};
    const std::pair<Tournament, const char*> cases[] = {
        {setting, "2"},   {tiebreaker, "2"},   {phaseOnly, "2"},
        {rulesOnly, "3"}, {scheduledOnly, "3"}};
    for (const auto& [t, version] : cases) {
        const std::string text = serializeTournament(t);
        EXPECT_EQ(versionLine(text), version);
        const Expected<Loaded> back = reopened(text);
        ASSERT_TRUE(back.ok());
        EXPECT_EQ(serializeTournament(back->tournament), text);
    }
}

TEST(ExtensionStore, PhasesOfAFileChangedByAnotherProgramAreNeverMisapplied) {
    const std::string text = serializeTournament(withPhases());
    const std::string block = text.substr(text.find(kExtensionStoreMarker));

    // The teams swapped places: neither stays in a pool it was not put in.
    Tournament swapped = withPhases();
    std::swap(swapped.teams[0], swapped.teams[1]);
    Expected<Loaded> back = reopened(legacyText(swapped) + block);
    ASSERT_TRUE(back.ok());
    EXPECT_TRUE(back->tournament.phases[0].pools[0].teams.empty());
    EXPECT_TRUE(back->tournament.phases[1].pools[0].teams.empty());
    ASSERT_EQ(back->notes.size(), 2u);
    EXPECT_NE(back->notes[0].find("4 teams were taken out of their pools"), std::string::npos)
        << back->notes[0];

    // The round-1 game moved to the end: its carry-over mark goes with nobody.
    Tournament moved = withPhases();
    std::rotate(moved.games.begin(), moved.games.begin() + 1, moved.games.end());
    back = reopened(legacyText(moved) + block);
    ASSERT_TRUE(back.ok());
    for (const GameStats& g : back->tournament.games) EXPECT_TRUE(g.extras.carryOverPhases.empty());
    EXPECT_EQ(back->tournament.phases, withPhases().phases);
}

// withPhases with a rule filling the final and two scheduled games, one a tiebreaker.
Tournament withAdvancement() {
    Tournament t = withPhases();
    // Phases, rules and scheduled games go into the block in this order. The second scheduled game
    // has no room, which is saved as an empty line.
    t.advanceRules = {{1, 1, 1, 0, 0}, {1, 2, 2, 1, 1}};
    t.scheduledGames = {{2, "Room 101", 0, 1, true}, {3, "", 1, 0, false}};
    return t;
}

TEST(ExtensionStore, AdvancementRulesAndScheduledGamesComeBackByteForByte) {
    const Tournament t = withAdvancement();
    const std::string text = serializeTournament(t);
    EXPECT_EQ(versionLine(text), "3");
    EXPECT_EQ(text.substr(0, text.find(kExtensionStoreMarker)), legacyText(t));
    // The version 2 block with the two sections after it.
    EXPECT_EQ(text.substr(text.find(kExtensionStoreMarker)),
              [&] {
                  std::string block = serializeTournament(withPhases());
                  block = block.substr(block.find(kExtensionStoreMarker));
                  block.replace(block.find("\r\n2\r\n"), 5, "\r\n3\r\n");
                  return block;
              }() + "2\r\n1\r\n1\r\n1\r\n0\r\n0\r\n1\r\n2\r\n2\r\n1\r\n1\r\n"
                    "2\r\n2\r\nRoom 101\r\n0\r\nAlpha\r\n1\r\nBeta\r\n1\r\n"
                    "3\r\n\r\n1\r\nBeta\r\n0\r\nAlpha\r\n0\r\n");

    const Expected<Loaded> back = reopened(text);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_TRUE(back->notes.empty());
    EXPECT_EQ(back->tournament.advanceRules, t.advanceRules);
    EXPECT_EQ(back->tournament.scheduledGames, t.scheduledGames);
    EXPECT_EQ(serializeTournament(back->tournament), text);

}

TEST(ExtensionStore, ScheduledGamesOfTeamsThatChangedPlacesAreDropped) {
    const std::string text = serializeTournament(withAdvancement());
    Tournament swapped = withAdvancement();
    std::swap(swapped.teams[0], swapped.teams[1]);
    const Expected<Loaded> back =
        reopened(legacyText(swapped) + text.substr(text.find(kExtensionStoreMarker)));
    ASSERT_TRUE(back.ok());
    EXPECT_TRUE(back->tournament.scheduledGames.empty());
    EXPECT_EQ(back->tournament.advanceRules, withAdvancement().advanceRules);
    ASSERT_EQ(back->notes.size(), 3u);
    EXPECT_EQ(back->notes[1],
              "The file was changed by another program after VELK saved it: 2 scheduled games were "
              "dropped, as the team at their place is another one now.");
}

// The fixture (two phases with pools, a rule, a scheduled game: a version 3 block) with the
// block's version line replaced.
std::string withVersionLine(const std::string& line) {
    // Opened as binary so that the \r\n line ends reach the parser unaltered on every platform.
    std::ifstream in(VELK_TEST_DATA "/phases_store.tournament", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string marker = std::string(kExtensionStoreMarker) + "\r\n";
    const size_t at = text.find(marker + "3\r\n");
    EXPECT_NE(at, std::string::npos);
    // Replaces just the digit, so the line break after it remains even when the new line is empty.
    return text.replace(at + marker.size(), 1, line);
}

TEST(ExtensionStore, AVersionLineWithSpacesAroundItsNumberIsRead) {
    for (const char* line : {"3", "3 ", " 3", "\t3  "}) {
        const Expected<Loaded> back = reopened(withVersionLine(line));
        ASSERT_TRUE(back.ok()) << line;
        EXPECT_TRUE(back->notes.empty()) << line;
        EXPECT_EQ(back->tournament.phases.size(), 2u) << line;
        EXPECT_EQ(back->tournament.phases[1].pools[0].teams, (std::vector<int32_t>{0, 1}));
        EXPECT_EQ(back->tournament.advanceRules.size(), 1u) << line;
        EXPECT_EQ(back->tournament.scheduledGames.size(), 1u) << line;
        EXPECT_TRUE(keptBlockAllowsChanges(back->tournament).ok()) << line;
        EXPECT_EQ(serializeTournament(back->tournament), withVersionLine("3")) << line;
    }
}

// A block of a newer version, or one whose version line cannot be read, is kept whole with a
// note, saved back byte for byte, and nothing it holds may be changed.
TEST(ExtensionStore, ABlockThisVelkCannotReadIsKeptAndItsPhasesRefuseChanges) {
    const struct {
        std::string line;
        bool newer;
    } cases[] = {{"x", false}, {"0", false},  {"-1", false}, {"2147483648", false},
                 {"", false},  {"3a", false}, {"6", true},   {"99", true}};
    for (const auto& c : cases) {
        const std::string text = withVersionLine(c.line);
        const Expected<Loaded> back = reopened(text);
        ASSERT_TRUE(back.ok()) << c.line;
        const Tournament& t = back->tournament;
        ASSERT_EQ(back->notes.size(), 1u) << c.line;
        if (c.newer)
            EXPECT_EQ(back->notes[0], "The file holds figures saved by a newer VELK (extension "
                                      "version " + c.line + "; this VELK knows version " +
                                      std::to_string(kExtensionStoreVersion) + "). They "
                                      "are not shown here, and are saved back unchanged.");
        else
            EXPECT_EQ(back->notes[0],
                      "The file holds figures VELK keeps beside the games (phases, pools, "
                      "advancement rules, scheduled games, match notes) under a version line "
                      "VELK cannot read ('" + c.line + "'). They are not shown here, and are "
                      "saved back unchanged.");
        EXPECT_TRUE(t.phases.empty() && t.advanceRules.empty() && t.scheduledGames.empty());
        EXPECT_EQ(serializeTournament(t), text) << c.line;
        const std::string what =
            "The phases, pools, advancement rules and scheduled games of this tournament ";
        EXPECT_EQ(keptBlockAllowsChanges(t).error,
                  c.newer ? what + "were saved by a newer VELK. This VELK saves them back as "
                                   "they are and cannot change them: change them with the "
                                   "newer VELK."
                          : what + "are in a part of its file whose version this VELK cannot "
                                   "read. VELK saves that part back as it is and cannot change "
                                   "them.")
            << c.line;
    }
}

TEST(ExtensionStore, ChecksumIsOfTheBytesGiven) {
    EXPECT_EQ(legacyChecksum(""), "cbf29ce484222325");
    EXPECT_NE(legacyChecksum("a"), legacyChecksum("b"));
    // A single byte already gives the full 16 characters.
    EXPECT_EQ(legacyChecksum("a").size(), 16u);
}

} // namespace
} // namespace velk

namespace velk {
namespace {

// Games known by their scores only and the Final Standings switch need version 4; the games
// stay ordinary games in the legacy lines, without rows, so older readers still see them.
TEST(ExtensionStore, ScoreOnlyGamesAndTheFinalStandingsPageComeBack) {
    Tournament t = twoGames();
    keepScoresOnly(t.games[1]);
    t.games[1].tossUpsHeard = 18;
    const std::string text = serializeTournament(t);
    const size_t marker = text.find(std::string(kExtensionStoreMarker) + "\r\n4\r\n");
    ASSERT_NE(marker, std::string::npos);
    Expected<Loaded> back = reopened(text);
    ASSERT_TRUE(back.ok());
    EXPECT_TRUE(back->notes.empty());
    EXPECT_EQ(back->tournament.games, t.games);
    EXPECT_TRUE(isScoreOnly(back->tournament.games[1]));
    EXPECT_FALSE(isScoreOnly(back->tournament.games[0]));
    EXPECT_EQ(serializeTournament(back->tournament), text);
    // A reader of the legacy lines alone sees a game without rows.
    Expected<Loaded> legacy = reopened(text.substr(0, marker));
    ASSERT_TRUE(legacy.ok());
    EXPECT_FALSE(isScoreOnly(legacy->tournament.games[1]));
    EXPECT_EQ(legacy->tournament.games[1].scoreA, 102);
    EXPECT_EQ(legacy->tournament.games[1].playerA[1], -1);

    Tournament pages = twoGames();
    pages.format.includeFinalStandings = 1;
    pages.format.finalStandingsFile = "_places.html";
    back = reopened(serializeTournament(pages));
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back->tournament.format.includeFinalStandings, 1);
    EXPECT_EQ(back->tournament.format.finalStandingsFile, "_places.html");

    // The page's file name is held to the rule of the others.
    pages.format.finalStandingsFile = "../up.html";
    back = reopened(serializeTournament(pages));
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back->tournament.format.finalStandingsFile, "_final.html");
    EXPECT_EQ(back->notes, (std::vector<std::string>{
                               "The Final Standings file name '../up.html' must be a plain file "
                               "name: no folders ('/' or '\\'), not '.' or '..', no control "
                               "characters and no prefix such as 'http:'. '_final.html' is used "
                               "instead."}));
}

// The mark goes only to the game it was written for.
TEST(ExtensionStore, AScoreOnlyMarkOfAGameChangedElsewhereIsDropped) {
    Tournament t = twoGames();
    keepScoresOnly(t.games[1]);
    std::string text = serializeTournament(t);
    // Another program swaps the teams of the second game in the legacy lines.
    const std::string game = "\r\n1\r\n0\r\n102\r\n";
    const size_t at = text.find(game);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, game.size(), "\r\n0\r\n1\r\n102\r\n");
    const Expected<Loaded> back = reopened(text);
    ASSERT_TRUE(back.ok());
    EXPECT_FALSE(isScoreOnly(back->tournament.games[1]));
    ASSERT_EQ(back->notes.size(), 1u);
    EXPECT_NE(back->notes[0].find("1 game's figures were dropped"), std::string::npos);
}

} // namespace
} // namespace velk
