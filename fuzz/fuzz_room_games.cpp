// Fuzzes Import Games with one room file. Whatever the bytes, the file goes in or is refused
// with a message; a refused file changes nothing, and a tournament that took one still names
// its teams and players in every game and survives a save and a load.
#include "qbj/qbj_games.h"
#include "import_checks.h"

#include <cstdint>
#include <string>

namespace {

const char* const kName = "fuzz_room_games";

velk::Tournament startingTournament() {
    velk::Tournament t;
    t.teams = {{"Alpha", "Ann", "Al"}, {"Beta", "Bo"}};
    t.teamDivision = {-1, -1};
    t.teamExhibition = {0, 0};
    t.questionValues = {15, 10, -5, 0};
    t.format.bonusesTracked = 1;
    t.format.trackTossUpsHeard = 1;
    return t;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const velk::Tournament start = startingTournament();
    velk::Tournament t = start;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const velk::RoomBatch batch = velk::parseRoomFiles({{"room.qbj", text}});
    velk::RoomImportOptions options;
    options.round = 1;
    const velk::RoomImportResult r = velk::importRoomGames(
        t, batch, velk::addingChoices(velk::unknownNames(batch, t), true), options);
    for (const velk::RoomResultRow& row : r.rows) {
        velk::fuzz::checkMessage(kName, row.detail);
        velk::fuzz::checkMessage(kName, row.match);
    }
    if (r.refusedFiles > 0 && (t.teams != start.teams || t.games != start.games))
        velk::fuzz::fail(kName, "a refused file changed the tournament");
    velk::fuzz::checkTournament(kName, t, 0);
    return 0;
}
