// The one tournament VELK holds: its settings, teams, divisions, games and document
// bookkeeping. Plain data; every other unit reads and writes it directly. Default member
// values are the values the program starts with.
#pragma once

#include "model/questions.h"
#include "model/status.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velk {

// Per-row arrays have 9 entries: entry k is row k (1..8) of a side, entry 0 is never used.
inline constexpr int kRowsPerSide = 8;
inline constexpr int kRowSlots = kRowsPerSide + 1;
inline constexpr int kTossUpColumns = 4;

template <class T> using RowArray = std::array<T, kRowSlots>;
using TossUpCounts = std::array<RowArray<int32_t>, kTossUpColumns>;

// The protocols of Post to Web, as the file and the settings dialog number them.
inline constexpr int32_t kProtocolSftp = 0;
inline constexpr int32_t kProtocolFtps = 1;
inline constexpr int32_t kProtocolFtp = 2;

// Figures of a game that the legacy lines of the tournament file cannot hold; the file keeps
// them in its extension store. Defaults mean "nothing known".
struct GameExtras {
    int32_t overtimeTossUpsRead = -1; // toss-ups read in overtime; -1: not known
    std::string notes;
    // Answers worth 0 points (a buzz that neither scored nor lost) by row, as a QBJ file
    // counts them; no toss-up column holds them.
    RowArray<int32_t> zeroPointA{};
    RowArray<int32_t> zeroPointB{};
    // The phases (indices into Tournament::phases) whose pool standings count this game as
    // if it were played in them; the game itself stays where it is.
    std::vector<int32_t> carryOverPhases;
    // A game played to break a tie: it counts in the players' figures, and in the team
    // records only when the tournament says so.
    bool tiebreaker = false;
    // A game known by its final scores only (model/score_only.h): it has no player lines
    // and no bonus figures, counts in the standings, and is left out of every toss-up, bonus
    // and player figure.
    bool scoreOnly = false;
    // The packet the game was read from, as its file names it; empty when it names none.
    std::string packet;
    // Every question read, as an in-room reader app recorded it; none for a game typed in.
    std::vector<QuestionRead> questions;

    bool empty() const { return *this == GameExtras{}; }
    bool operator==(const GameExtras&) const = default;
};

// One game. Side A is the first team of the game, side B the second.
struct GameStats {
    int32_t teamA = -1;
    int32_t teamB = -1;
    int32_t scoreA = -1; // -1: no score entered
    int32_t scoreB = -1;
    RowArray<int32_t> playerA = filledRows(-1); // player index within teamA; -1 = empty row
    RowArray<double> gpA{};                      // games played, as a fraction of a game
    TossUpCounts tossUpsA{};                     // [column][row]
    RowArray<int32_t> pointsA{};                 // toss-up points of the row
    RowArray<int32_t> playerB = filledRows(-1);
    RowArray<double> gpB{};
    TossUpCounts tossUpsB{};
    RowArray<int32_t> pointsB{};
    int32_t bonusesHeardA = 0;
    int32_t bonusPointsA = 0;
    int32_t bonusesHeardB = 0;
    int32_t bonusPointsB = 0;
    float bouncebacksHeardA = 0; // may be fractional
    int32_t bouncebackPointsA = 0;
    float bouncebacksHeardB = 0;
    int32_t bouncebackPointsB = 0;
    int32_t lightningA = 0;
    int32_t lightningB = 0;
    int32_t tossUpsHeard = 0; // one figure for both sides
    int32_t round = 0;
    std::string gameId;
    int32_t forfeit = 0;
    int32_t overtime = 0;
    int32_t overtimeTossUpsA = 0; // answered in overtime: they earn no bonus
    int32_t overtimeTossUpsB = 0;
    uint8_t teamARenumbered = 0; // working markers of Sort Teams; 0 at all other times
    uint8_t teamBRenumbered = 0;
    GameExtras extras;

    // Rows 1..8 set to value; entry 0 stays 0 (it is never read or written).
    static constexpr RowArray<int32_t> filledRows(int32_t value) {
        RowArray<int32_t> rows{};
        for (int k = 1; k < kRowSlots; ++k) rows[size_t(k)] = value;
        return rows;
    }

    bool operator==(const GameStats&) const = default;
};

// Bonus conversion tracking.
enum BonusMode : int32_t {
    kBonusManual = 0,           // heard and points typed in ("None" also clears bonusesTracked)
    kBonusAutomatic = 1,        // both computed from the toss-ups and the score
    kBonusCombo = 2,            // heard typed in, points computed
    kBonusBouncebacks = 3,      // typed in, bounceback figures kept
    kBonusAutoBouncebacks = 4,  // computed, bounceback points taken off the bonus points
};

inline bool isBouncebackMode(int32_t bonusMode) { return bonusMode > kBonusCombo; }

// Team standings sort criteria.
enum StandingsSort : int32_t {
    kSortRecordPpg = 1,
    kSortRecordHeadToHeadPpg = 2,
    kSortRecordSchedule = 3,
    kSortRecordPpth = 4,
    kSortRecordHeadToHeadPpth = 5,
    kSortRecordBonus = 6,
    kSortRecordMargin = 7,
};

// Every tournament setting. Values marked "not in the file" live only while the program runs.
struct TourneyFormat {
    std::string tournamentName;
    int32_t bonusesTracked = 0;
    int32_t bonusMode = kBonusManual;
    int32_t trackPowerNeg = 0;
    int32_t showGetsNegs = 0; // not in the file (0 after a load)
    int32_t trackLightning = 0;
    int32_t trackTossUpsHeard = 0;
    int32_t sortPlayersByPPTUH = 0;
    int32_t warnRepeatedTeam = 0;
    int32_t warnRepeatedPlayer = 0;
    int32_t warnScoreMismatch = 0;
    int32_t warnGamesPlayedExceed = 0;
    int32_t warnPointsPerBonus = 0;
    int32_t warnBonusWithoutHeard = 0;
    int32_t warnNegativeTossUpsHeard = 0;
    int32_t gamesPlayedTotal = 0;
    int32_t allRounds = 0; // not in the file (1 after a load)
    int32_t roundsMin = 0; // not in the file (1 after a load)
    int32_t roundsMax = 0; // not in the file (1 after a load)
    int32_t gameSortByRound = 0; // not in the file
    std::string ftpHost;
    std::string ftpUser;
    std::string ftpPassword; // never written to any file
    // The host and user the password was typed for (not in any file): another login of an
    // opened file or of the settings dialog gets no password until one is typed for it.
    std::string ftpPasswordHost;
    std::string ftpPasswordUser;
    std::string ftpDirectory;
    std::string ftpBaseName;
    // How Post to Web reaches the server; a file that does not say is plain FTP. A new
    // tournament posts over SFTP.
    int32_t postingProtocol = kProtocolSftp;
    // FTPS: a certificate authority trusted besides the system's (empty: the system's only).
    std::string ftpsCaFile;
    // SFTP: the known hosts file (empty: ~/.ssh/known_hosts) and the private key to log in
    // with (empty: the password).
    std::string sftpKnownHostsFile;
    std::string sftpKeyFile;
    int32_t britishStyle = 0;
    int32_t ftpAlwaysSlash = 1;
    int32_t includeTeamStandings = 1;
    int32_t includeIndividualStandings = 1;
    int32_t includeScoreboard = 1;
    int32_t includeTeamDetail = 1;
    int32_t includeIndividualDetail = 1;
    int32_t includeRoundReports = 0;
    int32_t includeStatKey = 1;
    int32_t useStyleSheet = 0;
    std::string teamStandingsFile = "_standings.html";
    std::string individualStandingsFile = "_individuals.html";
    std::string scoreboardFile = "_games.html";
    std::string teamDetailFile = "_teamdetail.html";
    std::string individualDetailFile = "_playerdetail.html";
    std::string roundReportFile = "_rounds.html";
    std::string statKeyFile = "_statkey.html";
    // The Final Standings page, kept in the extension store (the legacy lines have no place
    // for an eighth page); off unless the director switches it on.
    int32_t includeFinalStandings = 0;
    std::string finalStandingsFile = "_final.html";
    std::string styleSheetFile;
    int32_t useDivisions = 0;
    int32_t standingsSort = kSortRecordPpg;
    // Whether games marked tiebreaker count in the team records (kept in the extension store).
    int32_t tiebreakersInRecords = 0;
    // Whether the report set has the question statistics pages when games carry question
    // data (kept in the extension store when off).
    int32_t includeQuestionPages = 1;
    int32_t autoSaveMinutes = 0;        // not in the file
    int32_t printFontSize = 10;         // not in the file
    int32_t swissRepeatAvoidance = 1;   // not in the file
    int32_t swissRankByPPTUH = 1;       // not in the file
    int32_t roundRobinNoRoomLimit = 1;  // not in the file
    int32_t roundRobinRooms = 5;        // not in the file
    int32_t randomNoRoomLimit = 1;      // not in the file
    int32_t randomRooms = 5;            // not in the file
    int32_t randomRounds = 5;           // not in the file
    // The pages ask the browser to load them again after this many seconds (0: never), so
    // that a projector shows the standings as the day goes; set by a watch that posts.
    int32_t pageRefreshSeconds = 0;     // not in the file

    bool operator==(const TourneyFormat&) const = default;
};

// The kinds of phase a tournament runs in, as the file numbers them.
enum class PhaseKind : int32_t { Prelims = 0, Playoffs = 1, Finals = 2, Tiebreakers = 3 };

// A group of teams of one phase ranked in one table. Position 1 is the top bracket.
struct PhasePool {
    std::string name;
    int32_t position = 1;
    std::vector<int32_t> teams; // team indices; a team is in at most one pool of a phase

    bool operator==(const PhasePool&) const = default;
};

// A stage of the tournament: the games whose rounds lie in firstRound..lastRound.
struct Phase {
    std::string name;
    PhaseKind kind = PhaseKind::Prelims;
    int32_t firstRound = 1;
    int32_t lastRound = 1;
    // The "carry over" switch: earlier games between teams of one pool of this phase count
    // in its pool standings.
    bool carryOver = false;
    std::vector<PhasePool> pools; // none: all the phase's teams in one table

    bool operator==(const Phase&) const = default;
};

// Where teams of a finished phase go in the phase after it: places firstPlace..lastPlace of
// every pool of the phase before `phase` go to pool `toPool` of `phase`. A wildcard rule
// (wildcards > 0) takes instead, across those pools, the best `wildcards` teams of place
// firstPlace, ranked by the tournament's standings order.
struct AdvanceRule {
    int32_t phase = 0; // the phase the teams go into (an index into Tournament::phases)
    int32_t firstPlace = 1;
    int32_t lastPlace = 1;
    int32_t toPool = 0; // an index into that phase's pools
    int32_t wildcards = 0;

    bool operator==(const AdvanceRule&) const = default;
};

// A game the schedule has for a round and a room before it is played; Game Entry offers it
// by round and room. Its phase is the phase that holds its round.
struct ScheduledGame {
    int32_t round = 0;
    std::string room;
    int32_t teamA = -1;
    int32_t teamB = -1;
    bool tiebreaker = false; // scheduled to break a tie at a cut line

    bool operator==(const ScheduledGame&) const = default;
};

// What the tournament keeps beside the legacy sections of its file, in the extension store.
struct TournamentExtras {
    // Fields of an imported QBJ tournament VELK has no setting for (start_date, question_set,
    // ...), each as its field name and its compact JSON text, exported again as they came.
    std::vector<std::pair<std::string, std::string>> qbjFields;
    // An extension block this VELK does not read, one of a newer version or one whose version
    // line cannot be read: its lines, written back unchanged. The phases, pools, advancement
    // rules and scheduled games it holds are not in the tournament, and a change to them could
    // not be saved (keptBlockAllowsChanges).
    std::vector<std::string> keptBlock;
    bool keptBlockUnreadable = false; // its version line is damaged, not newer
    // The packets imported from the reader apps' packet files, in the order imported; each
    // name once (packetKey).
    std::vector<Packet> packets;

    bool operator==(const TournamentExtras&) const = default;
};

// A team is its index in `teams`; element 0 of a team's list is its name, element p + 1 is
// player p. Indices stored elsewhere (a game's team, a row's player, a team's division) may
// point outside their lists after a roster list replaced the teams: use the lookups below,
// which never read outside a list.
// The files on this machine that posting reads: a certificate authority (FTPS), the known
// hosts file and the private key (SFTP).
struct PostingPaths {
    std::string caFile;
    std::string knownHostsFile;
    std::string keyFile;
    bool operator==(const PostingPaths&) const = default;
};

struct Tournament {
    TourneyFormat format;
    std::vector<std::vector<std::string>> teams;
    std::vector<int32_t> teamDivision;   // index into divisionNames; -1 = no division
    std::vector<int32_t> teamExhibition; // 1 = exhibition team
    std::vector<std::string> divisionNames;
    std::array<int32_t, kTossUpColumns> questionValues{}; // 0 = column not used
    std::vector<GameStats> games;
    std::vector<std::string> packetNames;
    std::vector<Phase> phases; // in order of play; none for a tournament without phases
    std::vector<AdvanceRule> advanceRules;     // in the order they apply
    std::vector<ScheduledGame> scheduledGames; // by round, then room
    TournamentExtras extras;
    std::string fileName; // empty: no file yet
    int32_t savedGameCount = 0;

    // Working state of the entry windows, held beside the model; never saved.
    uint32_t currentGame = 0;
    uint32_t currentTeam = 0;
    // The CA, known hosts and private key files of posting that the director chose on this
    // machine (typed in the settings dialog or on the command line, or confirmed once for
    // this file), and those last asked about; never saved. A path that the settings name is
    // used only once it is chosen here, so that a file from elsewhere never picks the files
    // a post reads or writes.
    PostingPaths postingPathsChosen;
    PostingPaths postingPathsAsked;
    // The style sheet path the user chose on this machine (typed in the settings dialog or
    // confirmed when a report was about to copy it), and the one last asked about; never
    // saved, so that a file from elsewhere never has its style sheet copied unasked.
    std::string styleSheetChosen;
    std::string styleSheetAsked;

    // Whether a report may copy the style sheet that the settings name.
    bool styleSheetIsChosen() const {
        return !format.styleSheetFile.empty() && styleSheetChosen == format.styleSheetFile;
    }

    bool hasTeam(int32_t team) const { return team >= 0 && size_t(team) < teams.size(); }
    bool hasPlayer(int32_t team, int32_t player) const {
        return hasTeam(team) && player >= 0 && size_t(player) + 1 < teams[size_t(team)].size();
    }
    // Empty for an index that names no team (or a team without even a name).
    const std::string& teamName(int32_t team) const;
    const std::string& playerName(int32_t team, int32_t player) const;
    int32_t playerCount(int32_t team) const;
    // -1 when the team has no division entry.
    int32_t divisionOf(int32_t team) const;
    bool isExhibition(int32_t team) const;
    const std::string& divisionName(int32_t division) const;

    bool hasUnsavedGames() const { return int64_t(games.size()) != savedGameCount; }
};

// Whether a command may change the phases, pools, advancement rules or scheduled games: it may
// not when the tournament keeps them in an extension block it does not read, and the failure
// says why. Every command that changes them asks first, so that none reports a change the
// save would drop.
Status keptBlockAllowsChanges(const Tournament& t);

// The radio buttons of the tournament options dialog for bonus tracking.
enum class BonusChoice { Automatic, Manual, None, Combo, Bouncebacks, AutoBounce };

// What the tournament options dialog gathers when a new tournament is begun. Defaults are
// the dialog's initial state.
struct TournamentOptions {
    BonusChoice bonus = BonusChoice::Automatic;
    std::array<bool, kTossUpColumns> valueUsed{true, true, true, false};
    std::array<int32_t, kTossUpColumns> values{15, 10, -5, 0};
    bool trackTossUpsHeard = true;
    bool trackPowerNeg = true;
    bool trackLightning = false;
    bool useDivisions = false;
};

// Sets the values a new tournament begins with from the options chosen. Teams, games, names,
// the report and FTP settings and the sort criterion are left as they are.
void applyTournamentOptions(Tournament& t, const TournamentOptions& options);

// A tournament with nothing in it but what carries over from `t` to the next tournament the
// director begins: the settings, the question values and the packet names. Teams, games,
// divisions, phases and everything else the file holds for one tournament start empty.
Tournament settingsOf(const Tournament& t);

// The settings a load keeps from the running program because the file does not hold them.
void copyRuntimeSettings(const TourneyFormat& from, TourneyFormat& to);

// Forgets the FTP password unless the host and user are those it was typed for.
void keepPasswordForItsLogin(TourneyFormat& f);

} // namespace velk
