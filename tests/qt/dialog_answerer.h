// Answers the modal dialogs the program opens while a test drives it, the way a person at the
// screen would: every message box is read and closed with OK; any other modal dialog is handed
// to the next script in the queue (which ends it with a button of its own), or rejected when
// no script is left or the script left it open.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <deque>
#include <functional>

namespace velk::testing {

class DialogAnswerer : public QObject {
  public:
    using Script = std::function<void(QDialog*)>;
    struct Message {
        QString caption;
        QString text;
        bool operator==(const Message&) const = default;
    };

    DialogAnswerer() { qApp->installEventFilter(this); }
    ~DialogAnswerer() override { qApp->removeEventFilter(this); }
    DialogAnswerer(const DialogAnswerer&) = delete;
    DialogAnswerer& operator=(const DialogAnswerer&) = delete;

    std::deque<Script> scripts;
    std::vector<Message> messages;
    int dialogsSeen = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (event->type() != QEvent::Show || !dialog || !dialog->isModal()) return false;
        // Answered from the dialog's own event loop, once it is fully shown.
        QPointer<QDialog> shown = dialog;
        QTimer::singleShot(0, this, [this, shown] {
            if (shown && shown->isVisible()) answer(shown);
        });
        return false;
    }

  private:
    void answer(QDialog* dialog) {
        ++dialogsSeen;
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
            messages.push_back({box->windowTitle(), box->text()});
            if (box->buttons().size() == 1) {
                box->buttons().front()->click();
                return;
            }
            // A question: the next script answers it; without one, Cancel.
            if (scripts.empty()) {
                if (QAbstractButton* cancel = box->button(QMessageBox::Cancel)) cancel->click();
                return;
            }
        }
        if (scripts.empty()) {
            dialog->reject();
            return;
        }
        Script script = std::move(scripts.front());
        scripts.pop_front();
        QPointer<QDialog> open = dialog;
        script(dialog);
        // A script that failed part-way leaves its dialog open: close it, or the test waits.
        if (open && open->isVisible()) open->reject();
    }
};

} // namespace velk::testing
