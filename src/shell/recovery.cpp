// The auto-save as a recovery copy: written beside the tournament (or in the user's data
// folder) with what the entry windows show, never a save of the tournament itself; removed
// after a save or a clean exit, and offered back at the next start when it is left over.
#include "files/file_io.h"
#include "files/file_system.h"
#include "files/tournament_file.h"
#include "shell/application.h"
#include "shell/preference_lists.h"
#include "shell/process_ids.h"
#include "ui/child_windows.h"
#include "ui/pending_edits.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace velk {

namespace {

namespace fs = std::filesystem;

std::optional<fs::file_time_type> modifiedAt(const std::string& path) {
    std::error_code error;
    const fs::file_time_type time = fs::last_write_time(pathOf(path), error);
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
    fs::remove(pathOf(path), ignored);
}

bool allDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A recovery copy's name taken apart: the tournament file it stands for (empty for a
// tournament without a file) and the process that wrote it (0 for an older VELK's copy).
struct CopyName {
    std::string original;
    int64_t pid = 0;
};

std::optional<CopyName> parseCopyName(const std::string& copy) {
    const std::string_view suffix = kRecoverySuffix;
    if (copy.size() <= suffix.size() || !copy.ends_with(suffix)) return std::nullopt;
    CopyName name;
    std::string base = copy.substr(0, copy.size() - suffix.size());
    size_t dot = base.size();
    while (dot > 0 && base[dot - 1] != '.' && !isFolderSeparator(base[dot - 1])) --dot;
    dot = dot > 0 && base[dot - 1] == '.' ? dot - 1 : std::string::npos;
    if (dot != std::string::npos && allDigits(base.substr(dot + 1)) &&
        base.size() - dot <= 11) {
        name.pid = std::stoll(base.substr(dot + 1));
        base.resize(dot);
    }
    if (textOf(pathOf(base).filename()) != kUnnamedRecoveryStem) name.original = base;
    return name;
}

// The recovery copies in `folder` of the file named `stem` there.
void copiesIn(const fs::path& folder, const std::string& stem, std::vector<std::string>& found) {
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = textOf(it->path().filename());
        if (!name.starts_with(stem + ".")) continue;
        const std::optional<CopyName> parsed = parseCopyName(name);
        if (parsed && (parsed->original.empty() ? std::string(kUnnamedRecoveryStem)
                                                : parsed->original) == stem)
            found.push_back(textOf(it->path()));
    }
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

std::string Application::recoveryCopyPath() const {
    const std::string base =
        m_tournament.fileName.empty()
            ? textOf(pathOf(m_services.dataFolder()) / kUnnamedRecoveryStem)
            : m_tournament.fileName;
    return base + "." + std::to_string(currentProcessId()) + kRecoverySuffix;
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
    const std::string path = recoveryCopyPath();
    std::error_code ignored;
    fs::create_directories(pathOf(path).parent_path(), ignored);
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
    removeQuietly(textOf(pathOf(m_services.dataFolder()) / kSessionsFolder /
                         std::to_string(currentProcessId())));
}

std::vector<std::string> Application::leftoverRecoveryCopies() {
    std::vector<std::string> copies =
        splitLines(m_services.preference(kRecoveryCopiesPreference, ""));
    // Two VELKs may have listed their copies at once, one over the other: the copies are
    // also looked for where they are written.
    std::vector<std::string> found;
    copiesIn(pathOf(m_services.dataFolder()), kUnnamedRecoveryStem, found);
    std::vector<std::string> files =
        splitLines(m_services.preference(kRecentTournamentsPreference, ""));
    for (const std::string& copy : copies)
        if (const std::optional<CopyName> name = parseCopyName(copy);
            name && !name->original.empty())
            files.push_back(name->original);
    for (const std::string& file : files) {
        const fs::path path = pathOf(file);
        copiesIn(path.parent_path(), textOf(path.filename()), found);
    }
    for (std::string& copy : found)
        if (std::find(copies.begin(), copies.end(), copy) == copies.end())
            copies.push_back(std::move(copy));
    // A copy that a running VELK writes is that VELK's to offer, not this one's.
    std::erase_if(copies, [](const std::string& copy) {
        const std::optional<CopyName> name = parseCopyName(copy);
        return !name || (name->pid != currentProcessId() && sameProgramRunning(name->pid));
    });
    return copies;
}

void Application::noteOpenFile() {
    const fs::path folder = pathOf(m_services.dataFolder()) / kSessionsFolder;
    const std::string own = std::to_string(currentProcessId());
    if (m_tournament.fileName.empty()) {
        removeQuietly(textOf(folder / own));
        return;
    }
    std::error_code error;
    const fs::path file = fs::weakly_canonical(pathOf(m_tournament.fileName), error);
    const std::string path = error ? m_tournament.fileName : textOf(file);
    std::vector<std::string> others;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = textOf(it->path().filename());
        if (name == own || !allDigits(name) || name.size() > 10) continue;
        if (!sameProgramRunning(std::stoll(name))) {
            removeQuietly(textOf(it->path())); // left by a VELK that ended without a word
            continue;
        }
        std::ifstream in(it->path());
        std::string theirs;
        std::getline(in, theirs);
        if (theirs == path) others.push_back(name);
    }
    fs::create_directories(folder, error);
    {
        std::ofstream out(folder / own, std::ios::trunc);
        out << path << "\n";
    }
    if (others.empty()) return;
    m_services.showMessage(
        documentName() + " is open in another VELK as well (process " + others.front() +
            "). Whichever saves last replaces what the other saved: close the tournament in one "
            "of them, or save this one under another name with Save Tournament As.",
        kWarningCaption);
}

bool Application::offerRecovery() {
    for (const std::string& copy : leftoverRecoveryCopies()) {
        const std::optional<fs::file_time_type> copyTime = modifiedAt(copy);
        if (!copyTime) {
            forgetRecoveryCopy(copy);
            continue;
        }
        const std::string original = parseCopyName(copy)->original;
        const bool unnamed = original.empty();
        const std::optional<fs::file_time_type> originalTime =
            unnamed ? std::nullopt : modifiedAt(original);
        // Where file times count whole seconds (the standard library on Windows), a save in
        // the same second as the copy may be older: the copy is offered then, to lose nothing.
        if (originalTime && *originalTime > *copyTime) {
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
            fs::rename(pathOf(copy), pathOf(kept), error);
            m_services.showMessage("The recovery copy was kept as " + (error ? copy : kept) +
                                       ". Open it with Open Tournament when you need it.",
                                   "Recover Tournament");
            continue;
        }
        Expected<Loaded> restored = loadTournament(copy, m_tournament);
        if (!restored.ok()) {
            m_services.showMessage(restored.error(), kErrorCaption);
            forgetRecoveryCopy(copy);
            continue;
        }
        restored->tournament.fileName = original;
        replaceDocument(std::move(restored->tournament), false); // modified until saved
        // The copy stays until a save or a clean exit, and is replaced by the next auto-save.
        m_recoveryWritten = copy;
        rememberRecoveryCopy(copy);
        return true;
    }
    return false;
}

} // namespace velk
