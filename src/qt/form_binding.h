// The Qt side of a window: one widget per element of a form, named after the element. What
// the user does with a widget goes to the form, whose handlers then run; every change of the
// form, whoever made it, goes back to its widget with the widget's signals blocked, so that
// nothing echoes. Where the widgets stand is the business of each window's layout.
#pragma once

#include "accessible_names.h"
#include "ui/form.h"

#include <QObject>
#include <QString>

#include <functional>
#include <span>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class QBoxLayout;
class QWidget;

namespace velk {

// Names are byte strings: valid UTF-8 shows as UTF-8, anything else as Windows-1252.
QString shownText(const std::string& bytes);
// What the user typed, as bytes: UTF-8, except that text equal to what `before` shows keeps
// the bytes of `before`, so that merely looking at a name never rewrites it.
std::string typedBytes(const QString& typed, const std::string& before);

// The lines a memo holds and the text it shows for them. As in the classic memo, every line
// is followed by a line break and a last empty line is no line, so that the round trip is
// exact and pressing Enter after the last name adds no empty name.
QString memoText(const std::vector<std::string>& lines);
std::vector<std::string> memoLines(const QString& text, const std::vector<std::string>& before);

// The letter that, with Alt, reaches a button or check box kept off the Tab path; each window
// picks letters its frame's menus leave free.
struct Mnemonic {
    const char* element;
    char letter;
};

class FormBinding : public QObject, public ui::FormObserver {
  public:
    // Creates every element's widget as a child of host, in element order, each showing the
    // element's state. The form must outlive the binding.
    FormBinding(ui::Form& form, QWidget* host);
    ~FormBinding() override;

    ui::Form& form() const { return m_form; }
    // The element's widget, or nullptr for a name the form does not have.
    QWidget* widget(std::string_view name) const;
    template <class W> W* widget(std::string_view name) const {
        return qobject_cast<W*>(widget(name));
    }
    // The widgets of the elements inside a panel or page, in element order.
    std::vector<QWidget*> children(std::string_view parent) const;
    // The label of that caption inside the parent (labels are found by what they say where
    // their numbered names tell a reader nothing).
    QWidget* labelCaptioned(std::string_view parent, std::string_view caption) const;

    // A plain arrangement: each element under the one before it inside its panel or page,
    // and the window's own elements in `top`.
    void layOutInColumns(QBoxLayout* top);
    // Gives each listed element's widget its accessible name and description. Each window
    // keeps its table beside its layout.
    void nameControls(std::span<const AccessibleText> texts);
    void nameControl(std::string_view element, const QString& name,
                     const QString& description = {});
    // Names each edit box and list that has no name yet after the label just before it in its
    // panel ("Round for files that name none:" names the round box), for windows whose labels
    // are made from the data they show.
    void nameAfterLabels();
    // Underlines each listed element's letter in its caption, on screen only: the form's
    // caption stays as it is.
    void setMnemonics(std::span<const Mnemonic> mnemonics);
    // Called after an element's caption changed, for names made from captions.
    std::function<void()> onCaptionChanged;
    // Tab order follows the element order; call it once the layout has placed the widgets
    // (placing a widget inside a panel moves it to the end of the tab chain).
    void applyTabOrder();

    // Called when the form asks to be closed.
    std::function<void(ui::ModalResult)> onClosed;

    void elementChanged(const ui::Element& element, ui::Aspect aspect) override;
    void formClosed(const ui::Form& form) override;
    void focusMoved(const ui::Element& element) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* create(const ui::Element& e, QWidget* host);
    void refresh(const ui::Element& e);
    void focusEntered(const std::string& name);
    // The user chose an entry of a drop-down list or list box.
    void userPicked(const std::string& name, QWidget* list, int index);
    // The user pressed Enter in an edit or spin edit, or left it after a change.
    void editingDone(const std::string& name);
    // Hiding or disabling the focused widget moves the focus while the form is telling its
    // observers of a change: what the widgets then say reaches the form once that is over.
    void afterRefresh(const std::string& name, std::function<void(QWidget*)> tell);

    ui::Form& m_form;
    std::map<std::string, QWidget*, std::less<>> m_widgets;
    std::map<std::string, char, std::less<>> m_mnemonics;
    std::map<const QObject*, std::string> m_names;
    std::map<const QObject*, std::string> m_listViews; // the open list of each drop-down list
    int m_refreshing = 0; // depth of refresh(): the form must not be changed then
};

} // namespace velk
