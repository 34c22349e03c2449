/*
 * Builds the two texts a director reads about an SFTP server's host key, a refusal and a question,
 * from the facts held in ServerHostKey.
 */
#include "posting/ftp_session.h"

namespace velk {

namespace {

// A key without a type shows its fingerprint alone, with no space before it.
std::string shownKey(const ServerHostKey& key) {
    return (key.keyType.empty() ? "" : key.keyType + " ") + key.fingerprint;
}

} // namespace

// The host stands in single quotes in the command because a name such as "[name]:2222" holds
// brackets that a shell may expand.
std::string changedHostKeyText(const ServerHostKey& key) {
    return "The host key of the SFTP server " + key.host + " has changed: it now shows " +
           shownKey(key) + ", but " + key.knownHostsFile +
           " records another key for it. Someone may be intercepting the connection, or the "
           "server may have been set up anew: ask its administrator for the fingerprint of its "
           "host key. Only if it matches, remove the old key (ssh-keygen -R '" + key.host +
           "' -f '" + key.knownHostsFile +
           "') and post again to accept the new one. Nothing was sent.";
}

std::string unknownHostKeyQuestion(const ServerHostKey& key) {
    return "The SFTP server " + key.host +
           " is not known to this computer. Its host key has the fingerprint\n\n" +
           shownKey(key) +
           "\n\nCompare it with the fingerprint the server's administrator gives you. Trust "
           "this key and add it to " + key.knownHostsFile + "?";
}

} // namespace velk
