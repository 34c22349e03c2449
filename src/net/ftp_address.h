// The address a host setting names, read strictly so that nothing typed there can change the
// URL it goes into.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velk {

// Letters and digits of ASCII only, whatever the locale.
inline bool isAsciiAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Where a host setting points: "name", "name:port", "[IPv6 address]" or "[IPv6 address]:port";
// the port is the protocol's own (21, or 22 for SFTP) when none is written.
struct FtpAddress {
    std::string host; // the name or address, without brackets
    int port = 21;
    bool bracketed = false;
};

// The address of a host setting, or nothing when the text holds anything that is not part of a
// host name (letters, digits, '.', '-', '_') or a bracketed IPv6 address, or a port outside
// 1..65535. Nothing that passes can change the meaning of the URL it goes into.
std::optional<FtpAddress> parseFtpHost(std::string_view text, int defaultPort = 21);

} // namespace velk
