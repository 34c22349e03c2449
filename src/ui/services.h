// What the application asks of the desktop platform. Core logic never opens a window itself:
// the Qt layer implements this interface, tests implement a scripted one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velk {

namespace ui {
class Form;
}
class PendingEdits;

// The answer to "Save changes to ...?" about a modified tournament.
enum class SaveChoice { Save, Discard, Cancel };

// The button of an OK/Cancel question that Enter presses.
enum class DefaultButton { Ok, Cancel };

// The kinds of child window the frame creates from the tournament.
enum class ChildWindow { GameEntry, RosterEntry, DivisionsEntry };

// The file dialogs: one picks a file to read, the other a file to write; the tournament's own
// pair offers VELK's tournament files first, and a name typed without an extension gets ".dat".
// Folder picks a folder.
enum class FileDialog { Open, Save, OpenTournament, SaveTournament, Folder };

// The files a dialog that picks many offers first: QBJ files (room files of the reader apps),
// or the reader apps' packet files.
enum class FileSet { Qbj, Packets };

// The sign a message box shows beside its text. None leaves it to the caption ("Error" and
// "Failure" are errors, "Warning" a warning).
enum class MessageIcon { None, Information, Warning };

// The frame's own commands, which act on windows and the printer rather than the tournament.
enum class FrameCommand {
    Tile,
    Cascade,
    ArrangeIcons,
    PrintSetup,
    PrintPreview,
    HelpContents,
    About,
    Exit,
    Games,
    QuestionStatistics,
    Phases,
    AdvanceTeams,
    CloseWindow,
    RoomWatch, // the window of the watched folder of room files
};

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
    virtual void showMessage(const std::string& text, const std::string& caption,
                             MessageIcon icon = MessageIcon::None) = 0;
    // The confirmation dialog ("Are you sure?"); the second line "You have unsaved data that
    // may be lost." shows only when asked for. True for OK.
    virtual bool confirm(bool showUnsavedLine) = 0;
    // The same confirmation with a question that names what it is about ("Delete game 12,
    // round 3: Alpha vs Beta?") above "Are you sure?".
    virtual bool confirmAbout(const std::string& question) = 0;
    // The main window's caption.
    virtual void setCaption(const std::string& caption) = 0;

    // The frame's child windows: how many are open, closing them all, and creating one (which
    // reads the tournament as it is at that moment) and showing it.
    virtual int childWindowCount() = 0;
    virtual void closeChildWindows() = 0;
    virtual void openChildWindow(ChildWindow kind) = 0;
    // Closes only the entry windows (game entry, roster entry, divisions), which hold positions
    // in the lists that a command is about to change in place (Merge Files, the Ordering
    // commands); the Games, Phases and print windows stay and follow the tournament.
    virtual void closeEntryWindows() = 0;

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

    // Asks for one or more files to read with the open dialog, offered by the kind of files
    // they are; none when the user cancels.
    virtual std::vector<std::string> choosePaths(const std::string& title,
                                                 const std::string& initialPath,
                                                 FileSet files) = 0;

    // Opens a further print window captioned `title` holding the lines, at the font size
    // `printFontSize`. The window writes the size the user sets back into printFontSize, so
    // the setting must outlive every print window. A report's window is given `rebuild`, which
    // makes its lines again from the tournament as it is then (none where the report no longer
    // can be made, as for a phase deleted since).
    using ReportLines = std::function<std::optional<std::vector<std::string>>()>;
    virtual void openPrintWindow(const std::string& title, const std::vector<std::string>& lines,
                                 int32_t& printFontSize, ReportLines rebuild = {}) = 0;
    // Every report's print window shows its report again, made anew; one whose text the
    // director edited keeps the edits.
    virtual void refreshReportWindows() = 0;

    virtual void runFrameCommand(FrameCommand command) = 0;

    virtual std::unique_ptr<LongWork> beginLongWork(const std::string& label) = 0;

    // The open entry windows whose edits the tournament may not hold yet, in window order.
    virtual std::vector<PendingEdits*> pendingEdits() = 0;
    // A window stored a change into the tournament (a game, a team, a division): it becomes
    // one step of the history, named `step` ("Store Game 12 (Round 3: Alpha vs Beta)"), and
    // the caption shows the modified state again.
    virtual void tournamentChanged(const std::string& step) = 0;

    // Asks whether to save the modified tournament `name` before going on: Save, Discard or
    // Cancel. `note` (may be empty) adds what will not be saved either way.
    virtual SaveChoice askSaveChanges(const std::string& name, const std::string& note) = 0;
    // A question with OK and Cancel; true for OK. Enter presses `defaultButton`: Cancel for a
    // question whose OK lets a file of this computer, or the password, go where the director
    // did not mean to send it (a style sheet named by a file from elsewhere, a server whose key
    // nobody checked), so that a reflexive Enter keeps it here.
    virtual bool askOkCancel(const std::string& text, const std::string& caption,
                             DefaultButton defaultButton = DefaultButton::Ok) = 0;
    // Asks for a secret (a key's passphrase) in a box that does not show what is typed;
    // nothing when the user cancels.
    virtual std::optional<std::string> askSecret(const std::string& text,
                                                 const std::string& caption) = 0;

    // Asks for a line of text, `initial` in the box at first; nothing when the user cancels.
    virtual std::optional<std::string> askText(const std::string& text, const std::string& caption,
                                               const std::string& initial) = 0;

    // Asks for a whole number from lowest to highest, `initial` in the box at first; nothing
    // when the user cancels.
    virtual std::optional<int32_t> askNumber(const std::string& text, const std::string& caption,
                                             int32_t initial, int32_t lowest, int32_t highest) = 0;

    // Asks for one of `items` from a list, `current` chosen at first: the index chosen, or
    // nothing when the user cancels.
    virtual std::optional<int32_t> chooseItem(const std::string& text, const std::string& caption,
                                              const std::vector<std::string>& items,
                                              int32_t current) = 0;

    // The user's preferences, kept between runs; `fallback` when never set.
    virtual std::string preference(const std::string& key, const std::string& fallback) = 0;
    virtual void setPreference(const std::string& key, const std::string& value) = 0;
    // The user's own data folder, for the recovery copy of a tournament without a file.
    virtual std::string dataFolder() = 0;
};

} // namespace velk
