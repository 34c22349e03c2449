/*
 * Tests a form's behaviour without a window. Calls on an Element stand for the program, while
 * type, pick, click and leave on the Form stand for the user, and the tests pin down which of the
 * two raises which event. Handlers write to one list of events and an observer keeps its own;
 * comparing whole lists checks the order and the number of events together. Refused user actions
 * return false and must leave no trace.
 */
#include "ui/form.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace velk::ui {
namespace {

// Records every change an observer is told of, as "name aspect".
class Recorder : public FormObserver {
  public:
    void elementChanged(const Element& element, Aspect aspect) override {
        // Indexed by the value of Aspect, so the names must keep the enum's order, and a new
        // aspect needs a name here or the lookup runs past the end.
        static const char* const aspects[] = {"Text",    "Caption", "Items",   "Selection",
                                              "Checked", "Lines",   "Enabled", "Visible"};
        seen.push_back(element.name() + " " + aspects[int(aspect)]);
    }
    void formClosed(const Form&) override { seen.push_back("closed"); }
    void focusMoved(const Element& element) override { seen.push_back(element.name() + " focus"); }
    std::vector<std::string> seen;
};

// GoogleTest builds a new fixture for each test, so handlers, texts and focus do not carry over
// from one to the next.
class FormTest : public ::testing::Test {
  protected:
    FormTest() : form("Test") {
        form.add(ElementKind::Edit, "Edit1");
        form.add(ElementKind::Edit, "Edit2");
        form.add(ElementKind::DropDownList, "List").setItems({"a", "b", "c"});
        form.add(ElementKind::CheckBox, "Check", {}, "Check");
        form.add(ElementKind::Panel, "Panel");
        // The third argument names the parent. R1 and R2 share the panel while Other has none,
        // which gives the radio test two groups.
        form.add(ElementKind::RadioButton, "R1", "Panel");
        form.add(ElementKind::RadioButton, "R2", "Panel");
        form.add(ElementKind::RadioButton, "Other", {});
        form.add(ElementKind::Button, "Button", {}, "Go");
        form.add(ElementKind::Memo, "Memo");
        form.add(ElementKind::Edit, "InPanel", "Panel");
        form.add(ElementKind::ListBox, "ListBox").setItems({"a", "b", "c"});
        form.add(ElementKind::SpinEdit, "Spin");
    }
    Form form;
    std::vector<std::string> events;
};

TEST_F(FormTest, EditRaisesChangeOnEveryNewTextOnly) {
    // The handler reads the text back, so the events also show that the new text is in place
    // before the handler runs.
    form.element("Edit1").onChange = [&] { events.push_back(form.element("Edit1").text()); };
    form.element("Edit1").setText("12");   // by the program
    form.element("Edit1").setText("12");   // the same text: no change
    EXPECT_TRUE(form.type("Edit1", "13")); // by the user
    // Clearing the text is a change like any other.
    form.element("Edit1").setText("");
    EXPECT_EQ(events, (std::vector<std::string>{"12", "13", ""}));
}

// Handlers run inside setText and are not queued: with a queue, "Edit2 x!" would come after "Edit1
// ends".
TEST_F(FormTest, HandlersNestBeforeTheSettingCallReturns) {
    form.element("Edit1").onChange = [&] {
        events.push_back("Edit1 begins");
        form.element("Edit2").setText(form.element("Edit1").text() + "!");
        events.push_back("Edit1 ends");
    };
    form.element("Edit2").onChange = [&] {
        events.push_back("Edit2 " + form.element("Edit2").text());
    };
    form.element("Edit1").setText("x");
    events.push_back("returned");
    EXPECT_EQ(events,
              (std::vector<std::string>{"Edit1 begins", "Edit2 x!", "Edit1 ends", "returned"}));
}

// A drop-down list and a list box alike.
TEST_F(FormTest, ListRaisesChoiceOnlyWhenTheUserPicks) {
    for (const char* name : {"List", "ListBox"}) {
        SCOPED_TRACE(name);
        // Both rounds share the list of events, so the second must start with an empty one.
        events.clear();
        Element& list = form.element(name);
        list.onChoose = [&] { events.push_back(std::to_string(list.selectedIndex())); };
        list.select(1); // the program selects: no event
        EXPECT_EQ(list.selectedIndex(), 1);
        EXPECT_TRUE(form.pick(name, 2));
        EXPECT_TRUE(form.pick(name, 2));  // picking the same entry again is still a pick
        // Three entries allow 0 to 2, so 3 is the first index past the end.
        EXPECT_FALSE(form.pick(name, 3)); // no such entry
        EXPECT_FALSE(form.pick(name, -1));
        EXPECT_EQ(events, (std::vector<std::string>{"2", "2"}));

        list.select(7); // an index without an entry selects nothing
        EXPECT_EQ(list.selectedIndex(), -1);
        // Selects an entry first; otherwise the -1 below could be left over from select(7) and
        // prove nothing about setItems.
        list.select(0);
        list.setItems({"x"}); // new entries: nothing selected
        EXPECT_EQ(list.selectedIndex(), -1);
        // addItem appends, where setItems replaces the whole list.
        list.addItem("y");
        EXPECT_EQ(list.items(), (std::vector<std::string>{"x", "y"}));
    }
}

// Typing changes the text at once; the exit event says the user is done with it.
TEST_F(FormTest, EditsAndSpinEditsRaiseExitWhenTheUserIsDone) {
    for (const char* name : {"Edit1", "Spin"}) {
        Element& e = form.element(name);
        // e refers to the form's element, not to a loop copy, so the handlers still work after the
        // loop has ended.
        e.onChange = [&events = events, &e] { events.push_back("change " + e.text()); };
        e.onExit = [&events = events, &e] { events.push_back("exit " + e.text()); };
    }
    EXPECT_TRUE(form.type("Spin", "12"));
    EXPECT_TRUE(form.type("Edit1", "x"));
    // The exit is raised although Spin no longer has the focus, and it does not take the focus
    // back from Edit1.
    EXPECT_TRUE(form.leave("Spin")); // left: the focus moved to the edit first
    EXPECT_EQ(form.focused(), "Edit1");
    EXPECT_TRUE(form.leave("Edit1"));
    form.element("Spin").setText("3"); // by the program: a change, never an exit
    EXPECT_EQ(events,
              (std::vector<std::string>{"change 12", "change x", "exit 12", "exit x", "change 3"}));

    EXPECT_FALSE(form.leave("Check")); // no exit for other kinds
    EXPECT_FALSE(form.leave("ListBox"));
    // A disabled element refuses both leaving and typing, though its kind allows them.
    form.element("Spin").setEnabled(false);
    EXPECT_FALSE(form.leave("Spin"));
    EXPECT_FALSE(form.type("Spin", "4"));
    // Still the five events from above, so the refused calls ran no handler.
    EXPECT_EQ(events.size(), 5u);
}

// Unlike a list's choice, onClick also runs when the program changes the state. Four calls give
// three events, as the second setChecked(true) changes nothing.
TEST_F(FormTest, CheckBoxRaisesClickOnEveryChangeOfState) {
    Element& box = form.element("Check");
    box.onClick = [&] { events.push_back(box.checked() ? "on" : "off"); };
    box.setChecked(true);             // the program: an event too
    box.setChecked(true);             // no change
    EXPECT_TRUE(form.click("Check")); // the user toggles it
    EXPECT_TRUE(form.click("Check"));
    EXPECT_EQ(events, (std::vector<std::string>{"on", "off", "on"}));
}

TEST_F(FormTest, RadioButtonsAreExclusiveWithinTheirParent) {
    form.element("Other").setChecked(true);
    form.element("R1").setChecked(true);
    // Checking R2 must clear R1, which has the same parent, and leave Other alone.
    EXPECT_TRUE(form.click("R2"));
    EXPECT_FALSE(form.element("R1").checked());
    EXPECT_TRUE(form.element("R2").checked());
    EXPECT_TRUE(form.element("Other").checked()); // another group
    EXPECT_TRUE(form.click("R2"));                // clicking a checked radio keeps it checked
    EXPECT_TRUE(form.element("R2").checked());
}

// Enter comes before click, and only when the focus arrives. The second click finds the focus in
// place; typing in Edit1 takes it away, so the third click raises enter again.
TEST_F(FormTest, FocusEnterIsRaisedWhenTheFocusMovesToTheButton) {
    Element& button = form.element("Button");
    button.onEnter = [&] { events.push_back("enter"); };
    button.onClick = [&] { events.push_back("click"); };
    EXPECT_TRUE(form.click("Button"));
    EXPECT_TRUE(form.click("Button")); // the focus is still there
    EXPECT_TRUE(form.type("Edit1", "5"));
    EXPECT_TRUE(form.click("Button"));
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "click", "click", "enter", "click"}));
    EXPECT_EQ(form.focused(), "Button");
}

TEST_F(FormTest, UserActionsAreRefusedWhereTheElementTakesNoInput) {
    form.element("Edit1").setEnabled(false);
    EXPECT_FALSE(form.type("Edit1", "1"));
    // The refused typing must not have changed the text either.
    EXPECT_EQ(form.element("Edit1").text(), "");

    // Only the panel is hidden. InPanel and R1 refuse input because of their parent, and showing
    // the panel is enough to let InPanel take text again.
    form.element("Panel").setVisible(false); // hides what it holds
    EXPECT_FALSE(form.type("InPanel", "1"));
    EXPECT_FALSE(form.click("R1"));
    form.element("Panel").setVisible(true);
    EXPECT_TRUE(form.type("InPanel", "1"));

    EXPECT_FALSE(form.type("Check", "text")); // wrong kind
    EXPECT_FALSE(form.click("Edit2"));
    EXPECT_FALSE(form.pick("Edit2", 0));
    // Two ways to look up a name: element throws when it is missing, find returns null.
    EXPECT_THROW(form.element("Missing"), std::out_of_range);
    EXPECT_EQ(form.find("Missing"), nullptr);
}

TEST_F(FormTest, ObserverSeesEveryChangeWhoeverMakesIt) {
    Recorder view;
    // The form keeps a pointer to view, and as a fixture member it outlives this local, so the
    // observer has to be removed before the test ends.
    form.addObserver(&view);
    // Disables another element from inside a change. The expected list has "Edit1 Text" before
    // "Edit2 Enabled", so the observer hears of a change before its handler runs.
    form.element("Edit1").onChange = [&] { form.element("Edit2").setEnabled(false); };
    form.type("Edit1", "1");
    form.element("Edit1").setText("1"); // no change, nothing to tell
    form.element("List").select(0);
    // Replacing the entries also drops the selection made above, yet the observer is told of the
    // items only.
    form.element("List").setItems({"z"});
    form.element("Check").setCaption("New");
    form.element("Memo").setLines({"a", "", "b"});
    form.element("Button").setVisible(false);
    form.click("R1");
    form.close(ModalResult::Ok);
    // Typing in Edit1 and clicking R1 leave no focus entry here, whereas moveFocus does in the
    // last test.
    EXPECT_EQ(view.seen, (std::vector<std::string>{"Edit1 Text", "Edit2 Enabled", "List Selection",
                                                   "List Items", "Check Caption", "Memo Lines",
                                                   "Button Visible", "R1 Checked", "closed"}));
    EXPECT_TRUE(form.closed());
    EXPECT_EQ(form.modalResult(), ModalResult::Ok);

    form.removeObserver(&view);
    form.element("Edit1").setText("2");
    // Nine is the length of the list above: after the removal, the new text is no longer reported.
    EXPECT_EQ(view.seen.size(), 9u);
}

TEST_F(FormTest, MemoHoldsLinesAsTyped) {
    EXPECT_TRUE(form.typeLines("Memo", {"East", "", "West"}));
    // The empty middle line must survive, not be dropped or merged with its neighbours.
    EXPECT_EQ(form.element("Memo").lines(), (std::vector<std::string>{"East", "", "West"}));
    // An Edit holds a single text and refuses lines.
    EXPECT_FALSE(form.typeLines("Edit1", {"x"}));
}

TEST_F(FormTest, TheLogicMovesTheFocusAndEnterRunsItsHandler) {
    Recorder view;
    form.addObserver(&view);
    int entered = 0;
    form.element("Edit2").onEnter = [&] { ++entered; };
    EXPECT_TRUE(form.moveFocus("Edit2"));
    EXPECT_EQ(form.focused(), "Edit2");
    EXPECT_EQ(entered, 1);
    form.element("Edit1").setEnabled(false);
    // The refused move reports nothing, so "Edit1 Enabled" is the last entry the observer gets.
    EXPECT_FALSE(form.moveFocus("Edit1")); // cannot take input: the focus stays
    EXPECT_EQ(form.focused(), "Edit2");
    EXPECT_EQ(view.seen, (std::vector<std::string>{"Edit2 focus", "Edit1 Enabled"}));

    // Enter runs a handler where the window gave one; else the toolkit keeps the key.
    int returns = 0;
    form.element("Edit2").onReturn = [&] { ++returns; };
    EXPECT_TRUE(form.pressReturn("Edit2"));
    // List has no onReturn handler, so the key is reported as not handled.
    EXPECT_FALSE(form.pressReturn("List"));
    // Hiding the element makes it refuse the key though its handler is still set, so the count
    // stays at 1.
    form.element("Edit2").setVisible(false);
    EXPECT_FALSE(form.pressReturn("Edit2"));
    EXPECT_EQ(returns, 1);
    // view is destroyed before the form, which must not be left with a pointer to it.
    form.removeObserver(&view);
}

} // namespace
} // namespace velk::ui
