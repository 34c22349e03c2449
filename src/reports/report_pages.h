// The eight pages of the web report set. Each writer appends its whole page, head included,
// to the page text; the set writer (report_set.h) puts each page in its file.
#pragma once

#include "reports/page_text.h"
#include "reports/report_data.h"

namespace velk {

// One table of the teams that played, in standings order, or one per division; for a phase,
// one per pool of the phase.
void writeTeamStandingsPage(PageText& page, const ReportData& data);
// The places after the last phase: place, team, and the phase and pool that decided it.
void writeFinalStandingsPage(PageText& page, const ReportData& data);
// One table of the players who played, in the order of the individual standings.
void writeIndividualStandingsPage(PageText& page, const ReportData& data);
// A box score of every game in the round range, by round.
void writeScoreboardPage(PageText& page, const ReportData& data);
// Per team that played: its game log with totals, and its players.
void writeTeamDetailPage(PageText& page, const ReportData& data);
// Per player who played: the player's games with totals.
void writeIndividualDetailPage(PageText& page, const ReportData& data);
// One row of averages per round.
void writeRoundReportPage(PageText& page, const ReportData& data);
// The glossary of every column label, in the sections the other pages link to.
void writeStatKeyPage(PageText& page, const ReportData& data);

// The writer of a page.
void writeReportPage(PageText& page, const ReportData& data, ReportPage which);

} // namespace velk
