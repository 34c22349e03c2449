// The FTP, FTPS and SFTP sessions velk-cli posts with: libcurl's (velk_net), or none in a
// build without libcurl, such as the Windows build while Debian has no libcurl for Windows.
#pragma once

#include "posting/ftp_session.h"

#include <optional>

namespace velk {

std::optional<FtpSessionFactory> postingSessions();

} // namespace velk
