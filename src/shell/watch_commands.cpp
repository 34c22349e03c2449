// The watched folder of room files on the desktop: starting and stopping the watch, its
// imports as steps of the history, and the names the director settles.
#include "shell/application.h"

#include "dialogs/import_games.h"
#include "files/tournament_file.h"
#include "posting/posting_manifest.h"
#include "posting/posting_paths.h"
#include "posting/web_posting.h"
#include "watch/room_folder.h"
#include "watch/room_records.h"

#include <algorithm>

namespace velk {

namespace {
constexpr const char* kWatchTitle = "Watch Folder for Room Files";
} // namespace

// Works in stages: a file for the tournament, a folder, then the room records found from that
// file's name. A cancel or failure at any stage returns before m_roomWatch is set, so no
// half-configured watch is left. With a watch already present, only the frame command runs.
void Application::watchFolder() {
    if (m_roomWatch) {
        m_services.runFrameCommand(FrameCommand::RoomWatch);
        return;
    }
    if (m_tournament.fileName.empty()) {
        if (!m_services.askOkCancel("The watch saves the tournament after each game it "
                                    "imports, so the tournament needs a file. Save it now?",
                                    kWatchTitle))
            return;
        if (!saveAs()) return;
    }
    // Read after saveAs, which may have just given the tournament its name. The chooser opens at
    // the last watched folder, else at the tournament's own: "/events/fall/a.dat" gives
    // "/events/fall/", and a name without a slash gives an empty start.
    const std::string& file = m_tournament.fileName;
    const std::string start = !m_lastRoomFolder.empty() ? m_lastRoomFolder
                              : file.find('/') != std::string::npos
                                  ? file.substr(0, file.find_last_of('/') + 1)
                                  : std::string();
    const std::optional<std::string> chosen =
        m_services.choosePath(FileDialog::Folder, kWatchTitle, start);
    if (!chosen) return;
    const Expected<std::string> folder = watchedFolderPath(*chosen);
    if (!folder.ok()) {
        m_services.showMessage(folder.error(), kErrorCaption);
        return;
    }
    std::vector<std::string> notes;
    Expected<RoomRecords> records = loadRoomRecords(roomRecordsPath(m_tournament.fileName), notes);
    if (!records.ok()) {
        m_services.showMessage(records.error() + " Remove or rename that file to watch the "
                                                 "folder afresh.",
                               kErrorCaption);
        return;
    }
    for (const std::string& note : notes) m_services.showMessage(note, kWarningCaption);
    // Remembered only once the folder and its records are both accepted, so a refused folder does
    // not become the next starting point.
    m_lastRoomFolder = *folder;
    WatchOptions options;
    // A stored preference outside the range is pulled in: -5 becomes 0 and 90000 becomes 60000
    // milliseconds.
    options.settleMilliseconds = std::clamp(
        readIntPreference(kRoomSettlePreference, int32_t(kDefaultSettleMilliseconds)), 0, 60000);
    m_roomWatch = std::make_unique<RoomWatch>(*folder, options, std::move(*records));
    WatchHooks hooks;
    // The write comes first: if it fails, the status goes back to the watch with no history step,
    // no saved mark and nothing posted. The hook works on m_tournament, not on its argument, and
    // tests m_roomPoster on each call because posting can start or stop while the watch runs.
    hooks.commit = [this](const Tournament&, const std::string& step) {
        const Status saved = writeTournament(m_tournament, m_tournament.fileName);
        if (!saved.ok()) return saved;
        recordStep(step);
        markSaved();
        if (m_roomPoster) m_roomPoster->post(m_tournament);
        return saved;
    };
    // The path is worked out on each call, so the records follow the tournament's file name if
    // that changes during the watch.
    hooks.keepRecords = [this](const RoomRecords& kept) {
        return saveRoomRecords(roomRecordsPath(m_tournament.fileName), kept);
    };
    hooks.tell = [this](const WatchEvent& event) {
        if (!event.lines.empty()) m_lastRoomEvent = event.lines.back();
    };
    m_roomWatch->setHooks(std::move(hooks));
    m_lastRoomEvent.clear();
    m_services.runFrameCommand(FrameCommand::RoomWatch);
}

// Posting goes with the watch, since startRoomPosting refuses to run without one.
void Application::stopWatching() {
    stopRoomPosting();
    m_roomWatch.reset();
}

// An earlier poster is dropped before any check, so a refused start leaves posting off rather than
// running with the old options.
bool Application::startRoomPosting(LivePageOptions options,
                                   std::function<void(const PostEvent&)> tell) {
    stopRoomPosting();
    if (!m_roomWatch || !m_ftpSessions) return false;
    const TourneyFormat& f = m_tournament.format;
    if (!ftpSettingsBesidesPassword(f) || (postingNeedsPassword(m_tournament) && f.ftpPassword.empty())) {
        m_services.showMessage("The pages follow the imports with the FTP settings and the "
                               "password of Settings->FTP, and without asking anything on the "
                               "way. Enter them there (the password is kept until VELK ends), "
                               "then switch Post after each import on again.",
                               kPostToWebTitle);
        return false;
    }
    // What a post would ask is asked now, on the screen.
    askAboutStyleSheet();
    askAboutPostingPaths();
    ConnectionQuestions questions;
    // The key file and passphrase are copied into the function, so it answers without reading this
    // object later. Another key file or an empty passphrase gives nullopt.
    questions.keyPassphrase = [file = m_keyPassphraseFile, passphrase = m_keyPassphrase](
                                  const std::string& keyFile) -> std::optional<std::string> {
        if (keyFile == file && !passphrase.empty()) return passphrase;
        return std::nullopt;
    };
    m_roomPoster = std::make_unique<PagePoster>(m_ftpSessions, std::move(questions),
                                                postingManifestPath(m_tournament.fileName),
                                                options, std::move(tell));
    // Posts the present state at once, so the pages need not wait for the next import.
    m_roomPoster->post(m_tournament);
    return true;
}

void Application::stopRoomPosting() {
    m_roomPoster.reset();
}

// The result tells whether lastImport moved during this pass; the first import counts too, as the
// value goes from empty to set.
bool Application::importDueRooms(int64_t now) {
    if (!m_roomWatch) return false;
    const std::optional<int64_t> before = m_roomWatch->counts().lastImport;
    m_roomWatch->importDue(m_tournament, now);
    return m_roomWatch->counts().lastImport != before;
}

bool Application::settleRoomFile(const std::string& path) {
    if (!m_roomWatch) return false;
    const std::vector<UnknownName> unknown = m_roomWatch->unansweredNames(m_tournament, path);
    TImportGames dialog(m_tournament, unknown);
    // The watch replaces a file's games only when the file changes, and has its own switch
    // for rounds from file names.
    dialog.element("ReplaceBox").setVisible(false);
    dialog.element("RoundFromNameBox").setVisible(false);
    std::optional<int32_t> round;
    // An unreadable round shows the same dialog object again; anything but OK leaves without
    // changing the watch.
    for (;;) {
        m_services.showModal(dialog);
        if (dialog.modalResult() != ui::ModalResult::Ok) return false;
        if (dialog.readRound(round)) break;
        m_services.showMessage("The round must be a whole number, such as 4; leave the box "
                               "empty when the file has its round.",
                               kErrorCaption);
    }
    // The watch can be stopped while the dialog is open, so the pointer is tested again before it
    // is used.
    if (!m_roomWatch) return false;
    m_roomWatch->answerNames(unknown, dialog.choices(), m_tournament);
    if (round) m_roomWatch->giveRound(path, *round);
    // Saved once the names and the round are both in the watch. A failed save is reported, yet the
    // result stays true because the watch already holds the answers.
    const Status kept =
        saveRoomRecords(roomRecordsPath(m_tournament.fileName), m_roomWatch->records());
    if (!kept.ok()) m_services.showMessage(kept.error, kErrorCaption);
    return true;
}

} // namespace velk
