#include "main_window.h"

#include "about_box.h"
#include "help_viewer.h"
#include "shell/application.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

namespace velk {

TMainForm::TMainForm(Application& app, QWidget* parent) : QMainWindow(parent), m_app(app) {
    setObjectName("MainForm");
    setWindowTitle(QString::fromStdString(app.caption()));
    setWindowIcon(programIcon());
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName("ClientArea");
    m_mdi->setBackground(palette().brush(QPalette::Dark)); // the desktop's work-area colour
    setCentralWidget(m_mdi);
    buildMenus();
    resize(1024, 720);
}

QAction* TMainForm::addCommand(QMenu* menu, const char* name, const char* caption,
                               void (TMainForm::*handler)(), const QKeySequence& shortcut) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    if (!shortcut.isEmpty()) action->setShortcut(shortcut);
    connect(action, &QAction::triggered, this, handler);
    return action;
}

void TMainForm::buildMenus() {
    QMenu* file = menuBar()->addMenu("&File");
    file->setObjectName("File");
    addCommand(file, "Exit1", "E&xit", &TMainForm::Exit1Click);

    QMenu* window = menuBar()->addMenu("&Window");
    window->setObjectName("Window1");
    addCommand(window, "Tile1", "&Tile", &TMainForm::Tile1Click);
    addCommand(window, "Cascade1", "&Cascade", &TMainForm::Cascade1Click);
    addCommand(window, "ArrangeAll1", "&Arrange All", &TMainForm::ArrangeAll1Click);

    QMenu* help = menuBar()->addMenu("&Help");
    help->setObjectName("Help2");
    QAction* contents = addCommand(help, "Contents1", "&Contents...", &TMainForm::Contents1Click,
                                   QKeySequence::HelpContents);
    addCommand(help, "About2", "&About...", &TMainForm::About2Click);

    QToolBar* toolbar = addToolBar("Toolbar");
    toolbar->setObjectName("Toolbar");
    toolbar->setMovable(false);
    QAction* helpButton = toolbar->addAction(
        QIcon::fromTheme("help-contents", style()->standardIcon(QStyle::SP_DialogHelpButton)),
        "Help");
    helpButton->setObjectName("HelpBtn");
    helpButton->setToolTip("Help");
    connect(helpButton, &QAction::triggered, contents, &QAction::trigger);
}

QAction* TMainForm::action(const QString& name) const {
    return findChild<QAction*>(name);
}

void TMainForm::Tile1Click() { m_mdi->tileSubWindows(); }

void TMainForm::Cascade1Click() { m_mdi->cascadeSubWindows(); }

void TMainForm::ArrangeAll1Click() {
    // Lines the minimised child windows up along the bottom of the frame.
    int x = 0;
    const int bottom = m_mdi->viewport()->height();
    for (QMdiSubWindow* child : m_mdi->subWindowList()) {
        if (!child->isMinimized()) continue;
        const QSize size = child->size();
        if (x > 0 && x + size.width() > m_mdi->viewport()->width()) x = 0;
        child->move(x, bottom - size.height());
        x += size.width();
    }
}

void TMainForm::Contents1Click() {
    if (!m_help) {
        m_help = new HelpViewer(loadHelpContent(QString::fromStdString(m_app.helpFilePath())));
        m_help->setAttribute(Qt::WA_DeleteOnClose);
        m_help->setWindowIcon(windowIcon());
    }
    m_help->show();
    m_help->raise();
    m_help->activateWindow();
}

void TMainForm::About2Click() {
    TAboutBox about(this);
    about.exec();
}

void TMainForm::Exit1Click() { close(); }

void TMainForm::closeEvent(QCloseEvent* event) {
    if (!m_app.confirmClose()) {
        event->ignore();
        return;
    }
    if (m_help) m_help->close();
    event->accept();
}

} // namespace velk
