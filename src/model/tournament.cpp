/*
 * Looks up names, divisions and exhibition marks by index, and carries settings between
 * tournaments and formats. The lookups accept an index out of range and answer with empty text, 0,
 * -1 or false, so callers need not check first. The other functions fill a format from chosen
 * options, copy settings across, or refuse changes to a kept block.
 */
#include "model/tournament.h"

namespace velk {

namespace {
// The name lookups return references, so their empty answer must outlive the call; a temporary
// string would dangle.
const std::string kNoText;
}

const std::string& Tournament::teamName(int32_t team) const {
    if (!hasTeam(team) || teams[size_t(team)].empty()) return kNoText;
    return teams[size_t(team)][0];
}

// A team's row holds its name at 0 and its players after it, so player 0 is read from place 1.
const std::string& Tournament::playerName(int32_t team, int32_t player) const {
    if (!hasPlayer(team, player)) return kNoText;
    return teams[size_t(team)][size_t(player) + 1];
}

int32_t Tournament::playerCount(int32_t team) const {
    // An empty row must stop here, since size() - 1 would wrap around on an unsigned 0.
    if (!hasTeam(team) || teams[size_t(team)].empty()) return 0;
    return int32_t(teams[size_t(team)].size() - 1);
}

int32_t Tournament::divisionOf(int32_t team) const {
    if (team < 0 || size_t(team) >= teamDivision.size()) return -1;
    return teamDivision[size_t(team)];
}

// teamExhibition may be shorter than the team list; a team past its end counts as not exhibition.
bool Tournament::isExhibition(int32_t team) const {
    return team >= 0 && size_t(team) < teamExhibition.size() && teamExhibition[size_t(team)] != 0;
}

const std::string& Tournament::divisionName(int32_t division) const {
    if (division < 0 || size_t(division) >= divisionNames.size()) return kNoText;
    return divisionNames[size_t(division)];
}

// Success means no block is kept; otherwise the unreadable mark only selects which message is
// given.
Status keptBlockAllowsChanges(const Tournament& t) {
    if (t.extras.keptBlock.empty()) return {};
    const std::string what = "The phases, pools, advancement rules and scheduled games of this "
                             "tournament ";
    if (t.extras.keptBlockUnreadable)
        return Status::failure(what + "are in a part of its file whose version this VELK "
                                      "cannot read. VELK saves that part back as it is and "
                                      "cannot change them.");
    return Status::failure(what + "were saved by a newer VELK. This VELK saves them back as "
                                  "they are and cannot change them: change them with the "
                                  "newer VELK.");
}

void applyTournamentOptions(Tournament& t, const TournamentOptions& options) {
    TourneyFormat& f = t.format;
    switch (options.bonus) {
    case BonusChoice::Automatic:
        f.bonusesTracked = 1;
        f.bonusMode = kBonusAutomatic;
        break;
    case BonusChoice::Manual:
        f.bonusesTracked = 1;
        f.bonusMode = kBonusManual;
        break;
    case BonusChoice::None:
        f.bonusesTracked = 0;
        // None and Manual store the same mode, so only bonusesTracked tells them apart.
        f.bonusMode = kBonusManual;
        break;
    case BonusChoice::Combo:
        f.bonusesTracked = 1;
        f.bonusMode = kBonusCombo;
        break;
    case BonusChoice::Bouncebacks:
        f.bonusesTracked = 1;
        f.bonusMode = kBonusBouncebacks;
        break;
    case BonusChoice::AutoBounce:
        f.bonusesTracked = 1;
        f.bonusMode = kBonusAutoBouncebacks;
        break;
    }
    // An unused column is stored as 0 whatever its value: values 15, 10 with only the first used
    // give 15, 0.
    for (size_t v = 0; v < kTossUpColumns; ++v)
        t.questionValues[v] = options.valueUsed[v] ? options.values[v] : 0;
    f.trackPowerNeg = options.trackPowerNeg;
    f.trackLightning = options.trackLightning;
    f.trackTossUpsHeard = options.trackTossUpsHeard;
    f.useDivisions = options.useDivisions;

    // No option covers these settings, so every call puts them back to these values, even on a
    // tournament that had others.
    f.sortPlayersByPPTUH = 0;
    f.warnRepeatedTeam = f.warnRepeatedPlayer = f.warnScoreMismatch = 1;
    f.warnGamesPlayedExceed = f.warnPointsPerBonus = f.warnBonusWithoutHeard = 1;
    f.warnNegativeTossUpsHeard = 1;
    f.gamesPlayedTotal = 4;
    f.allRounds = f.roundsMin = f.roundsMax = 1;
    f.includeRoundReports = 0;
}

// The password stays only while both host and user equal those recorded with it; a change to
// either one clears it.
void keepPasswordForItsLogin(TourneyFormat& f) {
    if (f.ftpHost != f.ftpPasswordHost || f.ftpUser != f.ftpPasswordUser) f.ftpPassword.clear();
}

Tournament settingsOf(const Tournament& t) {
    // Whatever is not copied below starts as in a new Tournament.
    Tournament next;
    next.format = t.format;
    next.questionValues = t.questionValues;
    next.packetNames = t.packetNames;
    next.styleSheetChosen = t.styleSheetChosen;
    next.postingPathsChosen = t.postingPathsChosen;
    return next;
}

void copyRuntimeSettings(const TourneyFormat& from, TourneyFormat& to) {
    // The password travels with its host and user, because keepPasswordForItsLogin compares
    // against that pair.
    to.ftpPassword = from.ftpPassword;
    to.ftpPasswordHost = from.ftpPasswordHost;
    to.ftpPasswordUser = from.ftpPasswordUser;
    to.autoSaveMinutes = from.autoSaveMinutes;
    to.printFontSize = from.printFontSize;
    to.gameSortByRound = from.gameSortByRound;
    to.swissRepeatAvoidance = from.swissRepeatAvoidance;
    to.swissRankByPPTUH = from.swissRankByPPTUH;
    to.roundRobinNoRoomLimit = from.roundRobinNoRoomLimit;
    to.roundRobinRooms = from.roundRobinRooms;
    to.randomNoRoomLimit = from.randomNoRoomLimit;
    to.randomRooms = from.randomRooms;
    to.randomRounds = from.randomRounds;
}

} // namespace velk
