/*
 * Builds a tournament from a copy of the current one by emptying its team lists and refilling them
 * from the lines in a single pass. The options are applied first, because they decide whether a
 * division line follows each team name. Teams refer to divisions by index, so names already in the
 * tournament are indexed before any line is read. A line too long is reported after the loop and
 * discards the whole result.
 */
#include "files/roster_file.h"

#include "files/lines.h"
#include "files/name_index.h"

namespace velk {

namespace {

// The first division of that name, added after the others when there is none.
int32_t divisionIndex(std::vector<std::string>& divisionNames, NameIndex& byName,
                      std::string_view name) {
    // The index the name would get if it is new. With two divisions, an unknown name comes back as
    // 2 and is appended; a known one comes back as 0 or 1 and the list stays as it is.
    const int32_t next = int32_t(divisionNames.size());
    const int32_t index = byName.keepFirst(name, next);
    if (index == next) divisionNames.emplace_back(name);
    return index;
}

} // namespace

Expected<Imported> parseRosters(std::string_view text, const Tournament& current,
                                const TournamentOptions& options, std::string_view source) {
    Tournament t = current;
    applyTournamentOptions(t, options);
    t.teams.clear();
    t.teamDivision.clear();
    t.teamExhibition.clear();

    NameIndex divisions;
    for (size_t d = 0; d < t.divisionNames.size(); ++d)
        divisions.keepFirst(t.divisionNames[d], int32_t(d));

    LineReader lines(text);
    // Both start empty, so an empty first line ends the list and an empty first player line
    // ends the first team's players.
    std::string previousTeam;
    std::string previousPlayer;
    while (!lines.atEnd()) {
        const std::string_view name = lines.next();
        if (name == "~" || name == previousTeam) break;
        previousTeam = name;
        std::vector<std::string> team{std::string(name)};
        if (t.format.useDivisions)
            t.teamDivision.push_back(divisionIndex(t.divisionNames, divisions, lines.next()));
        t.teamExhibition.push_back(0);
        while (!lines.atEnd()) {
            const std::string_view player = lines.next();
            // Only the line just before counts: "Ann", "Bob", "Ann" gives three players, while
            // "Ann", "Ann" ends the team after the first.
            if (player == "." || player == previousPlayer) break;
            previousPlayer = player;
            team.emplace_back(player);
        }
        t.teams.push_back(std::move(team));
    }
    if (lines.longLine() > 0) return longLineFailure(lines.longLine(), source);
    // Without divisions nothing was pushed above, so each team gets -1 here, for no division; with
    // them the list already has one entry a team.
    t.teamDivision.resize(t.teams.size(), -1);
    t.teamExhibition.resize(t.teams.size(), 0);

    return Imported{std::move(t)};
}

Expected<Imported> readRosters(const std::string& path, const Tournament& current,
                               const TournamentOptions& options) {
    return importFile(path, [&](std::string_view text, std::string_view source) {
        return parseRosters(text, current, options, source);
    });
}

} // namespace velk
