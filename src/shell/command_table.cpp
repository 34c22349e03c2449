/*
 * Holds the main window's menus and toolbar as constant tables and gives them out through three
 * small functions. A menu row that is not a separator pairs a handler name with a lambda, which
 * calls the Application, opens a dialog on its tournament and services, or passes a command on to
 * the frame. The item arrays are gathered in kMenus, rows refer to kSubmenus by name, and toolbar
 * buttons carry only the handler name of a menu row. These links are plain text, so a handler or
 * submenu renamed in one table must be renamed in the others. Nothing here changes at run time, so
 * the spans and pointers given out stay valid.
 */
#include "shell/command_table.h"

#include "dialogs/extra_options.h"
#include "entry/name_lists.h"
#include "shell/application.h"

namespace velk {

namespace {

// Rows that go through here also set frameOnly, so running them neither stores the entry windows
// first nor adds a history step. A new row that uses this helper needs the same flag.
void frame(Application& app, FrameCommand command) {
    app.services().runFrameCommand(command);
}

// One settings dialog serves six menu rows, which differ only in the page it opens on. The two
// keep calls run after every return, because nothing here looks at whether the dialog was
// accepted. They come after editSettings so that they work on what the dialog left behind.
void settings(Application& app, int page) {
    editSettings(app.tournament(), app.services(), page);
    app.keepAutoSaveInterval();
    app.keepPostingPaths();
}

// Fields are set by position: the false and {} before "Export1" only fill frameOnly and
// alternateShortcut to reach submenu. The four export rows must stay next to each other. Item
// names are no guide to what runs: SaveTournament1 is Save As, while SaveTournament2 is Save. The
// lambdas must capture nothing, or they would not convert to the plain function pointer in run.
constexpr CommandItem kFile[] = {
    {"NewTournament1", "&New Tournament...", "Ctrl+N", "NewTournament1Click",
     [](Application& a) { a.newTournament(); }},
    {"OpenTournament1", "&Open Tournament...", "Ctrl+O", "Open1Click",
     [](Application& a) { a.openTournament(); }},
    {"ReadRosters1", "&Read Rosters...", "Ctrl+R", "ReadRosters1Click",
     [](Application& a) { a.readRosters(); }},
    {"N1", "-", "", "", nullptr},
    {"SaveTournament1", "Save Tournament &As...", "Ctrl+A", "SaveAs1Click",
     [](Application& a) { a.saveTournamentAs(); }},
    {"SaveTournament2", "&Save Tournament...", "Ctrl+S", "SaveTournament2Click",
     [](Application& a) { a.saveTournament(); }},
    {"ImportVELK1File1", "Import VELK 1 File...", "", "OpenVELK1File1Click",
     [](Application& a) { a.importFirstGeneration(); }},
    {"ImportVELK2File1", "Import VELK 2 File...", "", "ImportVELK2File1Click",
     [](Application& a) { a.importSecondGeneration(); }},
    {"ImportQBJFile1", "Import &QBJ File...", "", "ImportQBJFile1Click",
     [](Application& a) { a.importQbjFile(); }},
    {"ExportQBJFile1", "&QBJ File...", "", "ExportQBJFile1Click",
     [](Application& a) { a.exportQbjFile(); }, false, {}, "Export1"},
    {"ExportGamesCSV1", "&Games as CSV...", "", "ExportGamesCSV1Click",
     [](Application& a) { a.exportCsv(CsvExport::Games); }, false, {}, "Export1"},
    {"ExportTeamsCSV1", "&Teams as CSV...", "", "ExportTeamsCSV1Click",
     [](Application& a) { a.exportCsv(CsvExport::Teams); }, false, {}, "Export1"},
    {"ExportIndividualsCSV1", "&Individuals as CSV...", "", "ExportIndividualsCSV1Click",
     [](Application& a) { a.exportCsv(CsvExport::Individuals); }, false, {}, "Export1"},
    {"ImportGames1", "Import &Games...", "", "ImportGames1Click",
     [](Application& a) { a.importGames(); }},
    {"ImportTeamsandRosters1", "Import Teams and Rost&ers...", "", "ImportTeamsandRosters1Click",
     [](Application& a) { a.importTeamsAndRosters(); }},
    {"WatchFolder1", "&Watch Folder for Room Files...", "", "WatchFolder1Click",
     [](Application& a) { a.watchFolder(); }},
    {"ImportPackets1", "Import Pac&kets...", "", "ImportPackets1Click",
     [](Application& a) { a.importPackets(); }},
    {"MergeFiles1", "&Merge Files...", "", "MergeFiles1Click",
     [](Application& a) { a.mergeFiles(); }},
    {"N2", "-", "", "", nullptr},
    {"CloseAll1", "&Close All", "", "CloseAll1Click", [](Application& a) { a.closeAll(); }},
    {"PrintSetup1", "&Print Setup...", "", "PrintSetup1Click",
     [](Application& a) { frame(a, FrameCommand::PrintSetup); }, true},
    {"PrintPreview1", "Print Pre&view...", "", "PrintPreview1Click",
     [](Application& a) { frame(a, FrameCommand::PrintPreview); }, true},
    {"Exit1", "E&xit", "", "Exit1Click", [](Application& a) { frame(a, FrameCommand::Exit); }, true},
};

// Undo and Redo name the step they act on in their captions (Application::undoCaption).
constexpr CommandItem kEdit[] = {
// They ask themselves about what the windows show (Application::undo), hence no store first.
    {"Undo1", "&Undo", "Ctrl+Z", "Undo1Click", [](Application& a) { a.undo(); }, true},
    {"Redo1", "&Redo", "Ctrl+Shift+Z", "Redo1Click", [](Application& a) { a.redo(); }, true,
     "Ctrl+Y"},
};

// No row sets frameOnly, so a sort first stores what the entry windows show and then counts as a
// history step. Two item names end in another number than their handlers: SortGames2 runs as
// SortGames1Click, so look rows up by handler text.
constexpr CommandItem kOrdering[] = {
    {"SortGames2", "Sort &Games", "", "SortGames1Click", [](Application& a) { a.sortGames(); }},
    {"SortTeams2", "Sort &Teams", "", "SortTeams1Click", [](Application& a) { a.sortTeams(); }},
    {"GroupRounds1", "Group &Rounds", "", "GroupRounds1Click",
     [](Application& a) { a.groupRounds(); }},
};

// "General..." has Ctrl+C: Ctrl+G belongs to QuickPrint Games.
constexpr CommandItem kSettings[] = {
    {"General1", "&General...", "Ctrl+C", "Options1Click",
     [](Application& a) { settings(a, kPageGeneral); }},
    {"FTP1", "&FTP...", "", "FTP1Click", [](Application& a) { settings(a, kPageFtp); }},
    {"Reports2", "&Reports...", "", "Reports2Click",
     [](Application& a) { settings(a, kPageReports); }},
    {"Sorting1", "&Sorting...", "", "Sorting1Click",
     [](Application& a) { settings(a, kPageSorting); }},
    {"Warnings1", "&Warnings...", "", "Warnings1Click",
     [](Application& a) { settings(a, kPageWarnings); }},
    {"Scheduling2", "S&cheduling...", "", "Scheduling2Click",
     [](Application& a) { settings(a, kPageScheduling); }},
    {"PacketNames1", "Packet Names...", "", "PacketNames1Click",
     [](Application& a) { PacketNames1Click(a.tournament(), a.services()); }},
};

// The phases window edits the phases step by step; Pools from Divisions is one step.
constexpr CommandItem kPhases[] = {
    {"Phases2", "&Phases...", "Ctrl+Shift+P", "Phases2Click",
     [](Application& a) {
         // The refusal comes first, and a true result ends the command before the window opens.
         // The text passed in names the command that was refused.
         if (!a.refusesPhaseChanges("Phases")) frame(a, FrameCommand::Phases);
     },
     true},
    {"PoolsfromDivisions1", "Pools from &Divisions", "", "PoolsfromDivisions1Click",
     [](Application& a) { a.poolsFromDivisions(); }},
    {"N6", "-", "", "", nullptr},
    {"NewfromFormat1", "New from &Format...", "", "NewfromFormat1Click",
     [](Application& a) { a.newFromFormat(); }},
    {"SchedulePhase1", "&Schedule Phase...", "", "SchedulePhase1Click",
     [](Application& a) { a.schedulePhase(); }},
    {"AdvanceTeams1", "&Advance Teams...", "", "AdvanceTeams1Click",
     [](Application& a) {
         // Same guard as for the phases window, under this command's own name. The row is
         // frameOnly, unlike Schedule Phase above it, which the application runs itself.
         if (!a.refusesPhaseChanges("Advance Teams")) frame(a, FrameCommand::AdvanceTeams);
     },
     true},
};

// The web and QuickPrint rows leave frameOnly false, so entries still on the screen are stored
// before the report is made and can be part of it.
constexpr CommandItem kReports[] = {
    {"FullReport1", "Full &Web Report...", "Ctrl+W", "FullReport1Click",
     [](Application& a) { a.fullWebReport(); }},
    {"PosttoWeb1", "&Post to Web...", "Ctrl+P", "PosttoWeb1Click",
     [](Application& a) { a.postToWeb(); }},
    {"N4", "-", "", "", nullptr},
    {"QuickPrintTeams1", "QuickPrint &Teams", "Ctrl+T", "QuickPrintTeams1Click",
     [](Application& a) { a.quickPrintTeams(); }},
    {"QuickPrintIndividuals1", "QuickPrint &Individuals", "Ctrl+I", "QuickPrintIndividuals1Click",
     [](Application& a) { a.quickPrintIndividuals(); }},
    {"QuickPrintGames1", "QuickPrint &Games", "Ctrl+G", "QuickPrintGames1Click",
     [](Application& a) { a.quickPrintGames(); }},
    {"QuickPrintFinal1", "QuickPrint &Final Standings", "", "QuickPrintFinal1Click",
     [](Application& a) { a.quickPrintFinal(); }},
    {"N7", "-", "", "", nullptr},
    // A window of its own over the tournament; opening it changes nothing.
    {"QuestionStatistics1", "&Question Statistics...", "Ctrl+Shift+Q", "QuestionStatistics1Click",
     [](Application& a) { frame(a, FrameCommand::QuestionStatistics); }, true},
};

// These are ordinary commands that change the tournament through the application, so frameOnly
// must stay false for them to be history steps.
constexpr CommandItem kScheduling[] = {
    {"RoundRobin1", "&Round Robin", "", "RoundRobin1Click", [](Application& a) { a.roundRobin(); }},
    {"SwissPairs1", "&Swiss Pairs", "", "SwissPairs1Click", [](Application& a) { a.swissPairs(); }},
    {"Random1", "R&andom", "", "Random1Click", [](Application& a) { a.randomSchedule(); }},
};

// Every command here goes to the frame and is frameOnly, so Tile or Cascade neither stores a
// half-typed entry nor adds an undo step. The toolbar's GamesBtn also names Games1Click, so that
// text must stay the same in both places.
constexpr CommandItem kWindow[] = {
    {"Games1", "&Games", "Ctrl+Shift+G", "Games1Click",
     [](Application& a) { frame(a, FrameCommand::Games); }, true},
    {"N5", "-", "", "", nullptr},
    {"Tile1", "&Tile", "", "Tile1Click", [](Application& a) { frame(a, FrameCommand::Tile); }, true},
    {"Cascade1", "&Cascade", "", "Cascade1Click",
     [](Application& a) { frame(a, FrameCommand::Cascade); }, true},
    {"ArrangeAll1", "&Arrange All", "", "ArrangeAll1Click",
     [](Application& a) { frame(a, FrameCommand::ArrangeIcons); }, true},
    {"CloseWindow1", "Cl&ose Window", "Ctrl+F4", "CloseWindow1Click",
     [](Application& a) { frame(a, FrameCommand::CloseWindow); }, true},
};

constexpr CommandItem kHelp[] = {
    {"Contents1", "&Contents...", "", "Contents1Click",
     [](Application& a) { frame(a, FrameCommand::HelpContents); }, true},
    {"About2", "&About...", "", "About2Click",
     [](Application& a) { frame(a, FrameCommand::About); }, true},
};

// Each array converts to a span that takes its length from the array, so a new row needs no count
// here. The order is that of the menu bar. Internal names do not follow the captions: EditMenu is
// the Edit menu, while Edit1 is Ordering.
constexpr CommandMenu kMenus[] = {
    {"File", "&File", kFile},
    {"EditMenu", "&Edit", kEdit},
    {"Edit1", "&Ordering", kOrdering},
    {"Options2", "&Settings", kSettings},
    {"Phases1", "Ph&ases", kPhases},
    {"Reports1", "&Reports", kReports},
    {"Scheduling1", "S&cheduling", kScheduling},
    {"Window1", "&Window", kWindow},
    {"Help2", "&Help", kHelp},
};

// The name must equal the submenu field of the rows it holds, here the export rows of kFile, or
// commandSubmenu finds no caption for them.
constexpr CommandSubmenu kSubmenus[] = {
    {"Export1", "Expor&t"},
};

// The save button runs Save As: it always asks for a name.
constexpr ToolButton kToolbar[] = {
    {"FileNewBtn", "New Tournament", "NewTournament1Click"},
    {"FileOpenBtn", "Open Tournament", "Open1Click"},
    {"FileSaveBtn", "Save Tournament", "SaveAs1Click"},
    {"UndoBtn", "Undo", "Undo1Click"},
    {"RedoBtn", "Redo", "Redo1Click"},
    {"GamesBtn", "Games", "Games1Click"},
    {"ReportBtn", "Full Report", "FullReport1Click"},
    {"PostBtn", "Post to Web", "PosttoWeb1Click"},
    {"HelpBtn", "Help", "Contents1Click"},
};

} // namespace

std::span<const CommandMenu> commandMenus() {
    return kMenus;
}

// Compares names exactly, case included: "Export1" gives the Export entry, "export1" gives
// nullptr. The loop variable has to stay a reference, since the result is the address of the
// table's own entry and the address of a copy would dangle.
const CommandSubmenu* commandSubmenu(std::string_view name) {
    for (const CommandSubmenu& submenu : kSubmenus)
        if (submenu.name == name) return &submenu;
    return nullptr;
}

// A button has no function of its own: ReportBtn names FullReport1Click, and the kReports row with
// that handler supplies fullWebReport.
std::span<const ToolButton> toolbarButtons() {
    return kToolbar;
}

} // namespace velk
