#include "net/curl_ftp_session.h"

#include "files/file_io.h"
#include "net/ssh_keys.h"

#include <curl/curl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <cstring>

namespace velk {

namespace {

// How long one wait for the network may last before the cancel check is asked again.
constexpr int pollMilliseconds = 50;
const std::string cancelledText = "Cancelled by the user.";

CURLcode initialiseCurl() {
    static const CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT);
    return result;
}

long wholeSeconds(std::chrono::milliseconds span) {
    return std::max(1L, static_cast<long>((span.count() + 999) / 1000));
}

bool isControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

bool hasControl(std::string_view text) {
    return std::any_of(text.begin(), text.end(), isControl);
}


// Every byte the predicate picks written as `prefix` and two hex digits, the others as they are.
template <class Escaped>
std::string escapedBytes(std::string_view text, Escaped escaped, const char* prefix) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        if (escaped(c)) {
            const auto byte = static_cast<unsigned char>(c);
            out += prefix;
            out += digits[byte >> 4];
            out += digits[byte & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

// Text from the user for a message: control bytes written as \xNN so that a message never
// carries a line break or worse.
std::string shown(std::string_view text) { return escapedBytes(text, isControl, "\\x"); }

// Whole reply lines only: "257 ..." or a bare "257", not the "257-" lines before the last.
bool isFinalReply(std::string_view line) {
    if (line.size() < 3) return false;
    for (size_t i = 0; i < 3; ++i)
        if (line[i] < '0' || line[i] > '9') return false;
    return line.size() == 3 || line[3] == ' ';
}

// The server's words for a message: one line, not too long, and never the password even if
// the server repeats it. A password of one to three characters turns up by chance in ordinary
// words, so hiding it there would only garble the message.
std::string serverWords(std::string_view text, const std::string& password) {
    std::string out(text);
    if (password.size() >= 4) {
        for (size_t at = out.find(password); at != std::string::npos;
             at = out.find(password, at + 8))
            out.replace(at, password.size(), "********");
    }
    // Cut after the masking, so that no part of the password survives at the cut.
    out.resize(std::min(out.size(), size_t(300)));
    std::replace_if(out.begin(), out.end(), isControl, ' ');
    return out;
}

// libcurl's own words: it never puts the password into them.
std::string curlWords(std::string_view text) {
    std::string out(text);
    std::replace_if(out.begin(), out.end(), isControl, ' ');
    return out;
}

// A path as one argument of an SFTP quote command: in double quotes, with '"' and '\\'
// escaped, so that blanks and quotes in it stay part of the name.
std::string sftpQuoted(std::string_view path) {
    std::string out = "\"";
    for (const char c : path) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

using CommandList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

CommandList commandList(const std::string& command) {
    return CommandList(curl_slist_append(nullptr, command.c_str()), &curl_slist_free_all);
}

} // namespace

std::string ftpUrlPath(std::string_view remotePath) {
    const auto reserved = [](char c) {
        return !(isAsciiAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~');
    };
    return escapedBytes(remotePath, reserved, "%");
}

struct CurlFtpSession::Transfer {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    std::string server; // "ftp://host:port/" or "sftp://host:port/"
    std::string root;   // where relative paths start: the server, or "~/" on it over SFTP
    bool sftp = false;
    char errorText[CURL_ERROR_SIZE] = {};
    std::string upload;
    size_t uploaded = 0;
    std::string lastReply;    // the last whole reply line of the current step
    std::string lastBadReply; // the last one of them with a 4xx or 5xx code

    // SFTP: the server as the known hosts file names it, the file, what may be asked about
    // an unknown key, and why the server's key was refused in the current step.
    std::string hostName;
    std::string knownHostsFile;
    const ConnectionQuestions* questions = nullptr;
    std::string hostKeyProblem;

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        // Closes the cached control connection, saying QUIT if it is still open.
        if (multi) curl_multi_cleanup(multi);
    }

    static size_t onReply(char* data, size_t size, size_t count, void* self) {
        auto* transfer = static_cast<Transfer*>(self);
        const size_t length = size * count;
        std::string_view line(data, length);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.remove_suffix(1);
        if (isFinalReply(line)) {
            transfer->lastReply = std::string(line);
            if (line[0] == '4' || line[0] == '5') transfer->lastBadReply = transfer->lastReply;
        }
        return length;
    }

    static size_t onRead(char* buffer, size_t size, size_t count, void* self) {
        auto* transfer = static_cast<Transfer*>(self);
        const size_t length = std::min(size * count, transfer->upload.size() - transfer->uploaded);
        std::memcpy(buffer, transfer->upload.data() + transfer->uploaded, length);
        transfer->uploaded += length;
        return length;
    }

    static size_t onData(char*, size_t size, size_t count, void*) { return size * count; }

    // libcurl has looked the server's host key up in the known hosts file. A key found there
    // passes; a changed key is refused; an unknown one passes only when the director accepts
    // it, and is then appended to the file (libcurl's own writing would rewrite the whole
    // file from what its reader understood, losing the lines it skipped).
    static int onHostKey(CURL*, const curl_khkey*, const curl_khkey* found, curl_khmatch match,
                         void* self) {
        auto* transfer = static_cast<Transfer*>(self);
        if (match == CURLKHMATCH_OK) return CURLKHSTAT_FINE;
        if (!found || found->len == 0 || !found->key) {
            transfer->hostKeyProblem = "the server's host key could not be read; nothing was sent.";
            return CURLKHSTAT_REJECT;
        }
        const std::string_view blob(found->key, found->len);
        const ServerHostKey key{transfer->hostName, sshKeyType(blob), sshFingerprint(blob),
                                 transfer->knownHostsFile};
        if (match == CURLKHMATCH_MISMATCH) {
            transfer->hostKeyProblem = changedHostKeyText(key);
            if (transfer->questions && transfer->questions->hostKeyChanged)
                transfer->questions->hostKeyChanged(key);
            return CURLKHSTAT_REJECT;
        }
        const std::string shownKey = (key.keyType.empty() ? "" : key.keyType + " key ") +
                                     key.fingerprint;
        const bool accepted = transfer->questions && transfer->questions->acceptHostKey &&
                              transfer->questions->acceptHostKey(key);
        if (!accepted) {
            transfer->hostKeyProblem = "its host key (" + shownKey +
                                       ") is not known to this computer and was not "
                                       "accepted. Nothing was sent.";
            return CURLKHSTAT_REJECT;
        }
        const Status added = addKnownHost(key.knownHostsFile, key.host, blob);
        if (!added.ok()) {
            transfer->hostKeyProblem = "the host key was accepted but not recorded, so "
                                       "nothing was sent. " + added.error;
            return CURLKHSTAT_REJECT;
        }
        return CURLKHSTAT_FINE;
    }

    // The sockets libcurl has open for this session, so that they can be shut at once.
    std::set<curl_socket_t> openSockets;

    static curl_socket_t onOpenSocket(void* self, curlsocktype, curl_sockaddr* address) {
        const curl_socket_t socket =
            ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
        if (socket != CURL_SOCKET_BAD) static_cast<Transfer*>(self)->openSockets.insert(socket);
        return socket;
    }

    static int onCloseSocket(void* self, curl_socket_t socket) {
        static_cast<Transfer*>(self)->openSockets.erase(socket);
        return ::close(socket);
    }

    // Shuts the connection's sockets, so that closing them sends nothing and waits for
    // nothing.
    void dropConnection() {
        for (const curl_socket_t socket : openSockets) ::shutdown(socket, SHUT_RDWR);
    }

    // The options every step shares; false when libcurl refuses one of them.
    bool configure(const std::string& user, const std::string& password,
                   const std::string& passphrase, const ConnectionSecurity& security,
                   const FtpTimeouts& timeouts) {
        const long stall = wholeSeconds(timeouts.stall);
        // SFTP: the host key checked against the known hosts file, and the login by key alone
        // when a key is set (no password is sent then), else by password.
        const bool byKey = !security.keyFile.empty();
        const long authTypes = byKey ? CURLSSH_AUTH_PUBLICKEY
                                     : (CURLSSH_AUTH_PASSWORD | CURLSSH_AUTH_KEYBOARD);
        const bool ssh =
            !sftp ||
            (curl_easy_setopt(easy, CURLOPT_SSH_KNOWNHOSTS, knownHostsFile.c_str()) == CURLE_OK &&
             curl_easy_setopt(easy, CURLOPT_SSH_KEYFUNCTION, &Transfer::onHostKey) == CURLE_OK &&
             curl_easy_setopt(easy, CURLOPT_SSH_KEYDATA, this) == CURLE_OK &&
             curl_easy_setopt(easy, CURLOPT_SSH_AUTH_TYPES, authTypes) == CURLE_OK &&
             (!byKey ||
              (curl_easy_setopt(easy, CURLOPT_SSH_PRIVATE_KEYFILE, security.keyFile.c_str()) ==
                   CURLE_OK &&
               (passphrase.empty() ||
                curl_easy_setopt(easy, CURLOPT_KEYPASSWD, passphrase.c_str()) == CURLE_OK))));
        // FTPS: AUTH TLS on the FTP port before the login, every data connection protected
        // too, and the certificate chain and host name checked (libcurl's defaults, set here
        // so that nothing can turn them off).
        const bool tls = security.protocol != kProtocolFtps ||
                         (curl_easy_setopt(easy, CURLOPT_USE_SSL,
                                           static_cast<long>(CURLUSESSL_ALL)) == CURLE_OK &&
                          curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK &&
                          curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK &&
                          (security.caFile.empty() ||
                           curl_easy_setopt(easy, CURLOPT_CAINFO, security.caFile.c_str()) ==
                               CURLE_OK));
        const bool ok = tls && ssh &&
            curl_easy_setopt(easy, CURLOPT_URL, root.c_str()) == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, sftp ? "sftp" : "ftp") == CURLE_OK &&
            // Straight to the server of the settings: a proxy named in the environment
            // (ftp_proxy, all_proxy) would receive the login and password instead.
            curl_easy_setopt(easy, CURLOPT_PROXY, "") == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_USERNAME, user.c_str()) == CURLE_OK &&
            ((sftp && byKey) ||
             curl_easy_setopt(easy, CURLOPT_PASSWORD, password.c_str()) == CURLE_OK) &&
            curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                             static_cast<long>(timeouts.connect.count())) == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, stall) == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L) == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, stall) == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_FTP_FILEMETHOD,
                             static_cast<long>(CURLFTPMETHOD_NOCWD)) == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_TRANSFERTEXT, 0L) == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText) == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::onReply) == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_HEADERDATA, this) == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_READFUNCTION, &Transfer::onRead) == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_READDATA, this) == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::onData) == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, &Transfer::onOpenSocket) ==
                CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_OPENSOCKETDATA, this) == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_CLOSESOCKETFUNCTION, &Transfer::onCloseSocket) ==
                CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_CLOSESOCKETDATA, this) == CURLE_OK;
        return ok && commandStep(nullptr);
    }

    // A step that moves no file: the commands, if any, sent on the connection of the root URL.
    bool commandStep(curl_slist* commands) {
        return curl_easy_setopt(easy, CURLOPT_URL, root.c_str()) == CURLE_OK &&
               curl_easy_setopt(easy, CURLOPT_UPLOAD, 0L) == CURLE_OK &&
               curl_easy_setopt(easy, CURLOPT_NOBODY, 1L) == CURLE_OK &&
               curl_easy_setopt(easy, CURLOPT_QUOTE, commands) == CURLE_OK;
    }

    bool uploadStep(const std::string& url) {
        return curl_easy_setopt(easy, CURLOPT_URL, url.c_str()) == CURLE_OK &&
               curl_easy_setopt(easy, CURLOPT_QUOTE, nullptr) == CURLE_OK &&
               curl_easy_setopt(easy, CURLOPT_NOBODY, 0L) == CURLE_OK &&
               curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L) == CURLE_OK &&
               curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE,
                                static_cast<curl_off_t>(upload.size())) == CURLE_OK;
    }
};

CurlFtpSession::CurlFtpSession(CancelCheck cancelled, ConnectionSecurity security,
                               FtpTimeouts timeouts, ConnectionQuestions questions)
    : m_cancelled(std::move(cancelled)), m_security(std::move(security)), m_timeouts(timeouts),
      m_questions(std::move(questions)) {}

CurlFtpSession::~CurlFtpSession() {
    close();
}

void CurlFtpSession::close() {
    m_transfer.reset();
    m_password.clear();
    wipe(m_passphrase);
}

std::string CurlFtpSession::serverKind() const {
    if (m_security.protocol == kProtocolSftp) return "SFTP";
    return m_security.protocol == kProtocolFtps ? "FTPS" : "FTP";
}

Status CurlFtpSession::notConnected(const std::string& step) const {
    return Status::failure(step + ": not connected to an " + serverKind() + " server.");
}

Status CurlFtpSession::prepareKey(const std::string& step) {
    const std::string& keyFile = m_security.keyFile;
    if (hasControl(keyFile))
        return Status::failure(step + ": the private key file name contains a control "
                                      "character.");
    FileBytes key = readWholeFile(keyFile, kSshFileLimit);
    if (!key.bytes)
        return Status::failure(step + ": the private key file could not be read. " + key.error);
    const std::optional<bool> encrypted = privateKeyIsEncrypted(*key.bytes);
    wipe(*key.bytes);
    if (!encrypted)
        return Status::failure(step + ": '" + shown(keyFile) +
                               "' holds no private key VELK can read; choose the private key "
                               "file (such as ~/.ssh/id_ed25519, not the .pub file) under "
                               "Settings->FTP.");
    m_keyEncrypted = *encrypted;
    if (!m_keyEncrypted) return {};
    std::optional<std::string> passphrase;
    if (m_questions.keyPassphrase) passphrase = m_questions.keyPassphrase(keyFile);
    if (!passphrase || passphrase->empty())
        return Status::failure(step + ": the private key '" + shown(keyFile) +
                               "' is protected by a passphrase, and none was given.");
    const bool control = hasControl(*passphrase);
    if (!control) m_passphrase = *passphrase;
    wipe(*passphrase);
    if (control) return Status::failure(step + ": the passphrase contains a control character.");
    return {};
}

Status CurlFtpSession::run(const std::string& step, bool showReply) {
    Transfer& transfer = *m_transfer;
    transfer.errorText[0] = '\0';
    transfer.hostKeyProblem.clear();
    transfer.lastReply.clear();
    transfer.lastBadReply.clear();
    if (m_cancelled && m_cancelled()) return Status::failure(step + ": " + cancelledText);
    if (curl_multi_add_handle(transfer.multi, transfer.easy) != CURLM_OK)
        return Status::failure(step + ": libcurl could not start the transfer.");

    CURLcode result = CURLE_OK;
    for (bool done = false; !done;) {
        int running = 0;
        CURLMcode status = curl_multi_perform(transfer.multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(transfer.multi, &left)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == transfer.easy) {
                done = true;
                result = message->data.result;
            }
        }
        if (done) break;
        if (status == CURLM_OK && m_cancelled && m_cancelled()) {
            // Leaving mid-step drops the connection; a later step opens and logs in anew.
            curl_multi_remove_handle(transfer.multi, transfer.easy);
            return Status::failure(step + ": " + cancelledText);
        }
        if (status == CURLM_OK)
            status = curl_multi_poll(transfer.multi, nullptr, 0, pollMilliseconds, nullptr);
        if (status != CURLM_OK) {
            curl_multi_remove_handle(transfer.multi, transfer.easy);
            return Status::failure(step + ": " + curl_multi_strerror(status) + ".");
        }
    }
    curl_multi_remove_handle(transfer.multi, transfer.easy);
    if (result == CURLE_OK) return {};

    if (!transfer.hostKeyProblem.empty())
        return Status::failure(step + ": " + transfer.hostKeyProblem);
    const std::string code = transfer.lastBadReply.substr(0, 3);
    if (result == CURLE_LOGIN_DENIED && transfer.sftp && !m_security.keyFile.empty())
        return Status::failure(step + ": The server refused the login with the private key '" +
                               shown(m_security.keyFile) + "'" +
                               (m_keyEncrypted ? ", or the passphrase is wrong" : "") + ".");
    if (result == CURLE_LOGIN_DENIED)
        return Status::failure(step + ": The server refused the user name or password" +
                               (code.empty() ? "" : " (reply " + code + ")") + ".");
    const std::string reason = curl_easy_strerror(result);
    std::string message = step + ": " + reason;
    const std::string detail = curlWords(transfer.errorText);
    if (!detail.empty() && detail != reason) message += " (" + detail + ")";
    if (!transfer.lastBadReply.empty() && showReply)
        message +=
            "; the server replied \"" + serverWords(transfer.lastBadReply, m_password) + "\"";
    else if (!transfer.lastBadReply.empty())
        message += "; the server replied with code " + code;
    return Status::failure(message + ".");
}

Status CurlFtpSession::connect(const std::string& host, const std::string& user,
                               const std::string& password) {
    if (m_transfer) disconnect();
    // "~/.ssh/id_ed25519" as OpenSSH reads it; libcurl would look for a folder named "~".
    m_security.knownHostsFile = withHomeFolder(m_security.knownHostsFile);
    m_security.keyFile = withHomeFolder(m_security.keyFile);
    const bool sftp = m_security.protocol == kProtocolSftp;
    const bool byKey = sftp && !m_security.keyFile.empty();
    const std::string step =
        "Could not connect to the " + serverKind() + " server '" + shown(host) + "'";
    const auto address = parseFtpHost(host, sftp ? 22 : 21);
    if (!address)
        return Status::failure(step + ": write the host as a name or address, optionally with "
                                      ":port, or an IPv6 address in brackets as [address]:port.");
    if (m_security.protocol != kProtocolSftp && m_security.protocol != kProtocolFtps &&
        m_security.protocol != kProtocolFtp)
        return Status::failure(step + ": choose SFTP, FTPS or FTP under Settings->FTP.");
    if (hasControl(user))
        return Status::failure(step + ": the user name contains a control character.");
    if (!byKey && hasControl(password))
        return Status::failure(step + ": the password contains a control character.");
    std::string knownHosts = m_security.knownHostsFile;
    if (sftp && knownHosts.empty()) knownHosts = defaultKnownHostsFile();
    if (sftp && knownHosts.empty())
        return Status::failure(step + ": there is no home folder to keep ~/.ssh/known_hosts "
                                      "in; set a known hosts file under Settings->FTP.");
    if (hasControl(knownHosts))
        return Status::failure(step + ": the known hosts file name contains a control "
                                      "character.");
    // libcurl reads these files itself: a pipe would hold the post forever, a device or a
    // huge file would fill the memory.
    if (sftp)
        if (const Status usable = isSmallRegularFile(knownHosts, kSshFileLimit, true); !usable.ok())
            return Status::failure(step + ": the known hosts file '" + shown(knownHosts) +
                                   "' cannot be used: " + usable.error);
    if (m_security.protocol == kProtocolFtps && !m_security.caFile.empty()) {
        if (hasControl(m_security.caFile))
            return Status::failure(step + ": the CA certificate file name contains a control "
                                          "character.");
        if (const Status usable = isSmallRegularFile(m_security.caFile, kSshFileLimit, false);
            !usable.ok())
            return Status::failure(step + ": the CA certificate file '" + shown(m_security.caFile) +
                                   "' cannot be used: " + usable.error);
    }
    if (const CURLcode init = initialiseCurl(); init != CURLE_OK)
        return Status::failure(step + ": libcurl could not start (" + curl_easy_strerror(init) +
                               ").");
    m_keyEncrypted = false;
    if (byKey) {
        if (Status key = prepareKey(step); !key.ok()) {
            close();
            return key;
        }
    }

    auto transfer = std::make_unique<Transfer>();
    transfer->multi = curl_multi_init();
    transfer->easy = curl_easy_init();
    const std::string hostPart = address->bracketed ? "[" + address->host + "]" : address->host;
    transfer->sftp = sftp;
    transfer->server = (sftp ? "sftp://" : "ftp://") + hostPart + ":" +
                       std::to_string(address->port) + "/";
    transfer->root = transfer->server + (sftp ? "~/" : "");
    transfer->hostName = knownHostsName(address->host, address->port);
    transfer->knownHostsFile = knownHosts;
    transfer->questions = &m_questions;
    if (!transfer->multi || !transfer->easy ||
        !transfer->configure(user, byKey ? std::string() : password, m_passphrase, m_security,
                             m_timeouts)) {
        close();
        return Status::failure(step + ": libcurl could not be set up.");
    }

    // Logging in now, with nothing to move, makes a refused login or a dead server fail here;
    // the connection then stays in the multi handle's cache for the later steps.
    m_transfer = std::move(transfer);
    m_password = byKey ? std::string() : password;
    Status status = run(step, false);
    if (!status.ok()) close();
    return status;
}

Status CurlFtpSession::makeDirectory(const std::string& path) {
    const std::string step =
        "Could not make the directory '" + shown(path) + "' on the " + serverKind() + " server";
    if (!m_transfer) return notConnected(step);
    if (path.empty()) return Status::failure(step + ": no directory name was given.");
    if (hasControl(path))
        return Status::failure(step + ": the name contains a control character; nothing was sent.");

    // The '*' keeps a refused MKD from failing the step inside libcurl, which would also drop
    // the connection; its reply is judged here instead. Nothing follows it on the connection,
    // so the last reply of the step is the one to MKD. SFTP has no replies to judge: a folder
    // that could not be made shows when the files going into it fail.
    const bool sftp = m_transfer->sftp;
    const CommandList commands =
        commandList(sftp ? "*mkdir " + sftpQuoted(path) : "*MKD " + path);
    if (!commands || !m_transfer->commandStep(commands.get()))
        return Status::failure(step + ": libcurl could not be set up.");
    Status status = run(step);
    m_transfer->commandStep(nullptr);
    if (!status.ok() || sftp) return status;
    if (!m_transfer->lastReply.empty() && m_transfer->lastReply.front() == '2') return {};
    if (m_transfer->lastReply.empty())
        return Status::failure(step + ": the server gave no reply to MKD.");
    return Status::failure(step + ": the server replied \"" +
                           serverWords(m_transfer->lastReply, m_password) + "\".");
}

Status CurlFtpSession::storeFile(const std::string& localPath, const std::string& remotePath) {
    const std::string step =
        "Could not upload '" + shown(localPath) + "' as '" + shown(remotePath) + "'";
    if (!m_transfer) return notConnected(step);
    if (remotePath.empty() || remotePath.back() == '/')
        return Status::failure(step + ": the remote path names no file.");
    if (hasControl(remotePath))
        return Status::failure(step + ": the remote path contains a control character; "
                                      "nothing was sent.");
    FileBytes file = readWholeFile(localPath);
    if (!file.bytes) return Status::failure(file.error);

    Transfer& transfer = *m_transfer;
    transfer.upload = std::move(*file.bytes);
    transfer.uploaded = 0;
    // Over SFTP a path from the root is the URL's own path; others start in the login folder.
    const std::string url = transfer.sftp && remotePath.front() == '/'
                                ? transfer.server + ftpUrlPath(remotePath.substr(1))
                                : transfer.root + ftpUrlPath(remotePath);
    if (!transfer.uploadStep(url))
        return Status::failure(step + ": libcurl could not be set up.");
    Status status = run(step);
    transfer.upload = std::string();
    transfer.commandStep(nullptr);
    return status;
}

Status CurlFtpSession::disconnect() {
    const std::string step = "Could not close the " + serverKind() + " connection cleanly";
    if (!m_transfer) return notConnected(step);
    if (m_cancelled && m_cancelled()) {
        // The user stopped the work: the connection is dropped without a QUIT, whose reply
        // the closing would otherwise wait for without a way to cancel.
        m_transfer->dropConnection();
        close();
        return Status::failure(step + ": " + cancelledText);
    }
    // SFTP has no QUIT: libcurl says goodbye to the server as the handles are cleaned up.
    if (m_transfer->sftp) {
        close();
        return {};
    }
    // QUIT as a step of its own, so that its wait polls the cancel check and a refused QUIT
    // is seen; the cleanup afterwards finds the connection closed by the server.
    const CommandList commands = commandList("QUIT");
    Status status = commands && m_transfer->commandStep(commands.get())
                        ? run(step)
                        : Status::failure(step + ": libcurl could not be set up.");
    if (m_transfer) m_transfer->commandStep(nullptr);
    close();
    return status;
}

std::unique_ptr<FtpSession> openCurlFtpSession(const CancelCheck& cancelled,
                                               const ConnectionSecurity& security,
                                               const ConnectionQuestions& questions) {
    return std::make_unique<CurlFtpSession>(cancelled, security, FtpTimeouts{}, questions);
}

} // namespace velk
