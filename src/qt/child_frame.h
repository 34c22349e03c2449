// Every child window of the frame goes into the area through here, so that all of them
// behave alike: Ctrl+W stays Full Web Report everywhere, and a child window closes with
// Window > Close Window (Ctrl+F4) or its close button.
#pragma once

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace velk {

// Adds the window (a content widget, or a sub-window made for it) to the area and returns
// its sub-window, not yet shown.
QMdiSubWindow* addChildWindow(QMdiArea* area, QWidget* window);

} // namespace velk
