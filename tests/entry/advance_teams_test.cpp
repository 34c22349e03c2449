#include "entry/advance_teams.h"

#include "scripted_services.h"
#include "worked_tournament.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace velk::testing {
namespace {

using Strings = std::vector<std::string>;
using Row = TAdvanceTeams::PreviewRow;

// The worked playoffs: Consolation is pool 0, Championship pool 1.
const std::vector<AdvanceRule> kPlaces = {{1, 1, 3, 1, 0}, {1, 4, 6, 0, 0}};
constexpr const char* kTie = "Cedar and Dogwood are tied for place 3 of Pool A (3-2, 0.600)";

class AdvanceTeamsTest : public ::testing::Test {
  protected:
    TAdvanceTeams& open() {
        window = std::make_unique<TAdvanceTeams>(t, services);
        return *window;
    }
    // The worked prelims with Cedar and Dogwood tied across the cut of places 3 and 4.
    TAdvanceTeams& openWithTie() {
        makeCutTie(t);
        return open();
    }
    ui::Element& e(const char* name) { return window->element(name); }
    void click(const char* name) { ASSERT_TRUE(window->click(name)) << name; }
    const Row& rowOf(const std::string& team) const {
        const std::vector<Row>& rows = window->preview();
        return *std::find_if(rows.begin(), rows.end(),
                             [&](const Row& r) { return r.cells[2] == team; });
    }
    bool inChampionship(int32_t team) const {
        const std::vector<int32_t>& teams = t.phases[1].pools[1].teams;
        return std::count(teams.begin(), teams.end(), team) == 1;
    }

    Tournament t = [] {
        Tournament prelims = makeWorkedPrelims();
        prelims.advanceRules = kPlaces;
        return prelims;
    }();
    ScriptedServices services;
    std::unique_ptr<TAdvanceTeams> window;
};

// Every phase after the first can be filled from the one before it; the first with rules is
// offered first.
TEST_F(AdvanceTeamsTest, OffersThePhasesAfterTheFirstTheOneWithRulesFirst) {
    t.phases.push_back({"Finals", PhaseKind::Finals, 9, 9, false, {{"Final", 1, {}}}});
    const struct {
        std::vector<AdvanceRule> rules;
        int offered;
    } cases[] = {{kPlaces, 0}, {{{2, 1, 2, 0, 0}}, 1}, {{}, 0}};
    for (const auto& c : cases) {
        t.advanceRules = c.rules;
        open();
        EXPECT_EQ(e("AdvancePhase").items(),
                  (Strings{"Playoffs (from Prelims)", "Finals (from Playoffs)"}));
        EXPECT_EQ(e("AdvancePhase").selectedIndex(), c.offered);
        EXPECT_EQ(window->plan().phase, c.offered + 1);
    }
    // Picking another phase makes its plan.
    ASSERT_TRUE(window->pick("AdvancePhase", 1));
    EXPECT_EQ(window->plan().phase, 2);
}

TEST_F(AdvanceTeamsTest, ATournamentWithOnePhaseHasNothingToFill) {
    t.phases.resize(1);
    open();
    EXPECT_EQ(window->caption(), "Advance Teams");
    EXPECT_TRUE(e("AdvancePhase").items().empty());
    EXPECT_TRUE(window->preview().empty());
    EXPECT_FALSE(e("ApplyAdvance").enabled());
    EXPECT_EQ(e("AdvanceState").caption(), "This tournament has no phase after another to fill. "
                                           "Add the phases in the Phases window.");
    for (const char* button :
         {"DecideHeadToHead", "DecideNextFigure", "DecideByChoice", "ScheduleTiebreaker"})
        EXPECT_FALSE(e(button).enabled()) << button;
}

// When nothing can advance, the window says what is missing and where to add it.
TEST_F(AdvanceTeamsTest, NothingToPlaceSaysWhatIsMissing) {
    const struct {
        const char* what;
        std::function<void(Tournament&)> change;
        const char* starts;
    } cases[] = {
        {"no rules", [](Tournament& x) { x.advanceRules.clear(); },
         "Playoffs has no advancement rules yet, so nothing says which places of Prelims go to "
         "which pool. Phases > New from Format... sets up phases with their rules"},
        {"empty pools",
         [](Tournament& x) {
             for (PhasePool& pool : x.phases[0].pools) pool.teams.clear();
         },
         "The pools of Prelims hold no teams yet: put its teams in its pools in the Phases window"},
        {"no pools, no games",
         [](Tournament& x) {
             x.phases[0].pools.clear();
             x.games.clear();
         },
         "No game of Prelims (rounds 1 to "},
    };
    for (const auto& c : cases) {
        Tournament kept = t;
        c.change(t);
        open();
        EXPECT_TRUE(window->preview().empty()) << c.what;
        EXPECT_FALSE(e("ApplyAdvance").enabled()) << c.what;
        EXPECT_EQ(e("AdvanceState").caption().rfind(c.starts, 0), 0u)
            << c.what << ": " << e("AdvanceState").caption();
        t = std::move(kept);
    }
}

// The worked prelims advance into the playoffs in one step, and the window closes with OK.
TEST_F(AdvanceTeamsTest, ThePreviewShowsWhereEachTeamGoesAndApplyFillsThePools) {
    t.advanceRules = {kPlaces[0]}; // places 4-6 go nowhere
    open();
    ASSERT_EQ(window->preview().size(), 12u);
    EXPECT_EQ(window->preview()[0], (Row{{"Pool A", "1", "Aspen", "Championship",
                                          "Places 1-3 of each pool to Championship"},
                                         false}));
    EXPECT_EQ(rowOf("Dogwood").cells[3], "(none)");
    EXPECT_TRUE(e("AdvanceTies").items().empty());

    t.advanceRules = kPlaces;
    open();
    EXPECT_EQ(rowOf("Dogwood").cells[3], "Consolation");
    EXPECT_TRUE(e("ApplyAdvance").enabled());
    EXPECT_EQ(e("AdvanceState").caption(),
              "Apply fills the pools of Playoffs as shown, in one step that Edit > Undo takes "
              "back.");
    click("ApplyAdvance");
    EXPECT_EQ(t.phases[1].pools, makeWorkedTournament().phases[1].pools);
    EXPECT_EQ(services.steps, Strings{"Advance Teams to Playoffs"});
    EXPECT_TRUE(window->closed());
    EXPECT_EQ(window->modalResult(), ui::ModalResult::Ok);
}

// A tie at the cut: shown undecided with Apply off, then decided each way in the window; the
// director's choice is asked team by team and may be cancelled.
TEST_F(AdvanceTeamsTest, ATieAtTheCutIsDecidedInTheWindow) {
    const struct {
        const char* button;
        std::deque<std::optional<int32_t>> choices;
        const char* decided;
        int32_t third; // the team that goes to Championship
    } decisions[] = {
        {"DecideHeadToHead", {}, "decided by head-to-head", Cedar},
        {"DecideNextFigure", {}, "decided by the next figure of the order", Dogwood},
        {"DecideByChoice", {1}, "decided by the director", Dogwood},
    };
    for (const auto& d : decisions) {
        SCOPED_TRACE(d.button);
        t = makeWorkedPrelims();
        t.advanceRules = kPlaces;
        openWithTie();
        services.steps.clear();
        EXPECT_EQ(e("AdvanceTies").items(), Strings{std::string(kTie) + " (not decided)"});
        EXPECT_EQ(e("AdvanceTies").selectedIndex(), 0);
        EXPECT_EQ(
            rowOf("Cedar"),
            (Row{{"Pool A", "3", "Cedar", "tied: not decided", rowOf("Cedar").cells[4]}, true}));
        EXPECT_FALSE(e("ApplyAdvance").enabled());
        EXPECT_EQ(e("AdvanceState").caption(),
                  "Decide every tie at a cut line, then Apply fills the pools of Playoffs.");

        services.choices = d.choices;
        click(d.button);
        EXPECT_EQ(e("AdvanceTies").items(), Strings{std::string(kTie) + " (" + d.decided + ")"});
        EXPECT_FALSE(rowOf("Cedar").tied);
        click("ApplyAdvance");
        EXPECT_TRUE(inChampionship(d.third));
        EXPECT_FALSE(inChampionship(d.third == Cedar ? Dogwood : Cedar));
        EXPECT_EQ(services.steps, Strings{"Advance Teams to Playoffs"});
    }
    EXPECT_EQ(services.choiceQuestions, (std::vector<ScriptedServices::Message>{
                                            {"Which team is ahead?", "Director's Choice"}}));
    EXPECT_EQ(services.choiceItems, std::vector<Strings>{(Strings{"Cedar", "Dogwood"})});
}

TEST_F(AdvanceTeamsTest, TheDirectorsChoiceCancelledDecidesNothing) {
    openWithTie();
    click("DecideByChoice"); // no answer: Cancel
    EXPECT_EQ(window->plan().ties[0].decision, TieDecision::Unresolved);
    EXPECT_EQ(e("AdvanceTies").items(), Strings{std::string(kTie) + " (not decided)"});
    EXPECT_TRUE(services.steps.empty());
    EXPECT_TRUE(services.messages.empty());
}

// A way that cannot separate the tied teams says why, and leaves the tie undecided: the
// third-placed teams of the wildcard rule, Cedar and Ivy, never met and are alike.
TEST_F(AdvanceTeamsTest, AWayThatCannotSeparateTheTeamsSaysWhy) {
    t.advanceRules = {{1, 1, 2, 1, 0}, {1, 3, 3, 1, 1}, {1, 3, 6, 0, 0}};
    open();
    ASSERT_EQ(e("AdvanceTies").items().size(), 1u);
    click("DecideHeadToHead");
    EXPECT_EQ(services.messages,
              (std::vector<ScriptedServices::Message>{
                  {"Head-to-head does not separate Cedar and Ivy: their games among them are "
                   "split or were not played.",
                   "Advance Teams"}}));
    EXPECT_EQ(services.messageIcons, std::vector<MessageIcon>{MessageIcon::Information});
    EXPECT_EQ(window->plan().ties[0].decision, TieDecision::Unresolved);
    EXPECT_FALSE(e("ApplyAdvance").enabled());
}

// Scheduling a tiebreaker game asks its round (the prelims' last round offered) and is a
// step of its own; the tie waits for the game.
TEST_F(AdvanceTeamsTest, ATiebreakerGameIsScheduledInTheRoundTyped) {
    openWithTie();
    click("ScheduleTiebreaker"); // no answer: Cancel
    EXPECT_TRUE(t.scheduledGames.empty());
    services.numbers = {9};
    click("ScheduleTiebreaker");
    const ScriptedServices::NumberQuestion question{
        "The round of the tiebreaker game:", "Schedule Tiebreaker", 5, 0, 99999};
    EXPECT_EQ(services.numberQuestions,
              (std::vector<ScriptedServices::NumberQuestion>{question, question}));
    EXPECT_EQ(t.scheduledGames, (std::vector<ScheduledGame>{{9, "", Cedar, Dogwood, true}}));
    EXPECT_EQ(services.steps, Strings{"Schedule Tiebreaker in Round 9"});
    EXPECT_EQ(services.messages,
              (std::vector<ScriptedServices::Message>{
                  {"The tiebreaker game is scheduled in round 9: Game Entry offers it by its "
                   "round. Once it is played, Advance Teams decides the tie by it.",
                   "Advance Teams"}}));
    EXPECT_EQ(
        e("AdvanceTies").items(),
        Strings{std::string(kTie) + " (not decided; a tiebreaker game is scheduled in round 9)"});
    EXPECT_FALSE(e("ApplyAdvance").enabled());
}

// A plan the tournament no longer gives (a game changed under the window) is refused, and
// the window makes it again.
TEST_F(AdvanceTeamsTest, ApplyRefusesAPlanTheTournamentNoLongerGives) {
    open();
    ASSERT_TRUE(e("ApplyAdvance").enabled());
    makeCutTie(t);
    click("ApplyAdvance");
    EXPECT_EQ(services.messages,
              (std::vector<ScriptedServices::Message>{
                  {"The standings or the rules have changed since the plan was made; make it "
                   "again.",
                   "Advance Teams"}}));
    EXPECT_EQ(services.messageIcons, std::vector<MessageIcon>{MessageIcon::Warning});
    EXPECT_FALSE(window->closed());
    EXPECT_TRUE(services.steps.empty());
    EXPECT_TRUE(t.phases[1].pools[1].teams.empty());
    EXPECT_EQ(e("AdvanceTies").items().size(), 1u); // the plan made again holds the tie
    EXPECT_FALSE(e("ApplyAdvance").enabled());
}

} // namespace
} // namespace velk::testing
