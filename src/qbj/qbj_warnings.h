// What Game Entry would warn of in a match that a QBJ file or a room file brings, and what it
// could not be typed with at all: figures that cannot be true of a game, which the imports
// take as the file gives them and name beside the match.
#pragma once

#include "qbj/qbj_reader.h"

#include <functional>
#include <string>
#include <vector>

namespace velk::qbj {

// The roster of a team of the file, by its index in the match line: its name, then its players.
using RosterOf = std::function<const std::vector<std::string>&(int32_t team)>;

// One "Headline (figures)" text for each thing wrong with the match, in the order found:
// negative toss-ups heard (the match's, a player's), a negative answer count, more answers
// than toss-ups heard (a team's answers against the toss-ups read, a player's against those
// the player heard: a team answers a toss-up once at most), a player entered in two rows of a
// side, and a player entered for both teams; past twenty, a last text says how many more
// there are. The checks of the questions follow (questionWarnings).
std::vector<std::string> matchWarnings(const MatchLine& m, const RosterOf& rosterOf);

// What is wrong with the questions an in-room reader app recorded: toss-ups read below the
// questions recorded (the heard figure was taken from the questions), buzzes left out, a buzz
// by a player not in the side's lineup at that question (without lineups: not in a row of the
// side), two correct buzzes on one toss-up.
std::vector<std::string> questionWarnings(const MatchLine& m, const RosterOf& rosterOf);

// The QBJ import's lines for the warnings of a match: "Match '12' (round 3): Negative Toss-Ups
// Heard (Toss-ups heard: -4)".
void addMatchWarnings(const MatchLine& m, const RosterOf& rosterOf,
                      std::vector<std::string>& lines);

} // namespace velk::qbj
