// The whole desktop program in a test: the real services, the application and the frame, with
// a small tournament and an answer for the next file dialog.
#pragma once

#include "dialog_answerer.h"
#include "qt/main_window.h"
#include "qt/qt_services.h"
#include "shell/application.h"
#include "synthetic_tournament.h"

#include <QDir>
#include <QFileDialog>
#include <QtTest>

namespace velk::testing {

// Six teams, twelve games, one of them not yet saved; no divisions, no style sheet.
inline Tournament sample() {
    Tournament t = makeSyntheticTournament({6, 12, 4, kBonusAutomatic});
    t.format.useDivisions = 0;
    t.format.useStyleSheet = 0;
    t.savedGameCount = int32_t(t.games.size()) - 1;
    return t;
}

// Answers the next file dialog with a path.
inline DialogAnswerer::Script choose(const QString& path) {
    return [path](QDialog* d) {
        auto* dialog = qobject_cast<QFileDialog*>(d);
        QVERIFY(dialog);
        dialog->selectFile(path);
        d->accept(); // QFileDialog::accept, which checks the name
    };
}

struct Desktop {
    QtServices services;
    Application app{services, QDir::currentPath().toStdString()};
    TMainForm window{app};
    Desktop() {
        services.setWindow(&window);
        services.setApplication(&app);
        app.startUp();
    }
};

} // namespace velk::testing
