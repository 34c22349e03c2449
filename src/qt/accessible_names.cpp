/*
 * Supplies accessible names in two ways: a factory that answers Qt's requests for a combo box's
 * accessible interface, and a pass over a finished window that sets names on its widgets. The pass
 * installs the factory first, then applies the caller's table, and last names Qt's own buttons
 * that are still nameless. A name the pass sets on a combo box is what the factory's interface
 * later reports.
 */
#include "accessible_names.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

namespace velk {

namespace {

struct BuiltInPart {
    const char* objectName; // or empty, then the class
    const char* className;
    const char* name;
};

// Each row fills one of the first two fields; the other is an empty string, not null, because the
// lookup reads its first character.
constexpr BuiltInPart kBuiltInParts[] = {
    {"", "QTableCornerButton", "Select all"},
    {"", "QLineEditIconButton", "Clear"},
    {"qt_menubar_ext_button", "", "More menus"},
    {"qt_toolbar_ext_button", "", "More toolbar commands"},
};

// A drop-down list as a screen reader sees it: its own name, the entry chosen as its value,
// and the actions that open its list.
class NamedComboBox : public QAccessibleWidget {
  public:
    explicit NamedComboBox(QWidget* w) : QAccessibleWidget(w, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        // Without a name of its own the list falls through to its current entry, for the name as
        // for the value.
        if (t == QAccessible::Name && !widget()->accessibleName().isEmpty())
            return widget()->accessibleName();
        if (t == QAccessible::Name || t == QAccessible::Value) return box()->currentText();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = box()->view()->isVisible();
        return s;
    }
    QStringList actionNames() const override {
        return QAccessibleWidget::actionNames() << showMenuAction() << pressAction();
    }
    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction())
            box()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }

  private:
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
};

// Qt asks with the class names up the inheritance chain, so subclasses of QComboBox can be served
// too. Null leaves other objects to Qt's remaining factories.
QAccessibleInterface* velkAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("QComboBox") && object && object->isWidgetType())
        return new NamedComboBox(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

void installAccessibleFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(velkAccessibleFactory);
        return true;
    }();
    (void)installed;
}

void nameWindowControls(QWidget* window, std::span<const AccessibleText> texts) {
    installAccessibleFactory();
    for (const AccessibleText& t : texts) {
        // findChild looks at descendants only, so the window's own object name is compared first.
        auto* w = window->objectName() == QLatin1String(t.element)
                      ? window
                      : window->findChild<QWidget*>(QLatin1String(t.element));
        if (!w) continue;
        w->setAccessibleName(QString::fromUtf8(t.name));
        if (t.description) w->setAccessibleDescription(QString::fromUtf8(t.description));
    }
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        // Names given by the table or elsewhere win over the built-in ones.
        if (!button->accessibleName().isEmpty()) continue;
        for (const BuiltInPart& part : kBuiltInParts)
            if (*part.objectName ? button->objectName() == QLatin1String(part.objectName)
                                 : button->inherits(part.className))
                button->setAccessibleName(part.name);
    }
}

} // namespace velk
