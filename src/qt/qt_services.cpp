/*
 * Answers the core's requests for messages, questions, child windows, settings and the auto-save
 * timer with Qt widgets. Dialogs take m_window as their parent, and child windows are reached
 * through the QMdiArea looked up below it on each call. Until a window holding such an area is
 * set, requests about child windows do nothing or come back empty or zero. Questions block in
 * exec() and return the answer, with an empty optional where a cancel must differ from a value.
 */
#include "qt_services.h"

#include "choice_box.h"
#include "confirm_dialog.h"
#include "entry_windows.h"
#include "form_dialog.h"
#include "main_window.h"
#include "shell/application.h"
#include "ui/form.h"

#include "ui/pending_edits.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <climits>

namespace velk {

void QtServices::showMessage(const std::string& text, const std::string& caption,
                             MessageIcon icon) {
    // The text may name a team: bytes shown as every name is shown.
    QMessageBox box(QMessageBox::NoIcon, shownText(caption), shownText(text), QMessageBox::Ok,
                    m_window);
    // Without an explicit icon the caption decides, by exact match: "Error" gives the critical
    // icon, while "error" or any caption not listed leaves the box without one.
    switch (icon) {
    case MessageIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MessageIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case MessageIcon::None:
        if (caption == "Error" || caption == "Failure") box.setIcon(QMessageBox::Critical);
        if (caption == "Warning") box.setIcon(QMessageBox::Warning);
        break;
    }
    box.exec();
}

bool QtServices::confirm(bool showUnsavedLine) {
    TConfirm dialog(m_window); // a fresh dialog each time it is asked
    return dialog.ask(showUnsavedLine);
}

// The same dialog as confirm(), with its question replaced and the unsaved line always off.
bool QtServices::confirmAbout(const std::string& question) {
    TConfirm dialog(m_window);
    dialog.setQuestion(shownText(question));
    return dialog.ask(false);
}

// A caption given before the window is set is dropped, not kept for later.
void QtServices::setCaption(const std::string& caption) {
    if (m_window) m_window->setWindowTitle(QString::fromStdString(caption));
}

// The search goes through all descendants, so the area need not be a direct child of the window.
// Null means no window or no area, and callers must check for it.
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
    // subWindowList() returns a copy, so removing windows inside the loop does not disturb it.
    // Windows that are not entry windows fail the cast and are removed without release().
    for (QMdiSubWindow* child : mdi->subWindowList()) {
        if (auto* entry = dynamic_cast<EntrySubWindow*>(child)) entry->release();
        // Removal takes effect at once, so childWindowCount() is already 0 on return although the
        // objects still exist. It also takes away the parent, which leaves deleteLater() as the
        // only thing that frees the child.
        mdi->removeSubWindow(child);
        // Later: a handler of the window may be what asked for the close.
        child->deleteLater();
    }
}

// Like closeChildWindows(), but windows of other kinds, such as print windows, stay open.
void QtServices::closeEntryWindows() {
    QMdiArea* mdi = mdiArea();
    if (!mdi) return;
    for (QMdiSubWindow* child : mdi->subWindowList()) {
        auto* entry = dynamic_cast<EntrySubWindow*>(child);
        if (!entry) continue;
        entry->release();
        mdi->removeSubWindow(child);
        child->deleteLater();
    }
}

void QtServices::openChildWindow(ChildWindow kind) {
    QMdiArea* mdi = mdiArea();
    if (!mdi || !m_app) return;
    openEntryWindow(mdi, kind, m_app->tournament(), *this);
    // The day's typing starts in Game Entry: it stays in front of the windows opened with it.
    if (kind == ChildWindow::GameEntry) return;
    // Game Entry is recognised by the object name of its content, so renaming that widget breaks
    // this step. When it is not open, the loop changes nothing.
    for (QMdiSubWindow* child : mdi->subWindowList())
        if (child->widget() && child->widget()->objectName() == "TGameEntry") {
            mdi->setActiveSubWindow(child);
            break;
        }
}

QTimer* QtServices::autoSaveTimer() {
    // The frame's own timer when it has one: the frame runs the auto-save on its ticks.
    if (!m_autoSave && m_window)
        m_autoSave = m_window->findChild<QTimer*>("Timer1", Qt::FindDirectChildrenOnly);
    // The fallback timer ticks every 600000 ms, which is ten minutes, once something starts it.
    // Whichever timer is found or made first is kept, so the window must be set before the first
    // call if the frame's own timer is to be used.
    if (!m_autoSave) {
        m_autoSave = new QTimer(m_window);
        m_autoSave->setObjectName("Timer1");
        m_autoSave->setInterval(600000);
    }
    return m_autoSave;
}

// QTimer takes an int, so the value is clamped before the cast: 0 or a negative value becomes 1
// ms, and 3000000000 becomes 2147483647 instead of wrapping to a negative number.
void QtServices::setAutoSaveInterval(int64_t milliseconds) {
    autoSaveTimer()->setInterval(int(std::clamp<int64_t>(milliseconds, 1, INT_MAX)));
}

// Enabling a timer that already runs starts its interval again from zero.
void QtServices::setAutoSaveEnabled(bool enabled) {
    if (enabled)
        autoSaveTimer()->start();
    else
        autoSaveTimer()->stop();
}

std::vector<PendingEdits*> QtServices::pendingEdits() {
    std::vector<PendingEdits*> found;
    QMdiArea* mdi = mdiArea();
    if (!mdi) return found;
    // Two casts filter the windows: the content must be a FormWindow, and its form must also
    // implement PendingEdits. The pointers are borrowed from the open windows, so use them before
    // a window closes.
    for (QMdiSubWindow* child : mdi->subWindowList()) {
        auto* content = dynamic_cast<FormWindow*>(child->widget());
        if (!content) continue;
        if (auto* edits = dynamic_cast<PendingEdits*>(&content->form())) found.push_back(edits);
    }
    return found;
}

void QtServices::tournamentChanged(const std::string& step) {
    // The step is recorded first, so that the command states are worked out with it already in
    // place.
    if (m_app) m_app->recordStep(step);
    if (auto* frame = qobject_cast<TMainForm*>(m_window)) frame->refreshCommandStates();
}

SaveChoice QtServices::askSaveChanges(const std::string& name, const std::string& note) {
    QString text = "Save the changes to " + shownText(name) + "?";
    QMessageBox box(QMessageBox::Warning, "VELK", text,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, m_window);
    box.setObjectName("SaveChangesBox");
    box.setInformativeText(note.empty() ? QString("Your changes will be lost if you don't save them.")
                                        : shownText(note));
    box.setDefaultButton(QMessageBox::Save);
    // Alt and a letter press each button, as in every dialog of the frame.
    box.button(QMessageBox::Save)->setText("&Save");
    box.button(QMessageBox::Discard)->setText("&Discard");
    box.button(QMessageBox::Cancel)->setText("&Cancel");
    // Escape and the box's close button count as Cancel, so only a deliberate choice saves or
    // discards.
    switch (box.exec()) {
    case QMessageBox::Save:
        return SaveChoice::Save;
    case QMessageBox::Discard:
        return SaveChoice::Discard;
    default:
        return SaveChoice::Cancel;
    }
}

bool QtServices::askOkCancel(const std::string& text, const std::string& caption,
                             DefaultButton defaultButton) {
    QMessageBox box(QMessageBox::Question, shownText(caption), shownText(text),
                    QMessageBox::Ok | QMessageBox::Cancel, m_window);
    box.setObjectName("QuestionBox");
    // The default button is the one Enter presses, so a caller can make Cancel the answer to a
    // hasty key.
    box.setDefaultButton(defaultButton == DefaultButton::Cancel ? QMessageBox::Cancel
                                                                : QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok;
}

std::optional<int32_t> QtServices::askNumber(const std::string& text, const std::string& caption,
                                             int32_t initial, int32_t lowest, int32_t highest) {
    // On cancel getInt() hands back the initial value, so only this flag tells a cancel from an
    // accepted initial number.
    bool ok = false;
    const int number = QInputDialog::getInt(m_window, shownText(caption), shownText(text), initial,
                                            lowest, highest, 1, &ok);
    if (!ok) return std::nullopt;
    return int32_t(number);
}

std::optional<std::string> QtServices::askSecret(const std::string& text,
                                                 const std::string& caption) {
    QInputDialog box(m_window);
    box.setObjectName("SecretBox");
    box.setWindowTitle(shownText(caption));
    box.setLabelText(shownText(text));
    box.setTextEchoMode(QLineEdit::Password);
    // A cancel gives no value, while OK on an empty field gives an empty string: callers can tell
    // them apart.
    if (box.exec() != QDialog::Accepted) return std::nullopt;
    return box.textValue().toStdString();
}

std::optional<std::string> QtServices::askText(const std::string& text,
                                               const std::string& caption,
                                               const std::string& initial) {
    QInputDialog box(m_window);
    box.setObjectName("TextBox");
    box.setWindowTitle(shownText(caption));
    box.setLabelText(shownText(text));
    // The answer comes back as UTF-8, whatever bytes the initial text held.
    box.setTextValue(shownText(initial));
    if (box.exec() != QDialog::Accepted) return std::nullopt;
    return box.textValue().toStdString();
}

std::optional<int32_t> QtServices::chooseItem(const std::string& text, const std::string& caption,
                                              const std::vector<std::string>& items,
                                              int32_t current) {
    // Items are added in their given order, one entry each, duplicates and empty ones included, so
    // that a position in the list is also an index into items.
    QStringList shown;
    for (const std::string& item : items)
        shown << shownText(item);
    const std::optional<int> chosen =
        chooseFromList(m_window, shownText(caption), shownText(text), shown, current);
    if (!chosen) return std::nullopt;
    return int32_t(*chosen);
}

std::string QtServices::preference(const std::string& key, const std::string& fallback) {
    // A default QSettings takes its place from the application's organization and application
    // names, which must be set before the first use.
    const QSettings settings;
    return settings.value(QString::fromStdString(key), QString::fromStdString(fallback))
        .toString()
        .toStdString();
}

void QtServices::setPreference(const std::string& key, const std::string& value) {
    QSettings settings;
    settings.setValue(QString::fromStdString(key), QString::fromStdString(value));
}

std::string QtServices::dataFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // The path is returned in the file system's encoding, as choosePath() does, and the folder is
    // not created here.
    return QFile::encodeName(folder.isEmpty() ? QDir::homePath() : folder).toStdString();
}

void QtServices::showModal(ui::Form& form) {
    // The form stays the caller's: exec() returns only when the dialog is closed, so the form must
    // live that long.
    FormDialog dialog(form, m_window);
    dialog.exec();
}

void QtServices::showModeless(std::unique_ptr<ui::Form> form) {
    // The reference is taken before the pointer is moved. Moving it leaves the form at the same
    // address, so the reference stays good while the dialog receives the ownership, and closing
    // the dialog deletes it.
    ui::Form& shown = *form;
    auto* dialog = new FormDialog(shown, m_window, std::move(form));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

} // namespace velk
