// Phases through the frame: the Phases menu and window bound to its widgets (phases, pools,
// teams moved by button, keys and drag and drop, each an undoable step), Pools from Divisions,
// and the Tiebreaker box of Game Entry. What the windows do to the tournament is tested
// headless in tests/entry.
#include "desktop.h"
#include "files/tournament_file.h"
#include "mdi_lookup.h"
#include "model/phases.h"
#include "qt/advance_dialog.h"
#include "qt/phases_window.h"
#include "worked_tournament.h"
#include "stats/phase_standings.h"
#include "stats/team_statistics.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace velk;
using velk::testing::childNamed;
using velk::testing::Desktop;
using velk::testing::DialogAnswerer;
using velk::testing::sample;

namespace {

TPhasesWindow* openPhases(Desktop& d) {
    d.window.action("Phases2")->trigger();
    return d.window.phasesWindow();
}

template <class W> W* child(QWidget* window, const char* name) {
    W* found = window->findChild<W*>(name);
    if (!found) qWarning("no control %s", name);
    return found;
}

void click(QWidget* window, const char* button) {
    child<QPushButton>(window, button)->click();
}

// The names shown under each pool of the tree, pools in the order shown.
QStringList treeText(TPoolTree* tree) {
    QStringList lines;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* pool = tree->topLevelItem(i);
        QStringList teams;
        for (int k = 0; k < pool->childCount(); ++k)
            teams << pool->child(k)->text(0) + " " + pool->child(k)->text(1);
        lines << pool->text(0) + ": " + teams.join(", ");
    }
    return lines;
}

// Two phases made in the window: prelims over the sample's rounds, playoffs after them with
// the pools Gold and Silver and the carry-over switch on.
TPhasesWindow* twoPhases(Desktop& d) {
    d.app.tournament() = sample();
    d.window.refreshCommandStates();
    TPhasesWindow* w = openPhases(d);
    click(w, "AddPhase");
    click(w, "AddPhase");
    for (const char* pool : {"Gold", "Silver"}) {
        click(w, "AddPool");
        QTreeWidgetItem* added = w->poolTree()->currentItem();
        added->setText(0, pool); // as typed in the tree's editor
        QCoreApplication::processEvents();
    }
    child<QCheckBox>(w, "CarryOver")->click();
    return w;
}

} // namespace

class PhasesWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void phasesAreAddedNamedAndTimed();
    void aNameTooLongForTheFileIsRefused();
    void teamsMoveByButtonKeysAndDrop();
    void everyEditIsAStepThatUndoes();
    void deletingAPhaseAsksFirst();
    void poolsFromDivisions();
    void tiebreakerBoxMarksTheGame();
    void advanceTeamsAndScheduledRooms();
    void advanceTeamsDecidesATieAtTheCut();
    void advanceTeamsNamesATeamInTwoPools();
};

void PhasesWindowTest::phasesAreAddedNamedAndTimed() {
    Desktop d;
    TPhasesWindow* w = twoPhases(d);
    QVERIFY(w);
    const Tournament& t = d.app.tournament();
    const int32_t highest = t.phases[0].lastRound;
    QCOMPARE(t.phases.size(), size_t(2));
    QCOMPARE(w->phaseList()->currentRow(), 1);
    QCOMPARE(t.phases[1].pools.size(), size_t(2));
    QCOMPARE(t.phases[1].pools[1].name, std::string("Silver"));
    QVERIFY(t.phases[1].carryOver);
    QVERIFY(child<QCheckBox>(w, "CarryOver")->isChecked());
    // Rename Pool opens the editor of the chosen pool's name, Silver's.
    QCOMPARE(w->poolTree()->currentItem()->text(0), QString("Silver"));
    click(w, "RenamePool");
    auto* editor = w->poolTree()->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    QCOMPARE(editor->text(), QString("Silver"));
    QTest::keyClick(editor, Qt::Key_Escape);

    // Add Phase leaves the new phase's name chosen, to be typed over.
    click(w, "AddPhase");
    auto* name = child<QLineEdit>(w, "PhaseName");
    QCOMPARE(name->selectedText(), QString("Phase 3"));
    d.window.action("Undo1")->trigger();
    QCOMPARE(w->phaseList()->count(), 2);
    w->phaseList()->setCurrentRow(1); // as a click on it
    QCOMPARE(name->text(), QString("Phase 2"));

    // Name, kind and rounds as typed.
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, "Playoffs");
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(t.phases[1].name, std::string("Playoffs"));
    QCOMPARE(w->phaseList()->item(1)->text(),
             QString("Playoffs (round %1)").arg(highest + 1));
    auto* kind = child<QComboBox>(w, "PhaseKind");
    kind->setCurrentIndex(2);
    emit kind->activated(2);
    QCOMPARE(t.phases[1].kind, PhaseKind::Finals);
    auto* last = child<QSpinBox>(w, "LastRound");
    last->setValue(highest + 3);
    emit last->editingFinished();
    QCOMPARE(t.phases[1].lastRound, highest + 3);
    QVERIFY(!child<QLabel>(w, "PhaseProblems")->isVisibleTo(w));

    // Rounds that overlap are said so under the phases.
    auto* first = child<QSpinBox>(w, "FirstRound");
    first->setValue(highest);
    emit first->editingFinished();
    QVERIFY(child<QLabel>(w, "PhaseProblems")->isVisibleTo(w));
    QVERIFY(child<QLabel>(w, "PhaseProblems")->text().contains("shares rounds with phase"));

    // An empty name keeps the old one.
    name->setFocus();
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Delete);
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(t.phases[1].name, std::string("Playoffs"));
    QCOMPARE(name->text(), QString("Playoffs"));
}

// A pool name the tournament file could not read back once saved is refused with a message,
// and the tree shows the old name again. The tree's editor takes 32,767 characters: of a
// script whose characters take three bytes each in the file, more than a line holds.
void PhasesWindowTest::aNameTooLongForTheFileIsRefused() {
    Desktop d;
    TPhasesWindow* w = twoPhases(d);
    QVERIFY(w);
    const Tournament& t = d.app.tournament();
    DialogAnswerer answers;
    const QChar middle(0x4E2D);
    const QString tooLong(32767, middle);
    const QString why = "'" + QString(200, middle) + "...' is longer than 65,536 characters.";
    w->poolTree()->topLevelItem(0)->setText(0, tooLong); // as typed in the tree's editor
    QCoreApplication::processEvents();
    QCOMPARE(t.phases[1].pools[0].name, std::string("Gold"));
    QCOMPARE(answers.messages.size(), size_t(1));
    QCOMPARE(answers.messages[0].text, why);
    QCOMPARE(answers.messages[0].caption, QString("Phases"));
    QCOMPARE(w->poolTree()->topLevelItem(0)->text(0), QString("Gold"));
}

void PhasesWindowTest::teamsMoveByButtonKeysAndDrop() {
    Desktop d;
    TPhasesWindow* w = twoPhases(d);
    const Tournament& t = d.app.tournament();
    TPoolTree* tree = w->poolTree();
    // Every team starts in no pool.
    QCOMPARE(tree->topLevelItem(2)->childCount(), int(t.teams.size()));

    // The Move box: teams 1 and 2 to Gold.
    w->form().selectTeams({0, 1});
    auto* target = child<QComboBox>(w, "MoveTarget");
    target->setCurrentIndex(target->findText("Gold"));
    emit target->activated(target->currentIndex());
    click(w, "MoveTeam");
    QCOMPARE(t.phases[1].pools[0].teams, (std::vector<int32_t>{0, 1}));

    // Ctrl+Down takes team 3 from no pool... nowhere further; Ctrl+Up to Silver.
    w->form().selectTeams({2});
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(t.phases[1].pools[1].teams, (std::vector<int32_t>{2}));
    QTest::keyClick(tree, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(t.phases[1].pools[0].teams, (std::vector<int32_t>{0, 1, 2}));
    QTest::keyClick(tree, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(t.phases[1].pools[1].teams, (std::vector<int32_t>{2}));

    // Drag and drop: team 4 dropped on Silver's team.
    d.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d.window));
    w->form().selectTeams({3});
    QTreeWidgetItem* silverTeam = tree->topLevelItem(1)->child(0);
    QVERIFY(!tree->visualItemRect(silverTeam).isEmpty());
    const QPoint at = tree->visualItemRect(silverTeam).center();
    // What a drag does on its way: enter, move over the target, drop.
    QMimeData* data = tree->model()->mimeData(tree->selectionModel()->selectedIndexes());
    QDragEnterEvent enter(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tree->viewport(), &enter);
    QDragMoveEvent over(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tree->viewport(), &over);
    QVERIFY(over.isAccepted());
    QDropEvent drop(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tree->viewport(), &drop);
    delete data;
    QTRY_COMPARE(t.phases[1].pools[1].teams, (std::vector<int32_t>{2, 3}));

    // The carry-over marks follow the pools.
    std::vector<size_t> marked;
    for (size_t i = 0; i < t.games.size(); ++i)
        if (!t.games[i].extras.carryOverPhases.empty()) marked.push_back(i);
    QCOMPARE(marked, carryOverGames(t, 1));

    // The records beside the teams are the pools' standings in the phase.
    for (const PoolStandings& table : computePhaseStandings(t, 1))
        for (const Standings& s : table.standings)
            for (QTreeWidgetItemIterator it(tree); *it; ++it)
                if ((*it)->parent() && (*it)->data(0, Qt::UserRole + 1).toInt() == s.teamIndex)
                    QCOMPARE((*it)->text(1), QString("%1-%2").arg(figureW(s)).arg(figureL(s)) +
                                                 (s.ties ? QString("-%1").arg(s.ties) : QString()));
}

void PhasesWindowTest::everyEditIsAStepThatUndoes() {
    Desktop d;
    TPhasesWindow* w = twoPhases(d);
    const Tournament& t = d.app.tournament();
    w->form().moveTeams({0}, 0);
    QCOMPARE(d.window.action("Undo1")->text(),
             QString("&Undo Move Team %1 to Gold").arg(QString::fromStdString(t.teamName(0))));
    const std::vector<Phase> moved = t.phases;
    d.window.action("Undo1")->trigger();
    QVERIFY(t.phases[1].pools[0].teams.empty());
    QVERIFY(treeText(w->poolTree()).first().startsWith("Gold: ") &&
            treeText(w->poolTree()).first() == "Gold: ");
    d.window.action("Redo1")->trigger();
    QCOMPARE(t.phases, moved);
    // Back to an empty tournament, one step at a time: the window follows.
    while (d.app.history().canUndo()) d.window.action("Undo1")->trigger();
    QVERIFY(t.phases.empty());
    QCOMPARE(w->phaseList()->count(), 0);
    QVERIFY(!child<QPushButton>(w, "AddPool")->isEnabled());
    // Opening it again brings the same window forward.
    QCOMPARE(openPhases(d), w);
}

void PhasesWindowTest::deletingAPhaseAsksFirst() {
    Desktop d;
    TPhasesWindow* w = twoPhases(d);
    const Tournament& t = d.app.tournament();
    QString asked;
    bool enterCancels = false;
    DialogAnswerer answers;
    answers.scripts.push_back([&asked, &enterCancels](QDialog* dialog) {
        auto* box = static_cast<QMessageBox*>(dialog);
        asked = box->text();
        enterCancels = box->defaultButton() == box->button(QMessageBox::Cancel);
        dialog->reject();
    });
    w->phaseList()->setCurrentRow(1); // as a click on it
    click(w, "DeletePhase");
    QCOMPARE(asked, QString("Delete phase Phase 2? Its pools go with it; its games stay."));
    QVERIFY(enterCancels);
    QCOMPARE(t.phases.size(), size_t(2));
    answers.scripts.push_back([](QDialog* dialog) {
        static_cast<QMessageBox*>(dialog)->button(QMessageBox::Ok)->click();
    });
    w->phaseList()->setFocus();
    QTest::keyClick(w->phaseList(), Qt::Key_Delete);
    QCOMPARE(t.phases.size(), size_t(1));
}

void PhasesWindowTest::poolsFromDivisions() {
    Desktop d;
    d.app.tournament() = sample();
    Tournament& t = d.app.tournament();
    DialogAnswerer answers;
    d.window.action("PoolsfromDivisions1")->trigger();
    QCOMPARE(answers.messages.size(), size_t(1));
    QVERIFY(answers.messages[0].text.startsWith("This tournament has no phases yet."));

    TPhasesWindow* w = openPhases(d);
    click(w, "AddPhase");
    d.window.action("PoolsfromDivisions1")->trigger();
    QVERIFY(answers.messages.back().text.startsWith("This tournament has no divisions"));

    t.format.useDivisions = 1;
    t.divisionNames = {"East", "West"};
    t.teamDivision.assign(t.teams.size(), 0);
    t.teamDivision[1] = 1;
    d.window.action("PoolsfromDivisions1")->trigger();
    QCOMPARE(t.phases[0].pools.size(), size_t(2));
    QCOMPARE(t.phases[0].pools[1].name, std::string("West"));
    QCOMPARE(t.phases[0].pools[1].teams, (std::vector<int32_t>{1}));
    QCOMPARE(treeText(w->poolTree()).size(), 3);
    QCOMPARE(d.window.action("Undo1")->text(), QString("&Undo Pools from Divisions"));
    // Again: the pools it has are replaced only when the director says so.
    t.phases[0].pools[0].name = "Kept";
    answers.scripts.push_back([](QDialog* dialog) { dialog->reject(); });
    d.window.action("PoolsfromDivisions1")->trigger();
    QCOMPARE(t.phases[0].pools[0].name, std::string("Kept"));
}

void PhasesWindowTest::tiebreakerBoxMarksTheGame() {
    Desktop d;
    QTemporaryDir dir;
    d.app.tournament() = sample();
    const QString file = dir.filePath("spring.dat");
    QVERIFY(writeTournament(d.app.tournament(), file.toStdString()).ok());
    d.app.openAtStart(file.toStdString());
    const Tournament& t = d.app.tournament();
    QMdiSubWindow* entryChild = childNamed(d.window.mdiArea(), "TGameEntry");
    QVERIFY(entryChild);
    QWidget* entry = entryChild->widget();
    DialogAnswerer answers; // warnings of the stored games are answered OK
    auto* box = entry->findChild<QCheckBox*>("Tiebreaker");
    QVERIFY(box);
    QVERIFY(!box->isChecked());
    const size_t shown = t.currentGame;
    box->click();
    entry->findChild<QPushButton*>("Next")->click();
    QVERIFY(t.games[shown].extras.tiebreaker);
    QVERIFY(!box->isChecked() || t.games[t.currentGame].extras.tiebreaker);
    QCOMPARE(d.window.action("Undo1")->text().left(12), QString("&Undo Store "));
    entry->findChild<QPushButton*>("Previous")->click();
    QCOMPARE(size_t(t.currentGame), shown);
    QVERIFY(box->isChecked());
    // Unticked again, the mark goes.
    box->click();
    entry->findChild<QPushButton*>("Next")->click();
    QVERIFY(!t.games[shown].extras.tiebreaker);
}

// The worked prelims advance into the playoffs through Advance Teams, one undoable step; a
// scheduled game of a round and room fills in Game Entry's teams.
void PhasesWindowTest::advanceTeamsAndScheduledRooms() {
    Desktop d;
    QTemporaryDir dir;
    d.app.tournament() = velk::testing::makeWorkedPrelims();
    Tournament& t = d.app.tournament();
    // Consolation is the playoffs' pool 0, Championship pool 1.
    t.advanceRules = {{1, 1, 3, 1, 0}, {1, 4, 6, 0, 0}};
    t.scheduledGames = {{6, "Gym", velk::testing::Aspen, velk::testing::Hazel, false},
                        {6, "Library", velk::testing::Dogwood, velk::testing::Maple, false}};
    const QString file = dir.filePath("worked.dat");
    QVERIFY(writeTournament(t, file.toStdString()).ok());
    d.app.openAtStart(file.toStdString());

    DialogAnswerer answers;
    int rows = -1;
    answers.scripts.push_back([&rows](QDialog* dialog) {
        auto* advance = qobject_cast<TAdvanceDialog*>(dialog);
        QVERIFY(advance);
        rows = advance->preview()->rowCount();
        QVERIFY(advance->tieList()->count() == 0);
        auto* apply = advance->findChild<QPushButton*>("ApplyAdvance");
        QVERIFY(apply && apply->isEnabled());
        apply->click();
    });
    d.window.action("AdvanceTeams1")->trigger();
    QCOMPARE(rows, 12);
    const Tournament worked = velk::testing::makeWorkedTournament();
    QCOMPARE(t.phases[1].pools, worked.phases[1].pools);
    QCOMPARE(d.window.action("Undo1")->text(), QString("&Undo Advance Teams to Playoffs"));

    // Game Entry: a new game of round 6 in the Gym is Aspen against Hazel.
    QWidget* entry = childNamed(d.window.mdiArea(), "TGameEntry")->widget();
    while (t.currentGame < t.games.size()) entry->findChild<QPushButton*>("Next")->click();
    auto* round = entry->findChild<QLineEdit*>("Round");
    auto* room = entry->findChild<QComboBox*>("Room");
    QVERIFY(room && room->isVisibleTo(entry));
    round->clear();
    QTest::keyClicks(round, "6");
    QCOMPARE(room->count(), 3); // none, Gym, Library
    QCOMPARE(room->itemText(1), QString("Gym"));
    room->setCurrentIndex(1);
    emit room->activated(1);
    QCOMPARE(entry->findChild<QComboBox*>("TeamAName")->currentText(), QString("Aspen"));
    QCOMPARE(entry->findChild<QComboBox*>("TeamBName")->currentText(), QString("Hazel"));
}

// A tie at the cut: shown undecided with Apply off, a tiebreaker game scheduled (a step of
// its own), decided by head-to-head in the dialog, then Apply; the director's choice is
// asked team by team.
void PhasesWindowTest::advanceTeamsDecidesATieAtTheCut() {
    Desktop d;
    QTemporaryDir dir;
    Tournament prelims = velk::testing::makeWorkedPrelims();
    velk::testing::makeCutTie(prelims);
    prelims.advanceRules = {{1, 1, 3, 1, 0}, {1, 4, 6, 0, 0}};
    const QString file = dir.filePath("tie.dat");
    QVERIFY(writeTournament(prelims, file.toStdString()).ok());
    d.app.openAtStart(file.toStdString());
    const Tournament& t = d.app.tournament();

    DialogAnswerer answers;
    QStringList ties;
    int roundAsked = -1;
    answers.scripts.push_back([&ties, &answers, &roundAsked](QDialog* dialog) {
        auto* advance = qobject_cast<TAdvanceDialog*>(dialog);
        QVERIFY(advance);
        auto* apply = advance->findChild<QPushButton*>("ApplyAdvance");
        QCOMPARE(advance->tieList()->count(), 1);
        ties << advance->tieList()->item(0)->text();
        QVERIFY(!apply->isEnabled());
        // The director's choice, cancelled at its first question: nothing decided.
        advance->findChild<QPushButton*>("DecideByChoice")->click();
        ties << advance->tieList()->item(0)->text();
        // A tiebreaker game in the round typed, from the prelims' last round offered.
        answers.scripts.push_back([&roundAsked](QDialog* box) {
            auto* input = qobject_cast<QInputDialog*>(box);
            QVERIFY(input);
            roundAsked = input->intValue();
            input->setIntValue(9);
            input->accept();
        });
        advance->findChild<QPushButton*>("ScheduleTiebreaker")->click();
        ties << advance->tieList()->item(0)->text();
        advance->findChild<QPushButton*>("DecideHeadToHead")->click();
        ties << advance->tieList()->item(0)->text();
        QVERIFY(apply->isEnabled());
        apply->click();
    });
    d.window.action("AdvanceTeams1")->trigger();
    QCOMPARE(ties.size(), 4);
    QVERIFY2(ties[0].endsWith("(not decided)"), qPrintable(ties[0]));
    QCOMPARE(ties[1], ties[0]);
    QCOMPARE(roundAsked, 5);
    QVERIFY2(ties[2].endsWith("(not decided; a tiebreaker game is scheduled in round 9)"),
             qPrintable(ties[2]));
    QVERIFY(answers.messages.back().text.startsWith("The tiebreaker game is scheduled in round 9"));
    QVERIFY2(ties[3].endsWith("(decided by head-to-head)"), qPrintable(ties[3]));
    const std::vector<int32_t>& championship = t.phases[1].pools[1].teams;
    QVERIFY(std::count(championship.begin(), championship.end(), velk::testing::Cedar) == 1);
    QVERIFY(std::count(championship.begin(), championship.end(), velk::testing::Dogwood) == 0);
    QCOMPARE(d.window.action("Undo1")->text(), QString("&Undo Advance Teams to Playoffs"));
    d.window.action("Undo1")->trigger();
    QCOMPARE(d.window.action("Undo1")->text(), QString("&Undo Schedule Tiebreaker in Round 9"));
}

// A finished phase with a team in two pools gets no plan: the dialog says why, as velk-cli
// advance does, and Apply stays off.
void PhasesWindowTest::advanceTeamsNamesATeamInTwoPools() {
    Desktop d;
    QTemporaryDir dir;
    Tournament prelims = velk::testing::makeWorkedPrelims();
    prelims.phases[0].pools[1].teams.push_back(velk::testing::Aspen);
    prelims.advanceRules = {{1, 1, 3, 1, 0}, {1, 4, 6, 0, 0}};
    const QString file = dir.filePath("twice.dat");
    QVERIFY(writeTournament(prelims, file.toStdString()).ok());
    d.app.openAtStart(file.toStdString());

    DialogAnswerer answers;
    QString state;
    bool applies = true;
    answers.scripts.push_back([&](QDialog* dialog) {
        auto* advance = qobject_cast<TAdvanceDialog*>(dialog);
        QVERIFY(advance);
        QCOMPARE(advance->preview()->rowCount(), 0);
        state = advance->findChild<QLabel*>("AdvanceState")->text();
        applies = advance->findChild<QPushButton*>("ApplyAdvance")->isEnabled();
        dialog->reject();
    });
    d.window.action("AdvanceTeams1")->trigger();
    QCOMPARE(state, QString("Team \"Aspen\" is in two pools of phase \"Prelims\": \"Pool A\" and "
                            "\"Pool B\"."));
    QVERIFY(!applies);
    QCOMPARE(d.app.tournament().phases, prelims.phases);
}

QTEST_MAIN(PhasesWindowTest)
#include "phases_window_test.moc"
