/*
 * Watches a folder of room files, imports their games into a tournament file and, with --post,
 * keeps the web pages up to date. watchCommand checks the arguments, opens folder, tournament and
 * records, and hands them to a WatchRun. That object feeds folder entries to RoomWatch, which
 * decides when a file is due; an import is saved through the commit hook, and a successful save
 * sets off a post. once() repeats this until no file is settling, while follow() goes on until it
 * is stopped. The tournament is checked for outside changes before imports, so that another
 * program's save is taken up first.
 */
#include "cli/cli_watch.h"

#include "cli/cli.h"
#include "cli/cli_help.h"
#include "cli/cli_post.h"
#include "cli/cli_report_options.h"

#include "cli/posting_backend.h"
#include "cli/watch_events.h"
#include "watch/page_poster.h"

#include "watch/room_folder.h"
#include "watch/room_watch.h"
#include "watch/watched_tournament.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <mutex>
#include <ostream>
#include <thread>


namespace velk {

namespace {

// The folder is scanned again this often although notifications come: a synced or network
// folder may change without telling.
constexpr int64_t kRescanMilliseconds = 5000;
// Without notifications the scan is the only way.
constexpr int64_t kRescanWithoutNotifications = 1000;
// How long --once waits beyond the settle time for a file that goes on changing.
constexpr int64_t kOnceGraceMilliseconds = 30000;

// The command line after reading. WatchRun keeps a reference to it, so it has to outlive the run.
struct WatchArguments {
    std::string folder;
    std::string file;
    bool once = false;
    WatchOptions options;
    bool post = false;
    bool styleSheet = false; // --style-sheet: the style sheet the file names goes too
    ConnectionOptions connection;
    LivePageOptions pages;
};

// How often --once tries a post that fails before it gives up.
constexpr int kOncePostAttempts = 3;

// "--settle 0.5": seconds, a fraction allowed.
std::optional<int64_t> millisecondsOf(const std::string& text) {
    char* end = nullptr;
    errno = 0;
    const double seconds = std::strtod(text.c_str(), &end);
    // The whole text has to be a number from 0 to 3600: "0.5" gives 500, while "2s" stops at the
    // "s" and is refused, as are "nan" and "inf". errno is cleared above because strtod sets it on
    // a range error and does not reset it.
    if (text.empty() || errno != 0 || end != text.c_str() + text.size() || !std::isfinite(seconds) ||
        seconds < 0 || seconds > 3600)
        return std::nullopt;
    return int64_t(std::llround(seconds * 1000));
}

// Lines said as they happen, each after the time of day, whichever thread says them. The
// names in them come from the rooms' files: control bytes (an escape sequence could rewrite
// the terminal) are shown as '?'.
class Teller {
public:
    explicit Teller(std::ostream& out) : m_out(out) {}
    void say(std::string line) {
        for (char& c : line)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        ::localtime_r(&now, &local);
        char stamp[16];
        std::strftime(stamp, sizeof stamp, "%H:%M:%S ", &local);
        // Only the output is under the lock; the line and the stamp are the caller's own. One
        // insertion chain under it keeps lines of two threads from mixing.
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_out << stamp << line << "\n" << std::flush;
    }

private:
    std::ostream& m_out;
    std::mutex m_mutex;
};

// One watch from its start to its end. The hooks and the poster's callback hold `this`, so the
// object has to stay where it was built. RoomWatch works on the tournament that m_tournament owns,
// and the two are brought together in importDue.
class WatchRun {
public:
    WatchRun(const WatchArguments& args, WatchedTournament tournament, RoomRecords records,
             std::string folder, std::ostream& out, std::ostream& err)
        : m_args(args), m_tournament(std::move(tournament)), m_folder(std::move(folder)),
          m_watch(m_folder, args.options, std::move(records)), m_teller(out), m_err(err) {
        WatchHooks hooks = m_tournament.hooks([this](const WatchEvent& e) {
            for (const std::string& line : e.lines) m_teller.say(line);
        });
        // The pages follow each import once it is saved.
        hooks.commit = [this, save = hooks.commit](const Tournament& t, const std::string& step) {
            const Status saved = save(t, step);
            if (saved.ok() && m_poster) m_poster->post(t);
            m_changed = m_changed || saved.ok();
            return saved;
        };
        m_watch.setHooks(std::move(hooks));
    }

    // Readies the posts: the options, the password. False when there is no password.
    bool readyToPost() {
        // Sets the choice in the loaded tournament, so it is lost at a reload and this method has
        // to run again.
        chooseStyleSheet(m_tournament.tournament(), m_args.styleSheet, m_err);
        // The qualified name is needed: inside the class the plain one finds this method.
        return velk::readyToPost(m_tournament.tournament(), m_args.connection, m_err);
    }
    int once();
    int follow();

private:
    void startPoster() {
        // Dereferences postingSessions(), which watchCommand has checked for null when --post is
        // given.
        m_poster = std::make_unique<PagePoster>(
            *postingSessions(), commandLineQuestions(m_args.connection.acceptNewHostKey, m_err),
            postingManifestPath(m_tournament.path()), m_args.pages,
            [this](const PostEvent& e) { m_teller.say(e.text); });
        m_poster->post(m_tournament.tournament()); // the pages as the server should have them
    }
    // --once: the pages posted now, tried again after a wait while they fail; true when they
    // arrived.
    bool postOnce() {
        PostSchedule schedule;
        for (int attempt = 1;; ++attempt) {
            // A new copy for each attempt, because the call below moves it away. The refresh time
            // is set in the copy, so it does not get into the tournament that is saved.
            Tournament t = m_tournament.tournament();
            t.format.pageRefreshSeconds = m_args.pages.refreshSeconds;
            PostingHooks hooks;
            hooks.questions = commandLineQuestions(m_args.connection.acceptNewHostKey, m_err);
            const PostReport report =
                postChangedPages(std::move(t), postingManifestPath(m_tournament.path()),
                                 *postingSessions(), hooks,
                                 [this](const PostEvent& e) { m_teller.say(e.text); });
            const bool ok = report.outcome == PostingOutcome::Completed;
            // Has to come before retryWait, so that the wait is the one after this attempt.
            schedule.finished(ok, 0);
            // With three attempts there are at most two waits: the third failure is last, and
            // false is returned without another sleep.
            const bool last = ok || attempt >= kOncePostAttempts;
            m_teller.say(report.event.text +
                         (last ? "" : "; tried again in " +
                                          std::to_string(schedule.retryWait() / 1000) + " s"));
            if (last) return ok;
            std::this_thread::sleep_for(std::chrono::milliseconds(schedule.retryWait()));
        }
    }

    void scan(int64_t now) {
        Expected<std::vector<FolderEntry>> entries = scanRoomFolder(m_folder);
        if (!entries.ok()) {
            m_teller.say(entries.error());
            // A folder that cannot be read is not passed on as an empty one; a later scan tries
            // again.
            return;
        }
        m_watch.takeScan(*entries, now);
    }
    // Loads the tournament again when another program saved it, then imports what is due.
    void importDue(int64_t now) {
        std::vector<std::string> notes;
        // Comes before the import, whose save would otherwise overwrite what the other program
        // wrote.
        const Expected<bool> reloaded = m_tournament.reloadIfChanged(notes);
        for (const std::string& note : notes) m_teller.say(note);
        if (!reloaded.ok()) {
            m_teller.say("The tournament file was changed by another program and could not be "
                         "read again: " + reloaded.error() + " Nothing is imported until it can.");
            return;
        }
        if (*reloaded) {
            m_teller.say(m_tournament.path() + " was saved by another program: loaded again.");
            // What the command line gave for posting holds for the file as loaded.
            if (m_args.post) (void)readyToPost();
            // Files that were waiting get another try, since the tournament loaded again may
            // settle what held them up.
            m_watch.retryWaiting();
            if (m_poster) m_poster->post(m_tournament.tournament());
        }
        m_watch.importDue(m_tournament.tournament(), now);
    }
    void sayCounts() {
        const WatchCounts c = m_watch.counts();
        // One file with one game and no trouble gives "1 room file: 1 game imported, 0 need
        // attention".
        m_teller.say(std::to_string(c.files) + (c.files == 1 ? " room file: " : " room files: ") +
                     std::to_string(c.games) + (c.games == 1 ? " game" : " games") +
                     " imported, " + std::to_string(c.attention) +
                     (c.attention == 1 ? " needs" : " need") + " attention");
    }

    const WatchArguments& m_args;
    WatchedTournament m_tournament;
    // Has to stay above m_watch, which is built from it; members are initialized in the order they
    // are declared.
    std::string m_folder;
    RoomWatch m_watch;
    Teller m_teller;
    std::ostream& m_err;
    bool m_changed = false;
    std::unique_ptr<PagePoster> m_poster; // last: its thread goes before the rest
};

// Scans and imports until no file is settling, then reports what was not taken and posts once.
// Status 0 needs both: every file Imported or Present, and the post, if asked for, arrived.
int WatchRun::once() {
    const int64_t start = watchClockNow();
    scan(start);
    for (;;) {
        const int64_t now = watchClockNow();
        importDue(now);
        if (!m_watch.settling()) break;
        // A file that never stops changing must not hold a script for ever: with "--settle 2" the
        // loop ends once 32 seconds have passed since the start.
        if (now - start > m_args.options.settleMilliseconds + kOnceGraceMilliseconds) break;
        const int64_t next = m_watch.nextCheck().value_or(now + 100);
        // At least 1 ms, so that an overdue check does not spin, and at most a second, so that
        // changes are seen soon: a check due in 2500 ms means a sleep of 1000 and a new scan.
        std::this_thread::sleep_for(std::chrono::milliseconds(std::clamp<int64_t>(next - now, 1, 1000)));
        scan(watchClockNow());
    }
    // What keeps the exit status from 0, together at the end for a script's log.
    bool allTaken = true;
    for (const RoomFileView& f : m_watch.files()) {
        if (f.state == RoomState::Imported || f.state == RoomState::Present) continue;
        allTaken = false;
        if (f.state == RoomState::Settling)
            m_teller.say(f.path + ": still being written; it is read at the next watch");
        else
            m_teller.say("needs attention: " + f.path + " (" + roomStateWord(f.state) +
                         "): " + f.detail);
    }
    sayCounts();
    // Stands apart from the return so that the pages are posted even when some file was not taken.
    const bool posted = !m_args.post || postOnce();
    return allTaken && posted ? 0 : 1;
}

// Runs until a stop, which gives 0, or a failed wait, which gives 1. Between waits it imports what
// is due, so a file that has settled is taken without a new notification.
int WatchRun::follow() {
    WatchEvents events(m_folder);
    const int64_t rescanEvery = events.notifies() ? kRescanMilliseconds : kRescanWithoutNotifications;
    if (!events.notifies())
        m_teller.say("The system gives no notifications of this folder; it is scanned every " +
                     std::to_string(rescanEvery / 1000) + " s.");
    // Started before the first import, so that the commit hook finds a poster from then on.
    if (m_args.post) startPoster();
    int64_t now = watchClockNow();
    scan(now);
    int64_t nextScan = now + rescanEvery;
    m_teller.say("Watching " + m_folder + " for room files; Ctrl+C stops.");
    for (;;) {
        importDue(watchClockNow());
        // Read again because the import may have taken long; an old time would make the wait too
        // long.
        now = watchClockNow();
        // The earlier of next scan and next check: with a scan due in 5000 ms and a check in 800,
        // the wait is 800. A time already past is clamped to 0.
        const int64_t wake = std::min(nextScan, m_watch.nextCheck().value_or(nextScan));
        const WatchEvents::Woken woken =
            events.wait(int(std::clamp<int64_t>(wake - now, 0, 60000)));
        if (woken.failed) break;
        if (!woken.stoppedBy.empty()) {
            m_poster.reset(); // a post that runs is cut short; the next watch sends it again
            m_teller.say("Stopped by " + woken.stoppedBy +
                         "; the tournament file is saved as of the last import.");
            sayCounts();
            return 0;
        }
        now = watchClockNow();
        const bool rescan = woken.rescan || now >= nextScan;
        std::vector<std::string> paths = woken.paths;
        std::sort(paths.begin(), paths.end());
        // unique removes neighbours only, hence the sort. A file notified three times in one wake
        // is then looked at once.
        paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
        for (const std::string& path : paths)
            if (isRoomFilePath(path))
                m_watch.takeEntry(path, roomFileEntry(m_folder, path), now, true);
        if (rescan) {
            scan(now);
            // Counted from this scan, so a rescan that came early puts off the regular one.
            nextScan = now + rescanEvery;
        }
    }
    return 1;
}

Expected<WatchArguments> readArguments(const std::vector<std::string>& all) {
    WatchArguments w;
    w.options.roundFromName = false;
    std::vector<std::string> args = all;
    const Expected<ConnectionOptions> connection = takeConnectionOptions(args);
    if (!connection.ok()) return connection.status();
    w.connection = *connection;
    w.styleSheet = takeStyleSheetOption(args);
    // Both take functions remove their words from the copy, so a shorter list means that a posting
    // option was given. The test has to follow both.
    const bool connectionGiven = args.size() != all.size();
    std::vector<std::string> words;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--once") {
            w.once = true;
        } else if (a == "--post") {
            w.post = true;
        } else if (a == "--refresh") {
            const std::optional<int64_t> ms =
                i + 1 < args.size() ? millisecondsOf(args[i + 1]) : std::nullopt;
            // "60" gives 60000 ms and is stored as 60; "0.5" gives 500 and is refused. The limit
            // of 3600 seconds keeps the value within int32_t.
            if (!ms || *ms % 1000 != 0)
                return Status::failure("--refresh needs a whole number of seconds, such as 60");
            w.pages.refreshSeconds = int32_t(*ms / 1000);
            ++i;
        } else if (a == "--round-from-name") {
            w.options.roundFromName = true;
        } else if (a == "--settle") {
            const std::optional<int64_t> ms =
                i + 1 < args.size() ? millisecondsOf(args[i + 1]) : std::nullopt;
            if (!ms) return Status::failure("--settle needs a number of seconds, such as 2");
            w.options.settleMilliseconds = *ms;
            ++i;
        } else if (a.starts_with("--")) {
            return Status::failure("unknown option '" + a + "'");
        } else {
            words.push_back(a);
        }
    }
    if (words.size() != 2) return Status::failure("name the folder and the tournament file");
    // Checked after the loop so that --post may stand anywhere. "--refresh 0" asks for nothing and
    // passes without it.
    if ((connectionGiven || w.pages.refreshSeconds > 0) && !w.post)
        return Status::failure("the posting options go with --post");
    w.folder = words[0];
    w.file = words[1];
    return w;
}

} // namespace

// watch FOLDER FILE.dat [--post] [--round-from-name] [--once] [--settle SECONDS]
//       [--refresh SECONDS] [post's connection options]
int watchCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const Expected<WatchArguments> w = readArguments(args);
    if (!w.ok()) {
        err << "velk-cli watch: " << w.error() << ".\n\n" << commandUsage(args);
        return 2;
    }
    const Expected<std::string> folder = watchedFolderPath(w->folder);
    if (!folder.ok()) {
        err << "velk-cli watch: " << folder.error() << "\n";
        return 1;
    }
    std::vector<std::string> notes;
    Expected<WatchedTournament> tournament = WatchedTournament::open(w->file, notes);
    if (!tournament.ok()) {
        err << tournament.error() << "\n";
        return 1;
    }
    Expected<RoomRecords> records = loadRoomRecords(tournament->recordsPath(), notes);
    // Said before the records are checked, so the notes of opening the tournament are not lost
    // when the records fail.
    for (const std::string& note : notes) err << note << "\n";
    if (!records.ok()) {
        err << "velk-cli watch: " << records.error() << "\n";
        return 1;
    }
    if (w->post && !postingSessions()) {
        err << "velk-cli watch: this velk-cli was built without libcurl and cannot post to the "
               "web. Watch without --post, or with a velk-cli built with libcurl.\n";
        return 1;
    }
    WatchRun run(*w, std::move(*tournament), std::move(*records), *folder, out, err);
    // The password is settled before the watch begins, as the run may go on with nobody at the
    // terminal.
    if (w->post && !run.readyToPost()) return 2;
    return w->once ? run.once() : run.follow();
}

} // namespace velk
