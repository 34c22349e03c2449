// Takes the screenshots of the README and the user guide, each grabbed from a real window of
// the program on a tournament a director could have run (screenshot_tournament.h): the start
// page, Game Entry, Roster Entry, the Games window, the settings, a print window, the Phases
// menu and window, Import Games with the names it asks about and its result, and the Question
// Statistics window.
// Run it under a display (docs/screenshots.sh uses a virtual one): velk_screenshots FOLDER
#include "dialogs/import_games.h"
#include "files/tournament_file.h"
#include "qbj/qbj_games.h"
#include "qt/form_dialog.h"
#include "qt/games_window.h"
#include "qt/question_window.h"
#include "qt/main_window.h"
#include "qt/phases_window.h"
#include "qt/qt_services.h"
#include "screenshot_tournament.h"
#include "shell/application.h"
#include "ui/child_windows.h"
#include "ui/pending_edits.h"
#include "synthetic_questions.h"
#include "synthetic_tournament.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QInputDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QSettings>
#include <QTemporaryDir>
#include <QTableView>
#include <QTimer>

#include <functional>
#include <iostream>

using namespace velk;

namespace {

bool save(const QPixmap& picture, const QString& file) {
    const bool ok = !picture.isNull() && picture.save(file);
    std::cout << (ok ? "" : "could not take ") << file.toStdString() << "\n";
    return ok;
}

bool save(QWidget* widget, const QString& file) {
    return widget ? save(widget->grab(), file) : save(QPixmap(), file);
}

QMdiSubWindow* childNamed(QMdiArea* area, const char* name) {
    for (QMdiSubWindow* child : area->subWindowList())
        if (child->widget() && child->widget()->objectName() == name) return child;
    return nullptr;
}

// Runs `take` on the next modal dialog once it shows, then lets `answer` close it.
void onNextDialog(std::function<void(QDialog*)> take, std::function<void(QDialog*)> answer) {
    QTimer::singleShot(300, [take, answer] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        take(dialog);
        answer(dialog);
    });
}

// Lets the windows show what they were given.
void pause(int milliseconds) {
    QEventLoop wait;
    QTimer::singleShot(milliseconds, &wait, &QEventLoop::quit);
    wait.exec();
}

} // namespace

int main(int argc, char** argv) {
    QApplication qtApp(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString("docs/screenshots"));
    QDir().mkpath(out.path());
    // Preferences go to a folder of their own: the recent list shown is the sample's, and the
    // preferences of whoever takes the pictures stay as they were.
    const QTemporaryDir settingsFolder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
    QApplication::setOrganizationName("VELK");
    QApplication::setApplicationName("VELK");

    // The recent tournaments are files that are there, so that none is marked missing.
    const QTemporaryDir director;
    QDir(director.path()).mkpath("2025");
    const QString spring = director.filePath("spring.dat");
    const QString fall = director.filePath("2025/fall-invitational.dat");
    for (const QString& file : {spring, fall}) {
        Tournament saved = screenshots::springOpen();
        writeTournament(saved, QFile::encodeName(file).toStdString());
    }
    QtServices services;
    services.setPreference(kRecentTournamentsPreference,
                           QFile::encodeName(spring + "\n" + fall).toStdString());
    Application app(services, QDir::currentPath().toStdString());
    TMainForm window(app);
    services.setWindow(&window);
    services.setApplication(&app);
    app.startUp();
    window.resize(1000, 600);
    window.show();
    window.refreshCommandStates();
    QApplication::processEvents();
    // The empty frame as VELK starts: the start page with the recent tournaments.
    bool ok = save(&window, out.filePath("start-page.png"));

    Tournament& t = app.tournament();
    t = screenshots::springOpen();
    app.markSaved();
    app.resetHistory();
    app.setCaption("VELK " + QFile::encodeName(spring).toStdString());
    window.resize(1300, 900);

    QMdiArea* area = window.mdiArea();
    reopenWindows(t, services);
    // Game Entry on a playoff game, at the size it asks for; Roster Entry at a size a person
    // would give it.
    t.currentGame = 13;
    if (QMdiSubWindow* entry = childNamed(area, "TGameEntry")) {
        app.services().pendingEdits().front()->showStored();
        entry->showNormal();
        entry->resize(entry->sizeHint());
        QApplication::processEvents();
        ok &= save(entry, out.filePath("game-entry.png"));
    }
    if (QMdiSubWindow* roster = childNamed(area, "TRosterEntry")) {
        roster->showNormal();
        roster->resize(520, 420);
        QApplication::processEvents();
        ok &= save(roster, out.filePath("roster-entry.png"));
    }

    // The Games window at the size it opens with, sorted by round.
    services.closeChildWindows();
    QApplication::processEvents();
    window.Games1Click();
    QApplication::processEvents();
    TGamesWindow* games = window.gamesWindow();
    ok &= save(games ? games->parentWidget() : nullptr, out.filePath("games-window.png"));

    // The settings dialog is modal: grab it from its own event loop, then close it.
    onNextDialog([&](QDialog* d) { ok &= save(d, out.filePath("settings.png")); },
                 [](QDialog* d) { d->reject(); });
    app.runHandler("Options1Click");

    // The Phases menu open over the frame: the menu is a window of its own, painted onto
    // the frame's picture where it shows.
    services.closeChildWindows();
    QApplication::processEvents();
    reopenWindows(t, services);
    QApplication::processEvents();
    if (auto* phases = window.menuBar()->findChild<QMenu*>("Phases1")) {
        window.menuBar()->setActiveAction(phases->menuAction());
        pause(400);
        QPixmap frame = window.grab();
        QPainter painter(&frame);
        painter.drawPixmap(window.mapFromGlobal(phases->pos()), phases->grab());
        painter.end();
        ok &= save(frame.copy(0, 0, 900, 420), out.filePath("phases-menu.png"));
        phases->close();
        pause(100);
    }

    // The Phases window on the playoffs, their pools and records.
    window.Phases2Click();
    QApplication::processEvents();
    if (TPhasesWindow* phases = window.phasesWindow()) {
        phases->form().pick("PhaseList", 1);
        QApplication::processEvents();
        ok &= save(phases->parentWidget(), out.filePath("phases-window.png"));
    }

    // Import Games of two rooms' files: the names it asks about (the nearest names chosen),
    // then the table of what became of each game.
    services.closeChildWindows();
    const RoomBatch batch = parseRoomFiles(screenshots::roomFiles());
    TImportGames dialog(t, unknownNames(batch, t));
    dialog.type("RoundBox", "6");
    onNextDialog([&](QDialog* d) { ok &= save(d, out.filePath("import-games.png")); },
                 [](QDialog* d) { d->accept(); });
    services.showModal(dialog);
    const RoomImportResult result = importRoomGames(t, batch, dialog.choices(), dialog.options());
    services.openPrintWindow("Import Games", roomResultTable(result), t.format.printFontSize);
    QApplication::processEvents();
    ok &= save(area->subWindowList().value(0), out.filePath("import-result.png"));

    // QuickPrint Teams of the prelims: a table per pool.
    services.closeChildWindows();
    onNextDialog([](QDialog*) {},
                 [](QDialog* d) {
                     if (auto* list = d->findChild<QComboBox*>()) list->setCurrentIndex(1);
                     d->accept();
                 });
    app.quickPrintTeams();
    QApplication::processEvents();
    QMdiSubWindow* print = area->subWindowList().value(0);
    if (print) print->resize(980, 420);
    QApplication::processEvents();
    ok &= save(print, out.filePath("print-window.png"));

    // The Question Statistics window over a set read at three sites, its most powered toss-ups
    // first.
    services.closeChildWindows();
    t = testing::makeQuestionSet(3);
    t.format.tournamentName = "Fall Set";
    window.QuestionStatistics1Click();
    QApplication::processEvents();
    TQuestionWindow* questions = window.questionWindow();
    auto* questionsChild =
        questions ? qobject_cast<QMdiSubWindow*>(questions->parentWidget()) : nullptr;
    if (questionsChild) {
        questionsChild->resize(1180, 520);
        questions->table(TQuestionWindow::Tossups)->sortByColumn(11, Qt::DescendingOrder);
        QApplication::processEvents();
    }
    ok &= save(questionsChild, out.filePath("question-statistics.png"));
    return ok ? 0 : 1;
}
