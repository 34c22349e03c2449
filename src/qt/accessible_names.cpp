/*
 * Gives screen readers usable names for a window's controls, in two ways. Names from a window's
 * table are set straight on its widgets, and Qt's unnamed built-in buttons are then filled in from
 * a fixed list. Where a name is not enough, a factory registered with Qt supplies replacement
 * accessible objects for combo boxes and the MDI area. These objects keep no state of their own
 * and read the live widget at every query.
 */
#include "accessible_names.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QWidget>

namespace velk {

namespace {

// An entry is matched by object name if it has one, otherwise by class. The unused field is an
// empty string, not null, because the matching code reads its first character.
struct BuiltInPart {
    const char* objectName; // or empty, then the class
    const char* className;
    const char* name;
};

constexpr BuiltInPart kBuiltInParts[] = {
    {"", "QTableCornerButton", "Select all"},
    {"", "QLineEditIconButton", "Clear"},
    {"qt_menubar_ext_button", "", "More menus"},
    {"qt_toolbar_ext_button", "", "More toolbar commands"},
};

// A drop-down list as a screen reader sees it: its own name, the entry chosen as its value and
// as its text, the list of its entries as its child, and the actions that open that list.
class NamedComboBox : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit NamedComboBox(QWidget* w) : QAccessibleWidget(w, QAccessible::ComboBox) {}

    // Qt finds the text interface only through this cast. The static_cast matters: the second base
    // class lies at another address than this, and the void* returned can no longer be adjusted.
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override {
        // A list named "Player, team A, row 3" showing "Ana Ruiz" gives the first as its name and
        // the second as its value. Without a name of its own it gives "Ana Ruiz" for both.
        if (t == QAccessible::Name && !widget()->accessibleName().isEmpty())
            return widget()->accessibleName();
        if (t == QAccessible::Name || t == QAccessible::Value) return box()->currentText();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        // The state comes from the popup's view itself, so it holds however the list was opened or
        // closed.
        s.expanded = box()->view()->isVisible();
        return s;
    }
    QStringList actionNames() const override {
        // Both added actions do the same thing in doAction; whatever the base class offers is
        // passed on to it there.
        return QAccessibleWidget::actionNames() << showMenuAction() << pressAction();
    }
    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction())
            box()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }

    // The list of entries, open or not; its children are the entries.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(box()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == box()->view() ? 0 : -1;
    }

    // The text is the entry chosen, to be read, not typed.
    QString text(int startOffset, int endOffset) const override {
        // A length of -1 makes mid run to the end. For "Ana Ruiz", offsets 4 and 8 give "Ruiz",
        // and so do 4 and -1.
        return chosen().mid(startOffset, endOffset < 0 ? -1 : endOffset - startOffset);
    }
    int characterCount() const override { return int(chosen().size()); }
    // Nothing can be selected and there is no caret to move, so the queries report 0 and the
    // setters do nothing.
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // The whole text is one run without attributes, whichever offset is asked for.
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

  private:
    // The cast holds because the factory makes this object only for the class name QComboBox.
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
    QString chosen() const { return box()->currentText(); }
};

// The frame's work area as a screen reader sees it: the child windows and, while none is
// open, the start page, which Qt's own view of the area leaves out.
class WorkArea : public QAccessibleWidget {
  public:
    explicit WorkArea(QWidget* w) : QAccessibleWidget(w, QAccessible::Client) {}

    int childCount() const override { return int(shown().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> widgets = shown();
        return index >= 0 && index < widgets.size()
                   ? QAccessible::queryAccessibleInterface(widgets[index])
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // An object that is not a widget casts to null, which shown() never contains, so it gives
        // -1 as well.
        return child ? int(shown().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
    }

  private:
    // The count, the children and their indexes all come from this one filter, so they agree with
    // each other. The list is built anew at each call, as windows open, close and hide in between;
    // child() therefore checks its index against the current list.
    QList<QWidget*> shown() const {
        QList<QWidget*> widgets;
        for (QObject* o : static_cast<QMdiArea*>(widget())->viewport()->children())
            if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow() && w->isVisible())
                widgets << w;
        return widgets;
    }
};

QAccessibleInterface* velkAccessibleFactory(const QString& className, QObject* object) {
    // Returning null leaves the object to Qt's other factories and its own defaults. Qt asks for
    // the object's class first and then for its base classes, so subclasses of the two widgets are
    // covered too.
    if (!object || !object->isWidgetType()) return nullptr;
    if (className == QLatin1String("QComboBox"))
        return new NamedComboBox(static_cast<QWidget*>(object));
    if (className == QLatin1String("QMdiArea")) return new WorkArea(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

void installAccessibleFactory() {
    // A local static runs its initialiser once, so each later call does nothing.
    static const bool installed = [] {
        QAccessible::installFactory(velkAccessibleFactory);
        return true;
    }();
    (void)installed;
}

void nameWindowControls(QWidget* window, std::span<const AccessibleText> texts) {
    installAccessibleFactory();
    for (const AccessibleText& t : texts) {
        // findChild looks only below the window, so an entry for the window itself needs its own
        // test.
        auto* w = window->objectName() == QLatin1String(t.element)
                      ? window
                      : window->findChild<QWidget*>(QLatin1String(t.element));
        if (!w) continue;
        w->setAccessibleName(QString::fromUtf8(t.name));
        if (t.description) w->setAccessibleDescription(QString::fromUtf8(t.description));
    }
    // This pass comes after the table so that names given there win. It sees only the buttons that
    // exist by now, so the window has to be laid out first.
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!button->accessibleName().isEmpty()) continue;
        // inherits compares class names as text, which is needed because Qt keeps these button
        // classes out of its public headers.
        for (const BuiltInPart& part : kBuiltInParts)
            if (*part.objectName ? button->objectName() == QLatin1String(part.objectName)
                                 : button->inherits(part.className))
                button->setAccessibleName(part.name);
    }
}

} // namespace velk
