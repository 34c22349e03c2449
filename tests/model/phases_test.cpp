/*
 * Checks how a tournament's phases divide up rounds, teams and games. The tests start from one
 * six-team tournament, bend a copy of it and compare the exact result, messages included. Phases,
 * pools and teams are addressed by zero-based index, with -1 for none, while the messages count
 * unnamed teams from one. Problem checks come in two forms, the full list and the list less what
 * was known before a change, and the tests hold both to the same wording, order and limit of
 * listed lines. The remaining tests follow what depends on phases: carry-over marks on games,
 * pools made from divisions, names, pool order and the rounds a report covers.
 */
#include "model/phases.h"
#include "synthetic_tournament.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace velk {
namespace {

// a and b are indices into Tournament::teams, so game(1, 0, 1) is A against B in round 1. The
// other fields keep their defaults, which leaves the game without carry-over marks.
GameStats game(int32_t round, int32_t a, int32_t b) {
    GameStats g;
    g.round = round;
    g.teamA = a;
    g.teamB = b;
    return g;
}

// Six teams; prelims in rounds 1-3 (pools {0,1,2} and {3,4,5}), playoffs in rounds 4-5
// (pools {0,1,3} and {2,4,5}).
Tournament sixTeams() {
    Tournament t;
    for (const char* name : {"A", "B", "C", "D", "E", "F"})
        t.teams.push_back({name});
    t.phases.push_back(
        {"Prelims", PhaseKind::Prelims, 1, 3, false, {{"P1", 1, {0, 1, 2}}, {"P2", 2, {3, 4, 5}}}});
    t.phases.push_back({"Playoffs",
                        PhaseKind::Playoffs,
                        4,
                        5,
                        true,
                        {{"Top", 1, {0, 1, 3}}, {"Bottom", 2, {2, 4, 5}}}});
    // Tests refer to these games by index. 0 to 5 are the prelims, 6 is A-D in playoff round 4,
    // and 7 is B-D in round 9, which lies in neither phase. Inserting a game in the middle would
    // shift the expected indices.
    t.games = {game(1, 0, 1), game(2, 1, 2), game(3, 2, 0), game(1, 3, 4),
               game(2, 4, 5), game(3, 5, 3), game(4, 0, 3), game(9, 1, 3)};
    return t;
}

TEST(Phases, AGameBelongsToThePhaseHoldingItsRound) {
    const Tournament t = sixTeams();
    // Pairs of a round and the phase index expected for it. Both ends of a range belong to the
    // phase: 1 and 3 give phase 0, 4 and 5 give phase 1, and rounds outside both ranges give -1.
    const std::pair<int32_t, int32_t> cases[] = {{1, 0}, {3, 0}, {4, 1}, {5, 1}, {0, -1}, {9, -1}};
    for (const auto& [round, phase] : cases)
        EXPECT_EQ(phaseOfRound(t.phases, round), phase) << round;
    EXPECT_EQ(phaseOfGame(t, t.games[6]), 1);
    EXPECT_EQ(phaseOfRound({}, 1), -1);
    // D is in P2 in the prelims but in Top in the playoffs, so the answer has to come from the
    // phase passed in.
    EXPECT_EQ(poolOfTeam(t.phases[1], 3), 0);
    EXPECT_EQ(poolOfTeam(t.phases[1], 7), -1);
}

TEST(Phases, ProblemsAreNamed) {
    EXPECT_TRUE(phaseProblems(sixTeams()).empty());

    Tournament t = sixTeams();
    t.phases[1].firstRound = 3;              // overlaps the prelims' round 3
    t.phases[1].pools[1].teams.push_back(1); // B is in Top too
    t.phases[0].pools[0].teams.push_back(6); // no team 7
    t.phases.push_back({"Final", PhaseKind::Finals, 8, 7, false, {}});
    const std::vector<std::string> problems = phaseProblems(t);
    // Problems come phase by phase, and within the playoffs the shared rounds come before the pool
    // faults. Index 6 is shown as team 7 because it has no name to print.
    const std::vector<std::string> expected = {
        "Pool \"P1\" of phase \"Prelims\" names team 7, which the tournament does not have.",
        "Phase \"Playoffs\" (rounds 3-5) shares rounds with phase \"Prelims\" (rounds 1-3).",
        "Team \"B\" is in two pools of phase \"Playoffs\": \"Top\" and \"Bottom\".",
        "Phase \"Final\" ends before it begins (rounds 8-7).",
    };
    EXPECT_EQ(problems, expected);
}

// What a schedule or the advancement checks of one phase before working from its pools.
TEST(Phases, TheFirstProblemOfAPhasesPools) {
    Tournament t = sixTeams();
    // Phase 2 is one past the last and kAllGames is no single phase. Neither has pools to check,
    // so both give an empty error just as the two sound phases do.
    for (const int32_t phase : {0, 1, 2, kAllGames})
        EXPECT_EQ(poolsAreSound(t, phase).error, "") << phase;
    // Bottom becomes {2, 4, 5, 4, 0} after both additions. It now has two faults, and the repeat
    // of E is the one reported.
    t.phases[1].pools[1].teams.push_back(4); // E twice in Bottom
    t.phases[1].pools[1].teams.push_back(0); // A in Top and Bottom
    EXPECT_EQ(poolsAreSound(t, 1).error,
              "Pool \"Bottom\" of phase \"Playoffs\" lists team \"E\" more "
              "than once.");
    // The check looks at the phase asked for alone, so faults in the playoffs leave the prelims
    // sound.
    EXPECT_EQ(poolsAreSound(t, 0).error, "");
    // Replacing the list drops the second E and keeps A, which lets the two-pool fault come
    // through as the first one.
    t.phases[1].pools[1].teams = {2, 4, 5, 0};
    EXPECT_EQ(poolsAreSound(t, 1).error,
              "Team \"A\" is in two pools of phase \"Playoffs\": \"Top\" and \"Bottom\".");
}

// A change to a tournament and the problems it should bring.
struct ProblemCase {
    // Printed when a case fails, as the cases share the same two expectations.
    const char* what;
    std::function<void(Tournament&)> change;
    std::vector<std::string> expected;
};

// Each case changes sixTeams(); the messages and their order are those the checks have
// always given, and a count line comes only past the listed problems.
TEST(Phases, ProblemMessagesAndTheirOrder) {
    // Both ends are included and count from one, so numbered(7, 26) gives twenty lines.
    const auto numbered = [](int from, int to) {
        std::vector<std::string> lines;
        for (int i = from; i <= to; ++i)
            lines.push_back("Pool \"P1\" of phase \"Prelims\" names team " + std::to_string(i) +
                            ", which the tournament does not have.");
        return lines;
    };
    const auto unknownTeams = [](int count) {
        // Six teams hold the indices 0 to 5, so the added ones start at 6. A count of 20 adds 6 to
        // 25, which the messages show as teams 7 to 26.
        return [count](Tournament& t) {
            for (int i = 0; i < count; ++i)
                t.phases[0].pools[0].teams.push_back(6 + i);
        };
    };
    std::vector<std::string> twentyOne = numbered(7, 26);
    // With 21 problems, twenty are listed and one is left over, so the count line uses the
    // singular. With 25 it says 5 and the plural.
    twentyOne.push_back("... and 1 more problem.");
    std::vector<std::string> twentyFive = numbered(7, 26);
    twentyFive.push_back("... and 5 more problems.");
    const ProblemCase cases[] = {
        {"none", [](Tournament&) {}, {}},
        {"overlaps, each phase against the earlier ones in order",
         [](Tournament& t) {
             // The ranges become 1-3, 2-5 and 3-9, so each pair overlaps. An overlap is reported
             // under the later phase, which is why Final brings two lines.
             t.phases[1].firstRound = 2;
             t.phases.push_back({"Final", PhaseKind::Finals, 3, 9, false, {}});
         },
         {"Phase \"Playoffs\" (rounds 2-5) shares rounds with phase \"Prelims\" (rounds 1-3).",
          "Phase \"Final\" (rounds 3-9) shares rounds with phase \"Prelims\" (rounds 1-3).",
          "Phase \"Final\" (rounds 3-9) shares rounds with phase \"Playoffs\" (rounds 2-5)."}},
        {"a backwards range shares no rounds",
         [](Tournament& t) {
             // Rounds 2 and 1 both lie inside the prelims' 1-3, so comparing the ends alone could
             // take this for an overlap.
             t.phases[1].firstRound = 2;
             t.phases[1].lastRound = 1;
         },
         {"Phase \"Playoffs\" ends before it begins (rounds 2-1)."}},
        {"one round in common",
         [](Tournament& t) { t.phases[1].firstRound = 3; },
         {"Phase \"Playoffs\" (rounds 3-5) shares rounds with phase \"Prelims\" (rounds 1-3)."}},
        {"a team twice, in two pools and in one",
         [](Tournament& t) {
             // A is added to Bottom before B is repeated in Top, yet the repeat is reported first:
             // the order follows the checks and not the order of the changes.
             t.phases[1].pools[1].teams.push_back(0);
             t.phases[1].pools[0].teams.push_back(1);
         },
         {"Pool \"Top\" of phase \"Playoffs\" lists team \"B\" more than once.",
          "Team \"A\" is in two pools of phase \"Playoffs\": \"Top\" and \"Bottom\"."}},
        {"a team many times in one pool, said once for each pool and phase",
         [](Tournament& t) {
             // Three pools each get 5,000 repeats of a team they already hold, and each pool still
             // gives one message.
             for (int i = 0; i < 5000; ++i) {
                 t.phases[0].pools[0].teams.push_back(0);
                 t.phases[1].pools[0].teams.push_back(0);
                 t.phases[1].pools[1].teams.push_back(2);
             }
             t.phases[1].pools[1].teams.push_back(0);
         },
         {"Pool \"P1\" of phase \"Prelims\" lists team \"A\" more than once.",
          "Pool \"Top\" of phase \"Playoffs\" lists team \"A\" more than once.",
          "Pool \"Bottom\" of phase \"Playoffs\" lists team \"C\" more than once.",
          "Team \"A\" is in two pools of phase \"Playoffs\": \"Top\" and \"Bottom\"."}},
        {"a team in two pools of each of two phases",
         [](Tournament& t) {
             // C is already in P1 and D already in Top, so one addition to the other pool of each
             // phase is enough. The finding in the first phase must not silence the one in the
             // second.
             t.phases[0].pools[1].teams.push_back(2);
             t.phases[1].pools[1].teams.push_back(3);
         },
         {"Team \"C\" is in two pools of phase \"Prelims\": \"P1\" and \"P2\".",
          "Team \"D\" is in two pools of phase \"Playoffs\": \"Top\" and \"Bottom\"."}},
        {"twenty problems, all listed", unknownTeams(20), numbered(7, 26)},
        {"twenty-one", unknownTeams(21), twentyOne},
        {"twenty-five", unknownTeams(25), twentyFive},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case keeps one change from leaking into the next.
        Tournament t = sixTeams();
        c.change(t);
        EXPECT_EQ(phaseProblems(t), c.expected) << c.what;
        // With nothing known beforehand, every problem is new, so both functions must agree down
        // to the count line.
        EXPECT_EQ(newPhaseProblems(t, KnownPhaseProblems{}), c.expected) << c.what;
    }
}

// Every pair of 10,000 phases shares rounds and every phase has a team in two pools: all
// 50,005,000 problems are counted, the first twenty listed.
TEST(Phases, TenThousandPhasesListTwentyProblemsAndCountTheRest) {
    Tournament t = sixTeams();
    // Without the six-team phases the total is exact: 10,000 * 9,999 / 2 = 49,995,000 overlapping
    // pairs, plus one two-pool problem in each of the 10,000 phases.
    t.phases.clear();
    testing::addOverlappingPhases(t, 10000);
    const std::vector<std::string> problems = phaseProblems(t);
    ASSERT_EQ(problems.size(), kListedPhaseProblems + 1);
    EXPECT_EQ(problems[0], "Team \"B\" is in two pools of phase \"Phase 1\": \"A\" and \"B\".");
    EXPECT_EQ(problems[1],
              "Phase \"Phase 2\" (rounds 1-3) shares rounds with phase \"Phase 1\" (rounds 1-3).");
    EXPECT_EQ(problems[2], "Team \"C\" is in two pools of phase \"Phase 2\": \"A\" and \"B\".");
    // Phases 1 to 5 bring 1 + 2 + 3 + 4 + 5 = 15 problems, at indices 0 to 14. Phase 6 then adds
    // its five overlaps at 15 to 19, the last of them with phase 5.
    EXPECT_EQ(problems[19],
              "Phase \"Phase 6\" (rounds 1-3) shares rounds with phase \"Phase 5\" (rounds 1-3).");
    EXPECT_EQ(problems[20], "... and 50,004,980 more problems.");

    // Adding a phase: only what it brings is new, its 10,000 shared ranges.
    const KnownPhaseProblems known = knownPhaseProblems(t);
    EXPECT_TRUE(newPhaseProblems(t, known).empty());
    // Round 3 is shared with each of the 10,000 phases, and pool Z lists team A twice. That makes
    // 10,001 new problems, of which 20 are listed and 9,981 counted.
    t.phases.push_back({"Late", PhaseKind::Finals, 3, 8, false, {{"Z", 1, {0, 0}}}});
    const std::vector<std::string> added = newPhaseProblems(t, known);
    ASSERT_EQ(added.size(), kListedPhaseProblems + 1);
    EXPECT_EQ(added[0],
              "Phase \"Late\" (rounds 3-8) shares rounds with phase \"Phase 1\" (rounds 1-3).");
    EXPECT_EQ(added[19],
              "Phase \"Late\" (rounds 3-8) shares rounds with phase \"Phase 20\" (rounds 1-3).");
    EXPECT_EQ(added[20], "... and 9,981 more problems.");
}

// What a change made, told from what the phases had before it.
TEST(Phases, NewProblemsLeaveOutThoseAlreadyThere) {
    Tournament before = sixTeams();
    before.phases[1].firstRound = 3;              // shares round 3 with the prelims
    before.phases[1].pools[1].teams.push_back(0); // A in Top and Bottom
    // Taken before the changes below, as it is the baseline that newPhaseProblems subtracts. The
    // cases share it, so each must start from a copy of the same tournament.
    const KnownPhaseProblems known = knownPhaseProblems(before);
    const ProblemCase cases[] = {
        {"nothing changed", [](Tournament&) {}, {}},
        {"a pool added to a phase that shares rounds",
         [](Tournament& t) {
             // B is already in Top. The shared round 3 and A's two pools are still there but were
             // known, so the new pool's fault stands alone.
             t.phases[1].pools.push_back({"Third", 3, {1}});
         },
         {"Team \"B\" is in two pools of phase \"Playoffs\": \"Top\" and \"Third\"."}},
        {"a phase added over both",
         [](Tournament& t) {
             t.phases.push_back({"Final", PhaseKind::Finals, 1, 9, false, {}});
         },
         {"Phase \"Final\" (rounds 1-9) shares rounds with phase \"Prelims\" (rounds 1-3).",
          "Phase \"Final\" (rounds 1-9) shares rounds with phase \"Playoffs\" (rounds 3-5)."}},
        {"a phase's rounds changed",
         [](Tournament& t) { t.phases[0].lastRound = 4; },
         {"Phase \"Playoffs\" (rounds 3-5) shares rounds with phase \"Prelims\" (rounds 1-4)."}},
        {"a renamed phase that ends before it begins",
         [](Tournament& t) {
             // The range becomes 4-3, which shares no rounds, so the old overlap with the playoffs
             // goes away. What remains of the known problems, A in two pools, stays left out.
             t.phases[0].name = "Early";
             t.phases[0].firstRound = 4;
         },
         {"Phase \"Early\" ends before it begins (rounds 4-3)."}},
    };
    for (const auto& c : cases) {
        Tournament t = before;
        c.change(t);
        EXPECT_EQ(newPhaseProblems(t, known), c.expected) << c.what;
    }
}

TEST(Phases, CarryOverMarksEarlierGamesWithinAPool) {
    Tournament t = sixTeams();
    // A-B (round 1) and E-F (round 2) stay together; C-A, B-C, D-E, F-D split up; the
    // playoff games themselves are never carried.
    EXPECT_EQ(carryOverGames(t, 1), (std::vector<size_t>{0, 4}));
    // The first phase has no earlier games to carry, and an index past the last phase gives an
    // empty list too.
    EXPECT_TRUE(carryOverGames(t, 0).empty());
    EXPECT_TRUE(carryOverGames(t, 5).empty());

    t.games[1].extras.carryOverPhases = {1}; // a stale mark: B and C are no longer together
    // A mark for another phase must survive, since updateCarryOverMarks(t, 1) rewrites the marks
    // of phase 1 and leaves the 0 in place.
    t.games[0].extras.carryOverPhases = {0};
    updateCarryOverMarks(t, 1);
    EXPECT_EQ(t.games[0].extras.carryOverPhases, (std::vector<int32_t>{0, 1}));
    EXPECT_TRUE(t.games[1].extras.carryOverPhases.empty());
    EXPECT_EQ(t.games[4].extras.carryOverPhases, (std::vector<int32_t>{1}));

    // C moves to the top pool: A-C and B-C now carry over, A-B stays.
    t.phases[1].pools = {{"Top", 1, {0, 1, 2}}, {"Bottom", 2, {3, 4, 5}}};
    updateCarryOverMarks(t, 1);
    // Collects the games marked for phase 1. The playoff pools now equal the prelim pools, so the
    // six prelim games qualify, while the round 4 and round 9 games stay unmarked. Looking at
    // back() is enough because 1 is the highest mark here.
    std::vector<size_t> marked;
    for (size_t i = 0; i < t.games.size(); ++i)
        if (!t.games[i].extras.carryOverPhases.empty() &&
            t.games[i].extras.carryOverPhases.back() == 1)
            marked.push_back(i);
    EXPECT_EQ(marked, (std::vector<size_t>{0, 1, 2, 3, 4, 5}));
}

TEST(Phases, RemovingAPhaseRenumbersTheMarks) {
    Tournament t = sixTeams();
    t.phases.push_back({"Final", PhaseKind::Finals, 6, 6, false, {}});
    // Marks are phase indices, so removing phase 1 must drop the 1 and turn the 2 into a 1,
    // following Final to its new index. Here {1, 2} and {2} both end as {1}.
    t.games[0].extras.carryOverPhases = {1, 2};
    t.games[1].extras.carryOverPhases = {2};
    removePhase(t, 1);
    ASSERT_EQ(t.phases.size(), 2u);
    EXPECT_EQ(t.phases[1].name, "Final");
    EXPECT_EQ(t.games[0].extras.carryOverPhases, (std::vector<int32_t>{1}));
    EXPECT_EQ(t.games[1].extras.carryOverPhases, (std::vector<int32_t>{1}));
}

TEST(Phases, PoolsFromDivisions) {
    Tournament t = sixTeams();
    t.divisionNames = {"North", "South"};
    // Indexed by team, with a division index as the value: B and E are in North, A and C in South.
    // The list is one entry shorter than the teams, so F has to be handled without reading past
    // its end.
    t.teamDivision = {1, 0, 1, -1, 0}; // D has no division, F no entry at all
    ASSERT_TRUE(poolsFromDivisions(t));
    const std::vector<PhasePool> expected = {{"North", 1, {1, 4}}, {"South", 2, {0, 2}}};
    EXPECT_EQ(t.phases[0].pools, expected);
    EXPECT_EQ(t.phases[1].pools.size(), 2u); // later phases keep theirs

    // This copy still has its divisions, so the refusal comes from the lack of a phase to put the
    // pools in.
    Tournament noPhase = t;
    noPhase.phases.clear();
    EXPECT_FALSE(poolsFromDivisions(noPhase));
    Tournament noDivision = sixTeams();
    EXPECT_FALSE(poolsFromDivisions(noDivision));
    // A refusal must leave the phases as they were.
    EXPECT_EQ(noDivision.phases, sixTeams().phases);
}

TEST(Phases, NamesAndKindWords) {
    Tournament t = sixTeams();
    EXPECT_EQ(phaseNamed(t, "playoffs"), 1); // the whole name, ASCII case ignored
    EXPECT_EQ(phaseNamed(t, "PRELIMS"), 0);
    EXPECT_EQ(phaseNamed(t, "Play"), -1);
    EXPECT_EQ(phaseChoiceName(t, kAllGames), "All games");
    EXPECT_EQ(phaseChoiceName(t, 1), "Playoffs");
    EXPECT_EQ(phaseChoiceName(t, 2), "");
    // kPhaseKindWords is indexed by the value of PhaseKind, so the two must keep the same order.
    // The loop checks the way from kind to word and back.
    for (size_t k = 0; k < kPhaseKindWords.size(); ++k) {
        EXPECT_EQ(phaseKindWord(PhaseKind(k)), std::string(kPhaseKindWords[k]));
        EXPECT_EQ(phaseKindNamed(kPhaseKindWords[k]), PhaseKind(k));
    }
    EXPECT_EQ(phaseKindNamed("Finals"), PhaseKind::Finals);
    EXPECT_EQ(phaseKindNamed("semis"), std::nullopt);
}

TEST(Phases, PoolOrderAndReportedRounds) {
    Phase playoffs = sixTeams().phases[1];
    playoffs.pools.push_back({"Middle", 1, {}});
    // The swap puts the position 2 pool first, so sorting has to move something. The result holds
    // indices into pools: 1 and 2 for Top and Middle, then 0 for Bottom.
    std::swap(playoffs.pools[0], playoffs.pools[1]);
    // Bottom (2), Top (1), Middle (1): the two of position 1 in their own order.
    EXPECT_EQ(poolsInPositionOrder(playoffs), (std::vector<size_t>{1, 2, 0}));

    TourneyFormat all;
    // A choice of all rounds has no range to cut, so the flag is cleared and the phase's 4-5
    // becomes the range.
    all.allRounds = 1;
    limitToPhaseRounds(all, playoffs);
    EXPECT_EQ(std::tuple(all.allRounds, all.roundsMin, all.roundsMax), std::tuple(0, 4, 5));
    TourneyFormat some; // rounds 5-7 chosen: the phase's round 5 stays
    some.roundsMin = 5;
    some.roundsMax = 7;
    limitToPhaseRounds(some, playoffs);
    EXPECT_EQ(std::tuple(some.allRounds, some.roundsMin, some.roundsMax), std::tuple(0, 5, 5));
}

} // namespace
} // namespace velk
