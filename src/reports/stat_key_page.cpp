/*
 * Appends the glossary page, one anchored section after another, each explaining the labels of one
 * report page. The helpers at the top write single rows, and the section functions combine them
 * into tables or, for the scoreboard, running text. Which rows appear follows the column flags and
 * format settings in the report data, so the glossary changes with the tournament's rules. Helpers
 * shared by two sections write only rows, so the table must already be open when they are called
 * and the caller closes it. The sections on question statistics come last, and only when the
 * report has those pages.
 */
#include "model/version.h"
#include "reports/page_head.h"
#include "reports/report_pages.h"

#include <array>

namespace velk {

namespace {

// Both value texts carry their own cell tags, because valueRow writes them as they are.
constexpr const char* kTossUpsValueText =
    "<td>Number of toss-ups answered for the corresponding point value (negative point values "
    "are for incorrect interrupts)</td>";
constexpr const char* kStartersValueText =
    "<td>Number of starters answered for the corresponding point value (negative point values "
    "are for incorrect interrupts)</td>";

// Adds only the row tags: label and description must each arrive as a complete cell, with the td
// tags included.
void row(PageText& page, std::string_view label, std::string_view description) {
    page.line("<tr>").line(label).line(description).line("</tr>");
}

// The label cell of the value row: each value in use followed by a space.
void valueRow(PageText& page, const ReportData& data, bool starters) {
    // The row is built by hand instead of through row(), since its label is put together from
    // numbers.
    page.line("<tr>");
    page.raw("<td>");
    // Zero entries are unused values and are left out, and the rest keep the order of the array.
    // Values 15, 10, -5 and 0 give the label "15 10 -5 ", the same columns as the counts in a
    // scoreboard player line.
    for (const int32_t value : data.t.questionValues)
        if (value != 0) page.number(value).raw(" ");
    page.line("</td>");
    // The flag changes only the description, never the values listed.
    page.line(starters ? kStartersValueText : kTossUpsValueText).line("</tr>");
}

// One label cell and its description cell. The pointers own nothing; the rows in this code point
// to string literals, which live as long as the program.
struct GlossaryRow {
    const char* label;
    const char* description;
};
using HeardRows = std::array<GlossaryRow, 2>;

// The two rows of toss-ups heard, in the starters wording in British style.
void heardRows(PageText& page, const ReportData& data, const HeardRows& starters,
               const HeardRows& tossUps) {
    // Both rows depend on the same column, so they appear or vanish together.
    if (!data.columns.tossUpsHeard) return;
    // The wording follows the report's style, not the flag given to valueRow, so the two can
    // differ within one section. Both choices have the same type, so the loop runs over the chosen
    // array without copying it.
    for (const GlossaryRow& r : data.columns.british ? starters : tossUps)
        row(page, r.label, r.description);
}

// Starts a section with a heading that is also a link target. The anchor is written without
// quotes, so it must not contain a space: "TeamStandings" is the anchor where "Team Standings" is
// the title. Renaming an anchor breaks the links that point to it.
void openSection(PageText& page, std::string_view anchor, std::string_view title) {
    page.raw("<H2><A NAME=").raw(anchor).raw(">").raw(title).line("</A></H2><br>");
}

// P/N to P/BB, as the team standings and the team detail explain them.
void teamFigureRows(PageText& page, const ReportData& data) {
    // Each group of rows has its own flag, and none depends on another. A set with bonuses but no
    // lightning round gets BHrd, BPts and P/B without Ltng.
    const ReportColumns& c = data.columns;
    if (c.powersPerNeg) row(page, "<td>P/N</td>", "<td>Ratio of powers to negs</td>");
    if (c.getsPerNeg)
        row(page, "<td>G/N</td>", "<td>Ratio of gets (correctly answered questions) to negs</td>");
    if (c.lightning)
        row(page, "<td>Ltng</td>",
            "<td>Total number of points scored by the team in the lightning round</td>");
    if (c.bonuses) {
        row(page, "<td>BHrd</td>", "<td>Total number of bonus questions heard by the team</td>");
        row(page, "<td>BPts</td>",
            "<td>Total number of points scored by the team on bonus questions</td>");
        row(page, "<td>P/B</td>",
            "<td>Average number of points scored by the team on bonus questions</td>");
    }
    if (c.bouncebacks) {
        row(page, "<td>BBHrd</td>", "<td>Total number of bonus bouncebacks heard by the team</td>");
        row(page, "<td>BBPts</td>",
            "<td>Total number of points scored by the team on bonus bouncebacks</td>");
        row(page, "<td>P/BB</td>",
            "<td>Average number of points scored by the team on bonus bouncebacks</td>");
    }
}

void teamStandingsSection(PageText& page, const ReportData& data) {
    const ReportColumns& c = data.columns;
    openSection(page, "TeamStandings", "Team Standings");
    // The table stays open across valueRow, heardRows and teamFigureRows, which add rows to it,
    // and is closed at the end of the section.
    page.line("<table border=1 width=100%>");
    row(page, "<td>W, L, T</td>", "<td>Number of games won (W), lost (L), or tied (T)</td>");
    row(page, "<td>Pct</td>", "<td>Fraction of games won</td>");
    row(page, "<td>PPG</td>", "<td>Average number of points scored by the team in a game</td>");
    row(page, "<td>PAPG</td>", "<td>Average number of points scored against the team in a game</td>");
    row(page, "<td>Mrg</td>",
        "<td>Team's average margin of victory (if positive) or defeat (if negative)</td>");
    // Strength of schedule is explained only when the standings are sorted by the rule that uses
    // it.
    if (data.t.format.standingsSort == kSortRecordSchedule)
        row(page, "<td>SoS</td>",
            "<td>Strength of schedule: Average of own PPG and all opponents' total PPG</td>");
    valueRow(page, data, c.british);
    // The labels are passed in because they differ by section: the points-per-toss-up label is
    // PPTH for teams and P/TU for players. In the nested braces the outer pair is the std::array,
    // the next its inner array, and the innermost one GlossaryRow.
    heardRows(page, data,
              {{{"<td>SH</td>", "<td>Total number of starters heard by the team</td>"},
                {"<td>PPSH</td>",
                 "<td>Average number of points scored by the team per starter heard</td>"}}},
              {{{"<td>TUH</td>", "<td>Total number of toss-ups heard by the team</td>"},
                {"<td>PPTH</td>",
                 "<td>Average number of points scored by the team per toss-up heard</td>"}}});
    teamFigureRows(page, data);
    page.line("</table><P>");
}

// The player columns; the value row speaks of starters only where the caller says so.
void playerRows(PageText& page, const ReportData& data, bool starters) {
    // Used by both the individual standings and the individual detail sections, which open and
    // close the table around it.
    const ReportColumns& c = data.columns;
    row(page, "<td>GP</td>", "<td>Number of games in which the player participated</td>");
    valueRow(page, data, starters);
    // These rows use the starters wording in British style even when the caller passed false for
    // the value row.
    heardRows(page, data,
              {{{"<td>SH</td>", "<td>Total number of starters heard by the player</td>"},
                {"<td>P/S</td>",
                 "<td>Average number of points scored by the player per starter heard</td>"}}},
              {{{"<td>TUH</td>", "<td>Total number of toss-ups heard by the player</td>"},
                {"<td>P/TU</td>",
                 "<td>Average number of points scored by the player per toss-up heard</td>"}}});
    if (c.powersPerNeg) row(page, "<td>P/N</td>", "<td>Ratio of powers to negs</td>");
    if (c.getsPerNeg)
        row(page, "<td>G/N</td>", "<td>Ratio of gets (correctly answered questions) to negs</td>");
    row(page, "<td>Pts</td>", "<td>Total number of points scored by the player</td>");
    row(page, "<td>PPG</td>", "<td>Average number of points scored by the player per game</td>");
}

void scoreboardSection(PageText& page, const ReportData& data) {
    const ReportColumns& c = data.columns;
    openSection(page, "Scoreboard", "Scoreboard");
    // The section is running text, not a table. The line breaks fall only in the page source; a
    // browser shows the lines as one paragraph.
    page.line("For each game, the score is listed in large bold print on the first line.  ");
    page.line("Then each individual who played in the game is listed, by team, along with ");
    page.line("the number of each type of question answered (in the order that they appear ");
    page.line("in the other reports (usually decreasing order, such as 15 10 -5).  The ");
    page.line("last number after each name is the individual's total points for the game.  ");
    // The optional parts follow the order in which writeBoxScore prints its lines: lightning,
    // bonuses, bouncebacks. Each begins with "The next line", so the text is true only while both
    // orders match.
    if (c.lightning) {
        page.line("The next line of the boxscore gives, for each team, the total number of ");
        page.line("points scored in the lightning round.  ");
    }
    if (c.bonuses) {
        page.line("The next line of the boxscore gives, for each team, the total number of bonuses ");
        page.line("heard, the total number of points scored on bonuses, and the average number of ");
        page.line("points scored per bonus heard.");
    }
    // Bouncebacks are described only together with bonuses, so this sentence always follows the
    // one on the bonus line.
    if (c.bonuses && isBouncebackMode(data.t.format.bonusMode)) {
        page.line("The next line of the boxscore gives, for each team, the total number of bonus ");
        page.line("bouncebacks heard, the total number of points scored on bonus bouncebacks, ");
        page.line("and the average number of points scored per bonus bounceback heard.");
    }
    page.line("<P><P>");
}

void teamDetailSection(PageText& page, const ReportData& data) {
    openSection(page, "TeamDetail", "Team Detail");
    page.line("<table border=1 width=100%>");
    row(page, "<td>Result</td>", "<td>Whether the team won (W), lost (L), or tied (T) the game</td>");
    row(page, "<td>PF</td>", "<td>Total number of points scored by the team</td>");
    row(page, "<td>PA</td>", "<td>Total number of points scored by the opponent</td>");
    // The value row keeps the toss-ups wording here in every style, while the heard rows below
    // still follow the British setting.
    valueRow(page, data, false);
    heardRows(page, data,
              {{{"<td>SH</td>", "<td>Total number of starters heard</td>"},
                {"<td>PPSH</td>",
                 "<td>Average number of points scored by the team per starter heard</td>"}}},
              {{{"<td>TUH</td>", "<td>Total number of toss-ups heard</td>"},
                {"<td>PPTH</td>",
                 "<td>Average number of points scored by the team per toss-up heard</td>"}}});
    teamFigureRows(page, data);
    page.line("</table><P>");
}

// Takes no report data, as none of its rows depend on the settings; the caller decides whether the
// section appears at all.
void finalStandingsSection(PageText& page) {
    openSection(page, "FinalStandings", "Final Standings");
    page.line("<table border=1 width=100%>");
    row(page, "<td>Place</td>",
        "<td>The team's place after the last phase; teams that no rule separates share a "
        "place</td>");
    row(page, "<td>Phase</td>", "<td>The last phase the team played in, whose table decided its "
                                "place</td>");
    row(page, "<td>Pool</td>", "<td>The team's pool in that phase</td>");
    page.line("</table><P>");
}

void roundReportSection(PageText& page, const ReportData& data) {
    const ReportColumns& c = data.columns;
    openSection(page, "RoundReport", "Round Report");
    page.line("<table border=1 width=100%>");
    // Points per team and game is explained in every set; the rows after it depend on their column
    // flags and keep the order of the round report's columns.
    row(page, "<td>PPG/Team</td>", "<td>Average number of points scored per team per game</td>");
    if (c.tossUpsHeard)
        row(page, "<td>TUPts/TUH.</td>",
            "<td>Average number of points scored on toss-up questions per toss-up heard</td>");
    if (c.lightning)
        row(page, "<td>Pts/LtngRd</td>",
            "<td>Average number of points scored in the lightning round per team per game</td>");
    if (c.bonuses)
        row(page, "<td>BPts/BH</td>",
            "<td>Average number of points scored on bonus questions per bonus heard</td>");
    if (c.bouncebacks)
        row(page, "<td>BBPts/BBH</td>",
            "<td>Average number of points scored on bonus bouncebacks per bonus bounceback "
            "heard</td>");
    page.line("</table><P><P>");
}

// The columns of the question statistics pages, when the set has them.
void questionSections(PageText& page) {
    // The four anchors in this function are Tossups, Bonuses, Categories and Buzzes. Every row is
    // written whenever the function is called, without a look at the column flags.
    openSection(page, "Tossups", "Toss-ups");
    page.line("<table border=1 width=100%>");
    row(page, "<td>Heard</td>", "<td>Number of games in which the toss-up was read</td>");
    row(page, "<td>Repl</td>",
        "<td>Number of those games in which it was read in place of a toss-up thrown out</td>");
    // By this definition, with positive values 10 and 15 a correct buzz for 15 is a power and one
    // for 10 a get. With a single positive value there are no powers.
    row(page, "<td>Powers</td>",
        "<td>Number of correct buzzes worth more than the smallest positive toss-up value</td>");
    row(page, "<td>Gets</td>", "<td>Number of the other correct buzzes</td>");
    row(page, "<td>Negs</td>", "<td>Number of incorrect interrupts (buzzes that lost points)</td>");
    // The percentages share one base, the games heard. With 20 games heard, 3 powers and 9 gets,
    // each in a different game, Conv% is 60 and Power% is 15.
    row(page, "<td>Conv%</td>",
        "<td>Percentage of the games heard in which the toss-up was answered correctly</td>");
    row(page, "<td>Power%</td>", "<td>Powers per game heard, as a percentage</td>");
    row(page, "<td>Neg%</td>",
        "<td>Percentage of the games heard in which the toss-up was negged</td>");
    row(page, "<td>Avg Word</td>",
        "<td>Average word of the correct buzzes, as the reader app counts the words, with its "
        "share of the question's words where the packet is known</td>");
    row(page, "<td>First Word</td>", "<td>Earliest word of a correct buzz</td>");
    page.line("</table><P>");
    openSection(page, "Bonuses", "Bonuses");
    page.line("<table border=1 width=100%>");
    row(page, "<td>Heard</td>", "<td>Number of games in which the bonus was read</td>");
    row(page, "<td>Pts</td>", "<td>Total number of points scored by the controlling teams</td>");
    row(page, "<td>PPB</td>", "<td>Average number of points per bonus heard</td>");
    // One entry stands for a whole run of columns, one for each part of the bonus.
    row(page, "<td>Part 1%, ...</td>",
        "<td>Percentage of the games heard in which the controlling team answered the "
        "part</td>");
    row(page, "<td>BB Pts</td>", "<td>Total number of points scored on bouncebacks</td>");
    page.line("</table><P>");
    openSection(page, "Categories", "Categories");
    page.line("<table border=1 width=100%>");
    // The category labels serve both team and player tables, so the descriptions name both cases
    // where the meaning differs.
    row(page, "<td>Heard</td>",
        "<td>Number of toss-ups of the category read in the team's games (or the player's)</td>");
    row(page, "<td>Powers, Gets, Negs</td>", "<td>As on the toss-ups page</td>");
    row(page, "<td>Bonuses</td>",
        "<td>Number of bonuses of the category the team controlled (for a player: those the "
        "player's correct buzzes earned)</td>");
    row(page, "<td>Bonus Pts</td>", "<td>Total number of points scored on those bonuses</td>");
    row(page, "<td>PPB</td>", "<td>Average number of points per bonus</td>");
    page.line("</table><P>");
    openSection(page, "Buzzes", "Buzzes");
    // This section describes a listing in plain sentences, so it opens no table.
    page.line("Every buzz on each toss-up, along its text: the word it came on (with its share of ");
    page.line("the question's words where the packet is known), its value, the player, the team ");
    page.line("and the opponent, and the round.<P><P>");
}

} // namespace

void writeStatKeyPage(PageText& page, const ReportData& data) {
    writePageHead(page, data, ReportPage::StatKey);
    teamStandingsSection(page, data);
    // This is the one section tied to whether its page is included; those for the other standings,
    // scoreboard, detail and round pages are written even when their page is switched off.
    if (pageIncluded(data.t.format, ReportPage::FinalStandings)) finalStandingsSection(page);
    // The anchor and the visible title differ here: links use IndividualStandings, readers see
    // "Individual Statistics".
    openSection(page, "IndividualStandings", "Individual Statistics");
    page.line("<table border=1 width=100%>");
    playerRows(page, data, false); // the toss-ups wording whatever the style
    page.line("</table><P>");
    scoreboardSection(page, data);
    teamDetailSection(page, data);
    openSection(page, "IndividualDetail", "Individual Detail");
    page.line("<table border=1 width=100%>");
    // Here the value row follows the style, so a British set reads "starters" in this section.
    playerRows(page, data, data.columns.british);
    page.line("</table><P>");
    roundReportSection(page, data);
    // The same flag makes writePages produce the question pages, so these sections appear exactly
    // when those pages are attempted.
    if (data.questionPages) questionSections(page);
    page.raw("These statistics were compiled with ").raw(kProgramVersion).line(".");
    // The page writer closes the document itself, as the scoreboard and round report writers do,
    // so nothing may be appended after this.
    page.line("</BODY>").line("</HTML>");
}

} // namespace velk
