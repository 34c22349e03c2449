// The running program without its windows: the one tournament, its document state and the
// commands that act on them. The desktop program and the tests drive it the same way: every
// menu item and toolbar button runs one of the handlers below by its name (runHandler), each
// a thin call into the operation it names.
#pragma once

#include "files/import_common.h"
#include "model/history.h"
#include "model/tournament.h"
#include "model/version.h"
#include "posting/ftp_session.h"
#include "schedule/random_schedule.h"
#include "ui/services.h"
#include "watch/page_poster.h"
#include "watch/room_watch.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace velk {

inline constexpr const char* kProgramFullName = "Quelmar's Quiz Bowl Statistics";
inline constexpr const char* kHelpFileName = "VELKHELP.HLP";
inline constexpr const char* kUnsavedDataLine = "You have unsaved data that may be lost.";
inline constexpr const char* kErrorCaption = "Error";
inline constexpr const char* kWarningCaption = "Warning";
inline constexpr const char* kStyleSheetCaption = "Style Sheet";
inline constexpr const char* kPostingPathCaption = "Posting Files";

// The auto-save writes a recovery copy beside the tournament file (NAME.dat.PID.autosave, PID
// the process id of the VELK that wrote it, so that two windows on one file keep a copy each),
// or for a tournament without a file into the user's data folder (unnamed.dat.PID.autosave);
// the preferences list the copies that a clean exit or a save has not removed yet. Copies
// named without a process id (NAME.dat.autosave) come from older VELKs and are offered too.
inline constexpr const char* kRecoverySuffix = ".autosave";
inline constexpr const char* kUnnamedRecoveryStem = "unnamed.dat";
// In the data folder, a note per running VELK (named after its process id) with the path of
// the tournament it has open, so that a second VELK opening the same file can say so.
inline constexpr const char* kSessionsFolder = "sessions";
inline constexpr const char* kRecoveryCopiesPreference = "RecoveryCopies";
inline constexpr const char* kAutoSaveMinutesPreference = "AutoSaveMinutes";
inline constexpr const char* kUndoStepsPreference = "UndoSteps";
// How long a watched room file's size and time must hold before it is read (2000 at first).
inline constexpr const char* kRoomSettlePreference = "RoomFileSettleMilliseconds";
inline constexpr int32_t kDefaultAutoSaveMinutes = 2;
// The tournaments opened or saved last, newest first, and how many the File menu keeps.
inline constexpr const char* kRecentTournamentsPreference = "RecentTournaments";
inline constexpr const char* kRecentCountPreference = "RecentTournamentsCount";
inline constexpr int32_t kDefaultRecentCount = 8;
inline constexpr int32_t kMaxRecentCount = 30;
// The extension of VELK's tournament files, given to a name typed without one.
inline constexpr const char* kTournamentExtension = ".dat";

inline constexpr const char* kRoundRobinTitle = "Round Robin Schedule";
inline constexpr const char* kSwissPairsTitle = "Swiss Pairings";
inline constexpr const char* kRandomScheduleTitle = "Random Schedule";
inline constexpr const char* kPostToWebTitle = "Post to Web";
inline constexpr const char* kUnknownHostKeyCaption = "Unknown Host Key";
inline constexpr const char* kHostKeyChangedCaption = "Host Key Changed";
inline constexpr const char* kKeyPassphraseCaption = "Key Passphrase";

// What File > Export writes as CSV (reports/csv_export.h).
enum class CsvExport { Games, Teams, Individuals };

class Application {
  public:
    // launchDirectory: the working directory when the program started; the help file is
    // looked for there for the whole run.
    Application(Services& services, std::string launchDirectory);

    Tournament& tournament() { return m_tournament; }
    const Tournament& tournament() const { return m_tournament; }
    const std::string& caption() const { return m_caption; }
    const std::string& helpFilePath() const { return m_helpFilePath; }
    Services& services() { return m_services; }

    // Puts the tournament in its start state and the caption to "VELK", and starts the
    // auto-save at the interval the user last chose (2 minutes at first).
    void startUp();
    // Once the frame shows: offers to restore a recovery copy that the last run left behind
    // (it did not end cleanly). True when one was restored.
    bool offerRecovery();

    // Asked before the program ends. What is on screen is stored first; a modified
    // tournament asks Save / Discard / Cancel, an unmodified one the confirmation. True to end.
    bool confirmClose();
    // The program ends cleanly: the recovery copy goes.
    void shutDown();
    // Where the next auto-save writes the recovery copy of this run.
    std::string recoveryCopyPath() const;
    // After the settings dialog: the auto-save interval chosen is kept for the next run.
    void keepAutoSaveInterval();
    // After the settings dialog: the posting files typed there are kept as confirmed for the
    // tournament's file on this machine.
    void keepPostingPaths();

    // Undo and Redo. Every change to the tournament is one step of the history, named after
    // what made it; Open, New Tournament and Close All start a fresh history.
    void recordStep(const std::string& step);
    void undo();
    void redo();
    const History& history() const { return m_history; }
    // Undo and Redo drop what the entry windows show and the tournament lacks: asked first.
    bool dropTypedEntries(const std::string& command, const std::string& step);
    // A fresh history from the tournament as it is.
    void resetHistory() { m_history.reset(m_tournament); }
    // "Undo Store Game 12 (Round 3: Alpha vs Beta)", or "Undo" when there is nothing to undo.
    std::string undoCaption() const;
    std::string redoCaption() const;

    // Modified: the tournament differs from the file last loaded or saved, in anything the
    // file holds.
    bool isModified() const;
    // The caption shows the file and, after it, "*" while the tournament is modified.
    void refreshCaption();
    // The tournament now matches its file (just loaded or saved): not modified, and the
    // recovery copy goes.
    void markSaved();

    void setCaption(std::string caption);

    // Runs the handler of that name from the command table (or Timer1Timer); false for a
    // name no command has.
    bool runHandler(std::string_view handler);

    // Document commands. A failed read or write is shown with its message and changes
    // nothing: the tournament, its file name and the caption stay as they were.
    void newTournament();
    void openTournament();
    // The tournaments opened or saved last, newest first: at most the RecentTournamentsCount
    // preference (8 at first).
    std::vector<std::string> recentTournaments();
    // Opens that file as Open does once its dialog has chosen it: what is on screen is
    // settled first. A file that is gone is said so and leaves the list.
    void openRecentTournament(const std::string& path);
    // The file named when the program was started: opened into the empty frame.
    void openAtStart(const std::string& path);
    void saveTournament();
    void saveTournamentAs();
    void closeAll();
    void autoSave();
    // Read Rosters, the two imports and Merge Files: a file, then (for rosters) the
    // tournament options; the tournament is replaced only when the whole file was read.
    void readRosters();
    void importFirstGeneration();
    void importSecondGeneration();
    void mergeFiles();
    // QBJ, the exchange format of today's quiz bowl tools: the import replaces the tournament
    // like the other imports and lists the matches it left out; the export writes the
    // tournament to a file of the user's choosing and leaves the document as it was.
    void importQbjFile();
    void exportQbjFile();
    // The games (of all phases or of one, asked first), the team standings or the players'
    // figures as CSV for a spreadsheet, to a file of the user's choosing; the document stays
    // as it was.
    void exportCsv(CsvExport what);
    // Import Games adds the games of one or many QBJ match files to the open tournament and
    // shows what became of each; Import Teams and Rosters adds the teams and players of a QBJ
    // file that the tournament lacks. Each is one step of the history.
    void importGames();
    void importTeamsAndRosters();
    // Import Packets adds the reader apps' packet files (answers, categories, lengths) that
    // the question statistics show, each named by its file name; one step of the history.
    void importPackets();

    // Watch Folder for Room Files: the room files of a folder the director chooses imported as
    // the rooms write them (watch/room_watch.h), into the tournament's file (a tournament
    // without one is saved first): each import one step of the history, the tournament saved
    // after it and the room records kept beside it. The platform tells the watch what the
    // folder holds and runs importDueRooms when its next check comes; a watch that runs
    // brings its window forward instead. Opening or closing the tournament stops it.
    void watchFolder();
    RoomWatch* roomWatch() { return m_roomWatch.get(); }
    void stopWatching();
    // Imports what is due at `now` (on the watch's clock); true when a file's games went in.
    bool importDueRooms(int64_t now);
    // The names of a file that needs attention that match nothing, and its round where it has
    // none, asked with the Import Games dialog; the answers hold for every file. False when the
    // director cancelled.
    bool settleRoomFile(const std::string& path);
    // What the watch told last.
    const std::string& lastRoomEvent() const { return m_lastRoomEvent; }
    // Post after each import: the pages follow the imports (watch/page_poster.h) with the
    // tournament's FTP settings, on a thread of their own that asks nothing (an unknown host
    // key is refused: a Post to Web of the director's checks it first). False, said in a
    // message, when posting cannot run so (no network layer, settings or password missing).
    // `tell` is called on the poster's thread.
    bool startRoomPosting(LivePageOptions options, std::function<void(const PostEvent&)> tell);
    void stopRoomPosting();
    bool roomPosting() const { return m_roomPoster != nullptr; }

    // The Ordering menu: each asks first, then rebuilds the entry windows around the change.
    void sortGames();
    void groupRounds();
    void sortTeams();

    // Makes the first phase's pools from the divisions, after a question when it has pools.
    void poolsFromDivisions();
    // A standard format's phases, pools, advancement rules and first schedule, after a
    // question when the tournament has phases.
    void newFromFormat();
    // The round robin of each pool of a phase with rooms, shown, and saved as the phase's
    // scheduled games when the user says so.
    void schedulePhase();
    // Whether the tournament's phases, pools, advancement rules and scheduled games cannot be
    // changed (keptBlockAllowsChanges); a message with the caption then says why. Each command
    // that changes them asks first: those above, the Phases window, Advance Teams.
    bool refusesPhaseChanges(const char* caption);

    void fullWebReport();
    void quickPrintTeams();
    void quickPrintIndividuals();
    void quickPrintGames();
    void quickPrintFinal();
    void roundRobin();
    void swissPairs();
    void randomSchedule();

    // Posting to the web talks to the FTP sessions of the platform's network layer; without
    // one the command is greyed out. The report set is written into the working directory,
    // with progress and Cancel while the network steps run.
    void setFtpSessions(FtpSessionFactory open) { m_ftpSessions = std::move(open); }
    bool canPostToWeb() const { return bool(m_ftpSessions); }
    void postToWeb();

  private:
    // Asks every open entry window to store what it shows, as Next would; the sentences of
    // entries that could not be stored go into note. False when the user declined a question.
    bool storeOnScreen(std::string& note);
    // Before a command replaces or changes the whole tournament: what is on screen is stored,
    // and a modified tournament asks Save / Discard / Cancel. True to go on.
    bool settleChanges();
    bool askSaveChanges(const std::string& note);
    // Save, or Save As for a tournament without a file; true when the file was written.
    bool save();
    bool saveAs();
    // The recovery copies left behind by VELKs that no longer run: those the preferences
    // list, and those found beside them, in the data folder and beside the recent files.
    std::vector<std::string> leftoverRecoveryCopies();
    // Notes this run's open tournament for other VELKs, and says so when another running VELK
    // has the same file open.
    void noteOpenFile();
    // The tournament's file name without its folder, or "Untitled".
    std::string documentName() const;
    void forgetRecoveryCopy(const std::string& path);
    // Removes the recovery copy this run wrote, if any.
    void discardRecoveryCopy();
    int32_t readIntPreference(const char* key, int32_t fallback);
    void rememberRecoveryCopy(const std::string& path);
    std::optional<std::string> askOpenPath(const std::string& title,
                                           FileDialog kind = FileDialog::Open);
    // A save dialog that starts at `remembered` (what this dialog chose last), else at
    // `suggested`, and remembers its choice there.
    std::optional<std::string> askSavePath(const std::string& title, FileDialog kind,
                                           std::string& remembered, const std::string& suggested);
    // The tournament's file without its extension ("/day1/spring" for "/day1/spring.dat"),
    // or the folder chosen last when it has no file: where the report and export dialogs start.
    std::string suggestedBase() const;
    // Reads the file into the tournament, or shows why it could not; true when it did.
    bool openTournamentFile(const std::string& path);
    void rememberRecent(const std::string& path);
    void forgetRecent(const std::string& path);
    // The one way a tournament takes the document's place (Open, Close All, Read Rosters,
    // the imports that make a tournament, a recovery copy restored, the file named at start):
    // every window of the old one closes (entry, Games, Phases, print windows), its history,
    // recovery copy and report choices go, and the entry windows open on the new one unless
    // `openWindows` is false. `unmodified`: it matches its file (just loaded, or empty).
    void replaceDocument(Tournament next, bool unmodified, bool openWindows = true);
    // Takes the tournament an import or a roster list gave as a new untitled document, or
    // shows why none came; true when it was taken.
    bool adopt(Expected<Imported> result);
    // What a tournament made from another file starts from: the settings only.
    Tournament importBase() const { return settingsOf(m_tournament); }
    // Shows what an import or a merge had to leave out.
    void tellLeftOut(const Imported& result);
    // Asks "WHAT? ...", makes the change with the entry windows closed and opens them again.
    template <class Change> void reorder(const char* what, Change change);
    // A schedule search with progress and Cancel; no window when the user cancelled.
    template <class Build> void showSchedule(const std::string& title, Build build);
    // A QuickPrint report of the phase the user chooses, in a print window.
    template <class Build> void quickPrint(const char* title, Build build);
    // With phases: which games a report covers ("All games" or a phase), or for a schedule
    // whose pools (all teams, or a phase's); the last choice comes first. Without phases
    // kAllGames at once. Nothing when the user cancelled.
    std::optional<int32_t> askPhase(const std::string& title, bool schedule);
    // The rooms a phase's schedule uses: the round robin's room limit of the settings, 0 for
    // none.
    int32_t scheduleRooms() const;
    // A print window's title, naming the phase it covers.
    std::string phaseTitle(const char* title, int32_t phase) const;
    // Before a report copies a style sheet that the tournament's file named and the user did
    // not choose: which file it is, and whether to copy it; asked once a tournament.
    void askAboutStyleSheet();
    // Before a post uses a CA, known hosts or key file that the tournament's file named and
    // the director did not choose on this machine: each path, and whether to use it; asked
    // once a tournament, and kept for the file when the answer is yes.
    void askAboutPostingPaths();

    Services& m_services;
    Tournament m_tournament;
    std::string m_caption;
    std::string m_helpFilePath;
    std::string m_lastFolder;
    // What each save dialog chose last: each starts where it left off.
    std::string m_lastTournamentPath;
    std::string m_lastReportBase;
    std::string m_lastExportPath;
    std::string m_lastCsvPath;
    ProgramRandom m_random;
    FtpSessionFactory m_ftpSessions;
    // The passphrase of an encrypted SFTP key as typed for m_keyPassphraseFile: kept in
    // memory only, like the FTP password, and forgotten when a post fails to connect.
    std::string m_keyPassphrase;
    std::string m_keyPassphraseFile;
    bool m_autoSaveFailing = false;
    std::string m_savedText;  // the file's text at the last load or save
    History m_history;
    std::string m_recoveryWritten; // the recovery copy this run wrote last
    int32_t m_autoSaveMinutesKept = -1; // the interval last kept in the preferences
    int32_t m_lastPhaseChoice = -1;     // the phase the last report or schedule covered
    std::unique_ptr<RoomWatch> m_roomWatch;
    std::unique_ptr<PagePoster> m_roomPoster; // after the watch: it goes first
    std::string m_lastRoomFolder;
    std::string m_lastRoomEvent;
};

} // namespace velk
