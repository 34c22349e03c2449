// The extension store of the tournament file: one versioned block after the last section,
// for what the legacy lines cannot hold (the game and tournament extras of the model). A
// reader that follows the legacy layout stops before it. The block records the numbers of
// games and teams and a checksum of the text before it, so that a file another program
// changed afterwards is noticed: then only what still fits its game is taken. A block of a
// newer version, or one whose version line (a number, spaces around it allowed) cannot be
// read, is kept and written back unchanged; then nothing it holds can be changed
// (keptBlockAllowsChanges).
//
//   VELK extension store
//   version
//   games, teams, checksum (16 hexadecimal digits)
//   count of tournament fields, then name and JSON text of each
//   count of game entries, then of each: game index, round, team A, team B, overtime
//   toss-ups read, notes, the 0-point answers of rows 1..8 of side A, then of side B
//
// Version 2 adds the phases; a file that has none of them is written as version 1, so that
// its bytes stay what they were. After the 0-point answers each game entry has its
// tiebreaker mark (0 or 1), its count of carry-over phases and their phase indices. After
// the game entries come: whether tiebreakers count in the team records (0 or 1), the count
// of phases, then of each: name, kind, first round, last round, carry over (0 or 1), count of
// pools, then of each pool: name, position, count of teams, then of each team its index and
// name (a pool keeps a team only while the team at that index still has that name).
//
// Version 3 adds the advancement rules and the scheduled games; a file that has neither is
// written as version 2 or 1. After the phases come: the count of advancement rules, then of
// each: phase index, first place, last place, pool index, wildcards; then the count of
// scheduled games, then of each: round, room, team A's index and name, team B's index and
// name, tiebreaker (0 or 1). A scheduled game is kept only while both its teams still have
// their names; a rule only while its phase and pool exist.
//
// Version 4 adds the games known by their final scores only and the Final Standings page; a
// file that has neither is written as version 3 or lower. After its carry-over phases each
// game entry has its score-only mark (0 or 1). After the scheduled games come: whether the
// report set includes the Final Standings page (0 or 1) and the page's file name.
// Version 5 adds the question data of the in-room reader apps and the packets; a file that has
// none of them (and the question pages switch on) is written as an older version. After its
// score-only mark each game entry has its packet name, its count of questions read, then
// one line of each: whole numbers separated by spaces (encodeQuestion). After the Final Standings
// settings come: whether the report set has the question pages (0 or 1), the count of packets,
// then of each: name, count of toss-ups, then of each its answer, category, subcategory and
// number of words; count of bonuses, then of each its category, subcategory, count of parts,
// then of each part its answer, value and difficulty.
#pragma once

#include "files/lines.h"
#include "files/tournament_sections.h"
#include "model/tournament.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velk {

inline constexpr std::string_view kExtensionStoreMarker = "VELK extension store";
inline constexpr int32_t kExtensionStoreVersion = 5;

// One question read as a line of the block: its number in the match, the toss-up's number, the
// marks (1: the toss-up replaced another, 2: a bonus was read, 4: the bonus replaced another),
// the replaced toss-up's number, the bonus's number, the replaced bonus's number, the
// controlling side, the count of buzzes and of each its side, player, value and word, the count
// of bonus parts and of each its controlled and bounceback points. A line that does not read
// gives nullopt.
std::string encodeQuestion(const QuestionRead& q);
std::optional<QuestionRead> decodeQuestion(std::string_view line);

// The checksum the block keeps of the text before it.
std::string legacyChecksum(std::string_view text);

// Writes the block after `w`'s text when t has anything to keep; nothing otherwise.
void writeExtensionStore(LineWriter& w, const Tournament& t);

// Reads the block whose marker line began at `before.size()` of the text (the marker read
// already), into t. What the reader should tell the user goes to notes. The kept QBJ fields
// come as the block holds them: the load of a tournament file bounds them (files/kept_fields.h),
// and a merge takes none.
void readExtensionStore(ValueReader& r, std::string_view before, Tournament& t,
                        std::vector<std::string>& notes);

} // namespace velk
