// What Read Rosters, the two importers and Merge Files share: the result they give back and
// the rules for indices that name nothing. Each reads into a copy of the tournament; the
// caller replaces its tournament only when one came back.
#pragma once

#include "files/file_io.h"
#include "files/lines.h"
#include "model/tournament.h"

#include <optional>
#include <string>
#include <vector>

namespace velk {

struct ImportResult {
    std::optional<Tournament> tournament; // set when the reading ran to the end
    std::string error;                    // what to show otherwise
    // Games left out because a team index (or, in first-generation files, a team name)
    // named no team of the file.
    int32_t droppedGames = 0;
    // Rows whose player index named no player of its team; they are kept as empty rows (-1)
    // with their counts, as a first-generation row whose name matches no player is.
    int32_t emptiedRows = 0;
    // The line longer than kLongestLine that ended the reading (no tournament then); 0 when
    // none did.
    size_t longLine = 0;
    // Where a text that should be a tournament file showed it is none (no tournament then).
    LineStop notTournament = {};
    // What else the reader should be told, one line each.
    std::vector<std::string> notes = {};
};

// The result of a reading that met a line longer than kLongestLine; importFile names the
// file in its message.
ImportResult longLineResult(size_t line);

// The result of a reading of a text that is no tournament file; importFile names the file in
// its message.
ImportResult notTournamentResult(LineStop stop);

// Reads the whole file at path and parses it; a file that cannot be read gives its message.
template <class Parse> ImportResult importFile(const std::string& path, Parse parse) {
    FileBytes file = readWholeFile(path);
    if (!file.bytes) return ImportResult{std::nullopt, std::move(file.error)};
    ImportResult result = parse(std::string_view(*file.bytes));
    if (result.longLine > 0) result.error = longLineMessage(result.longLine, path);
    if (result.notTournament.line > 0)
        result.error = notTournamentMessage(path, result.notTournament);
    return result;
}

// Rewrites the player index of each row 1..8 of one side: below 0 gives -1, an index past
// the side's `players` gives -1 and is counted in `emptied`, any other index p gives map(p).
template <class Map>
void mapRowPlayers(RowArray<int32_t>& rows, int32_t players, Map map, int32_t& emptied) {
    for (size_t k = 1; k < kRowSlots; ++k) {
        const int32_t p = rows[k];
        if (p < 0) {
            rows[k] = -1;
        } else if (p >= players) {
            rows[k] = -1;
            ++emptied;
        } else {
            rows[k] = map(p);
        }
    }
}

// Why a game between a team and itself is refused: "both sides are team 'Liberty A'". Game
// Entry only warns of such a game, so the tournament file and the files of its older
// generations may hold one as it was typed; an exchange file's match never is one, and a
// reader that matches teams by name must not make one of a game between two teams.
std::string bothSidesOneTeam(std::string_view teamName);

// The settings the two older formats do not hold, as both importers set them: every report
// page but the round report and the stat key, default page names, no style sheet, no
// divisions, players by points, standings by record and points per game, tiebreakers out of
// the team records.
void setSettingsOlderFormatsLack(TourneyFormat& f);

// The teams and games of an imported file take the place of the tournament's; divisions go,
// every team has no division and is not an exhibition team, and the games count as saved.
void replaceTeamsAndGames(Tournament& t, std::vector<std::vector<std::string>> teams,
                          std::vector<GameStats> games);

} // namespace velk
