// A tournament day through the frame: Ctrl+W with child windows open, Tile inside the frame,
// printouts that keep every column, the Games window, the start page and the recent
// tournaments, and the questions that name what they are about.
#include "desktop.h"
#include "mdi_lookup.h"
#include "model/text_columns.h"
#include "qt/confirm_dialog.h"
#include "qt/games_window.h"
#include "qt/print_window.h"
#include "qt/start_page.h"
#include "reports/quickprint_text.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrinter>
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

// The returned path matters to startPageAndRecentTournaments, which compares it with the
// tournament's fileName; the other tests call this for its effect and drop the result.
QString openSample(Desktop& d) {
    return velk::testing::openSavedSample(d);
}

// Goes through the frame's own action, as a user does, and then asks the frame for the window, so
// a null result means the action opened nothing. Triggering it again leads to the same window,
// which gamesWindowFollowsEveryChange checks.
TGamesWindow* openGamesWindow(Desktop& d) {
    d.window.action("Games1")->trigger();
    return d.window.gamesWindow();
}

} // namespace

// Qt Test runs init before each test slot and cleanup after it. Each test builds its Desktop as a
// local variable, so the Desktop is gone before cleanup lets go of the folder.
class DirectorsDayTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void ctrlWWritesTheReportWhileChildWindowsAreOpen();
    void tileKeepsTheFrameAsItIs();
    void printoutsKeepEveryColumn();
    void printPreviewAndPrintUseTheFit();
    void gamesWindowSortsFiltersAndOpensAGame();
    void gamesWindowFollowsEveryChange();
    void gamesWindowAsksBeforeDroppingAnIncompleteGame();
    void startPageAndRecentTournaments();
    void windowMenuListsTheChildWindows();
    void deleteQuestionsNameTheGame();

  private:
    std::unique_ptr<velk::testing::TestFolder> m_folder;
};

void DirectorsDayTest::init() {
    m_folder = std::make_unique<velk::testing::TestFolder>();
}

// Runs after a failed test as well, because a failing QVERIFY only returns from the slot. A folder
// kept until the next init would outlive the test it belongs to.
void DirectorsDayTest::cleanup() {
    m_folder.reset();
}

void DirectorsDayTest::ctrlWWritesTheReportWhileChildWindowsAreOpen() {
    Desktop d;
    openSample(d);
    d.window.action("QuickPrintTeams1")->trigger();
    d.window.show();
    // QApplication::focusWidget() is null while no window of the program is active, so the key
    // press below needs this wait.
    QVERIFY(QTest::qWaitForWindowActive(&d.window));
    // The test means something only with child windows present: Qt gives each QMdiSubWindow a
    // Close action on the standard close key, which on common platforms includes Ctrl+W and so
    // competes with the frame's own shortcut.
    QVERIFY(d.window.mdiArea()->subWindowList().size() >= 3);

    const QString base = QDir::current().filePath("web");
    DialogAnswerer answers;
    // Queued before the key press, since the dialog opens and is answered inside keyClick. The
    // chosen name is only a stem: "web" becomes web_standings.html, web_statkey.html and so on.
    answers.scripts.push_back(choose(base));
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    // Sent to the widget that has the focus, not to the frame, so that the key takes the way a
    // real one takes through the child window.
    QTest::keyClick(focus, Qt::Key_W, Qt::ControlModifier);
    QVERIFY(QFile::exists(base + "_standings.html"));
    QVERIFY(QFile::exists(base + "_statkey.html"));
    QCOMPARE(answers.messages.size(), size_t(1));
    QCOMPARE(answers.messages[0].caption, QString("Completed"));

    // Ctrl+F4 (Window > Close Window) closes the active child window instead.
    const qsizetype before = d.window.mdiArea()->subWindowList().size();
    QMdiSubWindow* print = childNamed(d.window.mdiArea(), "TPrintQR");
    QVERIFY(print);
    // The frame must be active again after the dialogs, and the print window must be the active
    // child, before Ctrl+F4 is sent; otherwise the key could reach nothing or close another child.
    d.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&d.window));
    d.window.mdiArea()->setActiveSubWindow(print);
    QTest::keySequence(&d.window, QKeySequence("Ctrl+F4"));
    // Waits instead of comparing at once, because a closed child window may leave the list only
    // when the event loop runs.
    QTRY_COMPARE(d.window.mdiArea()->subWindowList().size(), before - 1);
}

void DirectorsDayTest::tileKeepsTheFrameAsItIs() {
    Desktop d;
    openSample(d);
    for (const char* report : {"QuickPrintTeams1", "QuickPrintIndividuals1", "QuickPrintGames1"})
        d.window.action(report)->trigger();
    d.window.resize(1000, 700);
    d.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d.window));
    // Taken after the window is exposed, since showing it may still change the size asked for
    // above.
    const QSize frame = d.window.size();
    // Tile comes twice so that it is tried from the first arrangement and again from a cascaded
    // one.
    for (const char* command : {"Tile1", "Cascade1", "Tile1"}) {
        d.window.action(command)->trigger();
        // Layout requests are posted events. Without this the size would be compared before a
        // pending request had its chance to stretch the frame.
        QCoreApplication::processEvents();
        QCOMPARE(d.window.size(), frame);
    }
    // Every child window keeps at least the size its contents need.
    for (QMdiSubWindow* child : d.window.mdiArea()->subWindowList()) {
        QVERIFY2(child->width() >= child->minimumSizeHint().width(),
                 qPrintable(child->windowTitle()));
        QVERIFY2(child->height() >= child->minimumSizeHint().height(),
                 qPrintable(child->windowTitle()));
    }
}

void DirectorsDayTest::printoutsKeepEveryColumn() {
    // The widest report: team standings with every column on.
    Tournament t = sample();
    // Works on a copy of the sample with no window open. The switches must be set before the text
    // is built, because the columns are laid out then.
    t.format.trackTossUpsHeard = 1;
    t.format.trackPowerNeg = 1;
    t.format.trackLightning = 1;
    t.format.bonusesTracked = 1;
    t.format.bonusMode = kBonusBouncebacks;
    QStringList lines;
    for (const std::string& line : buildTeamStandingsText(t)) lines << QString::fromStdString(line);

    // Output to a PDF file lets the test run with no real printer, while the high resolution keeps
    // the measuring close to that of print.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QDir::current().filePath("standings.pdf"));
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    QFont font("Courier New");
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);

    // Measures again, apart from fitToPage, how wide the longest line is and how wide the
    // printable area is. It turns a copy of the page layout, so the printer itself stays in
    // portrait for the next case.
    const auto widest = [&](double size, QPageLayout::Orientation orientation) {
        QFont sized = font;
        sized.setPointSizeF(size);
        QPageLayout layout = printer.pageLayout();
        layout.setOrientation(orientation);
        const double page = layout.paintRectPixels(printer.resolution()).width();
        double line = 0;
        // The printer is passed as the device so that text widths come out in printer pixels, the
        // unit of paintRectPixels. Screen metrics would give numbers that cannot be compared with
        // the page.
        const QFontMetricsF metrics(sized, &printer);
        for (const QString& text : lines) line = std::max(line, metrics.horizontalAdvance(text));
        return std::pair{line, page};
    };

    // Each row gives the starting size, whether fitToPage may turn the page, and the two results
    // expected. Turning is tried before shrinking: the first row only turns, the third has to do
    // both.
    const struct {
        double size;
        bool mayTurn;
        bool turned;
        bool shrunk;
    } cases[] = {
        {10, true, true, false},   // A4 portrait is too narrow at 10 pt: landscape
        {10, false, false, true},  // the director chose portrait: a smaller font
        {40, true, true, true},    // even landscape is too narrow: landscape and smaller
        {4, true, false, false},   // fits as it is
    };
    for (const auto& c : cases) {
        font.setPointSizeF(c.size);
        const PrintFit fit = fitToPage(lines, font, printer, c.mayTurn);
        QCOMPARE(fit.turned, c.turned);
        QCOMPARE(fit.shrunk, c.shrunk);
        const auto [line, page] = widest(fit.pointSize, fit.orientation);
        // The flags alone would not prove a fit, so the size and orientation handed back are
        // measured too.
        QVERIFY2(line <= page, qPrintable(QString("%1 pt: %2 > %3").arg(c.size).arg(line).arg(page)));
        if (c.shrunk) { // the largest half-point size that fits
            // Half a point more must overflow. If the fit were 7.5 pt, for instance, 8 pt would
            // have to be too wide; a fit that shrank further than needed fails here.
            const auto [bigger, samePage] = widest(fit.pointSize + 0.5, fit.orientation);
            QVERIFY(bigger > samePage);
        }
        // The note has words in all four cases, the one that neither turns nor shrinks included.
        QVERIFY(!fitNote(fit, int(c.size)).isEmpty());
    }
    // The fields are orientation, point size, turned and shrunk. The size is named only when it
    // was reduced, and a half point shows as 7.5.
    QCOMPARE(fitNote({QPageLayout::Landscape, 10, true, false}, 10),
             QString("Prints in landscape so that every column fits."));
    QCOMPARE(fitNote({QPageLayout::Landscape, 7.5, true, true}, 10),
             QString("Prints in landscape at 7.5 pt (not 10) so that every column fits."));

    // Painted page by page: a long text takes several pages.
    font.setPointSizeF(10);
    // paintLines is given no PrintFit here, so the orientation has to be set on the printer
    // itself.
    printer.setPageOrientation(QPageLayout::Landscape);
    QStringList many;
    // QStringList::value returns an empty string when the index is out of range, where operator[]
    // would assert.
    for (int i = 0; i < 200; ++i) many << lines.value(1);
    // Only a lower bound, since the number of lines on a page depends on the font found and on the
    // margins.
    QVERIFY(paintLines(printer, many, font) >= 3);

    // A page-break line starts a new page, but never an empty one.
    const QString pageBreak = QString::fromLatin1(kPageBreakLine);
    // Traced: the first break comes before any text and adds nothing, "Gym" is page 1, the two
    // breaks together make one change of page, "Hall" is page 2, and the last break has nothing
    // after it.
    QCOMPARE(paintLines(printer, {pageBreak, "Gym", pageBreak, pageBreak, "Hall", pageBreak}, font),
             2);
}

void DirectorsDayTest::printPreviewAndPrintUseTheFit() {
    Desktop d;
    openSample(d);
    // Set before the print window opens, so that its report is built with the extra columns and is
    // too wide for A4 portrait.
    d.app.tournament().format.trackTossUpsHeard = 1;
    d.app.tournament().format.trackPowerNeg = 1;
    d.app.tournament().format.bonusMode = kBonusBouncebacks;
    // A reference to the printer the services hold, so the script below sees the changes made to
    // it while the dialog is open.
    QPrinter& printer = d.services.printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QDir::current().filePath("report.pdf"));
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    d.window.action("QuickPrintTeams1")->trigger();
    auto* print = qobject_cast<TPrintQR*>(childNamed(d.window.mdiArea(), "TPrintQR")->widget());
    QVERIFY(print);
    QVERIFY(print->fitLabel()->text().contains("landscape"));

    // The print dialog opens turned to landscape, says so on a page of its own, and the
    // printer is the director's again afterwards.
    DialogAnswerer answers;
    QPageLayout::Orientation shown = QPageLayout::Portrait;
    QString note;
    answers.scripts.push_back([&](QDialog* dialog) {
        // The turned layout lasts only as long as the dialog does, so it has to be read from
        // inside the script; after click() returns the printer is in portrait again.
        shown = printer.pageLayout().orientation();
        if (auto* label = dialog->findChild<QLabel*>("PrintFitNote")) note = label->text();
        dialog->accept();
    });
    print->findChild<QPushButton*>("PrintButton")->click();
    QCOMPARE(shown, QPageLayout::Landscape);
    QCOMPARE(note, QString("Prints in landscape so that every column fits."));
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Portrait);
    // Accepting the dialog must really print: a PDF file begins with the characters %PDF.
    QFile pdf(QDir::current().filePath("report.pdf"));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(4) == "%PDF");

    // File > Print Preview previews the active print window.
    bool previewed = false;
    // Stays false if no dialog opens at all, so the check below also catches an action that does
    // nothing.
    answers.scripts.push_back([&](QDialog* dialog) {
        previewed = dialog->objectName() == "PrintPreviewDialog";
        dialog->reject();
    });
    d.window.mdiArea()->setActiveSubWindow(childNamed(d.window.mdiArea(), "TPrintQR"));
    d.window.action("PrintPreview1")->trigger();
    QVERIFY(previewed);
}

void DirectorsDayTest::gamesWindowSortsFiltersAndOpensAGame() {
    Desktop d;
    openSample(d);
    TGamesWindow* games = openGamesWindow(d);
    QVERIFY(games);
    const Tournament& t = d.app.tournament();
    QCOMPARE(games->rowCount(), int(t.games.size()));

    // By score of team A, highest first.
    games->table()->sortByColumn(TGamesWindow::ScoreA, Qt::DescendingOrder);
    // Starts at the lowest value so that the first game replaces it whatever its score. Scores are
    // compared, not game numbers, because two games may share the best score.
    int32_t best = INT32_MIN;
    for (const GameStats& g : t.games) best = std::max(best, g.scoreA);
    QCOMPARE(t.games[games->gameOfRow(0)].scoreA, best);
    // By round, lowest first.
    games->table()->sortByColumn(TGamesWindow::Round, Qt::AscendingOrder);
    // Rows follow the sort, not the order of t.games, so each row number goes through gameOfRow
    // first. Equal rounds next to each other are allowed.
    for (int row = 1; row < games->rowCount(); ++row)
        QVERIFY(t.games[games->gameOfRow(row - 1)].round <= t.games[games->gameOfRow(row)].round);

    // A team typed in the box keeps its games only, in any case.
    const std::string team = t.teamName(t.games[3].teamB);
    // Typed in capitals to show that case does not matter.
    QTest::keyClicks(games->filterBox(), QString::fromStdString(team).toUpper());
    // Both bounds are needed: with no rows the loop below would pass without checking anything,
    // and with all rows the filter would have done nothing.
    QVERIFY(games->rowCount() > 0 && games->rowCount() < int(t.games.size()));
    for (int row = 0; row < games->rowCount(); ++row) {
        const GameStats& g = t.games[games->gameOfRow(row)];
        QVERIFY(t.teamName(g.teamA) == team || t.teamName(g.teamB) == team);
    }

    // Enter on a row shows that game in Game Entry.
    games->table()->setFocus();
    games->table()->selectRow(games->rowCount() - 1);
    // Read before Enter is pressed. The table is still sorted and filtered, so a row number taken
    // for a game number would likely show the wrong game.
    const size_t wanted = games->gameOfRow(games->rowCount() - 1);
    QTest::keyClick(games->table(), Qt::Key_Return);
    QCOMPARE(size_t(t.currentGame), wanted);
    QCOMPARE(d.window.mdiArea()->activeSubWindow(), childNamed(d.window.mdiArea(), "TGameEntry"));
}

void DirectorsDayTest::gamesWindowFollowsEveryChange() {
    Desktop d;
    openSample(d);
    TGamesWindow* games = openGamesWindow(d);
    const int count = games->rowCount();
    // The data is changed behind the window's back; recording the step and refreshing the commands
    // must be enough for the table to drop the row.
    d.app.tournament().games.pop_back();
    d.app.recordStep("Delete Game");
    d.window.refreshCommandStates();
    QCOMPARE(games->rowCount(), count - 1);
    d.window.action("Undo1")->trigger();
    QCOMPARE(games->rowCount(), count);
    // The same window again, brought forward.
    d.window.action("Games1")->trigger();
    QCOMPARE(d.window.gamesWindow(), games);
}

void DirectorsDayTest::gamesWindowAsksBeforeDroppingAnIncompleteGame() {
    Desktop d;
    openSample(d);
    const Tournament& t = d.app.tournament();
    QWidget* entry = childNamed(d.window.mdiArea(), "TGameEntry")->widget();
    DialogAnswerer answers; // warnings of the stored games are answered OK
    while (t.currentGame < t.games.size()) entry->findChild<QPushButton*>("Next")->click();
    // A blank new game with a score typed and no teams: not complete.
    auto* score = entry->findChild<QLineEdit*>("ScoreA");
    // Emptied first so that the box holds exactly 150, which the last check expects to find
    // untouched.
    score->clear();
    QTest::keyClicks(score, "150");
    TGamesWindow* games = openGamesWindow(d);
    QString asked;
    // Queued only now. Had it been queued before the clicks on Next, a warning about a stored game
    // would have used it up.
    answers.scripts.push_back([&asked](QDialog* dialog) {
        asked = static_cast<QMessageBox*>(dialog)->text();
        dialog->reject(); // Cancel: stay on the typed game
    });
    games->table()->setFocus();
    games->table()->selectRow(0);
    QTest::keyClick(games->table(), Qt::Key_Return);
    QVERIFY(asked.startsWith("The game being typed in Game Entry is not complete"));
    // A current game equal to the number of games stands for the new one, one past the last
    // stored; Cancel must leave it there.
    QCOMPARE(size_t(t.currentGame), t.games.size());
    QCOMPARE(entry->findChild<QLineEdit*>("ScoreA")->text(), QString("150"));
}

void DirectorsDayTest::startPageAndRecentTournaments() {
    Desktop d;
    d.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d.window));
    TStartPage* start = d.window.startPage();
    QVERIFY(start->isVisible());
    for (const char* button : {"StartNew", "StartOpen", "StartRosters", "StartQbj"})
        QVERIFY2(start->findChild<QPushButton*>(button), button);

    const QString file = openSample(d);
    // The page may hide only after the event loop has run, so this waits, as do the later checks
    // of its visibility.
    QTRY_VERIFY(!start->isVisible());
    d.window.action("CloseAll1")->trigger();
    QTRY_VERIFY(start->isVisible());
    QCOMPARE(start->recentList()->count(), 1);
    QVERIFY(start->recentList()->item(0)->toolTip().endsWith("spring.dat"));
    auto* recentMenu = d.window.findChild<QMenu*>("RecentTournaments1");
    QVERIFY(recentMenu);
    // The entries are built when the menu is about to show. Sending the signal fills it without
    // opening a popup, which would wait for input.
    emit recentMenu->aboutToShow();
    QAction* recent = d.window.findChild<QAction*>("Recent1");
    QVERIFY(recent);
    QCOMPARE(recent->text(), QString("&1 spring.dat"));

    // Enter on the list opens the tournament.
    start->recentList()->setFocus();
    start->recentList()->setCurrentRow(0);
    QTest::keyClick(start->recentList(), Qt::Key_Return);
    QCOMPARE(QString::fromStdString(d.app.tournament().fileName), file);
    QTRY_VERIFY(!start->isVisible());

    // Open Tournament from the start page asks with the tournament dialog.
    d.window.action("CloseAll1")->trigger();
    DialogAnswerer answers;
    QString title;
    answers.scripts.push_back([&title](QDialog* dialog) {
        title = dialog->windowTitle();
        dialog->reject();
    });
    QTRY_VERIFY(start->isVisible());
    start->findChild<QPushButton*>("StartOpen")->click();
    QCOMPARE(title, QString("Open Tournament"));
}

void DirectorsDayTest::windowMenuListsTheChildWindows() {
    Desktop d;
    openSample(d);
    QMdiSubWindow* entry = childNamed(d.window.mdiArea(), "TGameEntry");
    // Minimised before the menu is built, because the "(minimised)" in the entry is written at
    // that moment.
    entry->showMinimized();
    auto* menu = d.window.findChild<QMenu*>("Window1");
    emit menu->aboutToShow();
    QAction* first = d.window.findChild<QAction*>("WindowItem1");
    QVERIFY(first);
    QCOMPARE(first->text(), QString("&1 Game Entry (minimised)"));
    first->trigger();
    QVERIFY(!entry->isMinimized());
    QCOMPARE(d.window.mdiArea()->activeSubWindow(), entry);
    emit menu->aboutToShow(); // built again, never twice
    // An old action merely queued with deleteLater would still be found here, making two, so the
    // rebuild has to remove it at once.
    QCOMPARE(d.window.findChildren<QAction*>("WindowItem1").size(), qsizetype(1));
}

void DirectorsDayTest::deleteQuestionsNameTheGame() {
    Desktop d;
    openSample(d);
    // A copy, not a reference, so that the expected question can still be built from it whatever
    // happens to the list of games.
    const GameStats g = d.app.tournament().games[0];
    DialogAnswerer answers;
    QString question;
    answers.scripts.push_back([&question](QDialog* dialog) {
        question = static_cast<TConfirm*>(dialog)->question();
        dialog->reject();
    });
    QMdiSubWindow* entry = childNamed(d.window.mdiArea(), "TGameEntry");
    entry->widget()->findChild<QPushButton*>("DeleteGame")->click();
    const Tournament& t = d.app.tournament();
    QCOMPARE(question, QString::fromStdString("Delete game " + g.gameId + ", round " +
                                              std::to_string(g.round) + ": " +
                                              t.teamName(g.teamA) + " vs " + t.teamName(g.teamB) +
                                              "?"));
    // The question was answered no, so the count must match that of a fresh sample.
    QCOMPARE(t.games.size(), sample().games.size());
}

QTEST_MAIN(DirectorsDayTest)
#include "directors_day_test.moc"
