// Finding a child window of the frame by the object name of its content, for the GUI tests.
#pragma once

#include <QMdiArea>
#include <QMdiSubWindow>

namespace velk::testing {

inline QMdiSubWindow* childNamed(QMdiArea* area, const char* name) {
    for (QMdiSubWindow* sub : area->subWindowList())
        if (sub->widget() && sub->widget()->objectName() == name) return sub;
    return nullptr;
}

} // namespace velk::testing
