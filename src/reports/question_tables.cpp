/*
 * Turns question statistics into tables of display text with a numeric key beside the text of each
 * cell. A table starts from its headings, each flagged as number or text, and RowMaker then
 * appends cells in that same column order. Cell and key are pushed together, so both lists of a
 * row keep the same length and index. Missing values become blank cells instead of being left out,
 * which would shift the rest of the row. Rows about toss-ups also carry the index into
 * stats.tossups that links are made from.
 */
#include "reports/question_tables.h"

#include "model/byte_text.h"
#include "model/game_sides.h"
#include "model/number_text.h"
#include "reports/report_numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velk {

namespace {

// The key of a blank cell. Infinity compares greater than any finite key, so in ascending order
// blanks come after the real values.
constexpr double kNoValue = std::numeric_limits<double>::infinity();

// Builds one row: text cells and number cells in column order.
class RowMaker {
public:
    explicit RowMaker(QuestionRow& row) : m_row(row) {}
    RowMaker& text(std::string_view text) {
        m_row.cells.push_back(displayUtf8(text));
        // Text has no numeric value; the 0 keeps keys in step with cells.
        m_row.keys.push_back(0);
        return *this;
    }
    RowMaker& number(int64_t value) {
        m_row.cells.push_back(formatInt(value));
        m_row.keys.push_back(double(value));
        return *this;
    }
    // A packet number, a word: -1 is none.
    RowMaker& optional(int64_t value) {
        if (value < 0) return blank();
        return number(value);
    }
    RowMaker& fixed(double value, int decimals) {
        // The qualifier is needed because a plain fixed would name this member function.
        m_row.cells.push_back(velk::fixed(value, decimals));
        m_row.keys.push_back(value);
        return *this;
    }
    RowMaker& word(std::optional<double> word, bool whole, const PacketTossup* text) {
        if (!word) return blank();
        m_row.cells.push_back(wordText(*word, whole, text));
        // The key is the word itself, without the percentage that may be part of the cell's text.
        m_row.keys.push_back(*word);
        return *this;
    }
    RowMaker& blank() {
        m_row.cells.emplace_back();
        m_row.keys.push_back(kNoValue);
        return *this;
    }

private:
    // Refers to a row inside the table's vector, so a RowMaker must not be used after another row
    // is added, which may move the rows.
    QuestionRow& m_row;
};

QuestionTableText withColumns(std::initializer_list<std::pair<const char*, bool>> columns) {
    QuestionTableText table;
    for (const auto& [heading, number] : columns) table.columns.push_back({heading, number});
    return table;
}

const std::string& categoryOf(const PacketTossup* text) {
    // A lasting empty string, so that a reference can be returned when there is no packet text.
    static const std::string none;
    return text ? text->category : none;
}

// A packet as the tables name it: games whose files and Packet Names give none stand together.
std::string packetName(const QuestionStatistics& stats, int32_t packet) {
    const std::string& name = stats.packets[size_t(packet)].name;
    return name.empty() ? std::string(kNoPacketName) : name;
}

std::string playerName(const Tournament& t, int32_t team, int32_t player) {
    // hasPlayer is asked first, so a player the tournament does not have gives an empty name.
    return t.hasPlayer(team, player) ? t.playerName(team, player) : std::string();
}

} // namespace

std::string wordText(double word, bool whole, const PacketTossup* text) {
    std::string shown = whole ? formatInt(int64_t(word)) : fixed(word, 1);
    if (text && text->words > 0) {
        // A buzz counted past the end of the text is held at 100%: word 130 of 120 shows as 130
        // (100%).
        const double share = 100.0 * std::min(word, double(text->words)) / double(text->words);
        shown += " (" + fixed(share, 0) + "%)";
    }
    return shown;
}

QuestionTableText tossupTable(const QuestionStatistics& stats) {
    QuestionTableText table = withColumns(
        {{"Packet", false}, {"#", true}, {"Answer", false}, {"Category", false},
         {"Subcategory", false}, {"Heard", true}, {"Repl", true}, {"Powers", true},
         {"Gets", true}, {"Negs", true}, {"Conv%", true}, {"Power%", true}, {"Neg%", true},
         {"Avg Word", true}, {"First Word", true}});
    table.rows.reserve(stats.tossups.size());
    for (size_t i = 0; i < stats.tossups.size(); ++i) {
        const TossupStats& r = stats.tossups[i];
        QuestionRow& row = table.rows.emplace_back();
        // The position in stats.tossups, not the toss-up's number; the buzzes page names its
        // sections by it.
        row.tossup = int32_t(i);
        // Without packet text the answer, category and subcategory cells are empty. The average
        // word is shown with one decimal and the first word as a whole number, and both are blank
        // when there was no correct buzz to measure.
        RowMaker(row)
            .text(packetName(stats, r.packet))
            .optional(r.number)
            .text(r.text ? r.text->answer : std::string())
            .text(categoryOf(r.text))
            .text(r.text ? r.text->subcategory : std::string())
            .number(r.heard)
            .number(r.replacementGames)
            .number(r.powers)
            .number(r.gets)
            .number(r.negs)
            .fixed(r.convertedPercent(), 1)
            .fixed(r.powerPercent(), 1)
            .fixed(r.negPercent(), 1)
            .word(r.averageCorrectWord(), false, r.text)
            .word(r.firstCorrectWord < 0 ? std::nullopt : std::optional<double>(r.firstCorrectWord),
                  true, r.text);
    }
    return table;
}

QuestionTableText bonusTable(const QuestionStatistics& stats) {
    QuestionTableText table = withColumns({{"Packet", false}, {"#", true}, {"Category", false},
                                           {"Subcategory", false}, {"Heard", true}, {"Pts", true},
                                           {"PPB", true}});
    // At least three part columns, as in the CSV file. With bonusParts of 4 the headings run from
    // Part 1% to Part 4%.
    const size_t parts = std::max<size_t>(stats.bonusParts, 3);
    for (size_t k = 1; k <= parts; ++k) table.columns.push_back({"Part " + formatInt(int64_t(k)) + "%", true});
    // Added after the part columns, whose count varies, so the rows must write bounceback points
    // last as well.
    table.columns.push_back({"BB Pts", true});
    table.rows.reserve(stats.bonuses.size());
    for (const BonusStats& r : stats.bonuses) {
        QuestionRow& row = table.rows.emplace_back();
        RowMaker make(row);
        make.text(packetName(stats, r.packet))
            .optional(r.number)
            .text(r.text ? r.text->category : std::string())
            .text(r.text ? r.text->subcategory : std::string())
            .number(r.heard)
            .number(r.points)
            .fixed(r.pointsPerBonus(), 2);
        for (size_t k = 0; k < parts; ++k) {
            // A part without a percentage is blank, which keeps it apart from a part with 0.0.
            if (const std::optional<double> percent = r.partPercent(k))
                make.fixed(*percent, 1);
            else
                make.blank();
        }
        make.number(r.bouncebackPoints);
    }
    return table;
}

QuestionTableText categoryTable(const Tournament& t, const QuestionStatistics& stats) {
    QuestionTableText table = withColumns(
        {{"Team", false}, {"Player", false}, {"Category", false}, {"Heard", true},
         {"Powers", true}, {"Gets", true}, {"Negs", true}, {"Bonuses", true},
         {"Bonus Pts", true}, {"PPB", true}});
    table.rows.reserve(stats.categories.size());
    for (const CategoryStats& r : stats.categories) {
        QuestionRow& row = table.rows.emplace_back();
        RowMaker make(row);
        // A negative player marks the row of the whole team, whose player cell stays empty.
        make.text(t.teamName(r.team))
            .text(r.player < 0 ? std::string() : playerName(t, r.team, r.player))
            .text(r.category)
            .number(r.heard)
            .number(r.powers)
            .number(r.gets)
            .number(r.negs)
            .number(r.bonusesHeard)
            .number(r.bonusPoints);
        // 70 points on 4 bonuses show as 17.50. With no bonus heard the cell is blank, while 0.00
        // means that bonuses were heard and brought no points.
        if (r.bonusesHeard > 0)
            make.fixed(double(r.bonusPoints) / double(r.bonusesHeard), 2);
        else
            make.blank();
    }
    return table;
}

QuestionTableText categoryTotalsTable(const QuestionStatistics& stats) {
    QuestionTableText table =
        withColumns({{"Category", false}, {"TU Heard", true}, {"Conv%", true}, {"Powers", true},
                     {"Neg%", true}, {"Bonuses", true}, {"PPB", true}});
    for (const CategoryTotals& c : stats.categoryTotals) {
        QuestionRow& row = table.rows.emplace_back();
        RowMaker(row)
            .text(c.category)
            .number(c.tossupsHeard)
            .fixed(c.convertedPercent(), 1)
            .number(c.powers)
            .fixed(c.negPercent(), 1)
            .number(c.bonusesHeard);
        // A second RowMaker on the same row carries on after the cells already there, since the
        // position is kept in the row and not in the maker.
        if (c.bonusesHeard > 0)
            RowMaker(row).fixed(c.pointsPerBonus(), 2);
        else
            RowMaker(row).blank();
    }
    return table;
}

QuestionTableText buzzTable(const Tournament& t, const QuestionStatistics& stats, int32_t tossup) {
    QuestionTableText table = withColumns({{"Packet", false}, {"#", true}, {"Answer", false},
                                           {"Word", true}, {"Value", true}, {"Player", false},
                                           {"Team", false}, {"Opponent", false}, {"Round", true}});
    // An index within stats.tossups selects that toss-up's buzzes; a negative or too large one
    // selects the buzzes of the whole set, in the order they are stored.
    const bool one = tossup >= 0 && size_t(tossup) < stats.tossups.size();
    std::vector<int32_t> buzzes;
    if (one) {
        // A copy, so that sorting leaves the statistics as they are.
        buzzes = stats.tossups[size_t(tossup)].buzzes;
        // Along the question's text: the buzzes whose word is not known last.
        std::stable_sort(buzzes.begin(), buzzes.end(), [&](int32_t a, int32_t b) {
            const auto key = [&](int32_t i) {
                const int32_t word = stats.buzzes[size_t(i)].word;
                // An unknown word is negative and would otherwise sort first. Words 30, -1 and 12
                // come out as 12, 30 and then the unknown one; the stable sort keeps equal words
                // in their stored order.
                return word < 0 ? INT64_MAX : int64_t(word);
            };
            return key(a) < key(b);
        });
    } else {
        buzzes.resize(stats.buzzes.size());
        for (size_t i = 0; i < buzzes.size(); ++i) buzzes[i] = int32_t(i);
    }
    table.rows.reserve(buzzes.size());
    for (const int32_t i : buzzes) {
        const BuzzStats& b = stats.buzzes[size_t(i)];
        // Looked up from the buzz and not from the argument, because a table of the whole set
        // mixes toss-ups.
        const TossupStats& r = stats.tossups[size_t(b.tossup)];
        // The game supplies the round and the opponent, which is whichever of its two teams did
        // not buzz.
        const GameStats& g = t.games[b.game];
        QuestionRow& row = table.rows.emplace_back();
        row.tossup = b.tossup;
        RowMaker(row)
            .text(packetName(stats, r.packet))
            .optional(r.number)
            .text(r.text ? r.text->answer : std::string())
            .word(b.word < 0 ? std::nullopt : std::optional<double>(b.word), true, r.text)
            .number(b.value)
            .text(playerName(t, b.team, b.player))
            .text(t.teamName(b.team))
            .text(t.teamName(b.team == g.teamA ? g.teamB : g.teamA))
            .number(g.round);
    }
    return table;
}

} // namespace velk
