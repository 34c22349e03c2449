// A push button of VELK's own windows: named for the tests and the accessibility tools, with
// its tip, and never the default button (Enter belongs to the window's own default).
#pragma once

#include <QPushButton>

namespace velk {

inline QPushButton* dialogButton(const char* name, const char* caption, const char* tip) {
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setAutoDefault(false);
    return b;
}

} // namespace velk
