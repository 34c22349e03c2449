// The main window: the frame that holds every other window of VELK, with its menus and
// toolbar. It binds commands to the application; the logic lives in core.
#pragma once

#include <QMainWindow>
#include <QPointer>

class QMdiArea;
class QAction;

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

public slots:
    void Tile1Click();
    void Cascade1Click();
    void ArrangeAll1Click();
    void Contents1Click();
    void About2Click();
    void Exit1Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    QAction* addCommand(QMenu* menu, const char* name, const char* caption,
                        void (TMainForm::*handler)(), const QKeySequence& shortcut = {});

    Application& m_app;
    QMdiArea* m_mdi;
    QPointer<HelpViewer> m_help;
};

} // namespace velk
