/*
 * Shows the tournament's games in a table that can be sorted and narrowed to the teams whose names
 * hold a typed text, and hands the game the user opens to a callback. Data runs from the
 * tournament through readRows() into a snapshot, from there into the item model, and through a
 * sorting and filtering proxy to the table. The rows the user sees are therefore proxy rows, and a
 * position stored in the cells leads back to the game. refresh() must run after the games change,
 * since the table and those positions date from its last rebuild.
 */
#include "games_window.h"

#include "accessible_names.h"
#include "model/byte_text.h"
#include "model/number_text.h"
#include "model/score_only.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>

#include <algorithm>

namespace velk {

namespace {

constexpr int kGameRole = Qt::UserRole;     // the game's position in the tournament's list
constexpr int kSortRole = Qt::UserRole + 1; // numbers sort as numbers

QString shown(const std::string& text) {
    return QString::fromStdString(displayUtf8(text));
}

// Keeps the rows whose team A or team B holds the typed text, in any case.
class TeamFilter : public QSortFilterProxyModel {
  public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    // Spaces around the text are dropped, so a box holding only spaces filters nothing.
    // invalidateFilter() makes the proxy ask filterAcceptsRow() again for the rows.
    void setTeamText(const QString& text) {
        m_text = text.trimmed();
        invalidateFilter();
    }

  protected:
    // The row is one of the source model, not of the sorted table. The text may stand anywhere in
    // either name: "ford" keeps a game of "Stanford" on side A or side B.
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        if (m_text.isEmpty()) return true;
        for (const int column : {TGamesWindow::TeamA, TGamesWindow::TeamB}) {
            const QString team = sourceModel()->index(row, column, parent).data().toString();
            if (team.contains(m_text, Qt::CaseInsensitive)) return true;
        }
        return false;
    }

  private:
    QString m_text;
};

} // namespace

// Single selection of whole rows lets the current index stand for one game, whichever cell was
// clicked. The row header is only hidden: its default section size still sets the height of the
// rows.
void setUpRowTable(QTableView* table) {
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setAlternatingRowColors(true);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
}

// The order matters towards the end: refresh() writes to the model, reads the proxy, sizes the
// table's columns and sets the count label, so all of them must exist before it is called.
TGamesWindow::TGamesWindow(const Tournament& tournament, std::function<void(size_t)> openGame,
                           QWidget* parent)
    : QWidget(parent), m_t(tournament), m_openGame(std::move(openGame)) {
    setObjectName("TGamesWindow");
    setWindowTitle("Games");

    auto* label = new QLabel("&Team:");
    m_filter = new QLineEdit;
    m_filter->setObjectName("TeamFilter");
    m_filter->setPlaceholderText("Type part of a team name");
    m_filter->setClearButtonEnabled(true);
    m_filter->setToolTip("Shows only the games of the teams whose names hold this text");
    // The buddy makes the ampersand in "&Team:" work: Alt+T takes the focus to the filter box.
    label->setBuddy(m_filter);
    m_count = new QLabel;
    m_count->setObjectName("GameCount");

    m_model = new QStandardItemModel(0, ColumnCount, this);
    m_model->setHorizontalHeaderLabels(
        {"Round", "Id", "Team A", "Score", "Team B", "Score", "Marks"});
    // The local pointer keeps the full type, because setTeamText() is not part of
    // QSortFilterProxyModel and the lambda below needs it.
    auto* filter = new TeamFilter(this);
    m_proxy = filter;
    m_proxy->setSourceModel(m_model);
    m_proxy->setSortRole(kSortRole);

    m_table = new QTableView;
    m_table->setObjectName("GamesTable");
    m_table->setModel(m_proxy);
    m_table->setSortingEnabled(true);
    m_table->sortByColumn(Round, Qt::AscendingOrder);
    setUpRowTable(m_table);
    // Rows as high as a line of text and a little: twenty of them fit a laptop's frame.
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().lineSpacing() + 8);
    m_table->setToolTip("Enter or a double-click shows the game in Game Entry");
    m_table->installEventFilter(this);

    auto* top = new QHBoxLayout;
    top->addWidget(label);
    top->addWidget(m_filter, 1);
    top->addWidget(m_count);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_table);
    setTabOrder(m_filter, m_table);

    // The filter has to change before the count, which is read from the proxy's remaining rows.
    connect(m_filter, &QLineEdit::textChanged, this, [this, filter](const QString& text) {
        filter->setTeamText(text);
        showCount();
    });
    connect(m_table, &QTableView::activated, this,
            [this](const QModelIndex& index) { openRow(index.row()); });
    ensurePolished(); // the columns are sized with the style's own fonts and margins
    refresh();
    static constexpr AccessibleText kNames[] = {{"GamesTable", "Games"}};
    nameWindowControls(this, kNames);
}

// Asks for room for twenty rows whatever the number of games, plus both scroll bars. With rows 24
// pixels high that is 480 pixels, to which the top line, spacing, header, frame and margins are
// added.
QSize TGamesWindow::sizeHint() const {
    constexpr int kRowsShown = 20;
    const QHeaderView* header = m_table->horizontalHeader();
    // The columns are sized to their content; the last one stretches, never below the
    // header's default size, so its content is measured here.
    int columns = 0;
    for (int c = 0; c + 1 < ColumnCount; ++c) columns += header->sectionSize(c);
    int marks = std::max(header->sectionSizeHint(Marks), header->defaultSectionSize());
    // Relies on refresh() having put an item in every cell, empty marks included, as item() is
    // used without a check.
    for (int row = 0; row < m_model->rowCount(); ++row)
        marks = std::max(marks, m_table->fontMetrics().horizontalAdvance(
                                    m_model->item(row, Marks)->text()) + 12);
    columns += marks;
    const int frame = 2 * m_table->frameWidth();
    const int scroll = m_table->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int rows = kRowsShown * m_table->verticalHeader()->defaultSectionSize();
    const QMargins margins = layout()->contentsMargins();
    // Item 0 is the line with the filter box and the count; it must stay the first one added to
    // the layout.
    const QSize top = layout()->itemAt(0)->sizeHint();
    const int width = std::max(columns + frame + scroll, top.width());
    const int height = top.height() + layout()->spacing() + header->sizeHint().height() + rows +
                       frame + scroll;
    return {width + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

// Makes one row per game, in the order of the list and with none skipped, because refresh() uses a
// row's place as the game's position. The scores are kept as numbers beside their texts: a forfeit
// shows W and L but still sorts by its stored scores.
std::vector<TGamesWindow::Row> TGamesWindow::readRows() const {
    std::vector<Row> rows;
    rows.reserve(m_t.games.size());
    for (const GameStats& g : m_t.games) {
        Row row;
        row.round = g.round;
        row.scoreA = g.scoreA;
        row.scoreB = g.scoreB;
        row.cells[Round] = formatInt(g.round);
        row.cells[Id] = g.gameId;
        row.cells[TeamA] = m_t.teamName(g.teamA);
        row.cells[TeamB] = m_t.teamName(g.teamB);
        row.cells[ScoreA] = g.forfeit ? "W" : formatInt(g.scoreA);
        row.cells[ScoreB] = g.forfeit ? "L" : formatInt(g.scoreB);
        std::string marks = g.forfeit ? "forfeit" : "";
        // The separator is added only after an earlier mark: a forfeit with overtime gives
        // "forfeit, OT", overtime alone gives "OT".
        if (g.overtime > 0) marks += std::string(marks.empty() ? "" : ", ") + "OT";
        if (isScoreOnly(g)) marks += std::string(marks.empty() ? "" : ", ") + "scores only";
        row.cells[Marks] = marks;
        rows.push_back(std::move(row));
    }
    return rows;
}

void TGamesWindow::refresh() {
    std::vector<Row> rows = readRows();
    // With nothing changed the model is left alone, which keeps the selection, the scroll position
    // and the column widths the user set.
    if (rows == m_rows && m_model->rowCount() == int(rows.size())) return;
    m_rows = std::move(rows);
    // The selected game stays selected when it is still there.
    const QModelIndex current = m_table->currentIndex();
    const QVariant selected = current.isValid() ? current.data(kGameRole) : QVariant();
    m_model->setRowCount(0);
    m_model->setRowCount(int(m_rows.size()));
    // The items go into the source model by source row, so the proxy may sort and filter meanwhile
    // without disturbing the loop.
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const Row& row = m_rows[i];
        for (int column = 0; column < ColumnCount; ++column) {
            auto* item = new QStandardItem(shown(row.cells[column]));
            // Stored in every column, so any cell of a row leads back to its game.
            item->setData(qulonglong(i), kGameRole);
            switch (column) {
            case Round:
                // As text "10" would sort before "9"; as a number it comes after.
                item->setData(qlonglong(row.round), kSortRole);
                break;
            case ScoreA:
                item->setData(qlonglong(row.scoreA), kSortRole);
                break;
            case ScoreB:
                item->setData(qlonglong(row.scoreB), kSortRole);
                break;
            default:
                // Ids, team names and marks sort as lower-case text; otherwise "Zeta" would come
                // before "alpha".
                item->setData(item->text().toLower(), kSortRole);
            }
            if (column == Round || column == ScoreA || column == ScoreB)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_model->setItem(int(i), column, item);
        }
    }
    if (selected.isValid())
        for (int row = 0; row < m_proxy->rowCount(); ++row)
            if (m_proxy->index(row, 0).data(kGameRole) == selected) {
                m_table->selectRow(row);
                break;
            }
    // The last column stretches over the rest of the table; the others fit their content.
    for (int column = 0; column + 1 < ColumnCount; ++column) m_table->resizeColumnToContents(column);
    showCount();
}

// The proxy counts the rows that pass the filter, the model all of them: 3 out of 120 reads "3 of
// 120 games", and with none hidden it reads "120 games".
void TGamesWindow::showCount() {
    const int shownRows = m_proxy->rowCount();
    const int all = m_model->rowCount();
    m_count->setText(shownRows == all ? QString("%1 games").arg(all)
                                      : QString("%1 of %2 games").arg(shownRows).arg(all));
}

QWidget* TGamesWindow::firstControl() const {
    return m_filter;
}

int TGamesWindow::rowCount() const {
    return m_proxy->rowCount();
}

// Takes a row as the table shows it: after sorting, row 0 may be game 7. A row out of range yields
// 0, the same as the first game, so check the range first, as openRow() does.
size_t TGamesWindow::gameOfRow(int row) const {
    return size_t(m_proxy->index(row, 0).data(kGameRole).toULongLong());
}

// Row -1 arrives here when Enter is pressed with no current row, and is ignored.
void TGamesWindow::openRow(int row) {
    if (row < 0 || row >= m_proxy->rowCount() || !m_openGame) return;
    m_openGame(gameOfRow(row));
}

bool TGamesWindow::eventFilter(QObject* watched, QEvent* event) {
    // Enter opens the game on every desktop (activated() follows the platform's own keys).
    if (watched == m_table && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            openRow(m_table->currentIndex().row());
            // The key is used up here; passed on, it could also make the table emit activated()
            // and open the game twice.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace velk
