// An environment variable set for the life of a test's scope, then put back as it was.
#pragma once

#include "test_system.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace velk::testing {

class ScopedVariable {
  public:
    ScopedVariable(const char* name, const std::string& value) : m_name(name) {
        if (const char* before = std::getenv(name)) m_before = before;
        setVariable(name, value);
    }
    ~ScopedVariable() {
        if (m_before)
            setVariable(m_name.c_str(), *m_before);
        else
            unsetVariable(m_name.c_str());
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    std::string m_name;
    std::optional<std::string> m_before;
};

} // namespace velk::testing
