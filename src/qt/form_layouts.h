// Where the widgets of each window stand. The binding creates the widgets; these functions
// place them in the window `host`, then fix the tab order.
#pragma once

#include <span>

class QLabel;
class QWidget;

namespace velk {

class FormBinding;
namespace ui {
class Form;
}

// The class name of the window the form is ("TGameEntry", "TExtraOptions"), used as the
// object name of its Qt window; empty for a form of no known kind.
const char* windowClassName(const ui::Form& form);

// Chooses the arrangement by the kind of window the form is; any other form gets its
// elements in one column.
void layOutForm(FormBinding& binding, QWidget* host);

void layOutGameEntry(FormBinding& binding, QWidget* host);
void layOutRosterEntry(FormBinding& binding, QWidget* host);
void layOutDivisionsEntry(FormBinding& binding, QWidget* host);
void layOutPacketNames(FormBinding& binding, QWidget* host);
void layOutTournamentOptions(FormBinding& binding, QWidget* host);
void layOutSettings(FormBinding& binding, QWidget* host);

// A box that holds a number: narrow, and as wide as the numbers it takes.
void makeNumberBox(QWidget* edit, int digits);

// The tip shown over an element's widget.
struct ElementTip {
    const char* element;
    const char* tip;
};
void setTips(FormBinding& binding, std::span<const ElementTip> tips);

// A label whose underlined letter, with Alt, takes the focus to `buddy`.
QLabel* buddyLabel(const char* text, QWidget* buddy);

} // namespace velk
