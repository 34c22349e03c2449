// Work started from a widget's signal (a menu command, a typed character, a click) runs inside
// Qt's event loop, which must never see an exception: an error that no handler expected is
// shown over the window it came from, and the program goes on.
#pragma once

#include <QMessageBox>
#include <QString>
#include <QWidget>

#include <exception>

namespace velk {

template <class Work> void runGuarded(QWidget* parent, Work&& work) noexcept {
    try {
        work();
    } catch (const std::exception& error) {
        QMessageBox::critical(parent, "VELK", QString::fromLocal8Bit(error.what()));
    } catch (...) {
        QMessageBox::critical(parent, "VELK", "An unexpected error stopped the command.");
    }
}

} // namespace velk
