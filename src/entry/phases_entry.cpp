/*
 * Lets the user edit the phases and pools of a tournament, with the teams placed in them. The
 * selection is a row of the phase list plus m_pool and m_teams; m_pools holds what a tree outside
 * this class shows, which hears of changes through onTreeChanged and reports choices through
 * treeChosen. Handlers check the selection, then pass a step name and a change to edit(), which
 * applies it, reports it and refreshes everything shown. Filling the pools clears the pool and
 * team selection, so it is saved before and chosen again after. While m_filling is set, changes to
 * the fields come from the code and are not taken as edits.
 */
#include "entry/phases_entry.h"

#include "files/lines.h"
#include "model/byte_text.h"
#include "model/number_text.h"
#include "model/phase_edits.h"
#include "model/phases.h"
#include "stats/phase_standings.h"
#include "stats/team_statistics.h"

#include <algorithm>
#include <map>

namespace velk {

using ui::ElementKind;

namespace {

constexpr const char* kCaption = "Phases";
// The kinds in the order PhaseKind numbers them.
const std::vector<std::string> kKindCaptions = {"Prelims", "Playoffs", "Finals", "Tiebreakers"};
constexpr int32_t kRoundBoxLimit = 99999;

// A name as typed, without the spaces around it.
std::string trimmed(const std::string& text) {
    constexpr const char* kSpaces = " \t\n\v\f\r";
    const size_t first = text.find_first_not_of(kSpaces);
    // A text of spaces alone comes back empty, which both rename methods treat as no name. It has
    // to leave here, since substr throws when given npos as its start.
    if (first == std::string::npos) return {};
    // For two spaces, "Pool A" and one space, the first kept index is 2 and the last 7, so 7 - 2 +
    // 1 = 6 characters remain.
    return text.substr(first, text.find_last_not_of(kSpaces) - first + 1);
}

// Whether a name typed is the one a phase or pool has, however its bytes are shown.
bool sameName(const std::string& typed, const std::string& name) {
    // Without the second comparison, a name handed back in its displayed form would count as a
    // rename and replace the stored bytes.
    return typed == name || typed == displayUtf8(name);
}

// Rounds 4 to 4 read "round 4", and 1 to 5 read "rounds 1-5".
std::string roundsText(const Phase& p) {
    return p.firstRound == p.lastRound
               ? "round " + formatInt(p.firstRound)
               : "rounds " + formatInt(p.firstRound) + "-" + formatInt(p.lastRound);
}

} // namespace

// The handlers capture this, so the form has to stay at one address while its elements live.
// refresh() comes last because it looks up by name the elements added before it.
TPhasesEntry::TPhasesEntry(Tournament& tournament, Services& services)
    : ui::Form(kCaption), m_t(tournament), m_services(services) {
    add(ElementKind::ListBox, "PhaseList").onChoose = [this] { showPhase(); };
    add(ElementKind::Button, "AddPhase", {}, "&Add Phase").onClick = [this] { addPhase(); };
    add(ElementKind::Button, "DeletePhase", {}, "&Delete Phase").onClick = [this] {
        deletePhase();
    };
    add(ElementKind::Button, "PhaseUp", {}, "Move &Up").onClick = [this] { movePhaseBy(-1); };
    add(ElementKind::Button, "PhaseDown", {}, "Move Dow&n").onClick = [this] { movePhaseBy(1); };
    add(ElementKind::Panel, "PhaseBox");
    ui::Element& name = add(ElementKind::Edit, "PhaseName", "PhaseBox");
    // Once set, the flag stays until renamePhase handles the text or showPhaseFields replaces it.
    // Changes during filling do not set it.
    name.onChange = [this] { m_nameTyped = m_nameTyped || !m_filling; };
    name.onExit = [this] { renamePhase(); };
    ui::Element& kind = add(ElementKind::DropDownList, "PhaseKind", "PhaseBox");
    kind.setItems(kKindCaptions);
    kind.onChoose = [this] { setKind(); };
    // Both boxes share one handler, which reads the two rounds together whichever box was left.
    for (const char* rounds : {"FirstRound", "LastRound"}) {
        ui::Element& box = add(ElementKind::SpinEdit, rounds, "PhaseBox");
        box.setBounds(0, kRoundBoxLimit);
        box.onExit = [this] { setRounds(); };
    }
    add(ElementKind::CheckBox, "CarryOver", "PhaseBox",
        "&Carry over earlier games between teams of one pool")
        .onClick = [this] { setCarryOver(); };
    add(ElementKind::Button, "AddPool", "PhaseBox", "Add &Pool").onClick = [this] { addPool(); };
    add(ElementKind::Button, "RenamePool", "PhaseBox", "&Rename Pool").onClick = [this] {
        // This only asks for the name to be edited; the tournament changes in renamePool.
        if (m_pool >= 0 && onEditPoolName) onEditPoolName(m_pool);
    };
    add(ElementKind::Button, "DeletePool", "PhaseBox", "D&elete Pool").onClick = [this] {
        deletePool();
    };
    add(ElementKind::Button, "PoolUp", "PhaseBox", "Pool Hi&gher").onClick = [this] {
        movePoolBy(-1);
    };
    add(ElementKind::Button, "PoolDown", "PhaseBox", "Pool Lo&wer").onClick = [this] {
        movePoolBy(1);
    };
    add(ElementKind::DropDownList, "MoveTarget", "PhaseBox");
    add(ElementKind::Button, "MoveTeam", "PhaseBox", "Mo&ve").onClick = [this] {
        moveTeams(m_teams, moveTarget());
    };
    add(ElementKind::CheckBox, "TiebreakersInRecords", {},
        "Tie&breaker games count in the team records")
        .onClick = [this] { setTiebreakersInRecords(); };
    add(ElementKind::Label, "PhaseProblems");
    refresh();
}

std::string TPhasesEntry::phaseName(int32_t phase) const {
    return hasPhase(m_t, phase) ? m_t.phases[size_t(phase)].name : "";
}

// A negative index reads "no pool", which lets moveTeams name its target in the step text without
// a special case. An index past the last pool gives an empty name.
std::string TPhasesEntry::poolName(int32_t pool) const {
    const int32_t phase = currentPhase();
    if (phase < 0 || pool < 0) return "no pool";
    const std::vector<PhasePool>& pools = m_t.phases[size_t(phase)].pools;
    return size_t(pool) < pools.size() ? pools[size_t(pool)].name : "";
}

// A list row is the phase's index, as refresh lists the phases in order. The row can be out of
// date between a change and the refill of the list, so it is checked against the phases
// themselves.
int32_t TPhasesEntry::currentPhase() const {
    const int row = element("PhaseList").selectedIndex();
    return row >= 0 && size_t(row) < m_t.phases.size() ? int32_t(row) : -1;
}

// Takes the same path as a click in the list, so the pool and team selection is dropped.
void TPhasesEntry::choosePhase(int32_t phase) {
    element("PhaseList").select(phase);
    showPhase();
}

// Brings everything shown in line with the tournament while keeping the selection where it still
// applies. The three copies are taken first because fillPools clears m_pool and m_teams.
void TPhasesEntry::refresh() {
    const int32_t phase = currentPhase();
    const int32_t pool = m_pool;
    const std::vector<int32_t> teams = m_teams;
    std::vector<std::string> items;
    for (const Phase& p : m_t.phases)
        items.push_back(displayUtf8(p.name) + " (" + roundsText(p) + ")");
    ui::Element& list = element("PhaseList");
    if (list.items() != items) list.setItems(std::move(items));
    const int32_t count = int32_t(m_t.phases.size());
    // With row 1 of three phases deleted, row 1 stays and shows the phase that followed. With row
    // 2 deleted, currentPhase found only two phases and gave -1, so the first is chosen.
    list.select(count == 0 ? -1 : std::clamp(phase < 0 ? 0 : phase, 0, count - 1));
    showPhaseFields();
    fillPools();
    // Selected teams take precedence: chooseTeams finds the pool they are in now, which may differ
    // from the saved one. A pool alone is kept by index, and only if the phase still has that
    // index.
    if (!teams.empty()) {
        chooseTeams(teams);
    } else if (pool >= 0 && std::any_of(m_pools.begin(), m_pools.end(),
                                        [pool](const PoolShown& p) { return p.pool == pool; })) {
        m_pool = pool;
    }
    m_filling = true;
    element("TiebreakersInRecords").setChecked(m_t.format.tiebreakersInRecords != 0);
    m_filling = false;
    const std::vector<std::string> problems = phaseProblems(m_t);
    std::string text;
    for (const std::string& problem : problems)
        text += (text.empty() ? "" : "\n") + problem;
    ui::Element& shown = element("PhaseProblems");
    shown.setCaption(text);
    shown.setVisible(!problems.empty());
    enableButtons();
    treeChanged();
}

// Used when only the choice of phase changes. Unlike refresh, it keeps no pool or team selection,
// as that belonged to the phase shown before.
void TPhasesEntry::showPhase() {
    showPhaseFields();
    fillPools();
    enableButtons();
    treeChanged();
}

void TPhasesEntry::showPhaseFields() {
    const int32_t phase = currentPhase();
    element("PhaseBox").setEnabled(phase >= 0);
    // With no phase chosen, the disabled box shows the values of a default Phase.
    const Phase shownPhase = phase >= 0 ? m_t.phases[size_t(phase)] : Phase{};
    m_filling = true;
    // A name being typed is not overwritten by a refresh from elsewhere.
    if (!(focused() == "PhaseName" && m_nameTyped)) {
        element("PhaseName").setText(shownPhase.name);
        m_nameTyped = false;
    }
    // A kind outside the four captions shows as the nearest one, so 7 selects row 3. The stored
    // kind is not touched.
    element("PhaseKind").select(std::clamp(int(shownPhase.kind), 0, int(kKindCaptions.size()) - 1));
    element("FirstRound").setText(formatInt(shownPhase.firstRound));
    element("LastRound").setText(formatInt(shownPhase.lastRound));
    element("CarryOver").setChecked(shownPhase.carryOver);
    m_filling = false;
}

// Rebuilds m_pools for the current phase and leaves nothing selected; callers choose again
// afterwards. With no phase, m_pools stays empty.
void TPhasesEntry::fillPools() {
    m_pools.clear();
    m_pool = kNoPool;
    m_teams.clear();
    const int32_t phase = currentPhase();
    if (phase >= 0) {
        const Phase& p = m_t.phases[size_t(phase)];
        std::map<int32_t, std::string> records;
        for (const PoolStandings& table : computePhaseStandings(m_t, phase))
            for (const Standings& s : table.standings)
                records[s.teamIndex] = winLossText(s);
        // A team missing from the standings gets an empty record, because operator[] on the map
        // adds one.
        auto teamShown = [&](int32_t team) {
            return PoolTeam{team, m_t.teamName(team), records[team]};
        };
        std::vector<bool> placed(m_t.teams.size(), false);
        for (size_t k = 0; k < p.pools.size(); ++k) {
            // The reference lasts only until the next emplace_back on m_pools, so nothing may be
            // added there while this pool's teams are filled in.
            PoolShown& shown = m_pools.emplace_back(PoolShown{
                int32_t(k), p.pools[k].name, "position " + formatInt(p.pools[k].position), {}});
            for (const int32_t team : p.pools[k].teams) {
                if (!m_t.hasTeam(team)) continue;
                placed[size_t(team)] = true;
                shown.teams.push_back(teamShown(team));
            }
        }
        // This entry is there even when each team has a pool, so the tree keeps a place for teams
        // without one.
        PoolShown& none = m_pools.emplace_back(PoolShown{kNoPool, "Teams in no pool", "", {}});
        for (size_t team = 0; team < placed.size(); ++team)
            if (!placed[team]) none.teams.push_back(teamShown(int32_t(team)));
    }
    fillMoveTargets();
}

// The last entry stands for no pool. With two pools there are three entries: row 1 gives pool 1,
// since 1 + 1 < 3, and row 2 gives kNoPool. No selection also gives kNoPool.
int32_t TPhasesEntry::moveTarget() const {
    const ui::Element& target = element("MoveTarget");
    const int at = target.selectedIndex();
    return at < 0 || size_t(at) + 1 >= target.items().size() ? kNoPool : int32_t(at);
}

void TPhasesEntry::fillMoveTargets() {
    ui::Element& target = element("MoveTarget");
    // Kept apart from the target because moveTarget answers kNoPool both for no selection and for
    // "(no pool)". Both are read before setItems, while the old entries still give the row its
    // meaning.
    const bool chosen = target.selectedIndex() >= 0;
    const int32_t pool = moveTarget();
    std::vector<std::string> items;
    const int32_t phase = currentPhase();
    if (phase >= 0)
        for (const PhasePool& p : m_t.phases[size_t(phase)].pools)
            items.push_back(p.name);
    items.emplace_back("(no pool)");
    // The pool chosen stays chosen while the phase has it; else the first entry is.
    const int32_t pools = int32_t(items.size()) - 1;
    // With two pools left, "(no pool)" selects row 2, pool 1 stays at row 1, and a former pool 2
    // falls back to row 0.
    const int at = !chosen ? 0 : pool == kNoPool ? pools : pool < pools ? pool : 0;
    target.setItems(std::move(items));
    target.select(at);
}

// Searches m_pools, so fillPools must have run for the current phase. Teams not shown drop out,
// the rest take the order shown, and m_pool becomes the pool of the first. The argument must not
// be m_teams itself, which is cleared at the start; refresh passes a copy.
void TPhasesEntry::chooseTeams(const std::vector<int32_t>& teams) {
    m_teams.clear();
    m_pool = kNoPool;
    for (const PoolShown& pool : m_pools)
        for (const PoolTeam& shown : pool.teams) {
            if (std::find(teams.begin(), teams.end(), shown.team) == teams.end()) continue;
            if (m_teams.empty()) m_pool = pool.pool;
            m_teams.push_back(shown.team);
        }
}

void TPhasesEntry::selectTeams(const std::vector<int32_t>& teams) {
    chooseTeams(teams);
    enableButtons();
    treeChanged();
}

void TPhasesEntry::choosePool(int32_t pool) {
    m_pool = pool;
    m_teams.clear();
    enableButtons();
    treeChanged();
}

// Does not call treeChanged, as the choice came from the tree and would only be sent back to it.
void TPhasesEntry::treeChosen(int32_t pool, std::vector<int32_t> teams) {
    m_pool = pool >= 0 ? pool : kNoPool;
    m_teams = std::move(teams);
    enableButtons();
}

void TPhasesEntry::treeChanged() {
    if (onTreeChanged) onTreeChanged();
}

// Has to run after each change of the phase, m_pool or m_teams, since the buttons do not follow
// these by themselves.
void TPhasesEntry::enableButtons() {
    const int32_t phase = currentPhase();
    const int32_t count = int32_t(m_t.phases.size());
    element("DeletePhase").setEnabled(phase >= 0);
    element("PhaseUp").setEnabled(phase > 0);
    element("PhaseDown").setEnabled(phase >= 0 && phase + 1 < count);
    const int32_t pools = phase >= 0 ? int32_t(m_t.phases[size_t(phase)].pools.size()) : 0;
    element("AddPool").setEnabled(phase >= 0);
    for (const char* name : {"RenamePool", "DeletePool"})
        element(name).setEnabled(m_pool >= 0);
    // The first pool has nowhere higher to go, so index 0 leaves this button disabled.
    element("PoolUp").setEnabled(m_pool > 0);
    element("PoolDown").setEnabled(m_pool >= 0 && m_pool + 1 < pools);
    element("MoveTeam").setEnabled(!m_teams.empty());
}

// The step text is built before the change runs, so it can carry the old name. The refresh keeps
// the old selection, so a caller wanting another one must choose it after this returns. References
// into the phases or pools should not be used past the change.
void TPhasesEntry::edit(const std::string& step, const std::function<void()>& change) {
    change();
    m_services.tournamentChanged(step);
    refresh();
}

bool TPhasesEntry::fitsTheFile(const std::string& name) {
    const Status fits = fitsALine(name);
    if (fits.ok()) return true;
    m_services.showMessage(fits.error + ".", kCaption, MessageIcon::Warning);
    return false;
}

void TPhasesEntry::addPhase() {
    const std::string name =
        m_t.phases.empty() ? "Prelims" : "Phase " + formatInt(int64_t(m_t.phases.size()) + 1);
    const PhaseKind kind = m_t.phases.empty() ? PhaseKind::Prelims : PhaseKind::Playoffs;
    int32_t added = -1;
    edit("Add Phase " + name, [&] { added = appendPhase(m_t, name, kind); });
    // The refresh inside edit kept the row selected before, so the new phase is chosen only now.
    choosePhase(added);
}

void TPhasesEntry::deletePhase() {
    const int32_t phase = currentPhase();
    if (phase < 0) return;
    const std::string name = phaseName(phase);
    if (!m_services.askOkCancel("Delete phase " + name + "? Its pools go with it; its games stay.",
                                "Delete Phase", DefaultButton::Cancel))
        return;
    edit("Delete Phase " + name, [&] { removePhase(m_t, phase); });
}

void TPhasesEntry::movePhaseBy(int delta) {
    const int32_t phase = currentPhase();
    const int32_t to = phase + delta;
    // The phase is tested as well as the target: with none chosen, -1 + 1 gives 0, which would
    // pass as a valid target.
    if (phase < 0 || to < 0 || size_t(to) >= m_t.phases.size()) return;
    edit("Move Phase " + phaseName(phase), [&] { movePhase(m_t, phase, to); });
    // The old row now holds the neighbour, so the selection follows the moved phase.
    choosePhase(to);
}

void TPhasesEntry::renamePhase() {
    const int32_t phase = currentPhase();
    if (m_filling || phase < 0) return;
    ui::Element& box = element("PhaseName");
    const std::string name = trimmed(box.text());
    // Cleared before the edit so that the refresh may write the stored name into the box even if
    // it still has the focus.
    m_nameTyped = false;
    const std::string old = phaseName(phase);
    // fitsTheFile comes last because it shows a message; an empty or unchanged name is put back
    // silently.
    if (name.empty() || sameName(name, old) || !fitsTheFile(name)) {
        m_filling = true;
        box.setText(old); // a phase keeps a name
        m_filling = false;
        return;
    }
    edit("Rename Phase " + old, [&] { m_t.phases[size_t(phase)].name = name; });
}

void TPhasesEntry::setKind() {
    const int32_t phase = currentPhase();
    const int kind = element("PhaseKind").selectedIndex();
    // Choosing the kind the phase already has records no step.
    if (m_filling || phase < 0 || kind < 0 || int(m_t.phases[size_t(phase)].kind) == kind) return;
    edit("Kind of Phase " + phaseName(phase),
         [&] { m_t.phases[size_t(phase)].kind = PhaseKind(kind); });
}

void TPhasesEntry::setRounds() {
    const int32_t phase = currentPhase();
    if (m_filling || phase < 0) return;
    const Phase& p = m_t.phases[size_t(phase)];
    const int32_t first = readInt(element("FirstRound").text(), p.firstRound);
    const int32_t last = readInt(element("LastRound").text(), p.lastRound);
    // Leaving a box without a change records no step.
    if (p.firstRound == first && p.lastRound == last) return;
    edit("Rounds of Phase " + p.name, [&] { setPhaseRounds(m_t, phase, first, last); });
}

void TPhasesEntry::setCarryOver() {
    const int32_t phase = currentPhase();
    if (m_filling || phase < 0) return;
    const bool on = element("CarryOver").checked();
    // The velk:: is needed: inside the class, the plain name finds this method, not the function
    // that changes the tournament.
    edit((on ? "Carry Over into Phase " : "No Carry Over into Phase ") + phaseName(phase),
         [&] { velk::setCarryOver(m_t, phase, on); });
}

void TPhasesEntry::setTiebreakersInRecords() {
    if (m_filling) return;
    const bool on = element("TiebreakersInRecords").checked();
    edit(on ? "Count Tiebreakers in Team Records" : "Leave Tiebreakers out of Team Records",
         [&] { m_t.format.tiebreakersInRecords = on ? 1 : 0; });
}

void TPhasesEntry::addPool() {
    const int32_t phase = currentPhase();
    if (phase < 0) return;
    const std::string name =
        "Pool " + formatInt(int64_t(m_t.phases[size_t(phase)].pools.size()) + 1);
    int32_t added = -1;
    edit("Add Pool " + name, [&] { added = appendPool(m_t, phase, name); });
    if (added < 0) return;
    // The new pool is selected and the tree told before its name is opened for editing.
    choosePool(added);
    if (onEditPoolName) onEditPoolName(added);
}

// The index comes from the caller, not from m_pool, so it is checked in full before it is used on
// the pools.
void TPhasesEntry::renamePool(int32_t pool, const std::string& typed) {
    const int32_t phase = currentPhase();
    const std::string name = trimmed(typed);
    // Otherwise the pool keeps its name, and the tree shows it again.
    if (phase < 0 || pool < 0 || size_t(pool) >= m_t.phases[size_t(phase)].pools.size() ||
        name.empty() || sameName(name, poolName(pool)) || !fitsTheFile(name)) {
        refresh();
        return;
    }
    edit("Rename Pool " + poolName(pool),
         [&] { m_t.phases[size_t(phase)].pools[size_t(pool)].name = name; });
}

// Asks no confirmation, unlike deletePhase. The refresh then selects the pool now at the same
// index, or none if the last was deleted.
void TPhasesEntry::deletePool() {
    const int32_t phase = currentPhase();
    const int32_t pool = m_pool;
    if (phase < 0 || pool < 0) return;
    edit("Delete Pool " + poolName(pool), [&] { removePool(m_t, phase, pool); });
}

void TPhasesEntry::movePoolBy(int delta) {
    const int32_t phase = currentPhase();
    const int32_t pool = m_pool;
    const int32_t to = pool + delta;
    if (phase < 0 || pool < 0 || to < 0 || size_t(to) >= m_t.phases[size_t(phase)].pools.size())
        return;
    edit("Move Pool " + poolName(pool), [&] { movePool(m_t, phase, pool, to); });
    // Follows the pool to its new index. This also clears any team selection.
    choosePool(to);
}

// The list is a copy, so passing m_teams is fine although the refresh clears and refills that
// member.
void TPhasesEntry::moveTeams(std::vector<int32_t> teams, int32_t pool) {
    const int32_t phase = currentPhase();
    if (phase < 0 || teams.empty()) return;
    // Teams already in the target are left out, so the step counts real moves: of three selected
    // with one there, it reads "2 Teams". If none remain, no step is recorded.
    std::erase_if(teams, [&](int32_t team) {
        return !m_t.hasTeam(team) || poolOfTeam(m_t.phases[size_t(phase)], team) == pool;
    });
    if (teams.empty()) return;
    const std::string who = teams.size() == 1 ? "Team " + m_t.teamName(teams.front())
                                              : formatInt(int64_t(teams.size())) + " Teams";
    edit("Move " + who + " to " + poolName(pool), [&] {
        for (const int32_t team : teams)
            moveTeamToPool(m_t, phase, team, pool);
    });
    // The refresh selected again all the teams chosen before; this narrows the selection to those
    // moved and makes their new pool the current one.
    selectTeams(teams);
}

// Moves the selected teams to the neighbouring pool or, with no team selected, the pool itself
// within the order.
void TPhasesEntry::moveSelectionBy(int delta) {
    const int32_t phase = currentPhase();
    if (phase < 0) return;
    if (m_teams.empty()) {
        movePoolBy(delta);
        return;
    }
    // The pools in the order shown, "no pool" last.
    const int32_t pools = int32_t(m_t.phases[size_t(phase)].pools.size());
    // No pool counts as the place after the last. With three pools, moving down from pool 2 gives
    // 3, which is no pool; another step is clamped to 3 and does nothing. Moving up from there
    // gives pool 2.
    const int32_t from = m_pool >= 0 ? m_pool : pools;
    const int32_t to = std::clamp(from + delta, 0, pools);
    if (to == from) return;
    moveTeams(m_teams, to == pools ? kNoPool : to);
}

} // namespace velk
