// The tournament options dialog, shown when a new tournament is begun: how the tournament is
// scored and what is tracked. It always opens with the same choices, never the current ones.
#pragma once

#include "model/tournament.h"
#include "ui/services.h"
#include "ui/form.h"

namespace velk {

class TOptionsEntry : public ui::Form {
  public:
    TOptionsEntry();

    // The choices the dialog shows now.
    TournamentOptions options() const;
};

// Shows the dialog modally; on OK applies the choices to the tournament and returns true.
// Cancel, or closing it without either button, changes nothing.
bool editTournamentOptions(Tournament& tournament, Services& services);

} // namespace velk
