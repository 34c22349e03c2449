/*
 * Makes one Qt widget for each element of a form and keeps the two in step. A user's action goes
 * from the widget's signal or event to the form by element name; when the form refuses it,
 * refresh() puts the widget back to what the form holds. Changes in the form come back through the
 * observer methods, which write them to the widgets. While refresh() writes, it blocks the
 * widget's signals and raises m_refreshing, so that focus changes it causes reach the form only
 * afterwards. The form must outlive the binding.
 */
#include "form_binding.h"

#include "accessible_names.h"
#include "guarded_call.h"
#include "model/byte_text.h"
#include "model/number_text.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

namespace velk {

using ui::ElementKind;

QString shownText(const std::string& bytes) {
    return QString::fromStdString(displayUtf8(bytes));
}

// Bytes that are not shown as they are stored would be lost by converting the shown text back, so
// a text that still reads the same returns the stored bytes untouched.
std::string typedBytes(const QString& typed, const std::string& before) {
    if (typed == shownText(before)) return before;
    return typed.toStdString();
}

QString memoText(const std::vector<std::string>& lines) {
    QString text;
    for (const std::string& line : lines)
        text += shownText(line) + '\n';
    // Each line ends with a newline, the last one too, which lets memoLines tell no lines (empty
    // text) from one empty line (a single newline).
    return text;
}

std::vector<std::string> memoLines(const QString& text, const std::vector<std::string>& before) {
    QStringList shown = text.split('\n');
    // The empty piece after a final newline is no line: "a\nb\n" splits into "a", "b" and "", and
    // gives two lines. Empty text splits into one empty piece and gives none.
    if (shown.back().isEmpty()) shown.removeLast();
    std::vector<std::string> lines;
    lines.reserve(size_t(shown.size()));
    for (const QString& line : shown) {
        // A line still showing as one of the lines before keeps that line's bytes.
        // The line at the same position is tried first.
        const size_t at = lines.size();
        std::string bytes = line.toStdString();
        if (at < before.size() && shownText(before[at]) == line) {
            bytes = before[at];
        } else {
            for (const std::string& old : before)
                if (shownText(old) == line) {
                    bytes = old;
                    break;
                }
        }
        lines.push_back(std::move(bytes));
    }
    return lines;
}

namespace {
QStringList shownItems(const std::vector<std::string>& items) {
    QStringList list;
    for (const std::string& item : items)
        list << shownText(item);
    return list;
}

// Refreshing a widget must not run the handlers the user's own actions run.
class Refreshing {
  public:
    // A depth instead of a flag, so that the end of a nested refresh does not end the outer one.
    explicit Refreshing(int& depth) : m_depth(depth) { ++m_depth; }
    ~Refreshing() { --m_depth; }
    Refreshing(const Refreshing&) = delete;
    Refreshing& operator=(const Refreshing&) = delete;

  private:
    int& m_depth;
};
} // namespace

FormBinding::FormBinding(ui::Form& form, QWidget* host) : m_form(form) {
    installAccessibleFactory(); // before a screen reader first asks about the lists made here
    // Widgets are made in the form's order, and a page looks up its page control as it is made, so
    // the control has to come before its pages.
    for (const auto& element : form.elements())
        create(*element, host);
    for (const auto& element : form.elements())
        refresh(*element);
    // Observing starts last, when each element has a widget with its first values in it.
    form.addObserver(this);
}

FormBinding::~FormBinding() {
    m_form.removeObserver(this);
}

QWidget* FormBinding::widget(std::string_view name) const {
    const auto it = m_widgets.find(name);
    return it == m_widgets.end() ? nullptr : it->second;
}

// The widgets come in the form's element order.
std::vector<QWidget*> FormBinding::children(std::string_view parent) const {
    std::vector<QWidget*> found;
    for (const auto& e : m_form.elements())
        if (e->parent() == parent) found.push_back(widget(e->name()));
    return found;
}

// Compares the stored caption bytes, with any '&' or colon in them, and returns the first match in
// the form's order, or null.
QWidget* FormBinding::labelCaptioned(std::string_view parent, std::string_view caption) const {
    for (const auto& e : m_form.elements())
        if (e->kind() == ElementKind::Label && e->parent() == parent && e->caption() == caption)
            return widget(e->name());
    return nullptr;
}

void FormBinding::userPicked(const std::string& name, QWidget* list, int index) {
    runGuarded(list, [&] {
        // Picking the entry already chosen is no choice: choosing a team again would reset
        // that side's rows and lose what was typed or shown there.
        ui::Element& element = m_form.element(name);
        if (index == element.selectedIndex()) return;
        // After a refused pick the widget already shows the new entry; the refresh returns it to
        // the form's own choice.
        if (!m_form.pick(name, index)) refresh(element);
    });
}

QWidget* FormBinding::create(const ui::Element& e, QWidget* host) {
    // The handlers below capture this copy and look the element up again each time they run.
    const std::string name = e.name();
    QWidget* widget = nullptr;
    switch (e.kind()) {
    case ElementKind::Edit: {
        auto* edit = new QLineEdit(host);
        if (e.passwordChar()) edit->setEchoMode(QLineEdit::Password);
        // Whoever changed the text: the keyboard, the clipboard, or an assistive tool that set
        // it through the accessibility interface. The form's own refreshes block the signal.
        connect(edit, &QLineEdit::textChanged, this, [this, name, edit](const QString& text) {
            runGuarded(edit, [&] {
                ui::Element& element = m_form.element(name);
                if (!m_form.type(name, typedBytes(text, element.text()))) refresh(element);
            });
        });
        // Qt sends editingFinished on Enter as well as on losing the focus, so the form may be
        // told of leaving a field that still has it.
        connect(edit, &QLineEdit::editingFinished, this, [this, name] { editingDone(name); });
        connect(edit, &QLineEdit::returnPressed, this,
                [this, name, edit] { runGuarded(edit, [&] { m_form.pressReturn(name); }); });
        widget = edit;
        break;
    }
    case ElementKind::DropDownList: {
        auto* list = new QComboBox(host);
        list->setFocusPolicy(Qt::StrongFocus); // the wheel over it must not pick a team
        connect(list, &QComboBox::activated, this,
                [this, name, list](int index) { userPicked(name, list, index); });
        // Enter that picks an entry of the open list goes on along the window's path too.
        list->view()->installEventFilter(this);
        m_listViews.emplace(list->view(), name);
        widget = list;
        break;
    }
    case ElementKind::ListBox: {
        auto* list = new QListWidget(host);
        connect(list, &QListWidget::currentRowChanged, this,
                [this, name, list](int row) { userPicked(name, list, row); });
        widget = list;
        break;
    }
    case ElementKind::SpinEdit: {
        auto* spin = new QSpinBox(host);
        spin->setKeyboardTracking(false); // a number being typed is no number yet
        connect(spin, &QSpinBox::valueChanged, this, [this, name, spin](int value) {
            runGuarded(spin, [&] {
                if (!m_form.type(name, std::to_string(value))) refresh(m_form.element(name));
            });
        });
        connect(spin, &QSpinBox::editingFinished, this, [this, name] { editingDone(name); });
        widget = spin;
        break;
    }
    case ElementKind::CheckBox:
    case ElementKind::RadioButton: {
        QAbstractButton* box = e.kind() == ElementKind::CheckBox
                                   ? static_cast<QAbstractButton*>(new QCheckBox(host))
                                   : new QRadioButton(host);
        // The form keeps radio buttons exclusive, and may leave a group with none checked.
        box->setAutoExclusive(false);
        connect(box, &QAbstractButton::clicked, this, [this, name, box] {
            runGuarded(box, [&] {
                m_form.click(name);
                // Qt has already toggled the box when clicked arrives. A second click on a checked
                // radio button unchecks it, as exclusivity is off; this refresh shows again what
                // the form holds.
                refresh(m_form.element(name));
            });
        });
        widget = box;
        break;
    }
    case ElementKind::Label: {
        auto* label = new QLabel(host);
        // Otherwise a caption that looks like markup would be drawn as rich text.
        label->setTextFormat(Qt::PlainText);
        widget = label;
        break;
    }
    case ElementKind::Button: {
        auto* button = new QPushButton(host);
        button->setAutoDefault(true); // Enter presses the button that has the focus
        connect(button, &QPushButton::clicked, this,
                [this, name, button] { runGuarded(button, [&] { m_form.click(name); }); });
        widget = button;
        break;
    }
    case ElementKind::Memo: {
        auto* memo = new QPlainTextEdit(host);
        memo->setLineWrapMode(QPlainTextEdit::NoWrap);
        // Tab goes on to the next control instead of typing a tab character into the text.
        memo->setTabChangesFocus(true);
        connect(memo, &QPlainTextEdit::textChanged, this, [this, name, memo] {
            runGuarded(memo, [&] {
                ui::Element& element = m_form.element(name);
                if (!m_form.typeLines(name, memoLines(memo->toPlainText(), element.lines())))
                    refresh(element);
            });
        });
        widget = memo;
        break;
    }
    case ElementKind::Panel:
        // The widget's type is settled here once, from the caption at creation; later refreshes
        // set a title only on a group box.
        if (e.caption().empty()) {
            auto* frame = new QFrame(host);
            frame->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
            widget = frame;
        } else {
            widget = new QGroupBox(host);
        }
        break;
    case ElementKind::PageControl: {
        auto* tabs = new QTabWidget(host);
        connect(tabs, &QTabWidget::currentChanged, this, [this, name, tabs](int index) {
            runGuarded(tabs, [&] {
                if (!m_form.pick(name, index)) refresh(m_form.element(name));
            });
        });
        widget = tabs;
        break;
    }
    case ElementKind::Page:
        widget = new QWidget(host);
        if (auto* tabs = qobject_cast<QTabWidget*>(this->widget(e.parent()))) {
            // A tab widget makes its first page current and signals it, which would pick a page in
            // the form while the widgets are still being made.
            const QSignalBlocker blocker(tabs);
            tabs->addTab(widget, shownText(e.caption()));
        }
        break;
    }
    widget->setObjectName(QString::fromStdString(name));
    // An element outside the tab path can still be entered with the mouse.
    if (!e.tabStop()) widget->setFocusPolicy(Qt::ClickFocus);
    widget->installEventFilter(this);
    // Two maps, one for each direction: the form speaks of names, while eventFilter is handed the
    // object.
    m_widgets.emplace(name, widget);
    m_names.emplace(widget, name);
    return widget;
}

// Brings one widget wholly in line with its element, whatever changed. An element without a widget
// is passed over.
void FormBinding::refresh(const ui::Element& e) {
    QWidget* widget = this->widget(e.name());
    if (!widget) return;
    // Both guards are needed. The blocker silences only this widget's signals, while hiding or
    // disabling it can move the focus to another widget, and that arrives as an event; the depth
    // makes focusEntered and editingDone wait.
    const Refreshing refreshing(m_refreshing);
    const QSignalBlocker blocker(widget);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        // The same text again leaves the cursor where the user is typing.
        const QString text = shownText(e.text());
        if (edit->text() != text) {
            edit->setText(text);
            // A long figure set by the program shows from its start, not its last digits.
            if (!edit->hasFocus()) edit->setCursorPosition(0);
        }
    } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
        const QStringList items = shownItems(e.items());
        QStringList shown;
        for (int i = 0; i < list->count(); ++i)
            shown << list->itemText(i);
        // The entries are rebuilt only when they differ; otherwise just the selection is set.
        if (shown != items) {
            list->clear();
            list->addItems(items);
        }
        list->setCurrentIndex(e.selectedIndex());
    } else if (auto* listBox = qobject_cast<QListWidget*>(widget)) {
        const QStringList items = shownItems(e.items());
        QStringList shown;
        for (int i = 0; i < listBox->count(); ++i)
            shown << listBox->item(i)->text();
        if (shown != items) {
            listBox->clear();
            listBox->addItems(items);
        }
        listBox->setCurrentRow(e.selectedIndex());
    } else if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
        // The range goes first, because setValue cuts the value to the range in force: with 0 to
        // 99 still set, 150 would become 99.
        spin->setRange(e.lowest(), e.highest());
        spin->setValue(readInt(e.text(), e.lowest()));
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        QString caption = shownText(e.caption());
        // The letter is marked at its first occurrence in either case: 'r' turns "Save Results"
        // into "Save &Results". A caption with its own '&' is left alone, and one without the
        // letter gets no mark.
        const auto mnemonic = m_mnemonics.find(e.name());
        if (mnemonic != m_mnemonics.end() && !caption.contains('&')) {
            const qsizetype at = caption.indexOf(QChar(mnemonic->second), 0, Qt::CaseInsensitive);
            if (at >= 0) caption.insert(at, '&');
        }
        button->setText(caption);
        if (e.kind() != ElementKind::Button) button->setChecked(e.checked());
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(shownText(e.caption()));
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) {
        // Compared as lines, not as text: "a" typed without a final newline already equals the one
        // line "a", so the text is not set again and the cursor stays where it is.
        if (memoLines(memo->toPlainText(), e.lines()) != e.lines())
            memo->setPlainText(memoText(e.lines()));
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        group->setTitle(shownText(e.caption()));
    } else if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
        // A tab widget that has pages always shows one of them, so no selection leaves the present
        // page up.
        if (e.selectedIndex() >= 0) tabs->setCurrentIndex(e.selectedIndex());
    } else if (e.kind() == ElementKind::Page) {
        // A page's caption belongs to the tab bar of its control, not to the page widget.
        if (auto* control = qobject_cast<QTabWidget*>(this->widget(e.parent())))
            control->setTabText(control->indexOf(widget), shownText(e.caption()));
    }
    widget->setEnabled(e.enabled());
    // A page is shown by turning to it, never by its own flag.
    if (e.kind() != ElementKind::Page) widget->setVisible(e.visible());
}

void FormBinding::elementChanged(const ui::Element& element, ui::Aspect aspect) {
    refresh(element);
    // Told after the refresh, so the handler finds the new caption already in the widget.
    if (aspect == ui::Aspect::Caption && onCaptionChanged) onCaptionChanged();
}

void FormBinding::focusMoved(const ui::Element& element) {
    if (QWidget* w = widget(element.name())) {
        w->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll(); // typed over
    }
}

void FormBinding::formClosed(const ui::Form& form) {
    if (onClosed) onClosed(form.modalResult());
}

// Runs tell from the event loop, once the refresh under way has returned. The timer is bound to
// the binding and dies with it, and the QPointer turns null if the widget is deleted meanwhile.
void FormBinding::afterRefresh(const std::string& name, std::function<void(QWidget*)> tell) {
    QPointer<QWidget> target = widget(name);
    QTimer::singleShot(0, this, [target, tell = std::move(tell)] {
        if (target) tell(target);
    });
}

// Tells the form that the user entered an element: at once for the user's own move, later when a
// refresh moved the focus.
void FormBinding::focusEntered(const std::string& name) {
    if (m_refreshing == 0) {
        runGuarded(widget(name), [&] { m_form.focus(name); });
        return;
    }
    afterRefresh(name, [this, name](QWidget* target) {
        // By the time this runs the focus may have gone elsewhere, and then the form must not be
        // told of a stop that is over.
        if (target->hasFocus()) runGuarded(target, [&] { m_form.focus(name); });
    });
}

// A refresh can end an edit too: hiding a panel takes the focus from a field inside it, whose
// signals are not blocked. The form then hears of it afterwards, with no focus check, as the field
// has been left.
void FormBinding::editingDone(const std::string& name) {
    if (m_refreshing == 0) {
        runGuarded(widget(name), [&] { m_form.leave(name); });
        return;
    }
    afterRefresh(
        name, [this, name](QWidget* target) { runGuarded(target, [&] { m_form.leave(name); }); });
}

// Returning true keeps the event from the widget; the other paths pass it on. Lists and their
// pop-up views are both watched, and m_listViews leads from a view back to its element's name.
bool FormBinding::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        const auto it = m_names.find(watched);
        if (it != m_names.end()) focusEntered(it->second);
    } else if (event->type() == QEvent::KeyPress) {
        // Enter in a closed drop-down list goes where the window's path says, if it has one;
        // in its open list it picks the entry first.
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                           key->modifiers() == Qt::NoModifier;
        if (const auto view = m_listViews.find(watched); enter && view != m_listViews.end()) {
            const std::string name = view->second;
            // The zero timer lets the view handle this key first, so the form's step runs with the
            // entry already picked.
            if (m_form.element(name).onReturn)
                QTimer::singleShot(0, this, [this, name] {
                    runGuarded(widget(name), [&] { m_form.pressReturn(name); });
                });
            return QObject::eventFilter(watched, event);
        }
        auto* list = qobject_cast<QComboBox*>(watched);
        const auto it = m_names.find(watched);
        if (list && it != m_names.end() && !list->view()->isVisible() && enter) {
            bool taken = false;
            runGuarded(list, [&] { taken = m_form.pressReturn(it->second); });
            // When the form has no use for the key, it goes on to Qt's usual handling.
            if (taken) return true;
        }
    } else if (event->type() == QEvent::Wheel) {
        // Turning the wheel over a list that the user is not in would pick an entry.
        if (auto* list = qobject_cast<QComboBox*>(watched); list && !list->hasFocus()) {
            // Ignored and filtered together: the list does not turn, and Qt offers the wheel to
            // the parent, so a scrolling area around the list can still move.
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// Stacks the widgets in the form's order, each inside its panel or page. A container's layout
// exists only once the loop has reached it, so an element listed before its container, or without
// one, lands in the top layout.
void FormBinding::layOutInColumns(QBoxLayout* top) {
    std::map<std::string, QBoxLayout*, std::less<>> layouts;
    for (const auto& e : m_form.elements()) {
        QWidget* w = widget(e->name());
        if (e->kind() == ElementKind::Panel || e->kind() == ElementKind::Page)
            layouts[e->name()] = new QVBoxLayout(w);
        if (e->kind() == ElementKind::Page) continue; // already a page of its page control
        const auto layout = layouts.find(e->parent());
        (layout == layouts.end() ? top : layout->second)->addWidget(w);
    }
    applyTabOrder();
}

void FormBinding::nameControl(std::string_view element, const QString& name,
                              const QString& description) {
    QWidget* w = widget(element);
    if (!w) return;
    w->setAccessibleName(name);
    // An empty description leaves the one already set.
    if (!description.isEmpty()) w->setAccessibleDescription(description);
}

void FormBinding::nameControls(std::span<const AccessibleText> texts) {
    for (const AccessibleText& t : texts)
        nameControl(t.element, QString::fromUtf8(t.name),
                    t.description ? QString::fromUtf8(t.description) : QString());
}

void FormBinding::setMnemonics(std::span<const Mnemonic> mnemonics) {
    for (const Mnemonic& m : mnemonics) {
        // Stored as well as applied, since each later refresh builds the button's text anew from
        // the caption and has to mark the letter again.
        m_mnemonics[m.element] = m.letter;
        refresh(m_form.element(m.element));
    }
}

// Gives an input the caption of the label directly before it in the form's order, if both have the
// same parent. A name set earlier stays, so names given through nameControl take precedence when
// they are set first.
void FormBinding::nameAfterLabels() {
    const ui::Element* label = nullptr;
    for (const auto& e : m_form.elements()) {
        const bool input = e->kind() == ElementKind::Edit ||
                           e->kind() == ElementKind::DropDownList ||
                           e->kind() == ElementKind::Memo || e->kind() == ElementKind::ListBox ||
                           e->kind() == ElementKind::SpinEdit;
        QWidget* w = widget(e->name());
        if (input && label && label->parent() == e->parent() && w->accessibleName().isEmpty()) {
            // The spaces go before the colon is looked for: "&Team A: " becomes "Team A:" and then
            // "Team A".
            QString caption = shownText(label->caption()).remove('&').trimmed();
            if (caption.endsWith(':')) caption.chop(1);
            w->setAccessibleName(caption);
        }
        // Any other element between them clears the label, so one label never names two inputs.
        label = e->kind() == ElementKind::Label ? e.get() : nullptr;
    }
}

// Chains the focusable widgets in the form's order. setTabOrder places the second widget right
// after the first, so the pairs run front to back: A with B, then B with C, gives A, B, C.
void FormBinding::applyTabOrder() {
    QWidget* previous = nullptr;
    for (const auto& e : m_form.elements()) {
        QWidget* w = widget(e->name());
        if (w->focusPolicy() == Qt::NoFocus || e->kind() == ElementKind::Page ||
            e->kind() == ElementKind::Panel)
            continue;
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

} // namespace velk
