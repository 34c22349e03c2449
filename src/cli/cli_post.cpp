/*
 * Posts a tournament's web reports from the command line. postCommand takes the options out of the
 * arguments, obtains a session factory and calls post, which loads the tournament, completes its
 * settings in readyToPost and runs postToWeb with hooks for messages and connection questions.
 * Options change only the loaded tournament; confirmed paths are what may be kept for a later run.
 * Usage errors and a missing password return 2, other failures 1.
 */
#include "cli/cli_post.h"

#include "cli/cli_help.h"
#include "cli/posting_backend.h"
#include "cli/cli_report_options.h"
#include "cli/cli_system.h"

#include "files/confirmed_paths.h"
#include "files/tournament_file.h"
#include "model/expected.h"
#include "posting/posting_paths.h"
#include "posting/web_posting.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <ostream>
#include <string_view>
#include <utility>

namespace velk {

namespace {

// Bytes of a tournament file or a server reply on the terminal: control bytes (an escape
// sequence could rewrite the screen) shown as '?'.
std::string printable(std::string_view text) {
    std::string out(text);
    // The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 letters, would be
    // negative there and turn into '?'. Tabs and newlines are replaced too, so the result stays on
    // one line.
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return out;
}


// The protocol number of a --protocol value.
std::optional<int32_t> protocolNamed(const std::string& name) {
    // The names must match exactly, in lower case; anything else gives no value, which
    // takeConnectionOptions turns into an error.
    if (name == "sftp") return kProtocolSftp;
    if (name == "ftps") return kProtocolFtps;
    if (name == "ftp") return kProtocolFtp;
    return std::nullopt;
}

} // namespace

// The options may stand anywhere; what is left in args keeps its order. A failure can leave args
// with some options already removed, so a caller that still needs the full command line must pass
// a copy.
Expected<ConnectionOptions> takeConnectionOptions(std::vector<std::string>& args) {
    ConnectionOptions options;
    options.acceptNewHostKey = takeFlagOption(args, kAcceptNewHostKeyOption);
    options.useFilePaths = takeFlagOption(args, kUseFilePathsOption);
    // Pairs each option name with the member that receives its value; an option that takes a value
    // needs only a row here and a member.
    const std::pair<const char*, std::optional<std::string>*> valued[] = {
        {"--protocol", &options.protocol},
        {"--ca-file", &options.caFile},
        {"--known-hosts", &options.knownHostsFile},
        {"--key", &options.keyFile},
    };
    for (size_t i = 0; i < args.size();) {
        const std::string& name = args[i];
        const auto option = std::find_if(std::begin(valued), std::end(valued),
                                         [&name](const auto& v) { return name == v.first; });
        if (option == std::end(valued)) {
            ++i;
            continue;
        }
        if (i + 1 >= args.size()) return Status::failure(name + " needs a value");
        // A member that already holds a value shows the repetition, even when both values are the
        // same.
        if (*option->second) return Status::failure(name + " is given twice");
        *option->second = args[i + 1];
        // i stays where it is, because the next argument has moved into its place. `name` refers
        // into args and must not be used after this line.
        args.erase(args.begin() + std::ptrdiff_t(i), args.begin() + std::ptrdiff_t(i) + 2);
    }
    // The check lets applyConnectionOptions dereference the result of protocolNamed without
    // testing it again.
    if (options.protocol && !protocolNamed(*options.protocol))
        return Status::failure("--protocol takes sftp, ftps or ftp, not '" +
                               printable(*options.protocol) + "'");
    return options;
}

namespace {

// The options replace the file's settings; a path typed here is the director's own. The
// file's other paths are used when confirmed for the file on this machine, before or now
// (--use-file-paths); each one left out is named on err.
void applyConnectionOptions(const ConnectionOptions& options, Tournament& t, std::ostream& err) {
    TourneyFormat& f = t.format;
    if (options.protocol) f.postingProtocol = *protocolNamed(*options.protocol);
    // The loop below uses one index for this array and for kPostingPathSettings, so both must have
    // the same order and length. Swapping two entries would put, for example, a key file into
    // another path's setting.
    const std::optional<std::string>* typed[] = {&options.caFile, &options.knownHostsFile,
                                                 &options.keyFile};
    for (size_t i = 0; i < std::size(kPostingPathSettings); ++i) {
        const PostingPathSetting& s = kPostingPathSettings[i];
        if (!*typed[i]) continue;
        f.*s.value = **typed[i];
        // The typed path is recorded as chosen as well as set, so that it does not count as one of
        // the file's unconfirmed paths below.
        t.postingPathsChosen.*s.chosen = f.*s.value;
    }
    const std::string data = defaultDataFolder();
    // Confirmations kept on this machine are taken in before the loop asks which paths are still
    // unchosen, so only the remaining ones are accepted by the option or named on err.
    takeConfirmedPostingPaths(t, data);
    for (const PostingPathSetting* s : unchosenPostingPaths(t)) {
        if (options.useFilePaths) {
            t.postingPathsChosen.*s->chosen = f.*s->value;
            continue;
        }
        err << "velk-cli post: the file names the " << s->label << " '"
            << printable(f.*s->value) << "', which is not used until you confirm it for this "
            << "file on this computer: add " << kUseFilePathsOption << " if you set it yourself, "
            << "or give " << s->option << ".\n";
    }
    // Without the option nothing is stored, so a path typed for this run is not kept as confirmed
    // for the next.
    if (!options.useFilePaths) return;
    // A failure here costs only the confirmation for later runs; the paths stay chosen in t and
    // the post goes on.
    if (const Status kept = keepChosenPostingPaths(t, data); !kept.ok())
        err << "velk-cli post: the confirmed paths could not be kept for the next time: "
            << printable(kept.error) << "\n";
}

} // namespace

// The stored functions hold err by reference, so it must outlive the returned questions;
// acceptNewHostKey is copied into them.
ConnectionQuestions commandLineQuestions(bool acceptNewHostKey, std::ostream& err) {
    ConnectionQuestions questions;
    questions.acceptHostKey = [acceptNewHostKey, &err](const ServerHostKey& key) {
        const std::string shownKey = printable(key.keyType + " " + key.fingerprint);
        if (acceptNewHostKey) {
            err << "velk-cli post: trusting the new host key of " << printable(key.host) << " ("
                << shownKey << ") and adding it to " << printable(key.knownHostsFile) << ".\n";
            return true;
        }
        // There is no prompt for the key: the answer is no, and accepting it takes a second run
        // with the option.
        err << "velk-cli post: the SFTP server " << printable(key.host)
            << " shows a host key this computer does not know: " << shownKey
            << ". Compare the fingerprint with the one the server's administrator gives you; "
               "if they match, run the command again with "
            << kAcceptNewHostKeyOption << " to trust the key and add it to "
            << printable(key.knownHostsFile) << ".\n";
        return false;
    };
    questions.keyPassphrase = [&err](const std::string& keyFile) {
        const std::string prompt = "Passphrase for the key " + printable(keyFile) + ": ";
        std::optional<std::string> passphrase =
            secretFor(std::getenv(kKeyPassphraseVariable), onTerminal(),
                      [&prompt] { return promptWithoutEcho(prompt); });
        if (!passphrase)
            err << "velk-cli post: no passphrase was given for the key. Set the environment "
                   "variable "
                << kKeyPassphraseVariable
                << ", or type the passphrase at the prompt when velk-cli runs on a terminal.\n";
        return passphrase;
    };
    return questions;
}

bool readyToPost(Tournament& t, const ConnectionOptions& options, std::ostream& err) {
    // The options go in first, because the checks and the prompt below read settings that they may
    // replace.
    applyConnectionOptions(options, t, err);
    const TourneyFormat& f = t.format;
    // Without the other settings the post stops at its settings message: no password to ask.
    if (!ftpSettingsBesidesPassword(f) || !postingNeedsPassword(t)) return true;
    const std::string prompt =
        "FTP password for " + printable(f.ftpUser) + " at " + printable(f.ftpHost) + ": ";
    const std::optional<std::string> password =
        secretFor(std::getenv(kFtpPasswordVariable), onTerminal(),
                  [&prompt] { return promptWithoutEcho(prompt); });
    if (!password) {
        err << "velk-cli post: no FTP password was given. Set the environment variable "
            << kFtpPasswordVariable
            << ", or type the password at the prompt when velk-cli runs on a terminal.\n";
        return false;
    }
    t.format.ftpPassword = *password;
    // The host and user are stored beside the password to record which login it was given for; f
    // refers to the same t.format.
    t.format.ftpPasswordHost = f.ftpHost;
    t.format.ftpPasswordUser = f.ftpUser;
    return true;
}

namespace {

int post(const std::string& path, bool styleSheet, const ConnectionOptions& options,
         const FtpSessionFactory& sessions, std::ostream& out, std::ostream& err) {
    Expected<Loaded> loaded = loadTournament(path, Tournament{});
    if (!loaded.ok()) {
        err << loaded.error() << "\n";
        return 1;
    }
    for (const std::string& note : loaded->notes) err << note << "\n";
    Tournament& t = loaded->tournament;
    chooseStyleSheet(t, styleSheet, err);
    if (!readyToPost(t, options, err)) return 2;

    // The outcome of the post is read from its messages: one with the failure caption sets this
    // for good, whatever messages follow. The hook writes it by reference, so it is read only
    // after postToWeb returns.
    bool failed = false;
    PostingHooks hooks;
    hooks.show = [&](const PostingMessage& m) {
        const bool failure = m.caption == kPostingFailureCaption;
        failed = failed || failure;
        std::ostream& to = failure ? err : out;
        to << m.caption << ": " << m.text;
        if (!m.detail.empty()) to << " (" << printable(m.detail) << ")";
        to << "\n" << std::flush; // the two streams interleave in the order of the messages
    };
    hooks.questions = commandLineQuestions(options.acceptNewHostKey, err);
    // The slash rule may change the directory setting; the file is left as it is, and the
    // next post applies the rule again to the same effect.
    postToWeb(t, "", sessions, hooks);
    return failed ? 1 : 0;
}

} // namespace

std::optional<std::string> secretFor(const char* fromEnvironment, bool onTerminal,
                                     const std::function<std::optional<std::string>()>& prompt) {
    // A variable that is set but empty counts as set: it gives an empty secret, and no prompt
    // follows even on a terminal.
    if (fromEnvironment) return std::string(fromEnvironment);
    if (onTerminal) return prompt();
    return std::nullopt;
}

int postCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // The options are taken out of a copy, since the usage texts find the command's row from args
    // as typed.
    std::vector<std::string> rest = args;
    const bool styleSheet = takeStyleSheetOption(rest);
    const Expected<ConnectionOptions> options = takeConnectionOptions(rest);
    if (!options.ok()) {
        err << "velk-cli post: " << options.error() << ".\n\n" << commandUsage(args);
        return 2;
    }
    // Only the command and FILE may be left. An unknown option after FILE was not taken out, so it
    // makes three and ends here.
    if (rest.size() != 2) return wrongArguments(args, err);
    // This is asked after the arguments are checked, so a usage error is reported as such even in
    // a build that cannot post.
    const std::optional<FtpSessionFactory> sessions = postingSessions();
    if (!sessions) {
        err << "velk-cli post: this velk-cli was built without libcurl and cannot post to the "
               "web. Write the pages with 'velk-cli report FILE BASEPATH' and upload them "
               "with an FTP program, or post with a velk-cli built with libcurl.\n";
        return 1;
    }
    return post(rest[1], styleSheet, *options, *sessions, out, err);
}

} // namespace velk
