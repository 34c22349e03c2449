/*
 * Shows a tournament's question statistics in four tabs, and the buzzes on a single toss-up in a
 * dialog of its own. TQuestionWindow keeps a copy of the data its figures came from; refresh()
 * compares that copy with the tournament and computes again only on a difference. It then marks
 * the tabs as not built, and fillTab() makes each one's table when it comes to the front.
 * QuestionTableModel holds a table's text and sorts a list of row indexes, leaving the rows
 * themselves in their natural order.
 */
#include "question_window.h"

#include "accessible_names.h"
#include "model/byte_text.h"
#include "model/number_text.h"
#include "reports/report_numbers.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numeric>

namespace velk {

namespace {

// Reads the text as UTF-8, which is why names and answers pass through displayUtf8() before they
// get here.
QString shown(const std::string& text) { return QString::fromStdString(text); }

std::string lowered(const std::string& text) {
    std::string low = text;
    // The cast matters: std::tolower is undefined for negative values, which the bytes of
    // non-ASCII text can be where char is signed.
    for (char& c : low) c = char(std::tolower(static_cast<unsigned char>(c)));
    return low;
}

// The table has no parent yet; the layout, tab widget or splitter it is added to takes it over.
// The view does not own its model either, so callers give the model a parent.
QTableView* makeTable(const char* name, QuestionTableModel* model) {
    auto* table = new QTableView;
    table->setObjectName(name);
    table->setModel(model);
    // Turning sorting on sorts at once by the header's current section. A model without columns
    // ignores that, and rows that are equal in that column keep their order because the sort is
    // stable.
    table->setSortingEnabled(true);
    // The rows come in their natural order (packet, then number); a header click sorts, and
    // from then on the header shows by what.
    table->horizontalHeader()->setSortIndicatorShown(false);
    QObject::connect(table->horizontalHeader(), &QHeaderView::sectionClicked, table,
                     [table] { table->horizontalHeader()->setSortIndicatorShown(true); });
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setAlternatingRowColors(true);
    table->setWordWrap(false);
    table->verticalHeader()->hide();
    // Rows of one height: a table of tens of thousands of buzzes lays out at once.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

// Columns as wide as their headings and the first rows need: measuring every row of a large
// table would cost more than the rest of the window.
void fitColumns(QTableView* table) {
    const QFontMetrics metrics = table->fontMetrics();
    // The cast is unchecked: pass only tables whose model is a QuestionTableModel, as makeTable()
    // sets it.
    const QuestionTableModel* model = static_cast<const QuestionTableModel*>(table->model());
    // The sample is the first 200 rows in the order now shown; a longer text further down may be
    // cut off in its cell.
    const int sampled = std::min(model->rowCount(), 200);
    for (int c = 0; c < model->columnCount(); ++c) {
        // The heading gets 24 pixels of room and a cell 12, with a limit of 320. A heading 50 wide
        // asks for 74, a cell 90 wide raises that to 102, and one 400 wide would ask for 412 and
        // gets 320.
        int width = metrics.horizontalAdvance(model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()) + 24;
        for (int r = 0; r < sampled; ++r)
            width = std::max(width, metrics.horizontalAdvance(model->index(r, c).data().toString()) + 12);
        table->setColumnWidth(c, std::min(width, 320));
    }
}

} // namespace

void QuestionTableModel::setTable(QuestionTableText table) {
    beginResetModel();
    m_table = std::move(table);
    // The order is rebuilt before the reset ends, because views read the model again as soon as it
    // does. The sort column and direction survive the change of table, so a refresh keeps the
    // sorting the user chose.
    applySort();
    endResetModel();
}

int QuestionTableModel::rowCount(const QModelIndex& parent) const {
    // Rows have no children: Qt's item models must answer 0 below a valid parent.
    return parent.isValid() ? 0 : int(m_table.rows.size());
}

int QuestionTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_table.columns.size());
}

QVariant QuestionTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || size_t(index.row()) >= m_order.size()) return {};
    const size_t column = size_t(index.column());
    if (role == Qt::DisplayRole) {
        const QuestionRow& row = rowAt(index.row());
        // A row with fewer cells than there are columns shows blanks at its end.
        return column < row.cells.size() ? shown(row.cells[column]) : QString();
    }
    if (role == Qt::TextAlignmentRole && column < m_table.columns.size())
        return QVariant::fromValue(Qt::Alignment(
            (m_table.columns[column].number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    return {};
}

QVariant QuestionTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || size_t(section) >= m_table.columns.size())
        return {};
    if (role == Qt::DisplayRole) return shown(m_table.columns[size_t(section)].heading);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(
            m_table.columns[size_t(section)].number ? Qt::AlignRight : Qt::AlignLeft));
    return {};
}

void QuestionTableModel::sort(int column, Qt::SortOrder order) {
    // A column outside the table leaves the present order and the remembered choice as they are.
    if (column < 0 || size_t(column) >= m_table.columns.size()) return;
    emit layoutAboutToBeChanged();
    m_sortColumn = column;
    m_sortOrder = order;
    applySort();
    emit layoutChanged();
}

// Makes m_order from nothing each time, so ties fall back to the natural order and not to the
// previous sort. Sorting reads the cell or key of the chosen column unchecked, so every row needs
// one for each sortable column.
void QuestionTableModel::applySort() {
    m_order.resize(m_table.rows.size());
    std::iota(m_order.begin(), m_order.end(), size_t(0));
    if (m_sortColumn < 0 || size_t(m_sortColumn) >= m_table.columns.size()) return;
    const size_t c = size_t(m_sortColumn);
    const bool down = m_sortOrder == Qt::DescendingOrder;
    if (m_table.columns[c].number) {
        // A cell without a value stays last either way.
        std::stable_sort(m_order.begin(), m_order.end(), [&](size_t a, size_t b) {
            // An infinite key marks a missing value. With keys 5, infinity and 3 the rows come as
            // 2, 0, 1 ascending and 0, 2, 1 descending. Two missing values compare as equal, which
            // a valid ordering needs.
            const double x = m_table.rows[a].keys[c];
            const double y = m_table.rows[b].keys[c];
            if (std::isinf(x) || std::isinf(y)) return !std::isinf(x) && std::isinf(y);
            // Descending swaps the operands instead of negating the result: equal keys must give
            // false both ways, and ties then keep their natural order.
            return down ? y < x : x < y;
        });
        return;
    }
    // Each text is lowered once per row, since the sort compares the same row many times. The keys
    // are indexed by natural row, like the entries of m_order.
    std::vector<std::string> keys(m_table.rows.size());
    for (size_t i = 0; i < keys.size(); ++i) keys[i] = lowered(m_table.rows[i].cells[c]);
    std::stable_sort(m_order.begin(), m_order.end(), [&](size_t a, size_t b) {
        // When just one of the two is empty, the other goes first in either direction, so blanks
        // end up last as in number columns.
        if (keys[a].empty() != keys[b].empty()) return keys[b].empty();
        return down ? keys[b] < keys[a] : keys[a] < keys[b];
    });
}

TTossupBuzzes::TTossupBuzzes(const Tournament& t, const QuestionStatistics& stats, int32_t tossup,
                             QWidget* parent)
    : QDialog(parent) {
    setObjectName("TossupBuzzesDialog");
    // The index is not checked here: showTossupBuzzes() makes sure that it lies within the
    // statistics.
    const TossupStats& r = stats.tossups[size_t(tossup)];
    const std::string& packet = stats.packets[size_t(r.packet)].name;
    std::string title = displayUtf8(packet.empty() ? kNoPacketName : packet);
    // A negative number means that the toss-up has none, and the title then names the packet
    // alone.
    if (r.number >= 0) title += ", toss-up " + formatInt(r.number);
    setWindowTitle(shown("Buzzes: " + title));

    std::string about = title;
    // The text is null when the packet has not been imported; the answer, category and word count
    // are known only with it.
    if (r.text) {
        about += ": " + displayUtf8(r.text->answer);
        std::string category = displayUtf8(r.text->category);
        if (!r.text->subcategory.empty()) category += " - " + displayUtf8(r.text->subcategory);
        if (!category.empty()) about += " (" + category + ")";
        about += "\n" + formatInt(r.text->words) + " words; ";
    } else {
        about += "\nNo packet of this name is imported: the words' shares are not known. ";
    }
    // Each count picks its own noun: 1 heard, 2 powers and 1 neg read "1 game", "2 powers" and "1
    // neg".
    about += "heard in " + formatInt(r.heard) + (r.heard == 1 ? " game" : " games") +
             ", converted " + fixed(r.convertedPercent(), 1) + "%, " + formatInt(r.powers) +
             (r.powers == 1 ? " power, " : " powers, ") + formatInt(r.negs) +
             (r.negs == 1 ? " neg." : " negs.");
    auto* heading = new QLabel(shown(about));
    heading->setObjectName("TossupSummary");
    heading->setWordWrap(true);
    // Without this the label could take an answer or name that looks like markup for rich text and
    // not show it as written.
    heading->setTextFormat(Qt::PlainText);

    auto* model = new QuestionTableModel(this);
    model->setTable(buzzTable(t, stats, tossup));
    m_table = makeTable("TossupBuzzesTable", model);
    m_table->setToolTip("Every buzz on this toss-up, along its text; a header sorts");
    // The packet, number and answer stand in the heading above.
    for (int c = 0; c < 3; ++c) m_table->setColumnHidden(c, true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    // Close has the reject role in a button box, so pressing it arrives as rejected() and there is
    // no accepted() to handle.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(m_table, 1);
    layout->addWidget(buttons);
    fitColumns(m_table);
    // The entry uses the object name given to makeTable() above; change both together.
    static constexpr AccessibleText kNames[] = {{"TossupBuzzesTable", "Buzzes on the toss-up"}};
    nameWindowControls(this, kNames);
    resize(820, 460);
}

TQuestionWindow::TQuestionWindow(const Tournament& tournament, QWidget* parent)
    : QWidget(parent), m_t(tournament) {
    setObjectName("TQuestionWindow");
    setWindowTitle("Question Statistics");

    m_summary = new QLabel;
    m_summary->setObjectName("QuestionSummary");
    m_summary->setWordWrap(true);
    m_tabs = new QTabWidget;
    m_tabs->setObjectName("QuestionTabs");
    static constexpr const char* kTables[] = {"TossupsTable", "BonusesTable", "CategoriesTable",
                                              "BuzzesTable"};
    static constexpr const char* kTabs[] = {"&Toss-ups", "&Bonuses", "&Categories", "B&uzzes"};
    // The names, captions, models and tables are all indexed by Tab, so a new tab needs its entry
    // at the same position in each.
    for (size_t i = 0; i < size_t(TabCount); ++i) {
        m_models[i] = new QuestionTableModel(this);
        m_tables[i] = makeTable(kTables[i], m_models[i]);
    }
    m_tables[Tossups]->setToolTip("Enter or a double-click shows every buzz on the toss-up");
    m_tables[Tossups]->installEventFilter(this);
    // This table shares the Categories tab with another, so it stands outside m_tables and
    // fillTab() fills it separately.
    m_totalsModel = new QuestionTableModel(this);
    m_totals = makeTable("CategoryTotalsTable", m_totalsModel);
    m_totals->setToolTip("The whole set's figures of each category");

    auto* categories = new QSplitter(Qt::Vertical);
    categories->setObjectName("CategoriesSplitter");
    categories->addWidget(m_totals);
    categories->addWidget(m_tables[Categories]);
    categories->setStretchFactor(1, 3);
    // Pages are added in the order of Tab, because fillTab() turns the page's index straight into
    // a Tab value.
    m_tabs->addTab(m_tables[Tossups], kTabs[Tossups]);
    m_tabs->addTab(m_tables[Bonuses], kTabs[Bonuses]);
    m_tabs->addTab(categories, kTabs[Categories]);
    m_tabs->addTab(m_tables[Buzzes], kTabs[Buzzes]);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_tabs, 1);

    connect(m_tables[Tossups], &QTableView::activated, this,
            [this](const QModelIndex& index) { showTossupBuzzes(index.row()); });
    // Connected after the pages are added: the first addTab() already emits currentChanged(), when
    // no statistics exist yet. The refresh() below fills the first tab.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int tab) { fillTab(tab); });
    refresh();
    static constexpr AccessibleText kNames[] = {
        {"QuestionTabs", "Question statistics"},
        {"TossupsTable", "Table of toss-ups", "Enter shows every buzz on the toss-up"},
        {"BonusesTable", "Table of bonuses"},
        {"CategoriesTable", "Categories by team and player"},
        {"CategoryTotalsTable", "Categories of the whole set"},
        {"BuzzesTable", "Every buzz"},
    };
    nameWindowControls(this, kNames);
    // Must follow nameWindowControls(), since the buttons' names are built from the names of their
    // tables.
    nameCornerButtons();
    resize(900, 520);
}

// The window has five tables: each one's button that selects all says which it is.
void TQuestionWindow::nameCornerButtons() {
    // The corner button's class is private to Qt, so it is recognised by its class name and not by
    // a cast.
    std::vector<QTableView*> tables(m_tables.begin(), m_tables.end());
    tables.push_back(m_totals);
    for (QTableView* table : tables)
        for (QAbstractButton* corner : table->findChildren<QAbstractButton*>())
            if (corner->inherits("QTableCornerButton"))
                corner->setAccessibleName("Select all, " + table->accessibleName());
}

// Compares by content what keepInputs() stored. The two must cover the same fields, and those the
// statistics depend on: a field left out here would let the window go on showing old figures after
// it changes.
bool TQuestionWindow::inputsChanged() const {
    const Tournament& t = m_t;
    if (!m_read || t.games.size() != m_games.size() || t.teams != m_teams ||
        t.packetNames != m_packetNames || t.extras.packets != m_packets ||
        t.questionValues != m_values)
        return true;
    // The sizes were found equal above, so the same index is valid in both lists. A change in the
    // order of the games counts as a change too.
    for (size_t i = 0; i < t.games.size(); ++i) {
        const GameStats& g = t.games[i];
        const GameInputs& kept = m_games[i];
        if (g.round != kept.round || g.teamA != kept.teamA || g.teamB != kept.teamB ||
            g.playerA != kept.playerA || g.playerB != kept.playerB || g.gpA != kept.gpA ||
            g.gpB != kept.gpB || g.extras.packet != kept.packet ||
            g.extras.questions != kept.questions)
            return true;
    }
    return false;
}

void TQuestionWindow::keepInputs() {
    const Tournament& t = m_t;
    m_games.clear();
    m_games.reserve(t.games.size());
    for (const GameStats& g : t.games)
        m_games.push_back({g.round, g.teamA, g.teamB, g.playerA, g.playerB, g.gpA, g.gpB,
                           g.extras.packet, g.extras.questions});
    m_teams = t.teams;
    m_packetNames = t.packetNames;
    m_packets = t.extras.packets;
    m_values = t.questionValues;
    // Without this flag the first refresh() of an empty tournament could find it equal to the
    // empty copy and return before it writes the summary.
    m_read = true;
}

void TQuestionWindow::refresh() {
    // Unchanged data ends here, so repeated calls cost a comparison, and the tables keep their
    // selection and scroll position.
    if (!inputsChanged()) return;
    keepInputs();
    // The tables point into the statistics, which point into the tournament's packets: all
    // are made again together.
    m_stats = computeQuestionStatistics(m_t);
    // A large set has hundreds of thousands of buzzes and category rows: a tab's table is made
    // when the tab is first shown.
    m_built.fill(false);
    // Only the tab in front is filled now; the others keep their former rows until they are shown.
    fillTab(m_tabs->currentIndex());

    int64_t games = 0;
    // Counts the games that carry question data, not all games; with none, the summary tells how
    // to import some and the figures are left out.
    for (const GameStats& g : m_t.games) games += g.extras.questions.empty() ? 0 : 1;
    if (games == 0) {
        m_summary->setText("No game has question data yet. Import the in-room reader apps' "
                           "files of the games with File > Import Games, and the packets they "
                           "were read from with File > Import Packets.");
        return;
    }
    size_t known = 0;
    // A packet counts as imported when its text is present.
    for (const QuestionPacket& p : m_stats.packets) known += p.text ? 1 : 0;
    const auto count = [](int64_t n, const char* one, const char* many) {
        return formatCount(n) + " " + (n == 1 ? one : many);
    };
    std::string text = count(games, "game", "games") + " with question data: " +
                       count(int64_t(m_stats.tossups.size()), "toss-up", "toss-ups") + " and " +
                       count(int64_t(m_stats.bonuses.size()), "bonus", "bonuses") + " of " +
                       count(int64_t(m_stats.packets.size()), "packet", "packets") + " (" +
                       formatCount(int64_t(known)) + " imported), " +
                       count(int64_t(m_stats.buzzes.size()), "buzz", "buzzes") + ".";
    // With 3 packets and 2 of them imported the hint is added; with all 3 it is not.
    if (known < m_stats.packets.size())
        text += " Import the packets with File > Import Packets to see answers, categories and "
                "the share of each toss-up's words.";
    m_summary->setText(shown(text));
}

void TQuestionWindow::fillTab(int tab) {
    // A tab widget reports -1 when it has no current page. A tab already built is left alone, so
    // going back to it costs nothing.
    if (tab < 0 || tab >= int(TabCount) || m_built[size_t(tab)]) return;
    m_built[size_t(tab)] = true;
    switch (Tab(tab)) {
    case Tossups: m_models[Tossups]->setTable(tossupTable(m_stats)); break;
    case Bonuses: m_models[Bonuses]->setTable(bonusTable(m_stats)); break;
    case Categories:
        m_models[Categories]->setTable(categoryTable(m_t, m_stats));
        m_totalsModel->setTable(categoryTotalsTable(m_stats));
        fitColumns(m_totals);
        break;
    case Buzzes: m_models[Buzzes]->setTable(buzzTable(m_t, m_stats)); break;
    // The range check above keeps this value out; the case only makes the switch name every
    // enumerator.
    case TabCount: return;
    }
    fitColumns(m_tables[size_t(tab)]);
}

QWidget* TQuestionWindow::firstControl() const {
    // With the toss-ups in front the table itself is given, so that Enter can open a toss-up at
    // once; on other tabs it is the tab widget.
    return m_tabs->currentWidget() == m_tables[Tossups] ? static_cast<QWidget*>(m_tables[Tossups])
                                                        : m_tabs;
}

void TQuestionWindow::showTossupBuzzes(int row) {
    QuestionTableModel* model = m_models[Tossups];
    if (row < 0 || row >= model->rowCount()) return;
    // The row is a position in the sorted view, so the toss-up's index in the statistics is taken
    // from the row's own data. Both are checked, as the row is -1 when the table has no current
    // cell.
    const int32_t tossup = model->rowAt(row).tossup;
    if (tossup < 0 || size_t(tossup) >= m_stats.tossups.size()) return;
    TTossupBuzzes dialog(m_t, m_stats, tossup, this);
    dialog.exec();
}

bool TQuestionWindow::eventFilter(QObject* watched, QEvent* event) {
    // Enter shows the buzzes on every desktop (activated() follows the platform's own keys).
    if (watched == m_tables[Tossups] && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Key_Return is the main key and Key_Enter the one on the keypad.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            showTossupBuzzes(m_tables[Tossups]->currentIndex().row());
            // The key stops here: passed on, it could make the table emit activated() as well and
            // open the dialog a second time.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace velk
