#include "games_window.h"

#include "accessible_names.h"
#include "model/byte_text.h"
#include "model/number_text.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>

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
    void setTeamText(const QString& text) {
        m_text = text.trimmed();
        invalidateFilter();
    }

  protected:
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

void setUpRowTable(QTableView* table) {
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setAlternatingRowColors(true);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
}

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
    label->setBuddy(m_filter);
    m_count = new QLabel;
    m_count->setObjectName("GameCount");

    m_model = new QStandardItemModel(0, ColumnCount, this);
    m_model->setHorizontalHeaderLabels(
        {"Round", "Id", "Team A", "Score", "Team B", "Score", "Marks"});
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

    connect(m_filter, &QLineEdit::textChanged, this, [this, filter](const QString& text) {
        filter->setTeamText(text);
        showCount();
    });
    connect(m_table, &QTableView::activated, this,
            [this](const QModelIndex& index) { openRow(index.row()); });
    refresh();
    static constexpr AccessibleText kNames[] = {{"GamesTable", "Games"}};
    nameWindowControls(this, kNames);
    resize(560, 420);
}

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
        if (g.overtime > 0) marks += std::string(marks.empty() ? "" : ", ") + "OT";
        row.cells[Marks] = marks;
        rows.push_back(std::move(row));
    }
    return rows;
}

void TGamesWindow::refresh() {
    std::vector<Row> rows = readRows();
    if (rows == m_rows && m_model->rowCount() == int(rows.size())) return;
    m_rows = std::move(rows);
    // The selected game stays selected when it is still there.
    const QModelIndex current = m_table->currentIndex();
    const QVariant selected = current.isValid() ? current.data(kGameRole) : QVariant();
    m_model->setRowCount(0);
    m_model->setRowCount(int(m_rows.size()));
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const Row& row = m_rows[i];
        for (int column = 0; column < ColumnCount; ++column) {
            auto* item = new QStandardItem(shown(row.cells[column]));
            item->setData(qulonglong(i), kGameRole);
            switch (column) {
            case Round:
                item->setData(qlonglong(row.round), kSortRole);
                break;
            case ScoreA:
                item->setData(qlonglong(row.scoreA), kSortRole);
                break;
            case ScoreB:
                item->setData(qlonglong(row.scoreB), kSortRole);
                break;
            default:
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
    m_table->resizeColumnsToContents();
    showCount();
}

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

size_t TGamesWindow::gameOfRow(int row) const {
    return size_t(m_proxy->index(row, 0).data(kGameRole).toULongLong());
}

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
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace velk
