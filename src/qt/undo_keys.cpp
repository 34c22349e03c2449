#include "undo_keys.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace velk {

namespace {

// The line edit a widget types into: itself, or the box inside a spin box or editable list.
QLineEdit* lineEditOf(QObject* widget) {
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit;
    if (auto* list = qobject_cast<QComboBox*>(widget)) return list->lineEdit();
    if (widget->inherits("QAbstractSpinBox")) return widget->findChild<QLineEdit*>();
    return nullptr;
}

// Whether the widget has typing of its own to undo (undo) or redo (!undo).
bool hasOwnStep(QObject* widget, bool undo) {
    if (QLineEdit* edit = lineEditOf(widget))
        return !edit->isReadOnly() && (undo ? edit->isUndoAvailable() : edit->isRedoAvailable());
    QTextDocument* document = nullptr;
    if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) document = plain->document();
    if (auto* rich = qobject_cast<QTextEdit*>(widget)) document = rich->document();
    if (document) return undo ? document->isUndoAvailable() : document->isRedoAvailable();
    return false;
}

bool isShortcutOf(const QAction* action, const QKeyEvent* key) {
    if (!action) return false;
    const QKeySequence pressed(key->keyCombination());
    for (const QKeySequence& sequence : action->shortcuts())
        if (sequence.matches(pressed) == QKeySequence::ExactMatch) return true;
    return false;
}

class UndoKeys : public QObject {
  public:
    UndoKeys(QObject* owner, QAction* undo, QAction* redo)
        : QObject(owner), m_undo(undo), m_redo(redo) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool undo = isShortcutOf(m_undo, key);
        if (!undo && !isShortcutOf(m_redo, key)) return false;
        if (hasOwnStep(watched, undo)) return false;
        // Not taken by the box: the shortcut goes to the frame's Undo or Redo.
        event->ignore();
        return true;
    }

  private:
    QPointer<QAction> m_undo;
    QPointer<QAction> m_redo;
};

} // namespace

void routeUndoKeys(QObject* owner, QAction* undo, QAction* redo) {
    qApp->installEventFilter(new UndoKeys(owner, undo, redo));
}

} // namespace velk
