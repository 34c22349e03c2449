#include "qbj/qbj_export.h"
#include "qbj/qbj_import.h"

#include "model/phases.h"
#include "qbj_fixtures.h"
#include "stats/phase_standings.h"
#include "stats/team_statistics.h"
#include "synthetic_tournament.h"
#include "xz_file.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <set>
#include <tuple>

namespace velk {
namespace {

using namespace velk::testing;
using Json = nlohmann::json;

// An invented tournament of 24 teams: prelims in four pools of six (rounds 1-5), then
// playoffs in four pools regrouped by prelim place (rounds 6-9), prelim games between teams
// that meet again carried over into the playoffs.
const std::string kPhasesExample = VELK_TEST_DATA "/qbj/phases-example.qbj.xz";

// Eight teams over eight rounds: prelims in rounds 1-4 (East, West), playoffs in rounds 5-7
// (Top over Bottom) with the prelim games of each playoff pool carried over, a finals phase
// whose rounds have no games yet, and round 8 in no phase. The last game of round 7 is a
// tiebreaker.
Tournament phasedTournament() {
    Tournament t = makeSyntheticTournament({8, 32});
    t.phases = {
        {"Prelims",
         PhaseKind::Prelims,
         1,
         4,
         false,
         {{"East", 1, {0, 1, 2, 3}}, {"West", 1, {4, 5, 6, 7}}}},
        {"Playoffs",
         PhaseKind::Playoffs,
         5,
         7,
         true,
         {{"Top", 1, {0, 1, 4, 5}}, {"Bottom", 2, {2, 3, 6, 7}}}},
        {"Final", PhaseKind::Finals, 9, 10, false, {}},
    };
    updateCarryOverMarks(t, 1);
    for (size_t i = t.games.size(); i-- > 0;)
        if (t.games[i].round == 7) {
            t.games[i].extras.tiebreaker = true;
            break;
        }
    return t;
}

TEST(QbjPhases, ExportThenImportKeepsPhasesPoolsMarksAndTiebreakers) {
    const Tournament t = phasedTournament();
    ASSERT_EQ(t.games.back().round, 8);
    ASSERT_FALSE(carryOverGames(t, 1).empty());
    const QbjText file = serializeQbj(t);
    ASSERT_TRUE(file.leftOut.empty());

    // Exactly the tournament's phases; the games of round 8 in a round no phase lists.
    const Json json = Json::parse(file.text);
    std::set<std::string> ids, refs, phaseRounds, looseRounds;
    std::function<void(const Json&)> walk = [&](const Json& node) {
        if (node.is_object() && node.contains("$ref")) refs.insert(node["$ref"].get<std::string>());
        if (node.is_object() && node.contains("id")) ids.insert(node["id"].get<std::string>());
        if (node.is_structured())
            for (const Json& child : node)
                walk(child);
    };
    walk(json);
    for (const std::string& ref : refs)
        EXPECT_TRUE(ids.count(ref)) << ref;
    const Json& tournament = json["objects"][0];
    EXPECT_EQ(tournament["phases"].size(), 3u);
    for (const Json& o : json["objects"]) {
        if (o["type"] == "Phase")
            for (const Json& r : o["rounds"])
                phaseRounds.insert(r["name"].get<std::string>());
        if (o["type"] == "Round") looseRounds.insert(o["name"].get<std::string>());
    }
    EXPECT_EQ(phaseRounds.size(), 7u);
    EXPECT_EQ(looseRounds, (std::set<std::string>{"Round 8"}));

    const Expected<QbjImported> r = parseQbj(file.text, Tournament{});
    ASSERT_TRUE(r.ok()) << r.error();
    const Tournament& back = r->tournament;
    EXPECT_TRUE(r->notes.empty());
    EXPECT_EQ(back.phases, t.phases);
    ASSERT_EQ(back.games.size(), t.games.size());
    for (size_t i = 0; i < t.games.size(); ++i) {
        EXPECT_EQ(back.games[i].round, t.games[i].round) << i;
        EXPECT_EQ(back.games[i].extras.carryOverPhases, t.games[i].extras.carryOverPhases) << i;
        EXPECT_EQ(back.games[i].extras.tiebreaker, t.games[i].extras.tiebreaker) << i;
    }
    for (int32_t phase = 0; phase < 3; ++phase)
        EXPECT_EQ(computePhaseStandings(back, phase), computePhaseStandings(t, phase)) << phase;
    // The divisions travel apart from the phases' pools.
    ASSERT_FALSE(t.divisionNames.empty());
    EXPECT_EQ(back.divisionNames, t.divisionNames);
    EXPECT_EQ(back.teamDivision, t.teamDivision);
}

TEST(QbjPhases, TheExampleOpensWithItsPhasesPoolsAndCarriedGames) {
    const std::optional<std::string> text = readXzFile(kPhasesExample);
    ASSERT_TRUE(text) << kPhasesExample;
    const Expected<QbjImported> r = parseQbj(*text, Tournament{});
    ASSERT_TRUE(r.ok()) << r.error();
    const Tournament& t = r->tournament;
    EXPECT_TRUE(r->notes.empty());
    ASSERT_EQ(t.teams.size(), 24u);
    ASSERT_EQ(t.games.size(), 96u);

    // Name, kind, rounds, switch, then each pool's name, position and count of teams.
    using PoolRow = std::tuple<std::string, int32_t, size_t>;
    const struct {
        std::string name;
        PhaseKind kind;
        int32_t first, last;
        bool carryOver;
        std::vector<PoolRow> pools;
    } expected[] = {
        {"Prelims",
         PhaseKind::Prelims,
         1,
         5,
         false,
         {{"Pool A", 1, 6}, {"Pool B", 1, 6}, {"Pool C", 1, 6}, {"Pool D", 1, 6}}},
        {"Playoffs",
         PhaseKind::Playoffs,
         6,
         9,
         true,
         {{"Upper 1", 1, 6}, {"Lower 1", 2, 6}, {"Upper 2", 1, 6}, {"Lower 2", 2, 6}}},
    };
    ASSERT_EQ(t.phases.size(), std::size(expected));
    for (size_t i = 0; i < t.phases.size(); ++i) {
        const Phase& p = t.phases[i];
        EXPECT_EQ(p.name, expected[i].name);
        EXPECT_EQ(p.kind, expected[i].kind) << p.name;
        EXPECT_EQ(p.firstRound, expected[i].first) << p.name;
        EXPECT_EQ(p.lastRound, expected[i].last) << p.name;
        EXPECT_EQ(p.carryOver, expected[i].carryOver) << p.name;
        std::vector<PoolRow> pools;
        for (const PhasePool& pool : p.pools)
            pools.emplace_back(pool.name, pool.position, pool.teams.size());
        EXPECT_EQ(pools, expected[i].pools) << p.name;
    }
    EXPECT_TRUE(phaseProblems(t).empty());
    EXPECT_EQ(t.divisionNames, (std::vector<std::string>{"Pool A", "Pool B", "Pool C", "Pool D"}));

    // The marks are the file's: 24 prelim games carried into the playoffs, as the playoff
    // pools' rule would also mark them.
    size_t carried = 0;
    for (const GameStats& g : t.games)
        if (g.extras.carryOverPhases == std::vector<int32_t>{1}) ++carried;
    EXPECT_EQ(carried, 24u);
    EXPECT_EQ(carryOverGames(t, 1).size(), 24u);

    // Upper 1, worked out from the file's matches (its playoff games and the carried prelim
    // games): wins, losses and points of each team.
    const std::vector<PoolStandings> tables = computePhaseStandings(t, 1);
    ASSERT_EQ(tables.size(), 4u);
    ASSERT_EQ(tables[0].pool, 0); // position 1 first, in file order
    std::map<std::string, std::tuple<int32_t, int32_t, int32_t>> records;
    for (const Standings& s : tables[0].standings)
        records[s.teamName] = {s.wins, s.losses, s.pointsFor};
    EXPECT_EQ(records, (std::map<std::string, std::tuple<int32_t, int32_t, int32_t>>{
                           {"River A1", {4, 1, 1425}},
                           {"South B1", {3, 2, 1720}},
                           {"West B2", {2, 3, 1170}},
                           {"South B5", {2, 3, 1145}},
                           {"West A3", {2, 3, 1020}},
                           {"River A4", {2, 3, 945}},
                       }));
    EXPECT_EQ(tables[0].standings.front().teamName, "River A1");

    // Written out by VELK and read again, it keeps its phases and marks.
    const Expected<QbjImported> back = parseQbj(serializeQbj(t).text, Tournament{});
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back->tournament.phases, t.phases);
    EXPECT_EQ(back->tournament.games, t.games);
}

// Alpha and Beta; `phases` is the JSON text of the tournament's phases.
std::string phasedFile(const std::string& phases, const std::string& objects = "") {
    return R"({"version": "2.1.1", "objects": [
  {"type": "Tournament", "name": "Cup", "registrations": [{"name": "Central", "teams": [
    {"id": "alpha", "name": "Alpha", "players": [{"id": "ann", "name": "Ann"}]},
    {"id": "beta", "name": "Beta", "players": [{"id": "bo", "name": "Bo"}]}]}],
   "phases": )" +
           phases + "}" + objects + "]}";
}

// A phase whose one round `round` holds the match given (none when empty) and whose one pool
// holds the teams given by id.
std::string phase(const std::string& id, int round, const std::string& match,
                  const std::vector<std::string>& poolTeams = {}) {
    std::vector<std::string> teams;
    for (const std::string& team : poolTeams)
        teams.push_back("{\"team\": " + refTo(team) + "}");
    return "{\"id\": \"" + id + "\", \"name\": \"" + id + "\", \"rounds\": [{\"name\": \"" +
           std::to_string(round) + "\", \"matches\": [" + match + "]}], \"pools\": [{\"name\": \"" +
           id + " pool\", \"pool_teams\": [" + joined(teams) + "]}]}";
}

std::string carriedInto(const std::string& phaseId) {
    return "\"carryover_phases\": [" + refTo(phaseId) + "], ";
}

TEST(QbjPhases, BrokenPhasesAreRefusedOrLeftOutWithANote) {
    const std::string carried = plainMatch("M1", "", carriedInto("P2"));
    const struct {
        const char* name;
        std::string text;
        std::string error; // empty: imported, with the note below and no phases
        std::string note;
    } cases[] = {
        {"carried into an unknown phase",
         phasedFile("[" + phase("P1", 1, plainMatch("M1", "", carriedInto("P9"))) + ", " +
                    phase("P2", 2, "") + "]"),
         "Match 'M1': the phase it refers to ('P9') is not in the file.", ""},
        {"carried into a phase the tournament does not list",
         phasedFile("[" + phase("P1", 1, carried) + "]",
                    ", {\"type\": \"Phase\", \"id\": \"P2\", \"name\": \"Other\"}"),
         "Match 'M1': it carries over into phase 'Other', which the tournament does not list.", ""},
        {"pool team not in the file",
         phasedFile("[" + phase("P1", 1, carried) + ", " + phase("P2", 2, "", {"alpha", "zed"}) +
                    "]"),
         "Pool 'P2 pool': the team it refers to ('zed') is not in the file.", ""},
        {"rounds shared",
         phasedFile("[" + phase("P1", 1, carried) + ", " + phase("P2", 1, "") + "]"), "",
         "Phase \"P2\" (rounds 1-1) shares rounds with phase \"P1\" (rounds 1-1). The phases "
         "were left out."},
        {"team in two pools",
         phasedFile("[" + phase("P1", 1, carried) + ", " +
                    R"({"id": "P2", "name": "P2", "rounds": [{"name": "2"}], "pools": [
                         {"name": "X", "pool_teams": [{"team": {"$ref": "alpha"}}]},
                         {"name": "Y", "pool_teams": [{"team": {"$ref": "alpha"}}]}]}])"),
         "",
         "Team \"Alpha\" is in two pools of phase \"P2\": \"X\" and \"Y\". The phases were "
         "left out."},
        {"phase without rounds",
         phasedFile("[" + phase("P1", 1, carried) + R"(, {"id": "P2", "name": "Later"}])"), "",
         "Phase \"Later\" has no rounds. The phases were left out."},
    };
    for (const auto& c : cases) {
        const Expected<QbjImported> r = parseQbj(c.text, Tournament{});
        if (!c.error.empty()) {
            EXPECT_FALSE(r.ok()) << c.name;
            EXPECT_EQ(r.error(), c.error) << c.name;
            continue;
        }
        ASSERT_TRUE(r.ok()) << c.name << ": " << r.error();
        EXPECT_EQ(r->notes, std::vector<std::string>{c.note}) << c.name;
        EXPECT_TRUE(r->tournament.phases.empty()) << c.name;
        ASSERT_EQ(r->tournament.games.size(), 1u) << c.name;
        EXPECT_TRUE(r->tournament.games[0].extras.carryOverPhases.empty()) << c.name;
    }
}

TEST(QbjPhases, KindsAndWhenPhasesAreKept) {
    // A file's single phase is only its list of rounds: no phase, as before; a tiebreaker
    // mark is kept all the same.
    const Expected<QbjImported> single = parseQbj(
        phasedFile("[" + phase("P1", 1, plainMatch("M1", "", "\"tiebreaker\": true, ")) + "]"),
        Tournament{});
    ASSERT_TRUE(single.ok()) << single.error();
    EXPECT_TRUE(single->tournament.phases.empty());
    EXPECT_TRUE(single->tournament.games[0].extras.tiebreaker);

    // Without VELK's kind: the name says finals or tiebreakers, else the first phase is the
    // prelims and later ones playoffs.
    const Expected<QbjImported> named = parseQbj(
        phasedFile("[" + phase("Early", 1, plainMatch("M1")) + ", " + phase("Middle", 2, "") +
                   ", " + phase("Grand FINAL", 3, "") + ", " + phase("Tiebreakers", 4, "") + "]"),
        Tournament{});
    ASSERT_TRUE(named.ok()) << named.error();
    std::vector<PhaseKind> kinds;
    for (const Phase& p : named->tournament.phases)
        kinds.push_back(p.kind);
    EXPECT_EQ(kinds, (std::vector<PhaseKind>{PhaseKind::Prelims, PhaseKind::Playoffs,
                                             PhaseKind::Finals, PhaseKind::Tiebreakers}));
    EXPECT_FALSE(named->tournament.phases[1].carryOver); // nothing carried over into it
}

} // namespace
} // namespace velk
