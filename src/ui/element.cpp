/*
 * Holds the state of one window element and reports its changes. A setter stores the new value,
 * then tells the form's observers, and for text and ticks runs the handler last, so handlers see
 * the new state.
 */
#include "ui/element.h"

#include "ui/form.h"

namespace velk::ui {

Element::Element(Form& form, ElementKind kind, std::string name, std::string parent,
                 std::string caption)
    : m_form(form), m_kind(kind), m_name(std::move(name)), m_parent(std::move(parent)),
      m_caption(std::move(caption)) {}

void Element::notify(Aspect aspect) {
    m_form.changed(*this, aspect);
}

void Element::setText(std::string text) {
    // Also ends the recursion when a change handler sets the same text again.
    if (text == m_text) return;
    m_text = std::move(text);
    notify(Aspect::Text);
    run(onChange);
}

void Element::setCaption(std::string caption) {
    if (caption == m_caption) return;
    m_caption = std::move(caption);
    notify(Aspect::Caption);
}

void Element::setItems(std::vector<std::string> items) {
    m_items = std::move(items);
    // No separate Selection notice follows, so a view must take Items as a cleared selection too.
    m_selected = -1;
    notify(Aspect::Items);
}

void Element::addItem(std::string item) {
    m_items.push_back(std::move(item));
    notify(Aspect::Items);
}

void Element::select(int index) {
    if (index < 0 || size_t(index) >= m_items.size()) index = -1;
    if (index == m_selected) return;
    m_selected = index;
    notify(Aspect::Selection);
}

void Element::setChecked(bool checked) {
    if (checked == m_checked) return;
    m_checked = checked;
    // Clears the rest of the group first, so their click handlers run before this one's, with this
    // button already ticked.
    if (checked && m_kind == ElementKind::RadioButton) m_form.uncheckOtherRadios(*this);
    notify(Aspect::Checked);
    run(onClick);
}

void Element::setLines(std::vector<std::string> lines) {
    if (lines == m_lines) return;
    m_lines = std::move(lines);
    notify(Aspect::Lines);
}

void Element::setEnabled(bool enabled) {
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    notify(Aspect::Enabled);
}

void Element::setVisible(bool visible) {
    if (visible == m_visible) return;
    m_visible = visible;
    notify(Aspect::Visible);
}

} // namespace velk::ui
