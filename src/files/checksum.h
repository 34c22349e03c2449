// A checksum that tells one version of a file's bytes from another (a room file exported
// again, a page written anew): the 128-bit XXH3 hash of Debian's libxxhash, as 32 lower-case
// hexadecimal digits. It finds changes; it is no proof against someone who makes two files
// look alike on purpose.
#pragma once

#include <string>
#include <string_view>

namespace velk {

std::string checksumOf(std::string_view bytes);

// Whether text has the form checksumOf gives.
bool isChecksum(std::string_view text);

} // namespace velk
