// The director's day in the real windows, as a new director meets it: windows that open big
// enough for what they show and where they cover no other, keep where they were left, and
// tile without hiding buttons; the keys people try (Enter on a start-page button, Enter
// through a game, Ctrl+Z after Delete); the focus after a game is stored; the windows a merge
// or a sort leaves open; the names Import Games offers.
#include "desktop.h"
#include "entry/game_entry.h"
#include "mdi_lookup.h"
#include "qt/child_places.h"
#include "qt/entry_windows.h"
#include "qt/games_window.h"
#include "qt/print_window.h"
#include "qt/start_page.h"
#include "shell/application.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace velk;
using velk::testing::childNamed;
using velk::testing::choose;
using velk::testing::Desktop;
using velk::testing::DialogAnswerer;
using velk::testing::sample;

namespace {

// The sample saved as spring.dat and opened again in a frame of that size: the entry windows
// are open.
void openSample(Desktop& d, QSize frame) {
    d.window.resize(frame);
    d.window.show();
    if (!QTest::qWaitForWindowActive(&d.window)) qWarning("the frame is not active");
    velk::testing::openSavedSample(d);
    QApplication::processEvents();
}

TGameEntry& gameEntry(Desktop& d) {
    auto* content = dynamic_cast<FormWindow*>(childNamed(d.window.mdiArea(), "TGameEntry")->widget());
    return dynamic_cast<TGameEntry&>(content->form());
}

template <class W> W* entryWidget(Desktop& d, const char* name) {
    return childNamed(d.window.mdiArea(), "TGameEntry")->widget()->findChild<W*>(name);
}

// Which open windows of the frame cover another.
QStringList overlaps(QMdiArea* area) {
    QStringList found;
    const QList<QMdiSubWindow*> shown = area->subWindowList();
    for (qsizetype i = 0; i < shown.size(); ++i)
        for (qsizetype j = i + 1; j < shown.size(); ++j)
            if (shown[i]->isVisible() && shown[j]->isVisible() && !shown[i]->isMinimized() &&
                !shown[j]->isMinimized() && shown[i]->geometry().intersects(shown[j]->geometry()))
                found << shown[i]->windowTitle() + " / " + shown[j]->windowTitle();
    return found;
}

} // namespace

class WindowsAndKeysTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void windowsOpenBigEnoughWhereTheyCoverNoneAndKeepTheirPlace();
    void tileKeepsEveryButtonInReachOnALaptop();
    void nextLeavesTheFocusInTheFirstBoxAndEnterTakesTheQuickPath();
    void ctrlZAfterDeleteUndoesTheDelete();
    void enterPressesTheFocusedStartPageButton();
    void mergeAndSortKeepTheGamesAndReportWindows();
    void questionsHaveTheirLettersAndListsMarkMissingFiles();
    void theMarksKeepTheirCaptionsWhenTheRoomRowShows();

  private:
    std::unique_ptr<velk::testing::TestFolder> m_folder;
};

void WindowsAndKeysTest::init() {
    m_folder = std::make_unique<velk::testing::TestFolder>(); // no place kept from another test
}

void WindowsAndKeysTest::cleanup() {
    m_folder.reset();
}

void WindowsAndKeysTest::windowsOpenBigEnoughWhereTheyCoverNoneAndKeepTheirPlace() {
    Desktop d;
    openSample(d, {1600, 1000});
    d.window.action("Games1")->trigger();
    DialogAnswerer answers;
    d.window.action("QuickPrintTeams1")->trigger();
    QApplication::processEvents();
    QVERIFY2(overlaps(d.window.mdiArea()).isEmpty(), qPrintable(overlaps(d.window.mdiArea()).join(", ")));

    // The Games window shows every column and every one of the sample's games.
    TGamesWindow* games = d.window.gamesWindow();
    QVERIFY(games);
    QTRY_COMPARE(games->table()->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(games->table()->verticalScrollBar()->maximum(), 0);
    QVERIFY(games->rowCount() >= 12);
    // A print window as wide as its report: no column is out of sight.
    auto* print = qobject_cast<TPrintQR*>(childNamed(d.window.mdiArea(), "TPrintQR")->widget());
    QVERIFY(print);
    QTRY_COMPARE(print->textView()->horizontalScrollBar()->maximum(), 0);
    QVERIFY(print->width() > 600);

    // A window moved and resized opens there again.
    auto* child = qobject_cast<QMdiSubWindow*>(games->parentWidget());
    const QRect left(40, 500, 560, 380);
    child->setGeometry(left);
    child->close();
    QTRY_VERIFY(!d.window.gamesWindow());
    d.window.action("Games1")->trigger();
    QVERIFY(d.window.gamesWindow());
    QCOMPARE(qobject_cast<QMdiSubWindow*>(d.window.gamesWindow()->parentWidget())->geometry(), left);
    // Kept for this size of screen only.
    QVERIFY(QSettings().value(placesGroup(d.window.screen()) + "/TGamesWindow").toRect() == left);
}

void WindowsAndKeysTest::tileKeepsEveryButtonInReachOnALaptop() {
    Desktop d;
    openSample(d, {1366, 768});
    d.window.action("Games1")->trigger();
    DialogAnswerer answers;
    d.window.action("QuickPrintTeams1")->trigger();
    QMdiSubWindow* print = childNamed(d.window.mdiArea(), "TPrintQR");
    d.window.mdiArea()->setActiveSubWindow(print); // the print window in front, as it was
    d.window.action("Tile1")->trigger();
    QApplication::processEvents();
    QVERIFY2(overlaps(d.window.mdiArea()).isEmpty(), qPrintable(overlaps(d.window.mdiArea()).join(", ")));
    // Game Entry's Next shows whole, inside the frame.
    QMdiSubWindow* entry = childNamed(d.window.mdiArea(), "TGameEntry");
    auto* next = entry->widget()->findChild<QPushButton*>("Next");
    const QRect shown(next->mapTo(d.window.mdiArea()->viewport(), QPoint(0, 0)), next->size());
    QVERIFY(d.window.mdiArea()->viewport()->rect().contains(shown));
    QVERIFY(!print->geometry().intersects(entry->geometry()));
}

void WindowsAndKeysTest::nextLeavesTheFocusInTheFirstBoxAndEnterTakesTheQuickPath() {
    Desktop d;
    openSample(d, {1600, 1000});
    QMdiSubWindow* entry = childNamed(d.window.mdiArea(), "TGameEntry");
    d.window.mdiArea()->setActiveSubWindow(entry);
    TGameEntry& form = gameEntry(d);
    form.showGameAt(d.app.tournament().games.size() - 1);
    DialogAnswerer answers; // the warnings of the game stored
    auto* scoreA = entryWidget<QLineEdit>(d, "ScoreA");
    QTest::keyClicks(scoreA, "5"); // a change, so that Next stores
    entryWidget<QPushButton>(d, "Next")->click();
    QCOMPARE(entry->widget()->focusWidget(), entryWidget<QWidget>(d, "TeamAName"));
    // Back from the warning's box, the frame takes the keys again where the focus is.
    d.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&d.window));
    QTRY_COMPARE(QApplication::focusWidget(), entryWidget<QWidget>(d, "TeamAName"));

    // Enter: the team lists, the scores, then the first count of each row.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), entryWidget<QWidget>(d, "TeamBName"));
    form.pick("TeamAName", 0);
    form.pick("TeamBName", 1);
    scoreA->setFocus();
    QTest::keyClick(scoreA, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), entryWidget<QWidget>(d, "ScoreB"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), entryWidget<QWidget>(d, "Q0A1"));
    QTest::keyClicks(QApplication::focusWidget(), "2");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), entryWidget<QWidget>(d, "Q0A2"));
    QCOMPARE(form.element("Q0A1").text(), std::string("2")); // typed over what was there
    // Tab keeps the order of the boxes.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), entryWidget<QWidget>(d, "Q1A2"));
}

void WindowsAndKeysTest::ctrlZAfterDeleteUndoesTheDelete() {
    Desktop d;
    openSample(d, {1600, 1000});
    QMdiSubWindow* entry = childNamed(d.window.mdiArea(), "TGameEntry");
    d.window.mdiArea()->setActiveSubWindow(entry);
    const size_t games = d.app.tournament().games.size();
    DialogAnswerer answers;
    answers.scripts.push_back([](QDialog* confirm) {
        confirm->findChild<QPushButton*>("OKBtn")->click();
    });
    entryWidget<QPushButton>(d, "DeleteGame")->click();
    QCOMPARE(d.app.tournament().games.size(), games - 1);

    // Back in a box the program filled in: Ctrl+Z undoes the delete.
    d.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&d.window));
    auto* score = entryWidget<QLineEdit>(d, "ScoreA");
    score->setFocus();
    QVERIFY(!score->isUndoAvailable());
    QTest::keySequence(score, QKeySequence::Undo);
    QCOMPARE(d.app.tournament().games.size(), games);

    // A box with typing of its own undoes that typing first.
    const QString before = score->text();
    QTest::keyClicks(score, "7");
    QTest::keySequence(score, QKeySequence::Undo);
    QCOMPARE(score->text(), before);
    QCOMPARE(d.app.tournament().games.size(), games);
}

void WindowsAndKeysTest::enterPressesTheFocusedStartPageButton() {
    Desktop d;
    d.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&d.window));
    TStartPage* start = d.window.startPage();
    QTRY_VERIFY(start->isVisible());
    DialogAnswerer answers;
    QString title;
    answers.scripts.push_back([&title](QDialog* dialog) {
        title = dialog->windowTitle();
        dialog->reject();
    });
    auto* open = start->findChild<QPushButton*>("StartOpen");
    open->setFocus();
    QTest::keyClick(open, Qt::Key_Return);
    QCOMPARE(title, QString("Open Tournament"));
}

void WindowsAndKeysTest::mergeAndSortKeepTheGamesAndReportWindows() {
    Desktop d;
    openSample(d, {1600, 1000});
    d.window.action("Games1")->trigger();
    DialogAnswerer answers;
    d.window.action("QuickPrintGames1")->trigger();
    auto* print = qobject_cast<TPrintQR*>(childNamed(d.window.mdiArea(), "TPrintQR")->widget());
    const QString report = print->textView()->toPlainText();
    TGamesWindow* games = d.window.gamesWindow();
    const int rows = games->rowCount();

    answers.scripts.push_back([](QDialog* confirm) {
        QVERIFY(confirm->findChild<QLabel*>("QuestionLabel")->text().startsWith("Sort the teams by name?"));
        confirm->findChild<QPushButton*>("OKBtn")->click();
    });
    const QRect entryPlace = childNamed(d.window.mdiArea(), "TGameEntry")->geometry();
    d.window.action("SortTeams2")->trigger();
    QCOMPARE(d.window.gamesWindow(), games);
    QCOMPARE(childNamed(d.window.mdiArea(), "TPrintQR")->widget(), print);
    // Game Entry, made again on the new order, stands where it stood.
    QTRY_COMPARE(d.window.mdiArea()->subWindowList().size(), qsizetype(4));
    QCOMPARE(childNamed(d.window.mdiArea(), "TGameEntry")->geometry(), entryPlace);

    answers.scripts.push_back(choose(VELK_TEST_DATA "/merge_other.tournament"));
    d.window.action("MergeFiles1")->trigger();
    QCOMPARE(d.window.gamesWindow(), games);
    QVERIFY(games->rowCount() > rows);
    QCOMPARE(childNamed(d.window.mdiArea(), "TPrintQR")->widget(), print);
    QVERIFY(print->textView()->toPlainText() != report);
}

void WindowsAndKeysTest::questionsHaveTheirLettersAndListsMarkMissingFiles() {
    Desktop d;
    DialogAnswerer answers;
    QStringList captions;
    answers.scripts.push_back([&captions](QDialog* dialog) {
        for (QAbstractButton* button : qobject_cast<QMessageBox*>(dialog)->buttons())
            captions << button->text();
        qobject_cast<QMessageBox*>(dialog)->button(QMessageBox::Cancel)->click();
    });
    QCOMPARE(d.services.askSaveChanges("spring.dat", ""), SaveChoice::Cancel);
    captions.sort();
    QCOMPARE(captions, (QStringList{"&Cancel", "&Discard", "&Save"}));

    const QString kept = QDir::current().filePath("kept.dat");
    QFile(kept).open(QIODevice::WriteOnly);
    d.services.setPreference(kRecentTournamentsPreference,
                             (kept + "\n" + QDir::current().filePath("gone.dat")).toStdString());
    d.window.show();
    auto* menu = d.window.findChild<QMenu*>("RecentTournaments1");
    emit menu->aboutToShow(); // the start page's list is read again with the menu
    QListWidget* recent = d.window.startPage()->recentList();
    QTRY_COMPARE(recent->count(), 2);
    QVERIFY(!recent->item(0)->text().contains(kMissingRecentMark));
    QVERIFY(recent->item(1)->text().endsWith(kMissingRecentMark));
    QCOMPARE(d.window.findChild<QAction*>("Recent2")->text(), QString("&2 gone.dat  (not found)"));
    // Choosing it says so and takes it off both lists.
    d.window.findChild<QAction*>("Recent2")->trigger();
    QCOMPARE(answers.messages.size(), size_t(2)); // the save question, then this
    QVERIFY(answers.messages.back().text.contains("no longer there"));
    emit menu->aboutToShow();
    QTRY_COMPARE(recent->count(), 1);
}

void WindowsAndKeysTest::theMarksKeepTheirCaptionsWhenTheRoomRowShows() {
    Desktop d;
    openSample(d, {1024, 720});
    QMdiSubWindow* entry = childNamed(d.window.mdiArea(), "TGameEntry");
    auto* tiebreaker = entryWidget<QCheckBox>(d, "Tiebreaker");
    const int width = tiebreaker->sizeHint().width();
    d.app.tournament().scheduledGames.push_back({1, "Gym", 0, 1, false});
    d.app.recordStep("Schedule");
    gameEntry(d).showStored();
    QApplication::processEvents();
    QVERIFY(entryWidget<QComboBox>(d, "Room")->isVisible());
    QVERIFY(tiebreaker->width() >= width);
    QVERIFY(entry->widget()->rect().contains(
        QRect(tiebreaker->mapTo(entry->widget(), QPoint(0, 0)), tiebreaker->size())));
}

QTEST_MAIN(WindowsAndKeysTest)
#include "windows_and_keys_test.moc"
