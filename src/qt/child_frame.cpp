#include "child_frame.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace velk {

QMdiSubWindow* addChildWindow(QMdiArea* area, QWidget* window) {
    QMdiSubWindow* child = area->addSubWindow(window);
    // The sub-window's own menu closes it with the desktop's Close keys, Ctrl+W among them
    // here; two owners make Qt run neither. Window > Close Window (Ctrl+F4) closes it instead.
    const QKeySequence frameReport(Qt::CTRL | Qt::Key_W);
    if (QMenu* menu = child->systemMenu())
        for (QAction* action : menu->actions())
            if (action->shortcuts().contains(frameReport)) action->setShortcuts({});
    return child;
}

} // namespace velk
