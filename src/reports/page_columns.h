// Columns that several pages of the web report set share: the toss-up columns, the team
// figure columns of the standings and the team detail, the labels that British style
// changes, and the player columns of the individual standings, which the team detail page
// repeats for each team's players.
#pragma once

#include "reports/page_text.h"
#include "reports/report_data.h"

#include <string_view>

namespace velk {

inline const char* tossUpsHeardLabel(const ReportColumns& c) { return c.british ? "SH" : "TUH"; }
inline const char* teamPpthLabel(const ReportColumns& c) { return c.british ? "PPSH" : "PPTH"; }
inline const char* playerPpthLabel(const ReportColumns& c) { return c.british ? "P/S" : "P/TU"; }

// Right-aligned figure cells, one line each: "  <td ALIGN=RIGHT>", the figure, "</td>", or in
// a Total row with the figure in bold ("<B>", "</B>").
class FigureCells {
public:
    FigureCells(PageText& page, bool total) : m_page(page), m_total(total) {}
    void number(int64_t value) { close(open().number(value)); }
    void fixed(double value, int decimals) { close(open().fixed(value, decimals)); }
    void ratio(const RatioFigure& value) { close(open().ratio(value)); }
    void general(double value) { close(open().general(value)); }

private:
    PageText& open() {
        using namespace std::string_view_literals;
        return m_page.raw(m_total ? "  <td ALIGN=RIGHT><B>"sv : "  <td ALIGN=RIGHT>"sv);
    }
    void close(PageText& page) {
        using namespace std::string_view_literals;
        page.line(m_total ? "</B></td>"sv : "</td>"sv);
    }
    PageText& m_page;
    bool m_total;
};

// The toss-up columns: one per question value in use, headed by the value; with toss-ups
// heard, the heard figure and the points per toss-up heard (headed ppthLabel); P/N; G/N.
void writeTossUpHeaders(PageText& page, const ReportData& data, std::string_view ppthLabel);
void writeTossUpCells(FigureCells& cells, const ReportData& data, const ColumnCounts& counts,
                      int32_t tossUpsHeard, int32_t points);

// The figures of the team columns from the toss-up counts to P/BB: a team's totals, or its
// side of one game.
struct TeamFigures {
    int32_t points = 0;
    ColumnCounts counts{};
    int32_t tossUpsHeard = 0;
    int32_t lightning = 0;
    int32_t bonusesHeard = 0;
    int32_t bonusPoints = 0;
    float bouncebacksHeard = 0;
    int32_t bouncebackPoints = 0;
};
TeamFigures teamFiguresOf(const Standings& s);

// The team columns from the toss-up columns to P/BB, as the team standings and the team
// detail show them.
void writeTeamFigureHeaders(PageText& page, const ReportData& data);
void writeTeamFigureCells(FigureCells& cells, const ReportData& data, const TeamFigures& figures);

// A team's name, linked to its section of the team detail page when `linked`.
void writeTeamName(PageText& page, const ReportData& data, int32_t team, bool linked);

// The column after the last one of a table with teams whose toss-up and bonus figures leave
// out games known by their final scores only: an empty header, then per row the mark or
// nothing.
void writeScoreOnlyMarkHeader(PageText& page);
void writeScoreOnlyMarkCell(PageText& page, bool marked);
// The line under such a table that explains the mark.
void writeScoreOnlyFootnote(PageText& page);

// The headers of the player columns from GP to PPG.
void writePlayerFigureHeaders(PageText& page, const ReportData& data);
// The player's name (linked to the individual detail page when it is in the set) and team.
void writePlayerNameCells(PageText& page, const ReportData& data, const Individuals& player);
// The cells of the player columns from GP to PPG.
void writePlayerFigureCells(PageText& page, const ReportData& data, const Individuals& player);

} // namespace velk
