// Rebuilding the frame's entry windows after the tournament was replaced or its divisions
// switch changed: uncommitted edits in the old windows are dropped on purpose.
#pragma once

#include "model/tournament.h"
#include "shell/services.h"

namespace velk {

// Closes every child window, then opens game entry, roster entry and, when the tournament
// uses divisions, the divisions window, in that order.
void reopenWindows(const Tournament& tournament, Services& services);

} // namespace velk
