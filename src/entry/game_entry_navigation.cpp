// Moving between games, jumping to a game by its identifier, deleting a game and marking a
// forfeit. Every move commits the shown game first.
#include "entry/game_entry.h"
#include "model/number_text.h"

namespace velk {

void TGameEntry::NextClick() {
    storeCurrentGame();
    if (anyWarningOn()) checkCurrentGame();
    ++m_t.currentGame; // no upper limit: every position past the end is a blank new game
    refreshTeamLists();
    showCurrentGame();
    focusFirstBox();
}

void TGameEntry::PreviousClick() {
    storeCurrentGame();
    if (anyWarningOn()) checkCurrentGame();
    if (m_t.currentGame == 0) return;
    --m_t.currentGame;
    refreshTeamLists();
    showCurrentGame();
    focusFirstBox();
}

void TGameEntry::Button1Click() {
    storeCurrentGame();
    const std::string& wanted = element("Jump").text();
    for (size_t i = 0; i < m_t.games.size(); ++i) {
        if (m_t.games[i].gameId != wanted) continue;
        m_t.currentGame = uint32_t(i);
        showCurrentGame();
        return;
    }
}

void TGameEntry::showGameAt(size_t index) {
    storeCurrentGame();
    if (index >= m_t.games.size()) return;
    m_t.currentGame = uint32_t(index);
    showCurrentGame();
}

void TGameEntry::DeleteGameClick() {
    // The question names the stored game; a blank new game only loses what was typed.
    const bool stored =
        !m_showsNew && m_shownIndex < m_t.games.size() && m_t.games[m_shownIndex] == m_shownStored;
    if (!m_showsNew && !stored) {
        // The list changed under the window: show what it holds before anything is deleted.
        followChange();
        return;
    }
    if (stored) {
        const GameStats& g = m_shownStored;
        const std::string question = "Delete game " + g.gameId + ", round " + formatInt(g.round) +
                                     ": " + m_t.teamName(g.teamA) + " vs " +
                                     m_t.teamName(g.teamB) + "?";
        if (!m_services.confirmAbout(question)) return;
    } else if (!m_services.confirmAbout("Clear the game being typed?")) {
        return;
    }
    // On a blank new game there is nothing stored to remove: Delete only discards what was
    // typed, and the position stays.
    if (stored) {
        const std::string step = "Delete " + stepName(m_shownStored);
        m_t.games.erase(m_t.games.begin() + std::ptrdiff_t(m_shownIndex));
        m_t.currentGame = uint32_t(m_shownIndex);
        if (m_t.currentGame > 0) --m_t.currentGame;
        // Shown before the step is recorded: the window then has nothing typed.
        showCurrentGame();
        m_services.tournamentChanged(step);
        return;
    }
    showCurrentGame();
}

void TGameEntry::ForfeitClick() {
    const bool forfeit = element("Forfeit").checked();
    if (forfeit) {
        element("ScoreA").setText("W");
        element("ScoreB").setText("L");
    }
    std::vector<ui::Element*> affected = sideFigureBoxes();
    for (Side side : kSides) {
        SideBoxes& s = boxes(side);
        affected.push_back(s.score);
        for (size_t k = 1; k < kRowSlots; ++k) {
            affected.push_back(s.gp[k]);
            for (size_t v = 0; v < kTossUpColumns; ++v)
                affected.push_back(s.count[v][k]);
        }
    }
    // Nothing is cleared: a forfeit keeps what was typed and stores it with the game.
    for (ui::Element* box : affected)
        box->setEnabled(!forfeit);
    if (!forfeit) restrictComputedBoxes();
    showFigureBoxes();
}

} // namespace velk
