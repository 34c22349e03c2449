#include "files/tournament_file.h"

#include "files/lines.h"
#include "model/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace velk {

namespace {

constexpr int kLinesPerGame = 129;
constexpr int64_t kPack = 10000;

// Warning switches in the order of their weights 128, 64, ..., 2.
constexpr int32_t TourneyFormat::*kWarnings[] = {
    &TourneyFormat::warnRepeatedTeam,      &TourneyFormat::warnRepeatedPlayer,
    &TourneyFormat::warnScoreMismatch,     &TourneyFormat::warnGamesPlayedExceed,
    &TourneyFormat::warnPointsPerBonus,    &TourneyFormat::warnBonusWithoutHeard,
    &TourneyFormat::warnNegativeTossUpsHeard,
};

// ---- Bounceback packing -------------------------------------------------------------------
//
// In the bounceback modes a side's bonus line carries bonus + bounceback x 10000. That form
// holds only whole bounceback counts that decode back to the same pair; a side whose figures
// do not survive it (a fractional or negative count, a bonus figure outside 0..9999, a value
// past 32 bits) is written with its bonus figure alone in the packed lines, and its exact
// figures follow in a section after the last one older readers look at.

struct SideBonus {
    int32_t heard;
    float bouncebacksHeard;
    int32_t points;
    int32_t bouncebackPoints;
};

SideBonus sideBonus(const GameStats& g, int side) {
    return side == 0 ? SideBonus{g.bonusesHeardA, g.bouncebacksHeardA, g.bonusPointsA,
                                 g.bouncebackPointsA}
                     : SideBonus{g.bonusesHeardB, g.bouncebacksHeardB, g.bonusPointsB,
                                 g.bouncebackPointsB};
}

void setSideBonus(GameStats& g, int side, const SideBonus& s) {
    if (side == 0) {
        g.bonusesHeardA = s.heard, g.bouncebacksHeardA = s.bouncebacksHeard;
        g.bonusPointsA = s.points, g.bouncebackPointsA = s.bouncebackPoints;
    } else {
        g.bonusesHeardB = s.heard, g.bouncebacksHeardB = s.bouncebacksHeard;
        g.bonusPointsB = s.points, g.bouncebackPointsB = s.bouncebackPoints;
    }
}

struct Unpacked {
    int32_t bounceback;
    int32_t bonus;
};

Unpacked unpack(int32_t value) {
    return {int32_t(value / kPack), int32_t(value % kPack)};
}

std::optional<int32_t> pack(int32_t bonus, double bounceback) {
    if (bounceback != std::trunc(bounceback) || std::fabs(bounceback) > 1e6) return std::nullopt;
    const int64_t value = int64_t(bonus) + int64_t(bounceback) * kPack;
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    const Unpacked back = unpack(int32_t(value));
    if (back.bonus != bonus || back.bounceback != int32_t(bounceback)) return std::nullopt;
    return int32_t(value);
}

struct PackedSide {
    int32_t heardLine;
    int32_t pointsLine;
    bool exact; // false: the exact figures go to the trailing section
};

PackedSide packSide(const SideBonus& s) {
    const auto heard = pack(s.heard, s.bouncebacksHeard);
    const auto points = pack(s.points, s.bouncebackPoints);
    if (heard && points) return {*heard, *points, true};
    return {s.heard, s.points, false};
}

// ---- Writing ------------------------------------------------------------------------------

void writeRows(LineWriter& w, const GameStats& g) {
    for (size_t k = 1; k < kRowSlots; ++k) {
        w.integer(g.playerA[k]);
        w.real(g.gpA[k]);
        for (size_t v = 0; v < kTossUpColumns; ++v) w.integer(g.tossUpsA[v][k]);
        w.integer(g.pointsA[k]);
        w.integer(g.playerB[k]);
        w.real(g.gpB[k]);
        for (size_t v = 0; v < kTossUpColumns; ++v) w.integer(g.tossUpsB[v][k]);
        w.integer(g.pointsB[k]);
    }
}

struct ExactSide {
    size_t game;
    int side;
    SideBonus figures;
};

void writeGames(LineWriter& w, const Tournament& t, std::vector<ExactSide>& exact) {
    const bool packed = isBouncebackMode(t.format.bonusMode);
    w.integer(int64_t(t.games.size()));
    for (size_t i = 0; i < t.games.size(); ++i) {
        const GameStats& g = t.games[i];
        w.text(g.gameId);
        w.integer(g.teamA);
        w.integer(g.teamB);
        w.integer(g.scoreA);
        w.integer(g.scoreB);
        w.integer(g.tossUpsHeard);
        w.integer(g.round);
        for (int side = 0; side < 2; ++side) {
            const SideBonus s = sideBonus(g, side);
            if (!packed) {
                w.integer(s.heard);
                w.integer(s.points);
                continue;
            }
            const PackedSide p = packSide(s);
            if (!p.exact) exact.push_back({i, side, s});
            w.integer(p.heardLine);
            w.integer(p.pointsLine);
        }
        w.integer(g.overtime);
        w.integer(g.overtimeTossUpsA);
        w.integer(g.overtimeTossUpsB);
        w.integer(g.forfeit);
        w.integer(g.lightningA);
        w.integer(g.lightningB);
        writeRows(w, g);
    }
}

int32_t slashBritishCode(const TourneyFormat& f) {
    return (f.ftpAlwaysSlash ? 1 : 0) + (f.britishStyle ? 2 : 0);
}

void writeSettings(LineWriter& w, const TourneyFormat& f) {
    w.integer(f.bonusesTracked);
    w.integer(f.bonusMode);
    w.integer(int64_t(f.trackPowerNeg) + 2); // +2 announces the exhibition section
    w.integer(f.trackLightning);
    w.integer(f.trackTossUpsHeard);
    w.integer(int64_t(f.sortPlayersByPPTUH) + 2); // +2 announces the packet names section
    int32_t mask = 0;
    int32_t weight = 128;
    for (auto flag : kWarnings) {
        if (f.*flag) mask += weight;
        weight /= 2;
    }
    w.integer(mask);
    w.integer(f.includeRoundReports);
    w.integer(f.includeTeamStandings);
    w.integer(f.includeIndividualStandings);
    w.integer(f.includeScoreboard);
    w.integer(f.includeTeamDetail);
    w.integer(f.includeIndividualDetail);
    w.integer(int64_t(f.gamesPlayedTotal) * kPack + (f.includeStatKey ? 1 : 0));
    w.integer(f.useStyleSheet);
    w.integer(f.useDivisions);
    w.integer(f.standingsSort);
    w.text(f.tournamentName);
    w.text(f.ftpHost);
    w.text(f.ftpUser);
    w.text(f.ftpDirectory);
    w.text(f.ftpBaseName);
    w.integer(slashBritishCode(f));
    w.text(f.roundReportFile);
    w.text(f.teamStandingsFile);
    w.text(f.individualStandingsFile);
    w.text(f.scoreboardFile);
    w.text(f.teamDetailFile);
    w.text(f.individualDetailFile);
    w.text(f.statKeyFile);
    w.text(f.styleSheetFile);
}

template <class List, class Write> void writeList(LineWriter& w, const List& list, Write write) {
    w.integer(int64_t(list.size()));
    for (const auto& item : list) write(item);
}

void writeExactSection(LineWriter& w, const std::vector<ExactSide>& exact) {
    if (exact.empty()) return;
    w.raw(kExactBonusMarker);
    w.integer(int64_t(exact.size()));
    for (const ExactSide& e : exact) {
        w.integer(int64_t(e.game));
        w.integer(e.side);
        w.integer(e.figures.heard);
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.9g", double(e.figures.bouncebacksHeard));
        w.raw(buffer);
        w.integer(e.figures.points);
        w.integer(e.figures.bouncebackPoints);
    }
}

// ---- Reading ------------------------------------------------------------------------------

class Reader {
public:
    explicit Reader(std::string_view text) : m_lines(text) {}

    bool atEnd() const { return m_lines.atEnd(); }
    std::string_view line() { return m_lines.next(); }
    std::string text() { return std::string(m_lines.next()); }
    int32_t integer(int32_t fallback = 0) { return readInt(m_lines.next(), fallback); }
    int32_t flag() { return integer() != 0 ? 1 : 0; }
    // A real line that is not a number ends the load with the message to show.
    bool real(double& out) {
        const std::string_view l = m_lines.next();
        const auto value = parseReal(l);
        if (!value) {
            m_error = "'" + std::string(l) + "' is not a valid floating point value";
            return false;
        }
        out = *value;
        return true;
    }
    // A list count; a list never runs past the end of the file, so a damaged count cannot
    // make the reader build millions of empty entries.
    size_t count() {
        const int32_t n = integer();
        return n > 0 ? size_t(n) : 0;
    }
    size_t reserveHint(size_t n, size_t linesPerItem) const {
        return std::min(n, m_lines.remainingBytes() / (2 * linesPerItem) + 1);
    }
    const std::string& error() const { return m_error; }

private:
    LineReader m_lines;
    std::string m_error;
};

bool readRows(Reader& r, GameStats& g) {
    for (size_t k = 1; k < kRowSlots; ++k) {
        g.playerA[k] = r.integer();
        if (!r.real(g.gpA[k])) return false;
        for (size_t v = 0; v < kTossUpColumns; ++v) g.tossUpsA[v][k] = r.integer();
        g.pointsA[k] = r.integer();
        g.playerB[k] = r.integer();
        if (!r.real(g.gpB[k])) return false;
        for (size_t v = 0; v < kTossUpColumns; ++v) g.tossUpsB[v][k] = r.integer();
        g.pointsB[k] = r.integer();
    }
    return true;
}

bool readGames(Reader& r, Tournament& t) {
    const size_t n = r.count();
    t.games.reserve(r.reserveHint(n, kLinesPerGame));
    for (size_t i = 0; i < n; ++i) {
        GameStats g;
        g.gameId = r.text();
        g.teamA = r.integer();
        g.teamB = r.integer();
        g.scoreA = r.integer();
        g.scoreB = r.integer();
        g.tossUpsHeard = r.integer();
        g.round = r.integer();
        g.bonusesHeardA = r.integer();
        g.bonusPointsA = r.integer();
        g.bonusesHeardB = r.integer();
        g.bonusPointsB = r.integer();
        g.overtime = r.flag();
        g.overtimeTossUpsA = r.integer();
        g.overtimeTossUpsB = r.integer();
        g.forfeit = r.flag();
        g.lightningA = r.integer();
        g.lightningB = r.integer();
        g.playerA[0] = g.playerB[0] = 0;
        if (!readRows(r, g)) return false;
        t.games.push_back(std::move(g));
    }
    return true;
}

void unpackBouncebacks(Tournament& t) {
    for (GameStats& g : t.games) {
        for (int side = 0; side < 2; ++side) {
            SideBonus s = sideBonus(g, side);
            const Unpacked heard = unpack(s.heard);
            const Unpacked points = unpack(s.points);
            setSideBonus(g, side,
                         {heard.bonus, float(heard.bounceback), points.bonus, points.bounceback});
        }
    }
}

void clearBouncebacks(Tournament& t) {
    for (GameStats& g : t.games) {
        g.bouncebacksHeardA = g.bouncebacksHeardB = 0;
        g.bouncebackPointsA = g.bouncebackPointsB = 0;
    }
}

void readSettingsTail(Reader& r, TourneyFormat& f) {
    f.includeRoundReports = r.flag();
    f.includeTeamStandings = r.flag();
    f.includeIndividualStandings = r.flag();
    f.includeScoreboard = r.flag();
    f.includeTeamDetail = r.flag();
    f.includeIndividualDetail = r.flag();
    const int32_t packed = r.integer();
    f.includeStatKey = packed % kPack != 0 ? 1 : 0;
    f.gamesPlayedTotal = packed / kPack < 1 ? 4 : int32_t(packed / kPack);
    f.useStyleSheet = r.flag();
    f.useDivisions = r.flag();
    f.standingsSort = r.integer(kSortRecordPpg);
    f.tournamentName = r.text();
    f.ftpHost = r.text();
    f.ftpUser = r.text();
    f.ftpDirectory = r.text();
    f.ftpBaseName = r.text();
    switch (r.integer()) {
    case 0: f.ftpAlwaysSlash = 0, f.britishStyle = 0; break;
    case 2: f.ftpAlwaysSlash = 0, f.britishStyle = 1; break;
    case 3: f.ftpAlwaysSlash = 1, f.britishStyle = 1; break;
    default: f.ftpAlwaysSlash = 1, f.britishStyle = 0; break;
    }
    f.roundReportFile = r.text();
    f.teamStandingsFile = r.text();
    f.individualStandingsFile = r.text();
    f.scoreboardFile = r.text();
    f.teamDetailFile = r.text();
    f.individualDetailFile = r.text();
    f.statKeyFile = r.text();
    f.styleSheetFile = r.text();
}

void readStrings(Reader& r, std::vector<std::string>& out) {
    const size_t n = r.count();
    out.reserve(r.reserveHint(n, 1));
    for (size_t i = 0; i < n && !r.atEnd(); ++i) out.push_back(r.text());
}

void readIntegers(Reader& r, std::vector<int32_t>& out) {
    const size_t n = r.count();
    out.reserve(r.reserveHint(n, 1));
    for (size_t i = 0; i < n && !r.atEnd(); ++i) out.push_back(r.integer());
}

void readExactSection(Reader& r, Tournament& t) {
    if (r.atEnd() || r.line() != kExactBonusMarker) return;
    const size_t n = r.count();
    for (size_t i = 0; i < n && !r.atEnd(); ++i) {
        const int32_t game = r.integer(-1);
        const int32_t side = r.integer(-1);
        SideBonus s{};
        s.heard = r.integer();
        const auto bouncebacks = parseReal(r.line());
        s.points = r.integer();
        s.bouncebackPoints = r.integer();
        if (game < 0 || size_t(game) >= t.games.size() || (side != 0 && side != 1) || !bouncebacks)
            continue;
        s.bouncebacksHeard = float(*bouncebacks);
        setSideBonus(t.games[size_t(game)], side, s);
    }
}

} // namespace

std::string serializeTournament(const Tournament& t) {
    LineWriter w;
    w.reserve(64 + t.games.size() * 400 + t.teams.size() * 120);
    w.integer(int64_t(t.teams.size()));
    for (const auto& team : t.teams) {
        w.integer(int64_t(team.size()));
        for (const auto& name : team) w.text(name);
    }
    std::vector<ExactSide> exact;
    writeGames(w, t, exact);
    writeSettings(w, t.format);
    writeList(w, t.divisionNames, [&](const std::string& s) { w.text(s); });
    writeList(w, t.teamDivision, [&](int32_t d) { w.integer(d); });
    for (int32_t value : t.questionValues) w.integer(value);
    writeList(w, t.packetNames, [&](const std::string& s) { w.text(s); });
    writeList(w, t.teamExhibition, [&](int32_t e) { w.integer(e); });
    writeExactSection(w, exact);
    return w.take();
}

Status writeTournament(Tournament& t, const std::string& path) {
    Status status = replaceFileContents(path, serializeTournament(t));
    if (status.ok()) t.savedGameCount = int32_t(t.games.size());
    return status;
}

LoadResult parseTournament(std::string_view text, const Tournament& current,
                           const std::string& path) {
    LoadResult result;
    Tournament t;
    copyRuntimeSettings(current.format, t.format);
    t.fileName = path;
    TourneyFormat& f = t.format;
    Reader r(text);

    const size_t teamCount = r.count();
    t.teams.reserve(r.reserveHint(teamCount, 2));
    for (size_t i = 0; i < teamCount && !r.atEnd(); ++i) {
        const size_t strings = r.count();
        std::vector<std::string> team;
        team.reserve(r.reserveHint(strings, 1));
        for (size_t s = 0; s < strings && !r.atEnd(); ++s) team.push_back(r.text());
        t.teams.push_back(std::move(team));
    }

    if (!readGames(r, t)) {
        result.error = r.error();
        return result;
    }

    f.bonusesTracked = r.flag();
    f.bonusMode = r.integer();
    if (isBouncebackMode(f.bonusMode))
        unpackBouncebacks(t);
    else
        clearBouncebacks(t);

    const int32_t powerNeg = r.integer();
    const bool hasExhibition = powerNeg >= 2;
    f.trackPowerNeg = (hasExhibition ? powerNeg - 2 : powerNeg) != 0 ? 1 : 0;
    f.showGetsNegs = 0;
    f.trackLightning = r.flag();
    f.trackTossUpsHeard = r.flag();
    const int32_t byPpth = r.integer();
    const bool hasPacketNames = byPpth >= 2;
    f.sortPlayersByPPTUH = (hasPacketNames ? byPpth - 2 : byPpth) != 0 ? 1 : 0;

    int64_t mask = r.integer();
    int64_t weight = 128;
    for (auto flag : kWarnings) {
        f.*flag = mask - weight >= 0 ? 1 : 0;
        if (f.*flag) mask -= weight;
        weight /= 2;
    }
    f.allRounds = f.roundsMin = f.roundsMax = 1;

    readSettingsTail(r, f);
    readStrings(r, t.divisionNames);
    readIntegers(r, t.teamDivision);
    for (int32_t& value : t.questionValues) value = r.integer();
    if (hasPacketNames) readStrings(r, t.packetNames);
    if (hasExhibition) readIntegers(r, t.teamExhibition);
    if (isBouncebackMode(f.bonusMode)) readExactSection(r, t);

    if (t.teamDivision.size() < t.teams.size()) t.teamDivision.resize(t.teams.size(), -1);
    if (t.teamExhibition.size() < t.teams.size()) t.teamExhibition.resize(t.teams.size(), 0);
    t.savedGameCount = int32_t(t.games.size());
    result.tournament = std::move(t);
    return result;
}

LoadResult loadTournament(const std::string& path, const Tournament& current) {
    FileBytes file = readWholeFile(path);
    if (!file.bytes) return LoadResult{std::nullopt, file.error};
    return parseTournament(*file.bytes, current, path);
}

} // namespace velk
