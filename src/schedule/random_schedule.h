// A schedule of a chosen number of rounds in which every team of a pool plays the same
// number of games against randomly drawn opponents.
#pragma once

#include "model/tournament.h"
#include "schedule/pools.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace velk {

// A pseudo-random non-negative integer per call.
using RandomDraw = std::function<uint32_t()>;

// The generator the running program owns. It is never seeded, so for the same input the first
// schedule after every start is the same, and later runs continue the sequence.
class ProgramRandom {
public:
    uint32_t operator()() { return uint32_t(m_engine()); }

private:
    std::minstd_rand m_engine;
};

// The most rounds a random schedule is made for; larger settings are refused in the output.
inline constexpr int32_t kMaxRandomRounds = 1000;

// Whether the settings can give a random schedule at all: they cannot, whatever the teams,
// with more rounds than kMaxRandomRounds or a room limit below one room, and the failure says
// which. The schedule's text says it too.
Status randomScheduleAllowed(const TourneyFormat& f);

std::vector<std::string> buildRandomSchedule(const Tournament& t, const RandomDraw& draw,
                                             const CancelCheck& cancelled = {});

} // namespace velk
