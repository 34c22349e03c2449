/*
 * Builds the main frame: the menus and toolbar come from the command table, child windows live in
 * an MDI area, and a start page fills that area while no child window is open. Menu items, toolbar
 * buttons, the start page and the timer hand a handler's name to runHandler, which runs it in the
 * Application under a guard and then calls refreshCommandStates. That method brings the open
 * windows, the start page and the Undo and Redo captions into line with the tournament. The frame
 * holds no list of its child windows: it finds them by type in the MDI area, and finds actions by
 * object name, so these names must match the command table. The frame's place is written in
 * closeEvent and read back in showAsLeft.
 */
#include "main_window.h"

#include "about_box.h"
#include "accessible_names.h"
#include "advance_dialog.h"
#include "child_frame.h"
#include "child_places.h"
#include "entry_windows.h"
#include "form_binding.h"
#include "games_window.h"
#include "question_window.h"
#include "guarded_call.h"
#include "help_viewer.h"
#include "phases_window.h"
#include "print_window.h"
#include "room_watch_window.h"
#include "start_page.h"
#include "undo_keys.h"
#include "entry/game_entry.h"
#include "shell/application.h"
#include "shell/command_table.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>

namespace velk {

namespace {

// The length is passed along because a string_view need not end in a null character. The bytes are
// read as UTF-8.
QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The toolbar's glyphs: the desktop theme's icon when it has one, else the style's own.
struct Glyph {
    const char* themeName;
    QStyle::StandardPixmap fallback;
};
// Keyed by the button's name in the command table. buildToolbar looks names up with at(), which
// throws for a missing key, so a new toolbar button needs a row here as well.
const std::map<std::string_view, Glyph> kGlyphs = {
    {"FileNewBtn", {"document-new", QStyle::SP_FileIcon}},
    {"FileOpenBtn", {"document-open", QStyle::SP_DialogOpenButton}},
    {"FileSaveBtn", {"document-save-as", QStyle::SP_DialogSaveButton}},
    {"UndoBtn", {"edit-undo", QStyle::SP_ArrowBack}},
    {"RedoBtn", {"edit-redo", QStyle::SP_ArrowForward}},
    {"GamesBtn", {"view-list-details", QStyle::SP_FileDialogDetailedView}},
    {"ReportBtn", {"text-html", QStyle::SP_FileDialogContentsView}},
    {"PostBtn", {"network-server", QStyle::SP_DriveNetIcon}},
    {"HelpBtn", {"help-contents", QStyle::SP_DialogHelpButton}},
};

} // namespace

// The order matters: the start page exists before buildMenus, which fills its recent list, and the
// menus exist before routeUndoKeys, which takes their Undo1 and Redo1 actions.
// refreshCommandStates comes last, when all it touches has been made.
TMainForm::TMainForm(Application& app, QWidget* parent) : QMainWindow(parent), m_app(app) {
    setObjectName("MainForm");
    setWindowTitle(QString::fromStdString(app.caption()));
    setWindowIcon(programIcon());
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName("ClientArea");
    m_mdi->setBackground(palette().brush(QPalette::Dark)); // the desktop's work-area colour
    // Child windows larger than the area scroll: Tile never grows the frame past the screen.
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdi);
    // The start page is a plain child of the viewport, not an MDI child window, so subWindowList
    // does not count it and an area showing just this page still counts as empty.
    m_start = new TStartPage([this](const QString& handler) { runHandler(handler); },
                             [this](const std::string& file) {
                                 runGuarded(this, [&] { m_app.openRecentTournament(file); });
                                 refreshCommandStates();
                             },
                             m_mdi->viewport());
    // Resizes and children that come or go are reported to the viewport, not to the frame, so
    // eventFilter watches it from here.
    m_mdi->viewport()->installEventFilter(this);
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [this] { refreshCommandStates(); });

    m_timer = new QTimer(this);
    m_timer->setObjectName("Timer1");
    // In milliseconds, so ten minutes between two timeouts. The interval is set here, but the
    // timer is not started.
    m_timer->setInterval(600000);
    connect(m_timer, &QTimer::timeout, this, &TMainForm::Timer1Timer);

    buildMenus();
    buildToolbar();
    routeUndoKeys(this, action("Undo1"), action("Redo1"));
    m_watchStatus = new QLabel(this);
    m_watchStatus->setObjectName("WatchStatus");
    m_watchStatus->setTextFormat(Qt::PlainText);
    statusBar()->addPermanentWidget(m_watchStatus, 1);
    statusBar()->hide(); // shown while a folder is watched
    nameWindowControls(this, {});
    refreshCommandStates();
}

namespace {
// The key depends on the screen, so each group that placesGroup names keeps its own frame place.
// The flag for a maximised frame uses the same key with "Maximised" added.
QString framePlaceKey(const QScreen* screen) {
    return placesGroup(screen) + "/Frame";
}
} // namespace

void TMainForm::showAsLeft() {
    // The frame's own rectangle and state are kept, not the window system's geometry, which
    // holds a guess of the decoration where no window manager draws one.
    const QSettings settings;
    const QRect kept = settings.value(framePlaceKey(screen())).toRect();
    // With nothing stored the answer is true, so a first start opens maximised.
    const bool maximised = settings.value(framePlaceKey(screen()) + "Maximised", true).toBool();
    const QRect screenArea = screen() ? screen()->availableGeometry() : QRect();
    // A kept place is used just when part of it lies on the screen, and it is cut to that part. On
    // a 1920 by 1040 screen, an 800 by 600 frame kept at 1500,100 comes back 420 wide and 600
    // high; one kept at 2500,100 misses the screen and the frame opens maximised.
    if (kept.isValid() && !maximised && screenArea.intersects(kept)) {
        setGeometry(kept.intersected(screenArea));
        show();
        return;
    }
    // The whole screen, also where no window manager maximises it.
    if (screenArea.isValid()) setGeometry(screenArea);
    showMaximized();
}

TMainForm::~TMainForm() {
    // The child windows close after this part of the frame is gone: they must not call back.
    m_mdi->viewport()->removeEventFilter(this);
    // The area is a child of the frame and is destroyed by the base class after this body. Its
    // windows closing then would emit subWindowActivated into a lambda that uses members already
    // gone.
    disconnect(m_mdi, nullptr, this, nullptr);
}

// runGuarded swallows an exception after showing it, so the states are refreshed after a failed
// command too, which may have changed something before it stopped.
void TMainForm::runHandler(const QString& handler) {
    runGuarded(this, [&] { m_app.runHandler(handler.toStdString()); });
    refreshCommandStates();
}

// Turns the command table into menus. Each action gets the table's name as its object name, which
// is how action() finds it later, and each command is tied to its handler by name.
void TMainForm::buildMenus() {
    for (const CommandMenu& menu : commandMenus()) {
        QMenu* shown = menuBar()->addMenu(qs(menu.caption));
        shown->setObjectName(qs(menu.name));
        for (const CommandItem& item : menu.items) {
            // An item of a submenu goes into it, the submenu made where its first item stands.
            QMenu* into = shown;
            if (const CommandSubmenu* submenu = commandSubmenu(item.submenu)) {
                // Looks among this menu's own children, so a submenu of the same name under
                // another menu is not taken. Later items of the submenu find the one made for its
                // first item.
                into = shown->findChild<QMenu*>(qs(submenu->name), Qt::FindDirectChildrenOnly);
                if (!into) {
                    into = shown->addMenu(qs(submenu->caption));
                    into->setObjectName(qs(submenu->name));
                }
            }
            QAction* action =
                item.separator() ? into->addSeparator() : into->addAction(qs(item.caption));
            action->setObjectName(qs(item.name));
            // A separator has a name but no shortcut and no handler to connect.
            if (item.separator()) continue;
            QList<QKeySequence> keys;
            // The table writes its keys in Qt's portable notation, which reads the same in every
            // language. An empty shortcut is left out, so an item may have two keys, one or none.
            for (const std::string_view key : {item.shortcut, item.alternateShortcut})
                if (!key.empty()) keys << QKeySequence(qs(key), QKeySequence::PortableText);
            action->setShortcuts(keys);
            const QString handler = qs(item.handler);
            connect(action, &QAction::triggered, this, [this, handler] { runHandler(handler); });
        }
    }
    // F1 opens the help too, as everywhere on the desktop.
    action("Contents1")->setShortcuts({QKeySequence(QKeySequence::HelpContents)});

    // File > Recent Tournaments, below Open.
    auto* file = menuBar()->findChild<QMenu*>("File");
    m_recentMenu = new QMenu("Recent &Tournaments", file);
    m_recentMenu->setObjectName("RecentTournaments1");
    // insertMenu puts the submenu in front of the given action, so its place follows ReadRosters1
    // in the table.
    file->insertMenu(action("ReadRosters1"), m_recentMenu);
    connect(m_recentMenu, &QMenu::aboutToShow, this, &TMainForm::refreshRecentMenu);
    // Filled at once as well as before each showing, because this call also gives the start page
    // its list.
    refreshRecentMenu();

    // The Window menu ends with the open child windows.
    m_windowMenu = menuBar()->findChild<QMenu*>("Window1");
    connect(m_windowMenu, &QMenu::aboutToShow, this, &TMainForm::refreshWindowList);
}

// Rebuilds the submenu from the Application's list and passes the same list to the start page. It
// reads the disk for each file, to mark those that are missing.
void TMainForm::refreshRecentMenu() {
    // clear() also deletes the actions the menu owns, and their connections go with them.
    m_recentMenu->clear();
    const std::vector<std::string> files = m_app.recentTournaments();
    int number = 1;
    for (const std::string& file : files) {
        const QString path = QString::fromStdString(file);
        // The first nine entries get a digit as mnemonic, the later ones none. The third file,
        // named a&b.dat, becomes "&3 a&&b.dat" and is shown as "3 a&b.dat" with the 3 underlined.
        const QString prefix = number <= 9 ? QString("&%1 ").arg(number) : QString();
        QString caption = prefix + QFileInfo(path).fileName().replace("&", "&&");
        QString tip = path;
        // The path's raw bytes go through decodeName for this test, so the file system is asked in
        // its own encoding, while the caption is read as UTF-8.
        if (!QFileInfo::exists(QFile::decodeName(QByteArray::fromStdString(file)))) {
            caption += "  " + QString(kMissingRecentMark);
            tip += "\n" + QString(kMissingRecentTip);
        }
        QAction* open = m_recentMenu->addAction(caption);
        open->setObjectName(QString("Recent%1").arg(number++));
        open->setToolTip(tip);
        open->setStatusTip(tip);
        // The path is captured by value, since the list it comes from ends with this method while
        // the action lives on.
        connect(open, &QAction::triggered, this, [this, file] {
            runGuarded(this, [&] { m_app.openRecentTournament(file); });
            refreshCommandStates();
        });
    }
    if (files.empty()) m_recentMenu->addAction("(none yet)")->setEnabled(false);
    // Menus do not show their actions' tool tips unless told to, and the tip is where the full
    // path stands.
    m_recentMenu->setToolTipsVisible(true);
    if (m_start) m_start->setRecent(files);
}

// Removes the entries this method added last time and adds one for each open child window.
// m_windowListActions remembers them, so the menu's fixed commands above are left alone.
void TMainForm::refreshWindowList() {
    for (QAction* old : m_windowListActions) {
        m_windowMenu->removeAction(old);
        delete old;
    }
    m_windowListActions.clear();
    // The default order is that of creation, so a window's number does not change when another one
    // is activated.
    const QList<QMdiSubWindow*> children = m_mdi->subWindowList();
    if (children.isEmpty()) return;
    m_windowListActions << m_windowMenu->addSeparator();
    int number = 1;
    for (QMdiSubWindow* child : children) {
        QString caption = child->windowTitle();
        if (child->isMinimized()) caption += " (minimised)";
        const QString prefix = number <= 9 ? QString("&%1 ").arg(number) : QString();
        QAction* pick = m_windowMenu->addAction(prefix + caption.replace("&", "&&"));
        pick->setObjectName(QString("WindowItem%1").arg(number++));
        pick->setCheckable(true);
        pick->setChecked(child == m_mdi->activeSubWindow());
        // The entries stay in the menu until it is next opened, and a child window may be
        // destroyed before then. The QPointer turns null in that case and the click does nothing.
        connect(pick, &QAction::triggered, this, [this, child = QPointer<QMdiSubWindow>(child)] {
            if (child) bringForward(child);
        });
        m_windowListActions << pick;
    }
}

// Makes the toolbar from the same kind of table as the menus. Its actions have names of their own,
// such as UndoBtn beside the menu's Undo1, so refreshCommandStates sets both.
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

// Restores a minimised child first, so that the position tested next is the one it will really
// have. If its top left corner lies outside the visible area, it moves to 0,0 before being
// activated.
void TMainForm::bringForward(QMdiSubWindow* child) {
    if (child->isMinimized()) child->showNormal();
    // A window that lies where the area has scrolled away from comes back into sight.
    if (!m_mdi->viewport()->rect().contains(child->geometry().topLeft())) child->move(0, 0);
    m_mdi->setActiveSubWindow(child);
}

// Compares the widget inside each MDI child window, not the MDI window itself, and returns the
// first of the wanted type, or null when none is open.
template <class Window> Window* TMainForm::childWindow() const {
    for (QMdiSubWindow* child : m_mdi->subWindowList())
        if (auto* window = qobject_cast<Window*>(child->widget())) return window;
    return nullptr;
}

TGamesWindow* TMainForm::gamesWindow() const {
    return childWindow<TGamesWindow>();
}

TQuestionWindow* TMainForm::questionWindow() const {
    return childWindow<TQuestionWindow>();
}

TPhasesWindow* TMainForm::phasesWindow() const {
    return childWindow<TPhasesWindow>();
}

// Keeps one window of each type: an open one comes forward, otherwise make() builds it and it is
// placed, shown and activated. In both cases the focus goes to the widget that the member function
// passed as focus returns.
template <class Window, class Make>
void TMainForm::openSingleWindow(Make make, QWidget* (Window::*focus)() const) {
    Window* window = childWindow<Window>();
    if (window) {
        // An open window's parent is the MDI child window that holds it, and that is what has to
        // be activated.
        bringForward(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
    } else {
        window = make();
        QMdiSubWindow* child = addChildWindow(m_mdi, window); // freed when closed
        child->setWindowIcon(windowIcon());
        placeChildWindow(m_mdi, child);
        child->show();
        m_mdi->setActiveSubWindow(child);
    }
    (window->*focus)()->setFocus();
}

void TMainForm::Games1Click() {
    openSingleWindow<TGamesWindow>(
        [this] {
            // The window gets the tournament by reference and the position of a chosen game comes
            // back through the callback, so it needs no knowledge of Game Entry.
            return new TGamesWindow(m_app.tournament(),
                                    [this](size_t index) { showGameInEntry(index); });
        },
        &TGamesWindow::firstControl);
}

void TMainForm::QuestionStatistics1Click() {
    // Noted before the call, since afterwards the window exists either way. A window that was
    // already open keeps the size and place the user gave it.
    const bool opened = questionWindow() != nullptr;
    openSingleWindow<TQuestionWindow>([this] { return new TQuestionWindow(m_app.tournament()); },
                                      &TQuestionWindow::firstControl);
    if (opened) return;
    // Its tables want room: most of the frame, not the few columns a wrapped summary asks for.
    const QSize room = m_mdi->viewport()->size();
    if (QWidget* child = questionWindow()->parentWidget()) {
        // Capped at 1280 by 640 and never larger than the area: an area of 1900 by 900 gives 1280
        // by 640, one of 1024 by 500 gives 1024 by 500.
        child->resize(std::min(room.width(), 1280), std::min(room.height(), 640));
        child->move(0, 0);
    }
}

void TMainForm::Phases2Click() {
    openSingleWindow<TPhasesWindow>(
        [this] {
            // Each edit of the window is a step of the history, as a command's change is.
            return new TPhasesWindow(m_app.tournament(), m_app.services());
        },
        &TPhasesWindow::firstControl);
}

TRoomWatchWindow* TMainForm::roomWatchWindow() const {
    return childWindow<TRoomWatchWindow>();
}

void TMainForm::WatchFolder1Window() {
    // Without a room watch in the Application there is nothing to show, and roomWatchWindow()
    // below may be used without a null test because the window has been opened by then.
    if (!m_app.roomWatch()) return;
    openSingleWindow<TRoomWatchWindow>(
        [this] {
            // The window reports back in two ways: one callback refreshes the frame, the other
            // puts its status in the status bar. An empty status hides the bar again.
            return new TRoomWatchWindow(
                m_app, [this] { refreshCommandStates(); },
                [this](const QString& status) {
                    m_watchStatus->setText(status);
                    statusBar()->setVisible(!status.isEmpty());
                });
        },
        &TRoomWatchWindow::firstControl);
    // Wide enough for the reasons a file waits, within the area.
    if (auto* child = qobject_cast<QMdiSubWindow*>(roomWatchWindow()->parentWidget());
        child && child->width() < 900) {
        const QRect area = m_mdi->viewport()->rect();
        child->resize(std::min(900, area.width()), std::min(600, area.height()));
        // Moves the widened child back inside the area. In an area 1200 wide, a child at x 500
        // that grew to 900 moves to x 300. The max with 0 keeps the upper bound from falling below
        // the lower one, which clamp requires.
        child->move(std::clamp(child->x(), 0, std::max(0, area.width() - child->width())),
                    std::clamp(child->y(), 0, std::max(0, area.height() - child->height())));
    }
}

void TMainForm::AdvanceTeams1Click() {
    // The dialog lives on the stack and exec() returns once it is closed, so nothing remains to be
    // freed.
    TAdvanceDialog dialog(m_app.tournament(), m_app.services(), this);
    dialog.exec();
}

// Shows the game at that position of the tournament's list in the first open Game Entry window.
// The entry form sits inside a FormWindow, so it takes two casts to recognise it, and other child
// windows are passed over.
void TMainForm::showGameInEntry(size_t index) {
    for (QMdiSubWindow* child : m_mdi->subWindowList()) {
        auto* content = dynamic_cast<FormWindow*>(child->widget());
        auto* entry = content ? dynamic_cast<TGameEntry*>(&content->form()) : nullptr;
        if (!entry) continue;
        // Brought forward before the question, so the user sees the typed game the question is
        // about. Cancel is the default button, and any answer but Ok leaves that game as it was.
        bringForward(child);
        // A game typed but not complete enough to store would be dropped: asked first.
        if (entry->pendingState() == PendingEdits::State::Incomplete &&
            QMessageBox::question(this, "VELK",
                                  shownText(entry->incompleteNote()) +
                                      "\n\nShow the other game anyway? What was typed is dropped.",
                                  QMessageBox::Ok | QMessageBox::Cancel,
                                  QMessageBox::Cancel) != QMessageBox::Ok)
            return;
        // Activating it stores nothing; showing the game stores what the window showed.
        runGuarded(this, [&] { entry->showGameAt(index); });
        refreshCommandStates();
        return;
    }
}

void TMainForm::CloseWindow1Click() {
    // The active window is null when no child window is active, and then the command does nothing.
    if (QMdiSubWindow* active = m_mdi->activeSubWindow()) active->close();
}

// Prefers the active window if it is a report, then takes the first report open. When there is
// none, it tells the user how to get one.
void TMainForm::PrintPreview1Click() {
    QMdiSubWindow* active = m_mdi->activeSubWindow();
    auto* print = active ? qobject_cast<TPrintQR*>(active->widget()) : nullptr;
    if (!print) {
        for (QMdiSubWindow* child : m_mdi->subWindowList())
            if ((print = qobject_cast<TPrintQR*>(child->widget()))) break;
    }
    if (!print) {
        QMessageBox::information(this, "Print Preview",
                                 "Print Preview shows a report as it will print. Open the report "
                                 "first with QuickPrint Teams, Individuals or Games, or a schedule, "
                                 "then choose Print Preview again.");
        return;
    }
    print->PreviewButtonClick();
}

// Watches without consuming: each event goes on to the base class. The refresh is queued because
// it asks subWindowList whether the area is empty.
bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_mdi->viewport()) {
        if (event->type() == QEvent::Resize) placeStartPage();
        // A child window came or went: the start page follows once the area has counted it.
        if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved)
            QMetaObject::invokeMethod(this, &TMainForm::refreshCommandStates, Qt::QueuedConnection);
    }
    return QMainWindow::eventFilter(watched, event);
}

// Fills the visible area and puts the page below its sibling widgets, so it cannot cover a child
// window.
void TMainForm::placeStartPage() {
    if (!m_start) return;
    m_start->setGeometry(m_mdi->viewport()->rect());
    m_start->lower();
}

// Called after commands, when another child window is activated, and when one comes or goes. It
// can run often, so what it does must be harmless to repeat.
void TMainForm::refreshCommandStates() {
    if (TGamesWindow* games = gamesWindow()) games->refresh();
    if (TQuestionWindow* questions = questionWindow()) questions->refresh();
    if (TPhasesWindow* phases = phasesWindow()) phases->refresh();
    if (m_start) {
        const bool empty = m_mdi->subWindowList().isEmpty();
        // The recent list is reread just when the page is about to reappear, not at each refresh,
        // because that checks every file on disk.
        if (empty && m_start->isHidden()) refreshRecentMenu();
        m_start->setVisible(empty);
        if (empty) placeStartPage();
    }
    // The captions name the step; '&' in a name is shown, not taken for a mnemonic.
    auto escaped = [](const std::string& text) {
        return QString::fromStdString(text).replace("&", "&&");
    };
    const History& history = m_app.history();
    if (QAction* undo = action("Undo1")) {
        // The single '&' is added after escaping, so the caption's first letter is the mnemonic
        // while a name such as R&D inside it becomes R&&D and shows as R&D.
        undo->setText("&" + escaped(m_app.undoCaption()));
        undo->setEnabled(history.canUndo());
    }
    if (QAction* redo = action("Redo1")) {
        redo->setText("&" + escaped(m_app.redoCaption()));
        redo->setEnabled(history.canRedo());
    }
    if (QAction* undo = action("UndoBtn")) {
        undo->setToolTip(escaped(m_app.undoCaption()));
        undo->setEnabled(history.canUndo());
    }
    if (QAction* redo = action("RedoBtn")) {
        redo->setToolTip(escaped(m_app.redoCaption()));
        redo->setEnabled(history.canRedo());
    }
}

// Searches the frame's whole tree of children by object name and returns null when nothing
// matches, so names must be unique across menus and toolbar.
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
    tileChildWindows(m_mdi);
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
        // The child's own height is taken off, so its lower edge meets the lower edge of the area.
        child->move(x, bottom - size.height());
        x += size.width();
    }
}

void TMainForm::Contents1Click() {
    // One viewer is reused while it is open. It deletes itself when closed, and m_help must turn
    // null with it, as this test decides between making a viewer and raising the open one.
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
    // Goes through closeEvent, so leaving by the menu asks the same question as closing the frame.
    close();
}

// Takes the same path as a menu command, so an error is shown and the states are refreshed
// afterwards.
void TMainForm::Timer1Timer() {
    runHandler(QString::fromUtf8(kTimerHandler.data(), qsizetype(kTimerHandler.size())));
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // Starts as false, so if confirmClose throws, the frame stays open and nothing is shut down.
    bool close = false;
    runGuarded(this, [&] { close = m_app.confirmClose(); });
    if (!close) {
        event->ignore();
        return;
    }
    m_app.shutDown();
    QSettings settings;
    // The rectangle of the unmaximised frame is stored even while it is maximised, with the state
    // beside it. showAsLeft reads both under the same key.
    settings.setValue(framePlaceKey(screen()), normalGeometry());
    settings.setValue(framePlaceKey(screen()) + "Maximised", isMaximized());
    // The viewer was made without a parent, so it does not close with the frame and would stay on
    // the screen.
    if (m_help) m_help->close();
    event->accept();
}

} // namespace velk
