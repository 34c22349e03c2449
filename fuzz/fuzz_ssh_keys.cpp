// Fuzzes the SSH key readers of posting over SFTP: the bytes of a private key file (is it
// encrypted?) and a host key as a server sends it (its type and fingerprint, which go into a
// known hosts line and a question to the director).
#include "import_checks.h"
#include "net/ssh_keys.h"

#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    (void)velk::privateKeyIsEncrypted(bytes);
    const std::string type = velk::sshKeyType(bytes);
    if (type.find_first_of(" \t\r\n#,") != std::string::npos)
        velk::fuzz::fail("fuzz_ssh_keys", "a key type that would break a known hosts line");
    const std::string fingerprint = velk::sshFingerprint(bytes);
    if (fingerprint.rfind("SHA256:", 0) != 0 || fingerprint.size() != 7 + 43)
        velk::fuzz::fail("fuzz_ssh_keys", "a fingerprint of another form: " + fingerprint);
    return 0;
}
