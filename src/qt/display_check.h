// Whether the desktop program can open a window here, and what to tell the user if not.
#pragma once

#include <optional>
#include <string>

namespace velk {

// nullopt when a display (or an explicit Qt platform) is there; otherwise one plain
// sentence saying what is missing and how to run VELK anyway.
std::optional<std::string> missingDisplayMessage();

} // namespace velk
