#include "../files/qbj_fixtures.h"
#include "files/qbj_import.h"
#include "files/tournament_file.h"
#include "shell_fixture.h"

#include <filesystem>
#include <fstream>

namespace velk::testing {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

const Strings kReopened = {"closeChildWindows", "openChildWindow GameEntry",
                           "openChildWindow RosterEntry"};

void pressOk(ui::Form& form) {
    form.close(ui::ModalResult::Ok);
}

class DocumentCommands : public ShellTest {};

TEST_F(DocumentCommands, NewTournamentKeepsTeamsGamesAndFileButCountsThemUnsaved) {
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        loadSample();
        app.tournament().fileName = "/results/spring.dat";
        app.tournament().packetNames = {"Packet 1"};
        services.calls.clear();
        if (ok) services.dialogScripts.push_back(pressOk);
        const Tournament before = app.tournament();

        app.newTournament();

        const Tournament& t = app.tournament();
        EXPECT_EQ(services.modalCaptions.back(), "Options");
        EXPECT_EQ(t.games, before.games);
        EXPECT_EQ(t.teams, before.teams);
        EXPECT_EQ(t.fileName, before.fileName);
        EXPECT_EQ(t.packetNames, ok ? Strings{} : before.packetNames);
        EXPECT_EQ(t.savedGameCount, ok ? 0 : before.savedGameCount);
        EXPECT_EQ(t.format.bonusMode, ok ? int32_t(kBonusAutomatic) : before.format.bonusMode);
        EXPECT_EQ(services.calls, ok ? kReopened : Strings{});
        services.answers = {true};
        EXPECT_TRUE(app.confirmClose());
        EXPECT_EQ(services.confirmations.back(), ok); // the unsaved-data line
    }
}

TEST_F(DocumentCommands, SaveAsCloseAllOpenRoundTrip) {
    loadSample();
    const Tournament original = app.tournament();
    const std::string file = path("spring.dat");

    services.paths = {file};
    app.saveTournamentAs();
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(app.tournament().fileName, file);
    EXPECT_EQ(app.caption(), "VELK " + file);
    EXPECT_EQ(services.pathRequests.back().kind, FileDialog::Save);

    services.answers = {true};
    app.closeAll();
    const Tournament& t = app.tournament();
    EXPECT_TRUE(t.teams.empty());
    EXPECT_TRUE(t.games.empty());
    EXPECT_TRUE(t.teamDivision.empty());
    EXPECT_TRUE(t.fileName.empty());
    EXPECT_EQ(t.savedGameCount, 0);
    EXPECT_EQ(services.confirmations, std::vector<bool>{false}); // never the unsaved line
    EXPECT_EQ(app.caption(), "VELK " + file);                    // until the next open
    EXPECT_EQ(t.format.bonusMode, original.format.bonusMode);    // settings stay

    // With no file name left, Save asks for one.
    app.saveTournament();
    EXPECT_EQ(services.pathRequests.size(), 2u);
    EXPECT_EQ(services.pathRequests.back().kind, FileDialog::Save);

    services.calls.clear();
    services.paths = {file};
    app.openTournament();
    // The same file again (games-played figures keep the file's six digits).
    EXPECT_EQ(serializeTournament(app.tournament()), serializeTournament(original));
    EXPECT_EQ(app.tournament().fileName, file);
    EXPECT_FALSE(app.tournament().hasUnsavedGames());
    EXPECT_EQ(app.caption(), "VELK " + file);
    EXPECT_EQ(services.pathRequests.back().kind, FileDialog::Open);
    EXPECT_EQ(services.calls, kReopened);
}

TEST_F(DocumentCommands, SaveWritesToTheFileWithoutAskingAndLeavesTheCaption) {
    loadSample();
    app.tournament().fileName = path("day.dat");
    app.tournament().games.pop_back();
    app.saveTournament();
    EXPECT_TRUE(services.pathRequests.empty());
    EXPECT_TRUE(services.captions.empty());
    EXPECT_FALSE(app.tournament().hasUnsavedGames());
    const LoadResult back = loadTournament(path("day.dat"), Tournament{});
    ASSERT_TRUE(back.tournament) << back.error;
    EXPECT_EQ(serializeTournament(*back.tournament), serializeTournament(app.tournament()));
}

TEST_F(DocumentCommands, FailedSavesAreReportedAndChangeNothing) {
    const std::string unwritable = path("no-such-folder/spring.dat");
    for (const bool saveAs : {true, false}) {
        SCOPED_TRACE(saveAs);
        loadSample();
        app.tournament().games.pop_back(); // unsaved
        app.tournament().fileName = saveAs ? path("kept.dat") : unwritable;
        services.messages.clear();
        services.paths = {unwritable};
        const std::string caption = app.caption();

        saveAs ? app.saveTournamentAs() : app.saveTournament();

        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(services.messages[0].caption, "Error");
        EXPECT_NE(services.messages[0].text.find("spring.dat"), std::string::npos);
        EXPECT_TRUE(app.tournament().hasUnsavedGames());
        EXPECT_EQ(app.tournament().fileName, saveAs ? path("kept.dat") : unwritable);
        EXPECT_EQ(app.caption(), caption);
    }
}

TEST_F(DocumentCommands, FailedLoadsAreReportedAndKeepTheTournament) {
    const struct {
        const char* name;
        std::string file;
    } cases[] = {
        {"bad games-played line", VELK_TEST_DATA "/merge_other_bad_real.tournament"},
        {"missing file", path("missing.dat")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loadSample();
        app.tournament().fileName = path("current.dat");
        app.setCaption("VELK " + path("current.dat"));
        const Tournament before = app.tournament();
        services.messages.clear();
        services.calls.clear();
        services.paths = {c.file};

        app.openTournament();

        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(services.messages[0].caption, "Error");
        EXPECT_EQ(app.tournament().teams, before.teams);
        EXPECT_EQ(app.tournament().games, before.games);
        EXPECT_EQ(app.tournament().fileName, before.fileName);
        EXPECT_EQ(app.caption(), "VELK " + path("current.dat"));
        EXPECT_TRUE(services.calls.empty()); // the windows stay
    }
}

// A file from elsewhere: Open says which file name settings it put back to their defaults;
// the style sheet it names is copied only once the user said yes, and asked about once.
TEST_F(DocumentCommands, AHostileFileOpensSafelyAndItsStyleSheetIsAskedAbout) {
    const std::string secret = path("secret.txt");
    {
        std::ofstream(secret, std::ios::binary) << "private";
    }
    LoadResult hostile = loadTournament(VELK_TEST_DATA "/hostile_settings.tournament", Tournament{});
    ASSERT_TRUE(hostile.tournament);
    hostile.tournament->format.styleSheetFile = secret;
    ASSERT_TRUE(writeTournament(*hostile.tournament, path("hostile.dat")).ok());
    // Saved, the page names went back to their defaults: one names a folder again.
    std::string text = readBytes(path("hostile.dat"));
    text.replace(text.find("_standings.html"), 15, "/some/folder/victim.txt");
    writeBytes(path("hostile.dat"), text);

    services.paths = {path("hostile.dat")};
    app.openTournament();
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].caption, "Warning");
    EXPECT_EQ(services.messages[0].text.rfind("The Team Standings file name "
                                              "'/some/folder/victim.txt' must be", 0), 0u);

    services.answers = {false};
    services.paths = {path("report")};
    app.fullWebReport();
    ASSERT_EQ(services.questions.size(), 1u);
    EXPECT_EQ(services.questions[0],
              (ScriptedServices::Message{"The settings of this tournament name the style sheet '" +
                                             secret + "' on this computer. Copy it into the report "
                                             "folder (Post to Web uploads it too)?",
                                         "Style Sheet"}));
    EXPECT_FALSE(fs::exists(path("report_style.css")));
    EXPECT_TRUE(fs::exists(path("report_standings.html")));

    services.paths = {path("report")};
    app.fullWebReport(); // asked once a tournament
    EXPECT_EQ(services.questions.size(), 1u);
    EXPECT_FALSE(fs::exists(path("report_style.css")));

    // Opened again, the tournament is asked about again; yes copies it.
    services.paths = {path("hostile.dat")};
    app.openTournament();
    services.answers = {true};
    services.paths = {path("report")};
    app.fullWebReport();
    EXPECT_EQ(services.questions.size(), 2u);
    EXPECT_EQ(readBytes(path("report_style.css")), "private");
}

TEST_F(DocumentCommands, CloseAllCancelledChangesNothing) {
    loadSample();
    app.tournament().fileName = path("kept.dat");
    const Tournament before = app.tournament();
    services.answers = {false};
    app.closeAll();
    EXPECT_EQ(app.tournament().teams, before.teams);
    EXPECT_EQ(app.tournament().games, before.games);
    EXPECT_EQ(app.tournament().fileName, before.fileName);
    EXPECT_TRUE(services.calls.empty());
}

TEST_F(DocumentCommands, AutoSaveWritesTheWorkingFolderFileAndClearsTheUnsavedState) {
    loadSample();
    app.tournament().fileName = path("real.dat");
    app.tournament().games.pop_back();
    services.answers = {true, true};
    EXPECT_TRUE(app.confirmClose());

    app.autoSave();

    EXPECT_TRUE(fs::exists(folder.path() / "velkautosave.dat"));
    EXPECT_FALSE(fs::exists(path("real.dat")));
    EXPECT_EQ(app.tournament().fileName, path("real.dat"));
    EXPECT_TRUE(app.confirmClose());
    EXPECT_EQ(services.confirmations, (std::vector<bool>{true, false}));
}

TEST_F(DocumentCommands, AFailingAutoSaveIsReportedOncePerRunOfFailures) {
    loadSample();
    fs::create_directory(folder.path() / "velkautosave.dat"); // in the way of the file
    app.tournament().games.pop_back();
    app.autoSave();
    app.autoSave();
    EXPECT_EQ(services.messages.size(), 1u);
    EXPECT_TRUE(app.tournament().hasUnsavedGames());

    fs::remove(folder.path() / "velkautosave.dat");
    app.autoSave();
    fs::remove(folder.path() / "velkautosave.dat");
    fs::create_directory(folder.path() / "velkautosave.dat");
    app.tournament().games.pop_back();
    app.autoSave();
    ASSERT_EQ(services.messages.size(), 2u);
    EXPECT_EQ(services.messages[1].caption, "Error");
}

TEST_F(DocumentCommands, FileDialogsRememberTheLastFolderAndTheLastSaveName) {
    loadSample();
    fs::create_directory(folder.path() / "day1");
    const std::string saved = path("day1/spring.dat");
    services.paths = {saved, std::nullopt, std::nullopt, std::nullopt};
    app.saveTournamentAs();
    app.openTournament();
    app.fullWebReport();
    app.readRosters();

    const auto& asked = services.pathRequests;
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_EQ(asked[0].initialPath, "");
    EXPECT_EQ(asked[1].initialPath, path("day1/")); // open: the folder
    EXPECT_EQ(asked[2].initialPath, saved);         // save dialog: the name chosen last
    EXPECT_EQ(asked[3].initialPath, path("day1/"));
    EXPECT_EQ(asked[1].title, "Open Tournament");
    EXPECT_EQ(asked[2].title, "Full Web Report");
    EXPECT_EQ(asked[3].title, "Read Rosters");
}

// Read Rosters, the imports and Merge Files: a whole file replaces the tournament and
// rebuilds the windows; a broken one is reported and leaves everything as it was.
TEST_F(DocumentCommands, ImportsReplaceTheTournamentOnlyWhenTheWholeFileWasRead) {
    const struct {
        const char* handler;
        std::string file;
        bool readable;
    } cases[] = {
        {"ReadRosters1Click", VELK_TEST_DATA "/rosters_plain.txt", true},
        {"ReadRosters1Click", path("missing.txt"), false},
        {"OpenVELK1File1Click", VELK_TEST_DATA "/first_generation.velk1", true},
        {"OpenVELK1File1Click", VELK_TEST_DATA "/first_generation_bad_integer.velk1", false},
        {"ImportVELK2File1Click", VELK_TEST_DATA "/second_generation.velk2", true},
        {"ImportVELK2File1Click", VELK_TEST_DATA "/second_generation_bad_real.velk2", false},
        {"MergeFiles1Click", VELK_TEST_DATA "/merge_other.tournament", true},
        {"MergeFiles1Click", VELK_TEST_DATA "/merge_other_bad_real.tournament", false},
        {"ImportQBJFile1Click", VELK_TEST_DATA "/qbj/sample-small-v1.3.qbj", true},
        {"ImportQBJFile1Click", VELK_TEST_DATA "/qbj/not_json.qbj", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.handler) + " " + c.file);
        loadSample();
        app.tournament().fileName = path("current.dat");
        app.tournament().games.pop_back(); // unsaved before
        const Tournament before = app.tournament();
        services.calls.clear();
        services.messages.clear();
        services.paths = {c.file};
        services.dialogScripts = {pressOk}; // the options of Read Rosters

        ASSERT_TRUE(app.runHandler(c.handler));

        const Tournament& t = app.tournament();
        EXPECT_EQ(t.fileName, before.fileName);
        EXPECT_TRUE(services.captions.empty());
        if (c.readable) {
            EXPECT_NE(t.teams, before.teams);
            EXPECT_EQ(services.calls, kReopened);
            EXPECT_TRUE(services.messages.empty());
            // Rosters keep the games and their count; the others count every game as saved.
            EXPECT_EQ(t.hasUnsavedGames(), std::string(c.handler) == "ReadRosters1Click");
        } else {
            EXPECT_EQ(t.teams, before.teams);
            EXPECT_EQ(t.games, before.games);
            EXPECT_EQ(t.savedGameCount, before.savedGameCount);
            EXPECT_TRUE(services.calls.empty());
            ASSERT_EQ(services.messages.size(), 1u);
            EXPECT_EQ(services.messages[0].caption, "Error");
        }
    }
}

TEST_F(DocumentCommands, ReadRostersCancelledAtTheOptionsChangesNothing) {
    loadSample();
    const Tournament before = app.tournament();
    services.paths = {std::string(VELK_TEST_DATA "/rosters_plain.txt")};
    app.readRosters(); // no dialog script: the options dialog is dismissed
    EXPECT_EQ(app.tournament().teams, before.teams);
    EXPECT_EQ(app.tournament().format, before.format);
    EXPECT_TRUE(services.calls.empty());
}

TEST_F(DocumentCommands, GamesAMergeCannotPlaceAreReportedAfterTheMerge) {
    Tournament other = makeSyntheticTournament({4, 6, 3, kBonusAutomatic});
    other.games[1].teamA = 9;
    other.games[2].teamB = 7;
    other.games[3].playerA[1] = 40;
    ASSERT_TRUE(writeTournament(other, path("other.dat")).ok());
    services.paths = {path("other.dat")};

    app.mergeFiles();

    EXPECT_EQ(app.tournament().games.size(), 4u);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].caption, "Warning");
    EXPECT_EQ(services.messages[0].text,
              "2 games were left out: teams they name are not in the file.\n"
              "1 player row was emptied: its player is not on the team.");
}

TEST_F(DocumentCommands, QbjImportSaysWhichMatchesItLeftOutAndWhichPlayersItAdded) {
    const std::string beaPlays =
        matchTeam("alpha", "\"points\": 10, ",
                  {matchPlayer(R"({"name": "Bea"})", 20, {{10, 1}})});
    const std::string text =
        qbjFile({plainMatch("S1"), plainMatch("S2", "\"suppress_from_statistics\": true, "),
                 match("S3", beaPlays, matchTeam("beta", "\"points\": 0, "))});
    ASSERT_TRUE(replaceFileContents(path("cup.qbj"), text).ok());
    services.paths = {path("cup.qbj")};

    ASSERT_TRUE(app.runHandler("ImportQBJFile1Click"));

    EXPECT_EQ(services.pathRequests.back().title, "Import QBJ File");
    EXPECT_EQ(app.tournament().games.size(), 2u);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].caption, "Warning");
    EXPECT_EQ(services.messages[0].text,
              "1 match was left out:\n"
              "Match 'S2' (round 1): kept out of the statistics by the file; left out\n\n"
              "1 player who played in a match was missing from the team's roster and was added "
              "to it.");
}

TEST_F(DocumentCommands, QbjExportWritesTheFileAndLeavesTheDocumentAsItWas) {
    loadSample();
    app.tournament().fileName = path("spring.dat");
    const Tournament before = app.tournament();
    const auto unchanged = [&] {
        const Tournament& t = app.tournament();
        EXPECT_EQ(t.teams, before.teams);
        EXPECT_EQ(t.games, before.games);
        EXPECT_EQ(t.format, before.format);
        EXPECT_EQ(t.fileName, before.fileName);
        EXPECT_EQ(t.savedGameCount, before.savedGameCount);
    };
    services.paths = {path("spring.qbj"), path("no such folder/spring.qbj")};

    ASSERT_TRUE(app.runHandler("ExportQBJFile1Click"));
    EXPECT_EQ(services.pathRequests.back().kind, FileDialog::Save);
    EXPECT_EQ(services.pathRequests.back().title, "Export QBJ File");
    EXPECT_TRUE(services.messages.empty());
    unchanged();
    const QbjImportResult back = importQbj(path("spring.qbj"), Tournament{});
    ASSERT_TRUE(back.tournament) << back.error;
    EXPECT_EQ(back.tournament->teams, before.teams);
    EXPECT_EQ(back.tournament->games.size(), before.games.size());

    ASSERT_TRUE(app.runHandler("ExportQBJFile1Click"));
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].caption, "Error");
    unchanged();
}

} // namespace
} // namespace velk::testing
