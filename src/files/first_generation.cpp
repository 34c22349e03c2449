#include "files/first_generation.h"

#include "files/name_index.h"
#include "files/tournament_sections.h"

namespace velk {

namespace {

constexpr size_t kPlayersPerTeam = 8;

// The last entry of `names` from `first` on that equals `name`, counted from `first`; -1 when
// none does. Names repeat: the format resolves them to the last one.
int32_t lastMatch(const std::vector<std::string>& names, size_t first, std::string_view name) {
    for (size_t i = names.size(); i > first; --i)
        if (names[i - 1] == name) return int32_t(i - 1 - first);
    return -1;
}

// The reading state of one import: the reader and the abort message of its integer lines.
class Gen1Reader {
  public:
    explicit Gen1Reader(std::string_view text) : m_r(text) {}

    bool integer(int32_t& out) { return m_r.strictInteger(out); }
    bool real(double& out) {
        int32_t value = 0;
        if (!m_r.strictInteger(value)) return false;
        out = value;
        return true;
    }
    // A string line that is still part of the text. Past the end every line is empty, so
    // the next integer line (one always follows) would abort the import with the same
    // message; failing here spares building the lists a damaged count asks for.
    bool text(std::string& out) {
        if (m_r.atEnd()) return m_r.failInteger("");
        out = m_r.text();
        return true;
    }
    void skip(int lines) { m_r.skip(lines); }
    size_t reserveHint(size_t n, size_t linesPerItem) const {
        return m_r.reserveHint(n, linesPerItem);
    }
    const std::string& error() const { return m_r.error(); }
    size_t longLine() const { return m_r.longLine(); }

  private:
    ValueReader m_r;
};

bool readSide(Gen1Reader& r, TossUpCounts& tossUps, RowArray<int32_t>& points, RowArray<double>& gp,
              size_t k) {
    for (size_t v = 0; v < kTossUpColumns; ++v)
        if (!r.integer(tossUps[v][k])) return false;
    return r.integer(points[k]) && r.real(gp[k]);
}

// One game of 126 lines. `teamA` and `teamB` come back -1 when a name matches no team; a
// name that several teams share is the last of them.
bool readGame(Gen1Reader& r, const TeamList& teams, const NameIndex& teamNames, GameStats& g) {
    std::string nameA, nameB;
    if (!r.text(g.gameId) || !r.text(nameA) || !r.text(nameB)) return false;
    g.teamA = teamNames.find(nameA);
    g.teamB = teamNames.find(nameB);
    r.skip(2);
    if (!r.integer(g.scoreA) || !r.integer(g.scoreB) || !r.integer(g.tossUpsHeard) ||
        !r.integer(g.bonusesHeardA) || !r.integer(g.bonusPointsA) || !r.integer(g.bonusesHeardB) ||
        !r.integer(g.bonusPointsB) || !r.integer(g.lightningA) || !r.integer(g.lightningB))
        return false;
    static const std::vector<std::string> kNoTeam;
    const auto& listA = g.teamA >= 0 ? teams[size_t(g.teamA)] : kNoTeam;
    const auto& listB = g.teamB >= 0 ? teams[size_t(g.teamB)] : kNoTeam;
    for (size_t k = 1; k < kRowSlots; ++k) {
        std::string playerA, playerB;
        if (!r.text(playerA) || !r.text(playerB)) return false;
        g.playerA[k] = lastMatch(listA, 1, playerA);
        g.playerB[k] = lastMatch(listB, 1, playerB);
        if (!readSide(r, g.tossUpsA, g.pointsA, g.gpA, k) ||
            !readSide(r, g.tossUpsB, g.pointsB, g.gpB, k))
            return false;
    }
    g.playerA[0] = g.playerB[0] = 0;
    return true;
}

// The trailer's settings and the fixed values of everything the format lacks.
bool readTrailer(Gen1Reader& r, Tournament& t) {
    TourneyFormat& f = t.format;
    int32_t bonusCode = 0, powerNeg = 0, lightning = 0, tossUpsHeard = 0;
    if (!r.integer(bonusCode) || !r.integer(powerNeg) || !r.integer(lightning) ||
        !r.integer(tossUpsHeard))
        return false;
    for (int32_t& value : t.questionValues)
        if (!r.integer(value)) return false;
    switch (bonusCode) {
    case 0:
        f.bonusesTracked = 1;
        f.bonusMode = kBonusAutomatic;
        break;
    case 1:
        f.bonusesTracked = 1;
        f.bonusMode = kBonusManual;
        break;
    case 2:
        f.bonusesTracked = 0;
        f.bonusMode = kBonusManual;
        break;
    default:
        break; // other codes keep the current bonus settings
    }
    f.trackPowerNeg = powerNeg != 0 ? 1 : 0;
    f.showGetsNegs = 0;
    f.trackLightning = lightning != 0 ? 1 : 0;
    f.trackTossUpsHeard = tossUpsHeard != 0 ? 1 : 0;

    for (auto flag : kWarningSwitches)
        f.*flag = 1;
    f.gamesPlayedTotal = 4;
    f.allRounds = f.roundsMin = f.roundsMax = 1;
    f.includeRoundReports = 0;
    setSettingsOlderFormatsLack(f);
    return true;
}

} // namespace

Expected<Imported> parseFirstGeneration(std::string_view text, const Tournament& current,
                                        std::string_view source) {
    Imported result;
    Gen1Reader r(text);
    auto failed = [&] {
        return r.longLine() > 0 ? longLineFailure(r.longLine(), source)
                                : Status::failure(r.error());
    };

    int32_t teamCount = 0, playerCount = 0, gameCount = 0, unused = 0;
    if (!r.integer(teamCount) || !r.integer(unused) || !r.integer(playerCount) ||
        !r.integer(unused) || !r.integer(gameCount))
        return failed();

    TeamList teams;
    teams.reserve(r.reserveHint(size_t(std::max(teamCount, 0)), 1));
    for (int32_t i = 0; i < teamCount; ++i) {
        std::string name;
        if (!r.text(name)) return failed();
        teams.push_back({std::move(name)});
    }
    // Player entries are dealt 8 a team in order; entries past the last team belong to none.
    for (int32_t i = 0; i < playerCount; ++i) {
        std::string name, unusedLine;
        if (!r.text(name) || !r.text(unusedLine)) return failed();
        const size_t team = size_t(i) / kPlayersPerTeam;
        if (team < teams.size()) teams[team].push_back(std::move(name));
    }

    NameIndex teamNames;
    teamNames.reserve(teams.size());
    for (size_t i = 0; i < teams.size(); ++i)
        teamNames.keepLast(teams[i][0], int32_t(i));

    std::vector<GameStats> games;
    games.reserve(r.reserveHint(size_t(std::max(gameCount, 0)), 126));
    for (int32_t i = 0; i < gameCount; ++i) {
        GameStats g;
        if (!readGame(r, teams, teamNames, g)) return failed();
        if (g.teamA < 0 || g.teamB < 0) {
            ++result.droppedGames;
            continue;
        }
        games.push_back(std::move(g));
    }

    Tournament t = current;
    if (!readTrailer(r, t) || r.longLine() > 0) return failed();
    replaceTeamsAndGames(t, std::move(teams), std::move(games));
    result.tournament = std::move(t);
    return result;
}

Expected<Imported> importFirstGeneration(const std::string& path, const Tournament& current) {
    return importFile(path, [&](std::string_view text, std::string_view source) {
        return parseFirstGeneration(text, current, source);
    });
}

} // namespace velk
