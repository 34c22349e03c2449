// Fuzzes Merge Files with the bytes as the other tournament file, merged into a small
// tournament once in a plain bonus mode and once in a bounceback mode (which unpacks the
// bonus lines and reads the exact bonus figures). The tournament's own teams keep their
// names and players in front, its settings stay, and every merged game names its teams and
// players.
#include "files/merge.h"
#include "import_checks.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace {

// Lists out of step with the teams and a team without a name, as a tournament may hold.
velk::Tournament makeCurrent(int32_t bonusMode) {
    velk::Tournament t;
    t.format.bonusMode = bonusMode;
    t.teams = {{"Alpha", "Ann", "Bo"}, {"Beta", "Cy"}, {}, {"School 1 A"}};
    t.divisionNames = {"North", "Division 1"};
    t.teamDivision = {0};
    t.teamExhibition = {0, 1, 0, 0, 1, 1};
    velk::GameStats g;
    g.teamA = 0, g.teamB = 1;
    g.playerA[1] = 1;
    t.games.push_back(g);
    t.savedGameCount = 1;
    return t;
}

void mergeInto(const velk::Tournament& current, std::string_view text) {
    const char* const name = "fuzz_merge";
    const velk::Expected<velk::Imported> r = velk::mergeTournamentText(text, current);
    const velk::Tournament* t = velk::fuzz::checkResult(name, r);
    if (!t) return;
    if (!(t->format == current.format) || t->questionValues != current.questionValues ||
        t->packetNames != current.packetNames)
        velk::fuzz::fail(name, "settings changed");
    if (t->teams.size() < current.teams.size() || t->games.size() < current.games.size() ||
        t->divisionNames.size() < current.divisionNames.size())
        velk::fuzz::fail(name, "a list shrank");
    for (size_t i = 0; i < current.teams.size(); ++i) {
        const auto& before = current.teams[i];
        const auto& after = t->teams[i];
        if (after.size() < before.size() || !std::equal(before.begin(), before.end(), after.begin()))
            velk::fuzz::fail(name, "a team of the tournament lost a name or player");
    }
    for (size_t i = 0; i < current.games.size(); ++i) {
        velk::GameStats after = t->games[i];
        // Pools the merge adds may carry a game of the tournament over into their phase.
        after.extras.carryOverPhases = current.games[i].extras.carryOverPhases;
        if (!(after == current.games[i])) velk::fuzz::fail(name, "a game changed");
    }
    if (!std::equal(current.divisionNames.begin(), current.divisionNames.end(),
                    t->divisionNames.begin()))
        velk::fuzz::fail(name, "division names changed");
    velk::fuzz::checkGamesSaved(name, *t);
    velk::fuzz::checkTournament(name, *t, current.games.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const velk::Tournament plain = makeCurrent(velk::kBonusAutomatic);
    static const velk::Tournament bouncebacks = makeCurrent(velk::kBonusBouncebacks);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    mergeInto(plain, text);
    mergeInto(bouncebacks, text);
    return 0;
}
