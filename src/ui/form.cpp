/*
 * Carries out a user's actions on a form's elements and tells the observers what came of them. An
 * action finds its element by name, where an unknown name throws instead of returning false, and
 * checks kind and index before it touches the focus, so a refusal on those grounds leaves the
 * focus alone. Actions that alter a value then call userChanging before the setter runs. The form
 * owns its elements but only points to its observers, so an observer has to detach before it is
 * destroyed.
 */
#include "ui/form.h"

#include <algorithm>
#include <stdexcept>

namespace velk::ui {

namespace {
// The elements the user types into.
bool holdsText(const Element& e) {
    return e.kind() == ElementKind::Edit || e.kind() == ElementKind::SpinEdit;
}
} // namespace

Form::Form(std::string caption) : m_caption(std::move(caption)) {}

Element& Form::add(ElementKind kind, std::string name, std::string parent, std::string caption) {
    // The name is copied here because the index below still needs it.
    auto element =
        std::make_unique<Element>(*this, kind, name, std::move(parent), std::move(caption));
    Element& added = *element;
    m_elements.push_back(std::move(element));
    // emplace keeps an existing entry: a second element of the same name joins the layout, but
    // lookups go on finding the first.
    m_byName.emplace(std::move(name), &added);
    return added;
}

Element* Form::find(std::string_view name) {
    const auto it = m_byName.find(name);
    return it == m_byName.end() ? nullptr : it->second;
}

const Element* Form::find(std::string_view name) const {
    const auto it = m_byName.find(name);
    return it == m_byName.end() ? nullptr : it->second;
}

Element& Form::element(std::string_view name) {
    if (Element* found = find(name)) return *found;
    throw std::out_of_range("no element " + std::string(name) + " in " + m_caption);
}

const Element& Form::element(std::string_view name) const {
    if (const Element* found = find(name)) return *found;
    throw std::out_of_range("no element " + std::string(name) + " in " + m_caption);
}

bool Form::acceptsInput(const Element& element) const {
    // Pages are not walked: a control on another page is reached by turning to it first.
    for (const Element* e = &element; e; e = find(e->parent())) {
        // Reached before the page's own flags are tested, so a hidden or disabled page does not
        // block its controls. For an edit in a panel on a page, only the edit and the panel are
        // checked.
        if (e->kind() == ElementKind::Page) return true;
        if (!e->enabled() || !e->visible()) return false;
    }
    return true;
}

bool Form::focus(std::string_view name) {
    Element& target = element(name);
    if (!acceptsInput(target)) return false;
    if (m_focused != target.name()) {
        // Recorded before the handler runs, so the handler sees the new focus, and focusing the
        // same element again from inside it raises no second event.
        m_focused = target.name();
        Element::run(target.onEnter);
    }
    return true;
}

bool Form::type(std::string_view name, std::string text) {
    Element& target = element(name);
    if (!holdsText(target) || !focus(name)) return false;
    userChanging(target);
    target.setText(std::move(text));
    return true;
}

bool Form::leave(std::string_view name) {
    Element& target = element(name);
    if (!holdsText(target) || !acceptsInput(target)) return false;
    Element::run(target.onExit);
    return true;
}

bool Form::pressReturn(std::string_view name) {
    Element& target = element(name);
    if (!target.onReturn || !acceptsInput(target)) return false;
    Element::run(target.onReturn);
    return true;
}

bool Form::moveFocus(std::string_view name) {
    Element& target = element(name);
    if (!focus(name)) return false;
    // Observers hear of the move even when the element already had the focus, since focus()
    // returns true then too.
    const auto observers = m_observers;
    for (FormObserver* observer : observers)
        observer->focusMoved(target);
    return true;
}

bool Form::typeLines(std::string_view name, std::vector<std::string> lines) {
    Element& target = element(name);
    if (target.kind() != ElementKind::Memo || !focus(name)) return false;
    userChanging(target);
    target.setLines(std::move(lines));
    return true;
}

bool Form::pick(std::string_view name, int index) {
    Element& target = element(name);
    const bool list =
        target.kind() == ElementKind::DropDownList || target.kind() == ElementKind::ListBox;
    if (!list && target.kind() != ElementKind::PageControl) return false;
    // With three entries, 0 to 2 pass and 3 is refused; the negative test comes first because the
    // cast would turn -1 into a huge number.
    if (index < 0 || size_t(index) >= target.items().size() || !focus(name)) return false;
    userChanging(target);
    target.select(index);
    // select() raises no event, so the choice handler is run here, also when the entry was already
    // selected. Turning a page runs none.
    if (list) Element::run(target.onChoose);
    return true;
}

bool Form::click(std::string_view name) {
    Element& target = element(name);
    switch (target.kind()) {
    case ElementKind::Button:
        if (!focus(name)) return false;
        Element::run(target.onClick);
        return true;
    case ElementKind::CheckBox:
        if (!focus(name)) return false;
        userChanging(target);
        // No handler is run here, unlike for a button: the change of state itself raises the click
        // event.
        target.setChecked(!target.checked());
        return true;
    case ElementKind::RadioButton:
        if (!focus(name)) return false;
        userChanging(target);
        target.setChecked(true);
        return true;
    default:
        return false;
    }
}

void Form::close(ModalResult result) {
    // Flag and result are set first, so an observer can read them from the form it is handed.
    m_closed = true;
    m_result = result;
    const auto observers = m_observers; // an observer may detach itself when told
    for (FormObserver* observer : observers)
        observer->formClosed(*this);
}

void Form::addObserver(FormObserver* observer) {
    if (std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void Form::removeObserver(FormObserver* observer) {
    std::erase(m_observers, observer);
}

void Form::changed(const Element& element, Aspect aspect) {
    const auto observers = m_observers;
    for (FormObserver* observer : observers)
        observer->elementChanged(element, aspect);
}

void Form::uncheckOtherRadios(const Element& checkedRadio) {
    for (const auto& e : m_elements) {
        if (e.get() == &checkedRadio || e->kind() != ElementKind::RadioButton) continue;
        // Parents are compared by name, so radio buttons placed directly on the window form one
        // group.
        if (e->parent() == checkedRadio.parent()) e->setChecked(false);
    }
}

} // namespace velk::ui
