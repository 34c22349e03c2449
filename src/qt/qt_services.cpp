#include "qt_services.h"

#include "confirm_dialog.h"
#include "ui/form.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <map>

namespace velk {

namespace {
QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

QStringList toQt(const std::vector<std::string>& strings) {
    QStringList list;
    for (const auto& s : strings)
        list << qs(s);
    return list;
}

std::vector<std::string> fromQt(const QStringList& list) {
    std::vector<std::string> strings;
    for (const auto& s : list)
        strings.push_back(s.toStdString());
    return strings;
}

// A plain dialog for any form: one widget per element, named after it, laid out in order
// inside its panel or page. What the user does goes to the form; every change of the form
// updates its widget with the widget's signals blocked, so nothing echoes back.
class FormDialog : public QDialog, public ui::FormObserver {
  public:
    FormDialog(ui::Form& form, QWidget* parent, std::unique_ptr<ui::Form> owned = {})
        : QDialog(parent), m_owned(std::move(owned)), m_form(form) {
        setWindowTitle(qs(form.caption()));
        m_layouts[""] = new QVBoxLayout(this);
        for (const auto& element : form.elements())
            add(*element);
        form.addObserver(this);
    }
    ~FormDialog() override { m_form.removeObserver(this); }

    void elementChanged(const ui::Element& element, ui::Aspect) override { refresh(element); }
    void formClosed(const ui::Form& form) override {
        done(form.modalResult() == ui::ModalResult::Ok ? Accepted : Rejected);
    }

  private:
    void add(const ui::Element& e) {
        using ui::ElementKind;
        const std::string name = e.name();
        QWidget* widget = nullptr;
        switch (e.kind()) {
        case ElementKind::Edit: {
            auto* edit = new QLineEdit;
            if (e.passwordChar()) edit->setEchoMode(QLineEdit::Password);
            connect(edit, &QLineEdit::textEdited, this, [this, name](const QString& text) {
                if (!m_form.type(name, text.toStdString())) refresh(m_form.element(name));
            });
            widget = edit;
            break;
        }
        case ElementKind::DropDownList: {
            auto* list = new QComboBox;
            connect(list, &QComboBox::activated, this, [this, name](int index) {
                if (!m_form.pick(name, index)) refresh(m_form.element(name));
            });
            widget = list;
            break;
        }
        case ElementKind::CheckBox:
        case ElementKind::RadioButton: {
            QAbstractButton* box = e.kind() == ElementKind::CheckBox
                                       ? static_cast<QAbstractButton*>(new QCheckBox)
                                       : new QRadioButton;
            box->setAutoExclusive(false); // the form keeps radio buttons exclusive
            connect(box, &QAbstractButton::clicked, this, [this, name] {
                m_form.click(name);
                refresh(m_form.element(name));
            });
            widget = box;
            break;
        }
        case ElementKind::Label:
            widget = new QLabel;
            break;
        case ElementKind::Button: {
            auto* button = new QPushButton;
            connect(button, &QPushButton::clicked, this, [this, name] { m_form.click(name); });
            widget = button;
            break;
        }
        case ElementKind::Memo: {
            auto* memo = new QPlainTextEdit;
            connect(memo, &QPlainTextEdit::textChanged, this, [this, name, memo] {
                QStringList lines = memo->toPlainText().split('\n');
                if (lines.size() == 1 && lines[0].isEmpty()) lines.clear();
                m_form.typeLines(name, fromQt(lines));
            });
            widget = memo;
            break;
        }
        case ElementKind::Panel: {
            auto* group = new QGroupBox;
            m_layouts[name] = new QVBoxLayout(group);
            widget = group;
            break;
        }
        case ElementKind::PageControl: {
            auto* tabs = new QTabWidget;
            connect(tabs, &QTabWidget::currentChanged, this,
                    [this, name](int index) { m_form.pick(name, index); });
            widget = tabs;
            break;
        }
        case ElementKind::Page:
            widget = new QWidget;
            m_layouts[name] = new QVBoxLayout(widget);
            break;
        }
        widget->setObjectName(qs(name));
        m_widgets[name] = widget;
        auto* tabs = qobject_cast<QTabWidget*>(m_widgets.count(e.parent()) ? m_widgets[e.parent()]
                                                                           : nullptr);
        if (e.kind() == ui::ElementKind::Page && tabs) {
            QSignalBlocker blocker(tabs);
            tabs->addTab(widget, qs(e.caption()));
        } else {
            const auto layout = m_layouts.find(e.parent());
            (layout == m_layouts.end() ? m_layouts[""] : layout->second)->addWidget(widget);
        }
        refresh(e);
    }

    void refresh(const ui::Element& e) {
        QWidget* widget = m_widgets[e.name()];
        QSignalBlocker blocker(widget);
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            if (edit->text() != qs(e.text())) edit->setText(qs(e.text()));
        } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
            const QStringList items = toQt(e.items());
            QStringList shown;
            for (int i = 0; i < list->count(); ++i)
                shown << list->itemText(i);
            if (shown != items) {
                list->clear();
                list->addItems(items);
            }
            list->setCurrentIndex(e.selectedIndex());
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            button->setText(qs(e.caption()));
            button->setChecked(e.checked());
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            label->setText(qs(e.caption()));
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) {
            const QString text = toQt(e.lines()).join('\n');
            if (memo->toPlainText() != text) memo->setPlainText(text);
        } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            group->setTitle(qs(e.caption()));
        } else if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
            if (e.selectedIndex() >= 0) tabs->setCurrentIndex(e.selectedIndex());
        }
        widget->setEnabled(e.enabled());
        if (e.kind() != ui::ElementKind::Page) widget->setVisible(e.visible());
        if (!e.tabStop()) widget->setFocusPolicy(Qt::ClickFocus);
    }

    std::unique_ptr<ui::Form> m_owned; // a modeless dialog owns its form
    ui::Form& m_form;
    std::map<std::string, QWidget*> m_widgets;
    std::map<std::string, QBoxLayout*> m_layouts;
};
} // namespace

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
        mdi->removeSubWindow(child);
        child->deleteLater();
    }
}

void QtServices::openChildWindow(ChildWindow kind) {
    // Until the entry windows have their widgets, the frame shows an empty child window of
    // the right name, so that the child-window list behaves.
    static const char* const names[] = {"TGameEntry", "TRosterEntry", "TDivisionsEntry"};
    static const char* const captions[] = {"Game Entry", "Roster Entry", "Divisions Entry"};
    QMdiArea* mdi = mdiArea();
    if (!mdi) return;
    auto* window = new QWidget;
    window->setObjectName(names[int(kind)]);
    window->setWindowTitle(captions[int(kind)]);
    mdi->addSubWindow(window)->show();
}

QTimer* QtServices::autoSaveTimer() {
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
