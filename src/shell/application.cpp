#include "shell/application.h"

#include "files/tournament_file.h"
#include "shell/command_table.h"

namespace velk {

Application::Application(Services& services, std::string launchDirectory) : m_services(services) {
    if (!launchDirectory.empty() && launchDirectory.back() != '/') launchDirectory += '/';
    m_helpFilePath = launchDirectory + kHelpFileName;
}

bool Application::confirmClose() {
    std::string note;
    if (!storeOnScreen(note)) return false;
    if (isModified()) return askSaveChanges(note);
    if (!note.empty()) return m_services.askOkCancel(note + "\n\nExit anyway?", kProgramName);
    return m_services.confirm(false);
}

bool Application::isModified() const {
    return serializeTournament(m_tournament) != m_savedText;
}

void Application::markSaved() {
    m_savedText = serializeTournament(m_tournament);
    discardRecoveryCopy();
    refreshCaption();
}

std::string Application::documentName() const {
    const std::string& path = m_tournament.fileName;
    if (path.empty()) return "Untitled";
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void Application::refreshCaption() {
    std::string caption = kProgramName;
    if (!m_tournament.fileName.empty()) caption += " " + m_tournament.fileName;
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
            if (item.frameOnly || storeOnScreen(note)) item.run(*this);
            refreshCaption();
            return true;
        }
    return false;
}

} // namespace velk
