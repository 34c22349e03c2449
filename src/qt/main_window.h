// The main window: the frame that holds every other window of VELK, with the menus and the
// toolbar built from the command table. Every item runs its handler in the application; the
// window itself only carries out the commands that act on windows.
#pragma once

#include <QMainWindow>
#include <QPointer>

class QMdiArea;
class QAction;
class QTimer;

namespace velk {

class Application;
class HelpViewer;

class TMainForm : public QMainWindow {
    Q_OBJECT
  public:
    explicit TMainForm(Application& app, QWidget* parent = nullptr);

    QMdiArea* mdiArea() const { return m_mdi; }
    // The action of a menu item or toolbar button by its object name (for tests).
    QAction* action(const QString& name) const;
    // The auto-save timer "Timer1": off at start; the settings dialog times and starts it.
    QTimer* autoSaveTimer() const { return m_timer; }
    // Undo and Redo name the step they act on, and are greyed out when there is none.
    void refreshCommandStates();

  public slots:
    void Tile1Click();
    void Cascade1Click();
    void ArrangeAll1Click();
    void Contents1Click();
    void About2Click();
    void Exit1Click();
    void Timer1Timer();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void buildMenus();
    void buildToolbar();
    void runHandler(const QString& handler);

    Application& m_app;
    QMdiArea* m_mdi;
    QTimer* m_timer;
    QPointer<HelpViewer> m_help;
};

} // namespace velk
