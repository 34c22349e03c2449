/*
 * Closes and reopens the entry windows through the services; closing comes first, so that no old
 * window remains beside the new ones.
 */
#include "ui/child_windows.h"

namespace velk {

void openEntryWindows(const Tournament& tournament, Services& services) {
    services.openChildWindow(ChildWindow::GameEntry);
    services.openChildWindow(ChildWindow::RosterEntry);
    if (tournament.format.useDivisions != 0) services.openChildWindow(ChildWindow::DivisionsEntry);
}

void reopenWindows(const Tournament& tournament, Services& services) {
    services.closeChildWindows();
    openEntryWindows(tournament, services);
}

} // namespace velk
