// One named element of a window: an edit box, a drop-down list, a check box, a radio button,
// a label, a button, a memo, a group panel, a page control with its pages, a list box or a
// spin edit. The logic of
// every window works on these; a toolkit binds them to widgets and observes their changes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace velk::ui {

class Form;

enum class ElementKind {
    Edit,         // text; change event whenever the text changes
    DropDownList, // entries and a selected index; choice event only when the user picks
    CheckBox,     // ticked flag; click event whenever the flag changes
    RadioButton,  // ticked flag, exclusive among the radio buttons of the same parent
    Label,        // caption
    Button,       // caption; click event and focus-enter event
    Memo,         // lines of text
    Panel,        // a group of elements (caption may be empty)
    PageControl,  // entries are the page names, the selected index is the active page
    Page,         // one page of a page control (its parent)
    ListBox,      // entries in sight and a selected index; choice event only when the user picks
    SpinEdit,     // a whole number within bounds, as its digits; change event as for an edit
};

// What changed, so that a view need refresh only that part of its widget.
enum class Aspect { Text, Caption, Items, Selection, Checked, Lines, Enabled, Visible };

class Element {
  public:
    Element(Form& form, ElementKind kind, std::string name, std::string parent,
            std::string caption);
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    const std::string& name() const { return m_name; }
    ElementKind kind() const { return m_kind; }
    // The name of the panel or page holding this element; empty for the window itself.
    const std::string& parent() const { return m_parent; }

    // Edit boxes and spin edits. Setting a different text raises the change event (also when
    // the program sets it); the same text again raises nothing.
    const std::string& text() const { return m_text; }
    void setText(std::string text);

    // Labels, buttons, check boxes, radio buttons, panels, pages.
    const std::string& caption() const { return m_caption; }
    void setCaption(std::string caption);

    // Drop-down lists, list boxes and page controls. Replacing or clearing the entries selects
    // nothing; select() by the program raises no event; an index outside the entries selects
    // nothing.
    const std::vector<std::string>& items() const { return m_items; }
    void setItems(std::vector<std::string> items);
    void clearItems() { setItems({}); }
    void addItem(std::string item);
    int selectedIndex() const { return m_selected; }
    void select(int index);

    // Check boxes and radio buttons. A change of state raises the click event.
    bool checked() const { return m_checked; }
    void setChecked(bool checked);

    // Memos: one string per line.
    const std::vector<std::string>& lines() const { return m_lines; }
    void setLines(std::vector<std::string> lines);

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool visible() const { return m_visible; }
    void setVisible(bool visible);

    // Presentation hints for the view: the echo character of a password edit ('\0' for
    // none) and whether the tab key stops at the element.
    char passwordChar() const { return m_passwordChar; }
    void setPasswordChar(char c) { m_passwordChar = c; }
    bool tabStop() const { return m_tabStop; }
    void setTabStop(bool tabStop) { m_tabStop = tabStop; }
    // The numbers a spin edit's box takes.
    int32_t lowest() const { return m_lowest; }
    int32_t highest() const { return m_highest; }
    void setBounds(int32_t lowest, int32_t highest) {
        m_lowest = lowest;
        m_highest = highest;
    }

    // Handlers; empty ones are not called. They run synchronously and may set other elements,
    // whose handlers then run before the setting call returns.
    std::function<void()> onChange; // edit: text changed
    std::function<void()> onChoose; // drop-down list: the user picked an entry
    std::function<void()> onClick;  // check box: state changed; button: clicked
    std::function<void()> onEnter;  // the input focus entered the element
    // Edit, spin edit: the user is done with it (pressed Enter in it, or left it after a change).
    std::function<void()> onExit;
    // Edit, drop-down list (closed): the user pressed Enter in it. A window that gives Enter a
    // path of its own through the boxes sets it; without it Enter does what the toolkit does.
    std::function<void()> onReturn;

  private:
    friend class Form;
    void notify(Aspect aspect);
    static void run(const std::function<void()>& handler) {
        if (handler) handler();
    }

    Form& m_form;
    ElementKind m_kind;
    std::string m_name;
    std::string m_parent;
    std::string m_text;
    std::string m_caption;
    std::vector<std::string> m_items;
    int m_selected = -1;
    bool m_checked = false;
    std::vector<std::string> m_lines;
    bool m_enabled = true;
    bool m_visible = true;
    char m_passwordChar = '\0';
    bool m_tabStop = true;
    int32_t m_lowest = 0;
    int32_t m_highest = 99999;
};

} // namespace velk::ui
