// Which CA, known hosts and private key files a post uses. The tournament file may name them,
// but a file can come from anyone: a path it names is used only once the director has chosen
// it on this machine (typed it, or confirmed it once for that file), and otherwise the post
// goes on without it (the system's certificates, ~/.ssh/known_hosts, the password).
#pragma once

#include "model/status.h"
#include "model/tournament.h"
#include "posting/ftp_session.h"

#include <string>
#include <vector>

namespace velk {

struct PostingPathSetting {
    const char* label;  // as a sentence names it: "private key file"
    const char* key;    // as the confirmations kept on this machine name it
    const char* option; // the velk-cli post option that gives it
    int32_t protocol;   // the only protocol that reads it
    std::string TourneyFormat::*value;
    std::string PostingPaths::*chosen;
};

inline constexpr PostingPathSetting kPostingPathSettings[] = {
    {"CA certificate file", "ca", "--ca-file", kProtocolFtps, &TourneyFormat::ftpsCaFile,
     &PostingPaths::caFile},
    {"known hosts file", "known-hosts", "--known-hosts", kProtocolSftp,
     &TourneyFormat::sftpKnownHostsFile, &PostingPaths::knownHostsFile},
    {"private key file", "key", "--key", kProtocolSftp, &TourneyFormat::sftpKeyFile,
     &PostingPaths::keyFile},
};

// The setting's path as a post uses it: the tournament's when the director chose it on this
// machine, else empty (the default).
const std::string& postingPathInUse(const Tournament& t, const PostingPathSetting& setting);

// The security of the connection: the tournament's protocol and the paths in use.
ConnectionSecurity postingSecurity(const Tournament& t);

// Whether the login needs the password: every login but SFTP with a private key in use.
bool postingNeedsPassword(const Tournament& t);

// The paths that the settings name for the tournament's protocol and the director has not
// chosen here: those a post leaves out.
std::vector<const PostingPathSetting*> unchosenPostingPaths(const Tournament& t);

// The question that shows a path the settings name, and what saying yes lets it do.
std::string postingPathQuestion(const PostingPathSetting& setting, const std::string& path);

// Marks as chosen the paths the director confirmed for this tournament file before, as kept
// in `dataFolder`.
void takeConfirmedPostingPaths(Tournament& t, const std::string& dataFolder);

// Keeps the chosen paths of a tournament with a file in `dataFolder`, so that they are
// confirmed for that file from now on.
Status keepChosenPostingPaths(const Tournament& t, const std::string& dataFolder);

} // namespace velk
