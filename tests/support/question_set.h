// The worked question set of the tests: three packets (tests/data/questions/Round N.json, five
// toss-ups with categories, the fifth a replacement, and four bonuses each) read in six room
// files of two sites: Alder and Birch play at North, Cedar and Dogwood at South, one game a
// round. South's round 1 file names its packet "round 1 " and its round 2 file names none
// (Packet Names gives it); toss-ups 4 (North, round 1) and 2 (South, round 2) are thrown out
// for toss-up 5; North's round 3 bonus 1 has a bounceback; North's round 2 toss-up 1 has a
// 0-point buzz; South's round 3 toss-up 1 a neg and a power.
#pragma once

#include "model/tournament.h"
#include "qbj/packet_file.h"
#include "qbj/qbj_games.h"

#include <string>
#include <vector>

namespace velk::testing {

inline std::string questionFile(const std::string& name) {
    return std::string(VELK_TEST_DATA) + "/questions/" + name;
}

inline std::vector<std::string> northFiles() {
    return {questionFile("north-r1.qbj"), questionFile("north-r2.qbj"),
            questionFile("north-r3.qbj")};
}
inline std::vector<std::string> southFiles() {
    return {questionFile("south-r1.qbj"), questionFile("south-r2.qbj"),
            questionFile("south-r3.qbj")};
}
inline std::vector<std::string> packetFiles() {
    return {questionFile("Round 1.json"), questionFile("Round 2.json"),
            questionFile("Round 3.json")};
}

// A new tournament (values 15, 10, -5) with the set's Packet Names.
inline Tournament questionBase() {
    Tournament t;
    applyTournamentOptions(t, TournamentOptions{});
    t.format.allRounds = 1;
    t.packetNames = {"Round 1", "Round 2", "Round 3"};
    return t;
}

// The room files' games added to t, their teams added too; false when a file was refused.
inline bool addRoomFiles(Tournament& t, const std::vector<std::string>& files) {
    const RoomBatch batch = readRoomFiles(files);
    const RoomImportResult result =
        importRoomGames(t, batch, addingChoices(unknownNames(batch, t), true), {});
    return result.refusedFiles == 0 && result.importedGames == int32_t(files.size());
}

inline bool addPackets(Tournament& t) {
    return importPackets(t, readPacketFiles(packetFiles())).refusedFiles == 0;
}

// The six files and the packets in one tournament.
inline Tournament wholeQuestionSet() {
    Tournament t = questionBase();
    std::vector<std::string> files = northFiles();
    for (const std::string& file : southFiles()) files.push_back(file);
    addRoomFiles(t, files);
    addPackets(t);
    return t;
}

} // namespace velk::testing
