// What velk-cli watch waits for: a stop (Ctrl+C, SIGTERM), the system's word of files that
// changed in the watched folder or its subfolders, or its time running out. One file for each
// system: inotify and a signal descriptor where there are, the time alone elsewhere.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace velk {

class WatchEvents {
public:
    // From now until the object goes, a stop is held for wait() rather than ending the program
    // at once, so that it never falls in the middle of a save.
    explicit WatchEvents(const std::string& folder);
    ~WatchEvents();
    WatchEvents(const WatchEvents&) = delete;
    WatchEvents& operator=(const WatchEvents&) = delete;

    // Whether the system tells of changes in the folder; without, only scans find them.
    bool notifies() const;

    struct Woken {
        std::string stoppedBy;          // "Ctrl+C" or "SIGTERM"; empty when not stopped
        std::vector<std::string> paths; // changed files, relative to the folder
        bool rescan = false;            // the folder needs a whole scan (a folder came or went)
        bool failed = false;            // waiting itself failed
    };
    // Waits at most timeoutMilliseconds for a stop or changes.
    Woken wait(int timeoutMilliseconds);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace velk
