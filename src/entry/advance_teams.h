// Advance Teams: the preview of where every team of a finished phase goes in the next phase
// by its advancement rules, the ties at a cut line and their decisions, and Apply, which
// fills the next phase's pools in one step. Nothing changes before Apply, except a tiebreaker
// game the director schedules (a step of its own, so that Game Entry offers it).
#pragma once

#include "model/tournament.h"
#include "stats/advancement.h"
#include "ui/form.h"
#include "ui/services.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace velk {

class TAdvanceTeams : public ui::Form {
  public:
    // One row of the preview: pool, place, team, where it goes and why.
    struct PreviewRow {
        std::array<std::string, 5> cells;
        bool tied = false; // in a tie at a cut line that is not decided yet
        bool operator==(const PreviewRow&) const = default;
    };

    TAdvanceTeams(Tournament& tournament, Services& services);

    const AdvancePlan& plan() const { return m_plan; }
    const std::vector<PreviewRow>& preview() const { return m_preview; }

    // The decisions, as the buttons make them, for the tie chosen in the list.
    void decide(TieDecision how);
    // The director picks the tied teams best first, one at a time.
    void decideByChoice();
    void scheduleTiebreakerGame();
    // Fills the pools and closes the window with OK; a plan the tournament no longer gives is
    // refused with the reason, and made again.
    void apply();

    // The view shows preview() again.
    std::function<void()> onPreviewChanged;

  private:
    void makePlan();
    void showPlan();
    void enableTieButtons();
    int currentTie() const;
    std::string poolName(int32_t phase, int32_t pool) const;

    Tournament& m_t;
    Services& m_services;
    AdvancePlan m_plan;
    std::vector<PreviewRow> m_preview;
};

} // namespace velk
