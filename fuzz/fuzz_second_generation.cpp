// Fuzzes the import of second-generation files: whatever the bytes, the import aborts with
// its message or gives a tournament whose games name its teams and players.
#include "files/second_generation.h"
#include "import_checks.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const velk::Tournament current;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const velk::Expected<velk::Imported> r = velk::parseSecondGeneration(text, current);
    const velk::Tournament* t = velk::fuzz::checkResult("fuzz_second_generation", r);
    if (!t) return 0;
    if (!t->divisionNames.empty()) velk::fuzz::fail("fuzz_second_generation", "divisions kept");
    velk::fuzz::checkGamesSaved("fuzz_second_generation", *t);
    velk::fuzz::checkTournament("fuzz_second_generation", *t, 0);
    return 0;
}
