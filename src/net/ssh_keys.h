// The SSH keys of an SFTP post: the server's host key as OpenSSH shows and records it
// (its type, its SHA-256 fingerprint, a known-hosts line), and whether a private key file is
// protected by a passphrase.
#pragma once

#include "model/status.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velk {

// The largest known hosts, key or certificate file a post reads (or adds to).
inline constexpr size_t kSshFileLimit = size_t(1) << 20;

// The key type a public key blob names at its start ("ssh-ed25519", "ecdsa-sha2-nistp256",
// "ssh-rsa"); empty when the blob is too short to hold one.
std::string sshKeyType(std::string_view blob);

// The fingerprint of a public key blob as OpenSSH prints it: "SHA256:" and the unpadded
// base64 of the blob's SHA-256 digest.
std::string sshFingerprint(std::string_view blob);

// The name a known-hosts file gives a server: the host alone on port 22, else "[host]:port".
std::string knownHostsName(const std::string& host, int port);

// The known-hosts file of the user: ~/.ssh/known_hosts; empty when no home folder is known.
std::string defaultKnownHostsFile();

// A path setting with a leading "~/" read as the user's home folder, as OpenSSH reads it;
// other paths as they are.
std::string withHomeFolder(const std::string& path);

// Overwrites the bytes (a private key, a passphrase) before the memory is given back.
void wipe(std::string& secret);

// Appends "name type base64" for the blob to the known-hosts file, creating the file (and the
// ~/.ssh folder of the user's own file) readable by the user alone when missing. Lines already
// in the file are never rewritten; a file that is not a regular one, or is larger than
// kSshFileLimit, is refused.
Status addKnownHost(const std::string& file, const std::string& name, std::string_view blob);

// Whether the private key in these bytes is encrypted: an OpenSSH key whose cipher is not
// "none", or a PEM key marked encrypted. Nothing when the bytes hold no key VELK recognises.
std::optional<bool> privateKeyIsEncrypted(std::string_view bytes);

} // namespace velk
