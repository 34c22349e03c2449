// velk-cli's standard output: a stream over a file descriptor that remembers why its first
// write failed, so that a report sent to a full disk or a closed pipe ends with an error and
// exit code 1 instead of a silent success.
#pragma once

#include <iosfwd>
#include <streambuf>
#include <string>
#include <vector>

namespace velk {

class DescriptorOutput : public std::streambuf {
public:
    explicit DescriptorOutput(int fd) : m_fd(fd) { setp(m_buffer, m_buffer + sizeof m_buffer); }
    DescriptorOutput(const DescriptorOutput&) = delete;
    DescriptorOutput& operator=(const DescriptorOutput&) = delete;

    // Why the first write that failed did; empty while none did. Later output is dropped.
    const std::string& error() const { return m_error; }

protected:
    int_type overflow(int_type ch) override;
    int sync() override;

private:
    bool drain();

    int m_fd;
    std::string m_error;
    char m_buffer[1 << 14];
};

// runCli with its output written to fd. When that output could not be written whole, says
// "Could not write the output: <reason>" on err and exits with 1 (or the failing code the
// command had already returned).
int runCliOnDescriptor(const std::vector<std::string>& args, int fd, std::ostream& err);

} // namespace velk
