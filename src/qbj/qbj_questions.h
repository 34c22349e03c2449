// The questions of a match as an in-room reader app records them (`match_questions`): every
// buzz with its team, player, answer and word, each bonus with the points of its parts and
// bouncebacks, replacement questions, and the lineups the buzzes are checked against.
//
// A buzz belongs to the side whose team it names: the same team object, else a team of the
// same name, else the side whose roster has its player. A buzz no side holds is left out and
// said so. The bonus is controlled by the side of the first correct buzz.
#pragma once

#include "qbj/qbj_reader.h"

#include <string>

namespace velk::qbj {

// Reads the side's `lineups` into s.lineups, their players found as the rows' are.
void readLineups(Reader& r, const QbjNode& matchTeam, const std::string& where, TeamTable& teams,
                 SideLine& s);

// Reads the match's packet and questions into m, whose sides are read already (side A
// first). A match that records more questions than its toss-ups read says heard is taken
// at the questions (m.fewerTossUpsRead keeps what the file said).
void readMatchQuestions(Reader& r, const QbjNode& match, TeamTable& teams, MatchLine& m);

} // namespace velk::qbj
