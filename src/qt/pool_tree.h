// The pool tree of the Phases window: the pools of one phase with their teams, dropped teams
// handed to the window.
#pragma once

#include "entry/phases_entry.h"

#include <QTreeWidget>

#include <cstdint>
#include <functional>
#include <vector>

namespace velk {

// The pools of one phase and their teams, with "Teams in no pool" last. Dropping teams on a
// pool (or on a team of it) hands them to onDrop; the tree itself moves nothing.
class TPoolTree : public QTreeWidget {
    Q_OBJECT
  public:
    using QTreeWidget::QTreeWidget;
    // What the items hold: a pool item its pool index (kNoPool for "Teams in no pool"), a
    // team item its team index.
    static constexpr int kPoolRole = Qt::UserRole;
    static constexpr int kTeamRole = Qt::UserRole + 1;
    static constexpr int32_t kNoPool = TPhasesEntry::kNoPool;
    static constexpr int32_t kNoItem = -2;
    std::function<void(std::vector<int32_t> teams, int32_t pool)> onDrop;
    // Shows the pools with their teams and each team's record in the phase.
    void fill(const std::vector<TPhasesEntry::PoolShown>& pools);
    // Chooses the pool's line, or, with teams, those teams' lines (the first of them current).
    void choose(int32_t pool, const std::vector<int32_t>& teams);
    // The line of that pool, or nullptr.
    QTreeWidgetItem* poolItem(int32_t pool) const;
    // The teams selected, as team indices, in the order shown.
    std::vector<int32_t> selectedTeams() const;
    // The pool an item stands for or lies in: a pool index, -1 for "Teams in no pool", -2
    // for no item.
    static int32_t poolOf(const QTreeWidgetItem* item);

  protected:
    void dropEvent(QDropEvent* event) override;
};

} // namespace velk
