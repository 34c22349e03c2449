// Import Games: the matches of QBJ files (a reader app's one file a game, an envelope of
// matches, a whole QBJ tournament, a JSON array of matches) added to the open tournament.
// Teams and players are matched by name (files/name_match.h); names that match nothing are
// settled by the caller's choices. Each file goes in whole or not at all.
#pragma once

#include "qbj/qbj_reader.h"
#include "model/tournament.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velk {

// One match read from a file, before its names are matched to the tournament.
struct RoomMatch {
    qbj::MatchLine line;          // teams and row players index the file's rosters
    std::optional<int32_t> round; // as the file gives it
    std::string packet;           // the match's `packets`, as the file names it
};

// One file of the batch as read. A file that cannot be read carries its error.
struct RoomFile {
    std::string name; // the path's part after its last folder, as the result names it
    std::string error;
    std::vector<std::vector<std::string>> rosters; // the file's teams: name, then players
    std::vector<RoomMatch> matches;
};

struct RoomBatch {
    std::vector<RoomFile> files;
};

// Reads each file; `texts` holds (path, bytes) pairs.
RoomBatch parseRoomFiles(const std::vector<std::pair<std::string, std::string>>& texts);
RoomBatch readRoomFiles(const std::vector<std::string>& paths);

// A name of the batch that matches nothing in the tournament: a team (team < 0) or a player
// of tournament team `team`.
struct UnknownName {
    int32_t team = -1;
    std::string name;
    bool operator==(const UnknownName&) const = default;
};

// Every unknown name of the readable files, each once, in the order met. The players of an
// unknown team are not listed: whatever that team becomes, its players are matched then.
std::vector<UnknownName> unknownNames(const RoomBatch& batch, const Tournament& t);

// What an unknown name becomes.
inline constexpr int32_t kAddName = -2;    // a new team, or a new player of the team
inline constexpr int32_t kRefuseName = -1; // the file that names it is refused

struct NameChoices {
    // A team name (as the file writes it) to a tournament team, kAddName or kRefuseName.
    // A team name without a choice is refused.
    std::map<std::string, int32_t> teams;
    // (tournament team, player name) to a player index, kAddName or kRefuseName. A player
    // without a choice is added.
    std::map<std::pair<int32_t, std::string>, int32_t> players;
};

// The unknown names that `settled` does not answer. A team name it settles as a team of the
// tournament counts as that team, whose players are then matched.
std::vector<UnknownName> unknownNames(const RoomBatch& batch, const Tournament& t,
                                      const NameChoices& settled);

// Every unknown team added when addTeams, else refused; every unknown player added.
NameChoices addingChoices(const std::vector<UnknownName>& unknown, bool addTeams);

struct RoomImportOptions {
    std::optional<int32_t> round; // for matches whose file names none
    // For matches whose file names none and no round is given: the round the file's name
    // gives (roundInFileName), else the round of its packet (roundOfPacket).
    bool roundFromName = false;
    bool replace = false; // a game already there is replaced instead of skipped
};

// The number after the word "Round" (any case, not the end of a longer word) in a file's name,
// directly or after one space, '_' or '-': "Round 01_Asia A_Missouri C.qbj" is round 1,
// "Team A_Team B_Round_4.qbj" round 4. The reader apps name their files so and write no round
// into them.
std::optional<int32_t> roundInFileName(std::string_view name);

// The round whose Packet Names entry is `packet` (entry 1 for round 1); none when no entry, or
// more than one, is that name.
std::optional<int32_t> roundOfPacket(const Tournament& t, std::string_view packet);

// Why a match has no round: what was looked at (roomMatchRound).
std::string roundMissingText(const RoomMatch& m, const RoomImportOptions& options);

// The round a match goes into: its file's, else the one chosen, else (roundFromName) its
// file's name's or its packet's; none when nothing gives one.
std::optional<int32_t> roomMatchRound(const Tournament& t, const RoomFile& file,
                                      const RoomMatch& m, const RoomImportOptions& options);

enum class RoomOutcome { Imported, Replaced, Skipped, Refused };

// One line of the result: a match of a file, or a whole file refused.
struct RoomResultRow {
    std::string file;
    std::string match; // "Round 4: Lakeview A vs Hill Prep"; empty for a file refused whole
    RoomOutcome outcome = RoomOutcome::Refused;
    // The game's Id, as Game Entry shows it ("Id 'M12'", "no Id"), with "; warning: " and what
    // Game Entry would warn of in the game, where it would; or why it was skipped or refused.
    std::string detail;
    // The game's place in the tournament's list: the one it became, or the one already there
    // that it was skipped for; -1 when none.
    int64_t game = -1;
};

struct RoomImportResult {
    std::vector<RoomResultRow> rows;
    int32_t importedGames = 0; // imported or replaced
    int32_t addedTeams = 0;
    int32_t addedPlayers = 0;
    int32_t refusedFiles = 0;
};

// Adds the batch's games to t, file by file. A file with a match that cannot be taken is
// refused whole: none of its games, teams or players go in.
RoomImportResult importRoomGames(Tournament& t, const RoomBatch& batch, const NameChoices& choices,
                                 const RoomImportOptions& options);

// The rows as text, one line each: "room4.qbj: Round 4: A vs B: imported as game 12".
std::vector<std::string> roomResultLines(const RoomImportResult& result);
const char* roomOutcomeWord(RoomOutcome outcome);

} // namespace velk
