#include "files/tournament_sections.h"

#include "model/byte_text.h"

#include <cmath>
#include <limits>

namespace velk {

namespace {

bool readRows(ValueReader& r, GameStats& g, int32_t emptyPlayerLine) {
    for (size_t k = 1; k < kRowSlots; ++k) {
        g.playerA[k] = r.integer(emptyPlayerLine);
        // Of all the lines of a row only games played can stop the reading; the others fall back
        // to 0 or to the caller's empty player number. The message stays in the reader for the
        // caller to fetch.
        if (!r.real(g.gpA[k])) return false;
        for (size_t v = 0; v < kTossUpColumns; ++v)
            g.tossUpsA[v][k] = r.integer();
        g.pointsA[k] = r.integer();
        g.playerB[k] = r.integer(emptyPlayerLine);
        if (!r.real(g.gpB[k])) return false;
        for (size_t v = 0; v < kTossUpColumns; ++v)
            g.tossUpsB[v][k] = r.integer();
        g.pointsB[k] = r.integer();
    }
    return true;
}

} // namespace

bool ValueReader::real(double& out) {
    const std::string_view l = m_lines.next();
    const auto value = parseReal(l);
    // The line is used up even on failure, and the output keeps its former value.
    if (!value) {
        m_error = "'" + quotedText(l) + "' is not a valid floating point value";
        return false;
    }
    out = *value;
    return true;
}

bool ValueReader::strictInteger(int32_t& out) {
    const std::string_view l = m_lines.next();
    // No fallback can be told from a number equal to it; two different ones can.
    const int32_t value = readInt(l, 0);
    // A line "0" gives 0 both times and is accepted, while "x" gives 0 and then 1 and fails.
    // Another result than 0 cannot be the first fallback, so it needs no second look.
    if (value == 0 && readInt(l, 1) == 1) return failInteger(l);
    out = value;
    return true;
}

bool ValueReader::failInteger(std::string_view line) {
    m_error = "'" + quotedText(line) + "' is not a valid integer value";
    return false;
}

bool ValueReader::requiredLine(std::string_view& line) {
    // Must be asked before the line is taken, because taking it may bring the reader to the end. A
    // last line that is empty but present therefore still counts.
    const bool within = !m_lines.atEnd();
    line = m_lines.next();
    if (!within) m_stop = {m_lines.lineNumber(), true};
    return within;
}

bool ValueReader::requiredCount(size_t& out) {
    std::string_view line;
    if (!requiredLine(line)) return false;
    // The fallback of -1 lets a line that is no number fail the same test as a negative count; 0
    // passes.
    const int32_t value = readInt(line, -1);
    if (value < 0) {
        m_stop = {m_lines.lineNumber(), false};
        return false;
    }
    out = size_t(value);
    return true;
}

bool ValueReader::requiredText(std::string& out) {
    std::string_view line;
    if (!requiredLine(line)) return false;
    out = line;
    return true;
}

void readTeamSection(ValueReader& r, TeamList& teams) {
    const size_t teamCount = r.count();
    // The hint limits what a damaged count can reserve: a count of 1000000 with 400 bytes left
    // reserves 400 / (2 x 2) + 1 = 101 teams.
    teams.reserve(r.reserveHint(teamCount, 2));
    // Running out of text ends the loop without an error, so the list may hold fewer teams than
    // announced and the last one fewer players.
    for (size_t i = 0; i < teamCount && !r.atEnd(); ++i) {
        const size_t strings = r.count();
        std::vector<std::string> team;
        team.reserve(r.reserveHint(strings, 1));
        for (size_t s = 0; s < strings && !r.atEnd(); ++s)
            team.push_back(r.text());
        teams.push_back(std::move(team));
    }
}

// Unlike readTeamSection it gives up at the first line missing or malformed. The teams read until
// then stay in the list, so a caller must discard it on failure.
std::optional<size_t> readTournamentStart(ValueReader& r, TeamList& teams) {
    size_t teamCount = 0;
    if (!r.requiredCount(teamCount)) return std::nullopt;
    teams.reserve(r.reserveHint(teamCount, 2));
    for (size_t i = 0; i < teamCount; ++i) {
        size_t strings = 0;
        if (!r.requiredCount(strings)) return std::nullopt;
        std::vector<std::string>& team = teams.emplace_back();
        team.reserve(r.reserveHint(strings, 1));
        for (size_t s = 0; s < strings; ++s)
            if (!r.requiredText(team.emplace_back())) return std::nullopt;
    }
    size_t games = 0;
    if (!r.requiredCount(games)) return std::nullopt;
    return games;
}

bool readGameSection(ValueReader& r, std::vector<GameStats>& games, int32_t emptyPlayerLine) {
    return readGames(r, r.count(), games, emptyPlayerLine);
}

bool readGames(ValueReader& r, size_t n, std::vector<GameStats>& games, int32_t emptyPlayerLine) {
    games.reserve(games.size() + r.reserveHint(n, kLinesPerGame));
    // The loop does not look for the end of the text itself; a games-played line that is no number
    // is what stops it early. Games completed before that remain in the list, after those it
    // already held.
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
        // The file has no lines for slot 0, as the rows start at 1.
        g.playerA[0] = g.playerB[0] = 0;
        if (!readRows(r, g, emptyPlayerLine)) return false;
        games.push_back(std::move(g));
    }
    return true;
}

SettingsMarkers readSettingsSection(ValueReader& r, TourneyFormat& f) {
    SettingsMarkers markers;
    f.bonusesTracked = r.flag();
    f.bonusMode = r.integer();

    const int32_t powerNeg = r.integer();
    // A value of 3 means section announced and flag on, 2 announced and off; 0 and 1 are the plain
    // flag without a section. The line for player sorting below works the same way.
    markers.exhibition = powerNeg >= 2;
    f.trackPowerNeg = (markers.exhibition ? powerNeg - 2 : powerNeg) != 0 ? 1 : 0;
    f.showGetsNegs = 0;
    f.trackLightning = r.flag();
    f.trackTossUpsHeard = r.flag();
    const int32_t byPpth = r.integer();
    markers.packetNames = byPpth >= 2;
    f.sortPlayersByPPTUH = (markers.packetNames ? byPpth - 2 : byPpth) != 0 ? 1 : 0;

    // Weights are taken off from the largest down: 160 leaves 32 after 128, skips 64, and reaches
    // 0 at 32, so the first and third switches are on. With 64 bits the subtraction cannot
    // overflow for a very negative line, which turns all switches off.
    int64_t mask = r.integer();
    int64_t weight = 128;
    for (auto flag : kWarningSwitches) {
        f.*flag = mask - weight >= 0 ? 1 : 0;
        if (f.*flag) mask -= weight;
        weight /= 2;
    }
    // The round range has no line in the file, so it starts afresh with each one read.
    f.allRounds = f.roundsMin = f.roundsMax = 1;

    f.includeRoundReports = r.flag();
    f.includeTeamStandings = r.flag();
    f.includeIndividualStandings = r.flag();
    f.includeScoreboard = r.flag();
    f.includeTeamDetail = r.flag();
    f.includeIndividualDetail = r.flag();
    const int32_t packed = r.integer();
    // 40001 splits into stat key on and 4 games. A number below 10000 has no usable total and gets
    // 4, so a plain 1 means stat key on with 4 games.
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
    case 0:
        f.ftpAlwaysSlash = 0;
        f.britishStyle = 0;
        break;
    case 2:
        f.ftpAlwaysSlash = 0;
        f.britishStyle = 1;
        break;
    case 3:
        f.ftpAlwaysSlash = 1;
        f.britishStyle = 1;
        break;
    // Takes code 1 and also any code the writer does not produce.
    default:
        f.ftpAlwaysSlash = 1;
        f.britishStyle = 0;
        break;
    }
    f.roundReportFile = r.text();
    f.teamStandingsFile = r.text();
    f.individualStandingsFile = r.text();
    f.scoreboardFile = r.text();
    f.teamDetailFile = r.text();
    f.individualDetailFile = r.text();
    f.statKeyFile = r.text();
    f.styleSheetFile = r.text();
    return markers;
}

void readStringList(ValueReader& r, std::vector<std::string>& out) {
    const size_t n = r.count();
    out.reserve(r.reserveHint(n, 1));
    for (size_t i = 0; i < n && !r.atEnd(); ++i)
        out.push_back(r.text());
}

void readIntegerList(ValueReader& r, std::vector<int32_t>& out) {
    const size_t n = r.count();
    out.reserve(r.reserveHint(n, 1));
    for (size_t i = 0; i < n && !r.atEnd(); ++i)
        out.push_back(r.integer());
}

// The lists are read and thrown away just to move the reader past them, in the same order as when
// they are kept.
void skipTrailingSections(ValueReader& r, const SettingsMarkers& markers) {
    std::vector<std::string> packetNames;
    std::vector<int32_t> exhibition;
    if (markers.packetNames) readStringList(r, packetNames);
    if (markers.exhibition) readIntegerList(r, exhibition);
}

namespace {

void readExactBonusBody(ValueReader& r, std::vector<GameStats>& games) {
    const size_t n = r.count();
    for (size_t i = 0; i < n && !r.atEnd(); ++i) {
        // All six lines of an entry are taken before any is judged, so a rejected entry does not
        // shift the ones after it. The fallback of -1 makes a line that is no number fail the
        // range tests below.
        const int32_t game = r.integer(-1);
        const int32_t side = r.integer(-1);
        SideBonus s{};
        s.heard = r.integer();
        const auto bouncebacks = parseReal(r.line());
        s.points = r.integer();
        s.bouncebackPoints = r.integer();
        // A count past the range of the field would turn into infinity, which no file holds.
        if (game < 0 || size_t(game) >= games.size() || (side != 0 && side != 1) || !bouncebacks ||
            std::fabs(*bouncebacks) > std::numeric_limits<float>::max())
            continue;
        s.bouncebacksHeard = float(*bouncebacks);
        setSideBonus(games[size_t(game)], side == 0 ? Side::A : Side::B, s);
    }
}

void readPostingConnectionBody(ValueReader& r, TourneyFormat& f) {
    // A line that is no number falls back to SFTP, the same choice as for an unknown number.
    const int32_t protocol = r.integer(kProtocolSftp);
    // A number no protocol has means the safest one rather than the clear text of FTP.
    f.postingProtocol = protocol == kProtocolFtps || protocol == kProtocolFtp ? protocol
                                                                               : kProtocolSftp;
    f.ftpsCaFile = r.text();
    f.sftpKnownHostsFile = r.text();
    f.sftpKeyFile = r.text();
}

} // namespace

size_t readClosingSections(ValueReader& r, std::vector<GameStats>& games, bool exactFigures,
                           TourneyFormat& f, std::string_view stopMarker) {
    while (!r.atEnd()) {
        // Taken before the marker is read, so the offset given back is the start of the marker
        // line, while the reader already stands behind it.
        const size_t at = r.offset();
        const std::string_view marker = r.line();
        // Without the test for an empty stop marker, a blank line would match the default and end
        // the search with an offset.
        if (!stopMarker.empty() && marker == stopMarker) return at;
        if (marker == kExactBonusMarker) {
            std::vector<GameStats> none;
            // With an empty list every entry fails the index test, yet its lines are still
            // consumed, so the next marker is found where it should be.
            readExactBonusBody(r, exactFigures ? games : none);
        } else if (marker == kPostingConnectionMarker) {
            readPostingConnectionBody(r, f);
        } else {
            // The unknown line has been consumed and the length of its section cannot be known, so
            // nothing after it is looked at.
            break;
        }
    }
    return std::string_view::npos;
}

SideBonus sideBonus(const GameStats& g, Side side) {
    return {heardOf(g, side), bounceHeardOf(g, side), bonusOf(g, side), bouncePointsOf(g, side)};
}

void setSideBonus(GameStats& g, Side side, const SideBonus& s) {
    heardOf(g, side) = s.heard;
    bounceHeardOf(g, side) = s.bouncebacksHeard;
    bonusOf(g, side) = s.points;
    bouncePointsOf(g, side) = s.bouncebackPoints;
}

// May run only once on the same games: 30250 becomes bounceback 3 and bonus 250, and a second run
// would split 250 into 0 and 250 and lose the 3.
void unpackBouncebacks(std::vector<GameStats>& games) {
    for (GameStats& g : games) {
        for (const Side side : kSides) {
            const SideBonus s = sideBonus(g, side);
            const Unpacked heard = unpackBonusLine(s.heard);
            const Unpacked points = unpackBonusLine(s.points);
            setSideBonus(g, side,
                         {heard.bonus, float(heard.bounceback), points.bonus, points.bounceback});
        }
    }
}

// The bonus figures stay untouched: without a bounceback mode a line of 12000 simply means 12000.
void clearBouncebacks(std::vector<GameStats>& games) {
    for (GameStats& g : games) {
        g.bouncebacksHeardA = g.bouncebacksHeardB = 0;
        g.bouncebackPointsA = g.bouncebackPointsB = 0;
    }
}

} // namespace velk
