// The Games window: every game of the tournament as a row (round, Id, the two teams and their
// scores, forfeit, overtime and scores-only marks), sorted by any column and filtered by a team
// name typed in its box. Enter or a double-click shows the game in Game Entry. The frame
// refreshes it after every change, so it always shows the tournament as it is.
#pragma once

#include "model/tournament.h"

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QLineEdit;
class QLabel;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;

namespace velk {

// A table of rows to read, one chosen at a time, as the Games window and the Room Files
// window show them.
void setUpRowTable(QTableView* table);

class TGamesWindow : public QWidget {
    Q_OBJECT
  public:
    enum Column { Round, Id, TeamA, ScoreA, TeamB, ScoreB, Marks, ColumnCount };

    // openGame receives the position of a game in the tournament's list.
    TGamesWindow(const Tournament& tournament, std::function<void(size_t)> openGame,
                 QWidget* parent = nullptr);

    // Reads the games again; rows, sort and filter follow. Cheap when nothing changed.
    void refresh();

    QTableView* table() const { return m_table; }
    QLineEdit* filterBox() const { return m_filter; }
    // Where the focus goes when the window opens or comes forward.
    QWidget* firstControl() const;
    // The position in the tournament's list of the game shown in that row of the view.
    size_t gameOfRow(int row) const;
    int rowCount() const;
    // Every column and about twenty rows.
    QSize sizeHint() const override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Row {
        std::string cells[ColumnCount];
        int64_t round = 0;
        int64_t scoreA = 0;
        int64_t scoreB = 0;
        bool operator==(const Row&) const = default;
    };
    std::vector<Row> readRows() const;
    void openRow(int row);
    void showCount();

    const Tournament& m_t;
    std::function<void(size_t)> m_openGame;
    std::vector<Row> m_rows;
    QLineEdit* m_filter;
    QLabel* m_count;
    QTableView* m_table;
    QStandardItemModel* m_model;
    QSortFilterProxyModel* m_proxy;
};

} // namespace velk
