// Whether the desktop program can open a window here, and what to tell the user if not.
#pragma once

#include "model/status.h"

namespace velk {

// Whether a display (or an explicit Qt platform) is there; the failure is one plain sentence
// saying what is missing and how to run VELK anyway.
Status displayAvailable();

} // namespace velk
