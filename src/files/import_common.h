// What Read Rosters, the two importers and Merge Files share: the result they give back and
// the rules for indices that name nothing. Each reads into a copy of the tournament; the
// caller replaces its tournament only when one came back (Expected<Imported>, or the message
// to show).
#pragma once

#include "files/file_io.h"
#include "files/lines.h"
#include "model/expected.h"
#include "model/tournament.h"

#include <string>
#include <string_view>
#include <vector>

namespace velk {

// What a reading that ran to the end gives back.
struct Imported {
    Tournament tournament;
    // Games left out because a team index (or, in first-generation files, a team name)
    // named no team of the file.
    int32_t droppedGames = 0;
    // Rows whose player index named no player of its team; they are kept as empty rows (-1)
    // with their counts, as a first-generation row whose name matches no player is.
    int32_t emptiedRows = 0;
    // What else the reader should be told, one line each.
    std::vector<std::string> notes = {};
};

// What the messages of a reading that met a line longer than kLongestLine, or of a text that
// is no tournament file, call a text given as text; a text read from a file is named by its
// path.
inline constexpr std::string_view kGivenText = "the text";

// A reading that met a line longer than kLongestLine, in the text that source names.
Status longLineFailure(size_t line, std::string_view source);

// A reading of a text that is no tournament file, the one source names.
Status notTournamentFailure(LineStop stop, std::string_view source);

// Reads the whole file at path and parses it, the path naming the text; a file that cannot
// be read gives its message.
template <class Parse> Expected<Imported> importFile(const std::string& path, Parse parse) {
    FileBytes file = readWholeFile(path);
    if (!file.bytes) return Status::failure(std::move(file.error));
    return parse(std::string_view(*file.bytes), std::string_view(path));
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
