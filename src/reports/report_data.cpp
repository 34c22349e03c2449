/*
 * Gathers what the web pages share into one ReportData: records, game order, escaped names, links
 * and the choice of columns. The data keeps a reference to the tournament and pointers to its
 * games, so the tournament must outlive it and its game list must stay as it is. For a phase the
 * order is phaseReportScope, then buildReportData on that copy, then addPhaseTables with the whole
 * tournament. The lookups hand out references or pointers into the data instead of copies.
 */
#include "reports/report_data.h"

#include "model/byte_text.h"
#include "model/file_names.h"
#include "reports/page_text.h"
#include "stats/game_order.h"
#include "stats/question_statistics.h"
#include "stats/standings_order.h"

#include <algorithm>

namespace velk {

namespace {
// The lookups return references, so the empty text they fall back on has to live as long as the
// program.
const std::string kNoText;
}

bool pageIncluded(const TourneyFormat& f, ReportPage page) {
    switch (page) {
    case ReportPage::TeamStandings: return f.includeTeamStandings != 0;
    case ReportPage::FinalStandings: return f.includeFinalStandings != 0;
    case ReportPage::IndividualStandings: return f.includeIndividualStandings != 0;
    case ReportPage::Scoreboard: return f.includeScoreboard != 0;
    case ReportPage::TeamDetail: return f.includeTeamDetail != 0;
    case ReportPage::IndividualDetail: return f.includeIndividualDetail != 0;
    case ReportPage::RoundReport: return f.includeRoundReports != 0;
    case ReportPage::StatKey: return f.includeStatKey != 0;
    }
    // Reached only by a value outside the enumeration, such as a number cast to ReportPage.
    return false;
}

const std::string& pageFileName(const TourneyFormat& f, ReportPage page) {
    // A name that would leave the report's folder never gets there: the default instead.
    static const TourneyFormat defaults;
    // The result refers either into f or into defaults, which is static so that the reference
    // stays good after the return. f must outlive the use of the name.
    const std::string& name = pageFileNameSetting(f, page);
    return isPlainFileName(name) ? name : pageFileNameSetting(defaults, page);
}

const std::string& pageFileNameSetting(const TourneyFormat& f, ReportPage page) {
    switch (page) {
    case ReportPage::TeamStandings: return f.teamStandingsFile;
    case ReportPage::FinalStandings: return f.finalStandingsFile;
    case ReportPage::IndividualStandings: return f.individualStandingsFile;
    case ReportPage::Scoreboard: return f.scoreboardFile;
    case ReportPage::TeamDetail: return f.teamDetailFile;
    case ReportPage::IndividualDetail: return f.individualDetailFile;
    case ReportPage::RoundReport: return f.roundReportFile;
    // Leaves the switch for the return below, so that every path gives a name, even for a value
    // outside the enumeration.
    case ReportPage::StatKey: break;
    }
    return f.statKeyFile;
}

const char* questionPageFileName(QuestionPage page) {
    switch (page) {
    case QuestionPage::Tossups: return "_tossups.html";
    case QuestionPage::Bonuses: return "_bonuses.html";
    case QuestionPage::Categories: return "_categories.html";
    case QuestionPage::Buzzes: break;
    }
    return "_buzzes.html";
}

const char* questionPageCaption(QuestionPage page) {
    switch (page) {
    case QuestionPage::Tossups: return "Toss-ups";
    case QuestionPage::Bonuses: return "Bonuses";
    case QuestionPage::Categories: return "Categories";
    case QuestionPage::Buzzes: break;
    }
    return "Buzzes";
}

bool questionPagesIncluded(const Tournament& t) {
    // The switch alone is not enough: without question data the pages are left out and no links to
    // them are wanted.
    return t.format.includeQuestionPages != 0 && hasQuestionData(t);
}

ReportColumns reportColumnsOf(const Tournament& t) {
    const TourneyFormat& f = t.format;
    ReportColumns c;
    c.tossUpsHeard = f.trackTossUpsHeard != 0;
    c.british = f.britishStyle != 0;
    c.powersPerNeg = f.trackPowerNeg != 0;
    // Has to agree with the G/N test of the QuickPrint columns: either switch shows it.
    c.getsPerNeg = f.trackPowerNeg != 0 || f.showGetsNegs != 0;
    c.lightning = f.trackLightning != 0;
    c.bonuses = f.bonusesTracked != 0;
    c.bouncebacks = f.bonusesTracked != 0 && isBouncebackMode(f.bonusMode);
    // Packet names alone do not bring the column; the round report must be switched on too.
    c.packet = f.includeRoundReports != 0 && !t.packetNames.empty();
    return c;
}

// The view returned points into the caller's text, so it must not outlive it. "reports/fall" gives
// "fall", and a path ending in a separator gives an empty view.
std::string_view afterLastSeparator(std::string_view path) {
    const size_t separator = path.find_last_of("/\\");
    if (separator != std::string_view::npos) path.remove_prefix(separator + 1);
    return path;
}

// The folder is cut off before the text is made into a link: "out/my set" becomes "my%20set".
std::string linkBaseOf(std::string_view basePath) { return linkText(afterLastSeparator(basePath)); }

const std::string& ReportData::teamName(int32_t team) const {
    if (team < 0 || size_t(team) >= teamNames.size()) return kNoText;
    return teamNames[size_t(team)];
}

const std::string& ReportData::playerName(int32_t team, int32_t player) const {
    if (team < 0 || size_t(team) >= playerNames.size()) return kNoText;
    const std::vector<std::string>& roster = playerNames[size_t(team)];
    if (player < 0 || size_t(player) >= roster.size()) return kNoText;
    return roster[size_t(player)];
}

const std::string& ReportData::divisionName(int32_t division) const {
    if (division < 0 || size_t(division) >= divisionNames.size()) return kNoText;
    return divisionNames[size_t(division)];
}

const std::string* ReportData::packetOfRound(int64_t round) const {
    // Rounds count from 1 and entries from 0: round 3 reads entry 2, and with three packets round
    // 4 has none.
    if (round < 1 || round > int64_t(packetNames.size())) return nullptr;
    return &packetNames[size_t(round - 1)];
}

const Individuals* ReportData::playerRecord(int32_t team, int32_t player) const {
    if (!t.hasPlayer(team, player)) return nullptr;
    // The team's first record plus the player's index. If team 0 has four players, team 1 starts
    // at 4 and its player 2 is at 6.
    const size_t at = firstPlayerRecord[size_t(team)] + size_t(player);
    if (at >= individualsByTeam.size()) return nullptr;
    const Individuals& record = individualsByTeam[at];
    // Confirms that the record found is the one asked for, since the arithmetic holds only while
    // individualsByTeam has one record a player in roster order. rosterPosition counts from 1, the
    // index from 0.
    if (record.teamIndex != team || record.rosterPosition != player + 1) return nullptr;
    return &record;
}

const char* pageCharsetOf(const Tournament& t) {
    const auto allUtf8 = [](const std::vector<std::string>& names) {
        return std::all_of(names.begin(), names.end(),
                           [](const std::string& name) { return isValidUtf8(name); });
    };
    // A page declares a single character set, so one name that is not valid UTF-8 switches them
    // all. Each team is itself a list of names and goes through the same test; an empty list
    // passes.
    const bool utf8 = isValidUtf8(t.format.tournamentName) && allUtf8(t.divisionNames) &&
                      allUtf8(t.packetNames) && std::all_of(t.teams.begin(), t.teams.end(), allUtf8);
    return utf8 ? "utf-8" : "windows-1252";
}

ReportData buildReportData(const Tournament& t, std::string_view basePath) {
    ReportData data(t);
    data.charset = pageCharsetOf(t);
    data.columns = reportColumnsOf(t);
    data.linkBase = linkBaseOf(basePath);
    // Links are made for every page, included or not, so the array can be indexed by any
    // ReportPage.
    for (int i = 0; i < kReportPageCount; ++i)
        data.pageLinks[size_t(i)] = data.linkBase + linkText(pageFileName(t.format, ReportPage(i)));
    data.questionPages = questionPagesIncluded(t);
    for (int i = 0; i < kQuestionPageCount; ++i)
        data.questionLinks[size_t(i)] = data.linkBase + questionPageFileName(QuestionPage(i));

    data.games.reserve(t.games.size());
    // Pointers into t.games: adding, removing or reordering games there would upset them.
    for (const GameStats& g : t.games) data.games.push_back(&g);
    // The stable sort leaves games that compare equal in the order of the tournament's list.
    std::stable_sort(data.games.begin(), data.games.end(),
                     [](const GameStats* a, const GameStats* b) { return compareGames(*a, *b, 1); });
    data.gamesOfTeam.resize(t.teams.size());
    // The positions are handed out in sorted order, so each team's list is in round order as well.
    // A game at position 7 between teams 2 and 5 adds 7 to both lists; one with the same team on
    // both sides adds it once.
    for (size_t p = 0; p < data.games.size(); ++p) {
        const GameStats& g = *data.games[p];
        if (t.hasTeam(g.teamA)) data.gamesOfTeam[size_t(g.teamA)].push_back(uint32_t(p));
        if (t.hasTeam(g.teamB) && g.teamB != g.teamA)
            data.gamesOfTeam[size_t(g.teamB)].push_back(uint32_t(p));
    }

    data.standingsByTeam = computeTeamStatistics(t);
    // Two copies are kept: one found by team index, which the sort also consults, and one in the
    // order shown. The individuals below are handled likewise.
    data.standings = data.standingsByTeam;
    sortStandings(data.standings, data.standingsByTeam, t);
    if (pageIncluded(t.format, ReportPage::FinalStandings))
        data.finalStandings = computeFinalStandings(t);
    data.individualsByTeam = computeIndividualStatistics(t);
    data.individuals = data.individualsByTeam;
    sortIndividuals(data.individuals, t);
    // A running sum of roster sizes: teams of 4, 5 and 3 players start at 0, 4 and 9. playerRecord
    // relies on it.
    data.firstPlayerRecord.assign(t.teams.size(), 0);
    for (size_t team = 1; team < t.teams.size(); ++team)
        data.firstPlayerRecord[team] =
            data.firstPlayerRecord[team - 1] + size_t(t.playerCount(int32_t(team - 1)));

    data.tournamentName = escapeHtml(t.format.tournamentName);
    data.teamNames.reserve(t.teams.size());
    data.playerNames.reserve(t.teams.size());
    // Names keep the tournament's indexes, so a team or player number works on both. They are
    // escaped here once; a page that escaped them again would spoil any name with an ampersand.
    for (size_t team = 0; team < t.teams.size(); ++team) {
        data.teamNames.push_back(escapeHtml(t.teamName(int32_t(team))));
        std::vector<std::string> roster;
        const int32_t players = t.playerCount(int32_t(team));
        roster.reserve(size_t(players));
        for (int32_t p = 0; p < players; ++p) roster.push_back(escapeHtml(t.playerName(int32_t(team), p)));
        data.playerNames.push_back(std::move(roster));
    }
    for (const std::string& name : t.divisionNames) data.divisionNames.push_back(escapeHtml(name));
    for (const std::string& name : t.packetNames) data.packetNames.push_back(escapeHtml(name));
    return data;
}

Tournament phaseReportScope(const Tournament& t, int32_t phase) {
    // The tournament passed in stays unchanged. An index that names no phase gives a copy with its
    // rounds as they were. Data built from the copy refers to it, so the caller has to keep it
    // alive.
    Tournament scope = t;
    if (hasPhase(t, phase))
        limitToPhaseRounds(scope.format, t.phases[size_t(phase)]);
    return scope;
}

// Meant to run once on freshly built data: a second call would append the pool names and the
// phase's name again. The phase must be a real index, as its pools are looked up directly.
void addPhaseTables(ReportData& data, const Tournament& whole, int32_t phase) {
    data.phase = phase;
    data.poolTables = computePhaseStandings(whole, phase);
    // The places after the last phase, from every game rather than this phase's.
    if (pageIncluded(whole.format, ReportPage::FinalStandings))
        data.finalStandings = computeFinalStandings(whole);
    // An entry is added for every table, empty where there is no pool, so that poolNames and
    // poolTables share their indexes.
    for (const PoolStandings& table : data.poolTables)
        data.poolNames.push_back(
            table.pool < 0 ? std::string()
                           : escapeHtml(whole.phases[size_t(phase)].pools[size_t(table.pool)].name));
    const std::string phaseName = escapeHtml(phaseChoiceName(whole, phase));
    // "Spring Cup" with the phase "Finals" becomes "Spring Cup: Finals"; an unnamed tournament
    // shows the phase alone, without a leading colon. Both parts are already escaped.
    data.tournamentName =
        data.tournamentName.empty() ? phaseName : data.tournamentName + ": " + phaseName;
}

} // namespace velk
