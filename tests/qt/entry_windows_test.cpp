/*
 * Drives the entry windows by keyboard and mouse inside a shown main window, and checks what they
 * display and what they store in the tournament. A test starts from a running application with
 * default options and four teams, and openWindows() then builds the child windows from that data,
 * so changes meant to be seen at opening come first. Keys go to the widget that has the focus;
 * tests therefore activate a child window, set the focus and move on with Tab. Windows and
 * controls are found by name, and cleanup takes everything apart in the reverse order of setting
 * up.
 */
#include "dialog_answerer.h"
#include "mdi_lookup.h"
#include "qt/entry_windows.h"
#include "qt/main_window.h"
#include "qt/qt_services.h"
#include "shell/application.h"
#include "ui/child_windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace velk;
using velk::testing::DialogAnswerer;

namespace {
// Null when no widget has the focus, for instance while the frame is not active. press() and
// typeKeys() need a focused widget, so a test activates a window first.
QWidget* focused() {
    return QApplication::focusWidget();
}
// Gives an empty name when nothing has the focus, so tabTo() can compare names without a check of
// its own.
QString focusedName() {
    return focused() ? focused()->objectName() : QString();
}
// Typed key by key into the widget with the focus, letters beyond ASCII included.
void typeKeys(const QString& text) {
    for (const QChar c : text) {
        // keyClick takes a plain char, which serves for ASCII. A letter such as U+00EB goes as a
        // key event that carries its text instead.
        if (c.unicode() < 0x80)
            QTest::keyClick(focused(), c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, focused(), Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
    }
}
void press(Qt::Key key) {
    QTest::keyClick(focused(), key);
}
} // namespace

class EntryWindowsTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void gameEntryShowsTheTournamentLaidOutAsDescribed();
    void aGameTypedWithTheKeyboardIsCommittedByNextWithItsWarnings();
    void tabSkipsTheControlsKeptOffTheKeyboardPath();
    void rosterEntryAddsATeamTypedIn();
    void namesInEitherEncodingShowAndTypedNamesAreUtf8();
    void divisionsWindowReplacesTheDivisionNames();
    void closeBoxMinimisesAndCloseChildWindowsReallyCloses();

  private:
    Tournament& t() { return app->tournament(); }
    QMdiArea* area() { return frame->mdiArea(); }
    QMdiSubWindow* child(const char* name) { return velk::testing::childNamed(area(), name); }
    // Null if the child window is not open or holds something other than a FormWindow. in() uses
    // the result unchecked, so the window must be open before its controls are asked for.
    FormWindow* window(const char* name) {
        QMdiSubWindow* sub = child(name);
        return sub ? dynamic_cast<FormWindow*>(sub->widget()) : nullptr;
    }
    // Written as this->window because the parameter of the same name hides the method. The result
    // is null if the window has no control with that name and type.
    template <class W> W* in(const char* window, const char* name) {
        return this->window(window)->findChild<W*>(name);
    }
    // A failed QCOMPARE in a helper returns from the helper only. The test is marked as failed,
    // but its next lines still run.
    void activate(const char* name) {
        area()->setActiveSubWindow(child(name));
        QCOMPARE(area()->activeSubWindow(), child(name));
    }
    // Presses Tab until the focus reaches the named widget; returns the names passed.
    QStringList tabTo(const QString& name) {
        // The list ends with the widget reached, and is empty if the focus was there already. From
        // ScoreB, tabTo("Q0A1") gives PlayerA1, GPA1 and Q0A1. The limit of 300 presses ends the
        // loop when the name is not on the Tab path, and the comparison that follows then fails
        // instead of hanging.
        QStringList passed;
        for (int presses = 0; presses < 300 && focusedName() != name; ++presses) {
            press(Qt::Key_Tab);
            passed << focusedName();
        }
        return passed;
    }
    // Builds the windows from the tournament as it stands, so teams, divisions and options that
    // should show at once have to be set before the call.
    void openWindows() { reopenWindows(t(), *services); }

    // Declared in the order they depend on each other: the application is built on the services
    // and the frame on the application. Members are destroyed in reverse, which keeps each one
    // alive for as long as it is used.
    std::unique_ptr<QtServices> services;
    std::unique_ptr<Application> app;
    std::unique_ptr<TMainForm> frame;
};

void EntryWindowsTest::init() {
    services = std::make_unique<QtServices>();
    app = std::make_unique<Application>(*services, QDir::tempPath().toStdString());
    app->startUp();
    frame = std::make_unique<TMainForm>(*app);
    // The services exist before the frame and the application, so they can be told about both only
    // now.
    services->setWindow(frame.get());
    services->setApplication(app.get());
    frame->resize(1200, 800);
    frame->show();
    // Without an active window there is no focus widget, and the key presses of the tests would
    // have nowhere to go.
    QVERIFY(QTest::qWaitForWindowActive(frame.get()));

    // A new tournament as the options dialog starts it: automatic bonuses, 15 / 10 / -5,
    // toss-ups heard tracked, every warning on, four games played a side.
    applyTournamentOptions(t(), TournamentOptions{});
    // The first string of each list is the team's name and the rest are its players. Team numbers
    // elsewhere are positions in this list, so Alpha is 0 and Delta is 3.
    t().teams = {
        {"Alpha", "Ann", "Abe", "Amy", "Al"},
        {"Beta", "Bea", "Ben", "Bo", "Bud"},
        {"Gamma", "Gus", "Gil", "Gwen"},
        {"Delta", "Dee", "Dan", "Dot", "Dov", "Dex"},
    };
    // These lists run parallel to the teams, so they get one entry for each of the four.
    t().teamDivision.assign(4, -1);
    t().teamExhibition.assign(4, 0);
}

void EntryWindowsTest::cleanup() {
    services->closeChildWindows();
    // Closed windows are deleted later, through the event queue. Sending those events now destroys
    // them while the frame, the application and the services still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frame.reset();
    app.reset();
    services.reset();
}

void EntryWindowsTest::gameEntryShowsTheTournamentLaidOutAsDescribed() {
    openWindows();
    QVERIFY(child("TGameEntry"));
    QVERIFY(child("TRosterEntry"));
    // The divisions window opens only in a tournament that uses divisions, as
    // divisionsWindowReplacesTheDivisionNames does.
    QVERIFY(!child("TDivisionsEntry"));
    QCOMPARE(child("TGameEntry")->windowTitle(), QString("Game Entry"));
    QCOMPARE(child("TRosterEntry")->windowTitle(), QString("Roster Entry"));

    auto* teamA = in<QComboBox>("TGameEntry", "TeamAName");
    QCOMPARE(in<QComboBox>("TGameEntry", "TeamBName")->count(), 4);
    QCOMPARE(teamA->count(), 4);
    QCOMPARE(teamA->itemText(3), QString("Delta"));
    // An index of -1 means that no team is chosen yet, although the list is already filled.
    QCOMPARE(teamA->currentIndex(), -1);

    // Headings: the question values over both sides' columns, the fourth one empty.
    const char* const headings[][2] = {{"Label10", " GP"}, {"Label1", "15"}, {"Label2", "10"},
                                       {"Label3", "-5"},   {"Label4", ""},   {"Label11", "Pts"},
                                       {"Label16", " GP"}, {"Label5", "15"}, {"Label8", ""}};
    for (const auto& h : headings)
        QCOMPARE(in<QLabel>("TGameEntry", h[0])->text(), QString(h[1]));

    // Side A on the left, side B on the right, rows top to bottom, then the band of side
    // figures, then the bottom band.
    auto pos = [this](const char* name) {
        // The controls may sit in different panels, where pos() counts from the panel's own
        // corner. Mapping each to the form window gives coordinates that can be compared.
        QWidget* w = in<QWidget>("TGameEntry", name);
        return w->mapTo(window("TGameEntry"), QPoint(0, 0));
    };
    QVERIFY(pos("TeamAName").x() < pos("TeamBName").x());
    QVERIFY(pos("ScoreA").y() > pos("TeamAName").y());
    QVERIFY(pos("Label1").y() > pos("ScoreA").y());
    QVERIFY(pos("GPA1").y() > pos("Label10").y());
    QVERIFY(pos("GPA2").y() > pos("GPA1").y());
    QVERIFY(pos("GPB1").x() > pos("PtsA1").x());
    QCOMPARE(pos("GPB1").y(), pos("GPA1").y());
    QVERIFY(pos("BHA").y() > pos("GPA8").y());
    QVERIFY(pos("BHA").x() < pos("TUH").x());
    QVERIFY(pos("TUH").x() < pos("BHB").x());
    QVERIFY(pos("Next").y() > pos("BHA").y());
    QVERIFY(pos("Previous").x() < pos("Next").x());
    QVERIFY(pos("Round").x() < pos("Previous").x());
    QVERIFY(pos("Next").x() < pos("Forfeit").x());

    // Automatic bonuses: the bonus figures are computed, never typed.
    QVERIFY(!in<QLineEdit>("TGameEntry", "BHA")->isEnabled());
    QVERIFY(!in<QLineEdit>("TGameEntry", "BPB")->isEnabled());
    QVERIFY(in<QWidget>("TGameEntry", "Panel1")->isVisible());
    QVERIFY(!in<QWidget>("TGameEntry", "Panel8")->isVisible());   // no lightning round
    QVERIFY(!in<QWidget>("TGameEntry", "Panel11")->isVisible());  // no bouncebacks
    QVERIFY(!in<QWidget>("TGameEntry", "PlayerA1")->isVisible()); // no team chosen yet
}

void EntryWindowsTest::aGameTypedWithTheKeyboardIsCommittedByNextWithItsWarnings() {
    openWindows();
    activate("TGameEntry");
    auto text = [this](const char* name) { return in<QLineEdit>("TGameEntry", name)->text(); };
    // The list starts with nothing chosen, at -1, so the first Down picks entry 0 and a second one
    // entry 1.
    in<QComboBox>("TGameEntry", "TeamAName")->setFocus(Qt::TabFocusReason);

    press(Qt::Key_Down); // Alpha
    QVERIFY(in<QComboBox>("TGameEntry", "PlayerA4")->isVisible());
    // Choosing Alpha fills the rows in roster order: Abe, its second player, stands in row 2, and
    // row 4 already counts one game played.
    QCOMPARE(in<QComboBox>("TGameEntry", "PlayerA2")->currentText(), QString("Abe"));
    QCOMPARE(text("GPA4"), QString("1"));
    // The list holds everything passed on the way, so a single name means that one Tab was enough.
    QCOMPARE(tabTo("ScoreA"), QStringList{"ScoreA"});
    typeKeys("185");
    QCOMPARE(tabTo("TeamBName"), QStringList{"TeamBName"});
    press(Qt::Key_Down);
    press(Qt::Key_Down); // Beta
    QCOMPARE(in<QComboBox>("TGameEntry", "TeamBName")->currentText(), QString("Beta"));
    tabTo("ScoreB");
    typeKeys("60");

    QCOMPARE(tabTo("Q0A1"), (QStringList{"PlayerA1", "GPA1", "Q0A1"}));
    typeKeys("1");
    // One toss-up at 15 makes 15 points and earns one bonus. The bonus points are the rest of the
    // score: 185 - 15 = 170.
    QCOMPARE(text("PtsA1"), QString("15"));
    QCOMPARE(text("BHA"), QString("1"));
    QCOMPARE(text("BPA"), QString("170"));
    press(Qt::Key_Tab);
    typeKeys("2");
    // Two more at 10 points: 15 + 20 = 35, which leaves 185 - 35 = 150 for the bonuses.
    QCOMPARE(text("PtsA1"), QString("35"));
    QCOMPARE(text("BPA"), QString("150"));
    press(Qt::Key_Tab);
    typeKeys("1");
    QCOMPARE(focusedName(), QString("Q2A1"));
    // A wrong answer costs 5 points, so 35 becomes 30 and the bonus points rise to 155. It earns
    // no bonus, so the bonuses heard stay at 3, one for each right answer.
    QCOMPARE(text("PtsA1"), QString("30"));
    QCOMPARE(text("BHA"), QString("3"));
    QCOMPARE(text("BPA"), QString("155"));
    // The unused fourth column and the computed points are not on the way.
    QCOMPARE(tabTo("PlayerA2"), QStringList{"PlayerA2"});

    tabTo("Q1B1");
    typeKeys("2");
    // The same sums for side B: 2 x 10 = 20 points, two bonuses heard, and 60 - 20 = 40 bonus
    // points.
    QCOMPARE(text("PtsB1"), QString("20"));
    QCOMPARE(text("BHB"), QString("2"));
    QCOMPARE(text("BPB"), QString("40"));
    tabTo("PlayerB2");
    press(Qt::Key_Up); // Bea again: a repeated player
    QCOMPARE(in<QComboBox>("TGameEntry", "PlayerB2")->currentText(), QString("Bea"));
    tabTo("TUH");
    typeKeys("20");
    const QStringList toNext = tabTo("Next");
    QVERIFY(toNext.contains("Round"));
    QVERIFY(toNext.contains("GID"));

    // Has to exist before Return is pressed, because the warnings appear while that key is being
    // handled.
    DialogAnswerer answerer;
    press(Qt::Key_Return);
    using Message = DialogAnswerer::Message;
    // Alpha made 155 points on 3 bonuses, which is 51.67 each and above the limit of 30. Beta made
    // 40 on 2, which is 20, so only its repeated player is reported. The order of the messages is
    // checked too.
    QCOMPARE(
        answerer.messages,
        (std::vector<Message>{
            {"Warning", "Player Bea entered more than once\nRows 1 and 2 of Beta"},
            {"Warning", "Points Per Bonus Not Between 0 and 30 for Alpha\n"
                        "Points per bonus: 51.67 (155 bonus points, 3 bonuses heard)"}}));

    QCOMPARE(t().games.size(), size_t(1));
    const GameStats& g = t().games[0];
    QCOMPARE(g.teamA, 0);
    QCOMPARE(g.teamB, 1);
    QCOMPARE(g.scoreA, 185);
    QCOMPARE(g.scoreB, 60);
    // The rows of a game count from 1, so index 1 is the first row, here Ann with 15 + 20 - 5.
    QCOMPARE(g.pointsA[1], 30);
    QCOMPARE(g.bonusesHeardA, 3);
    QCOMPARE(g.bonusPointsA, 155);
    QCOMPARE(g.bonusPointsB, 40);
    // Row 2 of side B holds player 0 of the roster, which is Bea, the repeated player. The game is
    // stored in spite of its warnings.
    QCOMPARE(g.playerB[2], 0);
    QCOMPARE(g.tossUpsHeard, 20);

    // The window moved on to a blank new game.
    QCOMPARE(text("GID"), QString("1"));
    QCOMPARE(in<QComboBox>("TGameEntry", "TeamAName")->currentIndex(), -1);
    QCOMPARE(text("ScoreA"), QString());
    QVERIFY(!in<QWidget>("TGameEntry", "PlayerA1")->isVisible());

    // Previous brings the stored game back into the boxes.
    QTest::mouseClick(in<QPushButton>("TGameEntry", "Previous"), Qt::LeftButton);
    // Read back from the stored game, which shows that the boxes were filled again and not merely
    // left standing.
    QCOMPARE(text("ScoreA"), QString("185"));
    QCOMPARE(text("PtsA1"), QString("30"));
    QCOMPARE(in<QComboBox>("TGameEntry", "TeamBName")->currentText(), QString("Beta"));
    QCOMPARE(answerer.messages.size(), size_t(2)); // nothing stored at the blank game

    // Picking the shown team again from the open list keeps the game's rows as they are.
    emit in<QComboBox>("TGameEntry", "TeamAName")->activated(0);
    // A combo box sends activated even when the choice stays the same. If that filled the rows
    // afresh, the typed counts and the 30 points would be gone.
    QCOMPARE(text("PtsA1"), QString("30"));
    QCOMPARE(text("Q1A1"), QString("2"));
}

void EntryWindowsTest::tabSkipsTheControlsKeptOffTheKeyboardPath() {
    openWindows();
    activate("TGameEntry");
    auto* teamA = in<QComboBox>("TGameEntry", "TeamAName");
    teamA->setFocus(Qt::TabFocusReason);
    // A team must be chosen first, since the player rows of side A stay hidden until then and
    // could not be reached by Tab.
    press(Qt::Key_Down);
    QWidget* overtime = in<QCheckBox>("TGameEntry", "Overtime");
    // Clicked near the left edge, on the box itself: a check box takes clicks only on its box and
    // text, and the middle of a wide one may be empty.
    QTest::mouseClick(overtime, Qt::LeftButton, {}, QPoint(8, overtime->height() / 2));
    QVERIFY(in<QCheckBox>("TGameEntry", "Overtime")->isChecked());
    teamA->setFocus(Qt::TabFocusReason);

    QStringList round;
    // The body runs first because the focus starts on TeamAName, where the loop is also meant to
    // end. The limit of 300 stops it if Tab never comes back.
    do {
        press(Qt::Key_Tab);
        round << focusedName();
    } while (focused() != teamA && round.size() < 300);
    QCOMPARE(round.last(), QString("TeamAName")); // Tab wraps within the window
    // Overtime is ticked and a team is chosen here, so the controls are skipped even while a game
    // is being filled in. Q3A1 belongs to the fourth question column, which has no value in this
    // tournament.
    for (const char* skipped : {"Jump", "Button1", "Forfeit", "Overtime", "OTA", "OTB",
                                "DeleteGame", "PtsA1", "BHA", "Q3A1"})
        QVERIFY2(!round.contains(skipped), skipped);
    for (const char* reached : {"ScoreA", "TeamBName", "ScoreB", "PlayerA1", "GPA1", "Q0A1", "Q2A4",
                                "TUH", "Round", "GID", "Previous", "Next"})
        QVERIFY2(round.contains(reached), reached);
    QVERIFY(round.indexOf("Previous") < round.indexOf("Next"));
    // The skipped check boxes are reached by Alt and their underlined letter (a button so
    // reached presses itself a moment later, as a click would show).
    QCOMPARE(in<QCheckBox>("TGameEntry", "Forfeit")->text(), QString("Forfei&t"));
    QTest::keyClick(focused(), Qt::Key_T, Qt::AltModifier);
    QTRY_VERIFY(in<QCheckBox>("TGameEntry", "Forfeit")->isChecked());
    // The second press takes the tick off again, which shows that the letter toggles the box and
    // does not just set it.
    QTest::keyClick(focused(), Qt::Key_T, Qt::AltModifier);
    QTRY_VERIFY(!in<QCheckBox>("TGameEntry", "Forfeit")->isChecked());
    QTest::keyClick(focused(), Qt::Key_V, Qt::AltModifier);
    QTRY_VERIFY(!in<QCheckBox>("TGameEntry", "Overtime")->isChecked()); // ticked above: now off
    QTest::keyClick(focused(), Qt::Key_B, Qt::AltModifier);
    QTRY_VERIFY(in<QCheckBox>("TGameEntry", "Tiebreaker")->isChecked());
    // The skipped controls still take the mouse.
    QVERIFY(in<QLineEdit>("TGameEntry", "OTA")->isVisible());
    // Overtime has been unticked by now, yet its box must stay visible and enabled.
    QVERIFY(in<QLineEdit>("TGameEntry", "OTA")->isEnabled());
}

void EntryWindowsTest::rosterEntryAddsATeamTypedIn() {
    openWindows();
    activate("TRosterEntry");
    auto* team = in<QLineEdit>("TRosterEntry", "Team");
    auto* next = in<QPushButton>("TRosterEntry", "Next");
    QCOMPARE(team->text(), QString("Alpha"));
    // One player to a line, with a line break after the last, so a name typed at the end starts a
    // line of its own.
    QCOMPARE(in<QPlainTextEdit>("TRosterEntry", "Memo1")->toPlainText(),
             QString("Ann\nAbe\nAmy\nAl\n"));
    QVERIFY(!in<QWidget>("TRosterEntry", "Division")->isVisible()); // divisions off
    // From team 0, three clicks reach Delta and the fourth goes past it to the blank team.
    for (int i = 0; i < 4; ++i)
        QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(team->text(), QString()); // past the last team: a blank new one

    QTest::mouseClick(team, Qt::LeftButton);
    typeKeys("Epsilon");
    // Division is hidden while divisions are off, so Tab goes from the name straight to ExbTeam.
    QCOMPARE(tabTo("Memo1"), (QStringList{"ExbTeam", "Memo1"}));
    typeKeys("Eve");
    press(Qt::Key_Return);
    typeKeys("Ed");
    press(Qt::Key_Return);
    typeKeys("Eli");
    // Tab has to leave the memo. A plain text box would by default put a tab character into the
    // text. The last name was typed without Return and must count all the same.
    QCOMPARE(tabTo("Next"), (QStringList{"Previous", "Next"}));
    press(Qt::Key_Space);
    QCOMPARE(t().teams.size(), size_t(5));
    QCOMPARE(t().teams[4], (std::vector<std::string>{"Epsilon", "Eve", "Ed", "Eli"}));
    // The parallel list has to grow together with the teams, or the new team would have no entry
    // in it.
    QCOMPARE(t().teamExhibition.size(), size_t(5));
    QCOMPARE(team->text(), QString());

    // Back in the game window the new team is in both lists.
    activate("TGameEntry");
    // The game window was open all along and not built again, so it must have taken up the new
    // team when it was activated.
    auto* teamB = in<QComboBox>("TGameEntry", "TeamBName");
    QCOMPARE(teamB->count(), 5);
    QCOMPARE(teamB->itemText(4), QString("Epsilon"));
}

void EntryWindowsTest::namesInEitherEncodingShowAndTypedNamesAreUtf8() {
    // The literal is broken before the last e because a hex escape takes in every hex digit that
    // follows, and e is one of them.
    t().teams[0] = {"Caf\xE9",
                    "Ren\xE9"
                    "e",
                    "Abe"};         // Windows-1252, as older files hold
    t().teams[1][0] = "Zo\xC3\xAB"; // UTF-8
    openWindows();
    // The byte E9 at the end of a name is not valid UTF-8 and is shown as the Windows-1252 letter,
    // while C3 AB is valid UTF-8 for a single letter. Both kinds can therefore stand in one
    // tournament.
    QCOMPARE(in<QComboBox>("TGameEntry", "TeamAName")->itemText(0),
             QString::fromUtf8("Caf\xC3\xA9"));
    QCOMPARE(in<QComboBox>("TGameEntry", "TeamAName")->itemText(1),
             QString::fromUtf8("Zo\xC3\xAB"));

    activate("TRosterEntry");
    QCOMPARE(in<QLineEdit>("TRosterEntry", "Team")->text(), QString::fromUtf8("Caf\xC3\xA9"));
    auto* memo = in<QPlainTextEdit>("TRosterEntry", "Memo1");
    memo->setFocus();
    // The text ends with a line break, so the name typed here becomes a new player and is not
    // joined to Abe.
    memo->moveCursor(QTextCursor::End);
    typeKeys(QString::fromUtf8("No\xC3\xABl"));
    QTest::mouseClick(in<QPushButton>("TRosterEntry", "Next"), Qt::LeftButton);
    // The untouched names keep their bytes; the typed one is UTF-8.
    QCOMPARE(t().teams[0], (std::vector<std::string>{"Caf\xE9",
                                                     "Ren\xE9"
                                                     "e",
                                                     "Abe", "No\xC3\xABl"}));
}

void EntryWindowsTest::divisionsWindowReplacesTheDivisionNames() {
    // Both settings come before openWindows(), which decides from them whether there is a
    // divisions window and what it shows.
    t().format.useDivisions = 1;
    t().divisionNames = {"North"};
    openWindows();
    QVERIFY(child("TDivisionsEntry"));
    QCOMPARE(child("TDivisionsEntry")->windowTitle(), QString("Divisions Entry"));
    activate("TDivisionsEntry");
    auto* memo = in<QPlainTextEdit>("TDivisionsEntry", "Memo1");
    QCOMPARE(memo->toPlainText(), QString("North\n"));
    memo->setFocus();
    // With everything selected, the first key typed replaces the old text, so North must be gone
    // afterwards.
    memo->selectAll();
    typeKeys("East");
    press(Qt::Key_Return);
    // The second Return leaves an empty line between the names. It must not become a division, so
    // two names are expected and not three.
    press(Qt::Key_Return);
    typeKeys("West");
    QTest::mouseClick(in<QPushButton>("TDivisionsEntry", "Enter"), Qt::LeftButton);
    QCOMPARE(t().divisionNames, (std::vector<std::string>{"East", "West"}));

    // The roster window picks the names up when it is next activated.
    activate("TRosterEntry");
    auto* division = in<QComboBox>("TRosterEntry", "Division");
    QVERIFY(division->isVisible());
    QCOMPARE(division->count(), 2);
    QCOMPARE(division->itemText(1), QString("West"));
}

void EntryWindowsTest::closeBoxMinimisesAndCloseChildWindowsReallyCloses() {
    openWindows();
    // A QPointer turns null when its object is destroyed, which lets the end of this part tell a
    // deleted window from one that is only hidden.
    QPointer<QMdiSubWindow> game = child("TGameEntry");
    // close() returns false because the window refuses to close and minimises itself instead.
    QVERIFY(!game->close());
    QVERIFY(game->isMinimized());
    // A minimised window still counts: Game Entry and Roster Entry are both there.
    QCOMPARE(services->childWindowCount(), 2);
    QCOMPARE(t().currentGame, 0u);

    services->closeChildWindows();
    QCOMPARE(services->childWindowCount(), 0);
    // The count drops at once, but the window object lives until its deferred deletion is carried
    // out, which this line forces.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(game.isNull());

    // Opened again, the windows are built from the tournament as it is now.
    t().teams.push_back({"Omega", "Oz"});
    openWindows();
    QCOMPARE(services->childWindowCount(), 2);
    // The four teams from init() and Omega.
    QCOMPARE(in<QComboBox>("TGameEntry", "TeamAName")->count(), 5);
}

QTEST_MAIN(EntryWindowsTest)
#include "entry_windows_test.moc"
