// The window of a watched folder on the desktop: the folder chosen in the real dialog, a file
// imported as the system tells of it, a name settled from the list of files that need
// attention, the status bar, the pages that follow, and Stop Watching.
#include "../qbj/room_fixture.h"
#include "../watch/watch_fixture.h"
#include "desktop.h"
#include "dialog_answerer.h"
#include "files/tournament_file.h"
#include "posting_settings.h"
#include "qt/room_watch_window.h"
#include "recording_ftp_session.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace velk;
using velk::testing::Desktop;
using velk::testing::DialogAnswerer;

namespace {

void writeFile(const QString& path, const std::string& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), qint64(bytes.size()));
}

} // namespace

class RoomWatchWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void aFolderIsWatchedSettledAndStopped();
};

void RoomWatchWindowTest::aFolderIsWatchedSettledAndStopped() {
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString rooms = scratch.filePath("rooms");
    QVERIFY(QDir().mkpath(rooms));
    writeFile(rooms + "/Round 1_a.qbj", testing::roomGame("Lakeview A", "Hill Prep"));
    writeFile(rooms + "/Round 1_b.qbj", testing::roomGame("Oak Ridge", "Lakeview A", 1, "Ola Kimm"));

    Desktop d;
    testing::RecordingFtp ftp;
    d.app.setFtpSessions(ftp.factory());
    d.app.tournament() = testing::roomTournament();
    testing::setUpPosting(d.app.tournament(), scratch.filePath("house.css").toStdString(),
                          "body { color: navy; }\r\n");
    d.app.tournament().format.ftpHost = "ftp.example.org";
    d.app.tournament().format.ftpPassword = "s3cret";
    const std::string day = scratch.filePath("day.dat").toStdString();
    d.app.tournament().fileName = day;
    QVERIFY(writeTournament(d.app.tournament(), day).ok());
    d.app.markSaved();
    d.app.resetHistory();
    // Read at once: the settle time is the watch's own test, on a clock of the test's.
    d.services.setPreference(kRoomSettlePreference, "0");

    DialogAnswerer answers;
    answers.scripts.push_back([&rooms](QDialog* box) {
        auto* dialog = qobject_cast<QFileDialog*>(box);
        QVERIFY(dialog);
        QCOMPARE(dialog->objectName(), QString("FolderDialog"));
        QCOMPARE(dialog->fileMode(), QFileDialog::Directory);
        dialog->setDirectory(rooms);
        dialog->selectFile(rooms);
        box->accept();
    });
    d.window.action("WatchFolder1")->trigger();
    QCOMPARE(answers.dialogsSeen, 1);
    TRoomWatchWindow* window = d.window.roomWatchWindow();
    QVERIFY(window);
    QCOMPARE(d.window.mdiArea()->activeSubWindow()->widget(), window);

    // The first file went in; the second waits for its player's name.
    QCOMPARE(d.app.tournament().games.size(), size_t(1));
    QCOMPARE(window->table()->model()->rowCount(), 2);
    QCOMPARE(window->table()->model()->index(0, TRoomWatchWindow::State).data().toString(),
             QString("imported"));
    QCOMPARE(window->attentionList()->count(), 1);
    QVERIFY(window->attentionList()->item(0)->text().contains(
        "player 'Ola Kimm' of Oak Ridge matches no player of the team"));
    QVERIFY(!d.window.statusBar()->isHidden());
    QVERIFY(d.window.watchStatus()->text().startsWith(
        "Watching rooms/: 1 game imported, 1 needs attention, last at "));
    QCOMPARE(d.window.action("Undo1")->text(), QString("&Undo Import Room File Round 1_a.qbj"));

    // Settled: Ola Kimm is Ola Kim.
    answers.scripts.push_back([](QDialog* box) {
        QCOMPARE(box->objectName(), QString("TImportGames"));
        QVERIFY(!box->findChild<QWidget*>("ReplaceBox")->isVisible());
        auto* name = box->findChild<QComboBox*>("Name1");
        // The nearest name comes first.
        QCOMPARE(name->itemText(0), QString("It is Ola Kim"));
        name->setCurrentIndex(0);
        emit name->activated(0);
        box->findChild<QPushButton*>("OKButton")->click();
    });
    window->findChild<QPushButton*>("SettleNamesButton")->click();
    QCOMPARE(d.app.tournament().games.size(), size_t(2));
    QCOMPARE(window->attentionList()->count(), 0);

    // A file written now is told of by the system.
    writeFile(rooms + "/Round 2_c.qbj", testing::roomGame("Hill Prep", "Oak Ridge", 1, "Eli Moss"));
    QTRY_COMPARE_WITH_TIMEOUT(d.app.tournament().games.size(), size_t(3), 10000);
    QCOMPARE(d.app.tournament().games[2].round, 2);
    Expected<Loaded> saved = loadTournament(day, Tournament{});
    QVERIFY(saved.ok());
    QCOMPARE(saved->tournament.games.size(), size_t(3));
    QVERIFY(!d.app.isModified());

    // The pages follow: Post after each import, with the pages reloading every minute.
    window->findChild<QSpinBox*>("PageRefreshBox")->setValue(60);
    window->findChild<QCheckBox*>("PostAfterImportBox")->click();
    QVERIFY(d.app.roomPosting());
    auto* lastPost = window->findChild<QLabel*>("LastPost");
    QTRY_VERIFY_WITH_TIMEOUT(lastPost->text().contains("posted: 8 of 8 files sent"), 30000);

    window->findChild<QPushButton*>("StopWatchingButton")->click();
    QVERIFY(!d.app.roomPosting()); // its thread is gone: what it sent can be read
    QVERIFY(ftp.files.at("www/spring_standings.html")
                .find("<META HTTP-EQUIV=\"refresh\" CONTENT=\"60\">") != std::string::npos);
    QVERIFY(QFile::exists(scratch.filePath("day.dat.posted")));
    QVERIFY(!d.app.roomWatch());
    QVERIFY(!d.window.roomWatchWindow());
    QVERIFY(d.window.statusBar()->isHidden());
}

QTEST_MAIN(RoomWatchWindowTest)
#include "room_watch_window_test.moc"
