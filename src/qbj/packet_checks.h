// What the questions a game's file recorded say that its packet cannot be: a toss-up or bonus
// number beyond the packet, bonus part points that are none of the bonus's values, and a
// packet the file names that is not the one Packet Names gives its round. The imports list
// them beside the game, as Game Entry's warnings.
#pragma once

#include "model/tournament.h"

#include <string>
#include <vector>

namespace velk {

// One "Headline (figures)" text for each finding, in the order of the questions. The packet
// names are looked up as the statistics do (stats/question_statistics.h), the Packet Names
// entries counted from `lowestRound`.
std::vector<std::string> packetWarnings(const Tournament& t, const GameStats& g,
                                        int32_t lowestRound);

} // namespace velk
