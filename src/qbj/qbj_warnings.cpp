/*
 * Builds the warning texts for one match and leaves the match itself unchanged. The checks run in
 * a fixed order: the match's own figures, each side's rows and answer totals, players repeated
 * within a side or across both, and last the questions. They share one list and one overflow
 * counter, so warnings past the cap are counted instead of listed. Names come through the caller's
 * RosterOf, where entry 0 is the team and player n is entry n + 1.
 */
#include "qbj/qbj_warnings.h"

#include "model/byte_text.h"
#include "model/number_text.h"
#include "model/warning_texts.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace velk::qbj {

namespace {

// The closing count of further warnings comes on top of this cap, so matchWarnings returns at most
// 21 texts.
constexpr size_t kListedWarnings = 20;

// "Ana Ruiz of Lakeview A", or the row of a team that names no player.
std::string rowName(const std::vector<std::string>& roster, const PlayerLine& row) {
    const std::string team = quotedText(roster[0]);
    // A negative index marks a row without a player. Player 0 is roster[1], because roster[0]
    // holds the team's name.
    if (row.player < 0) return "a row without a player of " + team;
    return quotedText(roster[size_t(row.player) + 1]) + " of " + team;
}

std::string moreWarnings(size_t more) {
    return "and " + formatCount(int64_t(more)) + (more == 1 ? " more warning" : " more warnings");
}

std::string answersText(int64_t answers) {
    return formatInt(answers) + (answers == 1 ? " answer" : " answers");
}

// The players a side had on the buzzers at question `number`: its lineup then, else (a file
// without lineups) the players of its rows.
std::vector<int32_t> lineupAt(const SideLine& side, int64_t number) {
    const Lineup* current = nullptr;
    // The latest start at or before the question wins: with lineups from questions 1 and 11,
    // question 10 takes the first and question 11 the second. Through the >=, the later entry wins
    // when two start at the same question.
    for (const Lineup& l : side.lineups)
        if (l.firstQuestion <= number && (!current || l.firstQuestion >= current->firstQuestion))
            current = &l;
    if (current) return current->players;
    // Here every lineup starts after the question, so the first one listed stands in.
    if (!side.lineups.empty()) return side.lineups.front().players;
    // A player in two rows appears twice here, which does no harm as the caller only searches the
    // list.
    std::vector<int32_t> players;
    for (const PlayerLine& row : side.rows)
        if (row.player >= 0) players.push_back(row.player);
    return players;
}

// "Ana Ruiz of Lakeview A", or the team alone for a buzz without its player.
std::string buzzerName(const MatchLine& m, const RosterOf& rosterOf, const QuestionBuzz& b) {
    const std::vector<std::string>& roster = rosterOf(m.sides[b.side].team);
    // A roster of four entries holds the team and players 0 to 2, so player 3 (3 + 1 >= 4) is
    // named by the team alone.
    if (b.player < 0 || size_t(b.player) + 1 >= roster.size())
        return "a player of " + quotedText(roster[0]);
    return quotedText(roster[size_t(b.player) + 1]) + " of " + quotedText(roster[0]);
}

} // namespace

std::vector<std::string> questionWarnings(const MatchLine& m, const RosterOf& rosterOf) {
    // This list has no cap of its own; matchWarnings applies the cap when it takes the texts over.
    std::vector<std::string> warnings;
    if (m.fewerTossUpsRead)
        warnings.push_back("Toss-Ups Read Fewer Than Questions Recorded (toss-ups read: " +
                           formatInt(*m.fewerTossUpsRead) + ", questions recorded: " +
                           formatInt(int64_t(m.questions.size())) +
                           "; toss-ups heard taken from the questions: " +
                           formatInt(m.tossUpsHeard.value_or(0)) + ")");
    for (const std::string& text : m.buzzesLeftOut)
        warnings.push_back("Buzz Left Out (" + text + ")");
    for (const QuestionRead& q : m.questions) {
        const std::string where = "Question " + formatInt(q.number) + ": ";
        std::vector<int32_t> lineups[2];
        // Both sides' lineups are looked up once per question, before its buzzes, which pick
        // theirs by b.side (0 or 1).
        for (int32_t s = 0; s < 2; ++s) lineups[s] = lineupAt(m.sides[s], q.number);
        const QuestionBuzz* correct = nullptr;
        for (const QuestionBuzz& b : q.buzzes) {
            const std::vector<int32_t>& lineup = lineups[b.side];
            // A buzz without a player cannot be held against a lineup, but it still takes part in
            // the check for two correct buzzes below.
            if (b.player >= 0 && std::find(lineup.begin(), lineup.end(), b.player) == lineup.end())
                warnings.push_back("Buzz By A Player Not In The Lineup (" + where +
                                   buzzerName(m, rosterOf, b) + ")");
            if (b.value <= 0) continue;
            // The pointer stays on the first correct buzz, so three correct buzzes on a toss-up
            // give two warnings, each naming the first.
            if (correct)
                warnings.push_back("Two Correct Buzzes On One Toss-Up (" + where +
                                   buzzerName(m, rosterOf, *correct) + " and " +
                                   buzzerName(m, rosterOf, b) + ")");
            else
                correct = &b;
        }
    }
    return warnings;
}

std::vector<std::string> matchWarnings(const MatchLine& m, const RosterOf& rosterOf) {
    std::vector<std::string> warnings;
    size_t more = 0; // past the ones listed
    auto warn = [&](const std::string& text, const std::string& figures) {
        if (warnings.size() < kListedWarnings)
            warnings.push_back(text + " (" + figures + ")");
        else
            ++more;
    };
    // A missing figure counts as 0 and passes, so the dereference happens only when a value is
    // present. The two tests give one warning at most, and a negative heard figure comes first.
    if (m.tossUpsHeard.value_or(0) < 0)
        warn(kNegativeTossUpsHeardWarning, "Toss-ups heard: " + formatInt(*m.tossUpsHeard));
    else if (m.tossUpsRead.value_or(0) < 0)
        warn(kNegativeTossUpsHeardWarning, "Toss-ups read: " + formatInt(*m.tossUpsRead));

    for (const SideLine& side : m.sides) {
        const std::vector<std::string>& roster = rosterOf(side.team);
        int64_t teamAnswers = 0;
        for (const PlayerLine& row : side.rows) {
            int64_t answers = 0;
            for (const Tally& t : row.answers) {
                if (t.number < 0)
                    warn("Negative Answer Count", rowName(roster, row) + ": " +
                                                      answersText(t.number) + " worth " +
                                                      formatInt(t.value));
                // A negative count adds nothing, so it cannot hide an excess elsewhere: counts of
                // 3, -2 and 4 make 7 answers, not 5.
                answers += std::max<int64_t>(t.number, 0);
            }
            teamAnswers += answers;
            // A row without a heard figure skips both tests. A negative figure gets only the first
            // warning, since any answer total, even 0, would exceed it.
            if (row.heard && *row.heard < 0)
                warn(kNegativeTossUpsHeardWarning,
                     "Toss-ups heard: " + formatInt(*row.heard) + " by " + rowName(roster, row));
            else if (row.heard && answers > *row.heard)
                warn("Fewer Toss-Ups Heard Than Answers",
                     rowName(roster, row) + ": " + answersText(answers) +
                         ", toss-ups heard: " + formatInt(*row.heard));
        }
        // Equal figures pass: 20 answers to 20 toss-ups read are fine, 21 are not. Negative
        // figures are kept out because 0 answers would already exceed them.
        if (m.tossUpsRead && *m.tossUpsRead >= 0 && teamAnswers > *m.tossUpsRead)
            warn("Fewer Toss-Ups Heard Than Answers",
                 quotedText(roster[0]) + ": " + answersText(teamAnswers) +
                     ", toss-ups read: " + formatInt(*m.tossUpsRead));
    }

    // Game Entry's check of a player in two rows of a side, then across the sides by name: a
    // file may give the two teams one player object, or inline players of the same name. A
    // side may list any number of rows, so they are sorted, not compared in pairs.
    for (const SideLine& side : m.sides) {
        const std::vector<std::string>& roster = rosterOf(side.team);
        std::vector<std::pair<int32_t, size_t>> rows; // player, row from 1
        for (size_t i = 0; i < side.rows.size(); ++i)
            if (side.rows[i].player >= 0) rows.emplace_back(side.rows[i].player, i + 1);
        // Sorting by player, then row, puts the rows of one player side by side with the lowest
        // row first.
        std::sort(rows.begin(), rows.end());
        // Only the first pair of a run is reported. A player in rows 2, 5 and 6 gives "Rows 2 and
        // 5"; at the next step rows[k - 2] is the same player, so nothing is added.
        for (size_t k = 1; k < rows.size(); ++k)
            if (rows[k].first == rows[k - 1].first && (k < 2 || rows[k - 2].first != rows[k].first))
                warn(repeatedPlayerWarning(quotedText(roster[size_t(rows[k].first) + 1])),
                     "Rows " + formatInt(int64_t(rows[k - 1].second)) + " and " +
                         formatInt(int64_t(rows[k].second)) + " of " + quotedText(roster[0]));
    }
    // A player on both sides: the same player object, or players the file gives without an
    // id (a reader app's inline players) under the same name. Players with ids of their own
    // are two people, whatever their names.
    const std::vector<std::string>& first = rosterOf(m.sides[0].team);
    // RosterOf has to return references that outlive the next call: first is still read after this
    // one, and secondNames keeps views into second.
    const std::vector<std::string>& second = rosterOf(m.sides[1].team);
    auto hasId = [](const PlayerLine& row) { return row.objectHasId; };
    std::vector<uintptr_t> secondObjects;
    std::vector<std::string_view> secondNames; // of the players without an id
    for (const PlayerLine& b : m.sides[1].rows) {
        // An object of 0 identifies nobody; if such rows were kept, two unrelated ones would match
        // each other.
        if (b.player < 0 || !b.object) continue;
        secondObjects.push_back(b.object);
        if (!hasId(b)) secondNames.push_back(second[size_t(b.player) + 1]);
    }
    // The binary searches below need both lists in order.
    std::sort(secondObjects.begin(), secondObjects.end());
    std::sort(secondNames.begin(), secondNames.end());
    std::vector<int32_t> onBoth;
    for (const PlayerLine& a : m.sides[0].rows) {
        if (a.player < 0 || !a.object) continue;
        const std::string_view name = first[size_t(a.player) + 1];
        if (std::binary_search(secondObjects.begin(), secondObjects.end(), a.object) ||
            (!hasId(a) && std::binary_search(secondNames.begin(), secondNames.end(), name)))
            onBoth.push_back(a.player);
    }
    // A player in several rows of the first side would be listed once per row; unique drops only
    // neighbouring repeats, hence the sort before it.
    std::sort(onBoth.begin(), onBoth.end());
    onBoth.erase(std::unique(onBoth.begin(), onBoth.end()), onBoth.end());
    for (const int32_t player : onBoth)
        warn("Player " + quotedText(first[size_t(player) + 1]) + " entered for both teams",
             quotedText(first[0]) + " and " + quotedText(second[0]));
    // These texts already carry their figures in brackets, so they bypass warn, which would add a
    // second pair, and follow the same cap here.
    for (const std::string& text : questionWarnings(m, rosterOf)) {
        if (warnings.size() < kListedWarnings)
            warnings.push_back(text);
        else
            ++more;
    }
    // With 23 warnings found, 20 are listed and this adds "and 3 more warnings".
    if (more > 0) warnings.push_back(moreWarnings(more));
    return warnings;
}

void addMatchWarnings(const MatchLine& m, const RosterOf& rosterOf,
                      std::vector<std::string>& lines) {
    for (const std::string& warning : matchWarnings(m, rosterOf))
        lines.push_back(m.name + " (round " + formatInt(m.round) + "): " + warning);
}

} // namespace velk::qbj
