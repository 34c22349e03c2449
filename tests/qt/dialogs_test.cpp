/*
 * Works the settings, tournament options and packet names windows and the OK/Cancel question with
 * simulated clicks and keys, then checks what reached the tournament. A modal call does not return
 * until its dialog closes, so a test first queues a script in a DialogAnswerer; the script runs
 * from the dialog's own event loop, looks at the widgets and presses a button, and the test goes
 * on with the result. Packet Names is not modal, so its test drives the open window directly. The
 * frame, the services and the tournament are made anew before each test.
 */
#include "dialog_answerer.h"
#include "dialogs/extra_options.h"
#include "dialogs/options_entry.h"
#include "entry/name_lists.h"
#include "qt/form_binding.h"
#include "qt/qt_services.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

using namespace velk;
using velk::testing::DialogAnswerer;

namespace {
// Returns null, after a warning that names the widget, when nothing below the dialog has both the
// name and the type.
template <class W> W* find(QWidget* dialog, const char* name) {
    W* found = dialog->findChild<W*>(name);
    if (!found) qWarning("no widget %s", name);
    return found;
}

// A button in its middle, a check box or radio button on its box.
void click(QWidget* dialog, const char* name) {
    QWidget* w = find<QWidget>(dialog, name);
    const bool box = qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
    // A check box can be wider than its caption, and a click in the blank part does nothing, so
    // the click goes 8 pixels in from the left edge, at half height.
    QTest::mouseClick(w, Qt::LeftButton, {}, box ? QPoint(8, w->height() / 2) : w->rect().center());
}

// Clicks into the edit, selects what it holds and types over it.
void typeInto(QWidget* dialog, const char* name, const char* text) {
    auto* edit = find<QLineEdit>(dialog, name);
    // The click comes before selectAll because a mouse press drops the selection, and the keys
    // would then add to the old text instead of replacing it.
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Every caption the form holds is what its widget shows.
void checkCaptions(QWidget* dialog, const ui::Form& form) {
    for (const auto& e : form.elements()) {
        if (e->caption().empty()) continue;
        QWidget* w = find<QWidget>(dialog, e->name().c_str());
        // A failure here returns from this helper only; the script that called it runs on, with
        // the failure recorded.
        QVERIFY2(w, e->name().c_str());
        QString shown;
        if (auto* label = qobject_cast<QLabel*>(w))
            shown = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            shown = button->text();
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            shown = group->title();
        else if (e->kind() == ui::ElementKind::Page) {
            // A page does not show its own caption: the title belongs to the tab widget that holds
            // it, so it is read there by the page's index.
            auto* tabs = find<QTabWidget>(dialog, e->parent().c_str());
            shown = tabs->tabText(tabs->indexOf(w));
        } else
            continue;
        QCOMPARE(shown, QString::fromStdString(e->caption()));
    }
}
} // namespace

// Qt Test runs the private slots as tests, except init and cleanup, which it calls before and
// after each of them.
class DialogsTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void settingsPagesApplyOnOkAndChangeNothingOnCancel();
    void settingsDialogShowsTheCurrentSettingsWithEveryCaption();
    void tournamentOptionsDialogAppliesTheChoices();
    void packetNamesDialogReplacesTheListAndCloses();
    void enterAnswersAQuestionWithItsDefaultButton();

  private:
    std::unique_ptr<QWidget> frame;
    std::unique_ptr<QtServices> services;
    Tournament t;
};

void DialogsTest::init() {
    frame = std::make_unique<QWidget>();
    frame->show();
    QVERIFY(QTest::qWaitForWindowActive(frame.get()));
    services = std::make_unique<QtServices>();
    services->setWindow(frame.get());
    // One test object serves all the tests, so without this the settings applied by one would
    // still be in t for the next.
    t = Tournament{};
    applyTournamentOptions(t, TournamentOptions{});
}

void DialogsTest::cleanup() {
    // The services hold a plain pointer to the frame, so they go first.
    services.reset();
    frame.reset();
}

void DialogsTest::settingsPagesApplyOnOkAndChangeNothingOnCancel() {
    // For each page, act makes a change through the widgets and applied tells whether it reached
    // the format. A click toggles a check box, so the Warnings row relies on Warning3 being
    // checked at the start: its click must bring warnScoreMismatch to 0.
    const struct {
        int page;
        const char* tab;
        std::function<void(QDialog*)> act;
        std::function<bool(const TourneyFormat&)> applied;
    } cases[] = {
        {kPageGeneral, "General",
         [](QDialog* d) {
             typeInto(d, "TourneyName", "Spring Open");
             typeInto(d, "GPTotal", "5");
         },
         [](const TourneyFormat& f) {
             return f.tournamentName == "Spring Open" && f.gamesPlayedTotal == 5;
         }},
        {kPageFtp, "FTP",
         [](QDialog* d) {
             typeInto(d, "HostAddress", "ftp.example.org");
             QCOMPARE(find<QLineEdit>(d, "Password")->echoMode(), QLineEdit::Password);
             for (const char* chooser : {"CaFileBrowse", "KnownHostsBrowse", "KeyFileBrowse"})
                 QCOMPARE(find<QPushButton>(d, chooser)->text(), QString("Browse..."));
         },
         [](const TourneyFormat& f) { return f.ftpHost == "ftp.example.org"; }},
        {kPageReports, "Reports", [](QDialog* d) { click(d, "BritishStyle"); },
         [](const TourneyFormat& f) { return f.britishStyle == 1; }},
        {kPageSorting, "Sorting",
         [](QDialog* d) {
             click(d, "RM");
             QVERIFY(!find<QRadioButton>(d, "RP")->isChecked());
         },
         [](const TourneyFormat& f) { return f.standingsSort == kSortRecordMargin; }},
        {kPageWarnings, "Warnings", [](QDialog* d) { click(d, "Warning3"); },
         [](const TourneyFormat& f) { return f.warnScoreMismatch == 0; }},
        {kPageScheduling, "Scheduling",
         [](QDialog* d) {
             click(d, "RRLimit");
             typeInto(d, "RRRooms", "3");
         },
         [](const TourneyFormat& f) {
             return f.roundRobinNoRoomLimit == 0 && f.roundRobinRooms == 3;
         }},
    };
    for (const auto& c : cases) {
        // Six pages closed in three ways make 18 dialogs. The empty name stands for the Escape
        // key.
        for (const char* button : {"BitBtn2", "BitBtn1", ""}) { // OK, Cancel, Escape
            const TourneyFormat before = t.format;
            DialogAnswerer answerer;
            // No page has the index -1, so a dialog whose script never ran cannot pass for the
            // right page.
            int shownPage = -1;
            QString shownTab, title;
            answerer.scripts.push_back([&](QDialog* d) {
                title = d->windowTitle();
                auto* pages = find<QTabWidget>(d, "PageControl1");
                shownPage = pages->currentIndex();
                shownTab = pages->tabText(pages->currentIndex());
                c.act(d);
                if (*button)
                    click(d, button);
                else
                    QTest::keyClick(d, Qt::Key_Escape);
            });
            // Returns once the script has closed the dialog, so the variables it captured by
            // reference are filled in by the next line.
            const bool ok = editSettings(t, *services, c.page);
            QCOMPARE(answerer.dialogsSeen, 1);
            QCOMPARE(title, QString("Settings"));
            QCOMPARE(shownPage, c.page);
            QCOMPARE(shownTab, QString(c.tab));
            if (std::string(button) == "BitBtn2") {
                QVERIFY2(ok, c.tab);
                QVERIFY2(c.applied(t.format), c.tab);
                // Undoes the applied change, so that the other two ways and the later pages start
                // from the same settings.
                t.format = before;
            } else {
                QVERIFY2(!ok, c.tab);
                QVERIFY2(t.format == before, c.tab);
            }
        }
    }
}

void DialogsTest::settingsDialogShowsTheCurrentSettingsWithEveryCaption() {
    t.format.allRounds = 0;
    t.format.roundsMin = 3;
    t.format.roundsMax = 7;
    t.format.standingsSort = 0; // from a file: no criterion checked
    // Zero leaves the AutoSave box unchecked, yet the minutes edit must show 10 and not 0.
    t.format.autoSaveMinutes = 0;
    TExtraOptions form;
    form.fill(t, kPageGeneral);
    DialogAnswerer answerer;
    // A check that fails in a script only leaves the script. The answerer then rejects the open
    // dialog, so showModal still returns and the test does not hang.
    answerer.scripts.push_back([&](QDialog* d) {
        checkCaptions(d, form);
        QCOMPARE(find<QRadioButton>(d, "SelectedRounds")->text(),
                 QString("Rounds                    to"));
        QVERIFY(find<QRadioButton>(d, "SelectedRounds")->isChecked());
        QCOMPARE(find<QLineEdit>(d, "RoundsMin")->text(), QString("3"));
        QCOMPARE(find<QLineEdit>(d, "RoundsMax")->text(), QString("7"));
        QCOMPARE(find<QLineEdit>(d, "AutoSaveMin")->text(), QString("10"));
        QVERIFY(!find<QCheckBox>(d, "AutoSave")->isChecked());
        // The first round's box sits in the blanks of the caption, before "to" and its box.
        QWidget* selected = find<QWidget>(d, "SelectedRounds");
        // Both rectangles are mapped to the dialog's coordinates, since a widget's own position is
        // relative to its parent.
        const QRect gap(selected->mapTo(d, QPoint(0, 0)), selected->size());
        const QRect min(find<QWidget>(d, "RoundsMin")->mapTo(d, QPoint(0, 0)),
                        find<QWidget>(d, "RoundsMin")->size());
        QVERIFY(gap.contains(min.center()));
        QVERIFY(min.right() < find<QWidget>(d, "RoundsMax")->mapTo(d, QPoint(0, 0)).x());
        for (const char* radio : {"RP", "RHP", "RS", "RT", "RHT", "RB", "RM"})
            QVERIFY(!find<QRadioButton>(d, radio)->isChecked());
        click(d, "BitBtn2");
    });
    services->showModal(form);
    QCOMPARE(form.modalResult(), ui::ModalResult::Ok);
}

void DialogsTest::tournamentOptionsDialogAppliesTheChoices() {
    // The first value differs from the 15 the dialog must start with, so taking over the
    // tournament's values would show.
    t.questionValues = {20, 10, -5, 0};
    DialogAnswerer answerer;
    answerer.scripts.push_back([&](QDialog* d) {
        QCOMPARE(d->windowTitle(), QString("Options"));
        QCOMPARE(find<QLabel>(d, "Label1")->text(), QString("Tournament Options"));
        QCOMPARE(find<QGroupBox>(d, "GroupBox3")->title(), QString("Bonus Conversion Tracking"));
        QCOMPARE(find<QRadioButton>(d, "Combo")->text(), QString("Manual Hrd, Auto Pts"));
        // Always the same starting choices, whatever the tournament had.
        QCOMPARE(find<QLineEdit>(d, "Edit1")->text(), QString("15"));
        QCOMPARE(find<QLineEdit>(d, "Edit4")->text(), QString());
        QVERIFY(find<QRadioButton>(d, "Automatic")->isChecked());
        click(d, "CB2");
        click(d, "None");
        QVERIFY(!find<QRadioButton>(d, "Automatic")->isChecked());
        click(d, "Sixty");
        // The names are the other way round from the Settings dialog: here BitBtn1 is OK and
        // BitBtn2 is Cancel.
        QVERIFY(find<QPushButton>(d, "BitBtn1")->isDefault());
        QTest::keyClick(find<QLineEdit>(d, "Edit3"), Qt::Key_Return); // Enter means OK
    });
    QVERIFY(editTournamentOptions(t, *services));
    // The edits start at 15 for the first value and blank for the fourth, and the click on CB2
    // takes the second out, so the result is 15, 0, -5, 0 and nothing of the 20 is left. The extra
    // parentheses keep the commas of the braces from splitting the macro's arguments.
    QCOMPARE(t.questionValues, (std::array<int32_t, 4>{15, 0, -5, 0}));
    QCOMPARE(t.format.bonusesTracked, 0);
    QCOMPARE(t.format.bonusMode, 0);
    QCOMPARE(t.format.trackLightning, 1);

    const Tournament before = t;
    // The first script has been taken off the queue, so the same answerer can serve the second
    // dialog.
    answerer.scripts.push_back([](QDialog* d) {
        click(d, "CB1");
        click(d, "BitBtn2"); // Cancel
    });
    QVERIFY(!editTournamentOptions(t, *services));
    QCOMPARE(t.questionValues, before.questionValues);
    QVERIFY(t.format == before.format);
}

void DialogsTest::packetNamesDialogReplacesTheListAndCloses() {
    t.packetNames = {"Packet 1"};
    PacketNames1Click(t, *services);
    QWidget* dialog = nullptr;
    // The call above returns with the window still open and hands back no pointer, so the window
    // is looked up by name among the top-level ones.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "TPacketNames" && w->isVisible()) dialog = w;
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QString("Packet Names"));
    QVERIFY(!qobject_cast<QDialog*>(dialog)->isModal());
    QPointer<QWidget> open = dialog;

    auto* memo = find<QPlainTextEdit>(dialog, "Memo1");
    // Each name is shown with a line end after it, the last one included.
    QCOMPARE(memo->toPlainText(), QString("Packet 1\n"));
    memo->setFocus();
    memo->selectAll();
    // Typed over the selection, the keys leave A, an empty line and C. The empty line must stay as
    // an empty name, or C would move from third place to second.
    QTest::keyClicks(memo, "A");
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, "C");
    click(dialog, "EnterButton");
    QCOMPARE(t.packetNames, (std::vector<std::string>{"A", "", "C"}));
    // A deferred delete waits for the event loop, which this test does not return to, so it is
    // carried out here. The null QPointer then proves that the window was destroyed and not merely
    // hidden.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(open.isNull());
}

// Enter on the question box presses the button the question asks for: OK unless it says Cancel.
void DialogsTest::enterAnswersAQuestionWithItsDefaultButton() {
    const struct {
        std::optional<DefaultButton> asked; // none: the question does not say
        bool answer;
    } cases[] = {{std::nullopt, true}, {DefaultButton::Ok, true}, {DefaultButton::Cancel, false}};
    for (const auto& c : cases) {
        DialogAnswerer answers;
        bool cancelIsDefault = false;
        // The question has more than one button, so the answerer hands it to this script instead
        // of closing it itself.
        answers.scripts.push_back([&](QDialog* d) {
            auto* box = qobject_cast<QMessageBox*>(d);
            QVERIFY(box);
            cancelIsDefault = box->defaultButton() == box->button(QMessageBox::Cancel);
            QTest::keyClick(box, Qt::Key_Return);
        });
        // With nothing asked, the call leaves the argument out, so the first row tests the default
        // that askOkCancel itself supplies.
        const bool answer = c.asked ? services->askOkCancel("Copy it?", "Style Sheet", *c.asked)
                                    : services->askOkCancel("Copy it?", "Style Sheet");
        QCOMPARE(answer, c.answer);
        QCOMPARE(cancelIsDefault, !c.answer);
        QCOMPARE(answers.dialogsSeen, 1);
    }
}

// The test class is declared in a .cpp file, so the moc output for its Q_OBJECT is included at the
// end, after the class it refers to.
QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"

