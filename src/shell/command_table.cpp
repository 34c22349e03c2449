#include "shell/command_table.h"

namespace velk {

namespace {

constexpr CommandItem kFile[] = {
    {"NewTournament1", "&New Tournament...", "Ctrl+N", "NewTournament1Click"},
    {"OpenTournament1", "&Open Tournament...", "Ctrl+O", "Open1Click"},
    {"ReadRosters1", "&Read Rosters...", "Ctrl+R", "ReadRosters1Click"},
    {"N1", "-", "", ""},
    {"SaveTournament1", "Save Tournament &As...", "Ctrl+A", "SaveAs1Click"},
    {"SaveTournament2", "&Save Tournament...", "Ctrl+S", "SaveTournament2Click"},
    {"ImportVELK1File1", "Import VELK 1 File...", "", "OpenVELK1File1Click"},
    {"ImportVELK2File1", "Import VELK 2 File...", "", "ImportVELK2File1Click"},
    {"ImportQBJFile1", "Import &QBJ File...", "", "ImportQBJFile1Click"},
    {"ExportQBJFile1", "Expor&t QBJ File...", "", "ExportQBJFile1Click"},
    {"MergeFiles1", "&Merge Files...", "", "MergeFiles1Click"},
    {"N2", "-", "", ""},
    {"CloseAll1", "&Close All", "", "CloseAll1Click"},
    {"PrintSetup1", "&Print Setup...", "", "PrintSetup1Click"},
    {"Exit1", "E&xit", "", "Exit1Click"},
};

constexpr CommandItem kOrdering[] = {
    {"SortGames2", "Sort &Games", "", "SortGames1Click"},
    {"SortTeams2", "Sort &Teams", "", "SortTeams1Click"},
    {"GroupRounds1", "Group &Rounds", "", "GroupRounds1Click"},
};

// "General..." has Ctrl+C: Ctrl+G belongs to QuickPrint Games.
constexpr CommandItem kSettings[] = {
    {"General1", "&General...", "Ctrl+C", "Options1Click"},
    {"FTP1", "&FTP...", "", "FTP1Click"},
    {"Reports2", "&Reports...", "", "Reports2Click"},
    {"Sorting1", "&Sorting...", "", "Sorting1Click"},
    {"Warnings1", "&Warnings...", "", "Warnings1Click"},
    {"Scheduling2", "S&cheduling...", "", "Scheduling2Click"},
    {"PacketNames1", "Packet Names...", "", "PacketNames1Click"},
};

constexpr CommandItem kReports[] = {
    {"FullReport1", "Full &Web Report...", "Ctrl+W", "FullReport1Click"},
    {"PosttoWeb1", "&Post to Web...", "Ctrl+P", "PosttoWeb1Click"},
    {"N4", "-", "", ""},
    {"QuickPrintTeams1", "QuickPrint &Teams", "Ctrl+T", "QuickPrintTeams1Click"},
    {"QuickPrintIndividuals1", "QuickPrint &Individuals", "Ctrl+I", "QuickPrintIndividuals1Click"},
    {"QuickPrintGames1", "QuickPrint &Games", "Ctrl+G", "QuickPrintGames1Click"},
};

constexpr CommandItem kScheduling[] = {
    {"RoundRobin1", "&Round Robin", "", "RoundRobin1Click"},
    {"SwissPairs1", "&Swiss Pairs", "", "SwissPairs1Click"},
    {"Random1", "R&andom", "", "Random1Click"},
};

constexpr CommandItem kWindow[] = {
    {"Tile1", "&Tile", "", "Tile1Click"},
    {"Cascade1", "&Cascade", "", "Cascade1Click"},
    {"ArrangeAll1", "&Arrange All", "", "ArrangeAll1Click"},
};

constexpr CommandItem kHelp[] = {
    {"Contents1", "&Contents...", "", "Contents1Click"},
    {"About2", "&About...", "", "About2Click"},
};

constexpr CommandMenu kMenus[] = {
    {"File", "&File", kFile},
    {"Edit1", "&Ordering", kOrdering},
    {"Options2", "&Settings", kSettings},
    {"Reports1", "&Reports", kReports},
    {"Scheduling1", "S&cheduling", kScheduling},
    {"Window1", "&Window", kWindow},
    {"Help2", "&Help", kHelp},
};

// The save button runs Save As: it always asks for a name.
constexpr ToolButton kToolbar[] = {
    {"FileNewBtn", "New Tournament", "NewTournament1Click"},
    {"FileOpenBtn", "Open Tournament", "Open1Click"},
    {"FileSaveBtn", "Save Tournament", "SaveAs1Click"},
    {"ReportBtn", "Full Report", "FullReport1Click"},
    {"PostBtn", "Post to Web", "PosttoWeb1Click"},
    {"HelpBtn", "Help", "Contents1Click"},
};

} // namespace

std::span<const CommandMenu> commandMenus() {
    return kMenus;
}

std::span<const ToolButton> toolbarButtons() {
    return kToolbar;
}

} // namespace velk
