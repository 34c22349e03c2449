// Post to Web: the report set written afresh into a local folder and uploaded over FTP with
// the tournament's FTP settings. Every step says how it went in a message of its own; only
// missing settings and a failed connection end the command early.
#pragma once

#include "model/cancel_check.h"
#include "model/tournament.h"
#include "posting/ftp_session.h"
#include "posting/posting_manifest.h"

#include <functional>
#include <string>
#include <vector>

namespace velk {

inline constexpr const char* kFtpSettingsMissingText =
    "Please enter FTP settings under Settings->FTP";
inline constexpr const char* kFtpConnectionFailedText = "FTP Connection Failed";
inline constexpr const char* kDisconnectErrorText = "Disconnect Error";
inline constexpr const char* kPostingCompleteText = "Posting to the web is complete";
inline constexpr const char* kPostingUnchangedText =
    "The server has every page as it is: nothing was sent";
inline constexpr const char* kPostingFailureCaption = "Failure";
inline constexpr const char* kPostingCompleteCaption = "Completed";

// One message box of the command. `detail` says why a step failed, for the command line and
// for logs of the user's own; the message box shows text and caption only. The closing
// message (complete, or how many files failed) is the last of a post that ran to its end.
struct PostingMessage {
    std::string text;
    std::string caption;
    std::string detail;
    bool closing = false;
};

// The closing message when files failed: "2 of 8 files were not posted: " and their names.
std::string postingFailedFilesText(size_t failed, size_t files,
                                   const std::vector<std::string>& names);

// Whether the settings a post needs besides the password are there (host, user, a base name
// that ends in a plain file name); the directory may be empty. Without them there is no
// password to ask for. An SFTP login with a private key needs no password at all
// (postingNeedsPassword).
bool ftpSettingsBesidesPassword(const TourneyFormat& f);

// The local files are named after ftpBaseName without its folders (a path typed on either
// kind of system), so they land in the folder the report set is written to.
std::string postingLocalBase(const std::string& ftpBaseName);

// One file to upload: its local path, the remote path, the message if it fails, and the
// setting that names the page (empty for the style sheet).
struct PostingUpload {
    std::string localPath;
    std::string remotePath;
    const char* failureText;
    const char* settingLabel = "";
};

// The uploads in their order (team standings, individual standings, scoreboard, team detail,
// individual detail, round reports, stat key, style sheet), each only when its switch is on;
// the style sheet also only when `styleSheet` (the user chose it on this machine), then the
// question statistics pages when `questionPages` (questionPagesIncluded).
// `localFolder` ends with '/'.
std::vector<PostingUpload> postingUploads(const TourneyFormat& f, const std::string& localFolder,
                                          bool styleSheet, bool questionPages = false);

// Whether the files of a post can bear the names the settings give them; the failure says why
// not, ready to show. Each file's name (the local base and the page's file name) must not be
// empty or start with a dot (a hidden file, such as a shell's settings), a page's file name
// must have a name before its extension, and no two files may share a name.
Status postingNamesAllowed(const TourneyFormat& f, bool styleSheet, bool questionPages = false);

// NamesRefused: postingNamesAllowed, before anything is written. LocalFailed: the folder for
// the pages could not be made. FilesFailed: the post ran to its end, but at least one file did
// not arrive.
enum class PostingOutcome {
    SettingsMissing,
    NamesRefused,
    LocalFailed,
    ConnectionFailed,
    Cancelled,
    Completed,
    FilesFailed
};

struct PostingHooks {
    // Each message, in order, as it arises.
    std::function<void(const PostingMessage&)> show;
    // Polled during the network steps; a cancelled post stops where it is, says nothing more
    // and disconnects.
    CancelCheck cancelled;
    // Asked while connecting: an unknown SFTP host key, a key file's passphrase.
    ConnectionQuestions questions;
};

// Runs the whole command: the settings check, the report set written with the local base in
// localFolder (empty: a fresh private temporary folder, removed afterwards, so that no file of
// the folder VELK runs in is ever replaced), connect and log in, the trailing-slash rule (which changes ftpDirectory in the
// tournament), MKD of the directory (its outcome ignored), each upload, disconnect, and the
// closing message: complete, or, when any file failed, how many and which. A page
// whose local file could not be written is not uploaded (an older file of that name may still
// lie in the folder) and fails with its own message. The connection's CA, known hosts and
// key files are those the director chose on this machine (postingSecurity).
// With a manifest (posting/posting_manifest.h) a file whose bytes the manifest has for its
// address is not sent again, each file that arrives is entered in it, and the post says what
// it sent in manifest->last; when no file changed, nothing connects and the closing message
// says so (kPostingUnchangedText).
PostingOutcome postToWeb(Tournament& t, const std::string& localFolder,
                         const FtpSessionFactory& openSession, const PostingHooks& hooks,
                         PostingManifest* manifest = nullptr);

} // namespace velk
