// Fuzzes the QBJ import. Whatever the bytes, the import refuses with its message or gives a
// tournament whose games name its teams and players, and whose kept fields are within the
// nesting limit and the budget; and such a tournament, exported as QBJ, imports again with the
// same teams, divisions, values, packets, games and kept fields.
#include "qbj/qbj_export.h"
#include "qbj/qbj_import.h"
#include "import_checks.h"

#include <cstdint>
#include <string_view>

namespace {

const char* const kName = "fuzz_qbj";

void checkRoundTrip(const velk::Tournament& t) {
    const velk::QbjText file = velk::serializeQbj(t);
    if (!file.leftOut.empty()) velk::fuzz::fail(kName, "the export left out " + file.leftOut[0]);
    const velk::Expected<velk::QbjImported> back = velk::parseQbj(file.text, velk::Tournament{});
    if (!back.ok()) velk::fuzz::fail(kName, "the export does not import: " + back.error());
    const velk::Tournament& b = back->tournament;
    if (b.teams != t.teams || b.teamExhibition != t.teamExhibition)
        velk::fuzz::fail(kName, "teams changed");
    if (b.divisionNames != t.divisionNames || b.teamDivision != t.teamDivision)
        velk::fuzz::fail(kName, "divisions changed");
    if (b.questionValues != t.questionValues) velk::fuzz::fail(kName, "question values changed");
    if (b.packetNames != t.packetNames) velk::fuzz::fail(kName, "packet names changed");
    if (b.games.size() != t.games.size()) velk::fuzz::fail(kName, "the number of games changed");
    for (size_t i = 0; i < t.games.size(); ++i)
        if (!(b.games[i] == t.games[i]))
            velk::fuzz::fail(kName, "game " + std::to_string(i) + " changed");
    if (back->addedPlayers != 0 || !back->leftOut.empty())
        velk::fuzz::fail(kName, "the export lost players or games");
    if (b.extras.qbjFields != t.extras.qbjFields) velk::fuzz::fail(kName, "kept fields changed");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const velk::Tournament current;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const velk::Expected<velk::QbjImported> r = velk::parseQbj(text, current);
    const velk::Tournament* t = velk::fuzz::checkResult(kName, r);
    if (!t) return 0;
    if (r->droppedGames != int32_t(r->leftOut.size()))
        velk::fuzz::fail(kName, "left-out matches not listed");
    velk::fuzz::checkGamesSaved(kName, *t);
    velk::fuzz::checkTournament(kName, *t, 0);
    velk::fuzz::checkKeptFields(kName, *t);
    checkRoundTrip(*t);
    return 0;
}
