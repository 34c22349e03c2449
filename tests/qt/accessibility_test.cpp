// Every window and dialog VELK opens, read through the accessibility interface as a screen
// reader reads it: every control has a name, no two controls of one window share one, and the
// names say what a box holds with its side and row.
#include "accessible_controls.h"
#include "desktop.h"
#include "dialogs/import_games.h"
#include "dialogs/options_entry.h"
#include "files/tournament_file.h"
#include "mdi_lookup.h"
#include "qt/start_page.h"
#include "worked_tournament.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

using namespace velk;
using velk::testing::accessibilityProblems;
using velk::testing::childNamed;
using velk::testing::Desktop;
using velk::testing::DialogAnswerer;

namespace {

// A script that reads the dialog, then leaves it to be cancelled.
DialogAnswerer::Script readInto(QStringList& problems, QStringList& seen) {
    return [&problems, &seen](QDialog* dialog) {
        seen << (dialog->objectName().isEmpty() ? dialog->windowTitle() : dialog->objectName());
        problems << accessibilityProblems(dialog);
    };
}

// The worked tournament (phases, pools, rules) with divisions, opened as from its file, with
// the entry windows and their rows showing.
void openWorked(Desktop& d, QTemporaryDir& dir) {
    Tournament t = velk::testing::makeWorkedTournament();
    t.format.useDivisions = 1;
    if (t.divisionNames.empty()) t.divisionNames = {"East", "West"};
    t.format.useStyleSheet = 0;
    const QString file = dir.filePath("worked.dat");
    QVERIFY(writeTournament(t, file.toStdString()).ok());
    d.app.openAtStart(file.toStdString());
}

// The problems, each on a line of the test's output, and how many there are.
QString joined(const QStringList& problems) {
    for (const QString& problem : problems)
        qWarning().noquote() << problem;
    return QString("%1 problems").arg(problems.size());
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
  private slots:
    void everyControlOfEveryWindowHasItsOwnName();
    void everyDialogControlHasItsOwnName();
};

void AccessibilityTest::everyControlOfEveryWindowHasItsOwnName() {
    Desktop d;
    QStringList problems;
    // The start page of an empty frame.
    d.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d.window));
    problems << accessibilityProblems(d.window.startPage());

    QTemporaryDir dir;
    openWorked(d, dir);
    // The frame's own controls: the toolbar and the menus.
    problems << accessibilityProblems(&d.window, d.window.mdiArea());
    problems << velk::testing::namelessMenuItems(d.window.menuBar());

    // The child windows, the entry windows with a game showing.
    DialogAnswerer answers;
    d.window.action("Games1")->trigger();
    d.window.action("QuestionStatistics1")->trigger();
    d.window.action("Phases2")->trigger();
    d.window.action("PacketNames1")->trigger();
    answers.scripts.push_back([](QDialog* dialog) { dialog->accept(); }); // All games
    d.window.action("QuickPrintTeams1")->trigger();
    QStringList windows;
    for (QMdiSubWindow* child : d.window.mdiArea()->subWindowList()) {
        windows << child->widget()->objectName();
        problems << accessibilityProblems(child->widget());
    }
    // Packet Names is a window of its own beside the frame.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->objectName() == "TPacketNames") {
            windows << top->objectName();
            problems << accessibilityProblems(top);
        }
    for (const char* name : {"TGameEntry", "TRosterEntry", "TDivisionsEntry", "TPacketNames",
                             "TGamesWindow", "TQuestionWindow", "TPhasesWindow", "TPrintQR"})
        QVERIFY2(windows.contains(name), qPrintable(windows.join(", ")));

    // Game Entry's boxes say what they hold, with their side and row, as a director says it;
    // the count boxes follow the question values of the column headings.
    std::map<QString, QString> gameEntry; // accessible name -> object name
    std::map<QString, QString> described; // object name -> accessible description
    for (const auto& c : velk::testing::accessibleControls(
             childNamed(d.window.mdiArea(), "TGameEntry")->widget())) {
        gameEntry[c.name] = c.widget->objectName();
        described[c.widget->objectName()] = c.description;
    }
    // The description says what the name does not: which side a forfeit favours, what is
    // computed.
    QVERIFY2(described["Forfeit"].contains("team A, on the left, wins"),
             qPrintable(described["Forfeit"]));
    QCOMPARE(described["PtsA2"], QString("Computed from the answers"));
    const struct {
        const char* name;
        const char* object;
    } expected[] = {
        {"Team A", "TeamAName"},
        {"Score, team A", "ScoreA"},
        {"Player, team A, row 3", "PlayerA3"},
        {"Games played, team A, row 3", "GPA3"},
        {"15-point answers, team A, row 3", "Q0A3"},
        {"-5-point answers, team B, row 8", "Q2B8"},
        {"Points, team B, row 1", "PtsB1"},
        {"Bonuses heard, team A", "BHA"},
        {"Bonus points, team B", "BPB"},
        {"Overtime toss-ups, team A", "OTA"},
        {"Toss-ups heard", "TUH"},
        {"Forfeit", "Forfeit"},
        {"Round", "Round"},
        {"Room", "Room"},
        {"Game Id", "GID"},
    };
    for (const auto& e : expected)
        QCOMPARE(gameEntry[e.name], QString(e.object));
    auto* toolbarMore = d.window.findChild<QWidget*>("qt_toolbar_ext_button");
    QVERIFY(toolbarMore);
    QCOMPARE(toolbarMore->accessibleName(), QString("More toolbar commands"));
    QVERIFY2(problems.isEmpty(), qPrintable(joined(problems)));
}

void AccessibilityTest::everyDialogControlHasItsOwnName() {
    Desktop d;
    QTemporaryDir dir;
    openWorked(d, dir);
    d.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d.window));
    QStringList problems;
    QStringList seen;
    DialogAnswerer answers;
    const auto read = [&] { answers.scripts.push_back(readInto(problems, seen)); };

    // The settings pages, the new tournament's options, About, Advance Teams.
    for (const char* action : {"General1", "FTP1", "Reports2", "Sorting1", "Warnings1",
                               "Scheduling2", "About2", "AdvanceTeams1"}) {
        read();
        d.window.action(action)->trigger();
    }
    // A list to choose from, a line to type, a question, the confirmation.
    read(); // the format
    d.window.action("NewfromFormat1")->trigger();
    answers.scripts.push_back([](QDialog* dialog) { dialog->accept(); }); // the first phase
    read();                                                               // the room names
    d.window.action("SchedulePhase1")->trigger();
    read();
    d.window.action("SortTeams2")->trigger();
    read();
    QVERIFY(!d.services.askOkCancel("Go on?", "VELK"));
    // A new tournament's options.
    TOptionsEntry options;
    read();
    d.services.showModal(options);
    // Import Games' names to match.
    const Tournament& t = d.app.tournament();
    TImportGames matching(t, {{-1, "Lakeview A"}, {0, "Pat Doe"}});
    read();
    d.services.showModal(matching);
    QVERIFY2(seen.size() == 14, qPrintable(seen.join(", ")));
    QVERIFY2(problems.isEmpty(), qPrintable(joined(problems)));
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
