// Fuzzes the tournament file reader. Whatever the bytes, the reader must return without a
// fault, and a tournament it loads must survive a save and a load unchanged: the second save
// gives the same bytes as the first. A failure's message quotes little of the file and no
// control byte. The fields it keeps for the QBJ export nest within the limit, and the export
// writes them within the budget.
#include "files/tournament_file.h"
#include "import_checks.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void fail(const char* what, const std::string& first, const std::string& second) {
    std::fprintf(stderr, "fuzz_tournament: %s\n", what);
    size_t at = 0;
    while (at < first.size() && at < second.size() && first[at] == second[at]) ++at;
    std::fprintf(stderr, "first difference at byte %zu of %zu / %zu\n", at, first.size(),
                 second.size());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const velk::Tournament current;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const velk::Expected<velk::Loaded> loaded =
        velk::parseTournament(text, current, "fuzz.tournament");
    if (!loaded.ok()) {
        velk::fuzz::checkMessage("fuzz_tournament", loaded.error());
        return 0;
    }

    velk::fuzz::checkKeptFields("fuzz_tournament", loaded->tournament);

    const std::string saved = velk::serializeTournament(loaded->tournament);
    const velk::Expected<velk::Loaded> again =
        velk::parseTournament(saved, current, "fuzz.tournament");
    if (!again.ok()) fail(("saved file does not load: " + again.error()).c_str(), saved, {});
    const std::string savedAgain = velk::serializeTournament(again->tournament);
    if (savedAgain != saved) fail("save, load and save again changed the file", saved, savedAgain);
    return 0;
}
