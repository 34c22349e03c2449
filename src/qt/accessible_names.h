// Names for screen readers and automation tools: the table each window keeps of its controls'
// names beside its layout (forms and the windows that are not forms alike), and the names of
// the parts Qt adds inside some widgets.
#pragma once

#include <span>

class QWidget;

namespace velk {

// What a screen reader says of a control, found by its element or object name: its name
// ("Score, team A") and, where the name alone does not say it, what the control is for.
struct AccessibleText {
    const char* element;
    const char* name;
    const char* description = nullptr;
};

// Gives each control of the window named in the table (by object name) its accessible name
// and description; then names the parts Qt adds without a name: the corner button of a table
// ("Select all"), the clear button of a line edit ("Clear"), and the buttons that show the
// commands a too narrow menu bar or toolbar cannot ("More menus", "More toolbar commands").
void nameWindowControls(QWidget* window, std::span<const AccessibleText> texts);

// Makes a drop-down list's accessible name the one given to it ("Player, team A, row 3"),
// with the entry chosen as its value and its text and the list of entries as its child (Qt on
// Linux reads a list's name from the entry chosen); and makes the frame's work area show the
// start page among its children. Installed once, by the first window made.
void installAccessibleFactory();

} // namespace velk
