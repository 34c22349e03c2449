// The standard tournament formats VELK knows: for a field of a given size, the prelim pools,
// the playoff pools the prelim places go to, and the schedule of the prelims with rooms, set
// up in one step.
#pragma once

#include "model/tournament.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velk {

struct FormatInfo {
    std::string_view name; // one word: the team count, a hyphen, the shape ("12-2x6-6/6")
    int32_t teams;
    std::string_view description;
};

// Every standard format, in increasing team count.
std::vector<FormatInfo> standardFormats();
// The standard format with exactly this name; nullptr when none has it.
const FormatInfo* formatNamed(std::string_view name);

// Whether the format can be applied to the tournament; the failure says why not ("Format
// 12-2x6-6/6 is for 12 teams; this tournament has 10", or no standard format of that name).
Status formatAllowed(const Tournament& t, const FormatInfo& format);

// Sets the tournament up in the format: its phases (replacing any the tournament has, with
// their advancement rules and carry-over marks; the caller asks first) are "Prelims" with
// pools "Pool A", "Pool B", ... and "Playoffs" (carry over on) with pools "Championship",
// "Consolation" and, for a third bracket, the bracket named by its top final place; the
// advancement rules send places of each prelim pool to the playoff pools; the tournament's
// teams go by snake seeding in team-list order into the prelim pools (pool 1, 2, ..., n, n,
// ..., 2, 1, 1, 2, ...); and the prelims' round robins with `rooms` rooms (below 1: as many
// as a round needs) become all the tournament's scheduled games. When the room limit pushes
// games past the prelims' rounds, the prelims grow and the playoffs follow them.
// Fails with the refusal message, nothing changed, when the format is for another number of
// teams ("Format 12-2x6-6/6 is for 12 teams; this tournament has 10") or is not a standard
// format.
Status applyFormat(Tournament& t, const FormatInfo& format, int32_t rooms,
                   const std::vector<std::string>& roomNames);

} // namespace velk
