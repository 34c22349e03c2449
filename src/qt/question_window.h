// The Question Statistics window: what the buzzes and bonus parts of the games' room files say
// of the questions of the set, across every site the tournament holds, in four sortable
// tables (Toss-ups, Bonuses, Categories, Buzzes) made by core (reports/question_tables.h).
// Enter or a double-click on a toss-up shows every buzz on it, along its text. The frame
// refreshes the window after every change; it reads the tournament again only when something
// the statistics use has changed.
#pragma once

#include "model/tournament.h"
#include "reports/question_tables.h"
#include "stats/question_statistics.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QWidget>

#include <array>
#include <vector>

class QLabel;
class QTabWidget;
class QTableView;

namespace velk {

// A table of core's as a Qt model, sorted by any column (numbers by value, text without
// letter case; a second click reverses), each row keeping its place in core's table.
class QuestionTableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit QuestionTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // Shows the table, in the order last sorted by.
    void setTable(QuestionTableText table);
    const QuestionTableText& table() const { return m_table; }
    // The row of core's table shown in view row `row`.
    const QuestionRow& rowAt(int row) const { return m_table.rows[m_order[size_t(row)]]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

  private:
    void applySort();

    QuestionTableText m_table;
    std::vector<size_t> m_order;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

// Every buzz on one toss-up, along its text, with the toss-up's figures above them.
class TTossupBuzzes : public QDialog {
    Q_OBJECT
  public:
    TTossupBuzzes(const Tournament& t, const QuestionStatistics& stats, int32_t tossup,
                  QWidget* parent = nullptr);
    QTableView* table() const { return m_table; }

  private:
    QTableView* m_table;
};

class TQuestionWindow : public QWidget {
    Q_OBJECT
  public:
    enum Tab { Tossups, Bonuses, Categories, Buzzes, TabCount };

    explicit TQuestionWindow(const Tournament& tournament, QWidget* parent = nullptr);

    // Reads the tournament again when what the statistics use has changed; the sort of each
    // table and the tab shown stay. Each tab's table is made when the tab shows.
    void refresh();

    QTabWidget* tabs() const { return m_tabs; }
    QTableView* table(Tab tab) const { return m_tables[size_t(tab)]; }
    QuestionTableModel* model(Tab tab) const { return m_models[size_t(tab)]; }
    QTableView* totalsTable() const { return m_totals; }
    // Where the focus goes when the window opens or comes forward.
    QWidget* firstControl() const;
    // Shows every buzz on the toss-up of that row of the Toss-ups table.
    void showTossupBuzzes(int row);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // What the statistics read of the tournament, kept to tell whether it changed.
    struct GameInputs {
        int32_t round = 0;
        int32_t teamA = -1;
        int32_t teamB = -1;
        RowArray<int32_t> playerA{};
        RowArray<int32_t> playerB{};
        RowArray<double> gpA{};
        RowArray<double> gpB{};
        std::string packet;
        std::vector<QuestionRead> questions;
    };
    void nameCornerButtons();
    // Makes the table of a tab from the statistics, unless it is made already.
    void fillTab(int tab);
    bool inputsChanged() const;
    void keepInputs();

    const Tournament& m_t;
    QuestionStatistics m_stats;
    std::vector<GameInputs> m_games;
    std::vector<std::vector<std::string>> m_teams;
    std::vector<std::string> m_packetNames;
    std::vector<Packet> m_packets;
    std::array<int32_t, kTossUpColumns> m_values{};
    bool m_read = false;

    QLabel* m_summary;
    QTabWidget* m_tabs;
    std::array<QTableView*, TabCount> m_tables{};
    std::array<QuestionTableModel*, TabCount> m_models{};
    QTableView* m_totals;
    QuestionTableModel* m_totalsModel;
    std::array<bool, TabCount> m_built{}; // the tab's table shows the statistics
};

} // namespace velk
