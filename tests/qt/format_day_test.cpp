// A 24-team day in a standard format, as a director runs it through the frame: New from
// Format, the prelim games typed in Game Entry by round and room, Advance Teams, Schedule Phase
// for the playoffs (one printed page a room), the playoff games typed the same way, and the
// reports per phase down to the final standings.
#include "desktop.h"
#include "files/tournament_file.h"
#include "mdi_lookup.h"
#include "model/phases.h"
#include "model/text_columns.h"
#include "qt/advance_dialog.h"
#include "qt/print_window.h"
#include "reports/quickprint_text.h"
#include "schedule/phase_schedule.h"
#include "stats/phase_standings.h"
#include "synthetic_tournament.h"

#include <QAction>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <numeric>

using namespace velk;
using velk::testing::childNamed;
using velk::testing::Desktop;
using velk::testing::DialogAnswerer;

namespace {

constexpr int kTeams = 24;

// Chooses, in the next choice box, the item that starts with `start`.
DialogAnswerer::Script pick(const QString& start) {
    return [start](QDialog* dialog) {
        auto* box = qobject_cast<QInputDialog*>(dialog);
        QVERIFY2(box, qPrintable("no choice box for " + start));
        auto* list = box->findChild<QComboBox*>();
        QVERIFY(list);
        int at = -1;
        for (int i = 0; i < list->count() && at < 0; ++i)
            if (list->itemText(i).startsWith(start)) at = i;
        QVERIFY2(at >= 0, qPrintable(start));
        list->setCurrentIndex(at);
        box->accept();
    };
}

// Types the text into the next text box and says OK.
DialogAnswerer::Script type(const QString& text) {
    return [text](QDialog* dialog) {
        auto* box = qobject_cast<QInputDialog*>(dialog);
        QVERIFY2(box && box->inputMode() == QInputDialog::TextInput, qPrintable(text));
        auto* line = box->findChild<QLineEdit*>();
        QVERIFY(line);
        line->selectAll();
        QTest::keyClicks(line, text);
        box->accept();
    };
}

// Says OK to the next question.
void sayOk(QDialog* dialog) {
    auto* box = qobject_cast<QMessageBox*>(dialog);
    QVERIFY(box && box->button(QMessageBox::Ok));
    box->button(QMessageBox::Ok)->click();
}

void typeInto(QWidget* entry, const char* name, const QString& text) {
    auto* box = entry->findChild<QLineEdit*>(name);
    QVERIFY2(box, name);
    box->setFocus(Qt::TabFocusReason);
    box->clear();
    QTest::keyClicks(box, text);
}

// Chooses the game's room from the list, by the keyboard when asked: Tab from the round to the
// list, then Down until the room shows.
void chooseRoom(QWidget* entry, const ScheduledGame& g, bool byKeyboard) {
    auto* room = entry->findChild<QComboBox*>("Room");
    QVERIFY(room && room->isVisibleTo(entry));
    const int at = room->findText(QString::fromStdString(g.room));
    QVERIFY2(at > 0, qPrintable(QString::fromStdString(g.room)));
    if (!byKeyboard) {
        room->setCurrentIndex(at);
        emit room->activated(at);
        return;
    }
    QTest::keyClick(entry->findChild<QLineEdit*>("Round"), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), room);
    while (room->currentIndex() < at)
        QTest::keyClick(room, Qt::Key_Down);
}

// Types one scheduled game the way a director does: its round, its room from the list (which
// fills in the teams), the scores and a player's toss-ups, then Next. The better seed (the
// lower team index) wins 200 to 100, so every pool finishes in seed order without ties.
void typeScheduledGame(QWidget* entry, const Tournament& t, const ScheduledGame& g,
                       bool byKeyboard) {
    typeInto(entry, "Round", QString::number(g.round));
    chooseRoom(entry, g, byKeyboard);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(entry->findChild<QComboBox*>("TeamAName")->currentText(),
             QString::fromStdString(t.teamName(g.teamA)));
    QCOMPARE(entry->findChild<QComboBox*>("TeamBName")->currentText(),
             QString::fromStdString(t.teamName(g.teamB)));
    const bool aWins = g.teamA < g.teamB;
    typeInto(entry, "ScoreA", aWins ? "200" : "100");
    typeInto(entry, "ScoreB", aWins ? "100" : "200");
    typeInto(entry, "Q1A1", aWins ? "10" : "5"); // tens; the bonuses follow from the score
    typeInto(entry, "Q1B1", aWins ? "5" : "10");
    typeInto(entry, "TUH", "20");
    const size_t before = t.games.size();
    entry->findChild<QPushButton*>("Next")->click();
    QCOMPARE(t.games.size(), before + 1);
}

// The phase's scheduled games, the first of each round's rooms chosen by the keyboard.
void typePhaseGames(QWidget* entry, const Tournament& t, int32_t phase) {
    const Phase& p = t.phases[size_t(phase)];
    const std::vector<ScheduledGame> games = t.scheduledGames; // the list does not change
    int32_t round = 0;
    for (const ScheduledGame& g : games) {
        if (g.round < p.firstRound || g.round > p.lastRound) continue;
        typeScheduledGame(entry, t, g, g.round != round);
        round = g.round;
        if (QTest::currentTestFailed()) return;
    }
}

// The text of the newest print window, whose title is `title`.
QStringList printed(Desktop& d, const QString& title) {
    for (QMdiSubWindow* sub : d.window.mdiArea()->subWindowList())
        if (auto* print = qobject_cast<TPrintQR*>(sub->widget());
            print && print->windowTitle() == title)
            return print->lines();
    return {};
}

// The team names of a QuickPrint team standings text, pool by pool, in the order shown.
std::vector<QStringList> poolTables(const Tournament& t, const QStringList& lines) {
    std::vector<QStringList> tables;
    for (const QString& line : lines) {
        if (line.startsWith(kPoolLinePrefix)) {
            tables.emplace_back();
            continue;
        }
        if (tables.empty()) continue;
        for (size_t team = 0; team < t.teams.size(); ++team) {
            const QString name = QString::fromStdString(t.teamName(int32_t(team)));
            if (line.contains(name + " ")) {
                tables.back() << name;
                break;
            }
        }
    }
    return tables;
}

QStringList names(const Tournament& t, int32_t first, int32_t last) {
    QStringList out;
    for (int32_t team = first; team <= last; ++team)
        out << QString::fromStdString(t.teamName(team));
    return out;
}

} // namespace

class FormatDayTest : public QObject {
    Q_OBJECT
  private slots:
    void fromFormatToFinalStandings();
};

void FormatDayTest::fromFormatToFinalStandings() {
    Desktop d;
    QTemporaryDir dir;
    {
        Tournament start = velk::testing::makeSyntheticTournament({kTeams, 0, 4, kBonusAutomatic});
        start.format.useDivisions = 0;
        start.format.useStyleSheet = 0;
        const QString file = dir.filePath("day.dat");
        QVERIFY(writeTournament(start, file.toStdString()).ok());
        d.app.openAtStart(file.toStdString());
    }
    const Tournament& t = d.app.tournament();
    QCOMPARE(t.teams.size(), size_t(kTeams));

    // Phases > New from Format: the 24-team format with two brackets of 12.
    DialogAnswerer answers;
    answers.scripts.push_back(pick("24-4x6-12/12"));
    answers.scripts.push_back(type("Gym, Hall"));
    d.window.action("NewfromFormat1")->trigger();
    QCOMPARE(t.phases.size(), size_t(2));
    QCOMPARE(t.phases[0].pools.size(), size_t(4));
    QCOMPARE(t.advanceRules.size(), size_t(2));
    QCOMPARE(t.scheduledGames.size(), size_t(60)); // 4 pools of 6: 15 games each
    const std::vector<std::string> rooms = scheduledRooms(t, 1);
    QCOMPARE(rooms.size(), size_t(12));
    QCOMPARE(rooms[1], std::string("Hall"));
    QCOMPARE(rooms[2], std::string("Room 3"));
    QCOMPARE(d.window.action("Undo1")->text(), QString("&Undo New from Format"));

    // The prelims, typed game by game.
    d.window.show();
    QMdiSubWindow* entryChild = childNamed(d.window.mdiArea(), "TGameEntry");
    QWidget* entry = entryChild->widget();
    const auto toGameEntry = [&d, entryChild] { // the keyboard goes to the active window
        d.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d.window));
        d.window.mdiArea()->setActiveSubWindow(entryChild);
    };
    toGameEntry();
    typePhaseGames(entry, t, 0);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(t.games.size(), size_t(60));

    // QuickPrint Teams for the prelims: a table per pool, each in seed order.
    answers.scripts.push_back(pick("Prelims"));
    d.window.action("QuickPrintTeams1")->trigger();
    const std::vector<QStringList> prelims =
        poolTables(t, printed(d, QString(kQuickPrintTeamsTitle) + " - Prelims"));
    QCOMPARE(prelims.size(), size_t(4));
    for (size_t p = 0; p < 4; ++p) {
        std::vector<int32_t> seeded = t.phases[0].pools[p].teams;
        std::sort(seeded.begin(), seeded.end());
        QStringList expected;
        for (int32_t team : seeded)
            expected << QString::fromStdString(t.teamName(team));
        QCOMPARE(prelims[p], expected);
    }

    // Advance Teams: no ties, Apply fills Championship with places 1-3 of every pool: the
    // snake seeding puts the first twelve seeds there.
    int previewRows = -1;
    answers.scripts.push_back([&previewRows](QDialog* dialog) {
        auto* advance = qobject_cast<TAdvanceDialog*>(dialog);
        QVERIFY(advance);
        previewRows = advance->preview()->rowCount();
        QCOMPARE(advance->tieList()->count(), 0);
        advance->findChild<QPushButton*>("ApplyAdvance")->click();
    });
    d.window.action("AdvanceTeams1")->trigger();
    QCOMPARE(previewRows, kTeams);
    const auto sortedPool = [&t](size_t pool) {
        std::vector<int32_t> teams = t.phases[1].pools[pool].teams;
        std::sort(teams.begin(), teams.end());
        return teams;
    };
    std::vector<int32_t> upper(12), lower(12);
    std::iota(upper.begin(), upper.end(), 0);
    std::iota(lower.begin(), lower.end(), 12);
    QCOMPARE(t.phases[1].pools[0].name, std::string("Championship"));
    QCOMPARE(sortedPool(0), upper);
    QCOMPARE(sortedPool(1), lower);

    // Schedule Phase for the playoffs, shown by room: one page a room, then saved.
    answers.scripts.push_back(pick("Playoffs"));
    answers.scripts.push_back(type("Gym, Hall, Library"));
    answers.scripts.push_back(pick("By room"));
    answers.scripts.push_back(sayOk);
    d.window.action("SchedulePhase1")->trigger();
    const QStringList byRoom = printed(d, "Schedule Phase - Playoffs");
    QCOMPARE(byRoom.value(0), QString("Gym"));
    QVERIFY(byRoom.contains(QString::fromLatin1(kPageBreakLine)));
    QCOMPARE(byRoom.count(QString::fromLatin1(kPageBreakLine)) + 1,
             int(scheduledRooms(t, t.phases[1].firstRound).size()));
    // Each bracket of 12 plays the 66 pairs less the 12 carried from the prelim pools.
    size_t playoffGames = 0;
    for (const ScheduledGame& g : t.scheduledGames)
        if (g.round >= t.phases[1].firstRound) {
            QVERIFY2(g.round <= t.phases[1].lastRound, "a playoff game after the phase's rounds");
            ++playoffGames;
        }
    QCOMPARE(playoffGames, size_t(108));

    // The playoffs, typed the same way.
    toGameEntry();
    typePhaseGames(entry, t, 1);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(t.games.size(), size_t(168));

    // QuickPrint Teams for the playoffs: Championship then Consolation, each in seed order,
    // with the carried prelim games counted.
    answers.scripts.push_back(pick("Playoffs"));
    d.window.action("QuickPrintTeams1")->trigger();
    const QStringList playoffText = printed(d, QString(kQuickPrintTeamsTitle) + " - Playoffs");
    QVERIFY(playoffText.contains(QString(kPoolLinePrefix) + "Championship"));
    const std::vector<QStringList> playoffs = poolTables(t, playoffText);
    QCOMPARE(playoffs, (std::vector<QStringList>{names(t, 0, 11), names(t, 12, 23)}));
    for (const PoolStandings& table : computePhaseStandings(t, 1))
        for (const Standings& s : table.standings)
            QCOMPARE(s.games, 11); // 9 new games and 2 carried

    // The final standings: the twenty-four seeds in order.
    std::vector<int32_t> seeds(kTeams);
    std::iota(seeds.begin(), seeds.end(), 0);
    QCOMPARE(computeFinalRanking(t), seeds);

    // Saved and opened again, the day is all there.
    const std::string saved = dir.filePath("day.dat").toStdString();
    d.window.action("SaveTournament2")->trigger();
    const Expected<Loaded> reread = loadTournament(saved, Tournament{});
    QVERIFY2(reread.ok(), reread.error().c_str());
    QCOMPARE(reread->tournament.games.size(), size_t(168));
    QVERIFY(reread->tournament.phases == t.phases);
    QVERIFY(reread->tournament.scheduledGames == t.scheduledGames);
}

QTEST_MAIN(FormatDayTest)
#include "format_day_test.moc"
