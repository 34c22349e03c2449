#include "ftps_test_server.h"

#include "test_process.h"

#include <fstream>
#include <vector>

namespace velk::testing {

FtpsTestServer::~FtpsTestServer() { stop(); }

// stop() sets the port back to 0, so port() agrees with the 0 returned here.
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
    // The order matters: the third command signs the second one's request with the key and
    // certificate made by the first, and reads the names.cnf written above.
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
    // The temporary stream closes at the end of this statement, so the file is complete before
    // vsftpd reads it. background=NO keeps the launched process as the listener, the one m_pid
    // names and stop() ends.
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

    if (std::string why = startServer(m_pid, {"/usr/sbin/vsftpd", config}, m_port, "vsftpd", log);
        !why.empty())
        return fail(why);
    return m_port;
}

void FtpsTestServer::stop() {
    stopProcess(m_pid);
    m_port = 0;
}

} // namespace velk::testing
