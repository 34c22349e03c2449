// The two editors of tournament-wide name lists: the divisions window and the packet names
// dialog, each a memo of one name per line with an Enter button that replaces the list.
#pragma once

#include "model/tournament.h"
#include "ui/form.h"
#include "ui/services.h"

#include <functional>

namespace velk {

class TDivisionsEntry : public ui::Form {
  public:
    // Builds the window and runs FormCreate.
    explicit TDivisionsEntry(Tournament& tournament);

    void FormCreate();
    // Replaces the division names with the memo's lines that are not empty. Teams keep their
    // division indices, which now name whatever stands at that position.
    void EnterClick();

    // Told after Enter stored the list into the tournament.
    std::function<void()> onStored;

  private:
    Tournament& m_t;
};

class TPacketNames : public ui::Form {
  public:
    // Builds the dialog and runs FormCreate.
    explicit TPacketNames(Tournament& tournament);

    void FormCreate();
    // Replaces the packet names with every line of the memo, empty ones included, so that
    // each line keeps its round, then closes.
    void EnterButtonClick();
    void CancelButtonClick();

    // Told after Enter stored the list into the tournament.
    std::function<void()> onStored;

  private:
    Tournament& m_t;
};

// The Packet Names menu command: a new dialog each time, shown without blocking the others.
void PacketNames1Click(Tournament& tournament, Services& services);

} // namespace velk
