/*
 * Runs CurlFtpSession against a small FTP server on the loopback address and checks both what
 * arrives on disk and which commands the server heard. The fixture gives each test a new folder
 * and server, with "home" as the server's side and "local" as the source of uploads. Tests usually
 * connect, note how many commands were logged, take a step and compare the commands after that
 * mark. Tests outside the fixture cover host parsing and the failures that need no working server.
 * Error texts are checked for what they must say and for the password, which must not show in
 * them.
 */
#include "net/curl_ftp_session.h"
#include "net/ssh_keys.h"

#include "../reports/report_test_support.h"
#include "ftp_test_server.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace velk {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using velk::testing::ClosedLoopbackPort;
using velk::testing::FtpTestServer;
using velk::testing::SilentListener;
using velk::testing::ScratchFolder;

// "USER velk" is spelled out in the expected commands of the whole-session test, so a change here
// has to be made there as well. The spaces in the password check that it is sent as one piece.
const std::string kUser = "velk";
const std::string kPassword = "pass word 7";
// Short waits for the tests where the server never answers: they check that the step fails
// instead of hanging, not how long it takes.
const FtpTimeouts kShortTimeouts{std::chrono::milliseconds(1000), std::chrono::milliseconds(1000)};

// A file that cannot be opened gives nullopt and an empty one gives "". Without that difference,
// an upload that never arrived would pass for the empty file one test sends.
std::optional<std::string> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every byte value, the line ends and the end-of-file mark of old text files.
std::string binaryBytes() {
    // The space after \x1A ends the escape. Written against "after", it would take in the a and f
    // as further hex digits.
    std::string bytes = "line one\r\nline two\n\x1A after the end mark\r\n";
    // The counter is an int because a char could not reach 256 and the loop would not end.
    for (int value = 0; value < 256; ++value)
        bytes += static_cast<char>(value);
    return bytes;
}

// One MiB of bytes with no simple pattern, the same on each run, so that a lost, repeated or
// swapped block shows up in the comparison.
std::string largeBytes() {
    std::string bytes(1 << 20, '\0');
    std::uint32_t state = 12345;
    for (char& byte : bytes) {
        // Unsigned arithmetic wraps at 32 bits by definition, which this generator relies on. The
        // top byte is used because the low bits of such a sequence repeat after a short period.
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

size_t countStarting(const std::vector<std::string>& lines, const std::string& prefix) {
    // rfind with position 0 can match at the start of the line alone, so the search does not run
    // on through the text. The prefix may end inside a longer name: "STOR page" also counts "STOR
    // page.html".
    return static_cast<size_t>(std::count_if(
        lines.begin(), lines.end(), [&](const auto& line) { return line.rfind(prefix, 0) == 0; }));
}

class CurlFtpSessionTest : public ::testing::Test {
  protected:
    // Both folders must exist before the server starts on the first of them. A failed ASSERT here
    // makes GoogleTest skip the test body. The server answers a store of refused.html with an
    // error, also when the file is in a subfolder.
    void SetUp() override {
        ASSERT_FALSE(m_folder.path().empty());
        fs::create_directory(home());
        fs::create_directory(localFolder());
        ASSERT_GT(m_server.start(home().string(), kUser, kPassword, {"refused.html"}), 0)
            << m_server.error();
    }

    fs::path home() const { return fs::path(m_folder.path()) / "home"; }
    fs::path localFolder() const { return fs::path(m_folder.path()) / "local"; }
    // The port is known once SetUp has started the server, so the text is built on each call.
    std::string host() const { return "127.0.0.1:" + std::to_string(m_server.port()); }

    std::string localFile(const std::string& name, const std::string& bytes) const {
        const fs::path path = localFolder() / name;
        // The temporary stream is closed at the end of this statement, so the bytes are on disk
        // before the path is handed out.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    // A session logged in to the test server.
    std::unique_ptr<CurlFtpSession> connected(CancelCheck cancelled = {}) {
        auto session = std::make_unique<CurlFtpSession>(std::move(cancelled));
        const Status status = session->connect(host(), kUser, kPassword);
        // ASSERT needs a function returning void, so a failed login is recorded here and the
        // session is returned all the same. The pointer is never null, and the steps that follow
        // then fail on their own.
        EXPECT_TRUE(status.ok()) << status.error;
        return session;
    }

    // The commands the server received after the first `mark` of them.
    std::vector<std::string> commandsAfter(size_t mark) const {
        // Works on a copy of the log. The min keeps a mark beyond the end from erasing out of
        // range and gives an empty list instead.
        std::vector<std::string> all = m_server.commands();
        all.erase(all.begin(),
                  all.begin() + static_cast<std::ptrdiff_t>(std::min(mark, all.size())));
        return all;
    }

    // Members are destroyed in reverse order, so the server goes before the folder it serves. Keep
    // this declaration first.
    ScratchFolder m_folder;
    FtpTestServer m_server;
};

TEST(FtpHost, ReadsHostAndPort) {
    struct Case {
        std::string text;
        std::string host;
        int port;
        bool bracketed;
    };
    // Without a port the result is 21, and 65535 is the highest one taken. Brackets are removed
    // from the host and remembered in the flag, since an IPv6 address needs them again wherever a
    // port follows it.
    const std::vector<Case> cases = {
        {"ftp.example.com", "ftp.example.com", 21, false},
        {"127.0.0.1:2121", "127.0.0.1", 2121, false},
        {"my_host-1.local:65535", "my_host-1.local", 65535, false},
        {"h:1", "h", 1, false},
        {"[::1]", "::1", 21, true},
        {"[2001:db8::1]:990", "2001:db8::1", 990, true},
        {"[::ffff:127.0.0.1]:21", "::ffff:127.0.0.1", 21, true},
    };
    for (const Case& c : cases) {
        const auto address = parseFtpHost(c.text);
        // ASSERT and not EXPECT, because the next lines dereference the optional.
        ASSERT_TRUE(address.has_value()) << c.text;
        EXPECT_EQ(address->host, c.host) << c.text;
        EXPECT_EQ(address->port, c.port) << c.text;
        EXPECT_EQ(address->bracketed, c.bracketed) << c.text;
    }
}

TEST(FtpHost, RefusesWhatIsNoHost) {
    // Ports must be plain digits from 1 to 65535, so signs, trailing letters, 0 and 65536 are
    // refused. Brackets are for IPv6 alone, and IPv6 without them is refused because its colons
    // cannot be told from a port's. The explicit length 6 keeps the zero byte: without it the text
    // would end at "host", which is valid.
    const std::vector<std::string> cases = {
        "",
        ":21",
        "host:",
        "host:0",
        "host:65536",
        "host:021x",
        "host:+21",
        "host:-1",
        "host:123456",
        "ho st",
        "host/path",
        "user@host",
        "ftp://host",
        "host:21:22",
        "::1",
        "[::1",
        "[]",
        "[::1]x",
        "[::1]:",
        "[zz::1]",
        "[127.0.0.1]",
        "h\xC3\xB6st",
        "host?x",
        "host#x",
        "%41",
        std::string("host\r\nUSER x"),
        std::string("host\0x", 6),
    };
    for (const std::string& text : cases)
        EXPECT_FALSE(parseFtpHost(text).has_value()) << text;
}

TEST(FtpHost, UrlPathKeepsEveryByteOfTheRemotePath) {
    // Slashes are escaped like other reserved characters, so the whole path becomes one URL
    // segment and a leading slash is kept. Escaping works byte by byte: the two UTF-8 bytes C3 A9
    // give %C3%A9. Letters, digits and ~ - _ . stay as they are.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"page.html", "page.html"},
        {"/x/y.html", "%2Fx%2Fy.html"},
        {"dir/my page.html", "dir%2Fmy%20page.html"},
        {"caf\xC3\xA9~-_.htm", "caf%C3%A9~-_.htm"},
        {"100%;?#&+", "100%25%3B%3F%23%26%2B"},
    };
    for (const auto& [path, url] : cases)
        EXPECT_EQ(ftpUrlPath(path), url) << path;
}

TEST_F(CurlFtpSessionTest, ConnectLogsInAtOnce) {
    for (const std::string& written : {host(), "localhost:" + std::to_string(m_server.port())}) {
        const size_t mark = m_server.commands().size();
        // Made through the factory with default arguments and used through the FtpSession
        // interface, unlike the tests that build the class directly.
        const std::unique_ptr<FtpSession> session = openCurlFtpSession({}, {}, {});
        const Status status = session->connect(written, kUser, kPassword);
        ASSERT_TRUE(status.ok()) << written << ": " << status.error;
        // Read before any other step, so the login must have been sent by connect itself and not
        // put off until the first upload. That way wrong settings show up at once.
        const auto sent = commandsAfter(mark);
        ASSERT_GE(sent.size(), 2u);
        EXPECT_EQ(sent[0], "USER " + kUser);
        // The server masks the password in its log, so this shows that a PASS was sent but not
        // what it held.
        EXPECT_EQ(sent[1], "PASS ******");
        EXPECT_TRUE(session->disconnect().ok());
    }
}

TEST(CurlFtpSessionIpv6, BracketedAddressReachesTheServer) {
    if (!velk::testing::ipv6LoopbackAvailable()) GTEST_SKIP() << "no IPv6 loopback address";
    const ScratchFolder folder;
    ASSERT_FALSE(folder.path().empty());
    const fs::path home = fs::path(folder.path()) / "home";
    fs::create_directory(home);
    const fs::path local = fs::path(folder.path()) / "page.html";
    std::ofstream(local, std::ios::binary) << "page";
    FtpTestServer server;
    ASSERT_GT(server.start(home.string(), kUser, kPassword, {}, "::1"), 0) << server.error();

    CurlFtpSession session({});
    const Status status =
        session.connect("[::1]:" + std::to_string(server.port()), kUser, kPassword);
    ASSERT_TRUE(status.ok()) << status.error;
    EXPECT_TRUE(session.storeFile(local.string(), "page.html").ok());
    EXPECT_EQ(readBytes(home / "page.html"), "page");
}

// FTPS never falls back to plain FTP, nor SFTP to anything: a server that does not take
// AUTH TLS, or speaks no SSH, gets no USER and no password.
TEST_F(CurlFtpSessionTest, ASecureProtocolIsNeverDowngraded) {
    CurlFtpSession ftps({}, ConnectionSecurity{kProtocolFtps, "", "", ""});
    const Status status = ftps.connect(host(), kUser, kPassword);
    ASSERT_FALSE(status.ok());
    EXPECT_THAT(status.error, Not(HasSubstr(kPassword)));
    const std::vector<std::string> sent = m_server.commands();
    // Shows that the session did reach the server. With an empty log the loop below would pass
    // without checking anything.
    EXPECT_FALSE(sent.empty());
    for (const std::string& command : sent) {
        EXPECT_THAT(command, Not(HasSubstr("USER"))) << command;
        EXPECT_THAT(command, Not(HasSubstr("PASS"))) << command;
    }

    const ScratchFolder folder;
    const size_t before = m_server.commands().size();
    // This server does not answer an SSH handshake, so the short time-outs limit the wait. The
    // known hosts path lies in a new folder, which keeps the user's own file out of the test.
    CurlFtpSession sftp(
        {}, ConnectionSecurity{kProtocolSftp, "", (fs::path(folder.path()) / "known").string(), ""},
        kShortTimeouts);
    const Status refused = sftp.connect(host(), kUser, kPassword);
    ASSERT_FALSE(refused.ok());
    EXPECT_THAT(refused.error, HasSubstr("SFTP server"));
    EXPECT_THAT(refused.error, Not(HasSubstr(kPassword)));
    const std::vector<std::string> heard = m_server.commands();
    for (size_t i = before; i < heard.size(); ++i) {
        EXPECT_THAT(heard[i], Not(HasSubstr("USER"))) << heard[i];
        EXPECT_THAT(heard[i], Not(HasSubstr(kPassword))) << heard[i];
    }
}

TEST_F(CurlFtpSessionTest, RefusedLoginFailsAtConnect) {
    // One wrong password for a real user and one unknown user with the right password. Both must
    // end in the same message.
    const std::vector<std::pair<std::string, std::string>> logins = {{kUser, "wrong secret"},
                                                                     {"nobody", kPassword}};
    for (const auto& [user, password] : logins) {
        CurlFtpSession session({});
        const Status status = session.connect(host(), user, password);
        ASSERT_FALSE(status.ok()) << user;
        // The server's reply repeats the password upper-cased and shortened; none of it shows.
        EXPECT_THAT(status.error, HasSubstr(": The server refused the user name or password "
                                            "(reply 530)."));
        EXPECT_THAT(status.error, Not(HasSubstr("Login incorrect")));
        // The server repeats a shortened password, so looking for the full one would miss it. For
        // "wrong secret" the search is for "wrong secre".
        EXPECT_THAT(status.error, Not(HasSubstr(password.substr(0, password.size() - 1))));
        std::string upper = password;
        // toupper is undefined for negative values, and a plain char can be negative, hence the
        // cast.
        for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_THAT(status.error, Not(HasSubstr(upper)));
        // The failed connect leaves nothing to use.
        EXPECT_THAT(session.makeDirectory("x").error, HasSubstr("not connected"));
    }
}

TEST(CurlFtpSessionNoServer, ConnectFailsWhereNoServerAnswers) {
    // The two ways a server can be absent: a closed port refuses the connection straight away,
    // while the silent listener leaves the client waiting until its time-out.
    const ClosedLoopbackPort closed;
    const SilentListener silent;
    ASSERT_GT(closed.port(), 0);
    ASSERT_GT(silent.port(), 0);
    struct Case {
        std::string host;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"127.0.0.1:" + std::to_string(closed.port()), "Couldn't connect to server"},
        {"127.0.0.1:" + std::to_string(silent.port()), "Timeout"},
    };
    // SFTP's handshake waits under the same time-out as FTP's greeting.
    const ScratchFolder folder;
    const std::string knownHosts = (fs::path(folder.path()) / "known_hosts").string();
    // Two protocols against two hosts make four connects. Those to the silent listener each have
    // to run into the one-second limit.
    for (const int32_t protocol : {kProtocolFtp, kProtocolSftp}) {
        for (const Case& c : cases) {
            CurlFtpSession session({}, ConnectionSecurity{protocol, "", knownHosts, ""},
                                   kShortTimeouts);
            const Status status = session.connect(c.host, kUser, kPassword);
            ASSERT_FALSE(status.ok()) << c.host;
            EXPECT_THAT(status.error, HasSubstr(c.reason));
            EXPECT_THAT(status.error, HasSubstr(c.host));
            EXPECT_THAT(status.error, Not(HasSubstr(kPassword)));
        }
    }
    // No handshake got as far as a host key, so there was nothing to record and the file must not
    // have been created.
    EXPECT_FALSE(fs::exists(knownHosts));
}

TEST(CurlFtpSessionNoServer, BadHostFailsWithAClearMessage) {
    for (const std::string& host :
         {std::string(""), std::string("ftp://example.com"), std::string("a b"),
          std::string("example.com:0"), std::string("example.com\r\nQUIT")}) {
        CurlFtpSession session({});
        const Status status = session.connect(host, kUser, kPassword);
        ASSERT_FALSE(status.ok()) << host;
        EXPECT_THAT(status.error, HasSubstr("write the host as"));
        // The last host holds a line break, which must not be carried into the message.
        EXPECT_THAT(status.error, Not(HasSubstr("\n")));
    }
}

TEST(CurlFtpSessionNoServer, ControlCharactersInTheLoginAreRefused) {
    // A line end closes an FTP command, so this user name would reach the server as USER velk
    // followed by a DELE of its own.
    for (const auto& [user, password] : std::vector<std::pair<std::string, std::string>>{
             {"velk\r\nDELE x", kPassword}, {kUser, "secret\r\nDELE x"}}) {
        CurlFtpSession session({});
        const Status status = session.connect("127.0.0.1:21", user, password);
        ASSERT_FALSE(status.ok());
        EXPECT_THAT(status.error, HasSubstr("control character"));
        // The refusal must not quote the password it objects to, not even the part ahead of the
        // line break.
        EXPECT_THAT(status.error, Not(HasSubstr("secret")));
    }
}

// The key, known hosts and CA files are read only when they are regular files of at most
// 1 MiB: a pipe would hold the post forever, a device or a huge file fill the memory. Each is
// refused before anything is sent.
TEST(CurlFtpSessionNoServer, SecurityFilesThatAreNoSmallRegularFilesAreRefused) {
    const ScratchFolder folder;
    const fs::path pipe = folder.path() / "pipe";
    // Opening a pipe for reading blocks until someone opens it for writing, and nobody does here.
    // Should the file type not be checked first, this test hangs instead of failing.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const fs::path zero = folder.path() / "zero";
    // A link, so the check has to judge what it leads to. /dev/zero never reaches an end and
    // reports no useful size.
    fs::create_symlink("/dev/zero", zero);
    const fs::path huge = folder.path() / "huge";
    // One byte over the limit, the smallest size that must be refused.
    velk::testing::writeBytes(huge, std::string(kSshFileLimit + 1, 'k'));
    const std::string hosts = (folder.path() / "known_hosts").string();
    const struct {
        // The fields are, in order, the protocol, the CA certificate file, the known hosts file
        // and the key file. Each case puts its bad file in one of the last three.
        ConnectionSecurity security;
        std::string said;
    } cases[] = {
        {{kProtocolSftp, "", hosts, pipe.string()}, "a pipe, a device or a socket"},
        {{kProtocolSftp, "", hosts, zero.string()}, "a pipe, a device or a socket"},
        {{kProtocolSftp, "", hosts, huge.string()}, "larger than 1 MiB"},
        {{kProtocolSftp, "", pipe.string(), ""}, "known hosts file '" + pipe.string()},
        {{kProtocolSftp, "", zero.string(), ""}, "a pipe, a device or a socket"},
        {{kProtocolSftp, "", huge.string(), ""}, "larger than 1 MiB"},
        {{kProtocolFtps, pipe.string(), "", ""}, "CA certificate file '" + pipe.string()},
        {{kProtocolFtps, huge.string(), "", ""}, "larger than 1 MiB"},
        {{kProtocolFtps, (folder.path() / "missing.pem").string(), "", ""},
         "No such file or directory"},
    };
    for (const auto& c : cases) {
        CurlFtpSession session({}, c.security, kShortTimeouts);
        const Status status = session.connect("127.0.0.1:1", kUser, kPassword);
        // The message has to give the file as the reason. An error about the connection would mean
        // the network was tried first.
        EXPECT_THAT(status.error, HasSubstr(c.said));
        EXPECT_THAT(status.error, HasSubstr("Could not connect"));
    }
}

TEST(CurlFtpSessionNoServer, StepsFailWhenNotConnected) {
    // connect is not called at all. Disconnecting such a session is an error as well and not a
    // silent success.
    CurlFtpSession session({});
    for (const Status& status : {session.makeDirectory("x"),
                                 session.storeFile("/etc/hostname", "x"), session.disconnect()})
        EXPECT_THAT(status.error, HasSubstr("not connected"));
}

TEST_F(CurlFtpSessionTest, MakeDirectoryCreatesItInTheLoginFolder) {
    const auto session = connected();
    // Order matters, as "reports/inner" needs the "reports" made by the first case. The test
    // server takes its home folder as the root, so "/absolute" ends up inside it, and a trailing
    // slash does not change the name.
    const std::vector<std::pair<std::string, fs::path>> cases = {
        {"reports", home() / "reports"},
        {"with space", home() / "with space"},
        {"/absolute", home() / "absolute"},
        {"trail/", home() / "trail"},
        {"reports/inner", home() / "reports" / "inner"},
    };
    for (const auto& [path, made] : cases) {
        const Status status = session->makeDirectory(path);
        EXPECT_TRUE(status.ok()) << path << ": " << status.error;
        EXPECT_TRUE(fs::is_directory(made)) << path;
    }
    // A directory that is already there: the server says so, and the session goes on.
    const Status again = session->makeDirectory("reports");
    EXPECT_FALSE(again.ok());
    EXPECT_THAT(again.error, HasSubstr("550"));
    EXPECT_TRUE(fs::is_directory(home() / "reports" / "inner"));
    // Goes through the same session, which shows that the 550 did not cost the connection.
    EXPECT_TRUE(session->storeFile(localFile("a.html", "a"), "reports/a.html").ok());
    EXPECT_EQ(readBytes(home() / "reports" / "a.html"), "a");
}

TEST_F(CurlFtpSessionTest, StoreArrivesByteForByte) {
    const auto session = connected();
    // The binary case would show translated line ends or a stop at the end mark, the large one a
    // transfer in several pieces, and the empty one a store skipped for lack of data.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"binary.bin", binaryBytes()}, {"large.bin", largeBytes()}, {"empty.html", ""}};
    for (const auto& [name, bytes] : cases) {
        const Status status = session->storeFile(localFile(name, bytes), name);
        ASSERT_TRUE(status.ok()) << name << ": " << status.error;
        EXPECT_EQ(readBytes(home() / name), bytes) << name;
    }
    // Binary mode is set once and holds for the rest of the connection, so three files need a
    // single TYPE I.
    EXPECT_EQ(countStarting(m_server.commands(), "TYPE I"), 1u);
}

TEST_F(CurlFtpSessionTest, StoreSendsTheRemotePathVerbatim) {
    const auto session = connected();
    ASSERT_TRUE(session->makeDirectory("/abs").ok());
    ASSERT_TRUE(session->makeDirectory("dir").ok());
    // "dir/page.html" and "dirpage.html" differ by the slash alone, so dropping it would put both
    // in one file. The last name mixes UTF-8, a space and a percent sign, which must be escaped
    // for the URL and arrive unescaped.
    const std::vector<std::pair<std::string, fs::path>> cases = {
        {"page.html", home() / "page.html"},
        {"/abs/page.html", home() / "abs" / "page.html"},
        {"dir/page.html", home() / "dir" / "page.html"},
        {"dirpage.html", home() / "dirpage.html"},
        {"my page.html", home() / "my page.html"},
        {"caf\xC3\xA9 100%.html", home() / "caf\xC3\xA9 100%.html"},
    };
    const std::string local = localFile("page.html", "<html>page</html>\r\n");
    for (const auto& [remote, arrived] : cases) {
        const size_t mark = m_server.commands().size();
        const Status status = session->storeFile(local, remote);
        ASSERT_TRUE(status.ok()) << remote << ": " << status.error;
        EXPECT_EQ(readBytes(arrived), "<html>page</html>\r\n") << remote;
        const auto sent = commandsAfter(mark);
        EXPECT_EQ(countStarting(sent, "STOR " + remote), 1u) << remote;
        // A CWD would move the connection to another folder, and the next relative path would then
        // be taken from there.
        EXPECT_EQ(countStarting(sent, "CWD"), 0u) << remote;
    }
}

TEST_F(CurlFtpSessionTest, StoreReplacesAnExistingFile) {
    // The old file is longer than the new one, 5,000 bytes against 5, so anything left of it would
    // show in the comparison.
    std::ofstream(home() / "page.html", std::ios::binary) << std::string(5000, 'x');
    const auto session = connected();
    ASSERT_TRUE(session->storeFile(localFile("page.html", "short"), "page.html").ok());
    EXPECT_EQ(readBytes(home() / "page.html"), "short");
    // APPE would add to the existing file instead of replacing it.
    EXPECT_EQ(countStarting(m_server.commands(), "APPE"), 0u);
}

TEST_F(CurlFtpSessionTest, RefusedFileFailsAndTheNextOneGoesThrough) {
    const auto session = connected();
    const std::string local = localFile("page.html", "page");
    const Status refused = session->storeFile(local, "refused.html");
    ASSERT_FALSE(refused.ok());
    // The message names the remote file and passes on the server's reply, unlike a refused login,
    // whose reply is held back because it may repeat the password.
    EXPECT_THAT(refused.error, HasSubstr("refused.html"));
    EXPECT_THAT(refused.error, HasSubstr("550 Refused by the test server."));
    const Status next = session->storeFile(local, "accepted.html");
    EXPECT_TRUE(next.ok()) << next.error;
    EXPECT_EQ(readBytes(home() / "accepted.html"), "page");
    EXPECT_FALSE(fs::exists(home() / "refused.html"));
}

TEST_F(CurlFtpSessionTest, AStoreTheServerNeverAnswersFailsAndTheNextOneGoesThrough) {
    // Built directly, since connected() uses the default time-outs. The server leaves a store of
    // stall-page.html unanswered.
    CurlFtpSession session({}, {}, kShortTimeouts);
    ASSERT_TRUE(session.connect(host(), kUser, kPassword).ok());
    const std::string local = localFile("page.html", "page");
    const Status stalled = session.storeFile(local, "stall-page.html");
    ASSERT_FALSE(stalled.ok());
    EXPECT_THAT(stalled.error, HasSubstr("stall-page.html"));
    EXPECT_THAT(stalled.error, HasSubstr("Timeout"));
    // The dropped connection is opened and logged in to again by the next step.
    const Status next = session.storeFile(local, "after.html");
    EXPECT_TRUE(next.ok()) << next.error;
    EXPECT_EQ(readBytes(home() / "after.html"), "page");
}

// A proxy named in the environment is not used: the login goes to the server of the settings.
TEST_F(CurlFtpSessionTest, ProxiesOfTheEnvironmentAreNotUsed) {
    // Both spellings are set because the lookup of such variables can differ in case. The old
    // values are kept so that later tests in this process see the environment unchanged.
    const char* names[] = {"ALL_PROXY", "all_proxy", "ftp_proxy", "FTP_PROXY"};
    std::vector<std::optional<std::string>> saved;
    for (const char* name : names) {
        const char* value = std::getenv(name);
        // Copied into a string at once: the pointer from getenv may no longer be valid after
        // setenv.
        saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        ::setenv(name, "http://127.0.0.1:9", 1);
    }
    const auto session = connected();
    const Status stored = session->storeFile(localFile("page.html", "page"), "page.html");
    // Restored before the result is checked. No ASSERT stands between setting and restoring, as it
    // would return early and leave the proxies in place. A variable that was unset is removed
    // again and not set to an empty text.
    for (size_t i = 0; i < saved.size(); ++i) {
        if (saved[i]) ::setenv(names[i], saved[i]->c_str(), 1);
        else ::unsetenv(names[i]);
    }
    EXPECT_TRUE(stored.ok()) << stored.error;
    EXPECT_EQ(readBytes(home() / "page.html"), "page");
}

TEST_F(CurlFtpSessionTest, MissingLocalFileFailsNamingIt) {
    const auto session = connected();
    const std::string missing = (localFolder() / "not-written.html").string();
    const Status status = session->storeFile(missing, "not-written.html");
    ASSERT_FALSE(status.ok());
    // The full local path is expected, since the remote name alone would not tell the user which
    // file to look for.
    EXPECT_THAT(status.error, HasSubstr(missing));
    EXPECT_FALSE(fs::exists(home() / "not-written.html"));
}

TEST_F(CurlFtpSessionTest, ControlCharactersInPathsSendNothing) {
    const auto session = connected();
    const std::string local = localFile("page.html", "page");
    // Taken after the login, so that the comparison at the end can be exact.
    const size_t mark = m_server.commands().size();
    // The length 3 keeps the zero byte and the b after it. The \x7F literal is split because b is
    // a hex digit and would otherwise become part of the escape.
    for (const std::string& path : {std::string("a\r\nDELE page.html"), std::string("a\nb"),
                                    std::string("a\0b", 3), std::string("a\tb"),
                                    std::string("a\x7F"
                                                "b"),
                                    std::string("dir/\rx.html")}) {
        const Status made = session->makeDirectory(path);
        const Status stored = session->storeFile(local, path);
        EXPECT_THAT(made.error, HasSubstr("control character"));
        EXPECT_THAT(stored.error, HasSubstr("control character"));
        EXPECT_THAT(stored.error + made.error, Not(HasSubstr("\r")));
    }
    // The marker is the first thing the server hears after the refused steps.
    ASSERT_TRUE(session->makeDirectory("marker").ok());
    // Compares the whole list: twelve refused steps must have sent nothing, not even a command to
    // prepare a transfer.
    EXPECT_EQ(commandsAfter(mark), std::vector<std::string>{"MKD marker"});
}

TEST_F(CurlFtpSessionTest, RemotePathWithoutAFileNameFails) {
    const auto session = connected();
    const std::string local = localFile("page.html", "page");
    // Nothing follows the last slash in either text, so there is no file to store. makeDirectory
    // does accept a trailing slash, but not an empty name.
    for (const std::string& remote : {std::string(""), std::string("dir/")})
        EXPECT_THAT(session->storeFile(local, remote).error, HasSubstr("names no file"));
    EXPECT_FALSE(session->makeDirectory("").ok());
}

TEST_F(CurlFtpSessionTest, WholeSessionLogsInOnceAndQuitsOnce) {
    auto session = connected();
    const std::string local = localFile("page.html", "page");
    EXPECT_TRUE(session->makeDirectory("site").ok());
    // The second attempt is sent and answered with 550, which is why MKD site stands twice in the
    // expected list.
    EXPECT_TRUE(session->makeDirectory("site").error.find("550") != std::string::npos);
    EXPECT_TRUE(session->storeFile(local, "site/a.html").ok());
    EXPECT_FALSE(session->storeFile(local, "site/refused.html").ok());
    // The local file is missing, so no STOR for b.html may appear below. The same goes for d.html,
    // which is tried after disconnecting.
    EXPECT_FALSE(session->storeFile(local + ".missing", "site/b.html").ok());
    EXPECT_TRUE(session->storeFile(local, "site/c.html").ok());
    const Status quit = session->disconnect();
    EXPECT_TRUE(quit.ok()) << quit.error;
    EXPECT_THAT(session->storeFile(local, "site/d.html").error, HasSubstr("not connected"));

    std::vector<std::string> steps;
    // Keeps the commands that stand for a step. Those that set up transfers are left out, since
    // their number and kind are up to the library.
    for (const std::string& line : m_server.commands())
        if (line.rfind("USER", 0) == 0 || line.rfind("PASS", 0) == 0 || line.rfind("MKD", 0) == 0 ||
            line.rfind("STOR", 0) == 0 || line.rfind("QUIT", 0) == 0)
            steps.push_back(line);
    // The single USER and QUIT show that two refused steps and a missing file did not make the
    // session log in again.
    const std::vector<std::string> expected = {"USER velk",        "PASS ******",
                                               "MKD site",         "MKD site",
                                               "STOR site/a.html", "STOR site/refused.html",
                                               "STOR site/c.html", "QUIT"};
    EXPECT_EQ(steps, expected);
}

TEST_F(CurlFtpSessionTest, DestroyingAConnectedSessionSaysQuit) {
    // reset() on the returned pointer destroys the session inside this statement, so the QUIT is
    // due before the log is read.
    connected().reset();
    EXPECT_EQ(countStarting(m_server.commands(), "QUIT"), 1u);
}

TEST_F(CurlFtpSessionTest, ConnectAgainStartsANewLogin) {
    const auto session = connected();
    ASSERT_TRUE(session->connect(host(), kUser, kPassword).ok());
    ASSERT_TRUE(session->storeFile(localFile("page.html", "page"), "page.html").ok());
    // Copied while the second connection is still open, so the one QUIT counted belongs to the
    // first login.
    const auto sent = m_server.commands();
    EXPECT_EQ(countStarting(sent, "USER"), 2u);
    EXPECT_EQ(countStarting(sent, "QUIT"), 1u);
}

TEST_F(CurlFtpSessionTest, CancelledStepFails) {
    // Asked before anything is sent: the connect fails and the server hears nothing.
    {
        CurlFtpSession session([] { return true; });
        const Status status = session.connect(host(), kUser, kPassword);
        EXPECT_THAT(status.error, HasSubstr("Cancelled by the user"));
    }
    EXPECT_TRUE(m_server.commands().empty());

    // Asked between steps: the steps fail, the session still works once the user lets go.
    bool cancel = false;
    // The flag is captured by reference and read on each ask, so the test can switch it between
    // steps. It is declared before the session and so outlives it, which matters if the check is
    // asked during destruction.
    const auto session = connected([&cancel] { return cancel; });
    const std::string local = localFile("page.html", "page");
    cancel = true;
    EXPECT_THAT(session->makeDirectory("dir").error, HasSubstr("Cancelled by the user"));
    EXPECT_THAT(session->storeFile(local, "page.html").error, HasSubstr("Cancelled by the user"));
    EXPECT_FALSE(fs::exists(home() / "dir"));
    EXPECT_FALSE(fs::exists(home() / "page.html"));
    cancel = false;
    EXPECT_TRUE(session->storeFile(local, "page.html").ok());
    EXPECT_EQ(readBytes(home() / "page.html"), "page");

    // Disconnecting while cancelled drops the connection: no QUIT whose reply could keep the
    // program waiting.
    const size_t mark = m_server.commands().size();
    cancel = true;
    EXPECT_THAT(session->disconnect().error, HasSubstr("Cancelled by the user"));
    EXPECT_EQ(countStarting(commandsAfter(mark), "QUIT"), 0u);
    // Switched off first, so that the next error can come from the missing connection alone and
    // not from the cancel check.
    cancel = false;
    EXPECT_THAT(session->makeDirectory("dir").error, HasSubstr("not connected"));
}

TEST(CurlFtpSessionNoServer, CancelEndsAWaitForASilentServer) {
    const SilentListener silent;
    ASSERT_GT(silent.port(), 0);
    // Long timeouts: only the cancel check can end this connect.
    int asked = 0;
    // Answers false five times and true from the sixth ask on. The connect is therefore under way
    // when the cancel comes, unlike the check above that refuses from the start.
    CurlFtpSession session([&asked] { return ++asked > 5; }, {},
                           FtpTimeouts{std::chrono::minutes(1), std::chrono::minutes(1)});
    const Status status =
        session.connect("127.0.0.1:" + std::to_string(silent.port()), kUser, kPassword);
    EXPECT_THAT(status.error, HasSubstr("Cancelled by the user"));
    // At least six asks show that the check is repeated during the wait. Asking once at the start
    // would leave the connect to its one-minute time-out.
    EXPECT_GT(asked, 5);
}

} // namespace
} // namespace velk
