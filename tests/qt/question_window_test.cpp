// The Question Statistics window through the frame: Reports > Question Statistics opens it over
// the tournament, its tables sort by a header, Enter on a toss-up shows every buzz on it, and it
// follows the tournament's changes. What the tables hold is tested headless in tests/reports.
#include "desktop.h"
#include "qt/question_window.h"
#include "question_set.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

using namespace velk;
using velk::testing::Desktop;
using velk::testing::DialogAnswerer;

namespace {

QString cell(QTableView* table, int row, int column) {
    return table->model()->index(row, column).data().toString();
}

TQuestionWindow* openQuestions(Desktop& d) {
    d.window.action("QuestionStatistics1")->trigger();
    return d.window.questionWindow();
}

} // namespace

class QuestionWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void showsTheSetSortsAndShowsTheBuzzesOfAToss_up() {
        Desktop d;
        d.app.tournament() = velk::testing::wholeQuestionSet();
        d.app.markSaved();
        d.app.resetHistory();
        TQuestionWindow* w = openQuestions(d);
        QVERIFY(w);
        QCOMPARE(d.window.action("QuestionStatistics1")->shortcut(), QKeySequence("Ctrl+Shift+Q"));
        QTableView* tossups = w->table(TQuestionWindow::Tossups);
        QCOMPARE(tossups->model()->rowCount(), 14);
        // The other tabs' tables are made when they show.
        QCOMPARE(w->table(TQuestionWindow::Buzzes)->model()->rowCount(), 0);
        const struct {
            TQuestionWindow::Tab tab;
            int rows;
        } tabs[] = {{TQuestionWindow::Bonuses, 11},
                    {TQuestionWindow::Categories, 60},
                    {TQuestionWindow::Buzzes, 27}};
        for (const auto& t : tabs) {
            w->tabs()->setCurrentIndex(t.tab);
            QCOMPARE(w->table(t.tab)->model()->rowCount(), t.rows);
        }
        QCOMPARE(w->totalsTable()->model()->rowCount(), 5);
        w->tabs()->setCurrentIndex(TQuestionWindow::Tossups);
        QVERIFY(w->findChild<QLabel*>("QuestionSummary")->text().startsWith(
            "6 games with question data: 14 toss-ups and 11 bonuses of 3 packets (3 imported), "
            "27 buzzes."));
        QCOMPARE(cell(tossups, 0, 2), QString("R1 A1 [accept R1 Alt1]"));

        // Negs, most first: the toss-ups with a neg, each in its packet order among equals.
        tossups->sortByColumn(9, Qt::DescendingOrder);
        QCOMPARE(cell(tossups, 0, 9), QString("1"));
        QCOMPARE(cell(tossups, 0, 0) + " " + cell(tossups, 0, 1), QString("Round 1 2"));
        // Average word, earliest first; toss-ups without a correct buzz last either way.
        tossups->sortByColumn(13, Qt::AscendingOrder);
        QCOMPARE(cell(tossups, 0, 13), QString("3.0 (15%)"));
        QCOMPARE(cell(tossups, 13, 13), QString());
        tossups->sortByColumn(13, Qt::DescendingOrder);
        QCOMPARE(cell(tossups, 0, 13), QString("19.5 (98%)"));
        QCOMPARE(cell(tossups, 13, 13), QString());
        // Text sorts without letter case.
        tossups->sortByColumn(3, Qt::AscendingOrder);
        QCOMPARE(cell(tossups, 0, 3), QString("Arts,\"Modern\""));

        // Enter on Round 3 toss-up 1: its three buzzes along the text.
        tossups->sortByColumn(1, Qt::AscendingOrder);
        tossups->sortByColumn(0, Qt::DescendingOrder);
        QCOMPARE(cell(tossups, 0, 0) + " " + cell(tossups, 0, 1), QString("Round 3 1"));
        DialogAnswerer answers;
        QStringList seen;
        answers.scripts.push_back([&seen](QDialog* dialog) {
            seen << dialog->windowTitle();
            auto* table = dialog->findChild<QTableView*>("TossupBuzzesTable");
            for (int row = 0; table && row < table->model()->rowCount(); ++row)
                seen << cell(table, row, 3) + " " + cell(table, row, 4) + " " + cell(table, row, 5);
            seen << dialog->findChild<QLabel*>("TossupSummary")->text();
            dialog->reject();
        });
        tossups->setFocus();
        tossups->selectRow(0);
        QTest::keyClick(tossups, Qt::Key_Return);
        QCOMPARE(answers.dialogsSeen, 1);
        QCOMPARE(seen, (QStringList{"Buzzes: Round 3, toss-up 1", "2 (10%) 15 Ann", "3 (15%) -5 Dot",
                                    "7 (35%) 15 Cal",
                                    "Round 3, toss-up 1: R3 A1 [accept R3 Alt1] (Literature - "
                                    "American - Novel)\n20 words; heard in 2 games, converted "
                                    "100.0%, 2 powers, 1 neg."}));
    }

    void followsTheTournamentAndSaysWhatIsMissing() {
        Desktop d;
        d.app.tournament() = velk::testing::questionBase();
        TQuestionWindow* w = openQuestions(d);
        QVERIFY(w->findChild<QLabel*>("QuestionSummary")->text().startsWith(
            "No game has question data yet."));
        QCOMPARE(w->table(TQuestionWindow::Tossups)->model()->rowCount(), 0);

        QVERIFY(velk::testing::addRoomFiles(d.app.tournament(), velk::testing::northFiles()));
        d.window.refreshCommandStates();
        QCOMPARE(w->table(TQuestionWindow::Tossups)->model()->rowCount(), 12);
        QVERIFY(w->findChild<QLabel*>("QuestionSummary")->text().contains(
            "Import the packets with File > Import Packets"));
        QCOMPARE(cell(w->table(TQuestionWindow::Tossups), 0, 2), QString());
        // A sort stays through a refresh that reads the tournament again.
        w->table(TQuestionWindow::Tossups)->sortByColumn(5, Qt::DescendingOrder);
        QVERIFY(velk::testing::addPackets(d.app.tournament()));
        d.window.refreshCommandStates();
        QCOMPARE(cell(w->table(TQuestionWindow::Tossups), 0, 5), QString("1"));
        QCOMPARE(cell(w->table(TQuestionWindow::Tossups), 0, 2), QString("R1 A1 [accept R1 Alt1]"));
        // The window comes forward again, not twice.
        QCOMPARE(openQuestions(d), w);
    }
};

QTEST_MAIN(QuestionWindowTest)
#include "question_window_test.moc"
