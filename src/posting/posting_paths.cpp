/*
 * Decides which certificate, known hosts and key paths a post may use, by comparing the path in
 * the tournament's settings with the one marked as chosen. postingPathInUse holds that rule, and
 * the functions that need a usable path call it. Kept confirmations have to be taken into the
 * tournament before postingSecurity is asked, or their paths count as unchosen.
 */
#include "posting/posting_paths.h"

#include "files/confirmed_paths.h"
#include "model/byte_text.h"

namespace velk {

namespace {
// postingPathInUse returns a reference, so its empty answer needs a string that outlives the call.
const std::string kNoPath;
}

const std::string& postingPathInUse(const Tournament& t, const PostingPathSetting& setting) {
    // The mark holds the path itself and not a yes or no, so it lapses when the setting changes:
    // with /home/a/key chosen, a setting of /home/b/key yields the empty path.
    const std::string& path = t.format.*setting.value;
    return !path.empty() && t.postingPathsChosen.*setting.chosen == path ? path : kNoPath;
}

ConnectionSecurity postingSecurity(const Tournament& t) {
    // The indexes rely on the table's order: 0 is the CA certificate, 1 the known hosts, 2 the
    // private key. Reordering the table alone would pass one kind of file as another.
    const auto& s = kPostingPathSettings;
    return {t.format.postingProtocol, postingPathInUse(t, s[0]), postingPathInUse(t, s[1]),
            postingPathInUse(t, s[2])};
}

bool postingNeedsPassword(const Tournament& t) {
    return t.format.postingProtocol != kProtocolSftp ||
           postingPathInUse(t, kPostingPathSettings[2]).empty();
}

std::vector<const PostingPathSetting*> unchosenPostingPaths(const Tournament& t) {
    // The pointers refer to the constant table, so they stay valid after the return.
    std::vector<const PostingPathSetting*> unchosen;
    for (const PostingPathSetting& s : kPostingPathSettings)
        if (s.protocol == t.format.postingProtocol && !(t.format.*s.value).empty() &&
            postingPathInUse(t, s).empty())
            unchosen.push_back(&s);
    return unchosen;
}

std::string postingPathQuestion(const PostingPathSetting& setting, const std::string& path) {
    const bool knownHosts = setting.chosen == &PostingPaths::knownHostsFile;
    return "The settings of this tournament name the " + std::string(setting.label) + " '" +
           quotedText(path) + "' on this computer. Use it for this tournament's posts" +
           (knownHosts ? " (host keys you accept are added to it)" : "") +
           "? Say OK only if you set this path yourself; otherwise VELK posts without it.";
}

void takeConfirmedPostingPaths(Tournament& t, const std::string& dataFolder) {
    if (t.fileName.empty()) return;
    const std::string tournament = confirmedPathsKey(t.fileName);
    for (const ConfirmedPath& c : readConfirmedPaths(dataFolder)) {
        if (c.tournament != tournament) continue;
        // A confirmation counts only while the tournament still names exactly that path under the
        // same key.
        for (const PostingPathSetting& s : kPostingPathSettings)
            if (c.setting == s.key && c.path == t.format.*s.value)
                t.postingPathsChosen.*s.chosen = c.path;
    }
}

Status keepChosenPostingPaths(const Tournament& t, const std::string& dataFolder) {
    if (t.fileName.empty()) return {};
    const std::string tournament = confirmedPathsKey(t.fileName);
    std::vector<ConfirmedPath> chosen;
    // The protocol is not looked at, so a chosen SFTP key is kept even while the tournament posts
    // over FTPS.
    for (const PostingPathSetting& s : kPostingPathSettings)
        if (const std::string& path = postingPathInUse(t, s); !path.empty())
            chosen.push_back({s.key, tournament, path});
    if (chosen.empty()) return {};
    return addConfirmedPaths(dataFolder, chosen);
}

} // namespace velk
