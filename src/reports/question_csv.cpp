/*
 * Builds one of three CSV tables from the question statistics and returns it as a string.
 * questionCsv picks a row function, which writes the heading line and then a line per entry,
 * ending each with endRow. The order of the calls on the writer is the order of the columns, so
 * headings and rows must change together, and a missing value still takes an empty field to keep
 * the later ones in place.
 */
#include "reports/question_csv.h"

#include "files/csv_writer.h"

#include <algorithm>

namespace velk {

namespace {

// A negative number stands for none; 0 is written as a number.
void numberOrEmpty(CsvWriter& w, int32_t number) {
    if (number < 0)
        w.empty();
    else
        w.number(number);
}

void tossupRows(CsvWriter& w, const QuestionStatistics& s) {
    for (const char* column : {"packet", "tossup", "answer", "category", "heard", "powers", "gets",
                               "negs", "converted_pct", "power_pct", "neg_pct", "avg_correct_word",
                               "first_correct_word"})
        w.field(column);
    w.endRow();
    for (const TossupStats& r : s.tossups) {
        w.field(s.packets[size_t(r.packet)].name);
        numberOrEmpty(w, r.number);
        w.field(r.text ? std::string_view(r.text->answer) : std::string_view());
        w.field(r.text ? std::string_view(r.text->category) : std::string_view());
        w.number(r.heard).number(r.powers).number(r.gets).number(r.negs);
        w.fixed(r.convertedPercent(), 1).fixed(r.powerPercent(), 1).fixed(r.negPercent(), 1);
        // Without an average the field stays empty, since a 0 would read as a real word position.
        if (const std::optional<double> average = r.averageCorrectWord())
            w.fixed(*average, 1);
        else
            w.empty();
        numberOrEmpty(w, r.firstCorrectWord);
        w.endRow();
    }
}

void bonusRows(CsvWriter& w, const QuestionStatistics& s) {
    // There are at least three part columns: bonusParts of 2 still gives three, and 4 adds
    // part4_pct. The rows below use the same count.
    const size_t parts = std::max<size_t>(s.bonusParts, 3);
    for (const char* column : {"packet", "bonus", "category", "heard", "points", "ppb"})
        w.field(column);
    for (size_t k = 1; k <= parts; ++k) w.field("part" + std::to_string(k) + "_pct");
    w.endRow();
    for (const BonusStats& r : s.bonuses) {
        w.field(s.packets[size_t(r.packet)].name);
        numberOrEmpty(w, r.number);
        w.field(r.text ? std::string_view(r.text->category) : std::string_view());
        w.number(r.heard).number(r.points).fixed(r.pointsPerBonus(), 2);
        for (size_t k = 0; k < parts; ++k) {
            // k counts from 0 here and from 1 in the headings, so part 0 fills part1_pct.
            if (const std::optional<double> percent = r.partPercent(k))
                w.fixed(*percent, 1);
            else
                w.empty();
        }
        w.endRow();
    }
}

void categoryRows(CsvWriter& w, const Tournament& t, const QuestionStatistics& s) {
    for (const char* column : {"team", "player", "category", "heard", "powers", "gets", "negs",
                               "bonuses_heard", "bonus_points"})
        w.field(column);
    w.endRow();
    for (const CategoryStats& r : s.categories) {
        w.field(t.teamName(r.team));
        // A negative player marks the team's own row, which has no player name to look up.
        w.field(r.player < 0 ? std::string_view() : std::string_view(t.playerName(r.team, r.player)));
        w.field(r.category);
        w.number(r.heard).number(r.powers).number(r.gets).number(r.negs);
        w.number(r.bonusesHeard).number(r.bonusPoints);
        w.endRow();
    }
}

} // namespace

std::string questionCsv(const Tournament& t, const QuestionStatistics& stats, QuestionTable which) {
    CsvWriter w;
    switch (which) {
    case QuestionTable::Tossups: tossupRows(w, stats); break;
    case QuestionTable::Bonuses: bonusRows(w, stats); break;
    case QuestionTable::Categories: categoryRows(w, t, stats); break;
    }
    return w.take();
}

} // namespace velk
