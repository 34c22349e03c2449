/*
 * Waits on two descriptors at once, one for stop signals and one for inotify, with a timeout.
 * WatchEvents::wait polls both, reports a stop ahead of changes, and otherwise lets the notifier
 * drain its queue into the result. The notifier keeps a map from watch descriptor to subfolder,
 * which turns the bare names in events into paths relative to the watched folder. Both descriptors
 * are non-blocking, so only poll ever waits.
 */
#include "cli/watch_events.h"

#include "watch/room_folder.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <map>

#include <poll.h>
#include <pthread.h>
#include <sys/inotify.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace velk {

namespace {

// inotify on the folder and its subfolders: the paths of the room files it names, and
// whether the folder needs a whole scan (a folder came or went, the queue ran over).
class FolderNotifier {
public:
    explicit FolderNotifier(const std::string& folder) : m_folder(folder) {
        m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd >= 0) addTree("");
    }
    ~FolderNotifier() {
        if (m_fd >= 0) ::close(m_fd);
    }
    FolderNotifier(const FolderNotifier&) = delete;
    FolderNotifier& operator=(const FolderNotifier&) = delete;

    int fd() const { return m_fd; }

    // Appends to paths and only ever raises rescan. One save can bring several events, so the same
    // path may appear more than once, and files deleted or moved away are named too.
    void read(std::vector<std::string>& paths, bool& rescan) {
        alignas(inotify_event) char buffer[16384];
        for (;;) {
            const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
            // With a non-blocking descriptor, an emptied queue ends the loop here as a failed
            // read.
            if (got <= 0) return;
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                // Events vary in length: len counts the name with its padding, so a 16-byte header
                // with a len of 16 puts the next event 32 bytes on. The step comes before the
                // continues below, which would otherwise loop on one event.
                at += ssize_t(sizeof(inotify_event) + event->len);
                // Tested before the lookup, because an overflow event carries descriptor -1 and
                // would be dropped as unknown.
                if (event->mask & IN_Q_OVERFLOW) {
                    rescan = true;
                    continue;
                }
                const auto dir = m_folders.find(event->wd);
                if (dir == m_folders.end()) continue;
                const std::string name = event->len > 0 ? std::string(event->name) : "";
                const std::string path = dir->second.empty() ? name : dir->second + "/" + name;
                if (event->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF)) {
                    // The kernel has already removed this watch, so its descriptor must not stay
                    // in the map. A folder that only moved keeps its entry.
                    if (event->mask & IN_IGNORED) m_folders.erase(dir);
                    rescan = true;
                } else if (event->mask & IN_ISDIR) {
                    // Files may have been written into the new folder before its watch existed. No
                    // event tells of them, so the rescan is needed as well as the watch.
                    if (event->mask & (IN_CREATE | IN_MOVED_TO)) addTree(path);
                    rescan = true;
                } else if (!name.empty()) {
                    paths.push_back(path);
                }
            }
        }
    }

private:
    void addTree(const std::string& below) {
        const std::string full = below.empty() ? m_folder : m_folder + "/" + below;
        // The watch is set before the subfolders are listed, so a folder made in between is either
        // listed or told of by an event.
        const int wd = ::inotify_add_watch(m_fd, full.c_str(),
                                           IN_CLOSE_WRITE | IN_MODIFY | IN_ATTRIB | IN_CREATE |
                                               IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                               IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR |
                                               IN_DONT_FOLLOW | IN_EXCL_UNLINK);
        if (wd < 0) return;
        // inotify returns the same descriptor for a folder it already watches, so a folder renamed
        // inside the tree gets its new path here.
        m_folders[wd] = below;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(full, error)) {
            const std::string name = entry.path().filename().string();
            if (entry.is_symlink(error) || !entry.is_directory(error) || name.empty() ||
                name.front() == '.' || name.front() == '~')
                continue;
            // Counts the levels of below by its slashes: "a/b" has one and counts as 2, so under a
            // limit of 2 its subfolders would be left out.
            if (std::count(below.begin(), below.end(), '/') + 1 >= kDeepestRoomFolder) continue;
            addTree(below.empty() ? name : below + "/" + name);
        }
    }

    std::string m_folder;
    int m_fd = -1;
    std::map<int, std::string> m_folders; // watch descriptor to the folder below the watched one
};

// SIGINT and SIGTERM as a descriptor to wait on, held from their usual handling while the
// watch runs, so that a stop never falls in the middle of a save.
class StopSignals {
public:
    // The signals are blocked before the descriptor is made, since a signal left unblocked would
    // take its usual action instead of waiting to be read. The mask covers the calling thread and
    // threads it starts later.
    StopSignals() {
        sigemptyset(&m_set);
        sigaddset(&m_set, SIGINT);
        sigaddset(&m_set, SIGTERM);
        ::pthread_sigmask(SIG_BLOCK, &m_set, &m_previous);
        m_fd = ::signalfd(-1, &m_set, SFD_NONBLOCK | SFD_CLOEXEC);
    }
    // A stop still pending when the old mask returns takes its usual effect then, unless that mask
    // blocked it too.
    ~StopSignals() {
        if (m_fd >= 0) ::close(m_fd);
        ::pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    int fd() const { return m_fd; }
    // The signal that came; 0 for none.
    int taken() {
        signalfd_siginfo info{};
        return ::read(m_fd, &info, sizeof info) == ssize_t(sizeof info) ? int(info.ssi_signo) : 0;
    }

private:
    sigset_t m_set;
    sigset_t m_previous;
    int m_fd = -1;
};

} // namespace

// Members are destroyed in reverse order, so the folder watch closes while the signals are still
// held.
struct WatchEvents::Impl {
    explicit Impl(const std::string& folder) : notifier(folder) {}
    StopSignals signals; // first: the signals are held before the folder is watched
    FolderNotifier notifier;
};

WatchEvents::WatchEvents(const std::string& folder) : m_impl(std::make_unique<Impl>(folder)) {}
WatchEvents::~WatchEvents() = default;

bool WatchEvents::notifies() const { return m_impl->notifier.fd() >= 0; }

WatchEvents::Woken WatchEvents::wait(int timeoutMilliseconds) {
    Woken woken;
    pollfd fds[2] = {{m_impl->signals.fd(), POLLIN, 0}, {m_impl->notifier.fd(), POLLIN, 0}};
    // An interrupted poll is no failure: revents are still zero, so the result comes back empty,
    // as after a timeout.
    if (::poll(fds, notifies() ? 2 : 1, timeoutMilliseconds) < 0 && errno != EINTR) {
        woken.failed = true;
        return woken;
    }
    if (fds[0].revents & POLLIN) {
        const int signal = m_impl->signals.taken();
        if (signal != 0) {
            woken.stoppedBy = signal == SIGINT ? "Ctrl+C" : "SIGTERM";
            // Changes that arrived along with the stop are left unread.
            return woken;
        }
    }
    if (notifies() && (fds[1].revents & POLLIN)) m_impl->notifier.read(woken.paths, woken.rescan);
    return woken;
}

} // namespace velk
