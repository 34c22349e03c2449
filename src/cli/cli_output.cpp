/*
 * Buffers the output for a file descriptor and keeps the first write error, which
 * runCliOnDescriptor turns into a message and a failing exit code once the command is done. A full
 * buffer and a flush both go through drain.
 */
#include "cli/cli_output.h"

#include "cli/cli.h"
#include "files/file_system.h"

#include <ostream>

namespace velk {

bool DescriptorOutput::drain() {
    if (m_error.empty()) {
        const Status written =
            writeAll(handleOfDescriptor(m_fd), std::string_view(pbase(), size_t(pptr() - pbase())));
        if (!written.ok()) m_error = written.error;
    }
    // The buffer is emptied after an error too, which drops the output instead of letting it pile
    // up.
    setp(m_buffer, m_buffer + sizeof m_buffer);
    return m_error.empty();
}

DescriptorOutput::int_type DescriptorOutput::overflow(int_type ch) {
    if (!drain()) return traits_type::eof();
    if (!traits_type::eq_int_type(ch, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(ch);
        pbump(1);
    }
    // A call with eof carries no character; not_eof keeps its success from reading as a failure.
    return traits_type::not_eof(ch);
}

int DescriptorOutput::sync() { return drain() ? 0 : -1; }

int runCliOnDescriptor(const std::vector<std::string>& args, int fd, std::ostream& err) {
    DescriptorOutput buffer(fd);
    std::ostream out(&buffer);
    const int code = runCli(args, out, err);
    // The last bytes may still be in the buffer, and their write must be tried before error() is
    // asked.
    out.flush();
    if (buffer.error().empty()) return code;
    err << "Could not write the output: " << buffer.error() << "\n";
    return code != 0 ? code : 1;
}

} // namespace velk
