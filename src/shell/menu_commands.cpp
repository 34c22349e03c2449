// The Ordering, Reports and Scheduling commands: each a thin call into its operation, plus
// what the command adds around it (confirmation, window rebuild, file dialog, print window).
#include "model/byte_text.h"
#include "model/phases.h"
#include "reports/quickprint_text.h"
#include "reports/report_set.h"
#include "posting/web_posting.h"
#include "schedule/random_schedule.h"
#include "schedule/round_robin.h"
#include "schedule/swiss_pairs.h"
#include "shell/application.h"
#include "ui/child_windows.h"
#include "stats/ordering_commands.h"

#include <filesystem>
#include <functional>

namespace velk {

template <class Change> void Application::reorder(Change change) {
    if (!m_services.confirm(false)) return;
    // The windows are rebuilt: an entry that could not be stored would be dropped.
    std::string note;
    if (!storeOnScreen(note)) return;
    if (!note.empty() && !m_services.askOkCancel(note + "\n\nContinue anyway?", kProgramName))
        return;
    // No window may hold a position in the lists while they change.
    m_services.closeChildWindows();
    change(m_tournament);
    openEntryWindows(m_tournament, m_services);
}

void Application::sortGames() {
    // Set before asking, so it holds even when the user declines.
    m_tournament.format.gameSortByRound = 0;
    reorder(sortGamesByIdentifier);
}

void Application::groupRounds() {
    m_tournament.format.gameSortByRound = 1;
    reorder(velk::groupRounds);
}

void Application::sortTeams() {
    reorder(velk::sortTeams);
}

void Application::askAboutStyleSheet() {
    Tournament& t = m_tournament;
    const std::string& sheet = t.format.styleSheetFile;
    if (!t.format.useStyleSheet || sheet.empty() || t.styleSheetIsChosen() ||
        t.styleSheetAsked == sheet)
        return;
    t.styleSheetAsked = sheet;
    const std::string question = "The settings of this tournament name the style sheet '" +
                                 quotedText(sheet) +
                                 "' on this computer. Copy it into the report folder (Post to "
                                 "Web uploads it too)?";
    if (m_services.askOkCancel(question, kStyleSheetCaption)) t.styleSheetChosen = sheet;
}

void Application::poolsFromDivisions() {
    static const char* const caption = "Pools from Divisions";
    Tournament& t = m_tournament;
    if (t.phases.empty()) {
        m_services.showMessage("This tournament has no phases yet. Add the first phase in the "
                               "Phases window (Phases > Phases...), then make its pools from "
                               "the divisions.",
                               caption);
        return;
    }
    if (!t.format.useDivisions || t.divisionNames.empty()) {
        m_services.showMessage("This tournament has no divisions to make pools from. Turn "
                               "divisions on in the settings and give the teams their "
                               "divisions, or add the pools in the Phases window.",
                               caption);
        return;
    }
    const Phase& first = t.phases.front();
    if (!first.pools.empty() &&
        !m_services.askOkCancel("Replace the " + std::to_string(first.pools.size()) +
                                    " pools of phase " + first.name +
                                    " with one pool per division?",
                                caption))
        return;
    velk::poolsFromDivisions(t);
    if (t.phases.front().carryOver) updateCarryOverMarks(t, 0);
}

void Application::fullWebReport() {
    const std::optional<std::string> path =
        askSavePath("Full Web Report", FileDialog::Save, m_lastReportBase, suggestedBase());
    if (!path) return;
    askAboutStyleSheet();
    const ReportSetResult result = writeReportSet(m_tournament, *path);
    ReportMessage message = reportSetMessage(result);
    // Where the pages went: the report dialog remembers its own folder, apart from the file's.
    if (result.ok()) {
        std::error_code error;
        const std::filesystem::path folder = std::filesystem::absolute(*path, error).parent_path();
        message.text += "\nThe pages are in " + displayUtf8(folder.string()) + ".";
    }
    m_services.showMessage(message.text, message.caption);
}

void Application::quickPrintTeams() {
    m_services.openPrintWindow(kQuickPrintTeamsTitle, buildTeamStandingsText(m_tournament),
                               m_tournament.format.printFontSize);
}

void Application::quickPrintIndividuals() {
    m_services.openPrintWindow(kQuickPrintIndividualsTitle,
                               buildIndividualStandingsText(m_tournament),
                               m_tournament.format.printFontSize);
}

void Application::quickPrintGames() {
    m_services.openPrintWindow(kQuickPrintGamesTitle, buildGameResultsText(m_tournament),
                               m_tournament.format.printFontSize);
}

template <class Build> void Application::showSchedule(const char* title, Build build) {
    std::vector<std::string> lines;
    {
        const std::unique_ptr<LongWork> work = m_services.beginLongWork(title);
        const CancelCheck cancelled = [&work] { return work->cancelled(); };
        lines = build(cancelled);
        if (work->cancelled()) return;
    }
    m_services.openPrintWindow(title, lines, m_tournament.format.printFontSize);
}

void Application::postToWeb() {
    if (!m_ftpSessions) return;
    askAboutStyleSheet();
    std::unique_ptr<LongWork> work = m_services.beginLongWork(kPostToWebTitle);
    PostingHooks hooks;
    hooks.show = [this, &work](const PostingMessage& m) {
        // The closing message is the last word: the progress window goes before it shows.
        if (m.closing) work.reset();
        m_services.showMessage(m.text, m.caption);
    };
    hooks.cancelled = [&work] { return work && work->cancelled(); };
    hooks.questions.acceptHostKey = [this](const ServerHostKey& key) {
        return m_services.askOkCancel(unknownHostKeyQuestion(key), kUnknownHostKeyCaption);
    };
    // The closing "FTP Connection Failed" does not say why; a changed key needs saying.
    hooks.questions.hostKeyChanged = [this](const ServerHostKey& key) {
        m_services.showMessage(changedHostKeyText(key), kHostKeyChangedCaption);
    };
    hooks.questions.keyPassphrase =
        [this](const std::string& keyFile) -> std::optional<std::string> {
        if (keyFile == m_keyPassphraseFile && !m_keyPassphrase.empty()) return m_keyPassphrase;
        std::optional<std::string> typed =
            m_services.askSecret("Passphrase for the private key " + keyFile + ":",
                                 kKeyPassphraseCaption);
        if (typed) {
            m_keyPassphrase = *typed;
            m_keyPassphraseFile = keyFile;
        }
        return typed;
    };
    // The pages land in the working directory, where the next post writes them again.
    if (velk::postToWeb(m_tournament, "", m_ftpSessions, hooks) ==
        PostingOutcome::ConnectionFailed) {
        m_keyPassphrase.clear();
        m_keyPassphraseFile.clear();
    }
}

void Application::roundRobin() {
    // Quadratic in the pool size at worst: no search to cancel.
    m_services.openPrintWindow(kRoundRobinTitle, buildRoundRobin(m_tournament),
                               m_tournament.format.printFontSize);
}

void Application::swissPairs() {
    showSchedule(kSwissPairsTitle, [this](const CancelCheck& cancelled) {
        return buildSwissPairs(m_tournament, cancelled);
    });
}

void Application::randomSchedule() {
    showSchedule(kRandomScheduleTitle, [this](const CancelCheck& cancelled) {
        return buildRandomSchedule(m_tournament, std::ref(m_random), cancelled);
    });
}

} // namespace velk
