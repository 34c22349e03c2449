// The roster entry window: one team at a time, its name, players, division and exhibition
// flag, written back into the tournament whenever the user moves to another team.
#pragma once

#include "model/tournament.h"
#include "ui/services.h"
#include "ui/form.h"

namespace velk {

inline constexpr const char* kCannotDeleteTeam =
    "You cannot delete a team once games have been entered";

class TRosterEntry : public ui::Form {
  public:
    // Builds the window and runs FormCreate, which shows team 0.
    TRosterEntry(Tournament& tournament, Services& services);

    void FormCreate();
    void FormActivate();
    void showCurrentTeam();
    void storeCurrentTeam();
    void NextClick();
    void PreviousClick();
    void DeleteTeamButtonClick();

  private:
    void applyDivisionsSwitch();

    Tournament& m_t;
    Services& m_services;
};

// Pads or trims the per-team division and exhibition lists to one entry per team, so that
// an entry always belongs to the team at the same index.
void keepPerTeamListsParallel(Tournament& t);

} // namespace velk
