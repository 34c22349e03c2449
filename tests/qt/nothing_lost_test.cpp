// Nothing a director types is lost: what the windows show is saved, a modified tournament
// asks before it goes, roster edits keep every player's lines, and a team typed in Roster
// Entry survives a click on another window. Driven with keys and clicks, as at the screen.
#include "dialog_answerer.h"
#include "mdi_lookup.h"
#include "files/tournament_file.h"
#include "qt/entry_windows.h"
#include "qt/main_window.h"
#include "qt/qt_services.h"
#include "reports/quickprint_text.h"
#include "shell/application.h"
#include "ui/child_windows.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace velk;
using velk::testing::DialogAnswerer;

namespace {
// Sends one key click per character, so the text passes through the widget's key handling as
// typing does, which setText would skip. Characters outside Latin-1 cannot be sent this way.
void typeKeys(QWidget* widget, const QString& text) {
    for (const QChar c : text) QTest::keyClick(widget, c.toLatin1());
}
} // namespace

// QtTest calls init before and cleanup after each test slot, so every test starts from the same
// saved tournament with fresh windows and an empty undo history.
class NothingLostTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void saveStoresTheScoreChangedOnScreen();
    void exitWithANewGameTypedAsksSaveDiscardCancel();
    void deletingARosterLineKeepsEveryOtherPlayersLines();
    void aTeamTypedSurvivesAClickOnGameEntry();
    void undoBringsADeletedGameBackIntoGameEntry();
    void undoOfAMergeGivesBackTheFileByteForByte();

  private:
    // The reference belongs to the current app and is dead once cleanup resets it, so it must not
    // be kept from one test to the next.
    Tournament& t() { return app->tournament(); }
    QMdiArea* area() { return frame->mdiArea(); }
    QMdiSubWindow* child(const char* name) { return velk::testing::childNamed(area(), name); }
    // The named window must be open, since the result of child is used unchecked. A wrong control
    // name or type gives null.
    template <class W> W* in(const char* window, const char* name) {
        return child(window)->widget()->findChild<W*>(name);
    }
    void activate(const char* name) {
        area()->setActiveSubWindow(child(name));
        QCOMPARE(area()->activeSubWindow(), child(name));
    }
    // Selects the box's text and types over it, then leaves it with Tab.
    void retype(const char* window, const char* box, const QString& text) {
        QLineEdit* edit = in<QLineEdit>(window, box);
        // The box needs the focus first, so that the closing Tab really leaves it. Ctrl+A makes
        // the keys replace the old text: 255 becomes 260, not 255260. An empty text would type
        // nothing and keep the old value.
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        typeKeys(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
    }

    // One folder serves all tests of the class; init writes day.dat anew each time, so a file
    // saved by an earlier test does not carry over.
    QTemporaryDir m_dir;
    std::string m_file;
    // Declared in the order they depend on each other: the application is built on the services
    // and the frame on the application. Destruction runs the other way round.
    std::unique_ptr<QtServices> services;
    std::unique_ptr<Application> app;
    std::unique_ptr<TMainForm> frame;
};

void NothingLostTest::init() {
    // Clears the stored settings, so that nothing kept by an earlier test or run changes how the
    // windows start.
    QSettings().clear();
    services = std::make_unique<QtServices>();
    app = std::make_unique<Application>(*services, QDir::tempPath().toStdString());
    frame = std::make_unique<TMainForm>(*app);
    // The services have to exist before the application and the frame, so they are told about both
    // afterwards, and before startUp.
    services->setWindow(frame.get());
    services->setApplication(app.get());
    app->startUp();
    frame->resize(1200, 800);
    frame->show();
    // Key clicks and shortcuts depend on the active window and its focus, so no test may begin
    // before the frame is active.
    QVERIFY(QTest::qWaitForWindowActive(frame.get()));

    // Two teams of four and one game, saved in a file.
    applyTournamentOptions(t(), TournamentOptions{});
    // Keeps the mismatch warning out of the way: one test sets ScoreA to 260 while tens and
    // bonuses still add up to 255.
    t().format.warnScoreMismatch = 0;
    // The first string is the team's name and the players follow. Games number the players from 0,
    // so Ann is player 0 of team 0 and Al player 3.
    t().teams = {{"Alpha", "Ann", "Abe", "Amy", "Al"}, {"Beta", "Bea", "Ben", "Bo", "Bud"}};
    // These lists run parallel to the teams and need one entry for each of the two.
    t().teamDivision.assign(2, -1);
    t().teamExhibition.assign(2, 0);
    GameStats g;
    g.teamA = 0;
    g.teamB = 1;
    g.scoreA = 255;
    g.scoreB = 100;
    g.round = 1;
    g.gameId = "0";
    // Slots 1 to 4 of the game hold players 0 to 3. Team A's points are 10 + 20 + 30 + 40 = 100,
    // and with the 155 bonus points set below they make its score of 255.
    for (size_t k = 1; k <= 4; ++k) {
        g.playerA[k] = int32_t(k - 1);
        g.gpA[k] = 1;
        g.tossUpsA[1][k] = int32_t(k); // Ann 1 ten, Abe 2, Amy 3, Al 4
        g.pointsA[k] = 10 * int32_t(k);
        g.playerB[k] = int32_t(k - 1);
        g.gpB[k] = 1;
    }
    g.tossUpsHeard = 20;
    g.bonusesHeardA = 10;
    g.bonusPointsA = 155;
    t().games = {g};
    m_file = m_dir.filePath("day.dat").toStdString();
    QVERIFY(writeTournament(t(), m_file).ok());
    t().fileName = m_file;
    // Marked as saved after the last change, so the tournament counts as unmodified; then the
    // history is emptied, so Undo starts disabled. The windows are opened last and show the
    // finished data.
    app->markSaved();
    app->resetHistory();
    reopenWindows(t(), *services);
}

void NothingLostTest::cleanup() {
    services->closeChildWindows();
    // Carries out deletions that closing the windows has put off, while the frame, application and
    // services they may use still exist. The three then go in reverse order of creation.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frame.reset();
    app.reset();
    services.reset();
}

void NothingLostTest::saveStoresTheScoreChangedOnScreen() {
    DialogAnswerer answers;
    activate("TGameEntry");
    QCOMPARE(in<QLineEdit>("TGameEntry", "ScoreA")->text(), QString("255"));
    retype("TGameEntry", "ScoreA", "260");
    QCOMPARE(frame->windowTitle(), QString::fromStdString("VELK " + m_file)); // not stored yet
    // The key goes to the frame, not to the score box: saving has to collect the typed score from
    // the open window before it writes.
    QTest::keyClick(frame.get(), Qt::Key_S, Qt::ControlModifier);

    // Reads the file back from disk into an empty tournament, so a score changed in memory alone
    // would not pass.
    const Expected<Loaded> back = loadTournament(m_file, Tournament{});
    QVERIFY(back.ok());
    QCOMPARE(back->tournament.games.size(), size_t(1));
    QCOMPARE(back->tournament.games[0].scoreA, 260);
    QCOMPARE(frame->windowTitle(), QString::fromStdString("VELK " + m_file));
    QVERIFY(!app->isModified());
}

void NothingLostTest::exitWithANewGameTypedAsksSaveDiscardCancel() {
    DialogAnswerer answers;
    activate("TGameEntry");
    in<QPushButton>("TGameEntry", "Next")->click(); // a blank new game
    auto* teamA = in<QComboBox>("TGameEntry", "TeamAName");
    teamA->setFocus(Qt::TabFocusReason);
    // One Down reaches Alpha and two reach Beta, so both boxes start one entry above the first
    // team.
    QTest::keyClick(teamA, Qt::Key_Down); // Alpha
    auto* teamB = in<QComboBox>("TGameEntry", "TeamBName");
    teamB->setFocus(Qt::TabFocusReason);
    QTest::keyClick(teamB, Qt::Key_Down);
    QTest::keyClick(teamB, Qt::Key_Down); // Beta
    retype("TGameEntry", "ScoreA", "120");

    QString asked;
    // Queued before Exit is triggered, because the question is answered while trigger is still
    // running.
    answers.scripts.push_back([&asked](QDialog* dialog) {
        asked = dialog->objectName();
        static_cast<QMessageBox*>(dialog)->button(QMessageBox::Cancel)->click();
    });
    frame->action("Exit1")->trigger();
    QCOMPARE(asked, QString("SaveChangesBox"));
    QVERIFY(frame->isVisible());
    QCOMPARE(t().games.size(), size_t(2)); // stored before the question, as Next would
    QCOMPARE(t().games[1].scoreA, 120);
    // Cancel stops the exit but does not take the stored game back, so the title carries the star
    // of a modified tournament.
    QCOMPARE(frame->windowTitle(), QString::fromStdString("VELK " + m_file + "*"));
}

void NothingLostTest::deletingARosterLineKeepsEveryOtherPlayersLines() {
    DialogAnswerer answers;
    activate("TRosterEntry");
    auto* memo = in<QPlainTextEdit>("TRosterEntry", "Memo1");
    memo->setFocus(Qt::TabFocusReason);
    // Abe's line goes: to the end of Ann's line, then select to the end of Abe's and delete.
    QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_End);
    // The selection starts at the end of Ann's line and so takes in the line break before Abe.
    // Deleting it leaves three names with no blank line between them.
    QTest::keyClick(memo, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(memo, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(memo, Qt::Key_Delete);
    QCOMPARE(memo->toPlainText(), QString("Ann\nAmy\nAl\n"));

    QString question;
    answers.scripts.push_back([&question](QDialog* dialog) {
        question = static_cast<QMessageBox*>(dialog)->text();
        static_cast<QMessageBox*>(dialog)->button(QMessageBox::Ok)->click();
    });
    // The edit is stored on Next, and the question is asked and answered inside this click.
    in<QPushButton>("TRosterEntry", "Next")->click();
    QCOMPARE(question, QString("Remove Abe? Abe has lines in 1 game; those lines will be deleted."));

    // QuickPrint Individuals: each remaining player with their own tens and points.
    frame->action("QuickPrintIndividuals1")->trigger();
    const std::vector<std::string> lines = buildIndividualStandingsText(t());
    QVERIFY(lines.size() >= 4);
    // Highest points per game first: Al 40, Amy 30, Ann 10. Over 20 toss-ups heard that gives
    // 40/20 = 2.00, 30/20 = 1.50 and 10/20 = 0.50.
    QCOMPARE(lines[1], std::string("1   Al                  Alpha           1.0   0   4   0  20  2.00  "
                                   "0.00   inf      40     40.00 "));
    QCOMPARE(lines[2], std::string("2   Amy                 Alpha           1.0   0   3   0  20  1.50  "
                                   "0.00   inf      30     30.00 "));
    QCOMPARE(lines[3], std::string("3   Ann                 Alpha           1.0   0   1   0  20  0.50  "
                                   "0.00   inf      10     10.00 "));
    for (const std::string& line : lines) QVERIFY(line.find("Abe") == std::string::npos);
    // Without Abe, Amy moves from player 1 + 1 = 2 to 1 and Al from 3 to 2. The game's slots stay
    // where they were but must hold the new numbers, so the names are looked up through them;
    // Abe's slot 2 becomes -1.
    QCOMPARE(t().playerName(0, t().games[0].playerA[3]), std::string("Amy"));
    QCOMPARE(t().games[0].tossUpsA[1][3], 3);
    QCOMPARE(t().playerName(0, t().games[0].playerA[4]), std::string("Al"));
    QCOMPARE(t().games[0].tossUpsA[1][4], 4);
    QCOMPARE(t().games[0].playerA[2], -1);
}

void NothingLostTest::aTeamTypedSurvivesAClickOnGameEntry() {
    DialogAnswerer answers;
    activate("TRosterEntry");
    in<QPushButton>("TRosterEntry", "Next")->click();
    in<QPushButton>("TRosterEntry", "Next")->click(); // a new team
    retype("TRosterEntry", "Team", "Gamma");
    auto* memo = in<QPlainTextEdit>("TRosterEntry", "Memo1");
    memo->setFocus(Qt::TabFocusReason);
    // No Tab follows, so the memo still has the focus and its text is not yet stored when the
    // other window is activated.
    typeKeys(memo, "Gus");

    activate("TGameEntry");
    QTest::mouseClick(in<QLineEdit>("TGameEntry", "ScoreA"), Qt::LeftButton);
    QCOMPARE(t().teams.size(), size_t(3));
    QCOMPARE(t().teams[2], (std::vector<std::string>{"Gamma", "Gus"}));

    activate("TRosterEntry");
    // Coming back must show the team just stored, not a blank one that would invite typing it a
    // second time.
    QCOMPARE(in<QLineEdit>("TRosterEntry", "Team")->text(), QString("Gamma"));
    QCOMPARE(memo->toPlainText(), QString("Gus"));
    QCOMPARE(frame->windowTitle(), QString::fromStdString("VELK " + m_file + "*"));
}

void NothingLostTest::undoBringsADeletedGameBackIntoGameEntry() {
    DialogAnswerer answers;
    activate("TGameEntry");
    // init emptied the history, so the deletion below is the first step there is to undo.
    QVERIFY(!frame->action("Undo1")->isEnabled());
    answers.scripts.push_back([](QDialog* dialog) {
        dialog->findChild<QPushButton*>("OKBtn")->click(); // "Are you sure?"
    });
    auto* remove = in<QPushButton>("TGameEntry", "DeleteGame");
    remove->setFocus(Qt::TabFocusReason);
    remove->click();
    QVERIFY(t().games.empty());
    // The step is named from the game's id, round and teams. The menu text has the & of its access
    // key, the button's tooltip has not.
    QCOMPARE(frame->action("Undo1")->text(), QString("&Undo Delete Game 0 (Round 1: Alpha vs Beta)"));
    QCOMPARE(frame->action("UndoBtn")->toolTip(), QString("Undo Delete Game 0 (Round 1: Alpha vs Beta)"));

    // Outside a text box Ctrl+Z undoes the tournament's last step.
    frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frame.get()));
    // The focus is put on a button because a text box would take Ctrl+Z for its own typing.
    remove->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), remove);
    QTest::keyClick(remove, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(t().games.size(), size_t(1));
    QCOMPARE(in<QLineEdit>("TGameEntry", "ScoreA")->text(), QString("255"));
    QCOMPARE(frame->action("Redo1")->text(), QString("&Redo Delete Game 0 (Round 1: Alpha vs Beta)"));
    QVERIFY(!app->isModified()); // back to the state of the file
    QCOMPARE(frame->windowTitle(), QString::fromStdString("VELK " + m_file));

    QTest::keyClick(remove, Qt::Key_Y, Qt::ControlModifier); // Redo
    QVERIFY(t().games.empty());
    // With the redo steps used up this key must do nothing; if it were taken as a plain undo, the
    // game would come back.
    QTest::keyClick(remove, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); // nothing left
    QVERIFY(t().games.empty());
}

void NothingLostTest::undoOfAMergeGivesBackTheFileByteForByte() {
    DialogAnswerer answers;
    Tournament other = t();
    // A different round and id make this a second game beside the first, so the merge has
    // something to add.
    other.games[0].round = 2;
    other.games[0].gameId = "1";
    const QString otherFile = m_dir.filePath("room2.dat");
    QVERIFY(writeTournament(other, otherFile.toStdString()).ok());
    QFile file(QString::fromStdString(m_file));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The bytes are taken before the merge, to be compared with what is saved after the undo.
    const QByteArray before = file.readAll();
    file.close();

    answers.scripts.push_back([otherFile](QDialog* d) {
        auto* dialog = qobject_cast<QFileDialog*>(d);
        // The file has to be chosen before accept, which returns the dialog's current selection to
        // the merge.
        dialog->selectFile(otherFile);
        d->accept();
    });
    frame->action("MergeFiles1")->trigger();
    QCOMPARE(t().games.size(), size_t(2));
    QCOMPARE(frame->action("Undo1")->text(), QString("&Undo Merge Files"));

    frame->action("Undo1")->trigger();
    QCOMPARE(t().games.size(), size_t(1));
    // Writes the undone tournament over the file. Comparing bytes also catches stored details that
    // the undo failed to put back and that a count of games would miss.
    QTest::keyClick(frame.get(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

QTEST_MAIN(NothingLostTest)
#include "nothing_lost_test.moc"
