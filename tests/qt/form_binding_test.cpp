/*
 * Checks the two-way link between a form's elements and the Qt widgets made for them, using a
 * small sample form. Input goes in as key and mouse events on the widgets and is looked for in the
 * elements; changes by the program are made on the elements and looked for in the widgets. The
 * sample's handlers add to counters and to a list of exits, which shows whether a handler ran
 * once, twice or not at all. Each test gets a fresh form, host window and binding, so the counts
 * start from zero.
 */
#include "qt/form_binding.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>

#include <memory>

using namespace velk;
using ui::ElementKind;

namespace {

// A window with one element of every kind, and handlers that count what ran.
class SampleForm : public ui::Form {
  public:
    // The order of the add calls matters: buttonsRunTheirFocusEventWhenTabbedOrClickedInto expects
    // Tab to follow it. An element with a parent name, such as R1 in Group, ends up inside that
    // parent's widget.
    SampleForm() : ui::Form("Sample") {
        add(ElementKind::Label, "Label1", {}, "Heading");
        add(ElementKind::Edit, "Count").onChange = [this] {
            ++changes;
            // A handler that changes another element while the user types: "12" in Count gives
            // "24" in Double. atoi yields 0 for an empty box, so Double then shows "0".
            element("Double").setText(
                std::to_string(2 * std::atoi(element("Count").text().c_str())));
        };
        add(ElementKind::Edit, "Double");
        add(ElementKind::DropDownList, "Team").onChoose = [this] { ++choices; };
        // One plain name, one with é as the single Windows-1252 byte E9, and one with ë as the two
        // UTF-8 bytes C3 AB; the test of shown names reads back the last two.
        element("Team").setItems({"Alpha", "Caf\xE9", "Zo\xC3\xAB"});
        add(ElementKind::CheckBox, "Track", {}, "Track Toss-Ups Heard").onClick = [this] {
            ++clicks;
        };
        add(ElementKind::Panel, "Group", {}, "Bonus Conversion Tracking");
        // Checked from the start, so that clicking R2 has something to uncheck.
        add(ElementKind::RadioButton, "R1", "Group", "Automatic").setChecked(true);
        add(ElementKind::RadioButton, "R2", "Group", "Manual");
        // Can be typed in but not reached with Tab, so it must be absent from the list of widgets
        // visited.
        add(ElementKind::Edit, "Skipped").setTabStop(false);
        add(ElementKind::Memo, "Memo1");
        ui::Element& go = add(ElementKind::Button, "Go", {}, "Next");
        go.onEnter = [this] { ++enters; };
        go.onClick = [this] { ++presses; };
        add(ElementKind::PageControl, "Pages").setItems({"General", "FTP"});
        add(ElementKind::Page, "General", "Pages", "General");
        add(ElementKind::Page, "FTP", "Pages", "FTP");
        add(ElementKind::Edit, "Host", "FTP");
        add(ElementKind::ListBox, "Phases").onChoose = [this] { ++choices; };
        element("Phases").setItems({"Prelims", "Playoffs", "Finals"});
        ui::Element& round = add(ElementKind::SpinEdit, "Round");
        // The range is set before the text, so the 4 is put into a spin box that already allows 1
        // to 20.
        round.setBounds(1, 20);
        round.setText("4");
        round.onExit = [this] { exits.push_back(element("Round").text()); };
        element("Double").onExit = [this] { exits.push_back(element("Double").text()); };
        add(ElementKind::Panel, "Box");
        // Inside a panel of its own, so that a test can disable it through the panel while it has
        // the focus.
        add(ElementKind::Edit, "Inner", "Box").onExit = [this] {
            exits.push_back(element("Inner").text());
        };
    }
    // Team and Phases both add to choices, so a test that used both would see their sum.
    int changes = 0, choices = 0, clicks = 0, enters = 0, presses = 0;
    std::vector<std::string> exits; // the text of each edit or spin edit the user was done with
};

// Typed key by key, letters beyond ASCII included.
void typeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        // QTest's char version of keyClick takes ASCII only. Other letters are sent as the text of
        // an unknown key, one UTF-16 unit at a time, which covers letters such as ë but not
        // characters made of a surrogate pair.
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Where a person clicks a check box or radio button: on its box, whatever the widget's width.
void clickBox(QWidget* box) {
    // Qt counts a click only on the box and its label. The default spot, the middle of the widget,
    // can miss both when the layout has stretched it.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

} // namespace

class FormBindingTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void everyElementIsAWidgetNamedAfterIt();
    void typingRunsTheHandlerAndTheFormComesBackWithoutEcho();
    void listsRaiseTheirChoiceOnlyWhenTheUserPicks();
    void listBoxesRaiseTheirChoiceOnlyWhenTheUserPicks();
    void editsAndSpinEditsSayWhenTheUserIsDone();
    void checkBoxesAndRadioButtonsFollowTheForm();
    void buttonsRunTheirFocusEventWhenTabbedOrClickedInto();
    void enabledAndVisibleFlagsReachTheWidgets();
    void memosHoldOneLinePerLine();
    void pagesTurnEitherWay();
    void namesShowAsUtf8OrWindows1252AndTypedTextIsUtf8();

  private:
    template <class W> W* w(const char* name) { return binding->widget<W>(name); }

    // Declared in the order they are built, so that plain destruction, too, would take the binding
    // down before the widgets and the form it was given.
    std::unique_ptr<SampleForm> form;
    std::unique_ptr<QWidget> host;
    std::unique_ptr<FormBinding> binding;
};

void FormBindingTest::init() {
    form = std::make_unique<SampleForm>();
    host = std::make_unique<QWidget>();
    binding = std::make_unique<FormBinding>(*form, host.get());
    binding->layOutInColumns(new QVBoxLayout(host.get()));
    host->show();
    // Focus changes and typed keys reach the widgets reliably only in an active window.
    QVERIFY(QTest::qWaitForWindowActive(host.get()));
}

void FormBindingTest::cleanup() {
    // The binding goes first, since it was built on both the host and the form, and the host takes
    // its child widgets with it before the form goes.
    binding.reset();
    host.reset();
    form.reset();
}

void FormBindingTest::everyElementIsAWidgetNamedAfterIt() {
    for (const auto& e : form->elements()) {
        // findChild searches all levels, so elements inside panels and pages are found too. The
        // binding must give the very same widget, not a second one of that name.
        auto* found = host->findChild<QWidget*>(QString::fromStdString(e->name()));
        QVERIFY2(found, e->name().c_str());
        QCOMPARE(found, binding->widget(e->name()));
    }
    QCOMPARE(w<QLabel>("Label1")->text(), QString("Heading"));
    QCOMPARE(w<QCheckBox>("Track")->text(), QString("Track Toss-Ups Heard"));
    QCOMPARE(w<QGroupBox>("Group")->title(), QString("Bonus Conversion Tracking"));
    QCOMPARE(w<QPushButton>("Go")->text(), QString("Next"));
    QCOMPARE(w<QTabWidget>("Pages")->tabText(1), QString("FTP"));
    // The page itself is the parent, with no layer between, so the page's visibility and enabled
    // state carry over to Host.
    QCOMPARE(w<QLineEdit>("Host")->parentWidget(), binding->widget("FTP"));
}

void FormBindingTest::typingRunsTheHandlerAndTheFormComesBackWithoutEcho() {
    QTest::keyClicks(w<QLineEdit>("Count"), "12");
    QCOMPARE(form->element("Count").text(), std::string("12"));
    QCOMPARE(form->changes, 2); // one change per keystroke
    // Double was rewritten after each key: first 2, then 24.
    QCOMPARE(w<QLineEdit>("Double")->text(), QString("24"));

    // Set by the program: the widget follows, and its own signal does not run the handler a
    // second time.
    form->element("Count").setText("7");
    QCOMPARE(w<QLineEdit>("Count")->text(), QString("7"));
    // Setting the text from the program runs the handler once, taking the count from 2 to 3. If
    // the widget's own change signal came back to the form, it would be 4.
    QCOMPARE(form->changes, 3);
    QCOMPARE(w<QLineEdit>("Double")->text(), QString("14"));

    // Typing where the cursor is keeps the cursor there.
    auto* count = w<QLineEdit>("Count");
    // The box holds "7"; typing 1 in front gives "17" with the cursor at 1. Writing the text back
    // into the widget would throw the cursor to the end, at 2.
    count->setCursorPosition(0);
    QTest::keyClick(count, '1');
    QCOMPARE(count->text(), QString("17"));
    QCOMPARE(count->cursorPosition(), 1);
}

void FormBindingTest::listsRaiseTheirChoiceOnlyWhenTheUserPicks() {
    auto* team = w<QComboBox>("Team");
    QCOMPARE(team->count(), 3);
    // QComboBox picks its first entry by itself when an empty list is filled, so the binding has
    // to undo that to show that nothing is chosen. The same holds after setItems at the end.
    QCOMPARE(team->currentIndex(), -1);
    form->element("Team").select(1);
    QCOMPARE(team->currentIndex(), 1);
    QCOMPARE(form->choices, 0);

    team->setFocus();
    // Moves from entry 1 to entry 0 and counts as a pick by the user, unlike the select call
    // before it.
    QTest::keyClick(team, Qt::Key_Up);
    QCOMPARE(form->element("Team").selectedIndex(), 0);
    QCOMPARE(form->choices, 1);
    // The entry already chosen, picked again from the open list: nothing to choose.
    emit team->activated(0);
    QCOMPARE(form->choices, 1);

    form->element("Team").setItems({"Beta"});
    QCOMPARE(team->count(), 1);
    QCOMPARE(team->currentIndex(), -1);
}

void FormBindingTest::listBoxesRaiseTheirChoiceOnlyWhenTheUserPicks() {
    auto* phases = w<QListWidget>("Phases");
    QCOMPARE(phases->count(), 3);
    QCOMPARE(phases->currentRow(), -1);
    form->element("Phases").select(1);
    QCOMPARE(phases->currentRow(), 1);
    QCOMPARE(form->choices, 0);

    phases->setFocus();
    // From row 1 to row 2, the last of the three.
    QTest::keyClick(phases, Qt::Key_Down);
    QCOMPARE(form->element("Phases").selectedIndex(), 2);
    QCOMPARE(form->choices, 1);
    // A list widget takes mouse events on its viewport, and visualItemRect gives its rectangle in
    // viewport coordinates.
    QTest::mouseClick(phases->viewport(), Qt::LeftButton, {},
                      phases->visualItemRect(phases->item(0)).center());
    QCOMPARE(form->element("Phases").selectedIndex(), 0);
    QCOMPARE(form->choices, 2);

    form->element("Phases").setItems({"Finals"});
    QCOMPARE(phases->count(), 1);
    QCOMPARE(phases->item(0)->text(), QString("Finals"));
    QCOMPARE(phases->currentRow(), -1);
}

void FormBindingTest::editsAndSpinEditsSayWhenTheUserIsDone() {
    auto* round = w<QSpinBox>("Round");
    QCOMPARE(round->value(), 4);
    QCOMPARE(round->minimum(), 1);
    QCOMPARE(round->maximum(), 20);
    form->element("Round").setText("7");
    QCOMPARE(round->value(), 7);

    // A number typed counts once it is complete; Enter says the user is done.
    round->setFocus();
    // Selects the 7 so that the typed digits replace it.
    round->selectAll();
    QTest::keyClicks(round, "12");
    // Still 7 although 12 is in the box: taking each key at once would pass a half-typed 1 to the
    // form.
    QCOMPARE(form->element("Round").text(), std::string("7"));
    QTest::keyClick(round, Qt::Key_Return);
    QCOMPARE(form->element("Round").text(), std::string("12"));
    QCOMPARE(form->exits, std::vector<std::string>{"12"});
    // A step of the arrows changes the number; leaving the box is the end of it.
    QTest::keyClick(round, Qt::Key_Up);
    QCOMPARE(form->element("Round").text(), std::string("13"));
    // The arrow changed the number but the user is still in the box, so no second exit is noted
    // until the focus moves to Double.
    QCOMPARE(form->exits.size(), size_t(1));
    auto* double_ = w<QLineEdit>("Double");
    double_->setFocus();
    QCOMPARE(form->exits, (std::vector<std::string>{"12", "13"}));

    QTest::keyClicks(double_, "5");
    QTest::keyClick(double_, Qt::Key_Return);
    QCOMPARE(form->exits, (std::vector<std::string>{"12", "13", "5"}));
    // Its panel disabled by the program while the user types in it: the focus leaves it, and
    // the form, told once the change is over, takes no exit from a box that takes no input.
    auto* inner = w<QLineEdit>("Inner");
    // This also takes the focus from Double, whose "5" was already reported on Enter. The list
    // still has three entries at the end, so leaving after Enter does not report it again.
    inner->setFocus();
    QTest::keyClicks(inner, "6");
    form->element("Box").setEnabled(false);
    QVERIFY(!inner->hasFocus());
    // Runs what was put off until the change was over. Without it the check would pass even if an
    // exit with "6" were still on its way.
    QCoreApplication::processEvents();
    QCOMPARE(form->exits, (std::vector<std::string>{"12", "13", "5"}));
}

void FormBindingTest::checkBoxesAndRadioButtonsFollowTheForm() {
    clickBox(w<QCheckBox>("Track"));
    QVERIFY(form->element("Track").checked());
    QCOMPARE(form->clicks, 1);
    form->element("Track").setChecked(false);
    QVERIFY(!w<QCheckBox>("Track")->isChecked());
    // Unlike a list's select, setChecked from the program also runs the click handler, and just
    // once: the count goes from 1 to 2.
    QCOMPARE(form->clicks, 2);

    clickBox(w<QRadioButton>("R2"));
    QVERIFY(form->element("R2").checked());
    QVERIFY(!form->element("R1").checked());
    QVERIFY(!w<QRadioButton>("R1")->isChecked());
    // Clicking the checked radio button again leaves it checked.
    clickBox(w<QRadioButton>("R2"));
    QVERIFY(w<QRadioButton>("R2")->isChecked());
    QVERIFY(form->element("R2").checked());
    // The program may leave a group with none checked.
    form->element("R2").setChecked(false);
    // Qt refuses to uncheck the checked button of an exclusive group, so the binding needs more
    // than a plain setChecked(false) on the widget to get here.
    QVERIFY(!w<QRadioButton>("R1")->isChecked());
    QVERIFY(!w<QRadioButton>("R2")->isChecked());
}

void FormBindingTest::buttonsRunTheirFocusEventWhenTabbedOrClickedInto() {
    w<QLineEdit>("Count")->setFocus(Qt::TabFocusReason);
    QStringList visited;
    // The limit of 20 ends the loop if Tab never reaches Go, so the test fails instead of hanging.
    while (QApplication::focusWidget() != binding->widget("Go") && visited.size() < 20) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    // Count is where the walk starts, so it is not listed. Go coming after Memo1 shows that Tab
    // leaves the memo; by default a QPlainTextEdit would insert a tab character.
    QCOMPARE(visited, (QStringList{"Double", "Team", "Track", "R1", "R2", "Memo1", "Go"}));
    QCOMPARE(form->enters, 1);
    QCOMPARE(form->focused(), std::string("Go"));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(form->presses, 1);
    // Pressing Enter on a button that already has the focus clicks it without a second focus
    // event.
    QCOMPARE(form->enters, 1);

    // With the mouse: the press moves the focus (one focus event), the release clicks.
    w<QLineEdit>("Count")->setFocus(Qt::MouseFocusReason);
    // The focus was put back on Count first; with Go still focused, the mouse press would cause no
    // focus event and enters would stay at 1.
    QTest::mouseClick(w<QPushButton>("Go"), Qt::LeftButton);
    QCOMPARE(form->enters, 2);
    QCOMPARE(form->presses, 2);
}

void FormBindingTest::enabledAndVisibleFlagsReachTheWidgets() {
    form->element("Count").setEnabled(false);
    QVERIFY(!w<QLineEdit>("Count")->isEnabled());
    form->element("Group").setEnabled(false);
    // R1 was not disabled itself: a Qt widget counts as disabled when its parent is.
    QVERIFY(!w<QRadioButton>("R1")->isEnabled());
    form->element("Double").setVisible(false);
    QVERIFY(w<QLineEdit>("Double")->isHidden());
    form->element("Double").setVisible(true);
    QVERIFY(w<QLineEdit>("Double")->isVisible());
}

void FormBindingTest::memosHoldOneLinePerLine() {
    auto* memo = w<QPlainTextEdit>("Memo1");
    memo->setFocus();
    QTest::keyClicks(memo, "East");
    QTest::keyClick(memo, Qt::Key_Return);
    // "East" followed by a line break is one line: the break ends the line and does not begin an
    // empty one. Only the second Enter makes the empty line in the middle.
    QCOMPARE(form->element("Memo1").lines(), std::vector<std::string>{"East"});
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, "West");
    QCOMPARE(form->element("Memo1").lines(), (std::vector<std::string>{"East", "", "West"}));
    QCOMPARE(memo->toPlainText(), QString("East\n\nWest")); // nothing added while typing

    form->element("Memo1").setLines({"A", ""});
    // Each line is written with a break after it, so the empty last line is not lost: "A" and ""
    // become two breaks, which memoLines turns back into two lines. No lines at all give an empty
    // text.
    QCOMPARE(memo->toPlainText(), QString("A\n\n"));
    QCOMPARE(memoLines(memo->toPlainText(), {}), (std::vector<std::string>{"A", ""}));
    form->element("Memo1").setLines({});
    QCOMPARE(memo->toPlainText(), QString());
}

void FormBindingTest::pagesTurnEitherWay() {
    auto* pages = w<QTabWidget>("Pages");
    form->element("Pages").select(1);
    QCOMPARE(pages->currentIndex(), 1);
    // The other direction: the page is turned on the widget and the form's selected index must
    // follow.
    pages->setCurrentIndex(0); // as a click on the tab does
    QCOMPARE(form->element("Pages").selectedIndex(), 0);
}

void FormBindingTest::namesShowAsUtf8OrWindows1252AndTypedTextIsUtf8() {
    // The byte E9 on its own is not valid UTF-8, so the text is read as Windows-1252.
    QCOMPARE(shownText("Caf\xE9"), QString::fromUtf8("Caf\xC3\xA9"));
    // Bytes 93 and 94 are curly quotes in Windows-1252 but control codes in Latin-1, so this tells
    // the two apart.
    QCOMPARE(shownText("\x93"
                       "Q\x94"),
             QString::fromUtf8("\xE2\x80\x9CQ\xE2\x80\x9D"));
    QCOMPARE(w<QComboBox>("Team")->itemText(1), QString::fromUtf8("Caf\xC3\xA9"));
    QCOMPARE(w<QComboBox>("Team")->itemText(2), QString::fromUtf8("Zo\xC3\xAB"));

    form->element("Double").setText("Caf\xE9");
    auto* edit = w<QLineEdit>("Double");
    QCOMPARE(edit->text(), QString::fromUtf8("Caf\xC3\xA9"));
    edit->setFocus();
    // Puts the cursor at the end with nothing selected, so that the s is added and does not
    // replace the name.
    edit->end(false);
    QTest::keyClick(edit, 's');
    QCOMPARE(form->element("Double").text(), std::string("Caf\xC3\xA9s"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    // The box shows what it showed before the typing, but the form now holds é as two bytes in
    // place of the single E9 the program had set.
    QCOMPARE(form->element("Double").text(), std::string("Caf\xC3\xA9")); // typed: UTF-8

    // Lines left as they were keep their bytes when another line is typed.
    form->element("Memo1").setLines({"Ren\xE9"
                                     "e",
                                     "Bo"});
    auto* memo = w<QPlainTextEdit>("Memo1");
    memo->setFocus();
    // The text ends with a break after "Bo", so the cursor lands on an empty last line and the
    // typed name becomes a third line.
    memo->moveCursor(QTextCursor::End);
    typeText(memo, QString::fromUtf8("Zo\xC3\xAB"));
    // René's é is still the single byte E9, and only the new line is UTF-8. The literal is split
    // because e is a hex digit and would otherwise be read as part of the escape.
    QCOMPARE(form->element("Memo1").lines(), (std::vector<std::string>{"Ren\xE9"
                                                                       "e",
                                                                       "Bo", "Zo\xC3\xAB"}));
}

QTEST_MAIN(FormBindingTest)
#include "form_binding_test.moc"
