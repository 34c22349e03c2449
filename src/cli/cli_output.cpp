/*
 * Collects a command's output in a buffer, passes it to a file descriptor when the buffer fills or
 * is flushed, and lets a failed write change the exit code.
 */
#include "cli/cli_output.h"

#include "cli/cli.h"

#include <cerrno>
#include <cstring>
#include <ostream>

#include <unistd.h>

namespace velk {

bool DescriptorOutput::drain() {
    const char* data = pbase();
    const char* const end = pptr();
    while (data < end && m_error == 0) {
        // write may take fewer bytes than asked, so the loop goes on from where it stopped; an
        // interrupted call is simply repeated.
        const ssize_t put = ::write(m_fd, data, size_t(end - data));
        if (put < 0) {
            if (errno == EINTR) continue;
            m_error = errno;
        } else {
            data += put;
        }
    }
    // Emptied after a failure too, which is how later output is dropped.
    setp(m_buffer, m_buffer + sizeof m_buffer);
    return m_error == 0;
}

DescriptorOutput::int_type DescriptorOutput::overflow(int_type ch) {
    if (!drain()) return traits_type::eof();
    if (!traits_type::eq_int_type(ch, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(ch);
        pbump(1);
    }
    return traits_type::not_eof(ch);
}

int DescriptorOutput::sync() { return drain() ? 0 : -1; }

int runCliOnDescriptor(const std::vector<std::string>& args, int fd, std::ostream& err) {
    DescriptorOutput buffer(fd);
    std::ostream out(&buffer);
    const int code = runCli(args, out, err);
    // Must come before error() is read: up to 16384 bytes may still be waiting, and their failure
    // would go unseen.
    out.flush();
    if (buffer.error() == 0) return code;
    err << "Could not write the output: " << std::strerror(buffer.error()) << "\n";
    return code != 0 ? code : 1;
}

} // namespace velk
