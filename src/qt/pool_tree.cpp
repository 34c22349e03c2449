/*
 * Builds the pool tree from the tournament and turns rows back into indices. Pools are top-level
 * rows and teams their children; fill stores an index in each row's data, and poolOf and
 * selectedTeams read it back. dropEvent uses both to hand a drop to onDrop as plain numbers, which
 * stay usable after the rows themselves are gone.
 */
#include "pool_tree.h"

#include "form_binding.h"
#include "stats/phase_standings.h"

#include <QDropEvent>

#include <map>

namespace velk {

namespace {

// "3-1", or "3-1-1" with ties.
QString recordText(const Standings& s) {
    QString text = QString("%1-%2").arg(figureW(s)).arg(figureL(s));
    if (figureT(s) > 0) text += QString("-%1").arg(figureT(s));
    return text;
}

} // namespace

void TPoolTree::fill(const Tournament& t, int32_t phase) {
    // Deletes every row along with its selection, so item pointers from before the call are dead.
    // It comes before the range check, so a phase out of range leaves the tree empty.
    clear();
    if (phase >= 0 && size_t(phase) < t.phases.size()) {
        const Phase& p = t.phases[size_t(phase)];
        std::map<int32_t, QString> records;
        for (const PoolStandings& table : computePhaseStandings(t, phase))
            for (const Standings& s : table.standings)
                records[s.teamIndex] = recordText(s);
        auto addTeam = [&](QTreeWidgetItem* parent, int32_t team) {
            // A team with no standing in this phase gets an empty record, since looking up a
            // missing key in the map adds an empty string.
            auto* item = new QTreeWidgetItem(parent, {shownText(t.teamName(team)), records[team]});
            item->setData(0, kTeamRole, team);
            item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled |
                           Qt::ItemNeverHasChildren);
        };
        // Marks the teams seen in some pool; the rest go under the last row. With four teams and
        // pools holding 0 and 2, teams 1 and 3 end up there.
        std::vector<bool> placed(t.teams.size(), false);
        for (size_t k = 0; k < p.pools.size(); ++k) {
            const PhasePool& pool = p.pools[k];
            auto* item = new QTreeWidgetItem(this, {shownText(pool.name),
                                                      QString("position %1").arg(pool.position)});
            item->setData(0, kPoolRole, int(k));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled |
                           Qt::ItemIsEditable);
            for (const int32_t team : pool.teams) {
                if (!t.hasTeam(team)) continue;
                placed[size_t(team)] = true;
                addTeam(item, team);
            }
        }
        auto* none = new QTreeWidgetItem(this, {"Teams in no pool", ""});
        none->setData(0, kPoolRole, kNoPool);
        // Takes drops like a pool, but is not editable, as there is no pool behind it to rename.
        none->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled);
        QFont italic = none->font(0);
        italic.setItalic(true);
        none->setFont(0, italic);
        for (size_t team = 0; team < placed.size(); ++team)
            if (!placed[team]) addTeam(none, int32_t(team));
        expandAll();
        resizeColumnToContents(1);
    }
}

int32_t TPoolTree::poolOf(const QTreeWidgetItem* item) {
    if (!item) return kNoItem;
    if (item->parent()) item = item->parent();
    return item->data(0, kPoolRole).toInt();
}

std::vector<int32_t> TPoolTree::selectedTeams() const {
    std::vector<int32_t> teams;
    // Selected pool rows are skipped: they carry no team index, and the missing value would read
    // as 0, which is a real team.
    for (QTreeWidgetItemIterator it(const_cast<TPoolTree*>(this)); *it; ++it)
        if ((*it)->isSelected() && (*it)->parent()) teams.push_back((*it)->data(0, kTeamRole).toInt());
    return teams;
}

void TPoolTree::dropEvent(QDropEvent* event) {
    const int32_t pool = poolOf(itemAt(event->position().toPoint()));
    const std::vector<int32_t> teams = selectedTeams();
    // The window moves the teams and rebuilds the tree; the view must not move rows itself.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    if (pool == kNoItem || teams.empty() || !onDrop) return;
    // Queued so that onDrop runs after this event has returned; rebuilding the tree here would
    // delete rows the view is still using. The lambda holds its own copy of the teams.
    QMetaObject::invokeMethod(this, [this, teams, pool] { onDrop(teams, pool); },
                              Qt::QueuedConnection);
}

} // namespace velk
