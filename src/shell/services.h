// What the application asks of the desktop platform. Core logic never opens a window itself:
// the Qt layer implements this interface, tests implement a scripted one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace velk {

namespace ui {
class Form;
}

// The kinds of child window the frame creates from the tournament.
enum class ChildWindow { GameEntry, RosterEntry, DivisionsEntry };

class Services {
  public:
    virtual ~Services() = default;

    // A modal message box with one OK button.
    virtual void showMessage(const std::string& text, const std::string& caption) = 0;
    // The confirmation dialog ("Are you sure?"); the second line "You have unsaved data that
    // may be lost." shows only when asked for. True for OK.
    virtual bool confirm(bool showUnsavedLine) = 0;
    // The main window's caption.
    virtual void setCaption(const std::string& caption) = 0;

    // The frame's child windows: how many are open, closing them all, and creating one (which
    // reads the tournament as it is at that moment) and showing it.
    virtual int childWindowCount() = 0;
    virtual void closeChildWindows() = 0;
    virtual void openChildWindow(ChildWindow kind) = 0;

    // The auto-save timer: its period and whether it runs.
    virtual void setAutoSaveInterval(int64_t milliseconds) = 0;
    virtual void setAutoSaveEnabled(bool enabled) = 0;

    // Shows a dialog modally and returns once it is closed; the form's modal result tells
    // how (None when the user dismissed it without OK or Cancel).
    virtual void showModal(ui::Form& form) = 0;
    // Shows a dialog without blocking the other windows; the platform keeps it until the
    // form asks to be closed.
    virtual void showModeless(std::unique_ptr<ui::Form> form) = 0;
};

} // namespace velk
