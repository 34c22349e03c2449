/*
 * Checks the settings and names, writes the reports locally and sends them through one session,
 * turning the results into messages and a final outcome. postingUploads builds the file list for
 * both the name check and the transfer. Checks that need no server come first, and the session is
 * opened only after the files are written. The tournament's format is held by reference, so the
 * slash added after login stays in it. Cancelling is looked at after connecting, before each
 * upload and after the last.
 */
#include "posting/web_posting.h"

#include "files/checksum.h"
#include "files/file_io.h"
#include "model/byte_text.h"
#include "model/file_names.h"
#include "posting/posting_paths.h"
#include "reports/report_data.h"
#include "reports/report_set.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

namespace velk {

namespace {

// A page of the set and what its failed upload says.
template <class Page> struct UploadEntry {
    Page page;
    const char* failureText;
};

// The order here is the order of upload. It must also match kFileNameSettings, because
// postingUploads reads the label of a page there at the same index; a page moved in one table
// alone would be named wrongly in the messages of postingNamesAllowed.
constexpr std::array<UploadEntry<ReportPage>, kReportPageCount> kPageUploads{{
    {ReportPage::TeamStandings, "Team Standings Upload Failed"},
    {ReportPage::FinalStandings, "Final Standings Upload Failed"},
    {ReportPage::IndividualStandings, "Individual Standings Upload Failed"},
    {ReportPage::Scoreboard, "Scoreboard Upload Failed"},
    {ReportPage::TeamDetail, "Team Detail Upload Failed"},
    {ReportPage::IndividualDetail, "Individual Detail Upload Failed"},
    {ReportPage::RoundReport, "Round Reports Upload Failed"},
    {ReportPage::StatKey, "Stat Key Upload Failed"},
}};
constexpr const char* kStyleSheetFailureText = "Style Sheet Upload Failed";

// These pages have no switch of their own: postingUploads adds all of them or none.
constexpr std::array<UploadEntry<QuestionPage>, kQuestionPageCount> kQuestionUploads{{
    {QuestionPage::Tossups, "Toss-ups Upload Failed"},
    {QuestionPage::Bonuses, "Bonuses Upload Failed"},
    {QuestionPage::Categories, "Categories Upload Failed"},
    {QuestionPage::Buzzes, "Buzzes Upload Failed"},
}};
constexpr const char* kStyleSheetSuffix = "_style.css";


// With an empty directory there is nothing to end in '/': the files go to the login folder,
// as they do without the rule. A lone "/" would send them to the server's root instead,
// which on most hosts is another place or not writable.
void applySlashRule(TourneyFormat& f) {
    if (f.ftpAlwaysSlash != 0 && !f.ftpDirectory.empty() && f.ftpDirectory.back() != '/')
        f.ftpDirectory += '/';
}

// Finds a file by exact path, so the caller must build the path just as the report writer did. The
// pointer leads into `written` and is valid only as long as that result is; null means no failure
// was recorded.
const FailedFile* failedWrite(const ReportSetResult& written, const std::string& path) {
    const auto found = std::find_if(written.failedFiles.begin(), written.failedFiles.end(),
                                    [&path](const FailedFile& f) { return f.path == path; });
    return found == written.failedFiles.end() ? nullptr : &*found;
}

} // namespace

std::string postingFailedFilesText(size_t failed, size_t files,
                                   const std::vector<std::string>& names) {
    // The noun follows the total and the verb the failures: 1 of 8 gives "1 of 8 files was not
    // posted:", 2 of 8 gives "2 of 8 files were not posted:".
    std::string text = std::to_string(failed) + " of " + std::to_string(files) +
                       (files == 1 ? " file " : " files ") + (failed == 1 ? "was" : "were") +
                       " not posted:";
    for (size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? " " : ", ") + quotedText(names[i]);
    return text;
}

bool ftpSettingsBesidesPassword(const TourneyFormat& f) {
    return !f.ftpHost.empty() && !f.ftpUser.empty() && !f.ftpBaseName.empty() &&
           isPlainBaseName(f.ftpBaseName);
}

// The remote name is built from this as well, so folders typed in the base name are dropped on
// both sides: "www/spring" gives "spring", and the remote folder comes from ftpDirectory alone.
std::string postingLocalBase(const std::string& ftpBaseName) {
    return std::string(afterLastSeparator(ftpBaseName));
}

std::vector<PostingUpload> postingUploads(const TourneyFormat& f, const std::string& localFolder,
                                          bool styleSheet, bool questionPages) {
    const std::string base = postingLocalBase(f.ftpBaseName);
    std::vector<PostingUpload> uploads;
    // Folder, base and suffix are joined with nothing between them. With folder "/tmp/p/",
    // directory "www/", base "spring" and suffix "_standings.html" the file
    // /tmp/p/spring_standings.html goes to www/spring_standings.html; a directory of "www" would
    // give wwwspring_standings.html.
    const auto add = [&](const std::string& suffix, const char* failureText,
                         const char* label) {
        uploads.push_back({localFolder + base + suffix, f.ftpDirectory + base + suffix,
                           failureText, label});
    };
    for (size_t i = 0; i < kPageUploads.size(); ++i) {
        const UploadEntry<ReportPage>& entry = kPageUploads[i];
        if (pageIncluded(f, entry.page))
            add(pageFileName(f, entry.page), entry.failureText, kFileNameSettings[i].label);
    }
    if (f.useStyleSheet != 0 && styleSheet)
        add(kStyleSheetSuffix, kStyleSheetFailureText, "copy of the style sheet");
    if (questionPages)
        for (const UploadEntry<QuestionPage>& entry : kQuestionUploads)
            add(questionPageFileName(entry.page), entry.failureText, "question statistics page");
    return uploads;
}

Status postingNamesAllowed(const TourneyFormat& f, bool styleSheet, bool questionPages) {
    const std::string base = postingLocalBase(f.ftpBaseName);
    if (base.starts_with('.'))
        return Status::failure("The Base File Name '" + quotedText(f.ftpBaseName) +
                               "' starts with a dot, so every page would be a hidden file (such "
                               "as a program's settings). Choose a name such as 'spring' under "
                               "Settings->FTP.");
    // An empty folder makes localPath the bare file name, so the checks below can compare names
    // directly.
    const std::vector<PostingUpload> uploads = postingUploads(f, "", styleSheet, questionPages);
    for (size_t i = 0; i < uploads.size(); ++i) {
        const std::string& name = uploads[i].localPath;
        // Cutting off the base leaves what the page setting gave. A setting of ".html" would
        // otherwise hide behind the base, as in "spring.html".
        const std::string page = name.substr(base.size());
        if (page.starts_with('.'))
            return Status::failure("The " + std::string(uploads[i].settingLabel) + " '" +
                                   quotedText(page) +
                                   "' has no name before its extension, so the page would be "
                                   "named '" +
                                   quotedText(name) +
                                   "'. Choose a name such as '_standings.html' under "
                                   "Settings->Reports.");
        // Comparing only with earlier entries tests each pair once, and the message names the
        // earlier setting first. Two equal names would make the second file overwrite the first,
        // locally and on the server.
        for (size_t j = 0; j < i; ++j)
            if (uploads[j].localPath == name)
                return Status::failure("Two files of the post would both be named '" +
                                       quotedText(name) + "': the " + uploads[j].settingLabel +
                                       " and the " + uploads[i].settingLabel +
                                       " give the same name. Give each page a name of its own "
                                       "under Settings->Reports.");
    }
    return {};
}

// hooks.show is called without a test, so it must be set; hooks.cancelled may be empty. A
// non-empty localFolder must end in '/', since the base name is appended directly.
PostingOutcome postToWeb(Tournament& t, const std::string& localFolder,
                         const FtpSessionFactory& openSession, const PostingHooks& hooks,
                         PostingManifest* manifest) {
    const auto failure = [&hooks](const char* text, std::string detail) {
        hooks.show({text, kPostingFailureCaption, std::move(detail)});
    };
    // An empty hook means the post cannot be cancelled.
    const auto cancelled = [&hooks] { return hooks.cancelled && hooks.cancelled(); };
    TourneyFormat& f = t.format;
    // The password is asked for last, because an SFTP login with a chosen key goes without one.
    if (!ftpSettingsBesidesPassword(f) || (postingNeedsPassword(t) && f.ftpPassword.empty())) {
        failure(kFtpSettingsMissingText, "");
        return PostingOutcome::SettingsMissing;
    }
    // With no style sheet file set there is nothing to confirm; a file that the tournament names
    // counts only once it is chosen.
    const bool styleSheet = f.styleSheetFile.empty() || t.styleSheetIsChosen();
    const bool questionPages = questionPagesIncluded(t);
    // This has to come before writeReportSet, which would already create files under the refused
    // names.
    if (const Status names = postingNamesAllowed(f, styleSheet, questionPages); !names.ok()) {
        hooks.show({names.error, kPostingFailureCaption, "", true});
        return PostingOutcome::NamesRefused;
    }

    // The pages go to a folder of their own: the folder VELK runs in may hold the tournament
    // itself, or a program's settings, under the names the settings give the pages.
    std::optional<TemporaryFolder> temporary;
    // The optional keeps the temporary folder alive until the function returns, past the last
    // upload. It is filled only when the caller gave no folder.
    if (localFolder.empty()) temporary.emplace();
    const std::string folder = temporary ? temporary->path() : localFolder;
    // The folder can be empty only when the temporary one could not be made, so `temporary` holds
    // a value here and its error can be read.
    if (folder.empty()) {
        hooks.show({"The pages could not be written before posting. " + temporary->error(),
                    kPostingFailureCaption, "", true});
        return PostingOutcome::LocalFailed;
    }
    const ReportSetResult written = writeReportSet(t, folder + postingLocalBase(f.ftpBaseName));

    // With a manifest, the files whose bytes the server has already are not sent; the paths
    // are those the slash rule gives once connected.
    TourneyFormat planned = f;
    // The rule is applied to a copy, because the tournament must not change before the login
    // succeeds. Without it a directory "www" would be looked up as wwwspring_standings.html, while
    // the manifest holds www/spring_standings.html.
    applySlashRule(planned);
    const std::vector<PostingUpload> planUploads = postingUploads(planned, folder, styleSheet);
    std::vector<std::string> checksums(planUploads.size());
    std::vector<uint64_t> sizes(planUploads.size());
    std::vector<bool> unchanged(planUploads.size());
    if (manifest) {
        PostingTally& tally = manifest->last;
        // The tally is reset before anything can end the post, so counts of an earlier post never
        // show through. The byte total grows below as files are read.
        tally = {planUploads.size(), 0, 0, 0};
        for (size_t i = 0; i < planUploads.size(); ++i) {
            // A page that was not written keeps its false mark, so the post still connects and the
            // upload loop reports the page.
            if (failedWrite(written, planUploads[i].localPath)) continue;
            const FileBytes local = readWholeFile(planUploads[i].localPath);
            // An unreadable file keeps an empty checksum. It is still offered for upload, but it
            // cannot be entered in the manifest.
            if (!local.bytes) continue;
            checksums[i] = checksumOf(*local.bytes);
            sizes[i] = local.bytes->size();
            tally.bytes += sizes[i];
            const auto there = manifest->files.find(postedAddress(planned, planUploads[i].remotePath));
            // Both the address and the checksum must match: a page posted to another server, user
            // or folder counts as changed even when its bytes are the same.
            unchanged[i] = there != manifest->files.end() && there->second == checksums[i];
        }
        if (std::all_of(unchanged.begin(), unchanged.end(), [](bool same) { return same; })) {
            hooks.show({kPostingUnchangedText, kPostingCompleteCaption, "", true});
            return PostingOutcome::Completed;
        }
    }

    // The session gets the cancel check itself, so it can ask during a step as well as between
    // steps.
    const std::unique_ptr<FtpSession> session =
        openSession(hooks.cancelled, postingSecurity(t), hooks.questions);
    const Status connected = session->connect(f.ftpHost, f.ftpUser, f.ftpPassword);
    // Cancelling is tested before the connection's result, so that a login broken off by the user
    // is not shown as a failed connection. Only a session that did connect is closed.
    if (cancelled()) {
        if (connected.ok()) (void)session->disconnect();
        return PostingOutcome::Cancelled;
    }
    if (!connected.ok()) {
        failure(kFtpConnectionFailedText, connected.error);
        return PostingOutcome::ConnectionFailed;
    }

    // From here on the tournament itself carries the slash, and the upload list below must be
    // built after this to get the final remote paths.
    applySlashRule(f);
    // MKD of an empty name is no request at all; its outcome would be ignored anyway.
    if (!f.ftpDirectory.empty()) (void)session->makeDirectory(f.ftpDirectory);

    const std::vector<PostingUpload> uploads =
        postingUploads(f, folder, styleSheet, questionPages);
    std::vector<std::string> failedNames;
    for (size_t i = 0; i < uploads.size(); ++i) {
        const PostingUpload& upload = uploads[i];
        if (cancelled()) break;
        // The failure is recorded and the loop goes on, so one bad page does not hold back the
        // others.
        if (const FailedFile* notWritten = failedWrite(written, upload.localPath)) {
            failure(upload.failureText, notWritten->path + ": " + notWritten->reason);
            failedNames.push_back(upload.remotePath);
            continue;
        }
        if (manifest && unchanged[i]) continue;
        // Until it has arrived whole, the server's copy is not known.
        const std::string address = postedAddress(f, upload.remotePath);
        // The entry goes before the transfer starts. If the upload fails or is cancelled halfway,
        // the next post finds no checksum for this address and sends the file again.
        if (manifest) manifest->files.erase(address);
        const Status stored = session->storeFile(upload.localPath, upload.remotePath);
        // A failure after a cancel is passed over in silence, since the break came from the user.
        // A file that arrived whole is still entered even if the cancel came meanwhile.
        if (!stored.ok() && !cancelled()) {
            failure(upload.failureText, stored.error);
            failedNames.push_back(upload.remotePath);
        } else if (stored.ok() && manifest && !checksums[i].empty()) {
            manifest->files[address] = checksums[i];
            ++manifest->last.sent;
            manifest->last.bytesSent += sizes[i];
        }
    }
    if (cancelled()) {
        (void)session->disconnect();
        return PostingOutcome::Cancelled;
    }

    // A failed disconnect gets a message but does not change the outcome, which depends on the
    // files alone.
    const Status closed = session->disconnect();
    if (!closed.ok()) failure(kDisconnectErrorText, closed.error);
    if (!failedNames.empty()) {
        // The total is the number of uploads in the list, so files skipped as unchanged count in
        // it but not among the failures.
        hooks.show({postingFailedFilesText(failedNames.size(), uploads.size(), failedNames),
                    kPostingFailureCaption, "", true});
        return PostingOutcome::FilesFailed;
    }
    hooks.show({kPostingCompleteText, kPostingCompleteCaption, "", true});
    return PostingOutcome::Completed;
}

} // namespace velk
