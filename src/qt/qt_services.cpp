#include "qt_services.h"

#include "confirm_dialog.h"
#include "entry_windows.h"
#include "form_dialog.h"
#include "shell/application.h"
#include "ui/form.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <climits>

namespace velk {

void QtServices::showMessage(const std::string& text, const std::string& caption) {
    // The text may name a team: bytes shown as every name is shown.
    QMessageBox box(QMessageBox::NoIcon, shownText(caption), shownText(text), QMessageBox::Ok,
                    m_window);
    if (caption == "Error" || caption == "Failure") box.setIcon(QMessageBox::Critical);
    if (caption == "Warning") box.setIcon(QMessageBox::Warning);
    box.exec();
}

bool QtServices::confirm(bool showUnsavedLine) {
    TConfirm dialog(m_window); // a fresh dialog each time it is asked
    return dialog.ask(showUnsavedLine);
}

bool QtServices::ask(const std::string& question, const std::string& caption) {
    QMessageBox box(QMessageBox::Question, shownText(caption), shownText(question),
                    QMessageBox::Yes | QMessageBox::No, m_window);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void QtServices::setCaption(const std::string& caption) {
    if (m_window) m_window->setWindowTitle(QString::fromStdString(caption));
}

QMdiArea* QtServices::mdiArea() const {
    return m_window ? m_window->findChild<QMdiArea*>() : nullptr;
}

int QtServices::childWindowCount() {
    QMdiArea* mdi = mdiArea();
    return mdi ? int(mdi->subWindowList().size()) : 0;
}

void QtServices::closeChildWindows() {
    QMdiArea* mdi = mdiArea();
    if (!mdi) return;
    for (QMdiSubWindow* child : mdi->subWindowList()) {
        if (auto* entry = dynamic_cast<EntrySubWindow*>(child)) entry->release();
        mdi->removeSubWindow(child);
        // Later: a handler of the window may be what asked for the close.
        child->deleteLater();
    }
}

void QtServices::openChildWindow(ChildWindow kind) {
    QMdiArea* mdi = mdiArea();
    if (!mdi || !m_app) return;
    openEntryWindow(mdi, kind, m_app->tournament(), *this);
}

QTimer* QtServices::autoSaveTimer() {
    // The frame's own timer when it has one: the frame runs the auto-save on its ticks.
    if (!m_autoSave && m_window)
        m_autoSave = m_window->findChild<QTimer*>("Timer1", Qt::FindDirectChildrenOnly);
    if (!m_autoSave) {
        m_autoSave = new QTimer(m_window);
        m_autoSave->setObjectName("Timer1");
        m_autoSave->setInterval(600000);
    }
    return m_autoSave;
}

void QtServices::setAutoSaveInterval(int64_t milliseconds) {
    autoSaveTimer()->setInterval(int(std::clamp<int64_t>(milliseconds, 1, INT_MAX)));
}

void QtServices::setAutoSaveEnabled(bool enabled) {
    if (enabled)
        autoSaveTimer()->start();
    else
        autoSaveTimer()->stop();
}

void QtServices::showModal(ui::Form& form) {
    FormDialog dialog(form, m_window);
    dialog.exec();
}

void QtServices::showModeless(std::unique_ptr<ui::Form> form) {
    ui::Form& shown = *form;
    auto* dialog = new FormDialog(shown, m_window, std::move(form));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

} // namespace velk
