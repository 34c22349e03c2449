// Rebuilding the frame's entry windows after the tournament was replaced or its divisions
// switch changed: uncommitted edits in the old windows are dropped on purpose.
#pragma once

#include "model/tournament.h"
#include "ui/services.h"

namespace velk {

// Opens game entry, roster entry and, when the tournament uses divisions, the divisions
// window, in that order. Each reads the tournament as it is now.
void openEntryWindows(const Tournament& tournament, Services& services);

// Closes every child window, then opens the entry windows.
void reopenWindows(const Tournament& tournament, Services& services);

} // namespace velk
