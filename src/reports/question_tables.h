// The question statistics as tables of text, as the Question Statistics window and the
// question pages of the web report set show them: a heading a column, a row a toss-up, bonus,
// category or buzz, each cell the text shown (UTF-8, as VELK shows names; not yet escaped for
// a page) with the key it sorts by. A buzz position is shown with its share of the toss-up's
// words where the packet's text is known ("57 (48%)").
#pragma once

#include "model/tournament.h"
#include "stats/question_statistics.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velk {

struct QuestionColumn {
    std::string heading;
    bool number = false; // right-aligned, sorted by its value
};

struct QuestionRow {
    std::vector<std::string> cells;
    // Per cell: the value a number column sorts by (an empty cell sorts after every value).
    std::vector<double> keys;
    int32_t tossup = -1; // the toss-up of the row (into QuestionStatistics::tossups); -1: none
};

struct QuestionTableText {
    std::vector<QuestionColumn> columns;
    std::vector<QuestionRow> rows;
};

// Packet, #, Answer, Category, Subcategory, Heard, Repl, Powers, Gets, Negs, Conv%, Power%,
// Neg%, Avg Word, First Word: a row a toss-up, in packet order.
QuestionTableText tossupTable(const QuestionStatistics& stats);
// Packet, #, Category, Subcategory, Heard, Pts, PPB, a percentage a part, BB Pts.
QuestionTableText bonusTable(const QuestionStatistics& stats);
// Team, Player, Category, Heard, Powers, Gets, Negs, Bonuses, Bonus Pts, PPB: the teams' rows
// with an empty player, each followed by its players'.
QuestionTableText categoryTable(const Tournament& t, const QuestionStatistics& stats);
// Category, TU Heard, Conv%, Powers, Neg%, Bonuses, PPB: the whole set's figures by category.
QuestionTableText categoryTotalsTable(const QuestionStatistics& stats);
// Packet, #, Answer, Word, Value, Player, Team, Opponent, Round: every buzz (on one toss-up
// when `tossup` is one of stats.tossups, by word), in game order.
QuestionTableText buzzTable(const Tournament& t, const QuestionStatistics& stats,
                            int32_t tossup = -1);

// What the tables call the packet of games whose files and Packet Names name none.
inline constexpr const char* kNoPacketName = "(none named)";

// "57 (48%)", "57", or "" for a word not known.
std::string wordText(double word, bool whole, const PacketTossup* text);

} // namespace velk
