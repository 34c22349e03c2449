// The pages that follow the imports: when a post runs (on a clock of the test's), what it
// sends with the list of what the server has, and the poster's thread against a server in
// memory.
#include "watch/page_poster.h"

#include "posting_settings.h"
#include "recording_ftp_session.h"
#include "synthetic_tournament.h"
#include "../reports/report_test_support.h"

#include <gtest/gtest.h>

#include <mutex>

namespace velk::testing {
namespace {

using Strings = std::vector<std::string>;

TEST(PostSchedule, AtOnceAfterAChangeThenWaitsThatDoubleAfterFailures) {
    PostSchedule s;
    EXPECT_EQ(s.next(), std::nullopt);
    s.changed(1000);
    EXPECT_EQ(s.next(), 1000);
    s.started();
    s.changed(1500); // while the post runs: after it
    EXPECT_EQ(s.next(), std::nullopt);
    s.finished(true, 2000);
    EXPECT_EQ(s.next(), 1500);
    s.started();
    s.finished(true, 2500);
    EXPECT_EQ(s.next(), std::nullopt);

    s.changed(3000);
    const int64_t waits[] = {5000, 10000, 20000, 40000, 80000, 160000, 300000, 300000};
    int64_t now = 3000;
    for (const int64_t wait : waits) {
        s.started();
        s.finished(false, now);
        EXPECT_EQ(s.next(), now + wait) << s.failures();
        // A change while it waits does not hurry a server that is not there.
        s.changed(now + 1);
        EXPECT_EQ(s.next(), now + wait);
        now += wait;
    }
    s.started();
    s.finished(true, now);
    EXPECT_EQ(s.failures(), 0);
    EXPECT_EQ(s.next(), std::nullopt);
    s.changed(now + 1);
    EXPECT_EQ(s.next(), now + 1);
}

class PagePosting : public ::testing::Test {
protected:
    PagePosting() {
        t = springPosting(sheet / "house.css");
    }
    Strings stores() const {
        Strings s;
        for (const std::string& r : ftp.requests)
            if (r.rfind("STOR ", 0) == 0) s.push_back(r.substr(5));
        return s;
    }
    std::function<void(const PostEvent&)> teller() {
        return [this](const PostEvent& e) {
            const std::lock_guard<std::mutex> lock(mutex);
            told.push_back(e.text);
        };
    }

    ScratchFolder sheet;
    ScratchFolder day;
    std::string manifest = day / "day.dat.posted";
    Tournament t;
    RecordingFtp ftp;
    std::mutex mutex;
    Strings told;
};

TEST_F(PagePosting, TheListBesideTheTournamentSaysWhatTheServerHas) {
    PostReport r = postChangedPages(t, manifest, ftp.factory(), {}, teller());
    EXPECT_EQ(r.outcome, PostingOutcome::Completed);
    EXPECT_EQ(stores().size(), kSpringPostFiles.size());
    EXPECT_EQ(r.event.text.rfind("posted: 8 of 8 files sent (", 0), 0u) << r.event.text;
    Expected<PostingManifest> kept = loadPostingManifest(manifest);
    ASSERT_TRUE(kept.ok());
    EXPECT_EQ(kept->files.size(), kSpringPostFiles.size());

    ftp.requests.clear();
    r = postChangedPages(t, manifest, ftp.factory(), {}, teller());
    EXPECT_EQ(r.event.text, "posted: every page on the server is up to date");
    EXPECT_TRUE(ftp.requests.empty());

    ftp.refuseConnect = true;
    t.games[0].scoreA += 10;
    r = postChangedPages(t, manifest, ftp.factory(), {}, teller());
    EXPECT_EQ(r.outcome, PostingOutcome::ConnectionFailed);
    EXPECT_TRUE(r.event.failed);
    EXPECT_EQ(r.event.text, "post failed: FTP Connection Failed (530 Login incorrect.)");
    EXPECT_TRUE(told.empty());
}

// The thread posts the newest tournament with the pages' refresh, and a failure is tried
// again later without holding up the caller.
TEST_F(PagePosting, ThePosterPostsOnItsOwnThreadAndTriesAgain) {
    {
        PagePoster poster(ftp.factory(), {}, manifest, {60}, teller());
        poster.post(t);
        ASSERT_TRUE(poster.waitUntilIdle(60000));
        EXPECT_EQ(poster.failures(), 0);
        ASSERT_EQ(ftp.files.count("www/spring_standings.html"), 1u);
        EXPECT_NE(ftp.files.at("www/spring_standings.html")
                      .find("<META HTTP-EQUIV=\"refresh\" CONTENT=\"60\">\r\n"),
                  std::string::npos);
        EXPECT_EQ(told.size(), 1u);

        ftp.refuseConnect = true;
        t.games[0].scoreA += 10;
        poster.post(t);
        ASSERT_TRUE(poster.waitUntilIdle(60000));
        EXPECT_EQ(poster.failures(), 1);
        EXPECT_TRUE(poster.busy()); // the retry waits
        const std::lock_guard<std::mutex> lock(mutex);
        ASSERT_EQ(told.size(), 2u);
        EXPECT_EQ(told[1], "post failed: FTP Connection Failed (530 Login incorrect.); tried "
                           "again in 5 s");
    } // going away drops the retry
    EXPECT_EQ(ftp.sessionsOpened, 2);
}

} // namespace
} // namespace velk::testing
