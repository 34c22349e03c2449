// The figures the game entry window keeps current while a game is typed: each row's toss-up
// points, whether a row takes counts, and the computed bonus figures of the automatic modes.
#include "model/game_arithmetic.h"
#include "entry/game_entry.h"
#include "model/number_text.h"

namespace velk {

// Reads the boxes whether or not they are enabled or visible, so a count left in a disabled row
// still enters the totals. Slot 0 has no boxes and keeps the zero from the initialisation.
TossUpCounts TGameEntry::countsShown(Side side) const {
    const SideBoxes& s = m_sides[size_t(side)];
    TossUpCounts counts{};
    for (size_t v = 0; v < kTossUpColumns; ++v)
        for (size_t k = 1; k < kRowSlots; ++k)
            counts[v][k] = readInt(s.count[v][k]->text(), 0);
    return counts;
}

void TGameEntry::updateRowPoints(Side side, int row) {
    SideBoxes& s = boxes(side);
    // One filled count box is enough to recompute the row; the row's other, empty boxes then enter
    // as 0.
    bool allEmpty = true;
    for (size_t v = 0; v < kTossUpColumns; ++v)
        allEmpty = allEmpty && s.count[v][size_t(row)]->text().empty();
    // A row emptied completely keeps the points it showed.
    if (!allEmpty)
        s.points[size_t(row)]->setText(
            formatInt(rowPoints(m_t.questionValues, countsShown(side), row)));
    // Runs even for an emptied row, because the bonus figures depend on the counts of the whole
    // side.
    updateBonusFigures();
}

// Disabling a count box leaves its text in place, so the counts return as they were when the row
// plays again.
void TGameEntry::updateRowEnabling(Side side, int row) {
    SideBoxes& s = boxes(side);
    const bool playing = parseGamesPlayed(s.gp[size_t(row)]->text()) > 0;
    for (size_t v = 0; v < kTossUpColumns; ++v)
        s.count[v][size_t(row)]->setEnabled(playing);
}

void TGameEntry::updateBonusFigures() {
    const int32_t mode = m_t.format.bonusMode;
    if (mode != kBonusAutomatic && mode != kBonusCombo && mode != kBonusAutoBouncebacks) return;
    const bool overtime = element("Overtime").checked();
    for (Side side : kSides) {
        SideBoxes& x = boxes(side);
        SideBoxes& y = boxes(otherSide(side));
        const TossUpCounts counts = countsShown(side);
        int32_t heard = bonusesEarned(m_t.questionValues, counts);
        // With 12 bonuses earned and 2 overtime toss-ups, 10 remain. The overtime box has no
        // effect until Overtime is checked.
        if (overtime) heard = wrappedSub(heard, readInt(x.overtime->text(), 0));
        // In combo mode the heard figure is typed, so writing it here would overwrite the user's
        // entry.
        if (mode != kBonusCombo) x.heard->setText(formatInt(heard));
        int32_t other = readInt(x.lightning->text(), 0);
        if (mode == kBonusAutoBouncebacks)
            other = wrappedAdd(other, readInt(x.bouncePoints->text(), 0));
        const int32_t bonus = bonusPointsLeft(readInt(x.score->text(), 0),
                                              tossUpPoints(m_t.questionValues, counts), other);
        x.bonus->setText(formatInt(bonus));
        // What one side leaves unanswered is the other side's chance, so the result goes into the
        // opponent's box.
        if (mode == kBonusAutoBouncebacks)
            y.bounceHeard->setText(formatReal15(bouncebacksLeft(heard, bonus)));
    }
}

} // namespace velk
