// Turning the game entry window into a stored game and a stored game back into the window.
#include "model/game_arithmetic.h"
#include "entry/game_entry.h"
#include "model/number_text.h"
#include "model/score_only.h"

namespace velk {

namespace {
// Indices the window cannot show (a team the list does not hold, a player past the end of
// the roster) show as nothing; committing the game must not turn them into nothing, or
// merely paging through the games after a roster change would erase them.
void keepIndicesNotShown(const Tournament& t, const GameStats& stored, GameStats& record) {
    for (Side side : kSides) {
        const int32_t storedTeam = teamOf(stored, side);
        int32_t& team = teamOf(record, side);
        if (team < 0 && storedTeam >= 0 && !t.hasTeam(storedTeam)) team = storedTeam;
        if (team != storedTeam) continue;
        const RowArray<int32_t>& storedPlayers = playersOf(stored, side);
        RowArray<int32_t>& players = playersOf(record, side);
        for (size_t k = 1; k < kRowSlots; ++k)
            if (players[k] < 0 && storedPlayers[k] >= 0 && !t.hasPlayer(team, storedPlayers[k]))
                players[k] = storedPlayers[k];
    }
}

// Whether the boxes show the stored game as it is, so that storing what they show would
// write the same game. A forfeit shows W and L and no figures: those are not compared.
bool showsAsStored(const GameStats& stored, GameStats screen) {
    if (stored.teamA < 0 || stored.teamB < 0) return true; // shown blank, kept as it is
    if (stored.forfeit) {
        screen.scoreA = stored.scoreA;
        screen.scoreB = stored.scoreB;
        screen.bonusesHeardA = stored.bonusesHeardA;
        screen.bonusesHeardB = stored.bonusesHeardB;
        screen.bonusPointsA = stored.bonusPointsA;
        screen.bonusPointsB = stored.bonusPointsB;
    }
    return screen == stored;
}
} // namespace

GameStats TGameEntry::gameOnScreen() const {
    GameStats g;
    g.gameId = element("GID").text();
    for (Side side : kSides) {
        const SideBoxes& s = boxes(side);
        teamOf(g, side) = s.team->selectedIndex();
        scoreOf(g, side) = readInt(s.score->text(), -1);
        for (size_t k = 1; k < kRowSlots; ++k) {
            playersOf(g, side)[k] = s.player[k]->selectedIndex();
            gpOf(g, side)[k] = parseGamesPlayed(s.gp[k]->text());
            for (size_t v = 0; v < kTossUpColumns; ++v)
                countsOf(g, side)[v][k] = readInt(s.count[v][k]->text(), 0);
            pointsOf(g, side)[k] = rowPoints(m_t.questionValues, countsOf(g, side), int(k));
        }
        lightningOf(g, side) = readInt(s.lightning->text(), 0);
        bounceHeardOf(g, side) = float(parseGamesPlayed(s.bounceHeard->text()));
        bouncePointsOf(g, side) = readInt(s.bouncePoints->text(), 0);
        overtimeOf(g, side) = readInt(s.overtime->text(), 0);
    }
    g.tossUpsHeard = readInt(element("TUH").text(), 0);
    g.round = readInt(element("Round").text(), 0);
    g.forfeit = element("Forfeit").checked() ? 1 : 0;
    g.overtime = element("Overtime").checked() ? 1 : 0;

    const int32_t mode = m_t.format.bonusMode;
    const bool computed =
        mode == kBonusAutomatic || mode == kBonusCombo || mode == kBonusAutoBouncebacks;
    for (Side side : kSides) {
        const SideBoxes& s = boxes(side);
        if (!computed) {
            heardOf(g, side) = readInt(s.heard->text(), 0);
            bonusOf(g, side) = readInt(s.bonus->text(), 0);
            continue;
        }
        int32_t heard = bonusesEarned(m_t.questionValues, countsOf(g, side));
        if (g.overtime) heard = wrappedSub(heard, overtimeOf(g, side));
        int32_t other = lightningOf(g, side);
        if (mode == kBonusAutoBouncebacks) other = wrappedAdd(other, bouncePointsOf(g, side));
        bonusOf(g, side) =
            g.forfeit ? 0
                      : bonusPointsLeft(scoreOf(g, side),
                                        tossUpPoints(m_t.questionValues, countsOf(g, side)), other);
        heardOf(g, side) = g.forfeit ? 0 : heard;
        if (mode == kBonusCombo) heardOf(g, side) = readInt(s.heard->text(), 0);
    }

    if (!m_showsNew) {
        keepIndicesNotShown(m_t, m_shownStored, g);
        // Figures the window does not show stay with the game.
        g.extras = m_shownStored.extras;
    }
    g.extras.tiebreaker = element("Tiebreaker").checked();
    g.extras.scoreOnly = false;
    if (scoresOnly()) keepScoresOnly(g);
    return g;
}

std::string TGameEntry::stepName(const GameStats& g) const {
    return "Game " + g.gameId + " (Round " + formatInt(g.round) + ": " + m_t.teamName(g.teamA) +
           " vs " + m_t.teamName(g.teamB) + ")";
}

void TGameEntry::userChanging(const ui::Element& changed) {
    // Typing an Id to go to changes no game.
    if (changed.name() != "Jump") m_userChanged = true;
}

bool TGameEntry::edited() const {
    return m_userChanged && gameOnScreen() != m_shownRecord;
}

void TGameEntry::storeCurrentGame() {
    if (!edited()) return;
    GameStats g = gameOnScreen();
    const std::string step = "Store " + stepName(g);
    // The stored game the window shows, found again where it stands now; a game another
    // command changed or moved meanwhile is never written over by its old position.
    size_t index = m_t.games.size();
    if (!m_showsNew) {
        if (m_shownIndex < m_t.games.size() && m_t.games[m_shownIndex] == m_shownStored)
            index = m_shownIndex;
        else
            for (size_t i = 0; i < m_t.games.size() && index == m_t.games.size(); ++i)
                if (m_t.games[i] == m_shownStored) index = i;
    }
    if (index < m_t.games.size()) {
        if (m_t.games[index] == g) return;
        m_t.games[index] = std::move(g);
    } else if (g.teamA >= 0 && g.teamB >= 0) {
        m_t.games.push_back(std::move(g));
    } else {
        return;
    }
    // The window now shows the stored game: storing it again replaces it.
    m_showsNew = false;
    m_shownIndex = index;
    m_shownStored = m_t.games[index];
    m_shownRecord = gameOnScreen();
    m_userChanged = false;
    m_services.tournamentChanged(step);
}

void TGameEntry::FormDeactivate() {
    if (pendingState() == State::Storable) storePending();
}

void TGameEntry::showStored() {
    refreshTeamLists();
    showCurrentGame();
}

void TGameEntry::followChange() {
    // A window on a new game stays on a new one, after the games the list holds now (Import
    // Games added some under it); one on a stored game shows that game at its place.
    if (m_showsNew || m_shownIndex > m_t.games.size())
        m_t.currentGame = uint32_t(m_t.games.size());
    else
        m_t.currentGame = uint32_t(m_shownIndex);
    showStored();
}

PendingEdits::State TGameEntry::pendingState() const {
    if (!edited()) return State::None;
    if (!m_showsNew) return State::Storable;
    const GameStats g = gameOnScreen();
    return g.teamA >= 0 && g.teamB >= 0 ? State::Storable : State::Incomplete;
}

bool TGameEntry::storePending() {
    if (pendingState() != State::Storable) return true;
    // The way Next stores it, warnings included. The window stays on the game, now at its
    // place in the list (a new one too), so that storing it again replaces it.
    storeCurrentGame();
    if (!m_showsNew) m_t.currentGame = uint32_t(m_shownIndex);
    if (anyWarningOn()) checkCurrentGame();
    return true;
}

void TGameEntry::copyPendingInto(Tournament& copy) const {
    if (pendingState() != State::Storable) return;
    if (!m_showsNew && m_shownIndex < copy.games.size())
        copy.games[m_shownIndex] = gameOnScreen();
    else
        copy.games.push_back(gameOnScreen());
}

std::vector<ui::Element*> TGameEntry::sideFigureBoxes() {
    std::vector<ui::Element*> figures;
    for (Side side : kSides) {
        const SideBoxes& s = boxes(side);
        figures.insert(figures.end(),
                       {s.lightning, s.bounceHeard, s.bouncePoints, s.heard, s.bonus, s.overtime});
    }
    figures.push_back(&element("TUH"));
    return figures;
}

void TGameEntry::restrictComputedBoxes() {
    const int32_t mode = m_t.format.bonusMode;
    for (Side side : kSides) {
        SideBoxes& s = boxes(side);
        if (mode == kBonusAutomatic || mode == kBonusAutoBouncebacks) s.heard->setEnabled(false);
        if (mode == kBonusAutomatic || mode == kBonusCombo || mode == kBonusAutoBouncebacks)
            s.bonus->setEnabled(false);
        if (mode == kBonusAutoBouncebacks) s.bounceHeard->setEnabled(false);
    }
}

void TGameEntry::showCurrentGame() {
    m_showsNew = m_t.currentGame >= m_t.games.size();
    m_shownIndex = m_t.currentGame;
    m_shownStored = m_showsNew ? GameStats{} : m_t.games[m_t.currentGame];
    showCurrentGameFields();
    m_shownRecord = gameOnScreen();
    m_userChanged = false;
    element("ShownNote").setVisible(!m_showsNew && !showsAsStored(m_shownStored, m_shownRecord));
}

void TGameEntry::showCurrentGameFields() {
    // A new game is typed as the game shown before it was, with its scores only or in full,
    // so that a run of games known by their scores only needs the box ticked once.
    const bool keepScores = m_showsNew ? scoresOnly() : isScoreOnly(m_shownStored);
    element("ScoreA").setText({});
    element("ScoreB").setText({});
    for (Side side : kSides) {
        for (size_t k = 1; k < kRowSlots; ++k)
            boxes(side).player[k]->clearItems();
        // A blank game shows no team either, so that committing it stores nothing.
        boxes(side).team->select(-1);
    }
    element("GID").setText(formatInt(m_t.currentGame));
    clearSide(Side::A);
    clearSide(Side::B);
    for (const char* name : {"TUH", "Round", "BHA", "BPA", "BHB", "BPB", "SixtyA", "SixtyB",
                             "BncBkA", "BncBkPtsA", "BncBkB", "BncBkPtsB", "OTA", "OTB"})
        element(name).setText({});
    element("Forfeit").setChecked(false);
    element("Tiebreaker").setChecked(false);
    element("Overtime").setChecked(false);
    element("ScoresOnly").setChecked(keepScores);

    for (ui::Element* box : sideFigureBoxes())
        box->setEnabled(true);
    restrictComputedBoxes();
    showFigureBoxes();
    refreshRooms();

    if (m_showsNew) return;
    // A copy: the handlers run while it is shown must not see the list change under them.
    const GameStats game = m_shownStored;
    if (game.teamA < 0 || game.teamB < 0) return;
    showGame(game);
}

void TGameEntry::showGame(const GameStats& g) {
    element("GID").setText(g.gameId);
    boxes(Side::A).team->select(g.teamA);
    boxes(Side::B).team->select(g.teamB);
    if (g.forfeit) {
        element("ScoreA").setText("W");
        element("ScoreB").setText("L");
    } else {
        element("ScoreA").setText(formatInt(g.scoreA));
        element("ScoreB").setText(formatInt(g.scoreB));
    }
    for (Side side : kSides) {
        fillPlayerLists(side, teamOf(g, side));
        for (size_t k = 1; k < kRowSlots; ++k)
            boxes(side).player[k]->select(playersOf(g, side)[k]); // past the roster: none
    }
    for (Side side : kSides) {
        SideBoxes& s = boxes(side);
        for (size_t k = 1; k < kRowSlots; ++k) {
            if (!(gpOf(g, side)[k] > 0)) continue;
            s.gp[k]->setText(formatReal15(gpOf(g, side)[k]));
            for (size_t v = 0; v < kTossUpColumns; ++v)
                s.count[v][k]->setText(formatInt(countsOf(g, side)[v][k]));
            s.points[k]->setText(formatInt(pointsOf(g, side)[k]));
        }
    }
    element("TUH").setText(formatInt(g.tossUpsHeard));
    element("BHA").setText(formatInt(g.bonusesHeardA));
    element("BPA").setText(formatInt(g.bonusPointsA));
    element("BHB").setText(formatInt(g.bonusesHeardB));
    element("BPB").setText(formatInt(g.bonusPointsB));
    element("SixtyA").setText(formatInt(g.lightningA));
    element("SixtyB").setText(formatInt(g.lightningB));
    element("BncBkPtsA").setText(formatInt(g.bouncebackPointsA));
    element("BncBkPtsB").setText(formatInt(g.bouncebackPointsB));
    element("BncBkA").setText(formatReal15(double(g.bouncebacksHeardA)));
    element("BncBkB").setText(formatReal15(double(g.bouncebacksHeardB)));
    if (g.overtime == 1) {
        element("Overtime").setChecked(true);
        element("OTA").setText(formatInt(g.overtimeTossUpsA));
        element("OTB").setText(formatInt(g.overtimeTossUpsB));
    }
    showRosterRows(Side::A, g.teamA);
    showRosterRows(Side::B, g.teamB);
    // A row past the roster that holds a player who played (the roster lost players since,
    // or a file listed one player twice) shows too: the warnings name it by its place.
    for (Side side : kSides)
        for (int k = m_t.playerCount(teamOf(g, side)) + 1; k <= kRowsPerSide; ++k)
            if (playersOf(g, side)[size_t(k)] >= 0 && gpOf(g, side)[size_t(k)] > 0) showRow(side, k);
    element("Round").setText(formatInt(g.round));
    if (g.forfeit == 1) element("Forfeit").setChecked(true);
    element("Tiebreaker").setChecked(g.extras.tiebreaker);
    refreshRooms();
}

} // namespace velk
