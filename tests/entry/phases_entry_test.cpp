#include "entry/phases_entry.h"

#include "model/history.h"
#include "model/phases.h"
#include "scripted_services.h"
#include "synthetic_tournament.h"
#include "worked_tournament.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace velk::testing {
namespace {

using Strings = std::vector<std::string>;
using Teams = std::vector<int32_t>;
using Pool = TPhasesEntry::PoolShown;
constexpr int32_t kNoPool = TPhasesEntry::kNoPool;

class PhasesEntryTest : public ::testing::Test {
  protected:
    // The window over t, in a frame that records every step and refreshes the window after
    // it, as the desktop's does.
    TPhasesEntry& open() {
        history.reset(t);
        window = std::make_unique<TPhasesEntry>(t, services);
        window->onEditPoolName = [this](int32_t pool) { poolsEdited.push_back(pool); };
        services.onChange = [this](const std::string& step) {
            history.record(t, step);
            window->refresh();
        };
        return *window;
    }
    ui::Element& e(const char* name) { return window->element(name); }
    void click(const char* name) { ASSERT_TRUE(window->click(name)) << name; }
    void typeAndLeave(const char* name, const std::string& text) {
        ASSERT_TRUE(window->type(name, text)) << name;
        ASSERT_TRUE(window->leave(name)) << name;
    }
    // The worked prelims with the playoffs chosen: Consolation and Championship empty.
    TPhasesEntry& openPlayoffs() {
        t = makeWorkedPrelims();
        open();
        window->choosePhase(1);
        return *window;
    }
    int32_t highestRound() const {
        int32_t highest = 1;
        for (const GameStats& g : t.games)
            highest = std::max(highest, g.round);
        return highest;
    }
    const Pool& shownPool(int32_t pool) const {
        const std::vector<Pool>& pools = window->pools();
        return *std::find_if(pools.begin(), pools.end(),
                             [pool](const Pool& p) { return p.pool == pool; });
    }
    Teams shownTeams(int32_t pool) const {
        Teams teams;
        for (const TPhasesEntry::PoolTeam& team : shownPool(pool).teams)
            teams.push_back(team.team);
        return teams;
    }
    // Which of these buttons take a click.
    std::vector<bool> enabled(std::initializer_list<const char*> buttons) {
        std::vector<bool> enabled;
        for (const char* name : buttons)
            enabled.push_back(e(name).enabled());
        return enabled;
    }

    Tournament t = makeSyntheticTournament({6, 12, 4, kBonusAutomatic});
    ScriptedServices services;
    History history;
    std::unique_ptr<TPhasesEntry> window;
    std::vector<int32_t> poolsEdited;
};

TEST_F(PhasesEntryTest, WithoutPhasesOnlyAddPhaseTakesAClick) {
    open();
    EXPECT_EQ(window->caption(), "Phases");
    EXPECT_EQ(e("AddPhase").caption(), "&Add Phase");
    EXPECT_EQ(e("CarryOver").caption(), "&Carry over earlier games between teams of one pool");
    EXPECT_EQ(e("PhaseKind").items(), (Strings{"Prelims", "Playoffs", "Finals", "Tiebreakers"}));
    EXPECT_TRUE(e("PhaseList").items().empty());
    EXPECT_EQ(window->currentPhase(), -1);
    EXPECT_TRUE(window->pools().empty());
    EXPECT_EQ(e("MoveTarget").items(), Strings{"(no pool)"});
    EXPECT_FALSE(e("PhaseProblems").visible());
    EXPECT_TRUE(e("AddPhase").enabled());
    for (const char* name : {"DeletePhase", "PhaseUp", "PhaseDown", "AddPool", "RenamePool",
                             "DeletePool", "PoolUp", "PoolDown", "MoveTeam"})
        EXPECT_FALSE(e(name).enabled()) << name;
    EXPECT_FALSE(window->type("PhaseName", "Prelims")); // the phase fields wait for a phase
    EXPECT_FALSE(window->click("CarryOver"));
}

// The first phase is the prelims over every round played; each one after is a playoff phase
// of one round after the last.
TEST_F(PhasesEntryTest, PhasesAreAddedNamedAfterTheirPlace) {
    open();
    const int32_t highest = highestRound();
    click("AddPhase");
    click("AddPhase");
    ASSERT_EQ(t.phases.size(), 2u);
    EXPECT_EQ(t.phases[0].name, "Prelims");
    EXPECT_EQ(t.phases[0].kind, PhaseKind::Prelims);
    EXPECT_EQ(t.phases[0].lastRound, highest);
    EXPECT_EQ(t.phases[1].name, "Phase 2");
    EXPECT_EQ(t.phases[1].kind, PhaseKind::Playoffs);
    EXPECT_EQ(t.phases[1].firstRound, highest + 1);
    EXPECT_EQ(services.steps, (Strings{"Add Phase Prelims", "Add Phase Phase 2"}));

    const std::string next = std::to_string(highest + 1);
    EXPECT_EQ(e("PhaseList").items(), (Strings{"Prelims (rounds 1-" + std::to_string(highest) + ")",
                                               "Phase 2 (round " + next + ")"}));
    // The phase added is the one shown.
    EXPECT_EQ(window->currentPhase(), 1);
    EXPECT_EQ(e("PhaseName").text(), "Phase 2");
    EXPECT_EQ(e("PhaseKind").selectedIndex(), 1);
    EXPECT_EQ(e("FirstRound").text(), next);
    EXPECT_EQ(e("LastRound").text(), next);
    EXPECT_FALSE(e("CarryOver").checked());
    EXPECT_EQ(shownTeams(kNoPool).size(), t.teams.size()); // every team starts in no pool
    EXPECT_EQ(enabled({"DeletePhase", "PhaseUp", "PhaseDown", "AddPool"}),
              (std::vector<bool>{true, true, false, true}));

    // Undone, the window shows the first phase again.
    ASSERT_TRUE(history.undo(t));
    window->refresh();
    EXPECT_EQ(e("PhaseList").items().size(), 1u);
    EXPECT_EQ(window->currentPhase(), 0);
    EXPECT_EQ(e("PhaseName").text(), "Prelims");
}

// Every edit is one step of the history, named after what it changed, and the window shows
// the tournament as the edit left it.
TEST_F(PhasesEntryTest, EveryEditIsAStepNamedAfterWhatItChanged) {
    openPlayoffs();
    const std::string aspen = t.teamName(Aspen);
    const struct {
        std::function<void()> act;
        std::string step;
    } edits[] = {
        {[&] { typeAndLeave("PhaseName", "Finals"); }, "Rename Phase Playoffs"},
        {[&] { ASSERT_TRUE(window->pick("PhaseKind", 2)); }, "Kind of Phase Finals"},
        {[&] { typeAndLeave("LastRound", "9"); }, "Rounds of Phase Finals"},
        {[&] { click("CarryOver"); }, "No Carry Over into Phase Finals"},
        {[&] { click("CarryOver"); }, "Carry Over into Phase Finals"},
        {[&] { click("TiebreakersInRecords"); }, "Count Tiebreakers in Team Records"},
        {[&] { click("TiebreakersInRecords"); }, "Leave Tiebreakers out of Team Records"},
        {[&] { click("AddPool"); }, "Add Pool Pool 3"},
        {[&] { window->renamePool(2, "Bronze"); }, "Rename Pool Pool 3"},
        {[&] { click("PoolUp"); }, "Move Pool Bronze"},
        {[&] { window->moveTeams({Aspen}, 1); }, "Move Team " + aspen + " to Bronze"},
        {[&] {
             window->moveTeams({Birch, Cedar}, 0);
         },
         "Move 2 Teams to Consolation"},
        {[&] { window->moveTeams({Birch}, kNoPool); }, "Move Team Birch to no pool"},
        {[&] { window->treeChosen(1, {}); }, ""}, // a choice is no edit
        {[&] { click("DeletePool"); }, "Delete Pool Bronze"},
        {[&] { click("PhaseUp"); }, "Move Phase Finals"},
    };
    Strings steps;
    for (const auto& edit : edits) {
        edit.act();
        if (!edit.step.empty()) steps.push_back(edit.step);
        ASSERT_EQ(services.steps, steps);
    }
    const Phase& finals = t.phases[0];
    EXPECT_EQ(finals.name, "Finals");
    EXPECT_EQ(finals.kind, PhaseKind::Finals);
    EXPECT_EQ(finals.lastRound, 9);
    EXPECT_TRUE(finals.carryOver);
    EXPECT_EQ(t.format.tiebreakersInRecords, 0);
    ASSERT_EQ(finals.pools.size(), 2u);
    EXPECT_EQ(finals.pools[0].teams, Teams{Cedar});
    // The window followed every step: the moved phase is the one still shown.
    EXPECT_EQ(window->currentPhase(), 0);
    EXPECT_EQ(e("PhaseList").items()[0], "Finals (rounds 6-9)");
    EXPECT_EQ(shownTeams(0), Teams{Cedar});
    EXPECT_EQ(poolsEdited, std::vector<int32_t>{2}); // the pool added, to be named
    EXPECT_EQ(history.undoLabel(), "Move Phase Finals");
}

// A name typed is kept as typed once it is trimmed; an empty one, the same one, or one too
// long for a line of the tournament file leaves the phase or pool its name.
TEST_F(PhasesEntryTest, ANameIsTakenOnlyWhenTheFileCanHoldIt) {
    const std::string middle = "\xE4\xB8\xAD"; // three bytes in the file
    std::string tooLong;
    for (int i = 0; i < 32767; ++i)
        tooLong += middle;
    std::string quoted;
    for (int i = 0; i < 200; ++i)
        quoted += middle;
    const std::string why = "'" + quoted + "...' is longer than 65,536 characters.";
    const struct {
        std::string typed;
        std::string name; // the name afterwards
        Strings messages;
    } cases[] = {
        {"", "Playoffs", {}},
        {"  Playoffs ", "Playoffs", {}},
        {tooLong, "Playoffs", {why}},
        {"  Finals\t", "Finals", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.substr(0, 20));
        openPlayoffs();
        services.messages.clear();
        services.messageIcons.clear();
        services.steps.clear();
        typeAndLeave("PhaseName", c.typed);
        EXPECT_EQ(t.phases[1].name, c.name);
        EXPECT_EQ(e("PhaseName").text(), c.name);
        window->renamePool(0, c.typed == "  Playoffs " ? " Consolation " : c.typed);
        const std::string pool = c.name == "Finals" ? "Finals" : "Consolation";
        EXPECT_EQ(t.phases[1].pools[0].name, pool);
        EXPECT_EQ(shownPool(0).name, pool);
        Strings messages;
        for (const ScriptedServices::Message& m : services.messages) {
            messages.push_back(m.text);
            EXPECT_EQ(m.caption, "Phases");
        }
        Strings twice = c.messages;
        twice.insert(twice.end(), c.messages.begin(), c.messages.end());
        EXPECT_EQ(messages, twice);
        EXPECT_EQ(services.messageIcons,
                  std::vector<MessageIcon>(twice.size(), MessageIcon::Warning));
        EXPECT_EQ(services.steps.size(), c.name == "Finals" ? 2u : 0u);
    }
}

// A refresh from elsewhere (a step of another window, an undo) while a name is being typed
// leaves what is typed; the name is taken when the user is done with the box.
TEST_F(PhasesEntryTest, ANameBeingTypedOutlivesARefresh) {
    openPlayoffs();
    ASSERT_TRUE(window->type("PhaseName", "Fin"));
    window->refresh();
    EXPECT_EQ(e("PhaseName").text(), "Fin");
    EXPECT_EQ(t.phases[1].name, "Playoffs");
    ASSERT_TRUE(window->leave("PhaseName"));
    EXPECT_EQ(t.phases[1].name, "Fin");
    // Once taken, the box follows the tournament again.
    t.phases[1].name = "Finals";
    window->refresh();
    EXPECT_EQ(e("PhaseName").text(), "Finals");
}

TEST_F(PhasesEntryTest, DeletingAPhaseAsksFirstWithCancelAsTheAnswerOfEnter) {
    openPlayoffs();
    click("DeletePhase"); // no answer: Cancel
    EXPECT_EQ(t.phases.size(), 2u);
    services.okAnswers = {true};
    click("DeletePhase");
    ASSERT_EQ(t.phases.size(), 1u);
    const ScriptedServices::Message question{
        "Delete phase Playoffs? Its pools go with it; its games stay.", "Delete Phase"};
    EXPECT_EQ(services.questions, (std::vector<ScriptedServices::Message>{question, question}));
    EXPECT_EQ(services.questionDefaults, std::vector<DefaultButton>(2, DefaultButton::Cancel));
    EXPECT_EQ(services.steps, Strings{"Delete Phase Playoffs"});
    EXPECT_EQ(window->currentPhase(), 0);
}

TEST_F(PhasesEntryTest, ThePoolsShowTheirTeamsWithTheirRecordsInThePhase) {
    t = makeWorkedPrelims();
    open();
    ASSERT_EQ(window->currentPhase(), 0);
    const std::vector<Pool>& pools = window->pools();
    ASSERT_EQ(pools.size(), 3u);
    EXPECT_EQ(pools[0].name, "Pool A");
    EXPECT_EQ(pools[0].position, "position 1");
    EXPECT_EQ(pools[1].position, "position 2");
    EXPECT_EQ(pools[2], (Pool{kNoPool, "Teams in no pool", "", {}}));
    // Aspen beat every team of Pool A, Fir lost to each; Hazel is first of Pool B.
    EXPECT_EQ(pools[0].teams.front(), (TPhasesEntry::PoolTeam{Aspen, "Aspen", "5-0"}));
    EXPECT_EQ(pools[0].teams.back(), (TPhasesEntry::PoolTeam{Fir, "Fir", "0-5"}));
    EXPECT_EQ(pools[1].teams[1], (TPhasesEntry::PoolTeam{Hazel, "Hazel", "5-0"}));
    EXPECT_EQ(e("MoveTarget").items(), (Strings{"Pool A", "Pool B", "(no pool)"}));
    // The playoffs' pools are empty: every team in no pool, no record yet.
    ASSERT_TRUE(window->pick("PhaseList", 1));
    EXPECT_EQ(window->pools()[0].name, "Consolation");
    EXPECT_EQ(shownTeams(kNoPool).size(), 12u);
    EXPECT_EQ(shownPool(kNoPool).teams[0].record, "");
}

// The Move box, Ctrl+Up and Ctrl+Down, and dropped teams all move the teams chosen, which
// stay chosen where they went.
TEST_F(PhasesEntryTest, TeamsMoveByTheMoveBoxKeysAndDrops) {
    openPlayoffs();
    window->selectTeams({Birch, Aspen});
    EXPECT_EQ(window->selectedTeams(), (Teams{Aspen, Birch})); // in the order shown
    EXPECT_TRUE(e("MoveTeam").enabled());
    ASSERT_TRUE(window->pick("MoveTarget", 1)); // Championship
    click("MoveTeam");
    EXPECT_EQ(t.phases[1].pools[1].teams, (Teams{Aspen, Birch}));
    EXPECT_EQ(shownTeams(1), (Teams{Aspen, Birch}));
    EXPECT_EQ(window->selectedTeams(), (Teams{Aspen, Birch}));
    EXPECT_EQ(window->currentPool(), 1);

    // From no pool, down goes nowhere; up is the last pool, then the one above it.
    window->treeChosen(kNoPool, {Cedar});
    window->moveSelectionBy(1);
    EXPECT_EQ(shownTeams(kNoPool).front(), Cedar);
    window->moveSelectionBy(-1);
    EXPECT_EQ(t.phases[1].pools[1].teams, (Teams{Aspen, Birch, Cedar}));
    window->moveSelectionBy(-1);
    EXPECT_EQ(t.phases[1].pools[0].teams, Teams{Cedar});
    window->moveSelectionBy(-1); // the first pool is the top
    window->moveSelectionBy(1);
    EXPECT_EQ(t.phases[1].pools[1].teams, (Teams{Aspen, Birch, Cedar}));
    // Dropped on a pool; teams already there are no move.
    window->moveTeams({Dogwood, Cedar}, 1);
    EXPECT_EQ(t.phases[1].pools[1].teams, (Teams{Aspen, Birch, Cedar, Dogwood}));
    window->moveTeams({Dogwood, Cedar, 99}, 1);
    EXPECT_EQ(services.steps.size(), 5u);
    // The Move box keeps its pool while the phase has it.
    EXPECT_EQ(e("MoveTarget").selectedIndex(), 1);
    ASSERT_TRUE(window->pick("MoveTarget", 2));
    window->refresh();
    EXPECT_EQ(e("MoveTarget").selectedIndex(), 2);
    EXPECT_EQ(shownTeams(1), t.phases[1].pools[1].teams);
}

// With no team chosen, Ctrl+Up and Ctrl+Down move the pool chosen; the buttons follow what
// is chosen.
TEST_F(PhasesEntryTest, ThePoolButtonsFollowWhatIsChosen) {
    openPlayoffs();
    const std::initializer_list<const char*> pool = {"RenamePool", "DeletePool", "PoolUp",
                                                     "PoolDown", "MoveTeam"};
    const struct {
        int32_t pool;
        Teams teams;
        std::vector<bool> enabled;
    } choices[] = {
        {kNoPool, {}, {false, false, false, false, false}},
        {0, {}, {true, true, false, true, false}},
        {1, {}, {true, true, true, false, false}},
        {kNoPool, {Aspen}, {false, false, false, false, true}},
        {-2, {}, {false, false, false, false, false}}, // no line chosen
    };
    for (const auto& c : choices) {
        window->treeChosen(c.pool, c.teams);
        EXPECT_EQ(enabled(pool), c.enabled) << c.pool;
    }
    window->treeChosen(0, {});
    window->moveSelectionBy(1);
    EXPECT_EQ(t.phases[1].pools[1].name, "Consolation");
    EXPECT_EQ(window->currentPool(), 1);
    click("RenamePool");
    EXPECT_EQ(poolsEdited, std::vector<int32_t>{1});
    EXPECT_EQ(services.steps, Strings{"Move Pool Consolation"});
    // The pool chosen stays chosen over a refresh; one the phase no longer has does not.
    window->refresh();
    EXPECT_EQ(window->currentPool(), 1);
    t.phases[1].pools.pop_back();
    window->refresh();
    EXPECT_EQ(window->currentPool(), kNoPool);
}

TEST_F(PhasesEntryTest, ThePhaseButtonsFollowThePhaseChosen) {
    t = makeWorkedPrelims();
    open();
    const std::initializer_list<const char*> phase = {"DeletePhase", "PhaseUp", "PhaseDown",
                                                      "AddPool"};
    EXPECT_EQ(enabled(phase), (std::vector<bool>{true, false, true, true}));
    ASSERT_TRUE(window->pick("PhaseList", 1));
    EXPECT_EQ(enabled(phase), (std::vector<bool>{true, true, false, true}));
    EXPECT_FALSE(window->click("PhaseDown"));
    click("PhaseUp");
    EXPECT_EQ(t.phases[0].name, "Playoffs");
    EXPECT_EQ(window->currentPhase(), 0);
    EXPECT_EQ(e("PhaseName").text(), "Playoffs");
}

TEST_F(PhasesEntryTest, ProblemsOfThePhasesShowUnderThem) {
    openPlayoffs();
    EXPECT_FALSE(e("PhaseProblems").visible());
    typeAndLeave("FirstRound", "5"); // the last round of the prelims
    EXPECT_TRUE(e("PhaseProblems").visible());
    EXPECT_NE(e("PhaseProblems").caption().find("shares rounds with phase"), std::string::npos);
    EXPECT_EQ(e("PhaseProblems").caption(), phaseProblems(t).front());
    typeAndLeave("FirstRound", "6");
    EXPECT_FALSE(e("PhaseProblems").visible());
    typeAndLeave("FirstRound", "6"); // no change: no step
    EXPECT_EQ(services.steps, (Strings{"Rounds of Phase Playoffs", "Rounds of Phase Playoffs"}));
}

} // namespace
} // namespace velk::testing
