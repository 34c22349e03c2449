/*
 * Runs buildRandomSchedule on small and large tournaments and judges the text it returns.
 * randomSetup makes the settings, roundsOf turns the text back into rounds of named pairs, and
 * checkRounds and gamesPerTeam count over those pairs. Draws come from a ProgramRandom passed by
 * std::ref, so one generator moves on from call to call, and the order of the calls decides which
 * draws each of them gets.
 */
#include "schedule/random_schedule.h"

#include "schedule_fixture.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

using testing::teamsNamed;

// A limit of 0 stands for no room limit. Any other number, a negative one too, switches the limit
// on, which lets -1 below reach the refusal of a limit under 1.
Tournament randomSetup(int teams, int rounds, int limit = 0) {
    Tournament t = teamsNamed(teams);
    t.format.randomRounds = rounds;
    t.format.randomNoRoomLimit = limit == 0;
    t.format.randomRooms = limit;
    return t;
}

// A team without a game gets no entry, so the caller must compare the map's size with the number
// of teams as well as check the counts.
std::map<std::string, int> gamesPerTeam(const std::vector<testing::Round>& rounds) {
    std::map<std::string, int> games;
    for (const auto& round : rounds)
        for (const auto& [a, b] : round) ++games[a], ++games[b];
    return games;
}

// The expected counts follow from the seats. 5 teams, 4 rounds and 2 rooms give 4 * 2 * 2 = 16
// seats, enough for 3 games a team, but 5 * 3 is odd and cannot be split into pairs, so each team
// plays 2. That makes 5 games, spread as 2, 1, 1, 1.
TEST(RandomSchedule, EveryTeamPlaysTheSameNumberOfGames) {
    const struct {
        int teams, rounds, limit;
        int gamesEach;
        std::vector<size_t> gamesPerRound;
        int maxMeetings;
    } cases[] = {
        {4, 3, 0, 3, {2, 2, 2}, 1},          // a round robin in random order
        {5, 4, 2, 2, {2, 1, 1, 1}, 1},       // byes 1, 3, 3, 3
        {6, 2, 0, 2, {3, 3}, 1},
        {4, 5, 0, 5, {2, 2, 2, 2, 2}, 2},    // rematches only as many as the rounds force
        {8, 4, 3, 3, {3, 3, 3, 3}, 1},
        // Team counts the exhaustive search took seconds or minutes over at five rounds.
        {13, 5, 0, 4, {6, 5, 5, 5, 5}, 1},   // byes 1, 3, 3, 3, 3
        {15, 5, 0, 4, {6, 6, 6, 6, 6}, 1},
        {201, 5, 0, 4, {81, 81, 80, 80, 80}, 1},
        {999, 5, 0, 4, {400, 400, 400, 399, 399}, 1},
        // Full round robins: every pair meets once, with no room to spare.
        {10, 9, 0, 9, std::vector<size_t>(9, 5), 1},
        {24, 23, 0, 23, std::vector<size_t>(23, 12), 1},
        {40, 39, 0, 39, std::vector<size_t>(39, 20), 1}, // the search gives way to rotation
        {6, 10, 0, 10, std::vector<size_t>(10, 3), 2},
    };
    ProgramRandom random;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.teams) + " teams, " + std::to_string(c.rounds) + " rounds");
        const auto lines = buildRandomSchedule(randomSetup(c.teams, c.rounds, c.limit), std::ref(random));
        const auto rounds = testing::roundsOf(lines);
        // The loop below indexes gamesPerRound by round, so a wrong number of rounds has to end
        // the test here.
        ASSERT_EQ(rounds.size(), size_t(c.rounds));
        for (size_t r = 0; r < rounds.size(); ++r) EXPECT_EQ(rounds[r].size(), c.gamesPerRound[r]);
        for (const auto& [pair, times] : testing::checkRounds(rounds, c.teams / 2))
            EXPECT_LE(times, c.maxMeetings);
        const auto games = gamesPerTeam(rounds);
        EXPECT_EQ(int(games.size()), c.teams);
        for (const auto& [team, count] : games) EXPECT_EQ(count, c.gamesEach) << team;
        EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
                  (std::vector<std::string>{" ", " "}));
    }
}

TEST(RandomSchedule, ImpossibleSettingsSaySo) {
    ProgramRandom random;
    const struct {
        int teams, rounds, limit;
        std::vector<std::string> lines;
    } cases[] = {
        {5, 1, 0, {"Cannot give each team exactly one game"}},
        {6, 0, 0, {"Cannot give each team exactly one game"}},
        {6, -2, 0, {"Number of rounds below 0: treated as 0", "Cannot give each team exactly one game"}},
        {6, 3, -1, {"Room limit below 1: no room for a game", "Cannot give each team exactly one game"}},
        {6, 5000, 0, {"Number of rounds above 1000: choose fewer rounds"}},
        {1, 3, 0, {"Too few teams", " ", " "}},
        {2, 3, 0, {"Could not create a schedule", " ", " "}}, // one pair cannot meet three times
        // 11 games a team among 4 teams would need a pair to meet 4 times; at most 3 may.
        {4, 11, 0, {"Could not create a schedule", " ", " "}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(buildRandomSchedule(randomSetup(c.teams, c.rounds, c.limit), std::ref(random)), c.lines)
            << c.teams << " teams, " << c.rounds << " rounds";
}

TEST(RandomSchedule, SameDrawsGiveTheSameScheduleAndTheProgramSequenceContinues) {
    const Tournament t = randomSetup(10, 4);
    ProgramRandom first, second;
    const auto a = buildRandomSchedule(t, std::ref(first));
    EXPECT_EQ(a, buildRandomSchedule(t, std::ref(second))); // like a fresh start
    std::vector<std::vector<std::string>> later;
    for (int i = 0; i < 5; ++i) later.push_back(buildRandomSchedule(t, std::ref(first)));
    // A later schedule could equal the first by chance, so five are drawn and one difference is
    // enough.
    EXPECT_TRUE(std::any_of(later.begin(), later.end(), [&](const auto& s) { return s != a; }));
}

// Four teams over three rounds can be scheduled, as the first test shows, so the failure text
// comes from the callback alone. A count of 1 shows that the search does not ask again once told
// to stop.
TEST(RandomSchedule, CancelledSearchEndsAsCouldNotCreate) {
    ProgramRandom random;
    int polls = 0;
    const auto lines = buildRandomSchedule(randomSetup(4, 3), std::ref(random), [&] {
        ++polls;
        return true;
    });
    EXPECT_EQ(lines, (std::vector<std::string>{"Could not create a schedule", " ", " "}));
    EXPECT_EQ(polls, 1);
}

TEST(RandomSchedule, DivisionsEachGetTheirSchedule) {
    Tournament t = randomSetup(6, 3); // three teams a division: two games each
    t.format.useDivisions = 1;
    t.divisionNames = {"Red", "Blue"};
    // Teams 0, 2 and 5 are Red; 1, 3 and 4 are Blue. Three teams fill one game a round, and rounds
    // are numbered from 1 in each division, hence the two "Round  1 " lines.
    t.teamDivision = {0, 1, 0, 1, 1, 0};
    ProgramRandom random;
    const auto lines = buildRandomSchedule(t, std::ref(random));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "Red");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Blue"), lines.end());
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Round  1 "), 2);
}

} // namespace
} // namespace velk
