#include "ftps_test_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>
#include <vector>

extern char** environ;

namespace velk::testing {

namespace {

// Runs a program to its end; true when it exited with 0.
bool runToEnd(const std::vector<std::string>& args, const std::string& log) {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A loopback port that was free a moment ago.
int freeLoopbackPort() {
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(s);
    return port;
}

bool accepts(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(s);
    return ok;
}

} // namespace

FtpsTestServer::~FtpsTestServer() { stop(); }

int FtpsTestServer::fail(std::string reason) {
    stop();
    m_error = std::move(reason);
    return 0;
}

int FtpsTestServer::start(const std::string& workFolder, const std::string& home) {
    stop();
    const std::string log = workFolder + "/server.log";
    const std::string ca = workFolder + "/ca";
    const std::string server = workFolder + "/server";
    m_caFile = ca + ".pem";
    {
        std::ofstream(workFolder + "/names.cnf") << "subjectAltName=DNS:localhost\n";
    }
    const std::vector<std::vector<std::string>> steps = {
        {"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", ca + ".key",
         "-out", m_caFile, "-days", "2", "-subj", "/CN=VELK test authority"},
        {"openssl", "req", "-newkey", "rsa:2048", "-nodes", "-keyout", server + ".key", "-out",
         server + ".csr", "-subj", "/CN=localhost"},
        {"openssl", "x509", "-req", "-in", server + ".csr", "-CA", m_caFile, "-CAkey",
         ca + ".key", "-CAcreateserial", "-out", server + ".pem", "-days", "2", "-extfile",
         workFolder + "/names.cnf"},
    };
    for (const auto& step : steps)
        if (!runToEnd(step, log)) return fail("openssl could not make the certificates (see " + log + ")");

    m_port = freeLoopbackPort();
    if (m_port == 0) return fail("no free loopback port");
    const std::string config = workFolder + "/vsftpd.conf";
    std::ofstream(config) << "listen=YES\nlisten_address=127.0.0.1\nlisten_port=" << m_port
                          << "\nbackground=NO\nseccomp_sandbox=NO\n"
                             // Sessions run as this process's user, without chroot: the
                             // server needs no system account and no privileges.
                             "run_as_launching_user=YES\n"
                             "anonymous_enable=YES\nno_anon_password=YES\nlocal_enable=NO\n"
                             "anon_root="
                          << home
                          << "\nwrite_enable=YES\nanon_upload_enable=YES\n"
                             "anon_mkdir_write_enable=YES\nanon_other_write_enable=YES\n"
                             "anon_umask=022\nssl_enable=YES\nallow_anon_ssl=YES\n"
                             "force_anon_logins_ssl=YES\nforce_anon_data_ssl=YES\n"
                             "require_ssl_reuse=NO\npasv_address=127.0.0.1\n"
                             "xferlog_enable=NO\nrsa_cert_file="
                          << server << ".pem\nrsa_private_key_file=" << server << ".key\n";

    std::vector<char*> argv = {const_cast<char*>("/usr/sbin/vsftpd"),
                               const_cast<char*>(config.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const int spawned =
        ::posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        m_pid = -1;
        return fail(std::string("could not run /usr/sbin/vsftpd: ") + std::strerror(spawned));
    }
    // Ready once it takes connections; a server that ends first has said why in the log.
    for (int tries = 0; tries < 200; ++tries) {
        if (accepts(m_port)) return m_port;
        int status = 0;
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            return fail("vsftpd stopped at start (see " + log + ")");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return fail("vsftpd did not take connections (see " + log + ")");
}

void FtpsTestServer::stop() {
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        int status = 0;
        while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    m_pid = -1;
    m_port = 0;
}

} // namespace velk::testing
