// Writes the tournaments the screen-reader checks open. By default two teams and one game
// shown in Game Entry, bonuses computed from the score, so that a new score shows in the
// bonus boxes; with --rooms the teams of the room files in tests/data/qbj and no game yet.
#include "../qbj/room_fixture.h"
#include "files/tournament_file.h"
#include "synthetic_tournament.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    const bool rooms = argc == 3 && std::string(argv[1]) == "--rooms";
    if (argc != 2 && !rooms) {
        std::fprintf(stderr, "usage: write_entry_tournament [--rooms] OUT\n");
        return 2;
    }
    velk::Tournament t =
        rooms ? velk::testing::roomTournament()
              : velk::testing::makeSyntheticTournament({2, 1, 4, velk::kBonusAutomatic});
    t.format.useDivisions = 0;
    t.format.useStyleSheet = 0;
    const velk::Status written = velk::writeTournament(t, argv[argc - 1]);
    if (!written.ok()) {
        std::fprintf(stderr, "%s\n", written.error.c_str());
        return 1;
    }
    return 0;
}
