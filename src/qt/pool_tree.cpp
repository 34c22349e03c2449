/*
 * Builds a two-level tree from the form's pools and translates lines back into pool and team
 * indices. Top-level lines are pools and their children are teams; the index stored in each line
 * is its only tie to the form. A drop is reported through onDrop and changes no line here; the new
 * state arrives with the next fill.
 */
#include "pool_tree.h"

#include "form_binding.h"

#include <QDropEvent>

#include <algorithm>

namespace velk {

// clear() deletes every item, so no item pointer may be kept across a call. It can also change the
// selection, and the caller has to ignore the signals that sends.
void TPoolTree::fill(const std::vector<TPhasesEntry::PoolShown>& pools) {
    clear();
    for (const TPhasesEntry::PoolShown& pool : pools) {
        auto* item = new QTreeWidgetItem(this, {shownText(pool.name), shownText(pool.position)});
        item->setData(0, kPoolRole, int(pool.pool));
        // This line takes drops, which is how a team leaves its pool, but it cannot be renamed.
        if (pool.pool == kNoPool) {
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled);
            QFont italic = item->font(0);
            italic.setItalic(true);
            item->setFont(0, italic);
        } else {
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled |
                           Qt::ItemIsEditable);
        }
        for (const TPhasesEntry::PoolTeam& team : pool.teams) {
            auto* line = new QTreeWidgetItem(item, {shownText(team.name), shownText(team.record)});
            line->setData(0, kTeamRole, int(team.team));
            line->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
            line->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled |
                           Qt::ItemNeverHasChildren);
        }
    }
    if (!pools.empty()) {
        // Expanding comes first, because the column is measured by the lines in view and the
        // records stand on the team lines.
        expandAll();
        resizeColumnToContents(1);
    }
}

QTreeWidgetItem* TPoolTree::poolItem(int32_t pool) const {
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (poolOf(topLevelItem(i)) == pool) return topLevelItem(i);
    return nullptr;
}

void TPoolTree::choose(int32_t pool, const std::vector<int32_t>& teams) {
    clearSelection();
    if (teams.empty()) {
        // A negative pool index leaves nothing selected.
        if (QTreeWidgetItem* item = pool >= 0 ? poolItem(pool) : nullptr) setCurrentItem(item);
        return;
    }
    bool first = true;
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        // Pool lines hold no team index; reading one would give 0 and pass for team 0.
        if (!(*it)->parent()) continue;
        const int32_t team = (*it)->data(0, kTeamRole).toInt();
        if (std::find(teams.begin(), teams.end(), team) == teams.end()) continue;
        // NoUpdate makes the line current without touching the selection. With teams {4, 7} and 7
        // shown first, 7 becomes current and both end up selected.
        if (first) setCurrentItem(*it, 0, QItemSelectionModel::NoUpdate);
        (*it)->setSelected(true);
        first = false;
    }
}

int32_t TPoolTree::poolOf(const QTreeWidgetItem* item) {
    if (!item) return kNoItem;
    // The tree has two levels, so one step up from a team reaches its pool. A drop on a team thus
    // counts as a drop on its pool.
    if (item->parent()) item = item->parent();
    return item->data(0, kPoolRole).toInt();
}

std::vector<int32_t> TPoolTree::selectedTeams() const {
    std::vector<int32_t> teams;
    // The iterator takes a non-const tree, hence the cast; the loop only reads.
    for (QTreeWidgetItemIterator it(const_cast<TPoolTree*>(this)); *it; ++it)
        if ((*it)->isSelected() && (*it)->parent())
            teams.push_back((*it)->data(0, kTeamRole).toInt());
    return teams;
}

void TPoolTree::dropEvent(QDropEvent* event) {
    const int32_t pool = poolOf(itemAt(event->position().toPoint()));
    const std::vector<int32_t> teams = selectedTeams();
    // The window moves the teams and rebuilds the tree; the view must not move rows itself.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // A drop on blank space has no item under it and ends here.
    if (pool == kNoItem || teams.empty() || !onDrop) return;
    // Posted, so that the drag is over before the tree is rebuilt; the call lapses if the tree is
    // destroyed first.
    QMetaObject::invokeMethod(this, [this, teams, pool] { onDrop(teams, pool); },
                              Qt::QueuedConnection);
}

} // namespace velk
