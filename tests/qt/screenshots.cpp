// Takes the README's screenshots: the game entry window, roster entry, the settings dialog and
// a print window, each grabbed from a real window of the program on a sample tournament.
// Run it under a display (docs/screenshots.sh uses a virtual one): velk_screenshots FOLDER
#include "qt/main_window.h"
#include "qt/qt_services.h"
#include "shell/application.h"
#include "ui/child_windows.h"
#include "synthetic_tournament.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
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

    QtServices services;
    Application app(services, QDir::currentPath().toStdString());
    TMainForm window(app);
    services.setWindow(&window);
    services.setApplication(&app);
    app.startUp();
    Tournament& t = app.tournament();
    t = testing::makeSyntheticTournament({8, 24, 5, kBonusAutomatic});
    t.format.useDivisions = 0;
    t.format.tournamentName = "Spring Open";
    t.savedGameCount = int32_t(t.games.size());
    app.setCaption("VELK /home/director/spring.dat");
    window.resize(1280, 860);
    window.show();

    bool ok = true;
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
    return ok ? 0 : 1;
}
