/*
 * Closes the frame's child windows before it opens the entry windows, since closing last would
 * take the new ones with it.
 */
#include "shell/child_windows.h"

namespace velk {

void reopenWindows(const Tournament& tournament, Services& services) {
    services.closeChildWindows();
    services.openChildWindow(ChildWindow::GameEntry);
    services.openChildWindow(ChildWindow::RosterEntry);
    if (tournament.format.useDivisions != 0) services.openChildWindow(ChildWindow::DivisionsEntry);
}

} // namespace velk
