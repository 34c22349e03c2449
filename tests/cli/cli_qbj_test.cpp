/*
 * Runs the import and export commands for qbj files, match files from rooms and rosters through
 * captureCli, then reads back what they saved with the check command or loadTournament. Inputs are
 * sample files or small texts written to temporary files. A report of what was imported goes to
 * the standard output, or to the standard error when the tournament itself takes the standard
 * output. Failed runs must leave no output file and claim no change, and exit codes tell a refusal
 * (1) from wrong arguments (2).
 */
#include "cli/cli.h"
#include "test_system.h"
#include "cli_capture.h"
#include "../qbj/room_fixture.h"

#include "qbj/qbj_import.h"
#include "files/tournament_file.h"
#include "xz_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace velk {
namespace {

using testing::CliRun;
const auto run = testing::captureCli;

// A file in the temporary folder, removed when the test ends.
class TempFile {
public:
    // Only works out the path; nothing exists there until write() or a command creates it, so a
    // test can also check that no file appeared. The process id keeps test programs running at the
    // same time apart, and the name has to be unique among files in use together in one process.
    explicit TempFile(const std::string& name)
        : m_path((std::filesystem::temp_directory_path() /
                  ("velk-cli-qbj-" + std::to_string(::getpid()) + "-" + name))
                     .string()) {}
    // remove returns false for a file that was never created, so a test whose command wrote
    // nothing still ends normally.
    ~TempFile() { std::filesystem::remove(m_path); }
    const std::string& path() const { return m_path; }
    // The stream is a temporary, flushed and closed at the end of this statement, so a command run
    // next sees the whole text. Earlier content is replaced, and binary mode writes the text
    // unchanged.
    void write(const std::string& text) const { std::ofstream(m_path, std::ios::binary) << text; }

private:
    std::string m_path;
};

const std::string kSmall = VELK_TEST_DATA "/qbj/sample-small-v1.3.qbj";

TEST(CliQbj, ImportWritesATournamentFile) {
    const TempFile out("small.tournament");
    const CliRun r = run({"import", "qbj", kSmall, out.path()});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, ""); // nothing left out, no player added
    EXPECT_EQ(run({"check", out.path()}).out, "teams 4\nplayers 23\ngames 4\n");
}

TEST(CliQbj, ImportSaysWhatItLeftOutAndAdded) {
    const TempFile in("left-out.qbj");
    // Match S has a side kept out of the statistics, so the whole match is left out, but its teams
    // A and B still count among the four. Cy appears only in the lineup of match K and on no
    // roster, so Cy is added as a player.
    in.write(R"({"objects": [{"type": "Tournament", "name": "T", "matches": [
      {"serial": "S", "round": 2, "match_teams": [
        {"team": {"name": "A", "players": []}, "suppress_from_statistics": true,
         "match_players": []},
        {"team": {"name": "B"}, "match_players": []}]},
      {"serial": "K", "round": 1, "match_teams": [
        {"team": {"name": "C"}, "points": 10,
         "match_players": [{"player": {"name": "Cy"}, "tossups_heard": 20}]},
        {"team": {"name": "D"}, "points": 0, "match_players": []}]}]}]})");
    const TempFile out("left-out.tournament");
    const CliRun r = run({"import", "qbj", in.path(), out.path()});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out,
              "Match 'S' (round 2): kept out of the statistics by the file; left out\n"
              "added players 1\n");
    EXPECT_EQ(run({"check", out.path()}).out, "teams 4\nplayers 1\ngames 1\n");
}

TEST(CliQbj, ImportWarnsOfFiguresNoGameCanHaveOnTheStandardError) {
    const TempFile in("warned.qbj");
    // Two impossible figures in one match: -4 toss-ups read, and the same player name on both
    // sides.
    in.write(R"({"objects": [{"type": "Tournament", "name": "T", "matches": [
      {"serial": "K", "round": 1, "tossups_read": -4, "match_teams": [
        {"team": {"name": "C"}, "points": 10, "match_players": [{"player": {"name": "Cy"}}]},
        {"team": {"name": "D"}, "points": 0,
         "match_players": [{"player": {"name": "Cy"}}]}]}]}]})");
    const TempFile out("warned.tournament");
    const CliRun r = run({"import", "qbj", in.path(), out.path()});
    // Warnings refuse nothing: the game is saved as it stands, and Cy becomes one player on each
    // team, hence two players added. Warnings stay apart from the import's report on the standard
    // output.
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "added players 2\n");
    EXPECT_EQ(r.err, "warning: Match 'K' (round 1): Negative Toss-Ups Heard (Toss-ups heard: -4)\n"
                     "warning: Match 'K' (round 1): Player Cy entered for both teams (C and D)\n");
    EXPECT_EQ(run({"check", out.path()}).out, "teams 2\nplayers 2\ngames 1\n");
}

TEST(CliQbj, ExportThenImportKeepsTheTournament) {
    const TempFile qbj("small.qbj");
    const std::string fixture = VELK_TEST_DATA "/small_mode3.tournament";
    const CliRun exported = run({"export", "qbj", fixture, qbj.path()});
    EXPECT_EQ(exported.code, 0) << exported.err;
    EXPECT_EQ(exported.out, "");
    const TempFile back("back.tournament");
    EXPECT_EQ(run({"import", "qbj", qbj.path(), back.path()}).code, 0);
    // The round trip is compared by the counts that check prints: teams, players and games.
    EXPECT_EQ(run({"check", back.path()}).out, run({"check", fixture}).out);
}

// A tournament file whose kept field nests 32,768 levels deep once exported with indentation
// to gigabytes: the export says the load dropped it and writes the tournament without it, to
// a file and to standard output alike.
TEST(CliQbj, ExportSaysWhatTheLoadDroppedAndStaysSmall) {
    Tournament t;
    // Built by hand, so the division and exhibition lists need one entry for each team.
    t.teams = {{"Alpha", "Ann"}, {"Beta", "Bo"}};
    t.teamDivision = {-1, -1};
    t.teamExhibition = {0, 0};
    // Arrays nested 32,768 deep, only 65,536 characters here. Indented by even one space a level,
    // the opening and closing lines would hold about 32,768 x 32,768 spaces, over a billion.
    t.extras.qbjFields = {{"info", std::string(32768, '[') + std::string(32768, ']')}};
    const TempFile in("deep.tournament");
    in.write(serializeTournament(t));
    const TempFile qbj("deep.qbj");
    const CliRun exported = run({"export", "qbj", in.path(), qbj.path()});
    EXPECT_EQ(exported.code, 0) << exported.err;
    EXPECT_EQ(exported.out, "");
    EXPECT_NE(exported.err.find("field 'info' was dropped"), std::string::npos) << exported.err;
    // Without the field, two teams of one player each fit easily in 4,096 bytes, so a larger file
    // means that the nested value got through.
    EXPECT_LT(std::filesystem::file_size(qbj.path()), 4096u);
    // Going to the standard output, the note about the dropped field has to stay on the standard
    // error, where it does not mix with the exported text.
    const CliRun printed = run({"export", "qbj", in.path(), "-"});
    EXPECT_EQ(printed.code, 0);
    EXPECT_EQ(printed.err, exported.err);
    EXPECT_LT(printed.out.size(), 4096u);
}

TEST(CliQbj, ImportKeepsThePhasesOfTheFileInTheTournamentFile) {
    const std::optional<std::string> text =
        testing::readXzFile(VELK_TEST_DATA "/qbj/phases-example.qbj.xz");
    ASSERT_TRUE(text);
    const TempFile qbj("phases.qbj");
    qbj.write(*text);
    const TempFile out("phases.tournament");
    const CliRun r = run({"import", "qbj", qbj.path(), out.path()});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "");
    const Expected<Loaded> loaded = loadTournament(out.path(), Tournament{});
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    // The same text parsed without a tournament file in between; any difference from the loaded
    // one is something the save or the load lost.
    const Expected<QbjImported> direct = parseQbj(*text, Tournament{});
    ASSERT_TRUE(direct.ok()) << direct.error();
    EXPECT_EQ(loaded->tournament.phases, direct->tournament.phases);
    // Pins the count, since two empty lists of phases would also compare equal.
    EXPECT_EQ(loaded->tournament.phases.size(), 2u);
    for (size_t i = 0; i < direct->tournament.games.size(); ++i)
        EXPECT_EQ(loaded->tournament.games[i].extras, direct->tournament.games[i].extras) << i;
}

TEST(CliQbj, FailuresWriteNothing) {
    const TempFile broken("broken.qbj");
    broken.write("{\"objects\": []}");
    const struct {
        std::vector<std::string> args; // OUT is appended
        std::string error;             // the start of the message
    } cases[] = {
        {{"import", "qbj", broken.path()}, "The file holds no tournament"},
        {{"import", "qbj", VELK_TEST_DATA "/qbj/one_team_both_sides.qbj"},
         "Match 'R2-Room4': both sides are team 'Liberty A'.\n"},
        {{"import", "qbj", "/nonexistent/in.qbj"}, ""},
        {{"export", "qbj", "/nonexistent/in.tournament"}, ""},
    };
    for (const auto& c : cases) {
        // Made inside the loop, so each case starts with no file at the path it must leave empty.
        const TempFile out("failed.out");
        std::vector<std::string> args = c.args;
        args.push_back(out.path());
        const CliRun r = run(args);
        EXPECT_EQ(r.code, 1) << args[0];
        EXPECT_EQ(r.out, "") << args[0];
        EXPECT_EQ(r.err.substr(0, c.error.size()), c.error) << r.err;
        EXPECT_NE(r.err, "") << args[0];
        EXPECT_FALSE(std::filesystem::exists(out.path())) << args[0];
    }
}

TEST(CliQbj, UsageAndWrongArguments) {
    const CliRun help = run({"--help"});
    EXPECT_NE(help.out.find("import qbj FILE.qbj OUT"), std::string::npos);
    EXPECT_NE(help.out.find("export qbj FILE OUT.qbj"), std::string::npos);
    EXPECT_NE(help.out.find("import gen1|gen2 FILE OUT"), std::string::npos);
    // Too few words, an unknown format (json) or an unknown source (gen3). The code is 2 although
    // files such as a.qbj are not there either: the form of the call is judged before any file is
    // opened.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"import", "qbj", "a.qbj"}, {"export", "qbj", "a"},
          {"export", "json", "a", "b"}, {"export"}, {"import", "gen3", "f", "o"}}) {
        const CliRun r = run(args);
        EXPECT_EQ(r.code, 2) << args[0];
        EXPECT_NE(r.err.find("wrong arguments"), std::string::npos) << r.err;
    }
}

const std::string kRoomExample = VELK_TEST_DATA "/qbj/room-match-example.qbj";
const std::string kCourt1 = VELK_TEST_DATA "/qbj/room/round5-court1.qbj"; // names River Gold
const std::string kCourt2 = VELK_TEST_DATA "/qbj/room/round5-court2.qbj"; // names no round

// Returns void because GoogleTest's ASSERT macros leave the function with a plain return.
void writeRoomTournament(const TempFile& file) {
    Tournament t = testing::roomTournament();
    ASSERT_TRUE(writeTournament(t, file.path()).ok());
}

TEST(CliQbj, ImportGamesAddsTheRoomFilesAndSaysWhatBecameOfEach) {
    const TempFile in("rooms-in.tournament"), out("rooms-out.tournament");
    writeRoomTournament(in);
    // --round only fills in a round a file does not name: the example keeps its own round 4, while
    // court 2 gets 5.
    CliRun r = run({"import", "games", in.path(), out.path(), kRoomExample, kCourt1, kCourt2,
                    "--round", "5"});
    // One refused file is enough for code 1, but the other two games are still saved, as the
    // loaded file shows.
    EXPECT_EQ(r.code, 1); // a file was refused
    EXPECT_EQ(r.out,
              "room-match-example.qbj: Round 4: Lakeview A vs Hill Prep: imported (no Id)\n"
              "round5-court1.qbj: Round 5: lakeview a vs River Gold: refused (team 'River Gold' "
              "not in the tournament)\n"
              "round5-court2.qbj: Round 5: Hill Prep vs Oak Ridge: imported (no Id)\n");
    Expected<Loaded> loaded = loadTournament(out.path(), Tournament{});
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(loaded->tournament.games.size(), 2u);
    EXPECT_EQ(loaded->tournament.games[0].extras.overtimeTossUpsRead, 1);

    // With --add-teams the refused file goes in, its new player too; the rest are there.
    r = run({"import", "games", out.path(), out.path(), kRoomExample, kCourt1, kCourt2,
             "--add-teams", "--round", "5"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("room-match-example.qbj: Round 4: Lakeview A vs Hill Prep: skipped "
                         "(already in the tournament (no Id))"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("round5-court1.qbj: Round 5: lakeview a vs River Gold: imported (no Id)"),
              std::string::npos);
    EXPECT_NE(r.out.find("added teams 1\nadded players 2\n"), std::string::npos) << r.out;
    loaded = loadTournament(out.path(), Tournament{});
    ASSERT_TRUE(loaded.ok());
    // The two players added: Zoe New goes to the end of an existing team's roster, because
    // "lakeview a" matches Lakeview A without regard to case, and Ike Bell comes with River Gold,
    // appended as the fourth team.
    EXPECT_EQ(loaded->tournament.teams[0].back(), "Zoe New");
    EXPECT_EQ(loaded->tournament.teams[3], (std::vector<std::string>{"River Gold", "Ike Bell"}));

    // --replace puts the file's game in the place of the one there.
    r = run({"import", "games", out.path(), "-", kRoomExample, "--replace"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.err, "room-match-example.qbj: Round 4: Lakeview A vs Hill Prep: replaced (no Id)\n");
}

// round5-court2.qbj names no round; its name does.
TEST(CliQbj, ImportGamesTakesTheRoundFromTheFileNameWhenAsked) {
    const TempFile in("rooms-named-in.tournament");
    writeRoomTournament(in);
    // Without --round or --round-from-name a match with no round is refused; nothing is taken from
    // the file name unasked.
    CliRun r = run({"import", "games", in.path(), "-", kCourt2});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("round missing"), std::string::npos) << r.err;
    r = run({"import", "games", in.path(), "-", kCourt2, "--round-from-name"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "round5-court2.qbj: Round 5: Hill Prep vs Oak Ridge: imported (no Id)\n");
    // Given both, --round wins over the 5 in the file name.
    r = run({"import", "games", in.path(), "-", kCourt2, "--round-from-name", "--round", "3"});
    EXPECT_EQ(r.err, "round5-court2.qbj: Round 3: Hill Prep vs Oak Ridge: imported (no Id)\n");
}

TEST(CliQbj, ImportRostersAddsWhatTheTournamentLacks) {
    const TempFile in("rosters-in.tournament"), out("rosters-out.tournament");
    writeRoomTournament(in);
    const CliRun r = run({"import", "rosters", in.path(), out.path(), kSmall});
    EXPECT_EQ(r.code, 0) << r.err;
    // The sample's four teams are all new here and come with their 23 players; added to the three
    // already there they make seven.
    EXPECT_EQ(r.out, "added teams 4\nadded players 23\n");
    const Expected<Loaded> loaded = loadTournament(out.path(), Tournament{});
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(loaded->tournament.teams.size(), 7u);
    EXPECT_EQ(loaded->tournament.questionValues, (std::array<int32_t, 4>{15, 10, -5, 0}));
}

// An OUT that cannot be written (here its folder is a file, which stops root too) leaves no
// line saying that games were imported or teams added.
TEST(CliQbj, ImportsWhoseFileCannotBeSavedSayNothingWasSaved) {
    const TempFile in("unsaved-in.tournament");
    writeRoomTournament(in);
    // Uses an existing file as if it were a folder, so creating anything beneath it fails with the
    // system's own reason, which the expected message takes from notAFolderReason().
    const std::string target = in.path() + "/out.tournament";
    const std::string saveError = "Could not save '" + target + "': could not create a file in '" +
                                  in.path() + "': " + testing::notAFolderReason() +
                                  ". Choose another folder. The file on disk was not changed.\n";
    const struct {
        std::vector<std::string> args;
        std::string nothing;
    } cases[] = {
        {{"import", "games", in.path(), target, kRoomExample, kCourt2, "--round", "5"},
         "no game was imported"},
        {{"import", "rosters", in.path(), target, kSmall}, "no team or player was added"},
    };
    for (const auto& c : cases) {
        const CliRun r = run(c.args);
        EXPECT_EQ(r.code, 1) << c.args[1];
        EXPECT_EQ(r.out, "") << c.args[1];
        // args[1], games or rosters, is also the word in the message. The error of the save comes
        // first, then what it means for this import.
        EXPECT_EQ(r.err, saveError + "velk-cli import " + c.args[1] + ": nothing was saved, so " +
                             c.nothing +
                             "; run it again with an OUT in a folder you can write to.\n");
    }
}

TEST(CliQbj, ImportGamesAndRostersWrongArguments) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"import", "games", "in", "out"}, "name at least one match file"},
        {{"import", "games", "in", "out", "--replace"}, "name at least one match file"},
        {{"import", "games", "in", "out", "m.qbj", "--round"}, "--round needs a round number"},
        {{"import", "games", "in", "out", "m.qbj", "--round", "four"}, "--round needs a round number"},
        {{"import", "rosters", "in", "out"}, "wrong arguments"},
    };
    for (const auto& c : cases) {
        const CliRun r = run(c.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

} // namespace
} // namespace velk
