// The question statistics as CSV files for spreadsheets (files/csv_writer.h): one row per
// toss-up read, per bonus read, or per team and player in each category, under a heading
// line of the columns' names.
#pragma once

#include "model/tournament.h"
#include "stats/question_statistics.h"

#include <string>

namespace velk {

enum class QuestionTable { Tossups, Bonuses, Categories };

// packet,tossup,answer,category,heard,powers,gets,negs,converted_pct,power_pct,neg_pct,
// avg_correct_word,first_correct_word: in packet order, then by number.
// packet,bonus,category,heard,points,ppb,part1_pct,part2_pct,part3_pct: a column more for
// each part past three that a bonus has.
// team,player,category,heard,powers,gets,negs,bonuses_heard,bonus_points: by team, its row
// (player empty) first, then its players' rows.
std::string questionCsv(const Tournament& t, const QuestionStatistics& stats, QuestionTable which);

} // namespace velk
