// The outcome of an operation that can fail in an expected way (a bad file, a refused
// upload): the message to show, or nothing on success.
#pragma once

#include <string>

namespace velk {

struct Status {
    std::string error;
    bool ok() const { return error.empty(); }
    static Status failure(std::string message) { return Status{std::move(message)}; }
};

} // namespace velk
