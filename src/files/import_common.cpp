/*
 * Fills in what an import needs besides its own parsing: failures built from shared message texts,
 * and settings and lists that fit the new teams and games. The two setters change the object they
 * are given in place and leave the fields they don't name as the caller had them.
 */
#include "files/import_common.h"

#include "model/byte_text.h"

namespace velk {

Status longLineFailure(size_t line, std::string_view source) {
    return Status::failure(longLineMessage(line, source));
}

Status notTournamentFailure(LineStop stop, std::string_view source) {
    return Status::failure(notTournamentMessage(source, stop));
}

std::string bothSidesOneTeam(std::string_view teamName) {
    return "both sides are team '" + quotedText(teamName) + "'";
}

void setSettingsOlderFormatsLack(TourneyFormat& f) {
    // A freshly built format supplies the page names, so a change to its defaults reaches imports
    // too.
    const TourneyFormat defaults;
    f.includeTeamStandings = f.includeIndividualStandings = f.includeScoreboard = 1;
    f.includeTeamDetail = f.includeIndividualDetail = 1;
    f.includeStatKey = f.useStyleSheet = f.useDivisions = f.sortPlayersByPPTUH = 0;
    f.teamStandingsFile = defaults.teamStandingsFile;
    f.individualStandingsFile = defaults.individualStandingsFile;
    f.scoreboardFile = defaults.scoreboardFile;
    f.teamDetailFile = defaults.teamDetailFile;
    f.individualDetailFile = defaults.individualDetailFile;
    f.roundReportFile = defaults.roundReportFile;
    f.statKeyFile = defaults.statKeyFile;
    f.styleSheetFile.clear();
    f.standingsSort = kSortRecordPpg;
    f.tiebreakersInRecords = defaults.tiebreakersInRecords;
}

void replaceTeamsAndGames(Tournament& t, std::vector<std::vector<std::string>> teams,
                          std::vector<GameStats> games) {
    t.teams = std::move(teams);
    t.games = std::move(games);
    t.divisionNames.clear();
    // Sized from t.teams because the parameter was moved from above; 3 teams give {-1, -1, -1}
    // here and {0, 0, 0} below.
    t.teamDivision.assign(t.teams.size(), -1);
    t.teamExhibition.assign(t.teams.size(), 0);
    // Their pools and scheduled games named the teams that are gone.
    t.phases.clear();
    t.advanceRules.clear();
    t.scheduledGames.clear();
    t.extras = {};
    t.savedGameCount = int32_t(t.games.size());
}

} // namespace velk
