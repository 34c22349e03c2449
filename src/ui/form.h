// A window of VELK without its widgets: a caption and named elements in layout order, the
// user's actions on them as a toolkit (or a test) delivers them, and the observers that keep
// a view in step with every change the logic makes.
#pragma once

#include "ui/element.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velk::ui {

// How a dialog was closed. None while it is open, and for a dialog dismissed without OK or
// Cancel (which its caller treats as Cancel).
enum class ModalResult { None, Ok, Cancel };

class Form;

// A view of a form. It is told of every change of an element, whoever made it, and of the
// form asking to be closed. It must not change the form from inside these calls.
class FormObserver {
  public:
    virtual ~FormObserver() = default;
    virtual void elementChanged(const Element& element, Aspect aspect) = 0;
    virtual void formClosed(const Form&) {}
    // The logic moved the input focus to the element (Form::moveFocus).
    virtual void focusMoved(const Element&) {}
};

class Form {
  public:
    explicit Form(std::string caption);
    virtual ~Form() = default;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& caption() const { return m_caption; }

    // Elements in the order they were added, which is their layout order.
    const std::vector<std::unique_ptr<Element>>& elements() const { return m_elements; }
    Element* find(std::string_view name);
    const Element* find(std::string_view name) const;
    // The element of that name; a name the form does not have throws std::out_of_range.
    Element& element(std::string_view name);
    const Element& element(std::string_view name) const;

    // What a user does. Each refuses (returns false, changes nothing) when the element is of
    // the wrong kind or cannot take input: disabled or hidden, itself or a panel holding it.
    // Acting on an element first moves the input focus to it, raising its focus event when
    // the focus was elsewhere.
    bool focus(std::string_view name);
    bool type(std::string_view name, std::string text);                    // edit, spin edit
    bool typeLines(std::string_view name, std::vector<std::string> lines); // memo
    bool pick(std::string_view name, int index); // drop-down list or list box entry, or page
    bool click(std::string_view name);           // button, check box (toggles), radio button
    // The user is done with an edit or spin edit: its exit event runs. The focus stays.
    bool leave(std::string_view name);
    // The user pressed Enter in the element: its Enter handler runs. False when it has none
    // (the toolkit then does what Enter does there) or cannot take input.
    bool pressReturn(std::string_view name);
    // The logic puts the input focus on the element, as focus() does, and the view follows.
    // False, and the focus stays, when the element cannot take input.
    bool moveFocus(std::string_view name);
    const std::string& focused() const { return m_focused; }
    bool acceptsInput(const Element& element) const;

    // The logic asks the window to close (a dialog's OK or Cancel, a dialog's Enter).
    void close(ModalResult result);
    bool closed() const { return m_closed; }
    ModalResult modalResult() const { return m_result; }

    void addObserver(FormObserver* observer);
    void removeObserver(FormObserver* observer);

    // Adds an element at the end of the layout; parent names a panel or page already added.
    Element& add(ElementKind kind, std::string name, std::string parent = {},
                 std::string caption = {});

  protected:
    // The user is about to change an element's value (typing, picking an entry, ticking a
    // box), as opposed to the program setting it: a window that stores only what the user
    // changed listens here. Buttons and focus changes are no change of a value.
    virtual void userChanging(const Element&) {}

  private:
    friend class Element;
    void changed(const Element& element, Aspect aspect);
    void uncheckOtherRadios(const Element& checkedRadio);

    std::string m_caption;
    std::vector<std::unique_ptr<Element>> m_elements;
    std::map<std::string, Element*, std::less<>> m_byName;
    std::vector<FormObserver*> m_observers;
    std::string m_focused;
    bool m_closed = false;
    ModalResult m_result = ModalResult::None;
};

} // namespace velk::ui
