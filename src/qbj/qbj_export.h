// Export of the tournament as a QBJ 2.1.1 file, for today's quiz bowl tools: one Tournament
// with its scoring rules, one registration per team, one phase whose pools are the divisions
// and whose rounds (named by number, with their packets) list the matches, all tied by ids and
// references. Figures QBJ has no field for travel in extension fields (qbj/qbj_format.h),
// so that importing the file gives back the same standings.
//
// A tournament with phases has exactly its phases instead, each with the rounds of its games
// and its pools (with their positions and teams); matches carry their tiebreaker mark and
// their carry-over phases. Games whose round lies in no phase stand in rounds of their own
// beside the phases, listed by none of them.
#pragma once

#include "files/file_io.h"
#include "model/expected.h"
#include "model/tournament.h"

#include <string>
#include <vector>

namespace velk {

struct QbjText {
    std::string text;
    // Games that cannot go into the file, one line each: those naming a team that is not in
    // the tournament.
    std::vector<std::string> leftOut;
};

// The file's text. Names that are not valid UTF-8 are taken as Windows-1252, as VELK shows
// them, and written as UTF-8.
QbjText serializeQbj(const Tournament& t);

// Writes the file safely (a temporary file renamed over the target). Gives the games left out
// of the file written, one line each as QbjText::leftOut, or why it could not be written.
Expected<std::vector<std::string>> exportQbj(const Tournament& t, const std::string& path);

} // namespace velk
