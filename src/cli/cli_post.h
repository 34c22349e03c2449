// velk-cli's post command: the web report set of a tournament file written into a temporary
// folder of its own and uploaded with the file's FTP settings.
#pragma once

#include "model/expected.h"
#include "model/tournament.h"
#include "posting/ftp_session.h"

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace velk {

inline constexpr const char* kFtpPasswordVariable = "VELK_FTP_PASSWORD";
inline constexpr const char* kKeyPassphraseVariable = "VELK_KEY_PASSPHRASE";
inline constexpr const char* kAcceptNewHostKeyOption = "--accept-new-host-key";
inline constexpr const char* kUseFilePathsOption = "--use-file-paths";

// A secret (the FTP password, a key's passphrase): the environment's value when the variable
// is set, else what the prompt reads when the program runs on a terminal, else nothing.
// Tournament files never hold it, and a command line would show it to every user of the
// machine.
std::optional<std::string> secretFor(const char* fromEnvironment, bool onTerminal,
                                     const std::function<std::optional<std::string>()>& prompt);

// The connection settings given on the command line, each replacing the file's for one run.
struct ConnectionOptions {
    std::optional<std::string> protocol;
    std::optional<std::string> caFile;
    std::optional<std::string> knownHostsFile;
    std::optional<std::string> keyFile;
    bool acceptNewHostKey = false;
    bool useFilePaths = false;
};

// Takes the connection options of post and their values out of args; fails with the reason
// for an option without its value, a protocol of another name, or an option given twice.
Expected<ConnectionOptions> takeConnectionOptions(std::vector<std::string>& args);

// Readies t for posting as post does: the options in place of the file's settings, the
// confirmed paths, and the password from the environment or a prompt when the login needs
// one. What is left out is said on err. False, said on err, when no password was given.
bool readyToPost(Tournament& t, const ConnectionOptions& options, std::ostream& err);

// The questions of an SFTP connection, answered from the options, the environment and the
// terminal; each answer that is no says on err how to give one.
ConnectionQuestions commandLineQuestions(bool acceptNewHostKey, std::ostream& err);

// The handler of the command table's row post (see CliHandler).
int postCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace velk
