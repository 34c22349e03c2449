#include "shell/application.h"

#include "shell/command_table.h"

namespace velk {

Application::Application(Services& services, std::string launchDirectory) : m_services(services) {
    if (!launchDirectory.empty() && launchDirectory.back() != '/') launchDirectory += '/';
    m_helpFilePath = launchDirectory + kHelpFileName;
}

void Application::startUp() {
    m_tournament = Tournament{};
    setCaption(kProgramName);
}

bool Application::confirmClose() {
    return m_services.confirm(m_tournament.hasUnsavedGames());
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
        for (const CommandItem& item : menu.items)
            if (item.handler == handler && item.run != nullptr) {
                item.run(*this);
                return true;
            }
    return false;
}

} // namespace velk
