// The settings dialog: six pages of tournament settings (general, FTP, reports, sorting,
// warnings, scheduling), filled from the current settings and applied on OK.
#pragma once

#include "model/tournament.h"
#include "ui/services.h"
#include "ui/form.h"

namespace velk {

// Page numbers, in the order of the pages and of the Settings menu items.
enum SettingsPage : int {
    kPageGeneral = 0,
    kPageFtp = 1,
    kPageReports = 2,
    kPageSorting = 3,
    kPageWarnings = 4,
    kPageScheduling = 5,
};

class TExtraOptions : public ui::Form {
  public:
    TExtraOptions();

    // Selects the page and shows every setting in its control.
    void fill(const Tournament& tournament, int page);
    // Writes the controls back into the settings, in the dialog's documented order. The
    // divisions switch, when it changed while child windows are open, rebuilds them; the
    // auto-save check box sets the timer.
    // The password counts as typed for the host and user the dialog shows when it changed;
    // left as it was while the host or user changed, it is forgotten. A style sheet path
    // typed here is the user's choice of a file on this machine.
    void apply(Tournament& tournament, Services& services) const;

    // Why the dialog cannot take its file names: the message for the first page file name or
    // base file name that is not a plain file name; empty when all are.
    std::string refusedFileName() const;

  private:
    // The warning about plain FTP shows while FTP is the chosen protocol.
    void showPlainFtpWarning();
};

// Shows the dialog modally on the given page; applies it on OK and returns true. OK with a
// file name that is not a plain file name says why and keeps the dialog open. Cancel, or
// closing it without either button, changes nothing.
bool editSettings(Tournament& tournament, Services& services, int page);

} // namespace velk
