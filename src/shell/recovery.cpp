// The auto-save as a recovery copy: written beside the tournament (or in the user's data
// folder) with what the entry windows show, never a save of the tournament itself; removed
// after a save or a clean exit, and offered back at the next start when it is left over.
#include "files/file_io.h"
#include "files/tournament_file.h"
#include "shell/application.h"
#include "shell/preference_lists.h"
#include "ui/child_windows.h"
#include "ui/pending_edits.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>

namespace velk {

namespace {

namespace fs = std::filesystem;

std::optional<fs::file_time_type> modifiedAt(const std::string& path) {
    std::error_code error;
    const fs::file_time_type time = fs::last_write_time(path, error);
    if (error) return std::nullopt;
    return time;
}

std::string localTime(fs::file_time_type time) {
    const auto system = std::chrono::file_clock::to_sys(time);
    const std::time_t seconds = std::chrono::system_clock::to_time_t(system);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

// "20261214-1310", for a file name.
std::string fileStamp(fs::file_time_type time) {
    const std::time_t seconds =
        std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(time));
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

void removeQuietly(const std::string& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
}

} // namespace

void Application::startUp() {
    m_tournament = Tournament{};
    const int32_t minutes = readIntPreference(kAutoSaveMinutesPreference, kDefaultAutoSaveMinutes);
    m_tournament.format.autoSaveMinutes = minutes > 0 ? minutes : 0;
    m_autoSaveMinutesKept = m_tournament.format.autoSaveMinutes;
    if (minutes > 0) {
        m_services.setAutoSaveInterval(int64_t(minutes) * 60000);
        m_services.setAutoSaveEnabled(true);
    }
    // The history keeps at least 200 steps; the preference may keep more.
    const int32_t steps = readIntPreference(kUndoStepsPreference, int32_t(History::kDefaultLimit));
    m_history.setLimit(std::max(History::kDefaultLimit, size_t(std::max(steps, 0))));
    m_caption.clear();
    markSaved();
    m_history.reset(m_tournament);
}

int32_t Application::readIntPreference(const char* key, int32_t fallback) {
    const std::string text = m_services.preference(key, std::to_string(fallback));
    try {
        return std::stoi(text);
    } catch (const std::exception&) {
        return fallback;
    }
}

void Application::keepAutoSaveInterval() {
    const int32_t minutes = m_tournament.format.autoSaveMinutes;
    if (minutes == m_autoSaveMinutesKept) return;
    m_services.setPreference(kAutoSaveMinutesPreference, std::to_string(minutes));
    m_autoSaveMinutesKept = minutes;
}

std::string Application::recoveryPath() const {
    if (!m_tournament.fileName.empty()) return m_tournament.fileName + kRecoverySuffix;
    return (fs::path(m_services.dataFolder()) / kUnnamedRecoveryName).string();
}

void Application::rememberRecoveryCopy(const std::string& path) {
    std::vector<std::string> copies =
        splitLines(m_services.preference(kRecoveryCopiesPreference, ""));
    if (std::find(copies.begin(), copies.end(), path) != copies.end()) return;
    copies.push_back(path);
    m_services.setPreference(kRecoveryCopiesPreference, joinLines(copies));
}

void Application::forgetRecoveryCopy(const std::string& path) {
    std::vector<std::string> copies =
        splitLines(m_services.preference(kRecoveryCopiesPreference, ""));
    const auto gone = std::remove(copies.begin(), copies.end(), path);
    if (gone == copies.end()) return;
    copies.erase(gone, copies.end());
    m_services.setPreference(kRecoveryCopiesPreference, joinLines(copies));
}

void Application::autoSave() {
    Tournament copy = m_tournament;
    for (const PendingEdits* edits : m_services.pendingEdits()) edits->copyPendingInto(copy);
    const std::string text = serializeTournament(copy);
    if (text == m_savedText) return; // nothing that the file lacks
    const std::string path = recoveryPath();
    std::error_code ignored;
    fs::create_directories(fs::path(path).parent_path(), ignored);
    const Status status = replaceFileContents(path, text);
    if (status.ok()) {
        if (!m_recoveryWritten.empty() && m_recoveryWritten != path) discardRecoveryCopy();
        m_recoveryWritten = path;
        rememberRecoveryCopy(path);
    }
    // One message per run of failures: the timer would otherwise stack a box every tick.
    if (!status.ok() && !m_autoSaveFailing)
        m_services.showMessage("The recovery copy could not be written. " + status.error,
                               kErrorCaption);
    m_autoSaveFailing = !status.ok();
}

void Application::discardRecoveryCopy() {
    if (m_recoveryWritten.empty()) return;
    removeQuietly(m_recoveryWritten);
    forgetRecoveryCopy(m_recoveryWritten);
    m_recoveryWritten.clear();
}

void Application::shutDown() {
    m_services.setAutoSaveEnabled(false); // no tick may write a copy after the clean exit
    discardRecoveryCopy();
}

bool Application::offerRecovery() {
    for (const std::string& copy :
         splitLines(m_services.preference(kRecoveryCopiesPreference, ""))) {
        const std::optional<fs::file_time_type> copyTime = modifiedAt(copy);
        if (!copyTime) {
            forgetRecoveryCopy(copy);
            continue;
        }
        const bool unnamed = fs::path(copy).filename() == kUnnamedRecoveryName;
        const std::string original =
            unnamed ? std::string() : copy.substr(0, copy.size() - std::string(kRecoverySuffix).size());
        const std::optional<fs::file_time_type> originalTime =
            unnamed ? std::nullopt : modifiedAt(original);
        if (originalTime && *originalTime >= *copyTime) {
            // Saved after the copy was written: nothing in it is lost.
            removeQuietly(copy);
            forgetRecoveryCopy(copy);
            continue;
        }
        std::string text = "VELK did not close normally last time. A recovery copy of ";
        text += unnamed ? std::string("a tournament that was never saved") : original;
        text += " was written at " + localTime(*copyTime) + ":\n" + copy + "\n\n";
        if (originalTime) text += "The tournament file was last saved at " + localTime(*originalTime) + ".\n\n";
        text += "Restore it? The tournament file is not changed until you save.";
        if (!m_services.askOkCancel(text, "Recover Tournament")) {
            // Not offered again, and kept under a name of its own: the next auto-save of the
            // same tournament would write over it.
            forgetRecoveryCopy(copy);
            const std::string kept = copy + "-" + fileStamp(*copyTime);
            std::error_code error;
            fs::rename(copy, kept, error);
            m_services.showMessage("The recovery copy was kept as " + (error ? copy : kept) +
                                       ". Open it with Open Tournament when you need it.",
                                   "Recover Tournament");
            continue;
        }
        LoadResult restored = loadTournament(copy, m_tournament);
        if (!restored.tournament) {
            m_services.showMessage(restored.error, kErrorCaption);
            forgetRecoveryCopy(copy);
            continue;
        }
        m_tournament = std::move(*restored.tournament);
        m_tournament.fileName = original;
        m_savedText.clear(); // modified until the director saves
        m_recoveryWritten = copy;
        m_history.reset(m_tournament);
        refreshCaption();
        reopenWindows(m_tournament, m_services);
        return true;
    }
    return false;
}

} // namespace velk
