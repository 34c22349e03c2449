/*
 * Reads teams, games and settings trailer in file order through one reader, then fits them into a
 * copy of the current tournament. The games wait in a list of their own until the new teams are in
 * place, because their team and player indices can be checked only against those. Games and rows
 * that fail the check are counted in the result instead of ending the import.
 */
#include "files/second_generation.h"

#include "files/tournament_sections.h"

namespace velk {

namespace {

// The 12-line settings trailer and the fixed values of everything the format lacks.
void readTrailer(ValueReader& r, Tournament& t) {
    TourneyFormat& f = t.format;
    f.bonusesTracked = r.flag();
    f.bonusMode = r.integer();
    f.trackPowerNeg = r.flag();
    f.showGetsNegs = 0;
    f.trackLightning = r.flag();
    f.trackTossUpsHeard = r.flag();
    r.skip(1); // players by points per toss-up heard: the import turns it off below
    // One line of the file sets all the warning switches alike.
    const int32_t warnings = r.flag();
    for (auto flag : kWarningSwitches)
        f.*flag = warnings;
    f.gamesPlayedTotal = 4;
    f.includeRoundReports = r.flag();
    for (int32_t& value : t.questionValues)
        value = r.integer();

    setSettingsOlderFormatsLack(f);
    f.ftpAlwaysSlash = 1;
}

} // namespace

Expected<Imported> parseSecondGeneration(std::string_view text, const Tournament& current,
                                         std::string_view source) {
    Imported result;
    ValueReader r(text);
    TeamList teams;
    std::vector<GameStats> games;
    readTeamSection(r, teams);
    // On failure a line too long is named in preference to the reader's own error.
    if (!readGameSection(r, games, 0)) {
        if (r.longLine() > 0) return longLineFailure(r.longLine(), source);
        return Status::failure(r.error());
    }

    Tournament t = current;
    // No games are handed over yet; hasTeam and playerCount below must already see the file's
    // teams.
    replaceTeamsAndGames(t, std::move(teams), {});
    t.games.reserve(games.size());
    for (GameStats& g : games) {
        if (!t.hasTeam(g.teamA) || !t.hasTeam(g.teamB)) {
            ++result.droppedGames;
            continue;
        }
        // The file's player indices already number the players as the new tournament does, so
        // mapping keeps them.
        auto same = [](int32_t p) { return p; };
        mapRowPlayers(g.playerA, t.playerCount(g.teamA), same, result.emptiedRows);
        mapRowPlayers(g.playerB, t.playerCount(g.teamB), same, result.emptiedRows);
        t.games.push_back(std::move(g));
    }
    // Counts the games kept, not those the file held.
    t.savedGameCount = int32_t(t.games.size());
    readTrailer(r, t);
    // Asked again, since the trailer was read after the first check.
    if (r.longLine() > 0) return longLineFailure(r.longLine(), source);
    result.tournament = std::move(t);
    return result;
}

Expected<Imported> importSecondGeneration(const std::string& path, const Tournament& current) {
    return importFile(path, [&](std::string_view text, std::string_view source) {
        return parseSecondGeneration(text, current, source);
    });
}

} // namespace velk
