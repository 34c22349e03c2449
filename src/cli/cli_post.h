// velk-cli's post command: the web report set of a tournament file written into a temporary
// folder of its own and uploaded with the file's FTP settings.
#pragma once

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

// The handler of the command table's row post (see CliHandler).
int postCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace velk
