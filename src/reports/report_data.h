// What the pages of the web report set read besides the tournament: the team and player
// records in team order and sorted, the games in round order, the names as page text, and
// the link base. Built once per report set.
#pragma once

#include "model/phases.h"
#include "model/tournament.h"
#include "stats/individual_statistics.h"
#include "stats/phase_standings.h"
#include "stats/team_statistics.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velk {

// In the order of the navigation bar.
enum class ReportPage {
    TeamStandings,
    FinalStandings,
    IndividualStandings,
    Scoreboard,
    TeamDetail,
    IndividualDetail,
    RoundReport,
    StatKey,
};
inline constexpr int kReportPageCount = 8;

// What the teams' rows carry when their toss-up and bonus figures leave out games known by
// their final scores only, after the last column, and the line under the table that says so.
inline constexpr const char* kScoreOnlyMark = "*";
inline constexpr const char* kScoreOnlyFootnote =
    "* Toss-up and bonus figures leave out the games entered with final scores only.";
// The final standings of a tournament without a phase whose tables hold a team.
inline constexpr const char* kNoFinalStandingsText =
    "The final standings come from the phases: no phase has teams in its tables yet.";

// The question statistics pages, after the seven in the navigation bar. They are in the set
// only when games carry question data (stats/question_statistics.h) and their switch is on;
// then every page links to them.
enum class QuestionPage { Tossups, Bonuses, Categories, Buzzes };
inline constexpr int kQuestionPageCount = 4;

// The page's file name, after the base path: "_tossups.html", "_bonuses.html",
// "_categories.html", "_buzzes.html".
const char* questionPageFileName(QuestionPage page);
// Its link text in the navigation bar: "Toss-ups", "Bonuses", "Categories", "Buzzes".
const char* questionPageCaption(QuestionPage page);
bool questionPagesIncluded(const Tournament& t);

// The page's switch in the settings.
bool pageIncluded(const TourneyFormat& f, ReportPage page);
// The page's file name: appended to the base path, and to the link base in links. The setting,
// or its default when the setting is not a plain file name.
const std::string& pageFileName(const TourneyFormat& f, ReportPage page);
// The page's file name setting as it stands.
const std::string& pageFileNameSetting(const TourneyFormat& f, ReportPage page);

// Which optional columns the pages show, from the tournament's settings.
struct ReportColumns {
    bool tossUpsHeard = false; // TUH and its averages
    bool british = false;      // SH, PPSH, P/S instead of TUH, PPTH, P/TU
    bool powersPerNeg = false; // P/N
    bool getsPerNeg = false;   // G/N
    bool lightning = false;
    bool bonuses = false;
    bool bouncebacks = false;  // bonuses tracked in a bounceback mode
    bool packet = false;       // the Packet column of the two detail pages
};

ReportColumns reportColumnsOf(const Tournament& t);

// The part of basePath after its last '/' or backslash, as link text (spaces as %20). Links
// are relative, so they never carry a folder of this machine.
std::string linkBaseOf(std::string_view basePath);
// The part of a path after its last '/' or '\\' (the whole path when it has neither): a
// path typed on either kind of system names the same file here.
std::string_view afterLastSeparator(std::string_view path);

struct ReportData {
    explicit ReportData(const Tournament& tournament) : t(tournament) {}

    const Tournament& t;
    ReportColumns columns;
    std::string linkBase;
    // Per page: the link base followed by the page's file name, as link text.
    std::array<std::string, kReportPageCount> pageLinks;
    // Whether the set has the question statistics pages, and their links.
    bool questionPages = false;
    std::array<std::string, kQuestionPageCount> questionLinks;

    // The games sorted by round; the tournament's own list keeps its order.
    std::vector<const GameStats*> games;
    // Per team index: the positions in games of the games it plays in, each game once.
    std::vector<std::vector<uint32_t>> gamesOfTeam;

    std::vector<Standings> standingsByTeam; // element t is team t
    std::vector<Standings> standings;       // in standings order
    std::vector<Individuals> individualsByTeam; // team by team, roster order
    std::vector<size_t> firstPlayerRecord;      // per team index, into individualsByTeam
    std::vector<Individuals> individuals;       // in the order of the individual standings

    // The phase the set reports, or kAllGames. With a phase, the team standings are its pool
    // tables (carried-over games counted) and each pool's name as page text, in position
    // order; the name is empty for a phase without pools.
    int32_t phase = kAllGames;
    std::vector<PoolStandings> poolTables;
    std::vector<std::string> poolNames;

    // The final standings after the last phase (of the whole tournament, whatever the set
    // covers), for the Final Standings page; empty without phases.
    std::vector<FinalPlace> finalStandings;

    // The character set the names are in, as every page's head declares it.
    const char* charset = "utf-8";

    // Names as page text (escaped).
    std::string tournamentName;
    std::vector<std::string> teamNames;
    std::vector<std::vector<std::string>> playerNames; // [team][player index]
    std::vector<std::string> divisionNames;
    std::vector<std::string> packetNames;

    // Safe lookups: an index that names nothing gives an empty text or no record.
    const std::string& teamName(int32_t team) const;
    const std::string& playerName(int32_t team, int32_t player) const;
    const std::string& divisionName(int32_t division) const;
    // The packet of a game on the detail pages: entry round - 1, or nullptr.
    const std::string* packetOfRound(int64_t round) const;
    // The record of player index `player` of `team` in individualsByTeam, or nullptr.
    const Individuals* playerRecord(int32_t team, int32_t player) const;
};

// "utf-8" when every name the pages show (tournament, teams, players, divisions, packets) is
// valid UTF-8, otherwise "windows-1252", the code page of the older programs' files.
const char* pageCharsetOf(const Tournament& t);

ReportData buildReportData(const Tournament& t, std::string_view basePath);

// The tournament as the reports of `phase` see it: a copy whose reported rounds are limited
// to the phase's, so that every page and record covers the phase's games.
Tournament phaseReportScope(const Tournament& t, int32_t phase);

// Makes data (built from phaseReportScope(whole, phase)) the report of `phase`: its pool
// tables from the whole tournament, and the phase's name after the tournament's in the titles.
void addPhaseTables(ReportData& data, const Tournament& whole, int32_t phase);

} // namespace velk
