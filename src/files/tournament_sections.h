// The sections of the tournament file as separate readers, shared by Open, the import of
// second-generation files (same teams and games) and Merge Files (same file, read with its
// own loop), and the bounceback packing of the bonus lines that the writer and readers share.
#pragma once

#include "files/lines.h"
#include "model/game_sides.h"
#include "model/number_text.h"
#include "model/tournament.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velk {

inline constexpr int kLinesPerGame = 129;
inline constexpr int64_t kPack = 10000;

// The warning switches in the order of their weights 128, 64, ..., 2 in the warning mask.
inline constexpr int32_t TourneyFormat::*kWarningSwitches[] = {
    &TourneyFormat::warnRepeatedTeam,         &TourneyFormat::warnRepeatedPlayer,
    &TourneyFormat::warnScoreMismatch,        &TourneyFormat::warnGamesPlayedExceed,
    &TourneyFormat::warnPointsPerBonus,       &TourneyFormat::warnBonusWithoutHeard,
    &TourneyFormat::warnNegativeTossUpsHeard,
};

// Typed values of one line each. A real that is not a number, or (for the formats that
// demand it) an integer that is not one, ends the reading with the message to show.
class ValueReader {
public:
    explicit ValueReader(std::string_view text) : m_lines(text) {}

    bool atEnd() const { return m_lines.atEnd(); }
    size_t offset() const { return m_lines.offset(); }
    std::string_view line() { return m_lines.next(); }
    std::string text() { return std::string(m_lines.next()); }
    void skip(int lines) {
        for (int i = 0; i < lines; ++i)
            m_lines.next();
    }
    int32_t integer(int32_t fallback = 0) { return readInt(m_lines.next(), fallback); }
    int32_t flag() { return integer() != 0 ? 1 : 0; }
    bool real(double& out);
    // An integer line that must hold a whole decimal number.
    bool strictInteger(int32_t& out);
    // Ends the reading as a strict integer line holding `line` would; for readers that know
    // their next integer line lies past the end of the text. Always false.
    bool failInteger(std::string_view line);
    // A list count; a list never runs past the end of the text, so a damaged count cannot
    // make a reader build millions of empty entries.
    size_t count() {
        const int32_t n = integer();
        return n > 0 ? size_t(n) : 0;
    }
    size_t reserveHint(size_t n, size_t linesPerItem) const {
        return std::min(n, m_lines.remainingBytes() / (2 * linesPerItem) + 1);
    }
    // A count and a text the layout cannot do without: a line within the text, for a count
    // one holding a whole number not below 0. Otherwise false, and stop() names the line.
    bool requiredCount(size_t& out);
    bool requiredText(std::string& out);
    LineStop stop() const { return m_stop; }
    const std::string& error() const { return m_error; }
    // The line longer than kLongestLine that ended the text; 0 while none did.
    size_t longLine() const { return m_lines.longLine(); }

private:
    // The next line, or false with m_stop set when it lies past the end of the text.
    bool requiredLine(std::string_view& line);

    LineReader m_lines;
    std::string m_error;
    LineStop m_stop;
};

using TeamList = std::vector<std::vector<std::string>>;

// Section 1: each team's strings (name, then players) in file order.
void readTeamSection(ValueReader& r, TeamList& teams);

// Section 1 and the count of section 2, as Open and Merge Files take them: what tells a
// tournament file from any other text. Every count there is a whole number not below 0 and
// every line of the teams lies within the text; the later sections may end with the text, as
// those of older files do. The count of games, or nothing (r.stop() saying where) for a text
// that is no tournament file.
std::optional<size_t> readTournamentStart(ValueReader& r, TeamList& teams);

// Section 2: the games with their bonus lines as written (still packed in the bounceback
// modes) and bounceback fields 0. A player line that is not a number reads as
// emptyPlayerLine. False when a games-played line aborts the reading.
bool readGameSection(ValueReader& r, std::vector<GameStats>& games, int32_t emptyPlayerLine);
// The same after its count was read.
bool readGames(ValueReader& r, size_t count, std::vector<GameStats>& games,
               int32_t emptyPlayerLine);

// Section 3. Reports which of the trailing sections the two markers announce.
struct SettingsMarkers {
    bool packetNames = false;
    bool exhibition = false;
};
SettingsMarkers readSettingsSection(ValueReader& r, TourneyFormat& f);

// A count, then that many lines (never past the end of the text).
void readStringList(ValueReader& r, std::vector<std::string>& out);
void readIntegerList(ValueReader& r, std::vector<int32_t>& out);

// Sections 7 and 8 as the markers announce them, for readers that only need to pass them.
void skipTrailingSections(ValueReader& r, const SettingsMarkers& markers);

// The marker of the section that carries bounceback figures the packed lines cannot hold.
inline constexpr std::string_view kExactBonusMarker = "VELK exact bonus figures";

// The marker of the section that carries the connection settings of Post to Web (protocol,
// CA file, known hosts file, key file). A file without it posts over plain FTP, and a
// tournament whose settings are those of such a file is saved without it.
inline constexpr std::string_view kPostingConnectionMarker = "VELK posting connection";

// The sections after the last list, each known by its marker line, in any order: the exact
// bonus figures (applied to the games only when `exactFigures`) and the posting connection.
// Reading stops at the end, at a line that is no known marker, or after the marker of the
// extension store (`stopMarker`), whose offset in the text it then gives back; npos otherwise.
size_t readClosingSections(ValueReader& r, std::vector<GameStats>& games, bool exactFigures,
                           TourneyFormat& f, std::string_view stopMarker = {});

// ---- Bounceback packing -------------------------------------------------------------------

struct SideBonus {
    int32_t heard;
    float bouncebacksHeard;
    int32_t points;
    int32_t bouncebackPoints;
};

SideBonus sideBonus(const GameStats& g, Side side);
void setSideBonus(GameStats& g, Side side, const SideBonus& s);

struct Unpacked {
    int32_t bounceback;
    int32_t bonus;
};

// bounceback = value / 10000 truncated toward zero, bonus = the remainder (same sign).
inline Unpacked unpackBonusLine(int32_t value) {
    return {int32_t(value / kPack), int32_t(value % kPack)};
}

// The four bonus lines of every game split into bonus and bounceback figures.
void unpackBouncebacks(std::vector<GameStats>& games);
void clearBouncebacks(std::vector<GameStats>& games);

} // namespace velk
