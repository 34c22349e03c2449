// The draws of the synthetic tournaments: the same seed always gives the same numbers, on any
// machine. std::mt19937's sequence is fixed by the standard; the distributions are not, so
// draws are made from the raw numbers.
#pragma once

#include <cstdint>
#include <random>

namespace velk::testing {

class Draw {
public:
    explicit Draw(uint32_t seed) : m_engine(seed) {}
    int below(int n) { return int(m_engine() % uint32_t(n)); }
    bool chance(int percent) { return below(100) < percent; }

private:
    std::mt19937 m_engine;
};

} // namespace velk::testing
