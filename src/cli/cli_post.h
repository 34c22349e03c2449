// velk-cli's post command: the web report set of a tournament file written into a temporary
// folder of its own and uploaded with the file's FTP settings.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace velk {

inline constexpr const char* kPostUsage =
    "  post FILE [--style-sheet] [--protocol sftp|ftps|ftp] [--ca-file FILE]\n"
    "            [--known-hosts FILE] [--key FILE] [--use-file-paths]\n"
    "            [--accept-new-host-key]\n"
    "                   write the web report set of a tournament file into a temporary\n"
    "                   folder and upload it with the file's FTP settings; the password\n"
    "                   comes from the environment variable VELK_FTP_PASSWORD or, on a\n"
    "                   terminal, from a prompt that does not show it; --style-sheet\n"
    "                   copies and uploads the style sheet the file names; --protocol,\n"
    "                   --ca-file (a certificate authority trusted for FTPS besides the\n"
    "                   system's), --known-hosts (the SFTP known hosts file instead of\n"
    "                   ~/.ssh/known_hosts) and --key (an SFTP private key to log in with\n"
    "                   instead of the password) replace the file's settings for this run;\n"
    "                   a CA, known hosts or key file that the tournament file names is\n"
    "                   used only once confirmed for that file on this computer:\n"
    "                   --use-file-paths confirms them (and VELK's Post to Web asks);\n"
    "                   an encrypted key's passphrase comes from VELK_KEY_PASSPHRASE or the\n"
    "                   prompt; --accept-new-host-key trusts an SFTP server whose host key\n"
    "                   is not known yet and adds the key to the known hosts file\n";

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

// Asks on the terminal (/dev/tty) with echo off and reads one line; nothing at end of input
// or without a terminal. The echo comes back however the prompt ends: a signal that ends or
// stops the program (Ctrl+C, Ctrl+Z, a hang-up) is held until the terminal is restored, then
// raised again with its own handling.
std::optional<std::string> promptWithoutEcho(const std::string& prompt);

// The exit code when args name this command, nullopt otherwise.
std::optional<int> runPostCommand(const std::vector<std::string>& args, std::ostream& out,
                                  std::ostream& err);

} // namespace velk
