#include "entry/roster_entry.h"

namespace velk {

using ui::ElementKind;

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
    FormCreate();
}

void keepPerTeamListsParallel(Tournament& t) {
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
    m_t.currentTeam = 0;
    applyDivisionsSwitch();
    element("ExbTeam").setChecked(false);
    element("Team").setText({});
    element("Memo1").setLines({});
    showCurrentTeam();
}

void TRosterEntry::FormActivate() {
    applyDivisionsSwitch();
    showCurrentTeam();
}

void TRosterEntry::showCurrentTeam() {
    ui::Element& division = element("Division");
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
}

void TRosterEntry::storeCurrentTeam() {
    const std::string& name = element("Team").text();
    if (name.empty()) return;
    std::vector<std::string> team{name};
    for (const std::string& line : element("Memo1").lines())
        if (!line.empty()) team.push_back(line);
    const int32_t exhibition = element("ExbTeam").checked() ? 1 : 0;
    keepPerTeamListsParallel(m_t);
    // While divisions are off the list shows none, so a team keeps the division it had.
    const bool divisionsShown = m_t.format.useDivisions != 0;
    const int32_t division = element("Division").selectedIndex();
    if (m_t.currentTeam < m_t.teams.size()) {
        const size_t t = m_t.currentTeam;
        m_t.teams[t] = std::move(team);
        if (divisionsShown) m_t.teamDivision[t] = division;
        m_t.teamExhibition[t] = exhibition;
    } else {
        m_t.teams.push_back(std::move(team));
        m_t.teamDivision.push_back(divisionsShown ? division : -1);
        m_t.teamExhibition.push_back(exhibition);
    }
}

void TRosterEntry::NextClick() {
    storeCurrentTeam();
    ++m_t.currentTeam;
    showCurrentTeam();
}

void TRosterEntry::PreviousClick() {
    storeCurrentTeam();
    if (m_t.currentTeam == 0) return;
    --m_t.currentTeam;
    showCurrentTeam();
}

void TRosterEntry::DeleteTeamButtonClick() {
    if (!m_t.games.empty()) {
        m_services.showMessage(kCannotDeleteTeam, "Error");
        return;
    }
    if (!m_services.confirm(false)) return;
    // The team's division and exhibition entries go with it, divisions on or off, so the
    // per-team lists stay parallel to the teams.
    if (m_t.currentTeam < m_t.teams.size()) {
        keepPerTeamListsParallel(m_t);
        const auto at = std::ptrdiff_t(m_t.currentTeam);
        m_t.teams.erase(m_t.teams.begin() + at);
        m_t.teamDivision.erase(m_t.teamDivision.begin() + at);
        m_t.teamExhibition.erase(m_t.teamExhibition.begin() + at);
    }
    if (m_t.currentTeam > 0) --m_t.currentTeam;
    showCurrentTeam();
}

} // namespace velk
