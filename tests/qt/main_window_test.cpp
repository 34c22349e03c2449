/*
 * Drives the main window, its dialogs, the help loader and the display check. Tests that need no
 * real dialog build the Application on ScriptedServices, feed it answers and read back what was
 * asked; the others use QtServices, which learns its window through setWindow before a command is
 * triggered. A modal dialog holds up the call that opens it, so onNextDialog has to be called
 * first. Where a test has services, application and window, it declares them in that order, so the
 * window is destroyed first and the services last.
 */
#include "qt/about_box.h"
#include "qt/confirm_dialog.h"
#include "qt/display_check.h"
#include "qt/help_viewer.h"
#include "qt/main_window.h"
#include "qt/qt_services.h"
#include "scripted_services.h"
#include "shell/application.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace velk;

namespace {
// Runs `check` on the next modal dialog that opens, then closes it with the given button.
void onNextDialog(std::function<void(QDialog*)> check, const char* button) {
    // The zero timer fires when an event loop next runs, which is the loop of the dialog opened by
    // the caller's next statement. The lambda copies `check` and `button` because this function
    // has returned by then; locals that `check` holds by reference must still be alive.
    QTimer::singleShot(0, [check, button] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // A failing QVERIFY or QCOMPARE inside `check` returns from `check` alone, so the lines
        // below still close the dialog and the blocked call can return.
        check(dialog);
        auto* b = dialog->findChild<QPushButton*>(button);
        if (b)
            b->click();
        else
            dialog->accept();
    });
}
} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void startsWithCaptionAndTheCommandsThatWork();
    void closeAsksFirstAndCancelKeepsRunning();
    void confirmationShowsTheUnsavedLineOnlyWhenAsked();
    void aboutBoxShowsNameAndVersion();
    void helpPrefersTheHelpFileOfTheLaunchFolder();
    void windowCommandsArrangeChildWindows();
    void missingDisplayIsOnePlainSentence();
};

void MainWindowTest::startsWithCaptionAndTheCommandsThatWork() {
    testing::ScriptedServices services;
    Application app(services, QDir::currentPath().toStdString());
    app.startUp();
    TMainForm window(app);
    QCOMPARE(window.windowTitle(), QString("VELK"));
    QVERIFY(window.mdiArea());
    QVERIFY(window.mdiArea()->subWindowList().isEmpty());

    QStringList menus;
    for (QAction* a : window.menuBar()->actions()) menus << a->text();
    // Comparing the whole list fixes the order too, and fails on an extra menu as well as on a
    // missing one.
    QCOMPARE(menus, (QStringList{"&File", "&Edit", "&Ordering", "&Settings", "Ph&ases", "&Reports",
                                 "S&cheduling", "&Window", "&Help"}));
    const struct {
        const char* name;
        const char* caption;
    } items[] = {{"Exit1", "E&xit"},         {"Tile1", "&Tile"},
                 {"Cascade1", "&Cascade"},   {"ArrangeAll1", "&Arrange All"},
                 {"Contents1", "&Contents..."}, {"About2", "&About..."}};
    for (const auto& item : items) {
        QAction* a = window.action(item.name);
        // Stops before the null action is used, and puts the name that was not found in the
        // failure message.
        QVERIFY2(a, item.name);
        QCOMPARE(a->text(), QString(item.caption));
    }
    QAction* helpButton = window.action("HelpBtn");
    QVERIFY(helpButton);
    QCOMPARE(helpButton->toolTip(), QString("Help"));
}

void MainWindowTest::closeAsksFirstAndCancelKeepsRunning() {
    testing::ScriptedServices services;
    Application app(services, "/");
    app.startUp();
    TMainForm window(app);
    window.show();

    // One scripted "no": Exit1Click has to ask, take the refusal and leave the window open.
    services.answers = {false};
    window.Exit1Click();
    QVERIFY(window.isVisible());
    QCOMPARE(services.confirmations, std::vector<bool>{false});
    QCOMPARE(services.confirmQuestions, std::vector<std::string>{"Exit VELK?"});

    // The game is added straight to the data and no call reports it, so the close below has to
    // find the change by itself.
    app.tournament().games.emplace_back(); // modified: Save / Discard / Cancel instead
    services.saveChoices = {SaveChoice::Cancel, SaveChoice::Discard};
    // The choices are used in order: Cancel makes the first close return false, Discard lets the
    // second go through.
    QVERIFY(!window.close());
    QVERIFY(window.close());
    // Still the one entry from Exit1Click, so neither close of the modified tournament asked the
    // plain question as well.
    QCOMPARE(services.confirmations, (std::vector<bool>{false}));
    QCOMPARE(services.saveQuestions.size(), size_t(2));
    QVERIFY(!window.isVisible());
}

void MainWindowTest::confirmationShowsTheUnsavedLineOnlyWhenAsked() {
    for (const bool unsaved : {false, true}) {
        QtServices services;
        // Starts as the opposite of what is expected, so a dialog that never ran the check fails
        // the comparison below.
        bool sawLine = !unsaved;
        QString title;
        // With unsaved false the dialog is left by CancelBtn and confirm must return false; with
        // unsaved true it is left by OKBtn and must return true.
        onNextDialog(
            [&](QDialog* d) {
                title = d->windowTitle();
                sawLine = static_cast<TConfirm*>(d)->unsavedLineVisible();
                QVERIFY(d->findChild<QLabel*>("Label1"));
                QCOMPARE(d->findChild<QLabel*>("Label1")->text(), QString("Are you sure?"));
                QCOMPARE(d->findChild<QLabel*>("Label2")->text(),
                         QString("You have unsaved data that may be lost."));
            },
            unsaved ? "OKBtn" : "CancelBtn");
        const bool answer = services.confirm(unsaved);
        QCOMPARE(title, QString("Confirm"));
        QCOMPARE(sawLine, unsaved);
        QCOMPARE(answer, unsaved); // OK for the first, Cancel for the second
    }
}

void MainWindowTest::aboutBoxShowsNameAndVersion() {
    QtServices services;
    Application app(services, "/");
    TMainForm window(app);
    services.setWindow(&window);
    QString version, caption;
    onNextDialog(
        [&](QDialog* d) {
            caption = d->windowTitle();
            version = d->findChild<QLabel*>("VELK")->text();
        },
        "");
    // Returns once the queued step has closed the box, so both strings are filled before they are
    // compared.
    window.action("About2")->trigger();
    QCOMPARE(caption, QString("About"));
    QCOMPARE(version, QString("VELK 4.0 Beta"));
}

void MainWindowTest::helpPrefersTheHelpFileOfTheLaunchFolder() {
    QTemporaryDir dir;
    const QString helpFile = dir.filePath("VELKHELP.HLP");

    // The temporary folder is still empty, so this is the fallback used when the help file does
    // not exist.
    const HelpContent guide = loadHelpContent(helpFile);
    QCOMPARE(guide.kind, HelpContent::Kind::Markdown);
    QVERIFY(guide.text.contains("VELK User Guide"));

    QFile plain(helpFile);
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.write("Scorekeepers: rooms 101-108.\n");
    plain.close();
    const HelpContent text = loadHelpContent(helpFile);
    QCOMPARE(text.kind, HelpContent::Kind::PlainText);
    QVERIFY(text.text.contains("rooms 101-108"));

    QVERIFY(plain.open(QIODevice::WriteOnly | QIODevice::Truncate));
    plain.write("<html><body><h1>Rules</h1></body></html>");
    plain.close();
    // The same file name has now given plain text and HTML, so the kind follows from what the file
    // holds, not from its extension.
    QCOMPARE(loadHelpContent(helpFile).kind, HelpContent::Kind::Html);

    // The path is fixed when the program starts, from the launch folder.
    QtServices services;
    Application app(services, dir.path().toStdString());
    TMainForm window(app);
    services.setWindow(&window);
    window.action("HelpBtn")->trigger();
    // The viewer is a top-level window, not a child of the MDI area, and is still open after
    // trigger returns, so it can be looked up here.
    HelpViewer* shown = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* h = qobject_cast<HelpViewer*>(w)) shown = h;
    QVERIFY(shown);
    QVERIFY(shown->browser()->toPlainText().contains("Rules"));
    shown->close();
}

void MainWindowTest::windowCommandsArrangeChildWindows() {
    QtServices services;
    Application app(services, "/");
    TMainForm window(app);
    services.setWindow(&window);
    window.resize(900, 700);
    window.show();
    QMdiSubWindow* a = window.mdiArea()->addSubWindow(new QWidget);
    QMdiSubWindow* b = window.mdiArea()->addSubWindow(new QWidget);
    a->show();
    b->show();
    window.action("Tile1")->trigger();
    QVERIFY(!a->geometry().intersects(b->geometry()));
    window.action("Cascade1")->trigger();
    QVERIFY(a->geometry().topLeft() != b->geometry().topLeft());
    // Arrange All is checked on minimized windows: they must end up on one bottom line without
    // covering each other.
    a->showMinimized();
    b->showMinimized();
    window.action("ArrangeAll1")->trigger();
    QCOMPARE(a->geometry().bottom(), b->geometry().bottom());
    QVERIFY(!a->geometry().intersects(b->geometry()));
}

void MainWindowTest::missingDisplayIsOnePlainSentence() {
    const QByteArray saved = qgetenv("QT_QPA_PLATFORM");
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    qunsetenv("QT_QPA_PLATFORM");
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    const Status available = displayAvailable();
    // Restored before the checks, because a failing QVERIFY leaves the function at once and the
    // rest of the program would run without its display settings.
    qputenv("QT_QPA_PLATFORM", saved);
    if (!display.isEmpty()) qputenv("DISPLAY", display);
    if (!wayland.isEmpty()) qputenv("WAYLAND_DISPLAY", wayland);
    QVERIFY(!available.ok());
    QVERIFY(QString::fromStdString(available.error).contains("xvfb-run"));
    QCOMPARE(QString::fromStdString(available.error).count('\n'), 0);
    // With the environment back the same call succeeds, so the answer is worked out anew and not
    // kept from the first call.
    QVERIFY(displayAvailable().ok());
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
