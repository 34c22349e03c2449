// The main window: the frame that holds every other window of VELK, with the menus and the
// toolbar built from the command table. Every item runs its handler in the application; the
// window itself only carries out the commands that act on windows.
#pragma once

#include <QMainWindow>
#include <QPointer>

class QMdiArea;
class QMdiSubWindow;
class QAction;
class QLabel;
class QMenu;
class QTimer;

namespace velk {

class Application;
class HelpViewer;
class TGamesWindow;
class TQuestionWindow;
class TPhasesWindow;
class TRoomWatchWindow;
class TStartPage;

class TMainForm : public QMainWindow {
    Q_OBJECT
  public:
    explicit TMainForm(Application& app, QWidget* parent = nullptr);
    ~TMainForm() override;

    QMdiArea* mdiArea() const { return m_mdi; }
    // The action of a menu item or toolbar button by its object name (for tests).
    QAction* action(const QString& name) const;
    // The auto-save timer "Timer1": off at start; the settings dialog times and starts it.
    QTimer* autoSaveTimer() const { return m_timer; }
    // After every command and every change to the tournament: Undo and Redo name the step they
    // act on (greyed out when there is none), the Games and Phases windows show the tournament
    // as it is, and the start page shows while no child window is open.
    void refreshCommandStates();
    // The Games window, when it is open.
    TGamesWindow* gamesWindow() const;
    // The Question Statistics window, when it is open.
    TQuestionWindow* questionWindow() const;
    // The Phases window, when it is open.
    TPhasesWindow* phasesWindow() const;
    // The window of the watched folder of room files, while a folder is watched.
    TRoomWatchWindow* roomWatchWindow() const;
    // What the watch does, in the status bar ("Watching rooms/: ..."); empty: nothing.
    QLabel* watchStatus() const { return m_watchStatus; }
    TStartPage* startPage() const { return m_start; }
    // The Window menu's list of child windows, as it is when the menu opens.
    void refreshWindowList();
    // Shows the frame as it was left on a screen of this size, maximised the first time.
    void showAsLeft();

  public slots:
    void Tile1Click();
    void Cascade1Click();
    void ArrangeAll1Click();
    // Opens the Games window, or brings it forward.
    void Games1Click();
    void QuestionStatistics1Click();
    // Opens the Phases window, or brings it forward.
    void Phases2Click();
    // The Advance Teams dialog: the next phase's pools filled by the advancement rules.
    void AdvanceTeams1Click();
    // The window of the watched folder, opened or brought forward.
    void WatchFolder1Window();
    // Closes the active child window as its close button does (an entry window minimises).
    void CloseWindow1Click();
    // Previews the active print window's report as it will print.
    void PrintPreview1Click();
    void Contents1Click();
    void About2Click();
    void Exit1Click();
    void Timer1Timer();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildMenus();
    void buildToolbar();
    void runHandler(const QString& handler);
    void refreshRecentMenu();
    void showGameInEntry(size_t index);
    // Restores a minimised child window, moves it into sight and activates it.
    void bringForward(QMdiSubWindow* child);
    void placeStartPage();
    // The open child window of that kind, if any.
    template <class Window> Window* childWindow() const;
    // Brings the one window of its kind forward, or makes it; focus goes to its first control.
    template <class Window, class Make>
    void openSingleWindow(Make make, QWidget* (Window::*focus)() const);

    Application& m_app;
    QMdiArea* m_mdi;
    QTimer* m_timer;
    QPointer<HelpViewer> m_help;
    QMenu* m_recentMenu = nullptr;
    QMenu* m_windowMenu = nullptr;
    QList<QAction*> m_windowListActions;
    TStartPage* m_start = nullptr;
    QLabel* m_watchStatus = nullptr;
};

} // namespace velk
