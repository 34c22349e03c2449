// Fuzzes the roster file reader, with divisions off and on, on a tournament that already has
// division names and games (which the reader keeps as they are).
#include "files/roster_file.h"
#include "import_checks.h"

#include <cstdint>
#include <string_view>

// Each input is parsed twice against one fixed tournament, once for each setting of useDivisions,
// and both results pass through the same checks. The first check that does not hold ends the
// process through fail, which is how the fuzzer learns of it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const velk::Tournament current = [] {
        velk::Tournament t;
        t.divisionNames = {"East", ""};
        t.teams = {{"Old", "P"}};
        t.games.resize(2);
        return t;
    }();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (bool divisions : {false, true}) {
        velk::TournamentOptions options;
        options.useDivisions = divisions;
        const velk::Expected<velk::Imported> r = velk::parseRosters(text, current, options);
        const velk::Tournament* t = velk::fuzz::checkResult("fuzz_rosters", r);
        if (!t && !velk::fuzz::isLongLineMessage(r.error()))
            velk::fuzz::fail("fuzz_rosters", "a roster list fails only on a long line");
        if (!t) continue;
        if (t->games != current.games || t->savedGameCount != current.savedGameCount)
            velk::fuzz::fail("fuzz_rosters", "games changed");
        // The size test has to come first, since std::equal reads as many entries from the result
        // as current has. Appended names pass: "East", "", "West" is accepted, "East" alone is
        // not.
        if (t->divisionNames.size() < current.divisionNames.size() ||
            !std::equal(current.divisionNames.begin(), current.divisionNames.end(),
                        t->divisionNames.begin()))
            velk::fuzz::fail("fuzz_rosters", "existing division names changed");
        for (const auto& team : t->teams)
            if (team.empty()) velk::fuzz::fail("fuzz_rosters", "a team without a name");
        // Starting at the number of games skips the per-game checks.
        velk::fuzz::checkTournament("fuzz_rosters", *t, t->games.size());
    }
    return 0;
}
