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
    void apply(Tournament& tournament, Services& services) const;
};

// Shows the dialog modally on the given page; applies it on OK and returns true. Cancel, or
// closing it without either button, changes nothing.
bool editSettings(Tournament& tournament, Services& services, int page);

} // namespace velk
