/*
 * Posts the latest tournament's pages from a background thread, one post at a time. The caller
 * leaves a copy in m_waiting and marks the schedule changed; the thread takes both, posts without
 * the lock, then reports the outcome to the schedule, which sets when the next post is due. State
 * that changes after construction is guarded by m_mutex, and a single condition variable wakes
 * both the thread and those who wait for it to fall idle.
 */
#include "watch/page_poster.h"

#include "watch/room_watch.h"

#include <algorithm>
#include <chrono>

namespace velk {

void PostSchedule::changed(int64_t now) {
    // started() clears m_pending, so the first change during a post sets a fresh due time. If that
    // post succeeds, the change goes out at once; if it fails, finished() moves it to the retry.
    if (!m_pending) m_due = now;
    // A change after a failure waits for the retry: the server is not there yet.
    if (m_failures == 0) m_due = std::min(m_due, now);
    m_pending = true;
}

std::optional<int64_t> PostSchedule::next() const {
    if (!m_pending || m_running) return std::nullopt;
    return m_due;
}

void PostSchedule::started() {
    m_running = true;
    m_pending = false;
}

void PostSchedule::finished(bool succeeded, int64_t now) {
    m_running = false;
    if (succeeded) {
        m_failures = 0;
        return;
    }
    ++m_failures;
    m_pending = true;
    m_due = now + retryWait();
}

int64_t PostSchedule::retryWait() const {
    int64_t wait = kFirstRetry;
    // One failure gives 5000, two give 10000, six give 160000, and seven reach 320000, which is
    // cut to 300000. The bound in the loop also keeps a long run of failures from overflowing the
    // doubling.
    for (int i = 1; i < m_failures && wait < kLongestRetry; ++i) wait *= 2;
    return std::min(wait, kLongestRetry);
}

PostReport postChangedPages(Tournament t, const std::string& manifestPath,
                            const FtpSessionFactory& openSession, const PostingHooks& base,
                            const std::function<void(const PostEvent&)>& tell) {
    Expected<PostingManifest> manifest = loadPostingManifest(manifestPath);
    if (!manifest.ok()) {
        // Without it every page is sent, and a good one is written afterwards.
        tell({manifest.error() + " Every page is sent.", false});
        manifest = PostingManifest{};
    }
    std::string failure;
    std::string closing;
    PostingHooks hooks = base;
    // Of the ordinary messages the first is kept, of the closing ones the last. Both are filled in
    // while postToWeb runs and make up the report's text when the post does not complete.
    hooks.show = [&](const PostingMessage& m) {
        if (m.closing) closing = m.text;
        else if (failure.empty())
            failure = m.text + (m.detail.empty() ? "" : " (" + m.detail + ")");
    };
    PostReport report;
    report.outcome = postToWeb(t, "", openSession, hooks, &*manifest);
    // Saved before the outcome is looked at, so a post that broke off leaves its manifest too. A
    // save that fails is told but does not change the outcome.
    if (const Status kept = savePostingManifest(manifestPath, *manifest); !kept.ok())
        tell({"the list of posted pages could not be kept: " + kept.error, true});
    if (report.outcome == PostingOutcome::Completed) {
        report.event.text = manifest->last.sent == 0
                                ? std::string("posted: every page on the server is up to date")
                                : "posted: " + postingTallyText(manifest->last);
        return report;
    }
    std::string text = "post failed: " + (failure.empty() ? closing : failure);
    if (!closing.empty() && !failure.empty() && closing != failure) text += "; " + closing;
    if (manifest->last.sent > 0) text += "; " + postingTallyText(manifest->last);
    report.event = {text, true};
    return report;
}

PagePoster::PagePoster(FtpSessionFactory openSession, ConnectionQuestions questions,
                       std::string manifestPath, LivePageOptions options,
                       std::function<void(const PostEvent&)> tell)
    : m_openSession(std::move(openSession)), m_questions(std::move(questions)),
      m_manifestPath(std::move(manifestPath)), m_options(options), m_tell(std::move(tell)),
      m_thread([this] { run(); }) {}

// The join waits until a running post notices hooks.cancelled and returns. A thread cannot join
// itself, so m_tell must never destroy the poster.
PagePoster::~PagePoster() {
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void PagePoster::post(const Tournament& t) {
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_waiting = t;
        m_schedule.changed(watchClockNow());
    }
    m_wake.notify_all();
}

bool PagePoster::busy() const {
    const std::lock_guard<std::mutex> lock(m_mutex);
    // The schedule names no next time while a post runs, so m_running has to be asked as well.
    return m_running || m_schedule.next().has_value();
}

int PagePoster::failures() const {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_schedule.failures();
}

bool PagePoster::waitUntilIdle(int64_t milliseconds) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_wake.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] {
        const std::optional<int64_t> next = m_schedule.next();
        return !m_running && (!next || m_schedule.failures() > 0);
    });
}

void PagePoster::run() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        if (m_stopping) return;
        const std::optional<int64_t> next = m_schedule.next();
        const int64_t now = watchClockNow();
        if (!next || !m_waiting) {
            m_wake.wait(lock);
            continue;
        }
        if (*next > now) {
            m_wake.wait_for(lock, std::chrono::milliseconds(*next - now));
            continue;
        }
        Tournament t = std::move(*m_waiting);
        m_waiting.reset();
        m_schedule.started();
        m_running = true;
        // The lock must be free during the post: hooks.cancelled takes the same mutex and would
        // deadlock, and post() would be held up.
        lock.unlock();

        t.format.pageRefreshSeconds = m_options.refreshSeconds;
        PostingHooks hooks;
        hooks.questions = m_questions;
        hooks.cancelled = [this] {
            const std::lock_guard<std::mutex> stopping(m_mutex);
            return m_stopping;
        };
        const Tournament posted = t;
        PostReport report =
            postChangedPages(std::move(t), m_manifestPath, m_openSession, hooks, m_tell);
        const bool succeeded = report.outcome == PostingOutcome::Completed;

        lock.lock();
        m_running = false;
        if (report.outcome == PostingOutcome::Cancelled) return;
        // A failed post is tried again with the newest tournament there is.
        if (!succeeded && !m_waiting) m_waiting = posted;
        m_schedule.finished(succeeded, watchClockNow());
        // finished() has already counted this failure, so the wait named is the one that now
        // applies: 5 s after the first.
        if (!succeeded)
            report.event.text +=
                "; tried again in " + std::to_string(m_schedule.retryWait() / 1000) + " s";
        lock.unlock();
        m_tell(report.event);
        lock.lock();
        m_wake.notify_all();
    }
}

} // namespace velk
