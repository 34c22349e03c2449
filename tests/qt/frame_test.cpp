// The frame as a person uses it: every menu item, shortcut and toolbar button of the command
// table, the document commands through the real dialogs, the print window and the close
// question.
#include "../qbj/room_fixture.h"
#include "desktop.h"
#include "dialog_answerer.h"
#include "files/tournament_file.h"
#include "qt/confirm_dialog.h"
#include "qt/main_window.h"
#include "qt/print_window.h"
#include "qt/qt_services.h"
#include "recording_ftp_session.h"
#include "scripted_services.h"
#include "shell/application.h"
#include "shell/command_table.h"
#include "synthetic_tournament.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include <sstream>

using namespace velk;
using velk::testing::choose;
using velk::testing::Desktop;
using velk::testing::DialogAnswerer;
using velk::testing::sample;
using velk::testing::RecordingFtp;
using velk::testing::ScriptedServices;

namespace {

// The view's length is passed on, so a view without a closing null converts correctly; the bytes
// are read as UTF-8.
QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Everything a command can be seen to do through scripted services and the tournament.
std::string trace(const Application& app, const ScriptedServices& s) {
    // Entries are grouped by kind of service, not by time, so two runs compare equal when they did
    // the same things within each kind, whatever the order between kinds.
    std::ostringstream out;
    for (const auto& r : s.pathRequests)
        out << "path " << int(r.kind) << " " << r.title << ";";
    for (const auto& c : s.modalCaptions)
        out << "modal " << c << ";";
    for (const auto& f : s.modeless)
        out << "modeless " << f->caption() << ";";
    for (bool line : s.confirmations)
        out << "confirm " << line << ";";
    // A print window counts by its title and number of lines; a difference in the text alone does
    // not show in the trace.
    for (const auto& w : s.printWindows)
        out << "print " << w.title << " " << w.lines.size() << ";";
    for (FrameCommand c : s.frameCommands)
        out << "frame " << int(c) << ";";
    for (const auto& c : s.calls)
        out << c << ";";
    for (const auto& m : s.messages)
        out << "message " << m.caption << ";";
    for (const auto& l : s.longWork)
        out << "work " << l << ";";
    for (const auto& q : s.choiceQuestions)
        out << "choice " << q.caption << ";";
    const Tournament& t = app.tournament();
    // The tournament is reduced to a few values. The first game's id is among them so that a
    // command which only reorders the games still leaves a mark: with the ids 9 and 10 that Run
    // sets, the text changes from "first 9" to "first 10" if the second game moves to the front.
    out << "teams " << t.teams.size() << " games " << t.games.size() << " saved "
        << t.savedGameCount << " first " << (t.games.empty() ? "" : t.games[0].gameId)
        << " byRound " << t.format.gameSortByRound;
    return out.str();
}

// One run of a command in a fresh program: either by its handler or by what the user does
// in the window.
struct Run {
    // The order of these members matters: the application is built on the services and the window
    // on the application, so each must exist before the next, and they are destroyed in reverse.
    ScriptedServices services;
    Application app{services, "/"};
    TMainForm window{app};
    RecordingFtp ftp;
    Run() {
        app.tournament() = sample();
        // With a file name set, the plain save command has no need to ask for a path. The current
        // folder is the test's temporary one, so a save lands there.
        app.tournament().fileName = QDir::current().filePath("current.dat").toStdString();
        app.tournament().games[0].gameId = "9";
        app.tournament().games[1].gameId = "10";
        // This follows the direct edits above, so that they count as the saved state and leave
        // nothing to undo. A command then starts from an unmodified tournament.
        app.markSaved();
        app.resetHistory();
        app.setFtpSessions(ftp.factory());
        services.answers = {true};
    }
    std::string result() const {
        // Posting goes through the FTP sessions and not through the scripted services, so the
        // number of sessions opened is added to the trace.
        return trace(app, services) + " posted " + std::to_string(ftp.sessionsOpened);
    }
};

// The loops below skip these two handlers: Run clears the history, so neither would change the
// trace and the comparison with byHandler would fail.
bool isHistoryCommand(std::string_view handler) {
    return handler == "Undo1Click" || handler == "Redo1Click";
}

// Gives the expected trace for a command by calling its handler directly in a Run of its own. A
// handler without visible effect yields "nothing happened", a text that no trace can equal, since
// a trace always holds the team and game counts. A menu item or button that does nothing therefore
// cannot pass by matching a handler that does nothing.
std::string byHandler(std::string_view handler) {
    Run run;
    const std::string before = run.result();
    run.app.runHandler(handler);
    const std::string after = run.result();
    return after == before ? std::string("nothing happened") : after;
}

} // namespace

// Qt Test calls the private slots one by one as tests, except init and cleanup, which it runs
// before and after each of them. The Run-based tests compare traces of scripted services; the
// Desktop-based ones answer real dialogs, whose scripts must be queued before the command is
// triggered, because a modal dialog holds up the trigger call until it closes.
class FrameTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void everyMenuItemRunsItsHandler();
    void everyShortcutRunsItsHandler();
    void toolbarButtonsCarryHintsAndGlyphs();
    void saveAsCloseAllOpenRoundTrip();
    void importGamesFromTwoFilesMapsANameAndShowsTheResult();
    void quickPrintTeamsShowsTheStandings();
    void printWindowPrintsOneJobToAPdfFile();
    void fullWebReportWritesThePages();
    void closeConfirmationShowsTheUnsavedLineOnlyAfterNewGames();
    void autoSaveTimerRunsTheAutoSave();
    void longWorkShowsProgressWithCancel();
    void aSecretIsAskedWithoutShowingIt();

  private:
    // One folder serves the whole test object, so files written by one test are still there for
    // the next. It is removed when the object is destroyed.
    QTemporaryDir m_dir;
    QString m_previous;
};

void FrameTest::init() {
    QSettings().clear(); // the preferences of this test's own home folder, from a clean start
    // Remembered before the folder changes, so that cleanup can go back to it.
    m_previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir.path())); // the auto-save lands here
}

// Without this step the next init would take the temporary folder for the starting one, and the
// process would still stand in that folder when it is to be removed.
void FrameTest::cleanup() {
    QDir::setCurrent(m_previous);
}

void FrameTest::everyMenuItemRunsItsHandler() {
    // This window is only read for its menus; the commands are triggered in a fresh Run per item,
    // so that one command's effects do not reach the next.
    Run run;
    QStringList menus;
    for (QAction* a : run.window.menuBar()->actions())
        menus << a->text();
    QStringList want;
    for (const CommandMenu& menu : commandMenus())
        want << qs(menu.caption);
    QCOMPARE(menus, want);

    for (const CommandMenu& menu : commandMenus()) {
        auto* shown = run.window.findChild<QMenu*>(qs(menu.name));
        QVERIFY2(shown, menu.name.data());
        // The table's items, in order, those of a submenu of the table (File > Export) in it;
        // the recent tournaments are a submenu of their own.
        QList<QAction*> items;
        // Flattens the menu to the shape of the table: an action A, a table submenu with B and C,
        // then D become A, B, C, D. A submenu the table does not know is left out, as otherwise
        // the sizes would differ.
        for (QAction* a : shown->actions()) {
            if (!a->menu()) {
                items << a;
            } else if (const CommandSubmenu* submenu =
                           commandSubmenu(a->menu()->objectName().toStdString())) {
                QCOMPARE(a->text(), qs(submenu->caption));
                items << a->menu()->actions();
            }
        }
        // A failed QCOMPARE leaves the function, so the indexing below stays within the list.
        QCOMPARE(items.size(), qsizetype(menu.items.size()));
        for (size_t i = 0; i < menu.items.size(); ++i) {
            const CommandItem& item = menu.items[i];
            QAction* action = items[qsizetype(i)];
            QCOMPARE(action->objectName(), qs(item.name));
            QCOMPARE(action->isSeparator(), item.separator());
            if (item.separator()) continue;
            QCOMPARE(action->text(), qs(item.caption));
            if (item.name != "Contents1")
                QCOMPARE(action->shortcut(), QKeySequence(qs(item.shortcut)));
            // Undo and Redo have nothing to act on in a fresh program: undoMergeAndDelete.
            if (isHistoryCommand(item.handler)) continue;

            // Two checks are made on the click: that it changed the trace at all, with the item's
            // name in the failure message, and that the change is the one the handler makes on its
            // own.
            Run fresh;
            const std::string before = fresh.result();
            fresh.window.action(qs(item.name))->trigger();
            const std::string clicked = fresh.result();
            QVERIFY2(clicked != before, item.name.data());
            QCOMPARE(QString::fromStdString(clicked),
                     QString::fromStdString(byHandler(item.handler)));
        }
    }
    // The help key is compared with Qt's standard key for help, which differs between platforms,
    // and not with the table's text.
    QCOMPARE(run.window.action("Contents1")->shortcut(), QKeySequence(QKeySequence::HelpContents));
}

void FrameTest::everyShortcutRunsItsHandler() {
    for (const CommandMenu& menu : commandMenus()) {
        for (const CommandItem& item : menu.items) {
            if (item.shortcut.empty() || isHistoryCommand(item.handler)) continue;
            Run run;
            run.window.show();
            // Key shortcuts work only in the active window, so the test waits for activation
            // before it sends the keys.
            QVERIFY(QTest::qWaitForWindowActive(&run.window));
            QTest::keySequence(&run.window, QKeySequence(qs(item.shortcut)));
            QCOMPARE(QString::fromStdString(run.result()),
                     QString::fromStdString(byHandler(item.handler)));
        }
    }
    // Ctrl+C is the General page of the settings, Ctrl+G QuickPrint Games.
    Run run;
    run.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&run.window));
    // Starts at -1, which is no page, so the check for page 0 fails if the settings never open.
    int page = -1;
    run.services.dialogScripts.push_back(
        [&page](ui::Form& f) { page = f.element("PageControl1").selectedIndex(); });
    QTest::keyClick(&run.window, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(page, 0);
    QTest::keyClick(&run.window, Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(run.services.printWindows.size(), size_t(1));
    QCOMPARE(run.services.printWindows[0].title, std::string("QuickPrint Game Results"));

    // In a text box Ctrl+A and Ctrl+C keep their meaning there: select all, copy.
    auto* box = new QLineEdit("School 1 A");
    // The box sits inside the main window, where the menu shortcuts are in reach and would take
    // the keys if the box did not get them first. The MDI area owns it from here on.
    run.window.mdiArea()->addSubWindow(box)->show();
    box->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&run.window));
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(box->selectedText(), QString("School 1 A"));
    QVERIFY(run.services.pathRequests.empty());
    // The one caption is from the settings opened by Ctrl+C earlier in this test; a second would
    // mean that the copy key opened them again.
    QCOMPARE(run.services.modalCaptions.size(), size_t(1));
}

void FrameTest::toolbarButtonsCarryHintsAndGlyphs() {
    Run run;
    auto* toolbar = run.window.findChild<QToolBar*>("Toolbar");
    QVERIFY(toolbar);
    // Checked first, because the loop pairs actions and table entries by position.
    QCOMPARE(toolbar->actions().size(), qsizetype(toolbarButtons().size()));
    for (size_t i = 0; i < toolbarButtons().size(); ++i) {
        const ToolButton& button = toolbarButtons()[i];
        QAction* action = toolbar->actions()[qsizetype(i)];
        QCOMPARE(action->objectName(), qs(button.name));
        QCOMPARE(action->toolTip(), qs(button.hint));
        QVERIFY(!action->icon().isNull());
        if (isHistoryCommand(button.handler)) continue;
        Run fresh;
        fresh.window.action(qs(button.name))->trigger();
        // No separate check for a change is needed: a button without effect gives a plain trace,
        // which differs from byHandler's "nothing happened" as well as from a real result.
        QCOMPARE(QString::fromStdString(fresh.result()),
                 QString::fromStdString(byHandler(button.handler)));
    }
    // The save button asks for a name although the tournament has a file; Ctrl+S does not.
    Run fresh;
    fresh.window.action("FileSaveBtn")->trigger();
    QCOMPARE(fresh.services.pathRequests.size(), size_t(1));
    // The count adds up over both commands, so staying at 1 means that this save asked for
    // nothing; Run has given the tournament a file name.
    fresh.window.action("SaveTournament2")->trigger();
    QCOMPARE(fresh.services.pathRequests.size(), size_t(1));

    // Without the network layer, posting to the web is greyed out.
    ScriptedServices services;
    // Unlike Run, this application gets no FTP session factory, and that is what leaves the two
    // posting actions disabled.
    Application app(services, "/");
    TMainForm window(app);
    window.show();
    QVERIFY(!window.action("PostBtn")->isEnabled());
    QVERIFY(!window.action("PosttoWeb1")->isEnabled());
}


void FrameTest::saveAsCloseAllOpenRoundTrip() {
    Desktop d;
    d.app.tournament() = sample();
    // A copy is needed for the comparison after reopening, since Close All empties the tournament.
    const Tournament original = d.app.tournament();
    const QString file = QDir::current().filePath("spring.dat");
    DialogAnswerer answers;

    answers.scripts.push_back(choose(file));
    d.window.action("SaveTournament1")->trigger();
    QVERIFY(QFile::exists(file));
    QCOMPARE(d.window.windowTitle(), "VELK " + file);
    QVERIFY(!d.app.tournament().hasUnsavedGames());

    d.window.action("CloseAll1")->trigger(); // saved: no question
    QVERIFY(d.app.tournament().teams.empty());
    QVERIFY(d.window.mdiArea()->subWindowList().isEmpty());
    QCOMPARE(d.window.windowTitle(), QString("VELK"));
    // The count would be 2 if Close All had asked something.
    QCOMPARE(answers.dialogsSeen, 1); // the save dialog only

    answers.scripts.push_back(choose(file));
    d.window.action("OpenTournament1")->trigger();
    QCOMPARE(d.app.tournament().teams, original.teams);
    QCOMPARE(d.app.tournament().games.size(), original.games.size());
    QCOMPARE(d.window.windowTitle(), "VELK " + file);
    QVERIFY(d.window.mdiArea()->subWindowList().size() >= 2); // the entry windows
    QVERIFY(answers.messages.empty());

    // The open dialog starts in the folder of the file chosen last.
    QString startedIn;
    // The folder is read while the dialog is open, then the dialog is rejected so that nothing is
    // merged.
    answers.scripts.push_back([&startedIn](QDialog* dialog) {
        startedIn = qobject_cast<QFileDialog*>(dialog)->directory().absolutePath();
        dialog->reject();
    });
    d.window.action("MergeFiles1")->trigger();
    QCOMPARE(startedIn, QDir::current().absolutePath());
}

void FrameTest::importGamesFromTwoFilesMapsANameAndShowsTheResult() {
    Desktop d;
    d.app.tournament() = testing::roomTournament();
    // The files' River Gold reads as this team's name mistyped.
    testing::addTeam(d.app.tournament(), {"Rivr Gold", "Ike Bell"});
    // The tournament with the mistyped team becomes the saved state with an empty history, so the
    // Undo caption checked at the end can come only from the import.
    d.app.markSaved();
    d.app.resetHistory();
    DialogAnswerer answers;
    answers.scripts.push_back([](QDialog* box) {
        auto* dialog = qobject_cast<QFileDialog*>(box);
        QVERIFY(dialog);
        QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFiles);
        dialog->setDirectory(VELK_TEST_DATA "/qbj/room");
        // Several names in one selection are written in quotes, separated by spaces, as a person
        // would type them in the file name box.
        dialog->selectFile("\"round5-court1.qbj\" \"round5-court2.qbj\"");
        box->accept();
    });
    // Scripts are used in the order they were queued: the file dialog first, then this one for the
    // names that need a decision.
    answers.scripts.push_back([](QDialog* box) {
        QCOMPARE(box->objectName(), QString("TImportGames"));
        QCOMPARE(box->findChild<QLabel*>("NameLabel2")->text(), QString("Team 'River Gold':"));
        // The nearest name of the tournament comes first and is chosen.
        auto* team = box->findChild<QComboBox*>("Name2");
        QCOMPARE(team->currentText(), QString("It is Rivr Gold"));
        QCOMPARE(team->itemText(1), QString("Add it as a new team"));
        QTest::keyClicks(box->findChild<QLineEdit*>("RoundBox"), "5");
        box->findChild<QPushButton*>("OKButton")->click();
    });
    d.window.action("ImportGames1")->trigger();

    QCOMPARE(answers.dialogsSeen, 2);
    QCOMPARE(d.app.tournament().games.size(), size_t(2));
    // River Gold was mapped to the team with index 3 rather than added, which agrees with the "0
    // teams" in the report below.
    QCOMPARE(d.app.tournament().games[0].teamB, 3);
    QMdiSubWindow* child = d.window.mdiArea()->subWindowList().last();
    auto* print = qobject_cast<TPrintQR*>(child->widget());
    QVERIFY(print);
    QCOMPARE(print->windowTitle(), QString("Import Games"));
    const QString text = print->textView()->toPlainText();
    QVERIFY(text.contains("round5-court1.qbj  Round 5: lakeview a vs River Gold  imported  no Id"));
    QVERIFY(text.contains("round5-court2.qbj  Round 5: Hill Prep vs Oak Ridge"));
    QVERIFY(text.contains("2 games imported, 0 teams and 1 player added, 0 files refused."));
    QCOMPARE(d.window.action("Undo1")->text(), QString("&Undo Import Games"));
}

void FrameTest::quickPrintTeamsShowsTheStandings() {
    Desktop d;
    d.app.tournament() = sample();
    d.window.action("QuickPrintTeams1")->trigger();
    QCOMPARE(d.window.mdiArea()->subWindowList().size(), qsizetype(1));
    QMdiSubWindow* child = d.window.mdiArea()->subWindowList().last();
    auto* print = qobject_cast<TPrintQR*>(child->widget());
    QVERIFY(print);
    QCOMPARE(print->windowTitle(), QString("QuickPrint Team Standings"));
    const QString text = print->textView()->toPlainText();
    QVERIFY(text.startsWith("#   Team              "));
    QVERIFY(text.contains(qs(d.app.tournament().teams[0][0])));
    QCOMPARE(print->textView()->lineWrapMode(), QPlainTextEdit::NoWrap);
    QVERIFY(!print->textView()->isReadOnly());
    QCOMPARE(print->fontSizeBox()->text(), QString("10"));
    QCOMPARE(print->findChild<QPushButton*>("PrintButton")->text(), QString("Print Report"));

    // A size typed in one window is the size the next one opens with; a non-number is 10.
    QTest::keyClick(print->fontSizeBox(), Qt::Key_Backspace);
    // Two backspaces remove the two digits of "10", so typing "14" gives 14 and not 1014.
    QTest::keyClick(print->fontSizeBox(), Qt::Key_Backspace);
    QTest::keyClicks(print->fontSizeBox(), "14");
    QCOMPARE(print->fontSize(), 14);
    // The size is kept in the tournament's format, and the next print window opens with it.
    QCOMPARE(d.app.tournament().format.printFontSize, 14);
    d.window.action("QuickPrintGames1")->trigger();
    auto* next = qobject_cast<TPrintQR*>(d.window.mdiArea()->subWindowList().last()->widget());
    QVERIFY(next && next != print);
    QCOMPARE(next->fontSize(), 14);
    QCOMPARE(next->fontSizeBox()->text(), QString("14"));
    next->fontSizeBox()->setText("big");
    QCOMPARE(next->fontSize(), 10);

    // Closing a print window frees it.
    QPointer<TPrintQR> closed = print;
    // The QPointer turns null when the window is deleted. Deletion may wait for the event loop, so
    // the next check retries instead of looking once.
    child->close();
    QTRY_VERIFY(!closed);
    // The window left is the one of QuickPrint Games.
    QCOMPARE(d.window.mdiArea()->subWindowList().size(), qsizetype(1));
}

void FrameTest::printWindowPrintsOneJobToAPdfFile() {
    Desktop d;
    d.app.tournament() = sample();
    d.window.action("QuickPrintIndividuals1")->trigger();
    auto* print = qobject_cast<TPrintQR*>(d.window.mdiArea()->subWindowList().last()->widget());
    QVERIFY(print);

    // The printer chosen once (as with Print Setup) is the one the print button uses.
    const QString pdf = QDir::current().filePath("report.pdf");
    // The output is set on the printer object held by the services; accepting the dialog unchanged
    // then prints to the PDF file without a real printer.
    d.services.printer().setOutputFormat(QPrinter::PdfFormat);
    d.services.printer().setOutputFileName(pdf);
    DialogAnswerer answers;
    QString dialogTitle;
    answers.scripts.push_back([&dialogTitle](QDialog* dialog) {
        dialogTitle = dialog->windowTitle();
        dialog->accept();
    });
    print->findChild<QPushButton*>("PrintButton")->click();
    QCOMPARE(dialogTitle, QString("Print Report"));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A PDF file begins with these four characters, so this shows that a document was written and
    // not just an empty file.
    QVERIFY(file.read(4) == "%PDF");
    QCOMPARE(d.services.printer().docName(), QString("Report"));

    // Print Setup asks with the print dialog and leaves the choice on the printer.
    answers.scripts.push_back([&dialogTitle](QDialog* dialog) {
        dialogTitle = dialog->windowTitle();
        dialog->reject();
    });
    d.window.action("PrintSetup1")->trigger();
    QCOMPARE(dialogTitle, QString("Print Setup"));
    QCOMPARE(d.services.printer().outputFileName(), pdf);
}

void FrameTest::fullWebReportWritesThePages() {
    Desktop d;
    d.app.tournament() = sample();
    DialogAnswerer answers;
    // The name has no extension because the page names are appended to it: "spring" gives
    // "spring_standings.html".
    const QString base = QDir::current().filePath("spring");
    answers.scripts.push_back(choose(base));
    d.window.action("FullReport1")->trigger();
    for (const char* page :
         {"_standings.html", "_individuals.html", "_games.html", "_teamdetail.html",
          "_playerdetail.html", "_rounds.html", "_statkey.html"})
        QVERIFY2(QFile::exists(base + page), page);
    // The whole list is compared, so a second message would fail the test too.
    QCOMPARE(answers.messages,
             (std::vector<DialogAnswerer::Message>{
                 {"Completed", "Report has been generated\nThe pages are in " +
                                   QDir::current().absolutePath() + "."}}));
}

void FrameTest::aSecretIsAskedWithoutShowingIt() {
    Desktop d;
    DialogAnswerer answers;
    QString label;
    answers.scripts.push_back([&label](QDialog* dialog) {
        auto* box = qobject_cast<QInputDialog*>(dialog);
        QVERIFY(box);
        QCOMPARE(box->objectName(), QString("SecretBox"));
        QCOMPARE(box->windowTitle(), QString("Key Passphrase"));
        QCOMPARE(box->findChild<QLineEdit*>()->echoMode(), QLineEdit::Password);
        // Copied out for the check after the call, when the dialog is closed.
        label = box->labelText();
        box->setTextValue("open sesame");
        box->accept();
    });
    QVERIFY(d.services.askSecret("Passphrase for the private key id_ed25519:",
                                 "Key Passphrase") == std::optional<std::string>("open sesame"));
    QCOMPARE(label, QString("Passphrase for the private key id_ed25519:"));
    answers.scripts.push_back([](QDialog* dialog) { dialog->reject(); });
    // Cancelling gives an empty optional, which a caller can tell apart from an empty passphrase.
    QVERIFY(!d.services.askSecret("Passphrase for the private key id_ed25519:", "Key Passphrase"));
}

void FrameTest::closeConfirmationShowsTheUnsavedLineOnlyAfterNewGames() {
    Desktop d;
    d.app.tournament() = sample();
    d.app.markSaved();
    d.window.show();
    DialogAnswerer answers;
    std::vector<bool> lines;
    // Notes whether the line shows and then cancels, so the program stays open for the next step.
    // Its list also counts how often this confirmation appeared.
    auto cancelNoting = [&lines](QDialog* dialog) {
        lines.push_back(static_cast<TConfirm*>(dialog)->unsavedLineVisible());
        dialog->findChild<QPushButton*>("CancelBtn")->click();
    };
    auto pressBox = [](QMessageBox::StandardButton which) {
        return [which](QDialog* dialog) {
            QCOMPARE(dialog->objectName(), QString("SaveChangesBox"));
            static_cast<QMessageBox*>(dialog)->button(which)->click();
        };
    };

    // Unmodified: the confirmation, without the unsaved-data line.
    answers.scripts.push_back(cancelNoting);
    d.window.action("Exit1")->trigger();
    QCOMPARE(lines, (std::vector<bool>{false}));
    // Any change the file holds, a changed score too: Save / Discard / Cancel.
    d.app.tournament().games[0].scoreA += 10;
    answers.scripts.push_back(pressBox(QMessageBox::Cancel));
    d.window.close();
    QVERIFY(d.window.isVisible());
    QCOMPARE(answers.messages.back().text, QString("Save the changes to Untitled?"));
    answers.scripts.push_back(pressBox(QMessageBox::Discard));
    d.window.close();
    QVERIFY(!d.window.isVisible());
    // Still one entry: with unsaved changes the save question took the place of the confirmation
    // and did not come on top of it.
    QCOMPARE(lines.size(), size_t(1));
}

void FrameTest::autoSaveTimerRunsTheAutoSave() {
    Desktop d;
    d.app.tournament() = sample();
    QTimer* timer = d.window.autoSaveTimer();
    QCOMPARE(timer->objectName(), QString("Timer1"));
    // On by default at 2 minutes.
    QVERIFY(timer->isActive());
    // The interval is in milliseconds: 2 times 60000 is 120000.
    QCOMPARE(timer->interval(), 120000);
    QCOMPARE(d.services.autoSaveTimer(), timer);
    d.services.setAutoSaveInterval(3 * 60000);
    QCOMPARE(timer->interval(), 180000);

    // A tick writes the recovery copy of the unnamed tournament into the data folder and
    // leaves the tournament modified.
    QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
    const QString copy = QString::fromStdString(d.app.recoveryCopyPath());
    QVERIFY(QFile::exists(copy));
    // A recovery copy is not a save by the user: the tournament must stay modified and unnamed, or
    // closing would no longer ask.
    QVERIFY(d.app.isModified());
    QCOMPARE(d.app.tournament().fileName, std::string());
    QVERIFY(!QFile::exists("velkautosave.dat"));
    // An orderly shutdown removes the recovery copy, so one found later points to a run that did
    // not end this way.
    d.app.shutDown();
    QVERIFY(!QFile::exists(copy));
}

void FrameTest::longWorkShowsProgressWithCancel() {
    Desktop d;
    d.window.show();
    std::unique_ptr<LongWork> work = d.services.beginLongWork("Swiss Pairings");
    QVERIFY(!work->cancelled());
    QVERIFY(!d.window.findChild<QProgressDialog*>("ProgressDialog")); // not at once
    QElapsedTimer clock;
    clock.start();
    QProgressDialog* progress = nullptr;
    // The dialog comes up only after a delay, and the loop runs no event processing of its own, so
    // it must appear through the calls to cancelled(). Long work therefore has to call that
    // regularly. Five seconds is the limit before the test gives up.
    while (!progress && clock.elapsed() < 5000) {
        QVERIFY(!work->cancelled());
        progress = d.window.findChild<QProgressDialog*>("ProgressDialog");
        QThread::msleep(20);
    }
    QVERIFY(progress);
    QVERIFY(progress->isVisible());
    QCOMPARE(progress->labelText(), QString("Swiss Pairings"));
    // The click only sets the state that the next cancelled() reports; stopping is up to the work
    // itself.
    progress->findChild<QPushButton*>()->click();
    QVERIFY(work->cancelled());
    // Destroying the work object ends the progress display. The dialog must be gone at once, as no
    // events are processed before the next line looks for it.
    work.reset();
    QVERIFY(!d.window.findChild<QProgressDialog*>("ProgressDialog"));
}

// Supplies main with a QApplication and runs the private slots. The moc include after it is needed
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(FrameTest)
#include "frame_test.moc"
