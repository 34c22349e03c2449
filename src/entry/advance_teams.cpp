/*
 * Previews how the teams of one phase move into the next, lets the director settle ties at the cut
 * lines, and then fills the pools. makePlan() builds m_plan from the tournament and the chosen
 * phase, and showPlan() derives the preview rows, tie list, button states and status text from it.
 * Decisions change m_plan and call showPlan() again, whereas scheduling a tiebreaker changes the
 * tournament and so makes a new plan. apply() goes ahead once the plan is resolved, reports the
 * change and closes the window.
 */
#include "entry/advance_teams.h"

#include "model/byte_text.h"
#include "model/number_text.h"
#include "model/phases.h"
#include "schedule/tiebreaker_games.h"

#include <algorithm>

namespace velk {

using ui::ElementKind;

namespace {

constexpr const char* kCaption = "Advance Teams";
// Names of the buttons that act on the selected tie; enableTieButtons() looks them up by these
// strings, so they must match those given in the constructor.
constexpr const char* kTieButtons[] = {"DecideHeadToHead", "DecideNextFigure", "DecideByChoice",
                                       "ScheduleTiebreaker"};
constexpr int32_t kRoundBoxLimit = 99999;

// An unresolved tie leaves the switch and is worded below it, where a tiebreaker round above 0 is
// mentioned: round 9 gives "not decided; a tiebreaker game is scheduled in round 9".
std::string decisionText(const CutTie& tie) {
    switch (tie.decision) {
    case TieDecision::HeadToHead:
        return "decided by head-to-head";
    case TieDecision::NextFigure:
        return "decided by the next figure of the order";
    case TieDecision::DirectorsChoice:
        return "decided by the director";
    case TieDecision::TiebreakerGame:
        return "decided by a tiebreaker game";
    case TieDecision::Unresolved:
        break;
    }
    if (tie.tiebreakerRound > 0)
        return "not decided; a tiebreaker game is scheduled in round " +
               formatInt(tie.tiebreakerRound);
    return "not decided";
}

// Why a plan has no rows, in the words of what is missing and where to add it.
std::string whyNothingAdvances(const Tournament& t, int32_t phase, const std::string& error) {
    // Needs a phase of at least 1, since the phase before it is read too. The checks run from the
    // most basic cause to the most specific: no rules, an error from the plan, pools without
    // teams, and last no games or no records.
    const std::string& name = t.phases[size_t(phase)].name;
    const Phase& before = t.phases[size_t(phase) - 1];
    const bool ruled = std::any_of(t.advanceRules.begin(), t.advanceRules.end(),
                                   [phase](const AdvanceRule& r) { return r.phase == phase; });
    if (!ruled)
        return name + " has no advancement rules yet, so nothing says which places of " +
               before.name + " go to which pool. Phases > New from Format... sets up phases "
               "with their rules, and velk-cli rule add adds one to a file (velk-cli help "
               "rule). Without rules, put the teams in the pools of " + name +
               " by hand in the Phases window (Phases > Phases...).";
    if (!error.empty()) return error; // as velk-cli advance says it
    // A game belongs to the earlier phase by its round number, with both the first and the last
    // round included.
    const bool played = std::any_of(t.games.begin(), t.games.end(), [&](const GameStats& g) {
        return g.round >= before.firstRound && g.round <= before.lastRound;
    });
    if (!before.pools.empty())
        return "The pools of " + before.name + " hold no teams yet: put its teams in its pools "
               "in the Phases window (Phases > Phases...), or make the pools from the divisions "
               "(Phases > Pools from Divisions).";
    return played ? before.name + " has no team with a record in its standings yet."
                  : "No game of " + before.name + " (rounds " + formatInt(before.firstRound) +
                        " to " + formatInt(before.lastRound) + ") is stored yet.";
}

} // namespace

// The tournament and the services are kept as references, so both must outlive the window.
TAdvanceTeams::TAdvanceTeams(Tournament& tournament, Services& services)
    : ui::Form(kCaption), m_t(tournament), m_services(services) {
    // Every phase after the first can be filled from the one before it; the first of them
    // with advancement rules is offered first.
    ui::Element& phases = add(ElementKind::DropDownList, "AdvancePhase");
    // A row of the list, not a phase number: row 0 is phase 1. If only phase 2 has rules, offered
    // becomes 1, and makePlan() adds the 1 back. It stays -1 without rules, and then the first row
    // is selected.
    int offered = -1;
    for (size_t i = 1; i < m_t.phases.size(); ++i) {
        phases.addItem(displayUtf8(m_t.phases[i].name) + " (from " +
                       displayUtf8(m_t.phases[i - 1].name) + ")");
        const bool ruled = std::any_of(m_t.advanceRules.begin(), m_t.advanceRules.end(),
                                       [i](const AdvanceRule& r) { return r.phase == int32_t(i); });
        if (ruled && offered < 0) offered = int(i) - 1;
    }
    phases.select(offered >= 0 ? offered : 0);
    phases.onChoose = [this] { makePlan(); };
    add(ElementKind::ListBox, "AdvanceTies").onChoose = [this] { enableTieButtons(); };
    add(ElementKind::Button, "DecideHeadToHead", {}, "&Head-to-Head").onClick = [this] {
        decide(TieDecision::HeadToHead);
    };
    add(ElementKind::Button, "DecideNextFigure", {}, "&Next Figure").onClick = [this] {
        decide(TieDecision::NextFigure);
    };
    add(ElementKind::Button, "DecideByChoice", {}, "&Director's Choice...").onClick = [this] {
        decideByChoice();
    };
    add(ElementKind::Button, "ScheduleTiebreaker", {}, "&Schedule Tiebreaker...").onClick = [this] {
        scheduleTiebreakerGame();
    };
    add(ElementKind::Label, "AdvanceState");
    add(ElementKind::Button, "ApplyAdvance", {}, "&Apply").onClick = [this] { apply(); };
    // Comes last because showPlan() looks up the controls by name, so they must exist by now.
    makePlan();
}

void TAdvanceTeams::makePlan() {
    const int chosen = element("AdvancePhase").selectedIndex();
    const int32_t phase = chosen >= 0 ? int32_t(chosen) + 1 : -1;
    // The new plan comes from the tournament alone, so decisions held only in the old m_plan are
    // not carried over. Without a chosen phase the plan is a default one, which showPlan() reports
    // as nothing to fill.
    m_plan = phase > 0 ? planAdvance(m_t, phase) : AdvancePlan{};
    showPlan();
}

// Returns -1 unless the selected row is a tie of the current plan, so callers can index
// m_plan.ties with any other result.
int TAdvanceTeams::currentTie() const {
    const int row = element("AdvanceTies").selectedIndex();
    return row >= 0 && size_t(row) < m_plan.ties.size() ? row : -1;
}

// Gives an empty name for an unknown phase or pool instead of reading past the end.
std::string TAdvanceTeams::poolName(int32_t phase, int32_t pool) const {
    if (!hasPhase(m_t, phase) || pool < 0) return {};
    const std::vector<PhasePool>& pools = m_t.phases[size_t(phase)].pools;
    return size_t(pool) < pools.size() ? pools[size_t(pool)].name : std::string();
}

void TAdvanceTeams::showPlan() {
    const int32_t phase = m_plan.phase;
    m_preview.clear();
    for (const AdvanceRow& row : m_plan.rows) {
        // An undecided tie takes precedence over toPool, so a provisional target pool is not shown
        // as if it were settled.
        const bool tied = row.tie >= 0 && size_t(row.tie) < m_plan.ties.size() &&
                          m_plan.ties[size_t(row.tie)].decision == TieDecision::Unresolved;
        m_preview.push_back(
            {{poolName(phase - 1, row.fromPool), formatInt(row.place), m_t.teamName(row.team),
              tied              ? std::string("tied: not decided")
              : row.toPool >= 0 ? poolName(phase, row.toPool)
                                : std::string("(none)"),
              row.reason},
             tied});
    }
    // The constructor's own makePlan() runs before a view can set this callback, so a view has to
    // read preview() once by itself.
    if (onPreviewChanged) onPreviewChanged();

    ui::Element& ties = element("AdvanceTies");
    // Read before setItems replaces the rows, to keep the director's place in the list after a
    // decision.
    const int keep = ties.selectedIndex();
    std::vector<std::string> items;
    for (const CutTie& tie : m_plan.ties)
        items.push_back(displayUtf8(tie.description) + " (" + decisionText(tie) + ")");
    ties.setItems(std::move(items));
    // Clamping turns -1 (nothing selected) into the first tie, and a kept row 3 into row 1 when
    // two ties remain.
    if (!m_plan.ties.empty()) ties.select(std::clamp(keep, 0, int(m_plan.ties.size()) - 1));
    enableTieButtons();

    element("ApplyAdvance").setEnabled(phase > 0 && !m_plan.rows.empty() && m_plan.resolved());
    ui::Element& state = element("AdvanceState");
    // The order of these tests matters: whyNothingAdvances() needs a phase above 0, and a plan
    // with an error or without rows must be explained before its ties are mentioned.
    if (phase <= 0)
        state.setCaption("This tournament has no phase after another to fill. Add the phases "
                         "in the Phases window.");
    else if (!m_plan.error.empty() || m_plan.rows.empty())
        state.setCaption(whyNothingAdvances(m_t, phase, m_plan.error));
    else if (!m_plan.resolved())
        state.setCaption("Decide every tie at a cut line, then Apply fills the pools of " +
                         m_t.phases[size_t(phase)].name + ".");
    else
        state.setCaption("Apply fills the pools of " + m_t.phases[size_t(phase)].name +
                         " as shown, in one step that Edit > Undo takes back.");
}

void TAdvanceTeams::enableTieButtons() {
    const bool chosen = currentTie() >= 0;
    for (const char* name : kTieButtons)
        element(name).setEnabled(chosen);
}

void TAdvanceTeams::decide(TieDecision how) {
    const int tie = currentTie();
    if (tie < 0) return;
    // A decision can be refused, for which the reason is shown. Either way the same plan is shown
    // again, not a new one, so decisions on other ties stay.
    if (const Status decided = decideTie(m_t, m_plan, size_t(tie), how); !decided.ok())
        m_services.showMessage(decided.error, kCaption, MessageIcon::Information);
    showPlan();
}

void TAdvanceTeams::decideByChoice() {
    const int tie = currentTie();
    if (tie < 0) return;
    std::vector<int32_t> left = m_plan.ties[size_t(tie)].teams;
    std::vector<int32_t> order;
    // Asks until one team is left, which needs no question. With teams 4, 7, 9, picking row 1 and
    // then row 0 gives the order 7, 4, and 9 is added after the loop.
    while (left.size() > 1) {
        std::vector<std::string> names;
        for (const int32_t team : left)
            names.push_back(m_t.teamName(team));
        const std::optional<int32_t> pick =
            m_services.chooseItem(order.empty() ? "Which team is ahead?" : "Which team is next?",
                                  "Director's Choice", names, 0);
        // Stopping partway leaves the plan as it was, because the picks so far are only in the
        // local order.
        if (!pick || *pick < 0 || size_t(*pick) >= left.size()) return;
        const auto at = left.begin() + *pick;
        // Copied before the erase, which invalidates the iterator.
        order.push_back(*at);
        left.erase(at);
    }
    order.push_back(left.front());
    if (const Status decided =
            decideTie(m_t, m_plan, size_t(tie), TieDecision::DirectorsChoice, order);
        !decided.ok())
        m_services.showMessage(decided.error, kCaption, MessageIcon::Information);
    showPlan();
}

void TAdvanceTeams::scheduleTiebreakerGame() {
    const int tie = currentTie();
    const int32_t phase = m_plan.phase;
    // The round offered comes from the finished phase, the one before the phase being filled, so
    // that one must exist.
    if (tie < 0 || !hasPhase(m_t, phase - 1)) return;
    const Phase& finished = m_t.phases[size_t(phase - 1)];
    const std::optional<int32_t> round =
        m_services.askNumber("The round of the tiebreaker game:", "Schedule Tiebreaker",
                             finished.lastRound, 0, kRoundBoxLimit);
    if (!round) return;
    scheduleTiebreaker(m_t, m_plan, size_t(tie), *round);
    // Reported right after the schedule changes and apart from Apply, so the game remains even if
    // the window is then closed without applying.
    m_services.tournamentChanged("Schedule Tiebreaker in Round " + std::to_string(*round));
    m_services.showMessage("The tiebreaker game is scheduled in round " + formatInt(*round) +
                               ": Game Entry offers it by its round. Once it is played, Advance "
                               "Teams decides the tie by it.",
                           kCaption, MessageIcon::Information);
    // The tournament has changed, so the plan is made again from it.
    makePlan();
}

void TAdvanceTeams::apply() {
    // Repeats the condition of the button because apply() is public and can be called without it.
    if (!m_plan.resolved()) return;
    const std::string name =
        hasPhase(m_t, m_plan.phase) ? m_t.phases[size_t(m_plan.phase)].name : "";
    // On failure nothing is reported as changed and the window stays open with a fresh plan, so
    // the director can decide again from the tournament's current state.
    if (const Status applied = applyAdvance(m_t, m_plan); !applied.ok()) {
        m_services.showMessage(applied.error, kCaption, MessageIcon::Warning);
        makePlan();
        return;
    }
    m_services.tournamentChanged("Advance Teams to " + name);
    close(ui::ModalResult::Ok);
}

} // namespace velk
