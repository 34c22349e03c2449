/*
 * Fills a memo from one of the tournament's name lists and writes its lines back over that list on
 * Enter. Both constructors call FormCreate last, because it looks the memo up by name. The
 * divisions window stays open after Enter, while either button closes the packet names dialog.
 */
#include "entry/name_lists.h"

namespace velk {

using ui::ElementKind;

TDivisionsEntry::TDivisionsEntry(Tournament& tournament)
    : ui::Form("Divisions Entry"), m_t(tournament) {
    add(ElementKind::Label, "Label1", {}, "Divisions");
    add(ElementKind::Memo, "Memo1");
    add(ElementKind::Button, "Enter", {}, "Enter").onClick = [this] { EnterClick(); };
    FormCreate();
}

void TDivisionsEntry::FormCreate() {
    element("Memo1").setLines(m_t.divisionNames);
}

void TDivisionsEntry::EnterClick() {
    m_t.divisionNames.clear();
    for (const std::string& line : element("Memo1").lines())
        if (!line.empty()) m_t.divisionNames.push_back(line);
    if (onStored) onStored();
}

TPacketNames::TPacketNames(Tournament& tournament) : ui::Form("Packet Names"), m_t(tournament) {
    add(ElementKind::Memo, "Memo1");
    add(ElementKind::Button, "EnterButton", {}, "Enter").onClick = [this] { EnterButtonClick(); };
    add(ElementKind::Button, "CancelButton", {}, "Cancel").onClick = [this] {
        CancelButtonClick();
    };
    FormCreate();
}

void TPacketNames::FormCreate() {
    element("Memo1").setLines(m_t.packetNames);
}

void TPacketNames::EnterButtonClick() {
    m_t.packetNames = element("Memo1").lines();
    // The callback runs after the list is replaced and before the form closes, so it sees the new
    // names.
    if (onStored) onStored();
    close(ui::ModalResult::Ok);
}

void TPacketNames::CancelButtonClick() {
    close(ui::ModalResult::Cancel);
}

void PacketNames1Click(Tournament& tournament, Services& services) {
    auto form = std::make_unique<TPacketNames>(tournament);
    // The callback keeps a reference, so services must outlive the form, which stays open after
    // this function returns.
    form->onStored = [&services] { services.tournamentChanged(); };
    services.showModeless(std::move(form));
}

} // namespace velk
