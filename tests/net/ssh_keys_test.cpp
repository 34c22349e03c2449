// The SSH key handling of SFTP posts: fingerprints as OpenSSH prints them, the known hosts
// file appended to without disturbing it, and private keys told apart by their passphrase.
#include "net/ssh_keys.h"

#include "../reports/report_test_support.h"
#include "test_process.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace velk::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// An Ed25519 public key blob whose key bytes are 0, 1, ... 31.
std::string ed25519Blob() {
    std::string blob("\0\0\0\x0bssh-ed25519\0\0\0\x20", 19);
    for (char c = 0; c < 32; ++c) blob += c;
    return blob;
}
// What ssh-keygen -l -E sha256 and a known hosts file say of that key.
constexpr const char* kBlobFingerprint = "SHA256:ZkAslGjFiUHdGf/WUL8rQvkib4PTvQatUV0OUQSncCA";
constexpr const char* kBlobBase64 =
    "AAAAC3NzaC1lZDI1NTE5AAAAIAABAgMEBQYHCAkKCwwNDg8QERITFBUWFxgZGhscHR4f";

TEST(SshKeys, TheHostKeyIsNamedAsOpenSshNamesIt) {
    EXPECT_EQ(sshKeyType(ed25519Blob()), "ssh-ed25519");
    EXPECT_EQ(sshFingerprint(ed25519Blob()), kBlobFingerprint);
    EXPECT_EQ(sshKeyType(std::string("\0\0\0\x20ssh", 7)), ""); // the name runs past the end
    EXPECT_EQ(sshKeyType(std::string("\0\0\0\x03a b", 7)), "");  // no name has a blank

    const struct {
        const char* host;
        int port;
        const char* name;
    } names[] = {
        {"sftp.example.org", 22, "sftp.example.org"},
        {"sftp.example.org", 2222, "[sftp.example.org]:2222"},
        {"::1", 2222, "[::1]:2222"},
    };
    for (const auto& n : names) EXPECT_EQ(knownHostsName(n.host, n.port), n.name) << n.name;
}

// A line is appended; every line already there stays as it was, even those VELK does not
// read (markers, hashed names), and a last line without its break gets one first.
TEST(SshKeys, AnAcceptedKeyIsAppendedToTheKnownHostsFile) {
    const ScratchFolder folder;
    const fs::path file = folder.path() / "known_hosts";
    const std::string before = "|1|c2FsdA==|aGFzaA== ssh-rsa AAAAB3Nza\n"
                               "@cert-authority *.example.org ssh-ed25519 AAAAC3Nz";
    writeBytes(file, before);
    ASSERT_TRUE(addKnownHost(file.string(), "[127.0.0.1]:2222", ed25519Blob()).ok());
    EXPECT_EQ(readBytes(file),
              before + "\n[127.0.0.1]:2222 ssh-ed25519 " + std::string(kBlobBase64) + "\n");

    // A new file is the user's alone.
    const fs::path fresh = folder.path() / "fresh_hosts";
    ASSERT_TRUE(addKnownHost(fresh.string(), "sftp.example.org", ed25519Blob()).ok());
    EXPECT_EQ(readBytes(fresh), "sftp.example.org ssh-ed25519 " + std::string(kBlobBase64) + "\n");
    struct stat about {};
    ASSERT_EQ(::stat(fresh.c_str(), &about), 0);
    EXPECT_EQ(about.st_mode & 0777, 0600u);

    const fs::path pipe = folder.path() / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const fs::path huge = folder.path() / "huge_hosts";
    writeBytes(huge, std::string(kSshFileLimit + 1, '#'));
    const struct {
        const char* what;
        std::string file;
        std::string name;
        std::string blob;
        const char* said;
    } refused[] = {
        {"a folder", folder.path().string(), "host", ed25519Blob(), "Could not open"},
        {"a pipe", pipe.string(), "host", ed25519Blob(), "not a regular file"},
        {"a device", "/dev/null", "host", ed25519Blob(), "not a regular file"},
        {"a file past 1 MiB", huge.string(), "host", ed25519Blob(), "larger than 1 MiB"},
        {"a missing folder", (folder.path() / "no" / "hosts").string(), "host", ed25519Blob(),
         "Could not open"},
        {"a key of no known form", fresh.string(), "host", "\x01\x02", "no known form"},
        {"a name with a blank", fresh.string(), "a host", ed25519Blob(), "no known form"},
    };
    for (const auto& r : refused) {
        const Status status = addKnownHost(r.file, r.name, r.blob);
        EXPECT_THAT(status.error, HasSubstr(r.said)) << r.what;
    }
    EXPECT_EQ(readBytes(fresh), "sftp.example.org ssh-ed25519 " + std::string(kBlobBase64) + "\n");
}

// Without a known hosts file setting the user's own is used, made with OpenSSH's folder; a
// path setting that starts with "~/" starts in the home folder.
TEST(SshKeys, TheUsersOwnKnownHostsFileIsMadeWhereOpenSshKeepsIt) {
    const ScratchFolder folder;
    const char* home = std::getenv("HOME");
    const std::optional<std::string> previous = home ? std::optional<std::string>(home) : std::nullopt;
    ::setenv("HOME", folder.path().c_str(), 1);
    const std::string file = defaultKnownHostsFile();
    const Status status = addKnownHost(file, "sftp.example.org", ed25519Blob());
    const std::vector<std::pair<std::string, std::string>> paths = {
        {"~/.ssh/id_ed25519", (folder.path() / ".ssh" / "id_ed25519").string()},
        {"/etc/ssh/ssh_known_hosts", "/etc/ssh/ssh_known_hosts"},
        {"~director/.ssh/id_ed25519", "~director/.ssh/id_ed25519"},
        {"keys/id_ed25519", "keys/id_ed25519"},
    };
    std::vector<std::string> read;
    for (const auto& [typed, meant] : paths) read.push_back(withHomeFolder(typed));
    if (previous) ::setenv("HOME", previous->c_str(), 1);
    else ::unsetenv("HOME");

    for (size_t i = 0; i < paths.size(); ++i) EXPECT_EQ(read[i], paths[i].second);

    EXPECT_EQ(file, (folder.path() / ".ssh" / "known_hosts").string());
    ASSERT_TRUE(status.ok()) << status.error;
    struct stat about {};
    ASSERT_EQ(::stat((folder.path() / ".ssh").c_str(), &about), 0);
    EXPECT_EQ(about.st_mode & 0777, 0700u);
    EXPECT_EQ(readBytes(file), "sftp.example.org ssh-ed25519 " + std::string(kBlobBase64) + "\n");
}

TEST(SshKeys, AnEncryptedPrivateKeyIsToldFromAPlainOne) {
    const ScratchFolder folder;
    const std::string log = (folder.path() / "keygen.log").string();
    const struct {
        const char* name;
        std::vector<std::string> options;
        std::optional<bool> encrypted;
    } keys[] = {
        {"ed25519", {"-t", "ed25519", "-N", ""}, false},
        {"ed25519_locked", {"-t", "ed25519", "-N", "secret words"}, true},
        {"rsa_pem", {"-t", "rsa", "-b", "1024", "-m", "PEM", "-N", ""}, false},
        {"rsa_pem_locked", {"-t", "rsa", "-b", "1024", "-m", "PEM", "-N", "secret words"}, true},
        {"rsa_pkcs8_locked", {"-t", "rsa", "-b", "1024", "-m", "PKCS8", "-N", "secret words"},
         true},
    };
    for (const auto& k : keys) {
        const std::string path = (folder.path() / k.name).string();
        std::vector<std::string> args = {"ssh-keygen", "-q", "-f", path};
        args.insert(args.end(), k.options.begin(), k.options.end());
        ASSERT_TRUE(runToEnd(args, log)) << k.name << ": see " << log;
        EXPECT_EQ(privateKeyIsEncrypted(readBytes(path)), k.encrypted) << k.name;
        // The public half is no private key.
        EXPECT_EQ(privateKeyIsEncrypted(readBytes(path + ".pub")), std::nullopt) << k.name;
    }
    EXPECT_EQ(privateKeyIsEncrypted("-----BEGIN OPENSSH PRIVATE KEY-----\n!!!!\n"), std::nullopt);
    EXPECT_EQ(privateKeyIsEncrypted(""), std::nullopt);
}

} // namespace
} // namespace velk::testing
