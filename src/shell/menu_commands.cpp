// The Ordering, Reports and Scheduling commands: each a thin call into its operation, plus
// what the command adds around it (confirmation, window rebuild, file dialog, print window).
#include "model/byte_text.h"
#include "files/file_system.h"
#include "model/phases.h"
#include "reports/quickprint_text.h"
#include "reports/report_set.h"
#include "posting/posting_paths.h"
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

namespace {
std::string reorderQuestion(const char* what) {
    return std::string(what) + "? Games and reports keep their figures; Undo puts the order back.";
}
} // namespace

template <class Change> void Application::reorder(const char* what, Change change) {
    if (!m_services.confirmAbout(reorderQuestion(what))) return;
    // The windows are rebuilt: an entry that could not be stored would be dropped.
    std::string note;
    if (!storeOnScreen(note)) return;
    if (!note.empty() && !m_services.askOkCancel(note + "\n\nContinue anyway?", kProgramName))
        return;
    // No entry window may hold a position in the lists while they change; the Games, Phases
    // and report windows show the lists as they are afterwards.
    m_services.closeEntryWindows();
    change(m_tournament);
    openEntryWindows(m_tournament, m_services);
    m_services.refreshReportWindows();
}

void Application::sortGames() {
    // Set before asking, so it holds even when the user declines.
    m_tournament.format.gameSortByRound = 0;
    reorder("Sort the games by their Id", sortGamesByIdentifier);
}

void Application::groupRounds() {
    m_tournament.format.gameSortByRound = 1;
    reorder("Group the games by round", velk::groupRounds);
}

void Application::sortTeams() {
    reorder("Sort the teams by name", velk::sortTeams);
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
    // The sheet may be any file of this computer that a file from elsewhere names: Enter
    // leaves it here.
    if (m_services.askOkCancel(question, kStyleSheetCaption, DefaultButton::Cancel))
        t.styleSheetChosen = sheet;
}

void Application::askAboutPostingPaths() {
    Tournament& t = m_tournament;
    const std::string data = m_services.dataFolder();
    takeConfirmedPostingPaths(t, data);
    for (const PostingPathSetting* s : unchosenPostingPaths(t)) {
        const std::string& path = t.format.*s->value;
        if (t.postingPathsAsked.*s->chosen == path) continue;
        t.postingPathsAsked.*s->chosen = path;
        // A file from elsewhere may name any file of this computer: Enter leaves it out.
        if (m_services.askOkCancel(postingPathQuestion(*s, path), kPostingPathCaption,
                                   DefaultButton::Cancel))
            t.postingPathsChosen.*s->chosen = path;
    }
    // Paths typed before the tournament had a file are kept now too.
    keepPostingPaths();
}

void Application::keepPostingPaths() {
    const Status kept = keepChosenPostingPaths(m_tournament, m_services.dataFolder());
    // The paths stay chosen for this run all the same; only the next run asks again.
    if (!kept.ok())
        m_services.showMessage("The posting files you chose could not be kept for the next "
                               "time: " + kept.error,
                               kWarningCaption);
}

// Gives kAllGames without a question when there are no phases, the phase's index when one is
// picked, and nothing on Cancel, which callers must take as the end of the command.
std::optional<int32_t> Application::askPhase(const std::string& title, bool schedule) {
    const Tournament& t = m_tournament;
    if (t.phases.empty()) return kAllGames;
    std::vector<std::string> items{schedule ? "All teams" : kAllGamesName};
    for (const Phase& p : t.phases)
        items.push_back(p.name);
    // Entry 0 stands for the whole tournament, so phase 2 is entry 3. A remembered phase that no
    // longer exists falls back to entry 0.
    const int32_t last = hasPhase(t, m_lastPhaseChoice) ? m_lastPhaseChoice + 1 : 0;
    const std::optional<int32_t> chosen = m_services.chooseItem(
        schedule ? "Make the schedule for the pools of:" : "Report on:", title, items, last);
    if (!chosen || *chosen < 0 || size_t(*chosen) >= items.size()) return std::nullopt;
    // Undoes the shift: entry 3 is kept as phase 2, entry 0 as -1. Reports and schedules share
    // this memory, so each opens on the other's last choice.
    m_lastPhaseChoice = *chosen - 1;
    return m_lastPhaseChoice;
}

std::string Application::phaseTitle(const char* title, int32_t phase) const {
    if (!hasPhase(m_tournament, phase)) return title;
    return std::string(title) + " - " + m_tournament.phases[size_t(phase)].name;
}

void Application::fullWebReport() {
    const std::optional<int32_t> phase = askPhase("Full Web Report", false);
    if (!phase) return;
    const std::optional<std::string> path =
        askSavePath("Full Web Report", FileDialog::Save, m_lastReportBase, suggestedBase());
    if (!path) return;
    askAboutStyleSheet();
    const ReportSetResult result = writeReportSet(m_tournament, *path, *phase);
    ReportMessage message = reportSetMessage(result);
    // Where the pages went: the report dialog remembers its own folder, apart from the file's.
    if (result.ok()) {
        std::error_code error;
        const std::filesystem::path folder =
            std::filesystem::absolute(pathOf(*path), error).parent_path();
        message.text += "\nThe pages are in " + displayUtf8(textOf(folder)) + ".";
    }
    m_services.showMessage(message.text, message.caption);
}

template <class Build> void Application::quickPrint(const char* title, Build build) {
    const std::optional<int32_t> phase = askPhase(title, false);
    if (!phase) return;
    // The window makes the report again after a change of the lists in place (a merge, a
    // sort), for the games the report covered, while that phase is still there.
    const int32_t covered = *phase;
    auto rebuild = [this, build, covered]() -> std::optional<std::vector<std::string>> {
        if (covered != kAllGames && !hasPhase(m_tournament, covered)) return std::nullopt;
        return build(m_tournament, covered);
    };
    m_services.openPrintWindow(phaseTitle(title, covered), build(m_tournament, covered),
                               m_tournament.format.printFontSize, rebuild);
}

void Application::quickPrintTeams() {
    quickPrint(kQuickPrintTeamsTitle, buildTeamStandingsText);
}

void Application::quickPrintIndividuals() {
    quickPrint(kQuickPrintIndividualsTitle, buildIndividualStandingsText);
}

void Application::quickPrintGames() {
    quickPrint(kQuickPrintGamesTitle, buildGameResultsText);
}

void Application::quickPrintFinal() {
    // The final standings are the whole tournament's: no phase to ask for.
    m_services.openPrintWindow(kQuickPrintFinalTitle, buildFinalStandingsText(m_tournament),
                               m_tournament.format.printFontSize);
}

// Runs a builder that can take long under a progress window and prints its lines. The inner block
// ends the long work before the print window opens.
template <class Build> void Application::showSchedule(const std::string& title, Build build) {
    std::vector<std::string> lines;
    {
        const std::unique_ptr<LongWork> work = m_services.beginLongWork(title);
        // Holds work by reference, so the builder may call it only while it runs and must not keep
        // it.
        const CancelCheck cancelled = [&work] { return work->cancelled(); };
        lines = build(cancelled);
        // A cancelled build may have returned lines; they are dropped and no window opens.
        if (work->cancelled()) return;
    }
    m_services.openPrintWindow(title, lines, m_tournament.format.printFontSize);
}

void Application::postToWeb() {
    if (!m_ftpSessions) return;
    askAboutStyleSheet();
    askAboutPostingPaths();
    std::unique_ptr<LongWork> work = m_services.beginLongWork(kPostToWebTitle);
    PostingHooks hooks;
    hooks.show = [this, &work](const PostingMessage& m) {
        // The closing message is the last word: the progress window goes before it shows.
        if (m.closing) work.reset();
        m_services.showMessage(m.text, m.caption);
    };
    hooks.cancelled = [&work] { return work && work->cancelled(); };
    hooks.questions.acceptHostKey = [this](const ServerHostKey& key) {
        // A server whose key nobody compared may not be the one meant, and would get the pages
        // and any password: Enter does not trust it.
        return m_services.askOkCancel(unknownHostKeyQuestion(key), kUnknownHostKeyCaption,
                                      DefaultButton::Cancel);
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
    // The pages are written to a temporary folder of their own, removed after the post.
    if (velk::postToWeb(m_tournament, "", m_ftpSessions, hooks) ==
        PostingOutcome::ConnectionFailed) {
        m_keyPassphrase.clear();
        m_keyPassphraseFile.clear();
    }
}

void Application::roundRobin() {
    const std::optional<int32_t> phase = askPhase(kRoundRobinTitle, true);
    if (!phase) return;
    // Quadratic in the pool size at worst: no search to cancel.
    m_services.openPrintWindow(phaseTitle(kRoundRobinTitle, *phase),
                               buildRoundRobin(m_tournament, *phase),
                               m_tournament.format.printFontSize);
}

void Application::swissPairs() {
    const std::optional<int32_t> phase = askPhase(kSwissPairsTitle, true);
    if (!phase) return;
    // The phase is copied out of the optional into the builder, while the title names the same
    // phase.
    showSchedule(phaseTitle(kSwissPairsTitle, *phase),
                 [this, phase = *phase](const CancelCheck& cancelled) {
                     return buildSwissPairs(m_tournament, cancelled, phase);
                 });
}

void Application::randomSchedule() {
    showSchedule(kRandomScheduleTitle, [this](const CancelCheck& cancelled) {
        // Passed by reference so that the application's own generator moves on: a second schedule
        // continues the sequence instead of repeating the first.
        return buildRandomSchedule(m_tournament, std::ref(m_random), cancelled);
    });
}

} // namespace velk
