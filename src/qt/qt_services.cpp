#include "qt_services.h"

#include "confirm_dialog.h"

#include <QMessageBox>
#include <QWidget>

namespace velk {

void QtServices::showMessage(const std::string& text, const std::string& caption) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(caption),
                    QString::fromStdString(text), QMessageBox::Ok, m_window);
    if (caption == "Error" || caption == "Failure") box.setIcon(QMessageBox::Critical);
    if (caption == "Warning") box.setIcon(QMessageBox::Warning);
    box.exec();
}

bool QtServices::confirm(bool showUnsavedLine) {
    TConfirm dialog(m_window); // a fresh dialog each time it is asked
    return dialog.ask(showUnsavedLine);
}

void QtServices::setCaption(const std::string& caption) {
    if (m_window) m_window->setWindowTitle(QString::fromStdString(caption));
}

} // namespace velk
