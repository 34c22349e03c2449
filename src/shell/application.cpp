#include "shell/application.h"

namespace velk {

Application::Application(Services& services, std::string launchDirectory)
    : m_services(services) {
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

} // namespace velk
