/*
 * Shows one team of the tournament at a time and writes it back when the user moves on or leaves
 * the window. m_t.currentTeam picks the team; an index at or past the end of the list stands for a
 * new one being typed. m_shown is a snapshot of the screen, and a difference from it is what
 * counts as an edit, so it is taken again after a team is shown or pending edits are stored.
 * Storing first matches the typed lines with the old roster, then moves the game rows and replaces
 * the team.
 */
#include "entry/roster_entry.h"

#include "entry/roster_lines.h"
#include "model/phases.h"

namespace velk {

using ui::ElementKind;

namespace {
// The player names of a team's list (element 0 is the name; a list may be empty).
std::vector<std::string> playersOf(const std::vector<std::string>& team) {
    // Element 1 of the team becomes player 0, which is the numbering the game rows use. The test
    // for an empty list keeps begin() + 1 from stepping past the end.
    return team.empty() ? std::vector<std::string>{}
                        : std::vector<std::string>(team.begin() + 1, team.end());
}
} // namespace

TRosterEntry::TRosterEntry(Tournament& tournament, Services& services)
    : ui::Form("Roster Entry"), m_t(tournament), m_services(services) {
    add(ElementKind::Label, "Label1", {}, "Team");
    add(ElementKind::Edit, "Team");
    add(ElementKind::Label, "Label3", {}, "Division");
    add(ElementKind::DropDownList, "Division");
    add(ElementKind::CheckBox, "ExbTeam", {}, "Exhibition Team");
    add(ElementKind::Label, "Label2", {}, "Players");
    add(ElementKind::Memo, "Memo1");
    add(ElementKind::Button, "Previous", {}, "Previous").onClick = [this] { PreviousClick(); };
    add(ElementKind::Button, "Next", {}, "Next").onClick = [this] { NextClick(); };
    ui::Element& remove = add(ElementKind::Button, "DeleteTeamButton", {}, "Delete");
    remove.setTabStop(false);
    remove.onClick = [this] { DeleteTeamButtonClick(); };
    // This has to come last, as FormCreate looks up the elements added above.
    FormCreate();
}

void keepPerTeamListsParallel(Tournament& t) {
    // Entries added by padding mean no division (-1) and no exhibition team (0).
    t.teamDivision.resize(t.teams.size(), -1);
    t.teamExhibition.resize(t.teams.size(), 0);
}

void TRosterEntry::applyDivisionsSwitch() {
    const bool on = m_t.format.useDivisions != 0;
    for (const char* name : {"Label3", "Division"}) {
        element(name).setEnabled(on);
        element(name).setVisible(on);
    }
}

void TRosterEntry::FormCreate() {
    // The position lives in the tournament, not in the window, so creating the form moves it back
    // to the first team.
    m_t.currentTeam = 0;
    applyDivisionsSwitch();
    element("ExbTeam").setChecked(false);
    element("Team").setText({});
    element("Memo1").setLines({});
    showCurrentTeam();
}

void TRosterEntry::FormActivate() {
    applyDivisionsSwitch();
    if (pendingState() == State::None) {
        showCurrentTeam();
        return;
    }
    // Keep what was typed; only the division list follows the tournament.
    ui::Element& division = element("Division");
    // The selection is read before the items are replaced and set again afterwards; if it were
    // lost, the team would look edited or be stored without its division.
    const int chosen = division.selectedIndex();
    if (m_t.format.useDivisions) division.setItems(m_t.divisionNames);
    division.select(chosen);
}

void TRosterEntry::FormDeactivate() {
    if (pendingState() == State::Storable) storePending();
}

TRosterEntry::TeamOnScreen TRosterEntry::teamOnScreen() const {
    TeamOnScreen team;
    team.name = element("Team").text();
    // Empty lines are skipped so that a place in this list is the player's index; blank lines
    // alone are therefore no edit either.
    for (const std::string& line : element("Memo1").lines())
        if (!line.empty()) team.players.push_back(line);
    team.exhibition = element("ExbTeam").checked() ? 1 : 0;
    team.division = element("Division").selectedIndex();
    return team;
}

PendingEdits::State TRosterEntry::pendingState() const {
    const TeamOnScreen team = teamOnScreen();
    // This test comes first so that an untouched blank screen counts as nothing pending, not as an
    // incomplete team.
    if (team == m_shown) return State::None;
    return team.name.empty() ? State::Incomplete : State::Storable;
}

bool TRosterEntry::storePending() {
    // Nothing to store, or a team without a name, also answers true; false is left for a removal
    // the user declined.
    if (pendingState() != State::Storable) return true;
    if (!storeCurrentTeam()) return false;
    // The window stays on the team: a new one now stands at the end of the list, so that
    // storing it again replaces it instead of adding it twice.
    if (m_t.currentTeam >= m_t.teams.size()) m_t.currentTeam = uint32_t(m_t.teams.size() - 1);
    // With a fresh snapshot pendingState reports None, so the same edit is not stored a second
    // time.
    m_shown = teamOnScreen();
    return true;
}

void TRosterEntry::showStored() {
    applyDivisionsSwitch();
    showCurrentTeam();
}

// Writes the edit into the copy alone: the tournament stays as it is, no change is announced, and
// rows of removed players are emptied without a question. The index comes from m_t.currentTeam, so
// the copy must hold its teams in the same order.
void TRosterEntry::copyPendingInto(Tournament& copy) const {
    if (pendingState() != State::Storable) return;
    std::vector<int32_t> newIndexOfOld;
    if (m_t.currentTeam < copy.teams.size()) {
        const auto& old = copy.teams[m_t.currentTeam];
        newIndexOfOld = matchRosterLines(playersOf(old), teamOnScreen().players);
    }
    writeTeam(copy, teamOnScreen(), newIndexOfOld);
}

void TRosterEntry::showCurrentTeam() {
    ui::Element& division = element("Division");
    // The branch for a new team sets no division, so this line is what keeps it from inheriting
    // the one shown before.
    division.select(-1);
    if (m_t.format.useDivisions) division.setItems(m_t.divisionNames);
    const uint32_t team = m_t.currentTeam;
    if (team < m_t.teams.size()) {
        const int32_t t = int32_t(team);
        element("Team").setText(m_t.teamName(t));
        division.select(m_t.divisionOf(t)); // an index without an entry selects nothing
        element("ExbTeam").setChecked(m_t.isExhibition(t));
        std::vector<std::string> players;
        for (int32_t p = 0; p < m_t.playerCount(t); ++p)
            players.push_back(m_t.playerName(t, p));
        element("Memo1").setLines(std::move(players));
    } else {
        element("Team").setText({});
        element("Memo1").setLines({});
        element("ExbTeam").setChecked(false);
    }
    // The snapshot is read back from the elements instead of the tournament, so a stored division
    // index that selects nothing does not count as an edit.
    m_shown = teamOnScreen();
}

void TRosterEntry::writeTeam(Tournament& t, TeamOnScreen shown,
                             const std::vector<int32_t>& newIndexOfOld) const {
    std::vector<std::string> team{std::move(shown.name)};
    team.insert(team.end(), std::make_move_iterator(shown.players.begin()),
                std::make_move_iterator(shown.players.end()));
    // Must run before the team is added or indexed. With three teams and only two division
    // entries, push_back would otherwise put the fourth team's division at index 2.
    keepPerTeamListsParallel(t);
    // While divisions are off the list shows none, so a team keeps the division it had.
    const bool divisionsShown = t.format.useDivisions != 0;
    if (m_t.currentTeam < t.teams.size()) {
        const size_t index = m_t.currentTeam;
        remapPlayerRows(t, int32_t(index), newIndexOfOld);
        t.teams[index] = std::move(team);
        if (divisionsShown) t.teamDivision[index] = shown.division;
        t.teamExhibition[index] = shown.exhibition;
    } else {
        t.teams.push_back(std::move(team));
        t.teamDivision.push_back(divisionsShown ? shown.division : -1);
        t.teamExhibition.push_back(shown.exhibition);
    }
}

bool TRosterEntry::storeCurrentTeam() {
    TeamOnScreen shown = teamOnScreen();
    // A team without a name is not written, yet the answer is true, so Next and Previous still
    // move on; a stored team whose name was cleared keeps its old data.
    if (shown.name.empty()) return true;
    std::vector<int32_t> newIndexOfOld;
    if (m_t.currentTeam < m_t.teams.size()) {
        const int32_t team = int32_t(m_t.currentTeam);
        const auto& old = m_t.teams[m_t.currentTeam];
        newIndexOfOld = matchRosterLines(playersOf(old), shown.players);
        // A player who leaves the roster takes their lines along: asked first.
        for (size_t p = 0; p < newIndexOfOld.size(); ++p) {
            if (newIndexOfOld[p] >= 0) continue;
            const int32_t games = gamesWithLines(m_t, team, int32_t(p));
            if (games == 0) continue;
            const std::string& name = m_t.playerName(team, int32_t(p));
            const std::string text = "Remove " + name + "? " + name + " has lines in " +
                                     std::to_string(games) + (games == 1 ? " game" : " games") +
                                     "; those lines will be deleted.";
            if (!m_services.askOkCancel(text, "Roster Entry")) return false;
        }
    }
    // Has to be worked out before writeTeam, which may lengthen the list of teams and takes over
    // the contents of shown. The step text is built early for the same reason.
    const bool changed = m_t.currentTeam >= m_t.teams.size() || !(shown == m_shown);
    const std::string step = "Store Team " + shown.name;
    writeTeam(m_t, std::move(shown), newIndexOfOld);
    if (changed) m_services.tournamentChanged(step);
    return true;
}

void TRosterEntry::NextClick() {
    if (!storeCurrentTeam()) return;
    // From the last team this leads to a blank screen: with two teams the index goes from 1 to 2,
    // and a name typed there is stored as the third team.
    ++m_t.currentTeam;
    showCurrentTeam();
}

void TRosterEntry::PreviousClick() {
    if (!storeCurrentTeam()) return;
    if (m_t.currentTeam == 0) return;
    --m_t.currentTeam;
    showCurrentTeam();
}

void TRosterEntry::DeleteTeamButtonClick() {
    // A single game is enough to refuse, whichever teams played it: games name teams by index, and
    // deleting one would shift those behind it.
    if (!m_t.games.empty()) {
        m_services.showMessage(kCannotDeleteTeam, "Error");
        return;
    }
    if (!m_services.confirmAbout(m_t.currentTeam < m_t.teams.size()
                                     ? "Delete team " + m_t.teamName(int32_t(m_t.currentTeam)) + "?"
                                     : std::string("Clear the team being typed?")))
        return;
    // The team's division and exhibition entries go with it, divisions on or off, so the
    // per-team lists stay parallel to the teams.
    if (m_t.currentTeam < m_t.teams.size()) {
        keepPerTeamListsParallel(m_t);
        const auto at = std::ptrdiff_t(m_t.currentTeam);
        // The name is read before the erase, after which this index belongs to another team or to
        // none.
        const std::string step = "Delete Team " + m_t.teamName(int32_t(at));
        m_t.teams.erase(m_t.teams.begin() + at);
        m_t.teamDivision.erase(m_t.teamDivision.begin() + at);
        m_t.teamExhibition.erase(m_t.teamExhibition.begin() + at);
        // The team is already erased, so one more than the size is the old count. Deleting team 1
        // of four gives {0, -1, 1, 2}.
        std::vector<int32_t> newIndexOf(m_t.teams.size() + 1);
        for (size_t i = 0; i < newIndexOf.size(); ++i)
            newIndexOf[i] = i < size_t(at) ? int32_t(i) : i == size_t(at) ? -1 : int32_t(i - 1);
        renumberPoolTeams(m_t, newIndexOf);
        m_services.tournamentChanged(step);
    }
    // Steps back to the team before, also when only a new team was being typed; at 0 it stays and
    // shows whatever is first now.
    if (m_t.currentTeam > 0) --m_t.currentTeam;
    showCurrentTeam();
}

} // namespace velk
