// Every command of the main window as data: the menus with their items, captions (with '&'
// before the mnemonic letter), shortcuts and handlers, and the toolbar's buttons with their
// hints. The frame builds its menu bar and toolbar from these tables, and the application
// runs a handler by its name (Application::runHandler), so that tests can walk the tables.
// A new command is one new row: its name, caption, shortcut, handler name and what it runs.
#pragma once

#include <span>
#include <string_view>

namespace velk {

class Application;

struct CommandItem {
    std::string_view name;     // the menu item's name, e.g. "NewTournament1"
    std::string_view caption;  // "&New Tournament..."; "-" for a separator
    std::string_view shortcut; // portable key text such as "Ctrl+N"; empty for none
    std::string_view handler;  // e.g. "NewTournament1Click"; empty for a separator
    void (*run)(Application&) = nullptr; // what the handler does; none for a separator
    // A command that does not store what the entry windows show first, nor becomes a step of
    // the history: the frame's own (windows, help, printer, Exit) and Undo and Redo.
    bool frameOnly = false;
    // A second shortcut for the same command ("Ctrl+Y" beside "Ctrl+Shift+Z"); may be empty.
    std::string_view alternateShortcut = {};
    // The submenu the item stands in (a CommandSubmenu's name), empty for the menu itself. The
    // items of one submenu stand together; the submenu takes the place of its first item.
    std::string_view submenu = {};

    bool separator() const { return caption == "-"; }
};

struct CommandMenu {
    std::string_view name;    // e.g. "File"
    std::string_view caption; // "&File"
    std::span<const CommandItem> items;
};

// A submenu of a menu: File > Export.
struct CommandSubmenu {
    std::string_view name;    // e.g. "Export1"
    std::string_view caption; // "Expor&t"
};

struct ToolButton {
    std::string_view name;    // e.g. "FileNewBtn"
    std::string_view hint;    // shown on hover
    std::string_view handler; // the handler of the menu command it stands for
};

// The menus in menu-bar order, each with its items in menu order.
std::span<const CommandMenu> commandMenus();

// The submenus the items name; nullptr for a name no submenu has.
const CommandSubmenu* commandSubmenu(std::string_view name);

// The toolbar's buttons from left to right.
std::span<const ToolButton> toolbarButtons();

// The handler of each tick of the main window's auto-save timer.
inline constexpr std::string_view kTimerHandler = "Timer1Timer";

} // namespace velk
