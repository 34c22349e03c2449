// What the application asks of the desktop platform. Core logic never opens a window itself:
// the Qt layer implements this interface, tests implement a scripted one.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velk {

namespace ui {
class Form;
}

// The kinds of child window the frame creates from the tournament.
enum class ChildWindow { GameEntry, RosterEntry, DivisionsEntry };

// The two file dialogs: one picks a file to read, the other a file to write.
enum class FileDialog { Open, Save };

// The frame's own commands, which act on windows and the printer rather than the tournament.
enum class FrameCommand { Tile, Cascade, ArrangeIcons, PrintSetup, HelpContents, About, Exit };

// Work that may run long (a schedule search). The platform shows progress with a Cancel button
// once the work has taken about half a second; the work polls cancelled(), which also keeps
// the windows painted. The progress ends when the object is destroyed.
class LongWork {
  public:
    virtual ~LongWork() = default;
    virtual bool cancelled() = 0;
};

class Services {
  public:
    virtual ~Services() = default;

    // A modal message box with one OK button.
    virtual void showMessage(const std::string& text, const std::string& caption) = 0;
    // The confirmation dialog ("Are you sure?"); the second line "You have unsaved data that
    // may be lost." shows only when asked for. True for OK.
    virtual bool confirm(bool showUnsavedLine) = 0;
    // A question with Yes and No buttons; true for Yes.
    virtual bool ask(const std::string& question, const std::string& caption) = 0;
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

    // Asks for a path with the open or the save dialog, titled `title`, opening at
    // `initialPath` (a folder, or a file whose folder and name are shown). Nothing when the
    // user cancels.
    virtual std::optional<std::string> choosePath(FileDialog kind, const std::string& title,
                                                  const std::string& initialPath) = 0;

    // Opens a further print window captioned `title` holding the lines, at the font size
    // `printFontSize`. The window writes the size the user sets back into printFontSize, so
    // the setting must outlive every print window.
    virtual void openPrintWindow(const std::string& title, const std::vector<std::string>& lines,
                                 int32_t& printFontSize) = 0;

    virtual void runFrameCommand(FrameCommand command) = 0;

    virtual std::unique_ptr<LongWork> beginLongWork(const std::string& label) = 0;
};

} // namespace velk
