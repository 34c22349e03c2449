/*
 * Builds a page of command buttons beside a list of recent tournaments and hands the user's choice
 * to two callbacks given at construction. A button passes its handler name to m_runHandler; an
 * activated list row is looked up in m_files and that path goes to m_openRecent. setRecent fills
 * the list and m_files in the same order, so a row number is also an index into m_files. The
 * constructor calls it once with no files, and each later call replaces the whole list.
 */
#include "start_page.h"

#include "accessible_names.h"
#include "model/byte_text.h"

#include <QBoxLayout>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace velk {

namespace {

struct StartCommand {
    const char* name;
    const char* caption;
    const char* hint;
    // Passed unchanged to m_runHandler when the button is clicked.
    const char* handler;
};

constexpr StartCommand kStartCommands[] = {
    {"StartNew", "&New Tournament...", "Set up a tournament: scoring, bonuses, then the teams",
     "NewTournament1Click"},
    {"StartOpen", "&Open Tournament...", "Open a tournament file (.dat) saved before",
     "Open1Click"},
    {"StartRosters", "&Read Rosters...", "Begin a tournament from a text file of teams and players",
     "ReadRosters1Click"},
    {"StartQbj", "Import &QBJ File...", "Begin from a QBJ file of another statistics program",
     "ImportQBJFile1Click"},
};

} // namespace

TStartPage::TStartPage(std::function<void(const QString&)> runHandler,
                       std::function<void(const std::string&)> openRecent, QWidget* parent)
    : QWidget(parent), m_runHandler(std::move(runHandler)), m_openRecent(std::move(openRecent)) {
    setObjectName("StartPage");
    // The widgets are made without a parent: the layouts adopt them once installed on the panel
    // and on this page, which then deletes them.
    auto* panel = new QFrame;
    panel->setObjectName("StartPanel");
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setAutoFillBackground(true);
    panel->setMaximumWidth(640);

    auto* title = new QLabel("<h2>VELK</h2>Quiz bowl statistics: start here.");
    title->setObjectName("StartTitle");

    auto* commands = new QVBoxLayout;
    for (const StartCommand& command : kStartCommands) {
        auto* button = new QPushButton(command.caption);
        button->setObjectName(command.name);
        button->setToolTip(command.hint);
        button->setStyleSheet("text-align: left; padding: 6px 12px;");
        button->setAutoDefault(true); // Enter presses the button that has the focus, as Space does
        // The lambda holds its own copy, since the loop variable is gone by the time of a click.
        const QString handler = command.handler;
        connect(button, &QPushButton::clicked, this, [this, handler] { m_runHandler(handler); });
        commands->addWidget(button);
    }
    commands->addStretch();

    auto* recentLabel = new QLabel("Recent &tournaments:");
    m_recent = new QListWidget;
    m_recent->setObjectName("RecentTournaments");
    m_recent->setToolTip("Enter or a double-click opens the tournament");
    recentLabel->setBuddy(m_recent);
    m_noRecent = new QLabel("None yet: a tournament you open or save is listed here.");
    m_noRecent->setObjectName("NoRecent");
    m_noRecent->setWordWrap(true);
    connect(m_recent, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // row() gives -1 for an item that is not in the list, so the sign is tested before the
        // cast to size_t.
        const int row = m_recent->row(item);
        if (row >= 0 && size_t(row) < m_files.size()) m_openRecent(m_files[size_t(row)]);
    });
    auto* recent = new QVBoxLayout;
    recent->addWidget(recentLabel);
    recent->addWidget(m_recent);
    recent->addWidget(m_noRecent);
    recent->addStretch(); // with no list, the note sits under its heading

    auto* columns = new QHBoxLayout;
    columns->addLayout(commands);
    columns->addSpacing(24);
    columns->addLayout(recent, 1);
    auto* inner = new QVBoxLayout(panel);
    inner->addWidget(title);
    inner->addSpacing(12);
    inner->addLayout(columns);

    auto* outer = new QVBoxLayout(this);
    outer->addStretch();
    auto* centre = new QHBoxLayout;
    centre->addStretch();
    centre->addWidget(panel, 1);
    centre->addStretch();
    outer->addLayout(centre);
    outer->addStretch(2);
    // Has to follow the layouts: it makes the note visible, and a label still without a parent
    // would open as a window of its own.
    setRecent({});
    static constexpr AccessibleText kNames[] = {
        {"RecentTournaments", "Recent tournaments"}};
    nameWindowControls(this, kNames);
}

void TStartPage::setRecent(const std::vector<std::string>& files) {
    m_files = files;
    m_recent->clear();
    for (const std::string& file : files) {
        // For display only: the existence test below decodes the original bytes, and opening uses
        // those kept in m_files.
        const QString path = QString::fromStdString(displayUtf8(file));
        QString text = QFileInfo(path).fileName() + "  -  " + QFileInfo(path).absolutePath();
        auto* item = new QListWidgetItem;
        item->setToolTip(path);
        // A file moved or deleted since stays listed, marked, until it is chosen.
        if (!QFileInfo::exists(QFile::decodeName(QByteArray::fromStdString(file)))) {
            text += "  " + QString(kMissingRecentMark);
            // Only the colour is that of disabled text; the item stays enabled, so it can still be
            // activated.
            item->setForeground(palette().brush(QPalette::Disabled, QPalette::Text));
            item->setToolTip(path + "\n" + kMissingRecentTip);
        }
        item->setText(text);
        m_recent->addItem(item);
    }
    if (m_recent->count() > 0) m_recent->setCurrentRow(0);
    // Exactly one of the list and the note is shown.
    m_recent->setVisible(!files.empty());
    m_noRecent->setVisible(files.empty());
}

} // namespace velk
