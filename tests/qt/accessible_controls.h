// What a screen reader or an automation tool finds in a window: every control a user can act
// on, with the name and description the accessibility interface gives it. The GUI tests use
// it to hold every window to two rules: no control without a name, and no two controls of one
// window with the same name.
#pragma once

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <QWidget>

#include <map>
#include <vector>

namespace velk::testing {

struct AccessibleControl {
    QWidget* widget;
    QString name;
    QString description;
};

// The roles of the controls a user acts on (as opposed to labels, panels and scroll bars).
inline bool actsOn(QAccessible::Role role) {
    switch (role) {
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::SpinBox:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::Slider:
    case QAccessible::PageTabList:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
        return true;
    default:
        return false;
    }
}

// The controls of the window, its own widget included, in creation order. Parts that belong
// to a control (the line edit inside a spin box or a combo box) are the control's; menus are
// looked at on their own. `skip` leaves out a child and everything inside it (the frame's
// document area, whose windows are checked one by one).
inline std::vector<AccessibleControl> accessibleControls(QWidget* window, QWidget* skip = nullptr) {
    std::vector<AccessibleControl> controls;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        if (qobject_cast<QMenu*>(w) || qobject_cast<QMenuBar*>(w)) continue;
        bool inside = false;
        for (QWidget* p = w->parentWidget(); p && p != window->parentWidget(); p = p->parentWidget())
            if (qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QComboBox*>(p) || p == skip ||
                qobject_cast<QMenu*>(p))
                inside = true;
        if (inside || w == skip) continue;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        if (!a || !actsOn(a->role())) continue;
        controls.push_back({w, a->text(QAccessible::Name), a->text(QAccessible::Description)});
    }
    return controls;
}

// What breaks the two rules in the window: a line for each nameless control and for each name
// that two controls share; empty when the window keeps them.
inline QStringList accessibilityProblems(QWidget* window, QWidget* skip = nullptr) {
    QStringList problems;
    std::map<QString, QStringList> byName;
    const QString where = window->objectName().isEmpty() ? QString(window->metaObject()->className())
                                                         : window->objectName();
    for (const AccessibleControl& c : accessibleControls(window, skip)) {
        const QString what = QString("%1 %2 (%3)")
                                 .arg(where, c.widget->objectName(),
                                      c.widget->metaObject()->className());
        if (c.name.trimmed().isEmpty())
            problems << what + ": no name";
        else
            byName[c.name] << c.widget->objectName();
    }
    for (const auto& [name, holders] : byName)
        if (holders.size() > 1)
            problems << QString("%1: \"%2\" names %3").arg(where, name, holders.join(", "));
    return problems;
}

// The menu items of the menu bar, every submenu included, that have no text.
inline QStringList namelessMenuItems(QMenuBar* bar) {
    QStringList problems;
    std::vector<QMenu*> menus;
    for (QAction* a : bar->actions()) {
        if (a->text().remove('&').trimmed().isEmpty()) problems << "a menu without a title";
        if (a->menu()) menus.push_back(a->menu());
    }
    while (!menus.empty()) {
        QMenu* menu = menus.back();
        menus.pop_back();
        for (QAction* a : menu->actions()) {
            if (a->isSeparator()) continue;
            if (a->text().remove('&').trimmed().isEmpty())
                problems << menu->title() + ": an item without a name (" + a->objectName() + ")";
            if (a->menu()) menus.push_back(a->menu());
        }
    }
    return problems;
}

} // namespace velk::testing
