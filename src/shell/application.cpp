/*
 * Runs commands by handler name on one tournament and keeps its undo history, saved state and
 * caption in step. A command that is not frameOnly goes through three stages: entries on screen
 * are stored, the command runs, and the change is recorded as a step. Whether the tournament is
 * modified comes from comparing its serialized text with the text kept by markSaved, so a change
 * that is reversed in full no longer counts.
 */
#include "shell/application.h"
#include "files/file_system.h"

#include "files/tournament_file.h"
#include "shell/command_table.h"
#include "ui/pending_edits.h"

namespace velk {

namespace {

// "&Merge Files..." -> "Merge Files"; a settings page is named with its menu.
std::string stepNameOf(const CommandMenu& menu, const CommandItem& item) {
    std::string name;
    for (const char c : item.caption)
        if (c != '&') name += c;
    while (!name.empty() && name.back() == '.') name.pop_back();
    if (menu.name == "Options2") name = "Settings: " + name;
    return name;
}

} // namespace

Application::Application(Services& services, std::string launchDirectory) : m_services(services) {
    // The file name is appended directly, so the folder needs a closing separator; an empty folder
    // leaves the bare name, which is relative to the working directory.
    if (!launchDirectory.empty() && !isFolderSeparator(launchDirectory.back()))
        launchDirectory += '/';
    m_helpFilePath = launchDirectory + kHelpFileName;
}

bool Application::confirmClose() {
    std::string note;
    // Storing comes before isModified, so an entry just taken from a window counts as a change to
    // save.
    if (!storeOnScreen(note)) return false;
    if (isModified()) return askSaveChanges(note);
    if (!note.empty()) return m_services.askOkCancel(note + "\n\nExit anyway?", kProgramName);
    const bool unnamed = m_tournament.fileName.empty();
    return m_services.confirmAbout(unnamed ? std::string("Exit VELK?")
                                           : "Exit VELK? " + documentName() +
                                                 " is saved: nothing is lost.");
}

bool Application::isModified() const {
    return serializeTournament(m_tournament) != m_savedText;
}

void Application::recordStep(const std::string& step) {
    if (m_history.record(m_tournament, step)) {
        // A window with nothing typed shows the tournament as it now is (a roster change
        // renumbers the players the game entry lists).
        for (PendingEdits* edits : m_services.pendingEdits())
            if (edits->pendingState() == PendingEdits::State::None) edits->followChange();
    }
    refreshCaption();
}

bool Application::dropTypedEntries(const std::string& command, const std::string& step) {
    // Only what storing would change is typed: a window whose entry the tournament already
    // holds as it stands loses nothing.
    std::string windows;
    const std::string stored = serializeTournament(m_tournament);
    for (const PendingEdits* edits : m_services.pendingEdits()) {
        const PendingEdits::State state = edits->pendingState();
        if (state == PendingEdits::State::None) continue;
        if (state == PendingEdits::State::Storable) {
            // The entry goes into a throwaway copy, so its effect can be tested without touching
            // the tournament. A state other than None or Storable skips this test and the window
            // is named.
            Tournament copy = m_tournament;
            edits->copyPendingInto(copy);
            if (serializeTournament(copy) == stored) continue;
        }
        windows += (windows.empty() ? "" : " and ") + edits->windowName();
    }
    if (windows.empty()) return true;
    return m_services.askOkCancel(command + " " + step + "? What is typed in " + windows +
                                      " and not stored yet will be dropped.",
                                  command);
}

void Application::undo() {
    m_history.record(m_tournament, "Change"); // a change nobody recorded is a step of its own
    // The recording above has to come first: canUndo and undoLabel then take that step into
    // account before the user is asked.
    if (!m_history.canUndo() || !dropTypedEntries("Undo", m_history.undoLabel())) return;
    if (!m_history.undo(m_tournament)) return;
    // Windows with typed text are reset here too, unlike in recordStep, which is why
    // dropTypedEntries has to agree beforehand.
    for (PendingEdits* edits : m_services.pendingEdits()) edits->showStored();
    refreshCaption();
}

void Application::redo() {
    if (!m_history.canRedo() || !dropTypedEntries("Redo", m_history.redoLabel())) return;
    if (!m_history.redo(m_tournament)) return;
    for (PendingEdits* edits : m_services.pendingEdits()) edits->showStored();
    refreshCaption();
}

std::string Application::undoCaption() const {
    return m_history.canUndo() ? "Undo " + m_history.undoLabel() : std::string("Undo");
}

std::string Application::redoCaption() const {
    return m_history.canRedo() ? "Redo " + m_history.redoLabel() : std::string("Redo");
}

void Application::markSaved() {
    // Set before refreshCaption, which compares against it; the other order would leave the star
    // showing after a save.
    m_savedText = serializeTournament(m_tournament);
    discardRecoveryCopy();
    refreshCaption();
}

std::string Application::documentName() const {
    const std::string& path = m_tournament.fileName;
    if (path.empty()) return "Untitled";
    const size_t slash = lastFolderSeparator(path);
    // For "/day1/spring.dat" the last separator is at 5, which gives "spring.dat".
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void Application::refreshCaption() {
    std::string caption = kProgramName;
    if (!m_tournament.fileName.empty()) caption += " " + m_tournament.fileName;
    // A modified file shows as "VELK /day1/spring.dat*", a modified tournament without a file as
    // "VELK *".
    if (isModified()) caption += m_tournament.fileName.empty() ? " *" : "*";
    if (caption != m_caption) setCaption(std::move(caption));
}

void Application::setCaption(std::string caption) {
    m_caption = std::move(caption);
    m_services.setCaption(m_caption);
}

bool Application::runHandler(std::string_view handler) {
    if (handler.empty()) return false;
    if (handler == kTimerHandler) {
        autoSave();
        return true;
    }
    for (const CommandMenu& menu : commandMenus())
        for (const CommandItem& item : menu.items) {
            if (item.handler != handler || item.run == nullptr) continue;
            std::string note;
            // When the user declines a question while entries are being stored, the command is
            // skipped, but recordStep still follows. The result is true all the same, since it
            // tells only that the name was found.
            if (item.frameOnly || storeOnScreen(note)) item.run(*this);
            // What the command changed is one step, named after it.
            if (!item.frameOnly) recordStep(stepNameOf(menu, item));
            refreshCaption();
            return true;
        }
    return false;
}

} // namespace velk
