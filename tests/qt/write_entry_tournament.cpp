// Writes the tournament the screen-reader check opens: two teams, one game shown in Game
// Entry, bonuses computed from the score, so that a new score shows in the bonus boxes.
#include "files/tournament_file.h"
#include "synthetic_tournament.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_entry_tournament OUT\n");
        return 2;
    }
    velk::Tournament t = velk::testing::makeSyntheticTournament({2, 1, 4, velk::kBonusAutomatic});
    t.format.useDivisions = 0;
    t.format.useStyleSheet = 0;
    const velk::Status written = velk::writeTournament(t, argv[1]);
    if (!written.ok()) {
        std::fprintf(stderr, "%s\n", written.error.c_str());
        return 1;
    }
    return 0;
}
