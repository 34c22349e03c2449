/*
 * Checks the menu, shortcut and toolbar tables, then runs the handlers behind them on an
 * Application whose dialogs, messages and windows are played by ScriptedServices. A test queues
 * the user's answers, calls runHandler or an Application method, and reads back what the services
 * recorded; a queue left empty stands for a user who cancels. The table tests compare whole lists,
 * so adding or moving a command means changing them too. Several later tests make more than one
 * run on the same Application, where remembered answers and choices of one run shape the next.
 */
#include "shell/command_table.h"

#include "recording_ftp_session.h"
#include "posting/posting_paths.h"
#include "reports/report_set.h"
#include "schedule/phase_schedule.h"
#include "shell/print_font.h"
#include "shell_fixture.h"
#include "worked_tournament.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

namespace velk::testing {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// Searches by the item's name, not its caption, and gives the first match in menu order. The
// pointer leads into the command tables themselves; nullptr means that no item has the name, and
// callers that dereference the result at once rely on the name being there.
const CommandItem* findItem(std::string_view name) {
    for (const CommandMenu& menu : commandMenus())
        for (const CommandItem& item : menu.items)
            if (item.name == name) return &item;
    return nullptr;
}

TEST(CommandTable, MenusAndItemsInOrder) {
    // Captions are compared exactly, with their ampersands and dots, and separators count as items
    // with the caption "-". Items of a submenu stand in the flat list of their menu, so the Export
    // commands appear under File here.
    std::vector<std::pair<std::string, Strings>> got;
    for (const CommandMenu& menu : commandMenus()) {
        got.push_back({std::string(menu.caption), {}});
        for (const CommandItem& item : menu.items)
            got.back().second.emplace_back(item.caption);
    }
    const std::vector<std::pair<std::string, Strings>> want = {
        {"&File",
         {"&New Tournament...", "&Open Tournament...", "&Read Rosters...", "-",
          "Save Tournament &As...", "&Save Tournament...", "Import VELK 1 File...",
          "Import VELK 2 File...", "Import &QBJ File...", "&QBJ File...", "&Games as CSV...",
          "&Teams as CSV...", "&Individuals as CSV...", "Import &Games...",
          "Import Teams and Rost&ers...", "&Watch Folder for Room Files...", "Import Pac&kets...",
          "&Merge Files...", "-", "&Close All", "&Print Setup...", "Print Pre&view...", "E&xit"}},
        {"&Edit", {"&Undo", "&Redo"}},
        {"&Ordering", {"Sort &Games", "Sort &Teams", "Group &Rounds"}},
        {"&Settings",
         {"&General...", "&FTP...", "&Reports...", "&Sorting...", "&Warnings...", "S&cheduling...",
          "Packet Names..."}},
        {"Ph&ases",
         {"&Phases...", "Pools from &Divisions", "-", "New from &Format...", "&Schedule Phase...",
          "&Advance Teams..."}},
        {"&Reports",
         {"Full &Web Report...", "&Post to Web...", "-", "QuickPrint &Teams",
          "QuickPrint &Individuals", "QuickPrint &Games", "QuickPrint &Final Standings", "-",
          "&Question Statistics..."}},
        {"S&cheduling", {"&Round Robin", "&Swiss Pairs", "R&andom"}},
        {"&Window", {"&Games", "-", "&Tile", "&Cascade", "&Arrange All", "Cl&ose Window"}},
        {"&Help", {"&Contents...", "&About..."}},
    };
    EXPECT_EQ(got, want);

    // The export commands stand together in File > Export, where the QBJ export stood.
    Strings exports;
    // Index 0 is the File menu. An item belongs to a submenu when its submenu field is not empty,
    // and the order found here is the order inside Export.
    for (const CommandItem& item : commandMenus()[0].items)
        if (!item.submenu.empty()) exports.emplace_back(item.name);
    EXPECT_EQ(exports, (Strings{"ExportQBJFile1", "ExportGamesCSV1", "ExportTeamsCSV1",
                                "ExportIndividualsCSV1"}));
    // The submenu is looked up by name and dereferenced on the next line, so a missing one has to
    // end the test here.
    ASSERT_NE(commandSubmenu("Export1"), nullptr);
    EXPECT_EQ(commandSubmenu("Export1")->caption, "Expor&t");
    EXPECT_EQ(commandSubmenu("Nothing"), nullptr);
}

// Two items of one menu with the same access key would make the key move between them
// instead of running either.
TEST(CommandTable, AccessKeysAreUniqueWithinEachMenuAndTheMenuBar) {
    // Gives the letter after the first ampersand in lower case, so "S&cheduling" gives 'c'. A
    // caption without an ampersand, or with one at its very end, gives 0, which means no access
    // key. The cast matters because tolower is undefined for a negative char.
    const auto accessKey = [](std::string_view caption) -> char {
        const size_t amp = caption.find('&');
        if (amp == std::string_view::npos || amp + 1 >= caption.size()) return 0;
        return char(std::tolower(static_cast<unsigned char>(caption[amp + 1])));
    };
    std::map<char, std::string> bar;
    for (const CommandMenu& menu : commandMenus()) {
        EXPECT_TRUE(bar.emplace(accessKey(menu.caption), std::string(menu.caption)).second)
            << menu.caption;
        // Keys by the (sub)menu they are pressed in; a submenu's own key is its menu's.
        std::map<std::string_view, std::map<char, std::string>> keys;
        for (const CommandItem& item : menu.items) {
            // The first item of a submenu also claims the submenu's own key, once, in the
            // enclosing menu's level, which is kept under the empty name. Export takes 't' in File
            // this way, while its "&QBJ File..." may share 'q' with File's "Import &QBJ File..."
            // because the two are pressed at different levels. A submenu named by an item must
            // exist, as its caption is read without a check.
            if (!item.submenu.empty() && !keys.contains(item.submenu)) {
                const std::string_view caption = commandSubmenu(item.submenu)->caption;
                const auto [at, unique] = keys[""].emplace(accessKey(caption), caption);
                EXPECT_TRUE(unique) << menu.caption << ": " << caption << " and " << at->second;
                // Creates the submenu's empty key map, which marks it as seen. Without this, a
                // first item that has no access key would leave no entry, and the next item would
                // claim the submenu's key a second time and fail.
                keys[item.submenu];
            }
            const char key = accessKey(item.caption);
            // Captions without an access key all give 0, so entering them would make them clash
            // with each other.
            if (key == 0 || item.separator()) continue;
            const auto [at, unique] = keys[item.submenu].emplace(key, std::string(item.caption));
            EXPECT_TRUE(unique) << menu.caption << ": " << item.caption << " and " << at->second;
        }
    }
}

// Each key may lead to one item only, even if two items share a handler, because emplace refuses a
// key that is already there. Redo has two keys, Ctrl+Shift+Z and Ctrl+Y, so both shortcut fields
// of an item are read. The final comparison is with the full map, so a new shortcut has to be
// added to it.
TEST(CommandTable, ShortcutsAreUniqueAndBelongToTheirCommands) {
    std::map<std::string, std::string> handlerOf;
    for (const CommandMenu& menu : commandMenus())
        for (const CommandItem& item : menu.items)
            for (const std::string_view key : {item.shortcut, item.alternateShortcut}) {
                if (key.empty()) continue;
                const bool unique =
                    handlerOf.emplace(std::string(key), std::string(item.handler)).second;
                EXPECT_TRUE(unique) << key;
            }
    const std::map<std::string, std::string> want = {
        {"Ctrl+N", "NewTournament1Click"},   {"Ctrl+O", "Open1Click"},
        {"Ctrl+R", "ReadRosters1Click"},     {"Ctrl+A", "SaveAs1Click"},
        {"Ctrl+S", "SaveTournament2Click"},  {"Ctrl+C", "Options1Click"},
        {"Ctrl+W", "FullReport1Click"},      {"Ctrl+P", "PosttoWeb1Click"},
        {"Ctrl+T", "QuickPrintTeams1Click"}, {"Ctrl+I", "QuickPrintIndividuals1Click"},
        {"Ctrl+G", "QuickPrintGames1Click"}, {"Ctrl+Z", "Undo1Click"},
        {"Ctrl+Shift+Z", "Redo1Click"},      {"Ctrl+Y", "Redo1Click"},
        {"Ctrl+Shift+G", "Games1Click"},    {"Ctrl+F4", "CloseWindow1Click"},
        {"Ctrl+Shift+P", "Phases2Click"},   {"Ctrl+Shift+Q", "QuestionStatistics1Click"},
    };
    EXPECT_EQ(handlerOf, want);
}

TEST(CommandTable, NamesAreUniqueAndButtonsStandForMenuCommands) {
    ScriptedServices services;
    Application app(services, "/");
    // Menus, items and toolbar buttons share one set of names. Separators are entered as well, so
    // they need distinct names of their own.
    std::set<std::string> names;
    for (const CommandMenu& menu : commandMenus()) {
        EXPECT_TRUE(names.emplace(menu.name).second) << menu.name;
        for (const CommandItem& item : menu.items) {
            EXPECT_TRUE(names.emplace(item.name).second) << item.name;
            // Holds in both directions: a separator has no handler, and an item without a handler
            // must be a separator.
            EXPECT_EQ(item.separator(), item.handler.empty()) << item.name;
        }
    }
    for (const ToolButton& button : toolbarButtons()) {
        EXPECT_TRUE(names.emplace(button.name).second) << button.name;
        // A button has no operation of its own: its handler must also be the handler of some menu
        // item.
        bool inMenu = false;
        for (const CommandMenu& menu : commandMenus())
            for (const CommandItem& item : menu.items)
                inMenu |= item.handler == button.handler;
        EXPECT_TRUE(inMenu) << button.name;
    }
    // runHandler reports an unknown or empty handler name by returning false, which is what lets
    // the loop over all commands notice a name that is not wired up.
    EXPECT_FALSE(app.runHandler("NoSuchClick"));
    EXPECT_FALSE(app.runHandler(""));
    // An item's name and its handler need not match: SaveTournament1 runs SaveAs1Click, while
    // SaveTournament2 runs the handler of its own name.
    EXPECT_EQ(findItem("General1")->handler, "Options1Click");
    EXPECT_EQ(findItem("SaveTournament1")->handler, "SaveAs1Click");
    EXPECT_EQ(findItem("SaveTournament2")->handler, "SaveTournament2Click");
}

TEST(CommandTable, ToolbarButtonsAndHints) {
    // Name, hint and handler are joined into one string, so a single comparison covers all three
    // and the order of the buttons. The save button runs SaveAs1Click, the command that asks for a
    // file name.
    Strings got;
    for (const ToolButton& b : toolbarButtons())
        got.push_back(std::string(b.name) + "|" + std::string(b.hint) + "|" +
                      std::string(b.handler));
    EXPECT_EQ(got, (Strings{"FileNewBtn|New Tournament|NewTournament1Click",
                            "FileOpenBtn|Open Tournament|Open1Click",
                            "FileSaveBtn|Save Tournament|SaveAs1Click",
                            "UndoBtn|Undo|Undo1Click", "RedoBtn|Redo|Redo1Click", "GamesBtn|Games|Games1Click",
                            "ReportBtn|Full Report|FullReport1Click",
                            "PostBtn|Post to Web|PosttoWeb1Click", "HelpBtn|Help|Contents1Click"}));
}

// Each handler, run on a small tournament with a file name, does what its command does.
class Handlers : public ShellTest {
  protected:
    // The file name lets the save command write without asking for a path. The ids 9 and 10 show
    // how games are sorted: as text, "10" comes before "9", and the SortGames1Click case expects
    // "10" in front, where an order by number would keep "9" ahead of it.
    Handlers() {
        loadSample();
        app.tournament().fileName = path("current.dat");
        app.tournament().games[0].gameId = "9";
        app.tournament().games[1].gameId = "10";
    }
};

// One command with its scripted user. The loop calls script to fill the queues of a fresh
// ScriptedServices, runs the handler, and then calls check on the state and the recorded calls.
struct HandlerCase {
    const char* handler;
    std::function<void(ScriptedServices&)> script; // what the user will answer
    std::function<void(const Application&, const ScriptedServices&)> check;
};

void answerYes(ScriptedServices& s) {
    s.answers = {true};
}
// Queues nothing, so a path, choice or text that the command asks for comes back as cancelled. The
// loop has already queued a Discard for commands that ask about saving first.
void cancelEverything(ScriptedServices&) {}

// Makes a check that the command asked for one path, with the right kind of dialog and title. The
// ASSERT needs a lambda that returns void, and when it fails it leaves the lambda only, not the
// test that called it. Only the title's pointer is captured, so callers have to pass a string that
// lives on, as a literal does.
auto askedFor(FileDialog kind, const char* title) {
    return [kind, title](const Application&, const ScriptedServices& s) {
        ASSERT_EQ(s.pathRequests.size(), 1u);
        EXPECT_EQ(s.pathRequests[0].kind, kind);
        EXPECT_EQ(s.pathRequests[0].title, title);
    };
}
// Compares the whole list, so a handler that ran a second frame command, or none, fails too.
auto frameRan(FrameCommand command) {
    return [command](const Application&, const ScriptedServices& s) {
        EXPECT_EQ(s.frameCommands, std::vector<FrameCommand>{command});
    };
}
// The size 10 is the font size a print window gets while the user has not set another one.
auto printed(const char* title) {
    return [title](const Application&, const ScriptedServices& s) {
        ASSERT_EQ(s.printWindows.size(), 1u);
        EXPECT_EQ(s.printWindows[0].title, title);
        EXPECT_FALSE(s.printWindows[0].lines.empty());
        EXPECT_EQ(s.printWindows[0].fontSize, 10);
    };
}
// Queues a script that runs once the modal dialog is open. It reads which page is selected and
// then closes the form with Cancel. The page is a zero-based index, 0 for General up to 5 for
// Scheduling.
auto settingsPage(int page) {
    return [page](ScriptedServices& s) {
        s.dialogScripts.push_back([page](ui::Form& form) {
            EXPECT_EQ(form.element("PageControl1").selectedIndex(), page);
            form.close(ui::ModalResult::Cancel);
        });
    };
}
// Proves that the dialog was opened at all. If it were not, the script queued by settingsPage
// would never run and its page check would be skipped without a failure.
void settingsShown(const Application&, const ScriptedServices& s) {
    EXPECT_EQ(s.modalCaptions, Strings{"Settings"});
}
// Checks a confirmed ordering command. The recorded false means that the question came without the
// line about unsaved data, although the tournament is modified. Pass nullptr as firstGameId when
// the order of the games is not of interest.
auto reordered(const char* firstGameId, int32_t byRound) {
    return [firstGameId, byRound](const Application& a, const ScriptedServices& s) {
        EXPECT_EQ(s.confirmations, std::vector<bool>{false});
        // Only the entry windows are made again; the report windows follow the change.
        EXPECT_EQ(s.calls, (Strings{"closeEntryWindows", "openChildWindow GameEntry",
                                    "openChildWindow RosterEntry", "refreshReportWindows"}));
        // EXPECT_EQ against a null pointer would compare a string with no text behind it, so the
        // cases without an expected first game have to skip this.
        if (firstGameId) {
            EXPECT_EQ(a.tournament().games[0].gameId, firstGameId);
        }
        EXPECT_EQ(a.tournament().format.gameSortByRound, byRound);
    };
}

TEST_F(Handlers, EveryCommandRunsItsOperation) {
    const HandlerCase cases[] = {
        {"NewTournament1Click",
         [](ScriptedServices& s) {
             // New Tournament shows the Options dialog, which has to be closed with OK for the
             // command to go through; the saved game count is then back at 0.
             s.dialogScripts.push_back([](ui::Form& f) { f.close(ui::ModalResult::Ok); });
         },
         [](const Application& a, const ScriptedServices& s) {
             EXPECT_EQ(s.modalCaptions, Strings{"Options"});
             EXPECT_EQ(a.tournament().savedGameCount, 0);
         }},
        {"Open1Click", cancelEverything, askedFor(FileDialog::OpenTournament, "Open Tournament")},
        {"ReadRosters1Click", cancelEverything, askedFor(FileDialog::Open, "Read Rosters")},
        {"SaveAs1Click", cancelEverything,
         askedFor(FileDialog::SaveTournament, "Save Tournament As")},
        {"SaveTournament2Click", cancelEverything,
         [](const Application& a, const ScriptedServices& s) {
             // The fixture gave the tournament a file name, so Save writes straight to it, unlike
             // Save As, which asks even then.
             EXPECT_TRUE(s.pathRequests.empty());
             EXPECT_TRUE(fs::exists(a.tournament().fileName));
         }},
        {"OpenVELK1File1Click", cancelEverything, askedFor(FileDialog::Open, "Import VELK 1 File")},
        {"ImportVELK2File1Click", cancelEverything,
         askedFor(FileDialog::Open, "Import VELK 2 File")},
        {"ImportQBJFile1Click", cancelEverything, askedFor(FileDialog::Open, "Import QBJ File")},
        {"ExportQBJFile1Click", cancelEverything, askedFor(FileDialog::Save, "Export QBJ File")},
        {"ExportGamesCSV1Click", cancelEverything,
         askedFor(FileDialog::Save, "Export Games as CSV")},
        {"ExportTeamsCSV1Click", cancelEverything,
         askedFor(FileDialog::Save, "Export Teams as CSV")},
        {"ExportIndividualsCSV1Click", cancelEverything,
         askedFor(FileDialog::Save, "Export Individuals as CSV")},
        {"ImportGames1Click", cancelEverything, askedFor(FileDialog::Open, "Import Games")},
        {"ImportTeamsandRosters1Click", cancelEverything,
         askedFor(FileDialog::Open, "Import Teams and Rosters")},
        {"ImportPackets1Click", cancelEverything, askedFor(FileDialog::Open, "Import Packets")},
        {"MergeFiles1Click", cancelEverything, askedFor(FileDialog::Open, "Merge Files")},
        {"WatchFolder1Click", cancelEverything,
         askedFor(FileDialog::Folder, "Watch Folder for Room Files")},
        {"CloseAll1Click", cancelEverything,
         [](const Application& a, const ScriptedServices& s) {
             EXPECT_TRUE(s.confirmations.empty()); // the Save / Discard / Cancel question only
             EXPECT_EQ(s.saveQuestions.size(), 1u);
             EXPECT_TRUE(a.tournament().teams.empty());
         }},
        {"PrintSetup1Click", cancelEverything, frameRan(FrameCommand::PrintSetup)},
        {"PrintPreview1Click", cancelEverything, frameRan(FrameCommand::PrintPreview)},
        {"Exit1Click", cancelEverything, frameRan(FrameCommand::Exit)},
        {"SortGames1Click", answerYes, reordered("10", 0)},
        {"SortTeams1Click", answerYes, reordered(nullptr, 0)},
        {"GroupRounds1Click", answerYes, reordered(nullptr, 1)},
        {"Options1Click", settingsPage(0), settingsShown},
        {"FTP1Click", settingsPage(1), settingsShown},
        {"Reports2Click", settingsPage(2), settingsShown},
        {"Sorting1Click", settingsPage(3), settingsShown},
        {"Warnings1Click", settingsPage(4), settingsShown},
        {"Scheduling2Click", settingsPage(5), settingsShown},
        {"PacketNames1Click", cancelEverything,
         [](const Application&, const ScriptedServices& s) {
             ASSERT_EQ(s.modeless.size(), 1u);
             EXPECT_EQ(s.modeless[0]->caption(), "Packet Names");
         }},
        {"Phases2Click", cancelEverything, frameRan(FrameCommand::Phases)},
        {"PoolsfromDivisions1Click", cancelEverything,
         [](const Application& a, const ScriptedServices& s) {
             ASSERT_EQ(s.messages.size(), 1u); // the sample has no phases
             EXPECT_EQ(s.messages[0].caption, "Pools from Divisions");
             EXPECT_TRUE(a.tournament().phases.empty());
         }},
        {"NewfromFormat1Click", cancelEverything,
         [](const Application& a, const ScriptedServices& s) {
             // The question is put before any phase is made, so cancelling it leaves the
             // tournament without phases.
             ASSERT_EQ(s.choiceQuestions.size(), 1u); // which format; cancelled
             EXPECT_EQ(s.choiceQuestions[0].caption, "New from Format");
             EXPECT_TRUE(a.tournament().phases.empty());
         }},
        {"SchedulePhase1Click", cancelEverything,
         [](const Application&, const ScriptedServices& s) {
             ASSERT_EQ(s.messages.size(), 1u); // the sample has no phases
             EXPECT_EQ(s.messages[0].caption, "Schedule Phase");
         }},
        {"AdvanceTeams1Click", cancelEverything, frameRan(FrameCommand::AdvanceTeams)},
        {"FullReport1Click", cancelEverything, askedFor(FileDialog::Save, "Full Web Report")},
        {"QuickPrintTeams1Click", cancelEverything, printed("QuickPrint Team Standings")},
        {"QuickPrintIndividuals1Click", cancelEverything,
         printed("QuickPrint Individual Standings")},
        {"QuickPrintGames1Click", cancelEverything, printed("QuickPrint Game Results")},
        {"QuickPrintFinal1Click", cancelEverything, printed("QuickPrint Final Standings")},
        {"RoundRobin1Click", cancelEverything, printed("Round Robin Schedule")},
        {"SwissPairs1Click", cancelEverything,
         [](const Application& a, const ScriptedServices& s) {
             // The check made by printed is called directly here, so the case can go on to test
             // that the search ran as long work under the same title as its window.
             printed("Swiss Pairings")(a, s);
             EXPECT_EQ(s.longWork, Strings{"Swiss Pairings"});
         }},
        {"Random1Click", cancelEverything,
         [](const Application& a, const ScriptedServices& s) {
             printed("Random Schedule")(a, s);
             EXPECT_EQ(s.longWork, Strings{"Random Schedule"});
         }},
        {"Undo1Click", cancelEverything,
         [](const Application& a, const ScriptedServices&) {
             // The popped game was never recorded as a step: Undo takes it back.
             EXPECT_EQ(a.tournament().games.size(), 12u);
             EXPECT_TRUE(a.history().canRedo());
         }},
        {"Redo1Click", cancelEverything,
         [](const Application& a, const ScriptedServices&) {
             // The game taken off by the loop was never undone, so Redo finds no step and the
             // count stays at 11.
             EXPECT_EQ(a.tournament().games.size(), 11u); // nothing to redo
             EXPECT_FALSE(a.history().canRedo());
         }},
        {"Games1Click", cancelEverything, frameRan(FrameCommand::Games)},
        {"QuestionStatistics1Click", cancelEverything,
         frameRan(FrameCommand::QuestionStatistics)},
        {"CloseWindow1Click", cancelEverything, frameRan(FrameCommand::CloseWindow)},
        {"Tile1Click", cancelEverything, frameRan(FrameCommand::Tile)},
        {"Cascade1Click", cancelEverything, frameRan(FrameCommand::Cascade)},
        {"ArrangeAll1Click", cancelEverything, frameRan(FrameCommand::ArrangeIcons)},
        {"Contents1Click", cancelEverything, frameRan(FrameCommand::HelpContents)},
        {"About2Click", cancelEverything, frameRan(FrameCommand::About)},
        {"Timer1Timer", cancelEverything,
         [](const Application& a, const ScriptedServices&) {
             // A recovery copy beside the file; the tournament stays modified.
             EXPECT_TRUE(fs::exists(a.recoveryCopyPath()));
             EXPECT_TRUE(a.isModified());
         }},
    };
    // Collects the handlers that have a case, so the loop at the end can report a menu command
    // that has none. Timer1Timer has a case although no menu item names it.
    std::set<std::string> covered;
    for (const HandlerCase& c : cases) {
        SCOPED_TRACE(c.handler);
        covered.insert(c.handler);
        // Each case gets its own services and Application, so no answers or recorded calls leak
        // from one to the next. The services are declared first because the Application refers to
        // them and must be destroyed before them.
        ScriptedServices scripted;
        Application fresh(scripted, "/");
        fresh.tournament() = app.tournament();
        // The order of these steps matters. Marking as saved and resetting the history take the
        // full 12 games as their starting point; the game removed afterwards then makes the
        // tournament modified and leaves a change that no undo step has recorded. Removed earlier,
        // it would count as the saved state, and the Undo, Timer and CloseAll cases would fail.
        fresh.markSaved();
        fresh.resetHistory();
        fresh.tournament().games.pop_back(); // modified
        scripted.saveChoices = {SaveChoice::Discard}; // when a command asks to save first
        c.script(scripted);
        // Stops the whole test at a handler that runHandler does not know, since its check would
        // then look at an Application where nothing ran.
        ASSERT_TRUE(fresh.runHandler(c.handler));
        c.check(fresh, scripted);
    }
    // Every handler of the tables is in the list above (posting to the web has its own test).
    for (const CommandMenu& menu : commandMenus())
        for (const CommandItem& item : menu.items)
            if (!item.separator() && item.handler != "PosttoWeb1Click") {
                // A new menu command fails here until it gets a case in the table above.
                EXPECT_TRUE(covered.count(std::string(item.handler))) << item.handler;
            }
}

TEST_F(Handlers, PostToWebPostsTheReportSetThroughATemporaryFolder) {
    using Message = ScriptedServices::Message;
    // Without a session factory posting is not available. The handler still returns true because
    // its name is known, but it shows no message.
    EXPECT_FALSE(app.canPostToWeb());
    EXPECT_TRUE(app.runHandler("PosttoWeb1Click")); // greyed out: nothing happens
    EXPECT_TRUE(services.messages.empty());

    RecordingFtp ftp;
    app.setFtpSessions(ftp.factory());
    EXPECT_TRUE(app.canPostToWeb());
    // The FTP settings are still empty, so the command ends with a message before it opens a
    // session.
    app.runHandler("PosttoWeb1Click");
    EXPECT_EQ(services.messages,
              (std::vector<Message>{{"Please enter FTP settings under Settings->FTP", "Failure"}}));
    EXPECT_EQ(ftp.sessionsOpened, 0);

    // Refers to the format inside the application's tournament, so the changes a post makes to the
    // settings can be read back through f later on.
    TourneyFormat& f = app.tournament().format;
    f.ftpHost = "ftp.example.org";
    f.ftpUser = "director";
    f.ftpPassword = "s3cret";
    f.ftpBaseName = "/home/director/spring";
    f.ftpDirectory = "www";
    f.ftpAlwaysSlash = 1;
    services.messages.clear();
    app.runHandler("PosttoWeb1Click");
    EXPECT_EQ(services.messages,
              (std::vector<Message>{{"Posting to the web is complete", "Completed"}}));
    EXPECT_EQ(services.longWork, (Strings{"Post to Web", "Post to Web"}));
    // The pages are those of the report set, and the working folder holds none of them.
    EXPECT_FALSE(fs::exists(path("spring_standings.html")));
    fs::create_directory(path("report"));
    // Writes the same report set locally to compare with the upload byte for byte. The remote name
    // takes just the last part of the base name: "/home/director/spring" in the directory "www"
    // gives "www/spring_standings.html".
    ASSERT_TRUE(writeReportSet(app.tournament(), path("report/spring")).ok());
    EXPECT_EQ(ftp.files.at("www/spring_standings.html"),
              readBytes(path("report/spring_standings.html")));
    // With ftpAlwaysSlash set, the post puts the missing slash at the end of the directory and
    // leaves it in the settings.
    EXPECT_EQ(f.ftpDirectory, "www/");

    // Cancel in the progress window: the post stops and says nothing more.
    services.messages.clear();
    ftp.files.clear();
    // The poll counter runs on from the earlier posts, so it has to go back to 0 for cancelAtPoll
    // to mean the first poll of this one. The session is still ended with QUIT, and no file
    // arrives.
    services.longWorkPolls = 0;
    services.cancelAtPoll = 1;
    app.runHandler("PosttoWeb1Click");
    EXPECT_TRUE(services.messages.empty());
    EXPECT_TRUE(ftp.files.empty());
    EXPECT_EQ(ftp.requests.back(), "QUIT");
}

// The SFTP server of the posting tests, with the director's key named in the settings.
void setUpSftpPosting(TourneyFormat& f) {
    f.postingProtocol = kProtocolSftp;
    f.ftpHost = "sftp.example.org";
    f.ftpUser = "director";
    f.ftpBaseName = "spring";
    f.sftpKeyFile = "/home/director/.ssh/id_ed25519";
}

// Over SFTP with a key: no password is needed; an unknown host key is shown to the director
// with its fingerprint, a changed one is explained, and the key's passphrase is asked once and
// kept in memory until a post fails to connect.
TEST_F(Handlers, PostToWebAsksTheDirectorAboutTheHostKeyAndThePassphrase) {
    using Message = ScriptedServices::Message;
    RecordingFtp ftp;
    app.setFtpSessions(ftp.factory());
    TourneyFormat& f = app.tournament().format;
    setUpSftpPosting(f);
    // Marks the key file as the director's own choice. A path that merely stands in the tournament
    // file would bring up a question of its own, which would use up the answer meant for the host
    // key.
    app.tournament().postingPathsChosen.keyFile = f.sftpKeyFile; // typed in the settings
    ftp.unknownHostKey = ServerHostKey{"sftp.example.org", "ssh-ed25519",
                                        "SHA256:ZkAslGjFiUHdGf/WUL8rQvkib4PTvQatUV0OUQSncCA",
                                        "/home/director/.ssh/known_hosts"};
    ftp.keyPassphrase = "open sesame";

    // Declined: the post ends at the connection, before any passphrase is asked.
    services.okAnswers = {false};
    app.runHandler("PosttoWeb1Click");
    ASSERT_EQ(services.questions.size(), 1u);
    EXPECT_EQ(services.questions[0].caption, kUnknownHostKeyCaption);
    EXPECT_EQ(services.questionDefaults[0], DefaultButton::Cancel); // Enter trusts no new key
    // The key type and the fingerprint are looked for as one string, so the question has to show
    // them next to each other.
    for (const char* shown : {"sftp.example.org", "ssh-ed25519 SHA256:ZkAslGjFiUHdGf/WUL8rQvkib4PTvQatUV0OUQSncCA",
                              "/home/director/.ssh/known_hosts"})
        EXPECT_NE(services.questions[0].text.find(shown), std::string::npos) << shown;
    EXPECT_TRUE(services.secretQuestions.empty());
    EXPECT_EQ(services.messages, (std::vector<Message>{{"FTP Connection Failed", "Failure"}}));
    // A single request means that the post did not go on after the refusal: no second try and no
    // file command.
    EXPECT_EQ(ftp.requests, (Strings{"connect sftp.example.org director "}));

    // Accepted, with a wrong passphrase, then the right one: a failed connection forgets it.
    for (const char* typed : {"not it", "open sesame"}) {
        services.okAnswers = {true};
        services.secrets = {std::string(typed)};
        services.messages.clear();
        app.runHandler("PosttoWeb1Click");
    }
    ASSERT_EQ(services.secretQuestions.size(), 2u);
    EXPECT_EQ(services.secretQuestions[1],
              (Message{"Passphrase for the private key /home/director/.ssh/id_ed25519:",
                       kKeyPassphraseCaption}));
    EXPECT_EQ(services.messages,
              (std::vector<Message>{{"Posting to the web is complete", "Completed"}}));

    // The next post uses the passphrase kept in memory.
    const ServerHostKey key = *ftp.unknownHostKey;
    ftp.unknownHostKey.reset();
    services.messages.clear();
    app.runHandler("PosttoWeb1Click");
    EXPECT_EQ(services.secretQuestions.size(), 2u);
    EXPECT_EQ(services.messages,
              (std::vector<Message>{{"Posting to the web is complete", "Completed"}}));

    // A changed key is explained before the connection's failure, and nothing is asked.
    ftp.changedHostKey = key;
    services.messages.clear();
    app.runHandler("PosttoWeb1Click");
    EXPECT_EQ(services.messages,
              (std::vector<Message>{{changedHostKeyText(key), kHostKeyChangedCaption},
                                    {"FTP Connection Failed", "Failure"}}));
    // One question from the declined post and one from each of the two accepted ones. Neither the
    // post to the known host nor the one with the changed key added any.
    EXPECT_EQ(services.questions.size(), 3u);
    EXPECT_EQ(ftp.securities.back().keyFile, "/home/director/.ssh/id_ed25519");
    EXPECT_EQ(ftp.securities.back().protocol, kProtocolSftp);
}

// A key or known hosts file that the tournament's file names is shown and used only once the
// director says yes; the answer is kept for that file on this machine, so that the next run
// of VELK asks nothing. Declined, the post logs in without it.
TEST_F(Handlers, PostToWebAsksBeforeUsingThePostingFilesAFileNames) {
    using Message = ScriptedServices::Message;
    RecordingFtp ftp;
    app.setFtpSessions(ftp.factory());
    TourneyFormat& f = app.tournament().format;
    setUpSftpPosting(f);
    f.ftpPassword = "s3cret";
    f.ftpPasswordHost = f.ftpHost;
    f.ftpPasswordUser = f.ftpUser;
    f.sftpKnownHostsFile = "/home/director/.ssh/authorized_keys";
    f.ftpsCaFile = "/srv/ca.pem"; // not read over SFTP: not asked about

    // The answers are used in the order of the questions: no to the known hosts file, then yes to
    // the key file. The declined path reaches the session as an empty string.
    services.okAnswers = {false, true};
    app.runHandler("PosttoWeb1Click");
    ASSERT_EQ(services.questions.size(), 2u);
    EXPECT_EQ(services.questions[0],
              (Message{postingPathQuestion(kPostingPathSettings[1], f.sftpKnownHostsFile),
                       kPostingPathCaption}));
    EXPECT_NE(services.questions[0].text.find("'/home/director/.ssh/authorized_keys'"),
              std::string::npos);
    EXPECT_EQ(services.questions[1].text,
              postingPathQuestion(kPostingPathSettings[2], f.sftpKeyFile));
    // Enter leaves a path out.
    EXPECT_EQ(services.questionDefaults,
              (std::vector<DefaultButton>{DefaultButton::Cancel, DefaultButton::Cancel}));
    EXPECT_EQ(ftp.securities.back().knownHostsFile, "");
    EXPECT_EQ(ftp.securities.back().keyFile, "/home/director/.ssh/id_ed25519");

    // Asked once a tournament; the key is used again, the known hosts file still not.
    app.runHandler("PosttoWeb1Click");
    EXPECT_EQ(services.questions.size(), 2u);
    EXPECT_EQ(ftp.securities.back().knownHostsFile, "");
    EXPECT_EQ(ftp.securities.back().keyFile, "/home/director/.ssh/id_ed25519");

    // Another run of VELK on the same file: the key was confirmed, the other path is asked
    // about again and, declined, left out.
    ScriptedServices nextServices;
    // Sharing the data path is what carries the confirmed key over to the second Application,
    // since the answers are kept there.
    nextServices.dataPath = services.dataPath;
    Application next{nextServices, "/"};
    next.tournament() = app.tournament();
    // The copied tournament still holds what was chosen and asked in the first run. Clearing both
    // makes it look freshly read from its file; otherwise the second run would have nothing to
    // ask.
    next.tournament().postingPathsChosen = {};
    next.tournament().postingPathsAsked = {};
    next.setFtpSessions(ftp.factory());
    next.runHandler("PosttoWeb1Click");
    ASSERT_EQ(nextServices.questions.size(), 1u);
    EXPECT_EQ(nextServices.questions[0].text,
              postingPathQuestion(kPostingPathSettings[1], f.sftpKnownHostsFile));
    EXPECT_EQ(ftp.securities.back().keyFile, "/home/director/.ssh/id_ed25519");
    EXPECT_EQ(ftp.securities.back().knownHostsFile, "");

    // The same paths named by another file are asked about afresh.
    next.tournament().fileName = path("other.dat");
    next.tournament().postingPathsChosen = {};
    next.tournament().postingPathsAsked = {};
    next.runHandler("PosttoWeb1Click");
    EXPECT_EQ(nextServices.questions.size(), 3u);
    EXPECT_EQ(ftp.securities.back().keyFile, "");
}

TEST_F(Handlers, DecliningAnOrderingCommandLeavesTheListsButNotTheSortSetting) {
    const Tournament before = app.tournament();
    for (const char* handler : {"SortGames1Click", "GroupRounds1Click", "SortTeams1Click"}) {
        SCOPED_TRACE(handler);
        services.answers = {false};
        app.runHandler(handler);
        EXPECT_EQ(app.tournament().games, before.games);
        EXPECT_EQ(app.tournament().teams, before.teams);
        EXPECT_TRUE(services.calls.empty());
        // The first two commands set gameSortByRound even when the user says no: 0 for sorting
        // games, 1 for grouping rounds. Sorting teams has no say in that setting, so it is not
        // checked there.
        if (std::string(handler) != "SortTeams1Click") {
            EXPECT_EQ(app.tournament().format.gameSortByRound,
                      std::string(handler) == "GroupRounds1Click" ? 1 : 0);
        }
    }
}

TEST_F(Handlers, OrderingRebuildsTheDivisionsWindowToo) {
    app.tournament().format.useDivisions = 1;
    services.answers = {true};
    app.sortTeams();
    EXPECT_EQ(services.confirmQuestions,
              Strings{"Sort the teams by name? Games and reports keep their figures; Undo puts "
                      "the order back."});
    // The order counts: the entry windows close before the lists change under them, they are
    // opened again, and the report windows are refreshed last. The divisions window is there only
    // because useDivisions was set above.
    EXPECT_EQ(services.calls,
              (Strings{"closeEntryWindows", "openChildWindow GameEntry",
                       "openChildWindow RosterEntry", "openChildWindow DivisionsEntry",
                       "refreshReportWindows"}));
}

TEST_F(Handlers, FullWebReportWritesThePagesAndSaysSo) {
    services.paths = {path("spring")};
    app.fullWebReport();
    EXPECT_TRUE(fs::exists(path("spring_standings.html")));
    EXPECT_TRUE(fs::exists(path("spring_statkey.html")));
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0],
              (ScriptedServices::Message{"Report has been generated\nThe pages are in " +
                                             folder.path().string() + ".",
                                         "Completed"}));
    // Making the report leaves the setting for games in round order switched on in the tournament.
    EXPECT_EQ(app.tournament().format.gameSortByRound, 1);

    // The folder does not exist, so the first page cannot be written. The error has to name that
    // page, and the message about success must not follow, hence exactly one more message.
    services.paths = {path("no-such-folder/spring")};
    app.fullWebReport();
    ASSERT_EQ(services.messages.size(), 2u);
    EXPECT_EQ(services.messages[1].caption, "Error");
    EXPECT_NE(services.messages[1].text.find("spring_standings.html"), std::string::npos);
}

TEST_F(Handlers, PrintWindowsShareTheFontSizeSetLast) {
    app.quickPrintTeams();
    ASSERT_EQ(services.printWindows.size(), 1u);
    *services.printWindows[0].printFontSize = 14; // the user typed 14 in the first window
    // The window holds a pointer to the shared size, not a copy, so the 14 written through it
    // reaches the tournament's format and the next window starts with it.
    app.quickPrintGames();
    EXPECT_EQ(services.printWindows[1].fontSize, 14);
    EXPECT_EQ(app.tournament().format.printFontSize, 14);
}

// With phases, reports and schedules ask which games or pools they cover; the last choice is
// offered first, and Cancel makes nothing.
TEST_F(Handlers, ReportsAndSchedulesAskForThePhase) {
    app.tournament() = makeWorkedTournament();
    // A choice is an index into the offered list: 0 is all games or all teams, 1 the prelims, 2
    // the playoffs. A title gets the phase's name added only when a phase was picked. The order of
    // the cases matters for the starting choices checked further down.
    const struct {
        const char* handler;
        int32_t choice;
        const char* title;   // of the print window
        const char* pool;    // a line the text must hold
    } cases[] = {
        {"QuickPrintTeams1Click", 2, "QuickPrint Team Standings - Playoffs", "Pool: Championship"},
        {"QuickPrintIndividuals1Click", 1, "QuickPrint Individual Standings - Prelims", nullptr},
        {"QuickPrintGames1Click", 0, "QuickPrint Game Results", nullptr},
        {"RoundRobin1Click", 1, "Round Robin Schedule - Prelims", nullptr},
        {"SwissPairs1Click", 2, "Swiss Pairings - Playoffs", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handler);
        services.printWindows.clear();
        services.choices = {c.choice};
        app.runHandler(c.handler);
        ASSERT_EQ(services.printWindows.size(), 1u);
        EXPECT_EQ(services.printWindows[0].title, c.title);
        const Strings& lines = services.printWindows[0].lines;
        if (c.pool) {
            EXPECT_NE(std::find(lines.begin(), lines.end(), c.pool), lines.end());
        }
    }
    ASSERT_EQ(services.choiceItems.size(), 5u);
    EXPECT_EQ(services.choiceItems[0], (Strings{"All games", "Prelims", "Playoffs"}));
    EXPECT_EQ(services.choiceItems[3], (Strings{"All teams", "Prelims", "Playoffs"}));
    EXPECT_EQ(services.choiceQuestions[0].text, "Report on:");
    EXPECT_EQ(services.choiceQuestions[3].text, "Make the schedule for the pools of:");
    // Each question starts at the choice made before it.
    EXPECT_EQ(services.choiceCurrents, (std::vector<int32_t>{0, 2, 1, 0, 1}));

    // Cancel: no window, no report.
    services.printWindows.clear();
    // No choice is queued, so both questions are cancelled. The web report asks for the phase
    // before the path, which is why no path request is recorded either.
    app.runHandler("QuickPrintTeams1Click");
    app.runHandler("FullReport1Click");
    EXPECT_TRUE(services.printWindows.empty());
    EXPECT_TRUE(services.pathRequests.empty());

    // The Full Web Report of a phase names it in its pages' titles.
    services.choices = {2};
    services.paths = {path("worked")};
    app.runHandler("FullReport1Click");
    std::ifstream page(path("worked_standings.html"));
    const std::string text((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Playoffs"), std::string::npos);
    EXPECT_NE(text.find("Championship"), std::string::npos);
}

// A format for the tournament's number of teams is offered first; the phase's schedule is
// shown and saved as its scheduled games when the director says so.
TEST_F(Handlers, FormatsAndPhaseSchedules) {
    Tournament& t = app.tournament();
    t = makeWorkedTournament();
    t.phases.clear();
    t.advanceRules.clear();
    services.okAnswers = {true}; // replace nothing: no phases
    // This first run is cancelled at the list of formats. Its use is to learn which entry is
    // offered as the current one, so the later runs can choose it by index.
    app.runHandler("NewfromFormat1Click");
    ASSERT_EQ(services.choiceItems.size(), 1u);
    const int32_t offered = services.choiceCurrents[0];
    EXPECT_EQ(services.choiceItems[0][size_t(offered)].rfind("12-2x6-6/6: ", 0), 0u);
    // Cancel at the room names: nothing changes.
    services.choices = {offered};
    app.runHandler("NewfromFormat1Click");
    ASSERT_EQ(services.textQuestions.size(), 1u);
    EXPECT_TRUE(t.phases.empty());
    // The rooms named: the prelim schedule uses them, then Room 3, Room 4, ...
    services.choices = {offered};
    // The typed text is split at the commas, the blanks around each name are dropped, and the
    // empty part after the last comma counts for nothing. Twelve teams play six games a round, so
    // four more rooms are numbered on from Room 3.
    services.texts = {" Gym , Hall,"};
    app.runHandler("NewfromFormat1Click");
    ASSERT_EQ(t.phases.size(), 2u);
    EXPECT_FALSE(t.advanceRules.empty());
    EXPECT_EQ(scheduledRooms(t, 1),
              (std::vector<std::string>{"Gym", "Hall", "Room 3", "Room 4", "Room 5", "Room 6"}));
    EXPECT_EQ(app.undoCaption(), "Undo New from Format");

    // A wrong size is refused with the format's message, before any other question.
    t.teams.pop_back();
    services.choices = {offered};
    // Counted before the run, so the comparison at the end shows that the refusal came without a
    // question about replacing phases or naming rooms.
    const size_t asked = services.questions.size() + services.textQuestions.size();
    app.runHandler("NewfromFormat1Click");
    ASSERT_FALSE(services.messages.empty());
    EXPECT_EQ(services.messages.back().text, "Format 12-2x6-6/6 is for 12 teams; this tournament has 11");
    EXPECT_EQ(services.questions.size() + services.textQuestions.size(), asked);

    // The playoffs' schedule, by room, saved.
    t = makeWorkedTournament();
    t.scheduledGames.clear();
    services.printWindows.clear();
    // Here the list holds phases only, so 1 is the playoffs. The second choice picks the layout,
    // where 1 lists the games by room and makes the room's name the first line.
    services.choices = {1, 1};
    services.okAnswers = {true};
    services.texts = {"Library"};
    app.runHandler("SchedulePhase1Click");
    // The names typed last time are offered again.
    EXPECT_EQ(services.textInitials.back(), " Gym , Hall,");
    EXPECT_EQ(services.preference("RoomNames", ""), "Library");
    ASSERT_EQ(services.printWindows.size(), 1u);
    EXPECT_EQ(services.printWindows[0].lines.front(), "Library");
    EXPECT_EQ(services.printWindows[0].title, "Schedule Phase - Playoffs");
    EXPECT_FALSE(t.scheduledGames.empty());
    for (const ScheduledGame& g : t.scheduledGames)
        EXPECT_GE(g.round, t.phases[1].firstRound);
    // Declined: shown, not saved.
    t.scheduledGames.clear();
    services.choices = {1, 0};
    services.texts = {""};
    // The answer to the question about saving. The window is opened either way; the scheduled
    // games change only on a yes.
    services.okAnswers = {false};
    app.runHandler("SchedulePhase1Click");
    EXPECT_TRUE(t.scheduledGames.empty());
}

// A phase whose pools cannot be scheduled is refused with the reason before anything is shown.
TEST_F(Handlers, APhaseWithATeamInTwoPoolsIsNotScheduled) {
    Tournament& t = app.tournament();
    t = makeWorkedTournament();
    t.phases[1].pools[0].teams.push_back(Aspen); // Consolation, and Championship
    const std::vector<ScheduledGame> before = t.scheduledGames;
    services.choices = {1};
    services.texts = {""};
    // A yes is queued so that the schedule would be saved if the command got that far. Unchanged
    // scheduled games therefore show that it was refused earlier.
    services.okAnswers = {true};
    app.runHandler("SchedulePhase1Click");
    ASSERT_FALSE(services.messages.empty());
    EXPECT_EQ(services.messages.back().text, "Team \"Aspen\" is in two pools of phase "
                                             "\"Playoffs\": \"Consolation\" and \"Championship\".");
    EXPECT_EQ(services.messages.back().caption, "Schedule Phase");
    EXPECT_TRUE(services.printWindows.empty());
    EXPECT_EQ(t.scheduledGames, before);
}

// Phases kept in a block of a newer VELK cannot be changed: every command that would change
// them says so before it asks anything, and neither window opens.
TEST_F(Handlers, PhasesKeptForANewerVelkRefuseEveryChange) {
    Tournament& t = app.tournament();
    t = makeWorkedTournament();
    t.phases.clear();
    t.advanceRules.clear();
    t.scheduledGames.clear();
    // Puts a block of unread data into the tournament. The phases were cleared first, so what
    // stops the commands is the block and not phases that are already there.
    t.extras.keptBlock = {"VELK extension store", "4", "phases"};
    const Tournament before = t;
    const struct {
        const char* handler;
        const char* caption;
    } cases[] = {
        {"Phases2Click", "Phases"},
        {"PoolsfromDivisions1Click", "Pools from Divisions"},
        {"NewfromFormat1Click", "New from Format"},
        {"SchedulePhase1Click", "Schedule Phase"},
        {"AdvanceTeams1Click", "Advance Teams"},
    };
    for (const auto& c : cases) {
        services.messages.clear();
        app.runHandler(c.handler);
        ASSERT_EQ(services.messages.size(), 1u) << c.handler;
        EXPECT_EQ(services.messages[0].caption, c.caption);
        // The text is taken from keptBlockAllowsChanges itself, so the commands have to pass on
        // its message unaltered.
        EXPECT_EQ(services.messages[0].text, keptBlockAllowsChanges(t).error);
        // Phases and Advance Teams normally hand a command to the frame, which opens their
        // windows, so an empty list shows that neither was opened.
        EXPECT_TRUE(services.frameCommands.empty()) << c.handler;
        EXPECT_TRUE(services.choiceQuestions.empty() && services.textQuestions.empty());
        EXPECT_EQ(t.phases, before.phases);
        EXPECT_EQ(t.extras, before.extras);
    }
}

// A room name the tournament file could not read back once saved is refused, and neither the
// format nor the typed names are kept.
TEST_F(Handlers, ARoomNameTooLongForTheFileIsRefused) {
    Tournament& t = app.tournament();
    t = makeWorkedTournament();
    t.phases.clear();
    t.advanceRules.clear();
    // Cancelled at once; it only finds out which format is offered for this number of teams.
    app.runHandler("NewfromFormat1Click");
    ASSERT_EQ(services.choiceCurrents.size(), 1u);
    services.choices = {services.choiceCurrents[0]};
    // The second name has 70,000 characters, over the limit of 65,536. The message quotes the
    // first 200 and adds dots, so its own length stays bounded.
    services.texts = {"Gym," + std::string(70000, 'r')};
    app.runHandler("NewfromFormat1Click");
    EXPECT_TRUE(t.phases.empty());
    ASSERT_FALSE(services.messages.empty());
    EXPECT_EQ(services.messages.back().text,
              "'" + std::string(200, 'r') + "...' is longer than 65,536 characters.");
    EXPECT_EQ(services.preference("RoomNames", ""), "");
}

TEST_F(Handlers, ACancelledScheduleSearchOpensNoWindow) {
    app.tournament().format.randomRounds = 40; // a search long enough to be polled
    for (const char* handler : {"SwissPairs1Click", "Random1Click"}) {
        SCOPED_TRACE(handler);
        // The counter is set back for each command so that the cancel comes at its first poll, not
        // at a count left over from the search before.
        services.longWorkPolls = 0;
        services.cancelAtPoll = 1;
        app.runHandler(handler);
        EXPECT_TRUE(services.printWindows.empty());
    }
}

TEST_F(Handlers, RandomSchedulesFollowTheProgramsOneSequenceOfDraws) {
    app.randomSchedule();
    app.randomSchedule();
    // A new Application begins the same sequence of draws from the start, so its first schedule
    // equals the first one made above. The second schedule of the first Application differs
    // because the draws go on from where the first one stopped.
    ScriptedServices otherServices;
    Application restarted(otherServices, "/");
    restarted.tournament() = app.tournament();
    restarted.randomSchedule();
    ASSERT_EQ(services.printWindows.size(), 2u);
    ASSERT_EQ(otherServices.printWindows.size(), 1u);
    EXPECT_EQ(otherServices.printWindows[0].lines, services.printWindows[0].lines);
    EXPECT_NE(services.printWindows[1].lines, services.printWindows[0].lines);
}

// The whole text has to be a whole number, though a blank in front is accepted: "12pt", "1.5" and
// an empty box fall back to 10. Numbers outside the range 1 to 400 are moved to the nearer end, so
// "-3" gives 1 and "9999" gives 400.
TEST(PrintWindow, FontSizeFromTheBox) {
    const struct {
        const char* text;
        int32_t size;
    } cases[] = {{"14", 14}, {"10", 10}, {"", 10},      {"12pt", 10}, {"1.5", 10},
                 {"0", 1},   {"-3", 1},  {"9999", 400}, {" 8", 8}};
    for (const auto& c : cases)
        EXPECT_EQ(printFontSizeFromText(c.text), c.size) << c.text;
}

} // namespace
} // namespace velk::testing
