/*
 * Runs document commands on the application under test and checks both what the user would see and
 * what reaches the disk. A test first queues the answers it wants (paths, yes or no, dialog
 * scripts) in the scripted services, runs a command, then reads back the messages, questions, file
 * requests and window calls that the services recorded. These records pile up during a test, so a
 * check either follows a clear or counts everything since the start. Tests that loop over cases
 * reuse one application and one services object, which is why they load the sample and empty the
 * records they compare at the top of a pass. The later tests also use a second application or
 * other processes to check recovery copies and session records.
 */
#include "../qbj/qbj_fixtures.h"
#include "qbj/qbj_import.h"
#include "files/tournament_file.h"
#include "reports/quickprint_text.h"
#include "shell_fixture.h"
#include "test_system.h"

#include <chrono>
#include <filesystem>
#include <fstream>


namespace velk::testing {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// The window calls expected once a tournament has been replaced. Tests compare the whole call
// record with this list, so an extra call or a different order fails as well.
const Strings kReopened = {"closeChildWindows", "openChildWindow GameEntry",
                           "openChildWindow RosterEntry"};

// A dialog script that closes the form with Ok and changes nothing in it. When no script is queued
// the dialog counts as dismissed, so queuing this one is what separates the accepted case from the
// cancelled one.
void pressOk(ui::Form& form) {
    form.close(ui::ModalResult::Ok);
}

// Shares the application, the services and the temporary folder of the base fixture, and adds one
// helper for the imports that end in a warning.
class DocumentCommands : public ShellTest {
protected:
    // Imports the QBJ text through the menu: the one message it shows, which must be a
    // warning.
    std::string qbjImportWarning(const std::string& text) {
        // The text goes through a real file because the command takes a path from the file dialog;
        // that path is queued next, before the handler runs.
        EXPECT_TRUE(replaceFileContents(path("cup.qbj"), text).ok());
        services.paths = {path("cup.qbj")};
        EXPECT_TRUE(app.runHandler("ImportQBJFile1Click"));
        EXPECT_EQ(services.pathRequests.back().title, "Import QBJ File");
        // A fatal assertion cannot be used in a function that returns a value, and reading element
        // 0 of an empty list must be avoided. A wrong count therefore comes back as text, such as
        // "messages: 0", and shows up in the caller's comparison.
        if (services.messages.size() != 1)
            return "messages: " + std::to_string(services.messages.size());
        EXPECT_EQ(services.messages[0].caption, "Warning");
        return services.messages[0].text;
    }
};

// New resets the settings and the saved count but keeps teams, games and file name, and it does so
// only when the options are accepted. Cancelling must leave all of it alone.
TEST_F(DocumentCommands, NewTournamentKeepsTeamsGamesAndFileButCountsThemUnsaved) {
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        loadSample();
        app.tournament().fileName = "/results/spring.dat";
        app.tournament().packetNames = {"Packet 1"};
        // Starts the pass as saved, so that a modified state at the end can only come from New
        // itself.
        app.markSaved();
        services.calls.clear();
        if (ok) services.dialogScripts.push_back(pressOk);
        // A copy, not a reference: the comparisons below need the state from before the command.
        const Tournament before = app.tournament();

        app.newTournament();

        const Tournament& t = app.tournament();
        EXPECT_EQ(services.modalCaptions.back(), "Options");
        EXPECT_EQ(t.games, before.games);
        EXPECT_EQ(t.teams, before.teams);
        EXPECT_EQ(t.fileName, before.fileName);
        EXPECT_EQ(t.packetNames, ok ? Strings{} : before.packetNames);
        // A saved count of 0 beside games that are still there is what makes the tournament count
        // as unsaved after Ok.
        EXPECT_EQ(t.savedGameCount, ok ? 0 : before.savedGameCount);
        EXPECT_EQ(t.format.bonusMode, ok ? int32_t(kBonusAutomatic) : before.format.bonusMode);
        EXPECT_EQ(services.calls, ok ? kReopened : Strings{});
        // A tournament that holds games is modified after New.
        EXPECT_EQ(app.isModified(), ok);
    }
}

// Follows one tournament to disk and back: Save As, Close All, then Open must give the same
// content, with the file name and caption right at each stop.
TEST_F(DocumentCommands, SaveAsCloseAllOpenRoundTrip) {
    loadSample();
    const Tournament original = app.tournament();
    const std::string file = path("spring.dat");

    services.paths = {file};
    app.saveTournamentAs();
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(app.tournament().fileName, file);
    EXPECT_EQ(app.caption(), "VELK " + file);
    EXPECT_EQ(services.pathRequests.back().kind, FileDialog::SaveTournament);

    app.closeAll(); // saved: no question
    // This refers to the application's own tournament, which Close All has just emptied, so the
    // checks read the live state.
    const Tournament& t = app.tournament();
    EXPECT_TRUE(t.teams.empty());
    EXPECT_TRUE(t.games.empty());
    EXPECT_TRUE(t.teamDivision.empty());
    EXPECT_TRUE(t.fileName.empty());
    EXPECT_EQ(t.savedGameCount, 0);
    EXPECT_TRUE(services.confirmations.empty());
    EXPECT_TRUE(services.saveQuestions.empty());
    EXPECT_EQ(app.caption(), "VELK");
    EXPECT_FALSE(app.isModified());
    EXPECT_EQ(t.format.bonusMode, original.format.bonusMode); // settings stay

    // With no file name left, Save asks for one.
    app.saveTournament();
    // The only queued path was used up by Save As, so this request gets no answer. The count is
    // two: one request from Save As and one from this Save.
    EXPECT_EQ(services.pathRequests.size(), 2u);
    EXPECT_EQ(services.pathRequests.back().kind, FileDialog::SaveTournament);

    // Close All may have recorded window calls of its own; the check at the end is about Open
    // alone.
    services.calls.clear();
    services.paths = {file};
    app.openTournament();
    // The same file again (games-played figures keep the file's six digits).
    EXPECT_EQ(serializeTournament(app.tournament()), serializeTournament(original));
    EXPECT_EQ(app.tournament().fileName, file);
    EXPECT_FALSE(app.tournament().hasUnsavedGames());
    EXPECT_EQ(app.caption(), "VELK " + file);
    EXPECT_EQ(services.pathRequests.back().kind, FileDialog::OpenTournament);
    EXPECT_EQ(services.calls, kReopened);
}

// With a file name already set, Save must not open a file dialog. The file is then loaded again to
// prove that the shortened game list is what was written.
TEST_F(DocumentCommands, SaveWritesToTheFileWithoutAskingAndClearsTheModifiedMark) {
    loadSample();
    app.tournament().fileName = path("day.dat");
    // Removing a game makes the number of games differ from the saved count, which is enough to
    // make the tournament unsaved.
    app.tournament().games.pop_back();
    // The game list was changed directly and not through a command, so the caption has to be
    // brought up to date before its asterisk can be checked.
    app.refreshCaption();
    EXPECT_EQ(app.caption(), "VELK " + path("day.dat") + "*");
    app.saveTournament();
    EXPECT_TRUE(services.pathRequests.empty());
    EXPECT_EQ(app.caption(), "VELK " + path("day.dat"));
    EXPECT_FALSE(app.isModified());
    EXPECT_FALSE(app.tournament().hasUnsavedGames());
    const Expected<Loaded> back = loadTournament(path("day.dat"), Tournament{});
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(serializeTournament(back->tournament), serializeTournament(app.tournament()));
}

TEST_F(DocumentCommands, FailedSavesAreReportedAndChangeNothing) {
    // The folder in this path is never created, so writing there fails for both commands.
    const std::string unwritable = path("no-such-folder/spring.dat");
    for (const bool saveAs : {true, false}) {
        SCOPED_TRACE(saveAs);
        loadSample();
        app.tournament().games.pop_back(); // unsaved
        // Save As starts from a different name, to show that the name that failed is not taken
        // over. Plain Save has no dialog to take a path from, so the unwritable name has to be the
        // current one.
        app.tournament().fileName = saveAs ? path("kept.dat") : unwritable;
        services.messages.clear();
        services.paths = {unwritable};
        // Taken after the changes above, so it is the exact text that must still stand when the
        // save has failed.
        const std::string caption = app.caption();

        saveAs ? app.saveTournamentAs() : app.saveTournament();

        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(services.messages[0].caption, "Error");
        // The error has to name the file the user tried to write, whatever the rest of its wording
        // is.
        EXPECT_NE(services.messages[0].text.find("spring.dat"), std::string::npos);
        EXPECT_TRUE(app.tournament().hasUnsavedGames());
        EXPECT_TRUE(app.isModified());
        EXPECT_EQ(app.tournament().fileName, saveAs ? path("kept.dat") : unwritable);
        EXPECT_EQ(app.caption(), caption);
    }
}

// A load can fail because the content is bad or because the file is not there. In both cases one
// error is shown, and tournament, caption and windows stay as they were.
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
        // The file name was assigned directly, so the caption is set to match it; otherwise the
        // check that it stays the same would start from a text that does not fit.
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
        // The temporary stream is closed at the end of the statement, so the bytes are on disk
        // before a report could copy them.
        std::ofstream(secret, std::ios::binary) << "private";
    }
    // The first load only supplies a tournament to build on. The style sheet is then set in memory
    // and the result written to the test's own folder, because the path of that folder is known
    // only at run time.
    Expected<Loaded> hostile =
        loadTournament(VELK_TEST_DATA "/hostile_settings.tournament", Tournament{});
    ASSERT_TRUE(hostile.ok());
    hostile->tournament.format.styleSheetFile = secret;
    ASSERT_TRUE(writeTournament(hostile->tournament, path("hostile.dat")).ok());
    // Saved, the page names went back to their defaults: one names a folder again.
    std::string text = readBytes(path("hostile.dat"));
    // 15 is the length of "_standings.html", so exactly that name is swapped, at its first
    // occurrence. If the name were absent, replace would throw, and the test could not pass on a
    // text that was never changed.
    text.replace(text.find("_standings.html"), 15, "/some/folder/victim.txt");
    writeBytes(path("hostile.dat"), text);

    services.paths = {path("hostile.dat")};
    app.openTournament();
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].caption, "Warning");
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the message begins with this text.
    EXPECT_EQ(services.messages[0].text.rfind("The Team Standings file name "
                                              "'/some/folder/victim.txt' must be", 0), 0u);

    // The answer is no: the report must still be written, but without the style sheet beside it.
    services.okAnswers = {false};
    services.paths = {path("report")};
    app.fullWebReport();
    ASSERT_EQ(services.questions.size(), 1u);
    EXPECT_EQ(services.questions[0],
              (ScriptedServices::Message{"The settings of this tournament name the style sheet '" +
                                             secret + "' on this computer. Copy it into the report "
                                             "folder (Post to Web uploads it too)?",
                                         "Style Sheet"}));
    // Enter keeps the sheet here.
    EXPECT_EQ(services.questionDefaults, (std::vector<DefaultButton>{DefaultButton::Cancel}));
    EXPECT_FALSE(fs::exists(path("report_style.css")));
    EXPECT_TRUE(fs::exists(path("report_standings.html")));

    services.paths = {path("report")};
    app.fullWebReport(); // asked once a tournament
    // The count stays at one although a second report was made: the answer given for this
    // tournament is remembered, and the sheet is still not copied.
    EXPECT_EQ(services.questions.size(), 1u);
    EXPECT_FALSE(fs::exists(path("report_style.css")));

    // Opened again, the tournament is asked about again; yes copies it.
    services.paths = {path("hostile.dat")};
    // Opening the file again forgets the earlier answer. That is why the next report asks a second
    // time, and this time the queued yes lets the copy happen.
    app.openTournament();
    services.okAnswers = {true};
    services.paths = {path("report")};
    app.fullWebReport();
    EXPECT_EQ(services.questions.size(), 2u);
    // Compares the content and not just the existence of the file, so it is clear that the named
    // sheet was copied.
    EXPECT_EQ(readBytes(path("report_style.css")), "private");
}

// Cancel at the save question must stop the command before anything is cleared. The empty call
// record shows that no window was closed either.
TEST_F(DocumentCommands, CloseAllCancelledChangesNothing) {
    loadSample();
    app.tournament().fileName = path("kept.dat");
    app.tournament().games.pop_back();
    const Tournament before = app.tournament();
    // The removed game makes the tournament unsaved, so Close All asks; this is the answer it
    // gets.
    services.saveChoices = {SaveChoice::Cancel};
    app.closeAll();
    EXPECT_EQ(services.saveQuestions.size(), 1u);
    EXPECT_EQ(app.tournament().teams, before.teams);
    EXPECT_EQ(app.tournament().games, before.games);
    EXPECT_EQ(app.tournament().fileName, before.fileName);
    EXPECT_TRUE(services.calls.empty());
}

// An entry window that shows a typed game the tournament does not hold yet.
class TypedGame : public PendingEdits {
  public:
    State pendingState() const override { return state; }
    // Only counts the call and drops the pending state; no tournament is touched. Tests can
    // therefore tell from the counter alone whether a command stored the entry.
    bool storePending() override {
        ++stored;
        state = State::None;
        return true;
    }
    // Adds the typed game to the copy it is given, never to the tournament itself. An incomplete
    // or already stored entry adds nothing. The new game is modelled on the first one, so the copy
    // must hold at least one game. It is a separate object before it is appended, so growth of the
    // list cannot disturb it.
    void copyPendingInto(Tournament& copy) const override {
        if (state != State::Storable) return;
        GameStats g = copy.games.front();
        g.gameId = "typed";
        copy.games.push_back(g);
    }
    std::string incompleteNote() const override { return "The typed game is not complete."; }
    void showStored() override { ++shown; }
    // Starts as storable, the common case; a test sets another state before it runs a command.
    State state = State::Storable;
    int shown = 0;
    int stored = 0;
};

// The auto-save writes a recovery copy of what is on screen, never the tournament's file,
// and a save removes it.
TEST_F(DocumentCommands, AutoSaveWritesARecoveryCopyAndLeavesTheTournamentModified) {
    loadSample();
    const std::string file = path("real.dat");
    app.tournament().fileName = file;
    const std::string copy = app.recoveryCopyPath();
    // The name is the tournament's path, the process id and the ending, for example
    // real.dat.1234.autosave for process 1234. The id keeps two running programs from writing to
    // the same copy.
    EXPECT_EQ(copy, file + "." + std::to_string(testProcessId()) + ".autosave");
    app.autoSave();
    EXPECT_FALSE(fs::exists(copy)); // nothing the file lacks

    app.tournament().games.pop_back();
    TypedGame typed;
    // The services are given a pointer, so the entry has to outlive the commands that follow.
    services.pending = {&typed};
    app.autoSave();
    ASSERT_TRUE(fs::exists(copy));
    // The sample was only given this name and never saved under it, so a file here would mean that
    // the auto-save had written to the tournament's own path.
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(app.isModified());
    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ(typed.stored, 0); // the window keeps its game; only the copy holds it
    const Expected<Loaded> back = loadTournament(copy, Tournament{});
    ASSERT_TRUE(back.ok()) << back.error();
    // One more than the application holds: the typed game was added to the copy alone.
    EXPECT_EQ(back->tournament.games.size(), app.tournament().games.size() + 1);
    EXPECT_EQ(back->tournament.games.back().gameId, "typed");
    // The preference lists the copies one path to a line, which is how a later start learns where
    // to look.
    EXPECT_EQ(services.preferences[kRecoveryCopiesPreference], copy + "\n");

    app.saveTournament(); // stores the typed game first, then saves
    EXPECT_EQ(typed.stored, 1);
    EXPECT_TRUE(fs::exists(file));
    // Once the real file holds everything, the copy is removed together with its entry in the
    // preference; otherwise the next start would offer old content.
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_EQ(services.preferences[kRecoveryCopiesPreference], "");
}

// Without a file name there is no folder to put the copy beside, so it goes to the data folder
// under a fixed name with the process id. An orderly shutdown removes it even though the
// tournament was never saved.
TEST_F(DocumentCommands, AnUnnamedTournamentsRecoveryCopyLivesInTheDataFolderUntilACleanExit) {
    loadSample();
    app.tournament().fileName.clear();
    app.tournament().games.pop_back();
    app.autoSave();
    const std::string copy =
        services.dataPath + "/unnamed.dat." + std::to_string(testProcessId()) + ".autosave";
    EXPECT_TRUE(fs::exists(copy));
    app.shutDown();
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_EQ(services.preferences[kRecoveryCopiesPreference], "");
}

// A run that ended without shutDown (a crash) leaves the copy; the next start offers it.
TEST_F(DocumentCommands, TheNextStartOffersALeftOverRecoveryCopy) {
    // Both answers run in the same folder with the same services, so the end of each pass has to
    // clear away its copy and the preferences.
    for (const bool restore : {true, false}) {
        SCOPED_TRACE(restore);
        loadSample();
        const std::string file = path("real.dat");
        const std::string copy = file + "." + std::to_string(testProcessId()) + ".autosave";
        services.paths = {file};
        app.saveTournamentAs();
        // The bytes as saved, before the removal of a game. Neither answer may change them, since
        // restoring only loads the copy into memory.
        const std::string saved = readBytes(file);
        app.tournament().games.pop_back();
        const Tournament typed = app.tournament();
        app.autoSave();
        ASSERT_TRUE(fs::exists(copy));

        // Sharing the services gives the new application the preferences in which the copy is
        // listed. Both applications live in the test's one process, so the copy's name carries the
        // new one's process id as well.
        Application next(services, "/"); // the same preferences, a new run
        next.startUp();
        services.okAnswers = {restore};
        services.questions.clear();
        EXPECT_EQ(next.offerRecovery(), restore);
        ASSERT_EQ(services.questions.size(), 1u);
        EXPECT_NE(services.questions[0].text.find("did not close normally"), std::string::npos);
        EXPECT_NE(services.questions[0].text.find(copy), std::string::npos);
        // This holds after a yes too: the restored tournament gets the old file name but counts as
        // modified, and the file changes only on a later save.
        EXPECT_EQ(readBytes(file), saved); // never overwritten until the director saves
        // Declined: kept under a name of its own, which the next auto-save cannot overwrite.
        EXPECT_EQ(fs::exists(copy), restore);
        if (!restore) {
            ASSERT_FALSE(services.messages.empty());
            const std::string kept = services.messages.back().text;
            // The kept copy's name is the old one followed by a hyphen and a suffix that is not
            // fixed, so only the beginning of the message is compared.
            EXPECT_EQ(kept.rfind("The recovery copy was kept as " + copy + "-", 0), 0u) << kept;
            for (const auto& entry : fs::directory_iterator(folder.path()))
                if (entry.path().string().rfind(copy + "-", 0) == 0) fs::remove(entry.path());
        }
        if (restore) {
            EXPECT_EQ(serializeTournament(next.tournament()), serializeTournament(typed));
            EXPECT_EQ(next.tournament().fileName, file);
            EXPECT_TRUE(next.isModified());
            EXPECT_EQ(next.caption(), "VELK " + file + "*");
        } else {
            // After a no, the new run goes on with the empty tournament it started with.
            EXPECT_TRUE(next.tournament().games.empty());
        }
        // Asked once: declined copies are not offered again, a restored one is this run's.
        if (!restore) {
            Application later(services, "/");
            services.questions.clear();
            EXPECT_FALSE(later.offerRecovery());
            EXPECT_TRUE(services.questions.empty());
        }
        // Present only after a restore; removing a path that does not exist just returns false.
        fs::remove(copy);
        // Drops what this pass left in the preferences, so that the next pass starts from an empty
        // list of copies.
        services.preferences.clear();
    }
}

// A copy that is older than the tournament file has nothing left to offer, so it is deleted
// quietly.
TEST_F(DocumentCommands, ARecoveryCopyOlderThanItsTournamentIsRemovedWithoutAQuestion) {
    loadSample();
    const std::string file = path("real.dat");
    app.tournament().fileName = file;
    app.tournament().games.pop_back();
    app.autoSave();
    // Written directly and not with the Save command, because Save would remove the recovery copy
    // that this test needs.
    ASSERT_TRUE(writeTournament(app.tournament(), file).ok()); // saved later, elsewhere
    const std::string copy = app.recoveryCopyPath();
    // The two files are written moments apart and could carry nearly equal times. Setting the copy
    // ten seconds behind the file makes the order certain.
    fs::last_write_time(copy, fs::last_write_time(file) - std::chrono::seconds(10));
    Application next(services, "/");
    EXPECT_FALSE(next.offerRecovery());
    EXPECT_TRUE(services.questions.empty());
    EXPECT_FALSE(fs::exists(copy));
}

// The auto-save repeats, so a lasting failure must not bring up the same message each time. A
// success ends the run of failures, and the next failure is reported again.
TEST_F(DocumentCommands, AFailingAutoSaveIsReportedOncePerRunOfFailures) {
    loadSample();
    app.tournament().fileName = path("real.dat");
    const std::string copy = app.recoveryCopyPath();
    // A folder that has the copy's exact name makes writing the copy fail. Being empty, it can
    // later be removed like a file.
    fs::create_directory(copy); // in the way of the file
    app.tournament().games.pop_back();
    app.autoSave();
    app.autoSave();
    EXPECT_EQ(services.messages.size(), 1u);
    EXPECT_TRUE(app.isModified());

    fs::remove(copy);
    // This one succeeds and ends the run of failures. It also leaves a real file, which has to go
    // before the folder can take its place again.
    app.autoSave();
    fs::remove(copy);
    fs::create_directory(copy);
    app.tournament().games.pop_back();
    app.autoSave();
    // Four auto-saves ran: the first failed with a message, the second failed silently, the third
    // worked, and the fourth failed with a new message. That makes two.
    ASSERT_EQ(services.messages.size(), 2u);
    EXPECT_EQ(services.messages[1].caption, "Error");
    EXPECT_NE(services.messages[1].text.find("recovery copy"), std::string::npos);
}

// Save and Exit see what is on screen: a storable entry is stored first, an incomplete one
// is named.
TEST_F(DocumentCommands, SaveAndExitStoreWhatIsOnScreenAndNameWhatIsIncomplete) {
    loadSample();
    app.tournament().fileName = path("day.dat");
    TypedGame storable;
    TypedGame incomplete;
    // An incomplete entry cannot be stored, so Save must leave it in its window and tell the user
    // about it.
    incomplete.state = PendingEdits::State::Incomplete;
    services.pending = {&storable, &incomplete};
    // One entry is stored, the other is named in the single message, and the save itself still
    // goes ahead.
    app.saveTournament();
    EXPECT_EQ(storable.stored, 1);
    EXPECT_EQ(incomplete.stored, 0);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text, "The typed game is not complete.");

    // Unmodified with an incomplete entry: Exit asks about it instead of the plain confirmation.
    services.okAnswers = {false};
    // The queued no means that the user stays, so closing is refused.
    EXPECT_FALSE(app.confirmClose());
    ASSERT_EQ(services.questions.size(), 1u);
    EXPECT_EQ(services.questions[0].text, "The typed game is not complete.\n\nExit anyway?");
    EXPECT_EQ(services.questionDefaults[0], DefaultButton::Ok); // nothing leaves the computer
    // Modified: the note goes with the Save / Discard / Cancel question.
    app.tournament().games.pop_back();
    services.saveChoices = {SaveChoice::Discard};
    // Discard lets the program close, although both a removed game and the incomplete entry are
    // lost.
    EXPECT_TRUE(app.confirmClose());
    ASSERT_EQ(services.saveQuestions.size(), 1u);
    // The question shows the bare file name without its folder, and the note about the incomplete
    // entry is passed in the caption field.
    EXPECT_EQ(services.saveQuestions[0].text, "day.dat");
    EXPECT_EQ(services.saveQuestions[0].caption, "The typed game is not complete.");
}

TEST_F(DocumentCommands, FileDialogsRememberTheLastFolderAndTheLastSaveName) {
    loadSample();
    fs::create_directory(folder.path() / "day1");
    fs::create_directory(folder.path() / "web");
    const std::string saved = path("day1/spring.dat");
    // A path stands for a choice and an empty answer for a cancelled dialog. A cancelled dialog is
    // still recorded, so its starting path can be checked without running the whole command.
    services.paths = {saved, std::nullopt, std::nullopt, std::nullopt};
    app.saveTournamentAs();
    app.openTournament();
    app.fullWebReport();
    app.readRosters();

    // A reference to the growing record, so the same name shows four requests here and eight after
    // the second batch.
    const auto& asked = services.pathRequests;
    ASSERT_EQ(asked.size(), 4u);
    // Nothing has been opened or saved yet, so there is no folder to suggest.
    EXPECT_EQ(asked[0].initialPath, "");
    EXPECT_EQ(asked[1].initialPath, path("day1/")); // open: the folder
    EXPECT_EQ(asked[2].initialPath, path("day1/spring")); // the report: the file's name, no .dat
    EXPECT_EQ(asked[3].initialPath, path("day1/"));
    EXPECT_EQ(asked[1].title, "Open Tournament");
    EXPECT_EQ(asked[2].title, "Full Web Report");
    EXPECT_EQ(asked[3].title, "Read Rosters");

    // Each save dialog starts where it left off: the report's folder is its own, and the
    // tournament's Save As never starts in the web folder.
    const std::string report = path("web/spring");
    // Only the first report is really written. The second one shows where the report dialog now
    // starts, and the two requests after it show that the web folder has not spread to the other
    // save dialogs.
    services.paths = {report, std::nullopt, std::nullopt, std::nullopt};
    app.fullWebReport();
    app.fullWebReport();
    app.saveTournamentAs();
    app.exportQbjFile();
    ASSERT_EQ(asked.size(), 8u);
    // Index 4 is the report that was written, so index 5 is the first dialog that can reflect its
    // path.
    EXPECT_EQ(asked[5].initialPath, report);
    EXPECT_EQ(asked[6].initialPath, saved);
    // The export suggests the tournament's folder and base name with its own extension:
    // day1/spring.dat becomes day1/spring.qbj.
    EXPECT_EQ(asked[7].initialPath, path("day1/spring.qbj"));
    ASSERT_FALSE(services.messages.empty());
    EXPECT_EQ(services.messages.back().text,
              "Report has been generated\nThe pages are in " + path("web") + ".");
}

// A name typed without an extension is saved as NAME.dat; one with an extension as typed.
TEST_F(DocumentCommands, SaveAsGivesATournamentWithoutExtensionDat) {
    loadSample();
    // The last case has a dot in the folder name only. That dot is not an extension of the file,
    // so v1.2/spring still becomes v1.2/spring.dat.
    const struct {
        const char* typed;
        const char* written;
    } cases[] = {
        {"spring", "spring.dat"},
        {"spring.tournament", "spring.tournament"},
        {"v1.2/spring", "v1.2/spring.dat"},
    };
    fs::create_directory(folder.path() / "v1.2");
    for (const auto& c : cases) {
        services.paths = {path(c.typed)};
        app.saveTournamentAs();
        EXPECT_EQ(app.tournament().fileName, path(c.written)) << c.typed;
        EXPECT_TRUE(fs::exists(path(c.written))) << c.typed;
    }
}

// The recent list: newest first, each file once, as many as the preference keeps; a file that
// is gone is said so and leaves the list; the list survives in the preferences.
TEST_F(DocumentCommands, RecentTournamentsFollowOpenAndSave) {
    loadSample();
    // Saving under three names in turn puts the last one first in the list: c, b, a.
    for (const char* name : {"a.dat", "b.dat", "c.dat"}) {
        services.paths = {path(name)};
        app.saveTournamentAs();
    }
    EXPECT_EQ(app.recentTournaments(),
              (std::vector<std::string>{path("c.dat"), path("b.dat"), path("a.dat")}));

    services.saveChoices = {SaveChoice::Discard};
    app.openRecentTournament(path("a.dat"));
    EXPECT_EQ(app.tournament().fileName, path("a.dat"));
    // Opening a moves its entry to the front and does not add a second one. The list keeps its
    // length of three and now reads a, c, b.
    EXPECT_EQ(app.recentTournaments().front(), path("a.dat"));
    EXPECT_EQ(app.recentTournaments().size(), 3u);

    // The limit shortens what is returned, here to a and c. The entry for b is still held behind
    // them and comes back below, once c has left the list.
    services.preferences[kRecentCountPreference] = "2";
    EXPECT_EQ(app.recentTournaments(), (std::vector<std::string>{path("a.dat"), path("c.dat")}));

    fs::remove(path("c.dat"));
    app.openRecentTournament(path("c.dat"));
    ASSERT_FALSE(services.messages.empty());
    EXPECT_EQ(services.messages.back().caption, "Error");
    EXPECT_NE(services.messages.back().text.find("is no longer there"), std::string::npos);
    // The failed open changes the list but not the tournament, which is still the one opened
    // before.
    EXPECT_EQ(app.tournament().fileName, path("a.dat"));
    EXPECT_EQ(app.recentTournaments(), (std::vector<std::string>{path("a.dat"), path("b.dat")}));
}

// `velk FILE`: the file opens into the empty frame, named in the caption.
TEST_F(DocumentCommands, OpenAtStartOpensTheFileNamedOnTheCommandLine) {
    loadSample();
    const std::string file = path("spring.dat");
    services.paths = {file};
    app.saveTournamentAs();
    app.closeAll();
    // Saving and closing may have recorded window calls; only those of the start-up open are
    // compared.
    services.calls.clear();
    app.openAtStart(file);
    EXPECT_EQ(app.tournament().fileName, file);
    EXPECT_FALSE(app.tournament().teams.empty());
    EXPECT_EQ(app.caption(), "VELK " + file);
    EXPECT_EQ(services.calls, kReopened);

    services.messages.clear();
    app.openAtStart(path("missing.dat"));
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].caption, "Error");
    EXPECT_EQ(app.tournament().fileName, file); // nothing changed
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
        app.tournament().games.pop_back(); // modified before
        const Tournament before = app.tournament();
        services.calls.clear();
        services.messages.clear();
        services.captions.clear();
        // The commands may ask about the removed game first; Discard lets them go on to read the
        // file.
        services.saveChoices = {SaveChoice::Discard};
        services.paths = {c.file};
        services.dialogScripts = {pressOk}; // the options of Read Rosters

        ASSERT_TRUE(app.runHandler(c.handler));

        const Tournament& t = app.tournament();
        // A merge adds to the tournament; the others make a new one without a file, which
        // Save never writes over the file that was open.
        const bool merge = std::string(c.handler) == "MergeFiles1Click";
        const bool untitled = c.readable && !merge;
        // The name is emptied only when a new tournament was made. A merge and a failed read both
        // keep the current one.
        EXPECT_EQ(t.fileName, untitled ? std::string() : before.fileName);
        // With no file name the caption is the program name, a space and the asterisk. The
        // asterisk is expected in all cases, after a failure because of the game removed earlier.
        EXPECT_EQ(app.caption(), untitled ? "VELK *" : "VELK " + path("current.dat") + "*");
        if (c.readable) {
            EXPECT_NE(t.teams, before.teams);
            // A merge keeps the Games, Phases and report windows open.
            const Strings merged = {"closeEntryWindows", "openChildWindow GameEntry",
                                    "openChildWindow RosterEntry", "refreshReportWindows"};
            EXPECT_EQ(services.calls, merge ? merged : kReopened);
            EXPECT_TRUE(services.messages.empty());
            // The games themselves count as saved after a successful read, so the asterisk checked
            // above does not come from the game count.
            EXPECT_FALSE(t.hasUnsavedGames());
            // A merge can be undone because it is a step within the same tournament. The other
            // commands begin a new one, with nothing to go back to.
            EXPECT_EQ(app.history().canUndo(), merge);
            if (std::string(c.handler) == "ReadRosters1Click") {
                EXPECT_TRUE(t.games.empty());
            }
        } else {
            EXPECT_EQ(t.teams, before.teams);
            EXPECT_EQ(t.games, before.games);
            // The saved count is compared too: a changed count could hide or invent unsaved games
            // even when the lists are equal.
            EXPECT_EQ(t.savedGameCount, before.savedGameCount);
            EXPECT_TRUE(services.calls.empty());
            ASSERT_EQ(services.messages.size(), 1u);
            EXPECT_EQ(services.messages[0].caption, "Error");
        }
    }
}

// A merge and a sort leave the report windows open and make their reports again; a report of
// a phase that is gone keeps what it showed.
TEST_F(DocumentCommands, MergeAndSortShowTheOpenReportsAgain) {
    loadSample();
    app.quickPrintGames();
    ASSERT_EQ(services.printWindows.size(), 1u);
    // A copy of the lines, since the merge rewrites the ones in the window.
    const std::vector<std::string> before = services.printWindows[0].lines;
    services.paths = {std::string(VELK_TEST_DATA "/merge_other.tournament")};
    services.saveChoices = {SaveChoice::Discard};
    ASSERT_TRUE(app.runHandler("MergeFiles1Click"));
    const std::vector<std::string> merged = services.printWindows[0].lines;
    // Without this check the next one could pass on a merge that added nothing to the report.
    EXPECT_NE(merged, before);
    EXPECT_EQ(merged, buildGameResultsText(app.tournament(), kAllGames));

    services.answers = {true};
    ASSERT_TRUE(app.runHandler("SortTeams1Click"));
    EXPECT_EQ(services.printWindows[0].lines, buildGameResultsText(app.tournament(), kAllGames));
    EXPECT_EQ(services.calls.back(), "refreshReportWindows");

    // The phase spans rounds 1 to 99, so that a report limited to it can be opened.
    app.tournament().phases = {{"Prelims", PhaseKind::Prelims, 1, 99, false, {}}};
    services.choices = {1}; // the report of Prelims
    app.quickPrintGames();
    ASSERT_EQ(services.printWindows.size(), 2u);
    const std::vector<std::string> phaseReport = services.printWindows[1].lines;
    // Takes away the phase that the second window reports on. The sort then refreshes the windows,
    // and this one must keep its last lines because there is nothing to rebuild them from.
    app.tournament().phases.clear();
    services.answers = {true};
    ASSERT_TRUE(app.runHandler("SortGames1Click"));
    EXPECT_EQ(services.printWindows[1].lines, phaseReport);
}

// The roster file is readable, so it is the dismissed options dialog alone that has to stop the
// command before it replaces anything.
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
    // Games 1 and 2 name teams that the file does not hold, so both are dropped, and of the six
    // games four remain. Game 3 has valid teams but a player index that is not on the team, so the
    // game stays and only that row is emptied.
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

    // What the merge could not take of the other file's phases is said as well.
    other.phases = {{"Prelims", PhaseKind::Prelims, 1, 9, false, {}}};
    // The file is written again with the same unplaceable games, so the second message repeats the
    // first two lines before it comes to the phases.
    ASSERT_TRUE(writeTournament(other, path("other.dat")).ok());
    // Rounds 1 to 5 here and 1 to 9 in the other file overlap, so the phases cannot stand side by
    // side, and the merge keeps those of the open tournament.
    app.tournament().phases = {{"Day one", PhaseKind::Prelims, 1, 5, false, {}}};
    // The first merge left the tournament modified; marking it saved lets the second one begin
    // from a saved state.
    app.markSaved();
    services.paths = {path("other.dat")};
    app.mergeFiles();
    ASSERT_EQ(services.messages.size(), 2u);
    EXPECT_EQ(services.messages[1].text,
              "2 games were left out: teams they name are not in the file.\n"
              "1 player row was emptied: its player is not on the team.\n"
              "The phases of the merged file were left out, with their pools, advancement rules "
              "and carry-over marks: Phase \"Prelims\" (rounds 1-9) shares rounds with phase "
              "\"Day one\" (rounds 1-5).");
    EXPECT_EQ(app.tournament().phases.size(), 1u);
}

TEST_F(DocumentCommands, QbjImportSaysWhichMatchesItLeftOutAndWhichPlayersItAdded) {
    // Bea is given by name and not by reference to a roster entry. She is not on the team's
    // roster, so the import has to add her for the match to keep its player.
    const std::string beaPlays =
        matchTeam("alpha", "\"points\": 10, ",
                  {matchPlayer(R"({"name": "Bea"})", 20, {{10, 1}})});
    const std::string text =
        qbjFile({plainMatch("S1"), plainMatch("S2", "\"suppress_from_statistics\": true, "),
                 match("S3", beaPlays, matchTeam("beta", "\"points\": 0, "))});
    const std::string warning = qbjImportWarning(text);
    // Three matches go in and S2 is kept out, so S1 and S3 remain.
    EXPECT_EQ(app.tournament().games.size(), 2u);
    EXPECT_EQ(warning,
              "1 match was left out:\n"
              "Match 'S2' (round 1): kept out of the statistics by the file; left out\n\n"
              "1 player who played in a match was missing from the team's roster and was added "
              "to it.");
}

// Odd numbers do not keep a match out: both games are imported with the values from the file, and
// the warning names the match, the round and the figure so that the user can find them.
TEST_F(DocumentCommands, QbjImportWarnsOfGamesNoGameEntryWouldTakeSilently) {
    const std::string text =
        qbjFile({match("S1", matchTeam("alpha", "", {matchPlayer(refTo("ann"), 20, {{10, 1}})}),
                       matchTeam("beta", ""), "\"tossups_read\": -4, "),
                 match("S2", matchTeam("alpha", "", {matchPlayer(refTo("ann"), 20, {{10, -1}})}),
                       matchTeam("beta", ""))});
    const std::string warning = qbjImportWarning(text);
    EXPECT_EQ(app.tournament().games.size(), 2u);
    EXPECT_EQ(warning,
              "2 warnings about games imported as the file gives them:\n"
              "Match 'S1' (round 1): Negative Toss-Ups Heard (Toss-ups heard: -4)\n"
              "Match 'S2' (round 1): Negative Answer Count (Ann of Alpha: -1 answers worth 10)");
}

TEST_F(DocumentCommands, QbjImportSaysWhyItLeftThePhasesOut) {
    // Both phases list the same round "1", so each spans rounds 1-1 and they collide. The team
    // does not depend on the phases and is still imported.
    const std::string text = R"({"objects": [{"type": "Tournament", "name": "Cup",
      "registrations": [{"name": "R", "teams": [{"id": "a", "name": "A"}]}],
      "phases": [{"name": "One", "rounds": [{"name": "1"}]},
                 {"name": "Two", "rounds": [{"name": "1"}]}]}]})";
    const std::string warning = qbjImportWarning(text);
    EXPECT_EQ(app.tournament().teams.size(), 1u);
    EXPECT_TRUE(app.tournament().phases.empty());
    EXPECT_EQ(warning,
              "Phase \"Two\" (rounds 1-1) shares rounds with phase \"One\" (rounds 1-1). The "
              "phases were left out.");
}

TEST_F(DocumentCommands, QbjExportWritesTheFileAndLeavesTheDocumentAsItWas) {
    loadSample();
    app.tournament().fileName = path("spring.dat");
    const Tournament before = app.tournament();
    // Fetches the tournament afresh on each call, so the same checks serve after the successful
    // export and after the failed one.
    const auto unchanged = [&] {
        const Tournament& t = app.tournament();
        EXPECT_EQ(t.teams, before.teams);
        EXPECT_EQ(t.games, before.games);
        EXPECT_EQ(t.format, before.format);
        // An export is not a save: the document keeps its .dat name and its saved count, and a
        // later Save does not go to the QBJ file.
        EXPECT_EQ(t.fileName, before.fileName);
        EXPECT_EQ(t.savedGameCount, before.savedGameCount);
    };
    // One path for each of the two exports. The second lies in a folder that is not there, so that
    // export must fail.
    services.paths = {path("spring.qbj"), path("no such folder/spring.qbj")};

    ASSERT_TRUE(app.runHandler("ExportQBJFile1Click"));
    EXPECT_EQ(services.pathRequests.back().kind, FileDialog::Save);
    EXPECT_EQ(services.pathRequests.back().title, "Export QBJ File");
    EXPECT_TRUE(services.messages.empty());
    unchanged();
    // Reading the file back into an empty tournament shows that it can be used. Teams are compared
    // in full, games by number only.
    const Expected<QbjImported> back = importQbj(path("spring.qbj"), Tournament{});
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back->tournament.teams, before.teams);
    EXPECT_EQ(back->tournament.games.size(), before.games.size());

    ASSERT_TRUE(app.runHandler("ExportQBJFile1Click"));
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].caption, "Error");
    unchanged();
}

} // namespace
} // namespace velk::testing

namespace velk::testing {
namespace {

// Each VELK keeps a recovery copy of its own; the next start offers every copy left behind
// by a VELK that no longer runs (an older VELK's copy too), and never one that a running
// VELK still writes.
TEST_F(DocumentCommands, EveryLeftOverRecoveryCopyIsOfferedButNotThatOfARunningVelk) {
    const std::string file = path("day.dat");
    Tournament t = makeSyntheticTournament({4, 4, 3, kBonusAutomatic});
    ASSERT_TRUE(writeTournament(t, file).ok());
    // Puts the tournament an hour back, so that the copies written next are clearly newer. A copy
    // older than its tournament would be removed without a question, and nothing would be offered.
    fs::last_write_time(file, fs::last_write_time(file) - std::chrono::hours(1));
    OtherProcess running;
    OtherProcess ended;
    // The id is read while the process still exists, because the copy's name needs it after the
    // process has ended.
    const std::string endedId = ended.id();
    ended.end();
    // Two kinds of leftover: one with the id of a process that has ended, and one whose name
    // carries no id.
    const std::vector<std::string> left = {file + "." + endedId + ".autosave", file + ".autosave"};
    const std::string live = file + "." + running.id() + ".autosave";
    for (const std::string& copy : {left[0], left[1], live})
        ASSERT_TRUE(writeTournament(t, copy).ok());
    // Only one of them is listed: the others are found beside the recent file.
    services.preferences[kRecoveryCopiesPreference] = left[0] + "\n";
    services.preferences[kRecentTournamentsPreference] = file + "\n";

    // Both offers are declined, so the call reports that nothing was restored.
    services.okAnswers = {false, false};
    EXPECT_FALSE(app.offerRecovery());
    ASSERT_EQ(services.questions.size(), 2u);
    std::vector<std::string> offered;
    // Matches each question with the copy it names. The newline after the path keeps a longer path
    // with the same beginning from counting. The questions are walked in order, so the comparison
    // below also checks the order of the offers.
    for (const auto& question : services.questions)
        for (const std::string& copy : left)
            if (question.text.find(copy + "\n") != std::string::npos) offered.push_back(copy);
    EXPECT_EQ(offered, left);
    EXPECT_TRUE(fs::exists(live));
}

// A second VELK that opens a file another running VELK has open says so.
TEST_F(DocumentCommands, OpeningAFileAnotherVelkHasOpenSaysSo) {
    const std::string file = path("day.dat");
    Tournament t = makeSyntheticTournament({4, 4, 3, kBonusAutomatic});
    ASSERT_TRUE(writeTournament(t, file).ok());
    OtherProcess other;
    fs::create_directories(services.dataPath + "/sessions");
    // A session record is a file named after the process id that lists the open tournaments, one
    // to a line. The path is written in canonical form, so that it is the same text however the
    // file was reached.
    std::ofstream(services.dataPath + "/sessions/" + other.id())
        << fs::weakly_canonical(file).string() << "\n";
    std::ofstream(services.dataPath + "/sessions/999999999") << file << "\n"; // long gone

    services.paths = {file};
    app.openTournament();
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].caption, "Warning");
    // Only the beginning of the warning is compared, up to the process id that tells the user
    // which program has the file open.
    EXPECT_EQ(services.messages[0].text.rfind(
                  "day.dat is open in another VELK as well (process " + other.id() + ").", 0),
              0u);
    // Opening a tournament also clears away the record whose process is gone and writes one for
    // this process.
    EXPECT_FALSE(fs::exists(services.dataPath + "/sessions/999999999"));
    EXPECT_TRUE(fs::exists(services.dataPath + "/sessions/" + std::to_string(testProcessId())));

    other.end();
    services.messages.clear();
    services.paths = {file};
    app.openTournament();
    // The other process has ended, so its record no longer counts and the same file opens without
    // a warning.
    EXPECT_TRUE(services.messages.empty());
    app.shutDown();
    // Shutting down takes this process's own record away, so that a later start does not find a
    // session that is over.
    EXPECT_FALSE(fs::exists(services.dataPath + "/sessions/" + std::to_string(testProcessId())));
}

} // namespace
} // namespace velk::testing
