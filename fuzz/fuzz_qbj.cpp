// Fuzzes the QBJ import. Whatever the bytes, the import refuses with one of its documented
// messages (a text that is not JSON is told with the place of the fault) or gives a tournament
// whose games name its teams and players, and whose kept fields are within the nesting limit
// and the budget; and such a tournament, exported as QBJ, imports again with the same teams,
// divisions, values, packets, games and kept fields.
#include "qbj/qbj_export.h"
#include "qbj/qbj_import.h"
#include "import_checks.h"

#include <cstdint>
#include <algorithm>
#include <iterator>
#include <string>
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

// The refusals qbj/qbj_import.h and qbj/qbj_tree.h document: the text is not JSON (what is
// wrong, with its place where the parser knows it), the file holds no tournament or several,
// or a named object or match of the file cannot be taken.
void checkRefusal(const std::string& message) {
    const std::string notJson = "The file is not a QBJ file: it is not valid JSON (";
    if (message.starts_with(notJson)) {
        const bool placed = message.find(" at line ") != std::string::npos &&
                            message.find(", column ") != std::string::npos;
        const bool unplaced = message == notJson + "a string is not closed)." ||
                              message == notJson + "no JSON value)." ||
                              message == notJson + "ill-formed UTF-8)." ||
                              message == notJson + "control character not escaped in a string).";
        if (!message.ends_with(").") || (!placed && !unplaced))
            velk::fuzz::fail(kName, "a JSON fault told without its place: " + message);
        return;
    }
    static const char* const kDocumented[] = {
        "The file is not a QBJ file: it holds no list of objects.", "The file holds ",
        "The file uses ", "The tournament: ", "The scoring rules: ", "Match '", "Match number ",
        "Phase '", "Pool '", "Round '", "Registration '", "Team '", "'",
    };
    const bool documented = std::any_of(std::begin(kDocumented), std::end(kDocumented),
                                        [&](const char* start) { return message.starts_with(start); });
    if (!documented || !message.ends_with("."))
        velk::fuzz::fail(kName, "an undocumented refusal: " + message.substr(0, 200));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const velk::Tournament current;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const velk::Expected<velk::QbjImported> r = velk::parseQbj(text, current);
    const velk::Tournament* t = velk::fuzz::checkResult(kName, r);
    if (!t) {
        checkRefusal(r.error());
        return 0;
    }
    if (r->droppedGames != int32_t(r->leftOut.size()))
        velk::fuzz::fail(kName, "left-out matches not listed");
    velk::fuzz::checkGamesSaved(kName, *t);
    velk::fuzz::checkTournament(kName, *t, 0);
    velk::fuzz::checkKeptFields(kName, *t);
    checkRoundTrip(*t);
    return 0;
}
