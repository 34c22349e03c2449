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
#include <QSettings>
#include <QTemporaryDir>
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

// A test in a folder of its own, with the preferences of a clean start; the folder the test
// ran from comes back when it ends.
class TestFolder {
  public:
    TestFolder() : m_previous(QDir::currentPath()) {
        QSettings().clear();
        if (!QDir::setCurrent(m_dir.path())) qWarning("cannot work in %s", qPrintable(m_dir.path()));
    }
    ~TestFolder() { QDir::setCurrent(m_previous); }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

  private:
    QString m_previous;
    QTemporaryDir m_dir;
};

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

// The sample saved as spring.dat in the working folder and opened again: the entry windows
// are open. Returns the file's path.
inline QString openSavedSample(Desktop& d) {
    d.app.tournament() = sample();
    const QString file = QDir::current().filePath("spring.dat");
    DialogAnswerer answers;
    answers.scripts.push_back(choose(file));
    d.window.action("SaveTournament1")->trigger();
    d.app.openAtStart(file.toStdString());
    d.window.refreshCommandStates();
    return file;
}

} // namespace velk::testing
