#include "schedule/formats.h"

#include "model/phases.h"
#include "schedule/phase_schedule.h"

#include <algorithm>
#include <array>

namespace velk {

namespace {

// A playoff pool: places firstPlace..lastPlace of every prelim pool.
struct BracketData {
    std::string_view name;
    int32_t firstPlace;
    int32_t lastPlace;
};

struct FormatData {
    FormatInfo info;
    int32_t prelimPools;                 // of equal size
    std::array<BracketData, 3> brackets; // an empty name ends the list
};

// One 12-team Championship (and Consolation) pool rather than two pools of 6 a bracket: an
// advancement rule sends the same places of every prelim pool to one pool, and with carry
// over each team plays only the 9 teams it has not met.
constexpr std::array<FormatData, 4> kFormats{{
    {{"12-2x6-6/6", 12,
      "two prelim pools of 6; places 1-3 of each to Championship, 4-6 to Consolation (pools "
      "of 6, prelim games carried over)"},
     2,
     {{{"Championship", 1, 3}, {"Consolation", 4, 6}, {}}}},
    {{"16-4x4-8/8", 16,
      "four prelim pools of 4; places 1-2 of each to Championship, 3-4 to Consolation (pools "
      "of 8, prelim games carried over)"},
     4,
     {{{"Championship", 1, 2}, {"Consolation", 3, 4}, {}}}},
    {{"24-4x6-12/12", 24,
      "four prelim pools of 6; places 1-3 of each to Championship, 4-6 to Consolation (pools "
      "of 12, prelim games carried over)"},
     4,
     {{{"Championship", 1, 3}, {"Consolation", 4, 6}, {}}}},
    {{"24-4x6-8/8/8", 24,
      "four prelim pools of 6; places 1-2 of each to Championship, 3-4 to Consolation, 5-6 to "
      "Seventeenth Place (pools of 8, prelim games carried over)"},
     4,
     {{{"Championship", 1, 2}, {"Consolation", 3, 4}, {"Seventeenth Place", 5, 6}}}},
}};

const FormatData* formatData(std::string_view name) {
    for (const FormatData& f : kFormats)
        if (f.info.name == name) return &f;
    return nullptr;
}

// The rounds a pool of `teams` needs for `games` games a team: one a round, and a round more
// for an odd pool, where a team sits out each round.
int32_t roundsFor(int32_t teams, int32_t games) {
    return games + teams % 2;
}

Phase prelimPhase(const FormatData& f, int32_t teams) {
    const int32_t size = teams / f.prelimPools;
    Phase phase{"Prelims", PhaseKind::Prelims, 1, roundsFor(size, size - 1), false, {}};
    for (int32_t p = 0; p < f.prelimPools; ++p)
        phase.pools.push_back({"Pool " + std::string(1, char('A' + p)), p + 1, {}});
    // Snake seeding: 1, 2, ..., n, then n, ..., 2, 1, and again.
    const int32_t n = f.prelimPools;
    for (int32_t team = 0; team < teams; ++team) {
        const int32_t k = team % n;
        const int32_t pool = (team / n) % 2 == 0 ? k : n - 1 - k;
        phase.pools[size_t(pool)].teams.push_back(team);
    }
    return phase;
}

// The playoffs after the prelims, with carry over: a team meets in its pool the teams of its
// own prelim pool again only through the carried games.
Phase playoffPhase(const FormatData& f, int32_t firstRound) {
    Phase phase{"Playoffs", PhaseKind::Playoffs, firstRound, firstRound, true, {}};
    for (const BracketData& b : f.brackets) {
        if (b.name.empty()) break;
        const int32_t fromEachPool = b.lastPlace - b.firstPlace + 1;
        const int32_t size = fromEachPool * f.prelimPools;
        const int32_t newGames = size - fromEachPool;
        phase.lastRound = std::max(phase.lastRound, firstRound + roundsFor(size, newGames) - 1);
        phase.pools.push_back({std::string(b.name), int32_t(phase.pools.size()) + 1, {}});
    }
    return phase;
}

} // namespace

std::vector<FormatInfo> standardFormats() {
    std::vector<FormatInfo> formats;
    for (const FormatData& f : kFormats)
        formats.push_back(f.info);
    std::stable_sort(formats.begin(), formats.end(),
                     [](const FormatInfo& a, const FormatInfo& b) { return a.teams < b.teams; });
    return formats;
}

const FormatInfo* formatNamed(std::string_view name) {
    const FormatData* f = formatData(name);
    return f ? &f->info : nullptr;
}

Status formatAllowed(const Tournament& t, const FormatInfo& format) {
    const FormatData* f = formatData(format.name);
    if (!f)
        return Status::failure("There is no standard format named " + std::string(format.name) +
                               ".");
    if (t.teams.size() != size_t(f->info.teams))
        return Status::failure("Format " + std::string(f->info.name) + " is for " +
                               std::to_string(f->info.teams) + " teams; this tournament has " +
                               std::to_string(t.teams.size()));
    return {};
}

Status applyFormat(Tournament& t, const FormatInfo& format, int32_t rooms,
                   const std::vector<std::string>& roomNames) {
    if (Status allowed = formatAllowed(t, format); !allowed.ok()) return allowed;
    const FormatData* f = formatData(format.name);
    const int32_t teams = f->info.teams;

    while (!t.phases.empty())
        removePhase(t, int32_t(t.phases.size()) - 1);
    t.advanceRules.clear();
    t.scheduledGames.clear();
    t.phases.push_back(prelimPhase(*f, teams));
    // Pools of snake-seeded teams from round 1 on: nothing for the schedule to refuse.
    std::vector<ScheduledGame> games = schedulePhase(t, 0, rooms, roomNames).games;
    for (const ScheduledGame& g : games)
        t.phases[0].lastRound = std::max(t.phases[0].lastRound, g.round);
    t.phases.push_back(playoffPhase(*f, t.phases[0].lastRound + 1));
    for (size_t b = 0; b < t.phases[1].pools.size(); ++b) {
        const BracketData& bracket = f->brackets[b];
        t.advanceRules.push_back({1, bracket.firstPlace, bracket.lastPlace, int32_t(b), 0});
    }
    setScheduledGames(t, 0, std::move(games));
    return {};
}

} // namespace velk
