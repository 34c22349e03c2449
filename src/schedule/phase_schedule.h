// A phase's schedule with rooms: the round robin of each of its pools, spread over numbered
// rounds and named rooms, kept as the tournament's scheduled games that Game Entry offers by
// round and room, and the texts the print window shows of it (by round, by room, by team).
#pragma once

#include "model/tournament.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velk {

// The name of room `index` (0-based): the list's name there when it has one, else "Room N"
// (N = index + 1).
std::string roomName(const std::vector<std::string>& roomNames, size_t index);

// Room names as a director lists them: separated by commas, spaces around a name dropped. An
// empty place keeps its room's own name ("Gym,,Hall": the second room is Room 2).
std::vector<std::string> roomNamesFromText(std::string_view text);

// The rooms that one round of the phase needs so that every pool plays a full round at once:
// half of each pool's teams, summed.
int32_t roomsForOneRound(const Tournament& t, int32_t phase);

// A phase's schedule, or why it cannot be made.
struct PhaseSchedule {
    std::vector<ScheduledGame> games;
    std::string error; // empty when the schedule was made
};

// The round robin of each pool of `phase`, rounds numbered from the phase's first round, at
// most `rooms` games a round (below 1: no limit). When the phase carries over, pairs of a
// pool that played before its first round do not meet again, and the games left take as
// few rounds as a search finds (as many as the most games a team has left, for the standard
// formats' playoff pools); games crowded out go to later rounds, so
// the schedule may run past the phase's last round. Rooms are named from roomNames (then
// "Room N" for the rest) and used from the first: a round's games fill rooms 1, 2, ... in
// order. Pools are interleaved (the first game of each pool, then the second of each, ...)
// so that under a room limit every pool moves on at the same pace. No games for an index
// that names no phase. Refused, with no games, for a phase whose pools have a problem (a team
// in two of them or twice in one: poolsAreSound) and for one whose schedule would run past
// kHighestRound.
PhaseSchedule schedulePhase(const Tournament& t, int32_t phase, int32_t rooms,
                            const std::vector<std::string>& roomNames);

// Replaces the scheduled games of the phase's rounds, and of any round `games` uses, with
// `games` (the others stay). Keeps t.scheduledGames sorted by round; within a round the
// games keep the order they came in, which is the room order. Nothing changes for an index
// that names no phase.
void setScheduledGames(Tournament& t, int32_t phase, std::vector<ScheduledGame> games);

// The scheduled game of a round and room (room names compared exactly), or nullptr.
const ScheduledGame* scheduledGameAt(const Tournament& t, int32_t round, std::string_view room);

// The rooms that have a scheduled game in a round, in room order.
std::vector<std::string> scheduledRooms(const Tournament& t, int32_t round);

// Texts for the print window, plain lines as the other schedules are (" " for an empty
// line). By round: the phase's name, then each round's games, "ROOM  TEAM A vs. TEAM B".
std::vector<std::string> phaseScheduleText(const Tournament& t, int32_t phase,
                                           const std::vector<ScheduledGame>& games);
// By room, in room order: a heading per room, then its games "Round   N  TEAM A vs. TEAM B".
std::vector<std::string> roomScheduleText(const Tournament& t,
                                          const std::vector<ScheduledGame>& games);
// By team, in team-list order (teams without a game left out): a heading per team, then its
// games "Round   N  ROOM  vs. OPPONENT".
std::vector<std::string> teamScheduleText(const Tournament& t,
                                          const std::vector<ScheduledGame>& games);

} // namespace velk
