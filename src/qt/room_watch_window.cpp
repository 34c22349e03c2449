/*
 * Runs the watch of a folder of room files on the Qt side and shows what becomes of each file.
 * Folder notifications, a repeating scan and a one-shot timer lead to the same path: scanFolder or
 * fileNotified tells the watch what is on disk, checkNow has the application import what is due,
 * refresh rebuilds the lists, and scheduleCheck sets the timer for the next file. The watch is
 * asked of the application anew at each use and may be null, which ends the method early. Posting
 * of pages runs beside this on another thread and reports back through the event queue.
 */
#include "room_watch_window.h"

#include "accessible_names.h"
#include "games_window.h"
#include "guarded_call.h"
#include "model/byte_text.h"
#include "shell/application.h"
#include "watch/room_folder.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>

#include <algorithm>
#include <set>

namespace velk {

namespace {

// The folder is scanned this often although the system tells of changes: a synced or network
// folder may change without telling.
constexpr int kRescanMilliseconds = 5000;
// The pause before checkNow tries again while a dialog or a menu is open.
constexpr int kBusyRetryMilliseconds = 500;
// The path as the list shows it: refresh finds the selected file again by it, and settleSelected
// turns it back into bytes.
constexpr int kPathRole = Qt::UserRole;
constexpr int kSettleRole = Qt::UserRole + 1; // its names or round can be settled here

// Text for the screen only. Paths handed to the notifier are made with QFile::decodeName instead,
// since they must name the file exactly.
QString shown(const std::string& text) {
    return QString::fromStdString(displayUtf8(text));
}

// The way back from decodeName, so that a path from Qt can be compared byte for byte with the
// folder the watch holds.
std::string pathBytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

} // namespace

// Builds the controls, shows the settings of the running watch, connects the signals and ends with
// a first scan. The watch should be running before the window is made: without one the folder's
// label stays empty and the scan returns at once.
TRoomWatchWindow::TRoomWatchWindow(Application& app, std::function<void()> changed,
                                   std::function<void(const QString&)> status, QWidget* parent)
    : QWidget(parent), m_app(app), m_changed(std::move(changed)), m_status(std::move(status)) {
    setObjectName("TRoomWatchWindow");
    setWindowTitle("Room Files");

    m_folder = new QLabel;
    m_folder->setObjectName("WatchedFolder");
    m_folder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Names from the rooms' files and the folder's are shown as they are, never as markup.
    m_folder->setTextFormat(Qt::PlainText);
    m_stop = new QPushButton("S&top Watching");
    m_stop->setObjectName("StopWatchingButton");
    m_roundFromName = new QCheckBox("Round from the file &name or packet when the file names none");
    m_roundFromName->setObjectName("RoundFromNameBox");
    m_post = new QCheckBox("&Post after each import");
    m_post->setObjectName("PostAfterImportBox");
    m_post->setToolTip("After each import the pages are written anew and posted with the FTP "
                       "settings, only those that changed; a failed post is tried again later");
    // Asked once, when the window is made: where the application cannot post, the box stays grey.
    m_post->setEnabled(m_app.canPostToWeb());
    m_refresh = new QSpinBox;
    m_refresh->setObjectName("PageRefreshBox");
    m_refresh->setRange(0, 3600);
    m_refresh->setSingleStep(30);
    m_refresh->setSuffix(" s");
    // Qt shows this text in place of the minimum, so 0 reads "never" while 30 reads "30 s".
    m_refresh->setSpecialValueText("never");
    m_refresh->setToolTip("The pages ask the browser to load them again after so many "
                          "seconds, so that a projector or a phone shows the standings live");
    auto* refreshLabel = new QLabel("Pages &reload every");
    refreshLabel->setBuddy(m_refresh);
    m_lastPost = new QLabel;
    m_lastPost->setObjectName("LastPost");
    m_lastPost->setTextFormat(Qt::PlainText);
    m_lastPost->setWordWrap(true);

    m_attentionLabel = new QLabel;
    m_attentionLabel->setObjectName("AttentionLabel");
    m_attention = new QListWidget;
    m_attention->setObjectName("AttentionList");
    m_attention->setToolTip("Files that wait for you: a name that matches no team or player, "
                            "a match without a round, a file that cannot be read or was refused");
    m_attentionLabel->setBuddy(m_attention);
    m_settle = new QPushButton("&Settle Names...");
    m_settle->setObjectName("SettleNamesButton");
    m_settle->setToolTip("Say what the names of the chosen file are, or give its round");

    // The window is given as parent because a view does not take ownership of the model set on it.
    m_model = new QStandardItemModel(0, ColumnCount, this);
    m_model->setHorizontalHeaderLabels({"File", "State", "Games", "Since", "Details"});
    m_table = new QTableView;
    m_table->setObjectName("RoomFilesTable");
    m_table->setModel(m_model);
    setUpRowTable(m_table);
    auto* filesLabel = new QLabel("&Files:");
    filesLabel->setBuddy(m_table);
    m_last = new QLabel;
    m_last->setObjectName("LastEvent");
    m_last->setTextFormat(Qt::PlainText);
    m_last->setWordWrap(true);

    auto* top = new QHBoxLayout;
    top->addWidget(m_folder, 1);
    top->addWidget(m_stop);
    auto* settleRow = new QHBoxLayout;
    settleRow->addWidget(m_settle);
    auto* settleHint = new QLabel("A file that cannot be read or was refused goes in once the "
                                  "room exports it again.");
    settleHint->setObjectName("SettleHint");
    settleRow->addWidget(settleHint, 1);
    auto* postRow = new QHBoxLayout;
    postRow->addWidget(m_post);
    postRow->addSpacing(24);
    postRow->addWidget(refreshLabel);
    postRow->addWidget(m_refresh);
    postRow->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_roundFromName);
    layout->addLayout(postRow);
    layout->addWidget(m_lastPost);
    layout->addWidget(m_attentionLabel);
    layout->addWidget(m_attention, 1);
    layout->addLayout(settleRow);
    layout->addWidget(filesLabel);
    layout->addWidget(m_table, 3);
    layout->addWidget(m_last);
    // Tab goes from the attention list to its button, then to the files and the switches, with
    // Stop Watching last, which differs from the order on screen. The calls follow the layouts
    // because setTabOrder needs both controls in one window.
    setTabOrder(m_attention, m_settle);
    setTabOrder(m_settle, m_table);
    setTabOrder(m_table, m_roundFromName);
    setTabOrder(m_roundFromName, m_post);
    setTabOrder(m_post, m_refresh);
    setTabOrder(m_refresh, m_stop);

    // Comes before the box's signal is connected, so that showing the option in force does not set
    // it again and start a check.
    if (RoomWatch* watch = m_app.roomWatch()) {
        m_folder->setText("Watching " + shown(watch->folder()));
        m_roundFromName->setChecked(watch->options().roundFromName);
    }
    connect(m_roundFromName, &QCheckBox::toggled, this, [this](bool on) {
        if (RoomWatch* watch = m_app.roomWatch()) watch->setRoundFromName(on);
        checkNow();
    });
    connect(m_stop, &QPushButton::clicked, this, [this] { stopWatching(); });
    connect(m_post, &QCheckBox::toggled, this, [this] { choosePosting(); });
    // The signal comes on Enter or when the focus leaves, not at each digit, so typing 300 does
    // not start posting with 3 and then 30. While posting is off the value waits in the box until
    // choosePosting reads it.
    connect(m_refresh, &QSpinBox::editingFinished, this, [this] {
        if (m_app.roomPosting()) choosePosting();
    });
    connect(m_settle, &QPushButton::clicked, this, [this] { settleSelected(); });
    connect(m_attention, &QListWidget::itemActivated, this, [this] { settleSelected(); });
    connect(m_attention, &QListWidget::currentRowChanged, this, [this] { enableSettle(); });
    connect(&m_notifier, &QFileSystemWatcher::directoryChanged, this, [this] { scanFolder(); });
    connect(&m_notifier, &QFileSystemWatcher::fileChanged, this,
            [this](const QString& path) { fileNotified(path); });
    m_check.setSingleShot(true);
    connect(&m_check, &QTimer::timeout, this, [this] { checkNow(); });
    m_rescan.setInterval(kRescanMilliseconds);
    connect(&m_rescan, &QTimer::timeout, this, [this] { scanFolder(); });
    m_rescan.start();

    static constexpr AccessibleText kNames[] = {
        {"AttentionList", "Files that need attention"},
        {"RoomFilesTable", "Room files"},
    };
    nameWindowControls(this, kNames);
    scanFolder();
}

TRoomWatchWindow::~TRoomWatchWindow() = default;

// An empty attention list gives the keyboard nothing to move through, so the focus goes to the
// table then. The casts give both branches one type.
QWidget* TRoomWatchWindow::firstControl() const {
    return m_attention->count() > 0 ? static_cast<QWidget*>(m_attention)
                                    : static_cast<QWidget*>(m_table);
}

// Hands the whole folder to the watch, asks for notifications of paths that are new, and runs a
// check. When the folder cannot be read, the error is shown and the watch is told nothing, so a
// share that drops out for a moment does not look like an empty folder; the rescan timer tries
// again.
void TRoomWatchWindow::scanFolder() {
    RoomWatch* watch = m_app.roomWatch();
    if (!watch) return;
    const Expected<std::vector<FolderEntry>> entries = scanRoomFolder(watch->folder());
    if (!entries.ok()) {
        m_last->setText(shown(entries.error()));
        return;
    }
    watch->takeScan(*entries, watchClockNow());
    // The system tells of the folder, its subfolders and each room file in them.
    const QString folder = QFile::decodeName(QByteArray::fromStdString(watch->folder()));
    QStringList wanted{folder};
    std::set<QString> folders;
    for (const FolderEntry& entry : *entries) {
        const QString path = folder + "/" + QFile::decodeName(QByteArray::fromStdString(entry.path));
        wanted << path;
        // Walks up from the file to the watched folder and takes in the folders between. With the
        // folder /w and the file /w/a/b/c, the slashes at 6 and 4 give /w/a/b and /w/a; the one at
        // 2 equals the folder's length and ends the loop. The set keeps a folder of several files
        // from being listed twice.
        for (qsizetype slash = path.lastIndexOf('/'); slash > folder.size();
             slash = path.lastIndexOf('/', slash - 1))
            folders.insert(path.left(slash));
    }
    for (const QString& f : folders) wanted << f;
    const QStringList watched = m_notifier.files() + m_notifier.directories();
    QStringList add;
    for (const QString& path : wanted)
        if (!watched.contains(path)) add << path;
    // A rescan of an unchanged folder adds nothing; Qt prints a warning when it is given an empty
    // list.
    if (!add.isEmpty()) m_notifier.addPaths(add);
    checkNow();
}

// Takes up one changed file without reading the whole folder again.
void TRoomWatchWindow::fileNotified(const QString& path) {
    RoomWatch* watch = m_app.roomWatch();
    if (!watch) return;
    const std::string full = pathBytes(path);
    const std::string& folder = watch->folder();
    // With the folder /a/rooms, the path /a/rooms/r1 passes and becomes r1. The folder itself is
    // too short, and /a/rooms2/r1 fails because the slash is part of the comparison.
    if (full.size() <= folder.size() + 1 || full.compare(0, folder.size() + 1, folder + "/") != 0)
        return;
    const std::string relative = full.substr(folder.size() + 1);
    watch->takeEntry(relative, roomFileEntry(folder, relative), watchClockNow(), true);
    // A file replaced by a rename is no longer watched: the scan takes it up again.
    if (!m_notifier.files().contains(path)) scanFolder();
    else checkNow();
}

void TRoomWatchWindow::checkNow() {
    if (!m_app.roomWatch()) return;
    // Nothing changes under a dialog or a menu that is open (a game being stored may be
    // asking about a warning): the imports wait until it closes.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        // Returns without a refresh, so the rows stay as they are until the dialog or menu closes.
        m_check.start(kBusyRetryMilliseconds);
        return;
    }
    // Stays false unless the import reports a change, and then the frame is not told. The refresh
    // and the next check below happen either way, since a file's state can change without an
    // import.
    bool imported = false;
    runGuarded(this, [&] { imported = m_app.importDueRooms(watchClockNow()); });
    if (imported) {
        m_lastAt = QTime::currentTime().toString("HH:mm:ss");
        if (m_changed) m_changed();
    }
    refresh();
    scheduleCheck();
}

void TRoomWatchWindow::scheduleCheck() {
    RoomWatch* watch = m_app.roomWatch();
    const std::optional<int64_t> next = watch ? watch->nextCheck() : std::nullopt;
    if (!next) {
        m_check.stop();
        return;
    }
    // A time 1200 ms ahead waits 1200, one already past waits 0 and runs from the event loop, and
    // one 60000 ahead is cut to 5000, after which checkNow sets the timer again. Clamping before
    // the cast keeps the value within an int.
    m_check.start(int(std::clamp<int64_t>(*next - watchClockNow(), 0, kRescanMilliseconds)));
}

// Carries a time of the watch's clock over to the wall clock by its distance from now, so the two
// need not count from the same start: a state begun 7000 ms ago, seen at 10:00:10, gives 10:00:03.
QString TRoomWatchWindow::timeOfDay(int64_t since) const {
    return QDateTime::currentDateTime().addMSecs(since - watchClockNow()).toString("HH:mm:ss");
}

void TRoomWatchWindow::refresh() {
    RoomWatch* watch = m_app.roomWatch();
    if (!watch) return;
    const std::vector<RoomFileView> files = watch->files();
    // Read before clear() deletes the items. The path is kept rather than the row number, since
    // files may have come or gone; if it no longer waits, the first row is chosen below.
    const QString selected = m_attention->currentItem()
                                 ? m_attention->currentItem()->data(kPathRole).toString()
                                 : QString();
    m_attention->clear();
    // Resized rather than cleared: setItem replaces the old cells in place, so the table does not
    // lose its selection at each refresh.
    m_model->setRowCount(int(files.size()));
    int row = 0;
    for (const RoomFileView& f : files) {
        const QString path = shown(f.path);
        const QString cells[ColumnCount] = {path, roomStateWord(f.state),
                                            f.games > 0 ? QString::number(f.games) : QString(),
                                            timeOfDay(f.since), shown(f.detail)};
        for (int c = 0; c < ColumnCount; ++c) {
            auto* item = new QStandardItem(cells[c]);
            item->setToolTip(c == Details ? cells[c] : QString());
            if (needsAttention(f.state)) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
            m_model->setItem(row, c, item);
        }
        ++row;
        if (!needsAttention(f.state)) continue;
        auto* item = new QListWidgetItem(path + " (" + roomStateWord(f.state) + "): " + shown(f.detail));
        item->setData(kPathRole, path);
        // Other states that need attention are listed too, but leave the Settle button off.
        item->setData(kSettleRole, f.state == RoomState::Attention);
        item->setToolTip(item->text());
        m_attention->addItem(item);
        if (path == selected) m_attention->setCurrentItem(item);
    }
    const int waiting = m_attention->count();
    m_attentionLabel->setText(waiting == 0 ? QString("Needs &attention: none")
                                           : QString("Needs &attention (%1):").arg(waiting));
    if (waiting > 0 && !m_attention->currentItem()) m_attention->setCurrentRow(0);
    enableSettle();
    m_table->resizeColumnsToContents();
    m_last->setText(shown(m_app.lastRoomEvent()));
    if (m_status) m_status(shown(watchStatusText(*watch, m_lastAt.toStdString())));
}

// The current item is null when the list is empty or has just been cleared.
void TRoomWatchWindow::enableSettle() {
    const QListWidgetItem* item = m_attention->currentItem();
    m_settle->setEnabled(item && item->data(kSettleRole).toBool());
}

// Also reached by Enter or a double-click on a row, which a disabled button does not hold back, so
// the same test is made again here.
void TRoomWatchWindow::settleSelected() {
    QListWidgetItem* item = m_attention->currentItem();
    if (!item || !item->data(kSettleRole).toBool() || !m_app.roomWatch()) return;
    // Copied out before the call, because a refresh deletes the list's items.
    const std::string path = pathBytes(item->data(kPathRole).toString());
    bool settled = false;
    runGuarded(this, [&] { settled = m_app.settleRoomFile(path); });
    if (settled) checkNow();
}

// Serves both the switch and a changed reload time, so it may call startRoomPosting while posting
// is already on, to pass the new value.
void TRoomWatchWindow::choosePosting() {
    if (!m_post->isChecked()) {
        m_app.stopRoomPosting();
        m_lastPost->clear();
        return;
    }
    LivePageOptions options;
    options.refreshSeconds = m_refresh->value();
    // Told on the poster's thread: shown on this one, while the window is there.
    QPointer<TRoomWatchWindow> window = this;
    const auto tell = [window](const PostEvent& event) {
        const QString text = shown(event.text);
        const bool failed = event.failed;
        // The application object is the receiver because the window may be gone when the event
        // arrives. The text and the flag are captured as copies, since the event reference need
        // not outlive the call, and the window is tested on its own thread, just before use.
        QMetaObject::invokeMethod(
            qApp,
            [window, text, failed] {
                if (!window) return;
                window->m_lastPost->setText(QTime::currentTime().toString("HH:mm:ss ") + text);
                window->m_lastPost->setStyleSheet(failed ? "color: #a00000" : "");
            },
            Qt::QueuedConnection);
    };
    bool started = false;
    runGuarded(this, [&] { started = m_app.startRoomPosting(options, tell); });
    if (!started) {
        // Unticking would send toggled and bring control back here to stop a posting that never
        // started.
        const QSignalBlocker quiet(m_post);
        m_post->setChecked(false);
    }
}

// Does the work of closeEvent itself, since closing a parent need not send a close event to the
// child. The timers stop first, so that no further scan or check is set off.
void TRoomWatchWindow::stopWatching() {
    m_check.stop();
    m_rescan.stop();
    m_app.stopWatching();
    if (m_status) m_status(QString());
    if (auto* child = parentWidget()) child->close();
    else close();
}

// May run after stopWatching has done the same, so these calls must bear being made twice.
void TRoomWatchWindow::closeEvent(QCloseEvent* event) {
    m_check.stop();
    m_rescan.stop();
    m_app.stopWatching();
    if (m_status) m_status(QString());
    QWidget::closeEvent(event);
}

} // namespace velk
