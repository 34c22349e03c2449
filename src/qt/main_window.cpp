#include "main_window.h"

#include "about_box.h"
#include "guarded_call.h"
#include "help_viewer.h"
#include "shell/application.h"
#include "shell/command_table.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

#include <exception>
#include <map>

namespace velk {

namespace {

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The toolbar's glyphs: the desktop theme's icon when it has one, else the style's own.
struct Glyph {
    const char* themeName;
    QStyle::StandardPixmap fallback;
};
const std::map<std::string_view, Glyph> kGlyphs = {
    {"FileNewBtn", {"document-new", QStyle::SP_FileIcon}},
    {"FileOpenBtn", {"document-open", QStyle::SP_DialogOpenButton}},
    {"FileSaveBtn", {"document-save-as", QStyle::SP_DialogSaveButton}},
    {"ReportBtn", {"text-html", QStyle::SP_FileDialogContentsView}},
    {"PostBtn", {"network-server", QStyle::SP_DriveNetIcon}},
    {"HelpBtn", {"help-contents", QStyle::SP_DialogHelpButton}},
};

} // namespace

TMainForm::TMainForm(Application& app, QWidget* parent) : QMainWindow(parent), m_app(app) {
    setObjectName("MainForm");
    setWindowTitle(QString::fromStdString(app.caption()));
    setWindowIcon(programIcon());
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName("ClientArea");
    m_mdi->setBackground(palette().brush(QPalette::Dark)); // the desktop's work-area colour
    setCentralWidget(m_mdi);

    m_timer = new QTimer(this);
    m_timer->setObjectName("Timer1");
    m_timer->setInterval(600000);
    connect(m_timer, &QTimer::timeout, this, &TMainForm::Timer1Timer);

    buildMenus();
    buildToolbar();
    resize(1024, 720);
}

void TMainForm::runHandler(const QString& handler) {
    runGuarded(this, [&] { m_app.runHandler(handler.toStdString()); });
}

void TMainForm::buildMenus() {
    for (const CommandMenu& menu : commandMenus()) {
        QMenu* shown = menuBar()->addMenu(qs(menu.caption));
        shown->setObjectName(qs(menu.name));
        for (const CommandItem& item : menu.items) {
            QAction* action =
                item.separator() ? shown->addSeparator() : shown->addAction(qs(item.caption));
            action->setObjectName(qs(item.name));
            if (item.separator()) continue;
            if (!item.shortcut.empty())
                action->setShortcut(QKeySequence(qs(item.shortcut), QKeySequence::PortableText));
            const QString handler = qs(item.handler);
            connect(action, &QAction::triggered, this, [this, handler] { runHandler(handler); });
        }
    }
    // F1 opens the help too, as everywhere on the desktop.
    action("Contents1")->setShortcuts({QKeySequence(QKeySequence::HelpContents)});
}

void TMainForm::buildToolbar() {
    QToolBar* toolbar = addToolBar("Toolbar");
    toolbar->setObjectName("Toolbar");
    toolbar->setMovable(false);
    for (const ToolButton& button : toolbarButtons()) {
        const Glyph& glyph = kGlyphs.at(button.name);
        const QIcon icon = QIcon::fromTheme(glyph.themeName, style()->standardIcon(glyph.fallback));
        QAction* action = toolbar->addAction(icon, qs(button.hint));
        action->setObjectName(qs(button.name));
        action->setToolTip(qs(button.hint));
        action->setStatusTip(qs(button.hint));
        const QString handler = qs(button.handler);
        connect(action, &QAction::triggered, this, [this, handler] { runHandler(handler); });
    }
}

QAction* TMainForm::action(const QString& name) const {
    return findChild<QAction*>(name);
}

void TMainForm::showEvent(QShowEvent* event) {
    // Posting to the web needs the network layer; without it the command is greyed out.
    const bool canPost = m_app.canPostToWeb();
    for (const char* name : {"PosttoWeb1", "PostBtn"})
        if (QAction* a = action(name)) a->setEnabled(canPost);
    QMainWindow::showEvent(event);
}

void TMainForm::Tile1Click() {
    m_mdi->tileSubWindows();
}

void TMainForm::Cascade1Click() {
    m_mdi->cascadeSubWindows();
}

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

void TMainForm::Exit1Click() {
    close();
}

void TMainForm::Timer1Timer() {
    runHandler(QString::fromUtf8(kTimerHandler.data(), qsizetype(kTimerHandler.size())));
}

void TMainForm::closeEvent(QCloseEvent* event) {
    bool close = false;
    runGuarded(this, [&] { close = m_app.confirmClose(); });
    if (!close) {
        event->ignore();
        return;
    }
    m_app.shutDown();
    if (m_help) m_help->close();
    event->accept();
}

} // namespace velk
