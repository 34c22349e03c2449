/*
 * Returns an empty optional, so callers must test it before posting.
 */
#include "cli/posting_backend.h"

namespace velk {

std::optional<FtpSessionFactory> postingSessions() { return std::nullopt; }

} // namespace velk
