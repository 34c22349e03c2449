// What a watch of a folder of room files keeps beside the tournament (FILE.dat.rooms): each
// room file it took, with its size, modification time and checksum and the games it became,
// so that a later run skips a file that did not change and replaces the games of one that
// did; and the director's answers for names of the files that match no team or player.
//
//   VELK room records 1
//   file    PATH  SIZE  MODIFIED  CHECKSUM [pending]   (a room file, by its absolute path)
//   game    ROUND  TEAM A  TEAM B               (a game of the file above, teams by name)
//   team    NAME  is|add|refuse  TEAM           (a file's team name, and what it is)
//   player  TEAM  NAME  is|add|refuse  PLAYER   (a player name of a file for that team)
//
// Fields as files/record_fields.h writes them. A game names its teams, not their places in
// the list, so that sorting the teams leaves it found. A file is marked pending (its checksum
// empty, its games those of before) while the tournament with its new games is being saved:
// a watch stopped before the records say it was saved takes the file as changed, so that its
// games replace whatever the saved tournament holds of them, and nothing is lost either way.
// The file line of a recorded file that a next watch found with the same size and time is
// compared by its bytes all the same.
#pragma once

#include "model/expected.h"
#include "model/tournament.h"
#include "qbj/qbj_games.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velk {

inline constexpr const char* kRoomRecordsSuffix = ".rooms";

struct RecordedGame {
    int32_t round = 0;
    std::string teamA;
    std::string teamB;
    bool operator==(const RecordedGame&) const = default;
};

struct RoomRecord {
    int64_t size = 0;
    int64_t modified = 0; // nanoseconds since the epoch
    std::string checksum;
    std::vector<RecordedGame> games;
    bool pending = false;
    bool operator==(const RoomRecord&) const = default;
};

// The director's answer for a name that matches nothing: it is a team or player of the
// tournament (named), a new one, or its files are left out.
struct NameAnswer {
    enum Kind { Is, Add, Refuse } kind = Refuse;
    std::string name; // for Is: the team's or player's name in the tournament
    bool operator==(const NameAnswer&) const = default;
};

struct RoomRecords {
    std::map<std::string, RoomRecord> files; // by the file's absolute path
    std::map<std::string, NameAnswer> teams; // by the team's name in the files
    // By the tournament team's name and the player's name in the files.
    std::map<std::pair<std::string, std::string>, NameAnswer> players;
    bool operator==(const RoomRecords&) const = default;
};

// FILE.dat.rooms for FILE.dat.
std::string roomRecordsPath(const std::string& tournamentPath);

std::string serializeRoomRecords(const RoomRecords& records);
// A line that cannot be taken (a path that is not absolute or has "." or ".." parts, a
// number that is none) is left out and said in notes.
RoomRecords parseRoomRecords(std::string_view text, std::vector<std::string>& notes);

// The records of the file at path; none when there is no file.
Expected<RoomRecords> loadRoomRecords(const std::string& path, std::vector<std::string>& notes);
// Written safely, never through a link (files/record_fields.h).
Status saveRoomRecords(const std::string& path, const RoomRecords& records);

// The answers as the import's choices for tournament t. An answer "is" names a team or
// player by name; one that t no longer has under that name (renamed, or two of that name) is
// no answer, and its files wait again.
NameChoices choicesOf(const RoomRecords& records, const Tournament& t);
// Keeps the choices made for the unknown names of t as answers.
void keepChoices(RoomRecords& records, const std::vector<UnknownName>& unknown,
                 const NameChoices& choices, const Tournament& t);

// The game of t that a recorded game is: the first of its round between teams of those two
// names (either way round); -1 when none.
int64_t findRecordedGame(const Tournament& t, const RecordedGame& game);
RecordedGame recordedGameOf(const Tournament& t, const GameStats& g);

} // namespace velk
