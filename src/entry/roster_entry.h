// The roster entry window: one team at a time, its name, players, division and exhibition
// flag, written back into the tournament whenever the user moves to another team.
#pragma once

#include "model/tournament.h"
#include "ui/form.h"
#include "ui/pending_edits.h"
#include "ui/services.h"

#include <string>
#include <vector>

namespace velk {

inline constexpr const char* kCannotDeleteTeam =
    "You cannot delete a team once games have been entered";
inline constexpr const char* kIncompleteTeamNote =
    "The team being typed in Roster Entry has no name and will not be saved.";

class TRosterEntry : public ui::Form, public PendingEdits {
  public:
    // Builds the window and runs FormCreate, which shows team 0.
    TRosterEntry(Tournament& tournament, Services& services);

    void FormCreate();
    // Coming back to the window shows the tournament's team again, unless something typed
    // could not be stored when the window was left: that stays on screen.
    void FormActivate();
    // Leaving the window stores a complete team, as Next would.
    void FormDeactivate();
    void showCurrentTeam();
    // Stores the team shown; false when the user declined removing a player who has lines
    // in games (then nothing changed).
    bool storeCurrentTeam();
    void NextClick();
    void PreviousClick();
    void DeleteTeamButtonClick();

    State pendingState() const override;
    bool storePending() override;
    void copyPendingInto(Tournament& copy) const override;
    std::string incompleteNote() const override { return kIncompleteTeamNote; }
    std::string windowName() const override { return caption(); }
    void showStored() override;

  private:
    // The team as the window shows it.
    struct TeamOnScreen {
        std::string name;
        std::vector<std::string> players;
        int32_t exhibition = 0;
        int32_t division = -1;
        bool operator==(const TeamOnScreen&) const = default;
    };
    TeamOnScreen teamOnScreen() const;
    // Writes the team into t; newIndexOfOld (from the roster lines) moves the game rows.
    void writeTeam(Tournament& t, TeamOnScreen team, const std::vector<int32_t>& newIndexOfOld) const;
    void applyDivisionsSwitch();

    Tournament& m_t;
    Services& m_services;
    TeamOnScreen m_shown; // right after the team was shown
};

// Pads or trims the per-team division and exhibition lists to one entry per team, so that
// an entry always belongs to the team at the same index.
void keepPerTeamListsParallel(Tournament& t);

} // namespace velk
