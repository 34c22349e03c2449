#include "net/ssh_keys.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace velk {

namespace {

const unsigned char* bytesOf(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

std::string base64(std::string_view bytes) {
    std::vector<unsigned char> out(4 * ((bytes.size() + 2) / 3) + 1);
    const int length = EVP_EncodeBlock(out.data(), bytesOf(bytes), static_cast<int>(bytes.size()));
    return std::string(reinterpret_cast<const char*>(out.data()), size_t(std::max(length, 0)));
}

// Decodes whole groups of four base64 characters; nothing when they are not base64.
std::optional<std::string> unbase64(std::string_view text) {
    text = text.substr(0, text.size() - text.size() % 4);
    std::vector<unsigned char> out(text.size() / 4 * 3 + 1);
    const int length = EVP_DecodeBlock(out.data(), bytesOf(text), static_cast<int>(text.size()));
    if (length < 0) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(out.data()), size_t(length));
}

// The SSH wire format's string: a 32-bit big-endian length and the bytes; advances `at`.
std::optional<std::string_view> sshString(std::string_view data, size_t& at) {
    if (data.size() < at + 4) return std::nullopt;
    const auto byte = [&](size_t i) { return uint32_t(static_cast<unsigned char>(data[at + i])); };
    const uint32_t length = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
    if (data.size() - at - 4 < length) return std::nullopt;
    const std::string_view text = data.substr(at + 4, length);
    at += 4 + length;
    return text;
}

bool isKeyTypeChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == '-' || c == '.' || c == '@';
}

std::string systemError(const std::string& what, const std::string& path) {
    return what + " '" + path + "': " + std::strerror(errno);
}

std::string homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) return user->pw_dir;
    return {};
}

constexpr std::string_view kOpenSshBegin = "-----BEGIN OPENSSH PRIVATE KEY-----";
constexpr std::string_view kOpenSshMagic{"openssh-key-v1\0", 15};

} // namespace

std::string sshKeyType(std::string_view blob) {
    size_t at = 0;
    const auto type = sshString(blob, at);
    if (!type || type->empty() || !std::all_of(type->begin(), type->end(), isKeyTypeChar))
        return {};
    return std::string(*type);
}

std::string sshFingerprint(std::string_view blob) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(blob.data(), blob.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        return {};
    std::string text = base64(std::string_view(reinterpret_cast<const char*>(digest), length));
    while (!text.empty() && text.back() == '=') text.pop_back();
    return "SHA256:" + text;
}

std::string knownHostsName(const std::string& host, int port) {
    if (port == 22) return host;
    return "[" + host + "]:" + std::to_string(port);
}

std::string defaultKnownHostsFile() {
    const std::string home = homeFolder();
    return home.empty() ? std::string() : home + "/.ssh/known_hosts";
}

std::string withHomeFolder(const std::string& path) {
    if (path.rfind("~/", 0) != 0) return path;
    const std::string home = homeFolder();
    return home.empty() ? path : home + path.substr(1);
}

void wipe(std::string& secret) {
    OPENSSL_cleanse(secret.data(), secret.size());
    secret.clear();
}

Status addKnownHost(const std::string& file, const std::string& name, std::string_view blob) {
    const std::string type = sshKeyType(blob);
    if (type.empty() || name.empty() ||
        name.find_first_of(" \t\r\n#,") != std::string::npos)
        return Status::failure("The host key cannot be recorded: the server sent a key of no "
                               "known form.");
    if (file == defaultKnownHostsFile()) {
        // OpenSSH's own folder, made as OpenSSH makes it.
        const std::string folder = file.substr(0, file.rfind('/'));
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return Status::failure(systemError("Could not make the folder", folder));
    }
    const int fd = ::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return Status::failure(systemError("Could not open the known hosts file", file));
    struct stat about {};
    std::string line = name + " " + type + " " + base64(blob) + "\n";
    Status status;
    if (::fstat(fd, &about) != 0 || !S_ISREG(about.st_mode)) {
        status = Status::failure("Could not add the host key to '" + file +
                                 "': it is not a regular file.");
    } else if (uint64_t(about.st_size) > kSshFileLimit) {
        status = Status::failure("Could not add the host key to '" + file +
                                 "': it is larger than 1 MiB, more than a known hosts file "
                                 "holds.");
    } else {
        // A last line without its line break would run into the new one.
        char last = '\n';
        if (about.st_size > 0 && ::pread(fd, &last, 1, about.st_size - 1) == 1 && last != '\n')
            line.insert(line.begin(), '\n');
        if (::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            status = Status::failure(systemError("Could not add the host key to", file));
    }
    if (::close(fd) != 0 && status.ok())
        status = Status::failure(systemError("Could not add the host key to", file));
    return status;
}

std::optional<bool> privateKeyIsEncrypted(std::string_view bytes) {
    if (const size_t begin = bytes.find(kOpenSshBegin); begin != std::string_view::npos) {
        // The base64 of the key: the magic, then the cipher's name ("none" when plain).
        std::string text;
        for (const char c : bytes.substr(begin + kOpenSshBegin.size())) {
            if (c == '-' || text.size() >= 64) break;
            if (c != '\n' && c != '\r' && c != ' ' && c != '\t') text += c;
        }
        const auto key = unbase64(text);
        if (!key || key->substr(0, kOpenSshMagic.size()) != kOpenSshMagic) return std::nullopt;
        size_t at = kOpenSshMagic.size();
        const auto cipher = sshString(*key, at);
        if (!cipher) return std::nullopt;
        return *cipher != "none";
    }
    if (bytes.find("-----BEGIN ENCRYPTED PRIVATE KEY-----") != std::string_view::npos)
        return true;
    if (bytes.find("PRIVATE KEY-----") != std::string_view::npos)
        return bytes.find("Proc-Type: 4,ENCRYPTED") != std::string_view::npos;
    return std::nullopt;
}

} // namespace velk
