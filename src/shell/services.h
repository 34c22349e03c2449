// What the application asks of the desktop platform. Core logic never opens a window itself:
// the Qt layer implements this interface, tests implement a scripted one.
#pragma once

#include <string>

namespace velk {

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
};

} // namespace velk
