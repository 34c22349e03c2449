/*
 * Forms a round's display name from its number: 3 gives "Round 3".
 */
#include "files/qbj_format.h"

#include <string>

namespace velk::qbj {

std::string roundName(int32_t round) { return "Round " + std::to_string(round); }

} // namespace velk::qbj
