#include "shell/application.h"

#include "dialogs/extra_options.h"
#include "entry/name_lists.h"
#include "shell/command_table.h"

namespace velk {

namespace {

struct HandlerEntry {
    std::string_view name;
    void (*run)(Application&);
};

void frame(Application& app, FrameCommand command) {
    app.services().runFrameCommand(command);
}

void settings(Application& app, int page) {
    editSettings(app.tournament(), app.services(), page);
}

// Every handler of the command table and of the main window's timer, by name.
constexpr HandlerEntry kHandlers[] = {
    {"NewTournament1Click", [](Application& a) { a.newTournament(); }},
    {"Open1Click", [](Application& a) { a.openTournament(); }},
    {"ReadRosters1Click", [](Application& a) { a.readRosters(); }},
    {"SaveAs1Click", [](Application& a) { a.saveTournamentAs(); }},
    {"SaveTournament2Click", [](Application& a) { a.saveTournament(); }},
    {"OpenVELK1File1Click", [](Application& a) { a.importFirstGeneration(); }},
    {"ImportVELK2File1Click", [](Application& a) { a.importSecondGeneration(); }},
    {"ImportQBJFile1Click", [](Application& a) { a.importQbjFile(); }},
    {"ExportQBJFile1Click", [](Application& a) { a.exportQbjFile(); }},
    {"MergeFiles1Click", [](Application& a) { a.mergeFiles(); }},
    {"CloseAll1Click", [](Application& a) { a.closeAll(); }},
    {"PrintSetup1Click", [](Application& a) { frame(a, FrameCommand::PrintSetup); }},
    {"Exit1Click", [](Application& a) { frame(a, FrameCommand::Exit); }},
    {"SortGames1Click", [](Application& a) { a.sortGames(); }},
    {"SortTeams1Click", [](Application& a) { a.sortTeams(); }},
    {"GroupRounds1Click", [](Application& a) { a.groupRounds(); }},
    {"Options1Click", [](Application& a) { settings(a, kPageGeneral); }},
    {"FTP1Click", [](Application& a) { settings(a, kPageFtp); }},
    {"Reports2Click", [](Application& a) { settings(a, kPageReports); }},
    {"Sorting1Click", [](Application& a) { settings(a, kPageSorting); }},
    {"Warnings1Click", [](Application& a) { settings(a, kPageWarnings); }},
    {"Scheduling2Click", [](Application& a) { settings(a, kPageScheduling); }},
    {"PacketNames1Click", [](Application& a) { PacketNames1Click(a.tournament(), a.services()); }},
    {"FullReport1Click", [](Application& a) { a.fullWebReport(); }},
    {"PosttoWeb1Click", [](Application& a) { a.postToWeb(); }},
    {"QuickPrintTeams1Click", [](Application& a) { a.quickPrintTeams(); }},
    {"QuickPrintIndividuals1Click", [](Application& a) { a.quickPrintIndividuals(); }},
    {"QuickPrintGames1Click", [](Application& a) { a.quickPrintGames(); }},
    {"RoundRobin1Click", [](Application& a) { a.roundRobin(); }},
    {"SwissPairs1Click", [](Application& a) { a.swissPairs(); }},
    {"Random1Click", [](Application& a) { a.randomSchedule(); }},
    {"Tile1Click", [](Application& a) { frame(a, FrameCommand::Tile); }},
    {"Cascade1Click", [](Application& a) { frame(a, FrameCommand::Cascade); }},
    {"ArrangeAll1Click", [](Application& a) { frame(a, FrameCommand::ArrangeIcons); }},
    {"Contents1Click", [](Application& a) { frame(a, FrameCommand::HelpContents); }},
    {"About2Click", [](Application& a) { frame(a, FrameCommand::About); }},
    {kTimerHandler, [](Application& a) { a.autoSave(); }},
};

} // namespace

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
    for (const HandlerEntry& entry : kHandlers) {
        if (entry.name != handler) continue;
        entry.run(*this);
        return true;
    }
    return false;
}

} // namespace velk
