/*
 * Supplies a factory that opens posting sessions through libcurl, so the optional is filled.
 */
#include "cli/posting_backend.h"

#include "net/curl_ftp_session.h"

namespace velk {

std::optional<FtpSessionFactory> postingSessions() { return FtpSessionFactory(openCurlFtpSession); }

} // namespace velk
