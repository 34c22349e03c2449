/*
 * Looks only at three environment variables and contacts no display, so a variable naming a dead
 * display still passes.
 */
#include "display_check.h"

#include <cstdlib>

namespace velk {

namespace {
bool isSet(const char* name) {
    // Set but empty counts as unset: DISPLAY="" with the other two absent gives the failure.
    const char* value = std::getenv(name);
    return value && *value;
}
} // namespace

Status displayAvailable() {
    if (isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || isSet("QT_QPA_PLATFORM")) return {};
    return Status::failure("VELK needs a graphical display, and none was found (DISPLAY and "
                           "WAYLAND_DISPLAY are not set): start it from a desktop session, or "
                           "without one run it under a virtual display with `xvfb-run -a "
                           "./build/release/velk`.");
}

} // namespace velk
