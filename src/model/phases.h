// The phases of a tournament (prelims, playoffs, finals) and their pools: which phase a game
// belongs to, the checks a set of phases must pass, the carry-over marks a phase's pools call
// for, and pools made from the divisions.
#pragma once

#include "model/tournament.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velk {

// The highest round a tournament file holds: it writes rounds as 32-bit integer lines.
inline constexpr int32_t kHighestRound = INT32_MAX;

// The reports' and schedules' choice of games: "All games", or else an index into
// Tournament::phases.
inline constexpr int32_t kAllGames = -1;
inline constexpr const char* kAllGamesName = "All games";
// Whether `phase` names one of the tournament's phases (kAllGames does not).
inline bool hasPhase(const Tournament& t, int32_t phase) {
    return phase >= 0 && size_t(phase) < t.phases.size();
}

// The words for the kinds of phase, in the order PhaseKind numbers them.
inline constexpr std::array<const char*, 4> kPhaseKindWords{"prelims", "playoffs", "finals",
                                                            "tiebreakers"};
const char* phaseKindWord(PhaseKind kind);
// The kind a word names, ASCII case ignored; nullopt when it names none.
std::optional<PhaseKind> phaseKindNamed(std::string_view word);

// The first phase whose whole name is `name`, ASCII case ignored; -1 when none is.
int32_t phaseNamed(const Tournament& t, std::string_view name);
// The name of a choice of games: "All games" for kAllGames, else the phase's name (empty for
// an index that names no phase).
std::string phaseChoiceName(const Tournament& t, int32_t phase);

// The pools of a phase in position order (pools of equal position in their own order), as
// indices into its pools.
std::vector<size_t> poolsInPositionOrder(const Phase& phase);

// Limits a format's reported rounds to the rounds of `phase`; a range already chosen keeps
// only the rounds it shares with the phase.
void limitToPhaseRounds(TourneyFormat& format, const Phase& phase);

// The phase whose rounds hold `round`; -1 when none does.
int32_t phaseOfRound(const std::vector<Phase>& phases, int32_t round);
inline int32_t phaseOfGame(const Tournament& t, const GameStats& g) {
    return phaseOfRound(t.phases, g.round);
}

// The pool of `phase` that holds `team`; -1 when none does.
int32_t poolOfTeam(const Phase& phase, int32_t team);

// What is wrong with the phases, one message a problem, in the order the phases come; empty
// when they may be used: a round range backwards or overlapping another phase's, a pool
// naming a team the tournament does not have, a team in two pools of one phase, a team more
// than once in one pool (one message for the pool). Thousands of phases sharing rounds make
// millions of problems: the first kListedPhaseProblems are listed, then one line counts the
// rest ("... and 4,480 more problems."). The time grows as n log n in the phases plus the
// pool places, however many problems there are.
inline constexpr size_t kListedPhaseProblems = 20;
std::vector<std::string> phaseProblems(const Tournament& t);

// Whether a schedule or the advancement may work from the pools of `phase` (each team in one
// pool of the phase, once); the failure is their first problem, worded as phaseProblems words
// it.
Status poolsAreSound(const Tournament& t, int32_t phase);

// The line that follows the listed problems when `more` were left out.
std::string moreProblemsLine(size_t more);
// Keeps the first kListedPhaseProblems of `problems` and counts the rest in one line.
void limitListedProblems(std::vector<std::string>& problems);

// What the phases had wrong before a change, kept to tell the problems the change made: the
// name and rounds of every phase (the range problems follow from them) and the pools'
// problems, each sorted.
struct KnownPhaseProblems {
    struct Range {
        std::string name;
        int32_t firstRound = 0;
        int32_t lastRound = 0;
        auto operator<=>(const Range&) const = default;
    };
    std::vector<Range> ranges;
    std::vector<std::string> poolProblems;
};
KnownPhaseProblems knownPhaseProblems(const Tournament& t);

// The problems of t's phases that `known` did not have, listed as phaseProblems lists them: a
// range problem is new when one of its phases has a name or rounds that no phase had.
std::vector<std::string> newPhaseProblems(const Tournament& t, const KnownPhaseProblems& known);

// The games a phase's "carry over" rule marks: every game played before the phase's first
// round between two teams of one of its pools. In game order.
std::vector<size_t> carryOverGames(const Tournament& t, int32_t phase);

// Makes the carry-over marks for `phase` exactly those its rule calls for: marks the games
// of carryOverGames and takes the mark off every other game (teams that left a pool).
void updateCarryOverMarks(Tournament& t, int32_t phase);

// Deletes a phase; carry-over marks and advancement rules of it go, those of later phases
// follow their phase.
void removePhase(Tournament& t, int32_t phase);

// Follows the teams to their new places (newIndexOf[old] is the new index, -1 for a team
// that is gone) in every pool and scheduled game (a scheduled game of a team that is gone
// goes); a team outside newIndexOf stays as it is.
void renumberPoolTeams(Tournament& t, const std::vector<int32_t>& newIndexOf);

// Makes the first phase's pools from the divisions: one pool per division in division
// order, with the teams of that division. False (and nothing changed) when the tournament
// has no phase or no division.
bool poolsFromDivisions(Tournament& t);

} // namespace velk
