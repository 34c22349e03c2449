#include "cli/watch_events.h"

#include <atomic>
#include <chrono>
#include <thread>

#include <windows.h>

namespace velk {

namespace {

// Set by the console's Ctrl+C, Ctrl+Break or close; read by wait().
std::atomic<bool> g_stopped{false};

BOOL WINAPI onConsoleStop(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT)
        return FALSE;
    g_stopped = true;
    return TRUE; // held: the watch stops between two imports
}

} // namespace

struct WatchEvents::Impl {};

WatchEvents::WatchEvents(const std::string&) : m_impl(std::make_unique<Impl>()) {
    g_stopped = false;
    ::SetConsoleCtrlHandler(onConsoleStop, TRUE);
}

WatchEvents::~WatchEvents() { ::SetConsoleCtrlHandler(onConsoleStop, FALSE); }

// The folder is scanned instead: a synced folder's changes are not always told anyway.
bool WatchEvents::notifies() const { return false; }

WatchEvents::Woken WatchEvents::wait(int timeoutMilliseconds) {
    Woken woken;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    while (!g_stopped && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (g_stopped) woken.stoppedBy = "Ctrl+C";
    return woken;
}

} // namespace velk
