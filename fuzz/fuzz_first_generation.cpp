// Fuzzes the import of first-generation files: whatever the bytes, the import aborts with
// its message or gives a tournament whose games name its teams and players.
#include "files/first_generation.h"
#include "import_checks.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const velk::Tournament current;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const velk::Expected<velk::Imported> r = velk::parseFirstGeneration(text, current);
    const velk::Tournament* t = velk::fuzz::checkResult("fuzz_first_generation", r);
    if (!t) return 0;
    for (const auto& team : t->teams)
        if (team.empty() || team.size() > 9)
            velk::fuzz::fail("fuzz_first_generation", "a team of more than 8 players");
    velk::fuzz::checkGamesSaved("fuzz_first_generation", *t);
    velk::fuzz::checkTournament("fuzz_first_generation", *t, 0);
    return 0;
}
