// Takes the screenshots of the README and the user guide: the start page, the game entry window,
// roster entry, the Games window, the settings dialog, a print window and the Question
// Statistics window, each grabbed from a real window of the program on a sample tournament.
// Run it under a display (docs/screenshots.sh uses a virtual one): velk_screenshots FOLDER
#include "qt/games_window.h"
#include "qt/question_window.h"
#include "qt/main_window.h"
#include "qt/qt_services.h"
#include "shell/application.h"
#include "ui/child_windows.h"
#include "synthetic_questions.h"
#include "synthetic_tournament.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QSettings>
#include <QTemporaryDir>
#include <QTableView>
#include <QTimer>

#include <iostream>

using namespace velk;

namespace {

bool save(QWidget* widget, const QString& file) {
    if (!widget) {
        std::cerr << "no window for " << file.toStdString() << "\n";
        return false;
    }
    const bool ok = widget->grab().save(file);
    if (ok) std::cout << file.toStdString() << "\n";
    return ok;
}

QMdiSubWindow* childNamed(QMdiArea* area, const char* name) {
    for (QMdiSubWindow* child : area->subWindowList())
        if (child->widget() && child->widget()->objectName() == name) return child;
    for (QMdiSubWindow* child : area->subWindowList())
        if (child->objectName() == name) return child;
    return nullptr;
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

    QtServices services;
    services.setPreference(kRecentTournamentsPreference,
                           "/home/director/spring.dat\n/home/director/2025/fall-invitational.dat");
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
    t = testing::makeSyntheticTournament({8, 24, 5, kBonusAutomatic});
    t.format.useDivisions = 0;
    t.format.tournamentName = "Spring Open";
    // A game that went to overtime and a forfeit, for the marks of the Games window.
    t.games[6].overtime = 1;
    t.games[6].overtimeTossUpsA = 1;
    t.games[9].forfeit = 1;
    t.savedGameCount = int32_t(t.games.size());
    app.setCaption("VELK /home/director/spring.dat");
    window.resize(1280, 860);

    QMdiArea* area = window.mdiArea();
    reopenWindows(t, services);
    // Each at the size it asks for; the roster window at a size a person would give it.
    const struct {
        const char* name;
        QSize size;
        const char* file;
    } entries[] = {{"TGameEntry", {}, "game-entry.png"},
                   {"TRosterEntry", {520, 420}, "roster-entry.png"}};
    for (const auto& entry : entries) {
        QMdiSubWindow* child = childNamed(area, entry.name);
        if (child) {
            child->showNormal();
            child->resize(entry.size.isValid() ? entry.size : child->sizeHint());
            QApplication::processEvents();
        }
        ok &= save(child, out.filePath(entry.file));
    }

    // The Games window over the sample's games, at the size it opens with.
    window.Games1Click();
    QApplication::processEvents();
    TGamesWindow* games = window.gamesWindow();
    auto* gamesChild = games ? qobject_cast<QMdiSubWindow*>(games->parentWidget()) : nullptr;
    if (gamesChild) {
        gamesChild->resize(620, 460);
        QApplication::processEvents();
    }
    ok &= save(gamesChild, out.filePath("games-window.png"));

    // The settings dialog is modal: grab it from its own event loop, then close it.
    QTimer::singleShot(300, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ok &= save(dialog, out.filePath("settings.png"));
        if (dialog) dialog->reject();
    });
    app.runHandler("Options1Click");

    services.closeChildWindows();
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
