// The pages that follow the day: after each import the report set is written anew and posted,
// only the pages whose bytes changed (posting/posting_manifest.h). The posts run on a thread
// of their own, one at a time, so that a slow or failing server never holds up the imports: a
// change that comes while a post runs is posted after it, the latest tournament only, and a
// failed post is tried again after a wait that doubles (PostSchedule).
#pragma once

#include "model/tournament.h"
#include "posting/posting_manifest.h"
#include "posting/web_posting.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace velk {

// When the next post runs, on the caller's clock (milliseconds): at once after a change, and
// after a failure when the wait is over: 5 s after the first, doubling up to 5 minutes. A
// post that succeeds ends the waits.
class PostSchedule {
public:
    static constexpr int64_t kFirstRetry = 5000;
    static constexpr int64_t kLongestRetry = 300000;

    void changed(int64_t now);
    // When the next post is due; none while nothing is to post or a post runs.
    std::optional<int64_t> next() const;
    void started();
    void finished(bool succeeded, int64_t now);
    int failures() const { return m_failures; }
    // The wait after the failures so far.
    int64_t retryWait() const;

private:
    bool m_pending = false; // something to post
    bool m_running = false;
    int m_failures = 0;
    int64_t m_due = 0;
};

// One line about a post, for the watch's output.
struct PostEvent {
    std::string text;
    bool failed = false;
};

// What the pages a post writes carry besides the tournament: the automatic refresh (seconds,
// 0 for none).
struct LivePageOptions {
    int32_t refreshSeconds = 0;
};

struct PostReport {
    PostingOutcome outcome = PostingOutcome::Completed;
    PostEvent event; // "posted: 6 of 8 files sent (...)", or why the post failed
};

// Posts a tournament's pages with a manifest kept in manifestPath: loaded first, written after
// the post whatever became of it (what could not be done with it is told).
PostReport postChangedPages(Tournament t, const std::string& manifestPath,
                            const FtpSessionFactory& openSession, const PostingHooks& base,
                            const std::function<void(const PostEvent&)>& tell);

class PagePoster {
public:
    // The posts use the sessions of openSession with `questions` (asked on the poster's
    // thread: answers must not need the screen), the manifest at manifestPath, and tell
    // what happens (on the poster's thread).
    PagePoster(FtpSessionFactory openSession, ConnectionQuestions questions,
               std::string manifestPath, LivePageOptions options,
               std::function<void(const PostEvent&)> tell);
    // Stops: a post that runs is cancelled, one that waits is dropped.
    ~PagePoster();
    PagePoster(const PagePoster&) = delete;
    PagePoster& operator=(const PagePoster&) = delete;

    // The tournament as it now is, to be posted: it takes the place of one that waits.
    void post(const Tournament& t);
    // Whether a post runs or waits (for its turn or for a retry).
    bool busy() const;
    // Waits until nothing runs or waits for its turn, at most `milliseconds`; a post that
    // waits for a retry counts as done. True when nothing is left to run.
    bool waitUntilIdle(int64_t milliseconds);
    int failures() const;

private:
    void run();

    FtpSessionFactory m_openSession;
    ConnectionQuestions m_questions;
    std::string m_manifestPath;
    LivePageOptions m_options;
    std::function<void(const PostEvent&)> m_tell;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<Tournament> m_waiting; // the tournament to post next
    PostSchedule m_schedule;
    bool m_stopping = false;
    bool m_running = false;
    std::thread m_thread; // last: starts once the rest is ready
};

} // namespace velk
