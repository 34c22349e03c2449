#include "net/ftp_address.h"

#include <algorithm>

namespace velk {

namespace {

bool isHostNameChar(char c) {
    return isAsciiAlnum(c) || c == '.' || c == '-' || c == '_';
}

bool isIpv6Char(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':' ||
           c == '.';
}

std::optional<int> parsePort(std::string_view digits) {
    if (digits.empty() || digits.size() > 5) return std::nullopt;
    int port = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        port = port * 10 + (c - '0');
    }
    if (port < 1 || port > 65535) return std::nullopt;
    return port;
}

} // namespace

std::optional<FtpAddress> parseFtpHost(std::string_view text, int defaultPort) {
    FtpAddress address;
    address.port = defaultPort;
    std::string_view rest;
    if (!text.empty() && text.front() == '[') {
        const size_t close = text.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        const std::string_view inside = text.substr(1, close - 1);
        if (inside.find(':') == std::string_view::npos ||
            !std::all_of(inside.begin(), inside.end(), isIpv6Char))
            return std::nullopt;
        address.host = std::string(inside);
        address.bracketed = true;
        rest = text.substr(close + 1);
    } else {
        const size_t colon = text.find(':');
        const std::string_view name = text.substr(0, colon);
        if (name.empty() || !std::all_of(name.begin(), name.end(), isHostNameChar))
            return std::nullopt;
        address.host = std::string(name);
        if (colon != std::string_view::npos) rest = text.substr(colon);
    }
    if (rest.empty()) return address;
    if (rest.front() != ':') return std::nullopt;
    const auto port = parsePort(rest.substr(1));
    if (!port) return std::nullopt;
    address.port = *port;
    return address;
}

} // namespace velk
