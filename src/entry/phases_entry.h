// The Phases window: the tournament's phases (prelims, playoffs, finals) in order of play,
// and for the phase chosen its name, kind, rounds, carry-over switch and pools with their
// teams, each team with its record in the phase so far. Teams move between pools by the Move
// Team box, by Ctrl+Up and Ctrl+Down, or by being dropped on a pool. Every edit is one step
// of the history; the frame refreshes the window after every change (an undo too).
#pragma once

#include "model/tournament.h"
#include "ui/form.h"
#include "ui/services.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace velk {

class TPhasesEntry : public ui::Form {
  public:
    // Where a pool index is asked for: the teams in no pool (or no pool chosen at all).
    static constexpr int32_t kNoPool = -1;

    // The pool tree: the pools of the phase chosen with their teams, the teams in no pool last.
    struct PoolTeam {
        int32_t team = -1;
        std::string name;
        std::string record; // in the phase so far: "3-1", or "3-1-1" with ties
        bool operator==(const PoolTeam&) const = default;
    };
    struct PoolShown {
        int32_t pool = kNoPool;
        std::string name;
        std::string position; // "position 2"; empty for the teams in no pool
        std::vector<PoolTeam> teams;
        bool operator==(const PoolShown&) const = default;
    };

    TPhasesEntry(Tournament& tournament, Services& services);

    // Reads the tournament again; the chosen phase, pool and teams stay chosen, and a name
    // being typed is not overwritten.
    void refresh();
    int32_t currentPhase() const;
    // Shows that phase, as a click in the list does.
    void choosePhase(int32_t phase);

    const std::vector<PoolShown>& pools() const { return m_pools; }
    // The pool of the tree's current line (its own or its team's), or kNoPool.
    int32_t currentPool() const { return m_pool; }
    // The teams chosen in the tree, in the order shown.
    const std::vector<int32_t>& selectedTeams() const { return m_teams; }
    // What the user chose in the tree.
    void treeChosen(int32_t pool, std::vector<int32_t> teams);
    // Chooses those of these teams the tree shows, the first of them current.
    void selectTeams(const std::vector<int32_t>& teams);

    // The edits, as the buttons, keys and drops make them.
    void addPhase();
    void deletePhase();
    void movePhaseBy(int delta);
    void addPool();
    void deletePool();
    void movePoolBy(int delta);
    // A pool's name as typed in the tree; an empty one, or one the file could not hold,
    // leaves the pool its name.
    void renamePool(int32_t pool, const std::string& typed);
    // Moves the teams to a pool of the phase chosen; kNoPool: to no pool.
    void moveTeams(std::vector<int32_t> teams, int32_t pool);
    // Ctrl+Up and Ctrl+Down: the teams chosen to the pool above or below ("no pool" is
    // below the last); with no team chosen, the pool chosen up or down.
    void moveSelectionBy(int delta);

    // What the view does: the tree shows pools() again with currentPool() and selectedTeams()
    // chosen; the editor of a pool's name opens (after Add Pool, and for Rename Pool).
    std::function<void()> onTreeChanged;
    std::function<void(int32_t pool)> onEditPoolName;

  private:
    void showPhase();
    void showPhaseFields();
    void fillPools();
    void fillMoveTargets();
    void chooseTeams(const std::vector<int32_t>& teams);
    void choosePool(int32_t pool);
    void enableButtons();
    void treeChanged();
    // Makes one edit and records it as the step `step`.
    void edit(const std::string& step, const std::function<void()>& change);
    bool fitsTheFile(const std::string& name);
    void renamePhase();
    void setKind();
    void setRounds();
    void setCarryOver();
    void setTiebreakersInRecords();
    int32_t moveTarget() const;
    std::string phaseName(int32_t phase) const;
    std::string poolName(int32_t pool) const;

    Tournament& m_t;
    Services& m_services;
    bool m_filling = false;   // the window shows the tournament: no edit of it
    bool m_nameTyped = false; // the name box holds what the user typed, not yet stored
    std::vector<PoolShown> m_pools;
    int32_t m_pool = kNoPool;
    std::vector<int32_t> m_teams;
};

} // namespace velk
