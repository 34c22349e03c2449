// The commands that begin, open, save and close the tournament, and those that replace it
// from another file (rosters, the two older generations, a merge).
#include "dialogs/options_entry.h"
#include "files/file_system.h"
#include "files/first_generation.h"
#include "files/merge.h"
#include "dialogs/import_games.h"
#include "qbj/packet_file.h"
#include "qbj/qbj_export.h"
#include "qbj/qbj_games.h"
#include "qbj/qbj_import.h"
#include "qbj/qbj_rosters.h"
#include "files/roster_file.h"
#include "files/second_generation.h"
#include "files/tournament_file.h"
#include "model/byte_text.h"
#include "reports/csv_export.h"
#include "shell/application.h"
#include "shell/preference_lists.h"
#include "ui/child_windows.h"
#include "ui/pending_edits.h"

#include <algorithm>
#include <filesystem>

namespace velk {

namespace {

namespace fs = std::filesystem;

// Whether the last part of the path has an extension ("spring.dat", not "spring" or ".dat").
bool hasExtension(const std::string& path) {
    // The dot is searched in the whole path, so it must lie behind the first letter of the last
    // part. In "a.b/spring" the dot is at 1 and the name starts at 4, so there is no extension; in
    // ".dat" both are at 0, which also gives none.
    const size_t slash = lastFolderSeparator(path);
    const size_t name = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = path.find_last_of('.');
    return dot != std::string::npos && dot > name;
}

// Keeps the separator at the end: "cups/spring.dat" gives "cups/", and a bare file name gives an
// empty string.
std::string folderOf(const std::string& path) {
    const size_t slash = lastFolderSeparator(path);
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// One message for what an exchange file could not carry; a long list is cut short so the box
// stays on the screen.
std::string listOfLeftOut(const std::string& heading, const std::vector<std::string>& lines) {
    // With 17 lines the box shows the heading, the first 15 and "... and 2 more."; with exactly 15
    // there is no closing line.
    constexpr size_t kShown = 15;
    std::string text = heading;
    for (size_t i = 0; i < lines.size() && i < kShown; ++i) text += "\n" + lines[i];
    if (lines.size() > kShown)
        text += "\n... and " + std::to_string(lines.size() - kShown) + " more.";
    return text;
}

} // namespace

// A cancelled dialog gives an empty optional and leaves m_lastFolder as it was, so the next dialog
// starts in the same place.
std::optional<std::string> Application::askOpenPath(const std::string& title, FileDialog kind) {
    std::optional<std::string> path = m_services.choosePath(kind, title, m_lastFolder);
    if (path) m_lastFolder = folderOf(*path);
    return path;
}

// The caller passes the member that remembers its kind of file, so tournaments, QBJ exports and
// CSV exports each keep their own last path. The suggestion counts only until a first path has
// been chosen. On cancel neither the remembered path nor m_lastFolder changes.
std::optional<std::string> Application::askSavePath(const std::string& title, FileDialog kind,
                                                    std::string& remembered,
                                                    const std::string& suggested) {
    // Bound by reference, and suggested may be m_lastFolder itself, so the dialog has to run
    // before either member is assigned below.
    const std::string& start = remembered.empty() ? suggested : remembered;
    std::optional<std::string> path = m_services.choosePath(kind, title, start);
    if (!path) return path;
    // Only tournament files get an extension added; export paths stay as the dialog gave them. The
    // addition comes before the path is remembered, so the stored path is the one that is written.
    if (kind == FileDialog::SaveTournament && !hasExtension(*path)) *path += kTournamentExtension;
    remembered = *path;
    m_lastFolder = folderOf(*path);
    return path;
}

// Gives "cups/spring" for "cups/spring.dat". Without a file name the result is just the last
// folder, so the export commands test for that case themselves before they add a suffix.
std::string Application::suggestedBase() const {
    const std::string& file = m_tournament.fileName;
    if (file.empty()) return m_lastFolder;
    return hasExtension(file) ? file.substr(0, file.find_last_of('.')) : file;
}

// The one way a whole different tournament comes in, used by opening, importing and Close All. The
// child windows close before the tournament they show is replaced, and the caption and the note of
// the open file come last, when the new file name is in place. Callers settle unsaved changes
// beforehand where needed; nothing is asked here.
void Application::replaceDocument(Tournament next, bool unmodified, bool openWindows) {
    stopWatching(); // its folder was the old tournament's
    m_services.closeChildWindows();
    discardRecoveryCopy();
    m_tournament = std::move(next);
    // Positions and the last phase choice belonged to the old tournament and may lie outside the
    // new one.
    m_tournament.currentGame = 0;
    m_tournament.currentTeam = 0;
    m_lastPhaseChoice = -1;
    if (unmodified)
        markSaved();
    else
        m_savedText.clear(); // nothing on disk holds it yet
    // The history starts again from the new tournament, so Undo cannot step back into the one
    // before.
    m_history.reset(m_tournament);
    if (openWindows) openEntryWindows(m_tournament, m_services);
    refreshCaption();
    noteOpenFile();
}

// The file is loaded completely before replaceDocument runs, so a file that fails to load closes
// no window and gives only the error. Notes from the loader are shown last, over the newly opened
// tournament.
bool Application::openTournamentFile(const std::string& path) {
    Expected<Loaded> result = loadTournament(path, m_tournament);
    if (!result.ok()) {
        m_services.showMessage(result.error(), kErrorCaption);
        return false;
    }
    replaceDocument(std::move(result->tournament), true);
    m_lastFolder = folderOf(path);
    rememberRecent(path);
    if (!result->notes.empty()) {
        std::string text;
        for (const std::string& note : result->notes) text += (text.empty() ? "" : "\n") + note;
        m_services.showMessage(text, kWarningCaption);
    }
    return true;
}

// Only the returned copy is cut to the preferred count; the stored list keeps its length, so
// raising the count later brings older files back. A negative count is clamped to 0 and gives an
// empty list.
std::vector<std::string> Application::recentTournaments() {
    const int32_t count =
        std::clamp(readIntPreference(kRecentCountPreference, kDefaultRecentCount), 0, kMaxRecentCount);
    std::vector<std::string> files = splitLines(m_services.preference(kRecentTournamentsPreference, ""));
    if (files.size() > size_t(count)) files.resize(size_t(count));
    return files;
}

// Stores an absolute path with "." and ".." removed, so one file reached by two spellings takes
// one place. If no absolute path can be made, the path is kept as given.
void Application::rememberRecent(const std::string& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(pathOf(path), error);
    const std::string file = error ? path : textOf(absolute.lexically_normal());
    std::vector<std::string> files = splitLines(m_services.preference(kRecentTournamentsPreference, ""));
    // Erasing before inserting moves a known file to the front without a duplicate: with a, b, c
    // stored, opening b gives b, a, c. The length is cut last, so it is the oldest entry that
    // drops out.
    std::erase(files, file);
    files.insert(files.begin(), file);
    if (files.size() > size_t(kMaxRecentCount)) files.resize(size_t(kMaxRecentCount));
    m_services.setPreference(kRecentTournamentsPreference, joinLines(files));
}

// The path must be spelled exactly as the list holds it, since it is not made absolute here. The
// preference is written only when an entry was really removed.
void Application::forgetRecent(const std::string& path) {
    std::vector<std::string> files = splitLines(m_services.preference(kRecentTournamentsPreference, ""));
    if (std::erase(files, path) > 0)
        m_services.setPreference(kRecentTournamentsPreference, joinLines(files));
}

// Unsaved changes are settled first, so cancelling that question leaves the list alone too. The
// existence test uses the overload with an error code, which reports trouble without throwing.
void Application::openRecentTournament(const std::string& path) {
    if (!settleChanges()) return;
    std::error_code error;
    if (!fs::exists(pathOf(path), error)) {
        m_services.showMessage("The tournament file " + quotedText(path) +
                                   " is no longer there; it was moved, renamed or deleted. "
                                   "It is taken off the list of recent tournaments: open it "
                                   "with Open Tournament where it is now.",
                               kErrorCaption);
        forgetRecent(path);
        return;
    }
    openTournamentFile(path);
}

// Unlike openTournament, this does not ask about unsaved changes, so it must not be called once
// there is work to lose.
void Application::openAtStart(const std::string& path) {
    openTournamentFile(path);
}

// Puts finished edits from the entry windows into the tournament. An incomplete edit does not stop
// the run; it adds a line to note, and the caller decides what to do with it. False means a window
// could not store its edit and the command should end; windows handled before that one have
// already stored theirs.
bool Application::storeOnScreen(std::string& note) {
    for (PendingEdits* edits : m_services.pendingEdits()) {
        switch (edits->pendingState()) {
        case PendingEdits::State::None:
            break;
        case PendingEdits::State::Storable:
            if (!edits->storePending()) return false;
            break;
        case PendingEdits::State::Incomplete:
            if (!note.empty()) note += "\n";
            note += edits->incompleteNote();
            break;
        }
    }
    return true;
}

// True means the caller may go on. Choosing Save counts only if the file was written, so a failed
// write or a cancelled Save As dialog also holds the command back.
bool Application::askSaveChanges(const std::string& note) {
    switch (m_services.askSaveChanges(documentName(), note)) {
    case SaveChoice::Save:
        return save();
    case SaveChoice::Discard:
        return true;
    case SaveChoice::Cancel:
        break;
    }
    return false;
}

// Every command that replaces the tournament at the user's request calls this first and stops on
// false. Edits are stored before isModified is asked, so that they count as changes. Incomplete
// entries are mentioned in the save question; if nothing else is unsaved they get a question of
// their own, and without any there is no question at all.
bool Application::settleChanges() {
    std::string note;
    if (!storeOnScreen(note)) return false;
    if (isModified()) return askSaveChanges(note);
    return note.empty() || m_services.askOkCancel(note + "\n\nContinue anyway?", kProgramName);
}

// Edits the options of the present tournament in place instead of going through replaceDocument,
// so teams and games survive. Cancelling the options dialog returns before the counts, history or
// windows are touched.
void Application::newTournament() {
    if (!settleChanges()) return;
    if (!editTournamentOptions(m_tournament, m_services)) return;
    // Teams, games and the file name stay: a tournament that holds games is unsaved now.
    m_tournament.savedGameCount = 0;
    m_tournament.packetNames.clear();
    if (m_tournament.teams.empty() && m_tournament.games.empty())
        markSaved(); // nothing typed yet: nothing to lose
    else
        m_savedText.clear();
    // Reset after the options are changed, so the first Undo cannot bring back the earlier ones.
    m_history.reset(m_tournament);
    reopenWindows(m_tournament, m_services);
}

void Application::openTournament() {
    if (!settleChanges()) return;
    const std::optional<std::string> path =
        askOpenPath("Open Tournament", FileDialog::OpenTournament);
    if (path) openTournamentFile(*path);
}

// Without a file name this becomes Save As. After a failed write markSaved is not reached, so the
// tournament still counts as unsaved and a waiting askSaveChanges gets false.
bool Application::save() {
    if (m_tournament.fileName.empty()) return saveAs();
    const Status status = writeTournament(m_tournament, m_tournament.fileName);
    if (!status.ok()) {
        m_services.showMessage(status.error, kErrorCaption);
        return false;
    }
    markSaved();
    rememberRecent(m_tournament.fileName);
    return true;
}

bool Application::saveAs() {
    const std::string& suggested = m_tournament.fileName.empty() ? m_lastFolder : m_tournament.fileName;
    const std::optional<std::string> path = askSavePath(
        "Save Tournament As", FileDialog::SaveTournament, m_lastTournamentPath, suggested);
    if (!path) return false;
    const Status status = writeTournament(m_tournament, *path);
    if (!status.ok()) {
        m_services.showMessage(status.error, kErrorCaption);
        return false;
    }
    // The name changes only after the write succeeded, so a failed Save As leaves the tournament
    // tied to its former file.
    m_tournament.fileName = *path;
    markSaved();
    rememberRecent(*path);
    noteOpenFile();
    return true;
}

void Application::saveTournament() {
    std::string note;
    if (!storeOnScreen(note)) return;
    // The note about incomplete entries is shown only after a successful save; after a failed or
    // cancelled one the user has already been told or has chosen to stop.
    if (save() && !note.empty()) m_services.showMessage(note, "Warning");
}

void Application::saveTournamentAs() {
    std::string note;
    if (!storeOnScreen(note)) return;
    if (saveAs() && !note.empty()) m_services.showMessage(note, "Warning");
}

// The settings are copied out as the argument, before replaceDocument overwrites the tournament.
// The result counts as saved, and no entry windows open.
void Application::closeAll() {
    if (!settleChanges()) return;
    // The settings stay for the next tournament; nothing of this one does.
    replaceDocument(settingsOf(m_tournament), true, false);
}

// Gathers everything into one box, one line for each kind of loss and each note. With 3 dropped
// games and 1 emptied row that is two lines; with nothing to tell, no box appears.
void Application::tellLeftOut(const Imported& result) {
    // What the file held but could not be kept is said, not dropped in silence.
    std::string left;
    if (result.droppedGames == 1) left = "1 game was left out: a team it names is not in the file.";
    if (result.droppedGames > 1)
        left = std::to_string(result.droppedGames) +
               " games were left out: teams they name are not in the file.";
    if (result.emptiedRows > 0) {
        if (!left.empty()) left += "\n";
        left += result.emptiedRows == 1
                    ? std::string("1 player row was emptied: its player is not on the team.")
                    : std::to_string(result.emptiedRows) +
                          " player rows were emptied: their players are not on the teams.";
    }
    for (const std::string& note : result.notes) left += (left.empty() ? "" : "\n") + note;
    if (!left.empty()) m_services.showMessage(left, "Warning");
}

// Common end of the imports that give a new tournament. On an error the open tournament stays as
// it is and the result is false.
bool Application::adopt(Expected<Imported> result) {
    if (!result.ok()) {
        m_services.showMessage(result.error(), kErrorCaption);
        return false;
    }
    // A new tournament without a file: Save asks where it goes, so that it never replaces
    // the file of the tournament that was open before.
    result->tournament.fileName.clear();
    replaceDocument(std::move(result->tournament), false);
    // Only the tournament was moved out of the result, so its counts and notes can still be read
    // here.
    tellLeftOut(*result);
    return true;
}

// Both the file and the options dialog must be confirmed before anything is read. The velk::
// prefix is needed because the plain name would find this method instead of the free function; the
// other imports do the same.
void Application::readRosters() {
    if (!settleChanges()) return;
    const std::optional<std::string> path = askOpenPath("Read Rosters");
    if (!path) return;
    TOptionsEntry options;
    m_services.showModal(options);
    if (options.modalResult() != ui::ModalResult::Ok) return;
    adopt(velk::readRosters(*path, importBase(), options.options()));
}

void Application::importFirstGeneration() {
    if (!settleChanges()) return;
    const std::optional<std::string> path = askOpenPath("Import VELK 1 File");
    if (path) adopt(velk::importFirstGeneration(*path, importBase()));
}

void Application::importSecondGeneration() {
    if (!settleChanges()) return;
    const std::optional<std::string> path = askOpenPath("Import VELK 2 File");
    if (path) adopt(velk::importSecondGeneration(*path, importBase()));
}

void Application::importQbjFile() {
    if (!settleChanges()) return;
    const std::optional<std::string> path = askOpenPath("Import QBJ File");
    if (!path) return;
    Expected<QbjImported> result = velk::importQbj(*path, importBase());
    if (!result.ok()) {
        // Passing the failed status on lets adopt show the error; it then returns without
        // replacing anything.
        adopt(result.status());
        return;
    }
    // These lists and the count are taken out before the result is handed on as an Imported, which
    // is all that adopt accepts.
    const std::vector<std::string> leftOut = std::move(result->leftOut);
    const int32_t addedPlayers = result->addedPlayers;
    const std::vector<std::string> notes = std::move(result->notes);
    const std::vector<std::string> warnings = std::move(result->warnings);
    // The matches a QBJ file keeps out of its statistics are listed below with their reason,
    // and so are the notes.
    result->droppedGames = 0;
    result->notes.clear();
    if (!adopt(Imported(std::move(*result)))) return;
    // Built only after the import was adopted, as paragraphs with a blank line between them:
    // left-out matches, added players, notes, then warnings. Matches and warnings are cut at 15
    // lines each, while notes appear in full.
    std::string note;
    if (!leftOut.empty())
        note = listOfLeftOut(leftOut.size() == 1 ? "1 match was left out:"
                                                 : std::to_string(leftOut.size()) +
                                                       " matches were left out:",
                             leftOut);
    if (addedPlayers > 0) {
        if (!note.empty()) note += "\n\n";
        note += addedPlayers == 1
                    ? std::string("1 player who played in a match was missing from the team's "
                                  "roster and was added to it.")
                    : std::to_string(addedPlayers) +
                          " players who played in matches were missing from their teams' "
                          "rosters and were added to them.";
    }
    for (const std::string& line : notes) {
        if (!note.empty()) note += "\n\n";
        note += line;
    }
    if (!warnings.empty()) {
        if (!note.empty()) note += "\n\n";
        note += listOfLeftOut(
            (warnings.size() == 1 ? std::string("1 warning") : std::to_string(warnings.size()) +
                                                                   " warnings") +
                " about games imported as the file gives them:",
            warnings);
    }
    if (!note.empty()) m_services.showMessage(note, "Warning");
}

// Exporting leaves the tournament's file name and saved state alone. For "spring.dat" the first
// suggestion is "spring.qbj".
void Application::exportQbjFile() {
    const std::string suggested = m_tournament.fileName.empty() ? m_lastFolder : suggestedBase() + ".qbj";
    const std::optional<std::string> path =
        askSavePath("Export QBJ File", FileDialog::Save, m_lastExportPath, suggested);
    if (!path) return;
    const Expected<std::vector<std::string>> leftOut = velk::exportQbj(m_tournament, *path);
    if (!leftOut.ok()) {
        m_services.showMessage(leftOut.error(), kErrorCaption);
        return;
    }
    // The file already exists at this point, so left-out games are a warning and not an error.
    if (!leftOut->empty())
        m_services.showMessage(
            listOfLeftOut(leftOut->size() == 1
                              ? "The file was written; 1 game was left out of it:"
                              : "The file was written; " + std::to_string(leftOut->size()) +
                                    " games were left out of it:",
                          *leftOut),
            "Warning");
}

// Both text tables are indexed by the value of CsvExport, so their order must follow the enum's:
// games, teams, individuals.
void Application::exportCsv(CsvExport what) {
    static constexpr const char* kTitles[] = {"Export Games as CSV", "Export Teams as CSV",
                                              "Export Individuals as CSV"};
    static constexpr const char* kSuffixes[] = {"_games.csv", "_teams.csv", "_individuals.csv"};
    const char* title = kTitles[size_t(what)];
    // Only the games export asks for a phase; the other two get a filled optional so that the
    // cancel test below lets them pass. Their texts do not use it.
    const std::optional<int32_t> phase = what == CsvExport::Games ? askPhase(title, false)
                                                                  : std::optional(kAllGames);
    if (!phase) return;
    const std::string suggested =
        m_tournament.fileName.empty() ? m_lastFolder : suggestedBase() + kSuffixes[size_t(what)];
    const std::optional<std::string> path =
        askSavePath(title, FileDialog::Save, m_lastCsvPath, suggested);
    if (!path) return;
    const std::string text = what == CsvExport::Games   ? gamesCsv(m_tournament, *phase)
                             : what == CsvExport::Teams ? teamsCsv(m_tournament)
                                                        : individualsCsv(m_tournament);
    const Status written = replaceFileContents(*path, text);
    if (!written.ok()) m_services.showMessage(written.error, kErrorCaption);
}

// Adds to the open tournament instead of replacing it, so there is no question about unsaved
// changes. The files are read before the dialog opens, because it needs the names in them that the
// tournament does not know.
void Application::importGames() {
    std::vector<std::string> paths =
        m_services.choosePaths("Import Games", m_lastFolder, FileSet::Qbj);
    if (paths.empty()) return;
    m_lastFolder = folderOf(paths.front());
    const RoomBatch batch = readRoomFiles(paths);
    TImportGames dialog(m_tournament, unknownNames(batch, m_tournament));
    // The dialog lives outside the loop, so after a bad round the same one comes back with its
    // choices. The round read here only checks the entry; the import takes it from the dialog's
    // options.
    for (;;) {
        m_services.showModal(dialog);
        if (dialog.modalResult() != ui::ModalResult::Ok) return;
        std::optional<int32_t> round;
        if (dialog.readRound(round)) break;
        m_services.showMessage("The round must be a whole number, such as 4; leave the box "
                               "empty when every file names its round.",
                               kErrorCaption);
    }
    const RoomImportResult result =
        importRoomGames(m_tournament, batch, dialog.choices(), dialog.options());
    m_services.openPrintWindow("Import Games", roomResultTable(result),
                               m_tournament.format.printFontSize);
}

void Application::importPackets() {
    std::vector<std::string> paths =
        m_services.choosePaths("Import Packets", m_lastFolder, FileSet::Packets);
    if (paths.empty()) return;
    m_lastFolder = folderOf(paths.front());
    // Works on the open tournament directly, and the outcome for the chosen files goes to a print
    // window in place of a message box.
    const PacketImportResult result = velk::importPackets(m_tournament, readPacketFiles(paths));
    m_services.openPrintWindow("Import Packets", packetResultTable(result),
                               m_tournament.format.printFontSize);
}

void Application::importTeamsAndRosters() {
    const std::optional<std::string> path = askOpenPath("Import Teams and Rosters");
    if (!path) return;
    // Teams and players are added to the open tournament itself, so neither replaceDocument nor a
    // save question is involved.
    const Expected<RostersAdded> result = importQbjRosters(m_tournament, *path);
    if (!result.ok()) {
        m_services.showMessage(result.error(), kErrorCaption);
        return;
    }
    std::string text = "Added " + std::to_string(result->addedTeams) +
                       (result->addedTeams == 1 ? " team and " : " teams and ") +
                       std::to_string(result->addedPlayers) +
                       (result->addedPlayers == 1 ? " player." : " players.");
    if (result->knownTeams > 0)
        text += " " + std::to_string(result->knownTeams) +
                (result->knownTeams == 1 ? " team of the file was" : " teams of the file were") +
                " in the tournament already and kept its name.";
    m_services.showMessage(text, "Completed");
}

// Unlike the other imports this bypasses adopt, which would clear the file name and start a new
// history. Open report windows stay and are refreshed after the games are in.
void Application::mergeFiles() {
    if (!settleChanges()) return;
    const std::optional<std::string> path = askOpenPath("Merge Files");
    if (!path) return;
    // The same tournament with the other file's games added: its file and history stay.
    Expected<Imported> result = velk::mergeFiles(*path, m_tournament);
    if (!result.ok()) {
        m_services.showMessage(result.error(), kErrorCaption);
        return;
    }
    // The entry windows close before the tournament under them is exchanged and are opened again
    // on the merged one. A failed merge has returned by then, with the windows untouched.
    m_services.closeEntryWindows();
    m_tournament = std::move(result->tournament);
    openEntryWindows(m_tournament, m_services);
    m_services.refreshReportWindows();
    tellLeftOut(*result);
}

} // namespace velk
