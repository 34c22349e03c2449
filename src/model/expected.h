// The outcome of an operation that gives back a value or fails in an expected way: the value,
// or the Status that holds the message to show. Cheap to move; no exceptions.
#pragma once

#include "model/status.h"

#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace velk {

template <class T> class Expected {
public:
    Expected(T value) : m_value(std::move(value)) {}
    // A failure: the status carries the message. A status without one would be a success
    // with no value, which an Expected cannot be.
    Expected(Status failure) : m_status(std::move(failure)) { assert(!m_status.ok()); }
    static Expected failure(std::string message) { return Status::failure(std::move(message)); }

    bool ok() const { return m_value.has_value(); }

    // The value; only when ok().
    T& value() & { return checked(); }
    const T& value() const& { return checked(); }
    T&& value() && { return std::move(checked()); }
    T& operator*() & { return checked(); }
    const T& operator*() const& { return checked(); }
    T&& operator*() && { return std::move(checked()); }
    T* operator->() { return &checked(); }
    const T* operator->() const { return &checked(); }

    // What to show when it failed; empty on success.
    const std::string& error() const { return m_status.error; }
    const Status& status() const { return m_status; }

private:
    T& checked() {
        assert(ok());
        return *m_value;
    }
    const T& checked() const {
        assert(ok());
        return *m_value;
    }

    std::optional<T> m_value;
    Status m_status;
};

} // namespace velk
