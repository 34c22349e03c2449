// Enter's path through Game Entry, quicker than Tab's: the two team lists, the two scores,
// then each shown row's first answer count (a team's choice presets the player and games
// played), then the figures after the rows, the round and the Id, and Next. Tab keeps the
// order of the boxes. After Next or Previous the focus is in the first box of the game shown.
#include "entry/game_entry.h"

#include <algorithm>

namespace velk {

namespace {
constexpr const char* kFirstBox = "TeamAName";
} // namespace

ui::Element* TGameEntry::firstCount(Side side, int row) {
    for (size_t v = 0; v < kTossUpColumns; ++v) {
        ui::Element* box = boxes(side).count[v][size_t(row)];
        if (acceptsInput(*box)) return box;
    }
    return nullptr;
}

std::vector<ui::Element*> TGameEntry::returnStops() {
    std::vector<ui::Element*> stops = {boxes(Side::A).team, boxes(Side::B).team,
                                       boxes(Side::A).score, boxes(Side::B).score};
    for (Side side : kSides)
        for (int k = 1; k <= kRowsPerSide; ++k)
            if (ui::Element* count = firstCount(side, k)) stops.push_back(count);
    // The boxes after the rows, in the window's order: the side figures, the round, the Id.
    bool pastRows = false;
    for (const auto& e : elements()) {
        if (e->name() == "Panel8") pastRows = true;
        if (e->name() == "Previous") break;
        if (pastRows && e->kind() == ui::ElementKind::Edit && e->tabStop()) stops.push_back(e.get());
    }
    stops.push_back(&element("Next"));
    return stops;
}

void TGameEntry::returnPressed(const std::string& name) {
    const std::vector<ui::Element*> stops = returnStops();
    // Where the box stands on the path: a row's other boxes stand at its first count, and its
    // player list just before it.
    auto at = std::find_if(stops.begin(), stops.end(),
                           [&](const ui::Element* e) { return e->name() == name; });
    for (Side side : kSides)
        for (int k = 1; k <= kRowsPerSide && at == stops.end(); ++k) {
            const SideBoxes& s = boxes(side);
            const size_t row = size_t(k);
            bool inRow = s.gp[row]->name() == name;
            for (size_t v = 0; v < kTossUpColumns; ++v) inRow = inRow || s.count[v][row]->name() == name;
            const bool player = s.player[row]->name() == name;
            if (!inRow && !player) continue;
            ui::Element* count = firstCount(side, k);
            at = std::find(stops.begin(), stops.end(), count);
            if (player && at != stops.end()) {
                moveFocus(count->name());
                return;
            }
        }
    if (at == stops.end()) return;
    for (auto next = at + 1; next != stops.end(); ++next)
        if (moveFocus((*next)->name())) return;
}

void TGameEntry::focusFirstBox() {
    moveFocus(kFirstBox);
}

void TGameEntry::bindReturnKeys() {
    for (const auto& e : elements()) {
        const bool box = e->kind() == ui::ElementKind::Edit ||
                         e->kind() == ui::ElementKind::DropDownList;
        if (!box || !e->tabStop() || e->name() == "Room") continue;
        e->onReturn = [this, name = e->name()] { returnPressed(name); };
    }
    // Enter in the box beside Go To goes to the game of that Id.
    element("Jump").onReturn = [this] { Button1Click(); };
}

} // namespace velk
