// The game entry window: two teams, up to eight player rows a side, the scores and the side
// figures of one game at a time. It recomputes the shown figures as the user types, stores
// the game into the tournament on Next, Previous and Go To, and warns about suspect games.
#pragma once

#include "model/game_sides.h"
#include "model/tournament.h"
#include "ui/form.h"
#include "ui/pending_edits.h"
#include "ui/services.h"

#include <array>
#include <string>
#include <vector>

namespace velk {

inline constexpr const char* kIncompleteGameNote =
    "The game being typed in Game Entry is not complete and will not be saved.";
// Shown where the player rows stand while a game is typed with its final scores only.
inline constexpr const char* kScoresOnlyNote =
    "Scores only: the game keeps its teams, scores, round, forfeit and overtime marks and the "
    "toss-ups heard. It counts in the standings; the toss-up, bonus and player figures leave "
    "it out.";
// Shown under the game when the boxes cannot hold the stored game as it is.
inline constexpr const char* kNotShownAsStoredNote =
    "This game holds figures the boxes cannot show as they are (such as answers on a row "
    "with GP 0). It is kept as it is unless you change it.";

class TGameEntry : public ui::Form, public PendingEdits {
  public:
    // Builds the window and runs FormCreate, which shows game 0.
    TGameEntry(Tournament& tournament, Services& services);

    // Element names of the per-row boxes: rowName("GP", Side::A, 1) is "GPA1",
    // countName(2, Side::B, 8) is "Q2B8".
    static std::string rowName(const char* prefix, Side side, int row);
    static std::string countName(int column, Side side, int row);

    // Set-up and rows.
    void FormCreate();
    void FormActivate();
    // Leaving the window stores a complete game, as Next would.
    void FormDeactivate();
    void clearSide(Side side);
    void hideRows(Side side);
    void showRosterRows(Side side, int32_t team);
    // Shows the boxes of one row.
    void showRow(Side side, int row);
    void chooseTeam(Side side);
    void refreshTeamLists();
    void TeamANameClick() { chooseTeam(Side::A); }
    void TeamBNameClick() { chooseTeam(Side::B); }
    // The Room list: the rooms the schedule has for the round typed (shown only while the
    // tournament has scheduled games). Choosing one fills in the scheduled teams of a game
    // not stored yet.
    void refreshRooms();
    void RoomChoose();

    // Live arithmetic.
    void updateRowPoints(Side side, int row);
    void updateRowEnabling(Side side, int row);
    void updateBonusFigures();
    // The handlers Q0A1Change .. Q0B8Change (shared by the four count boxes of a row) and
    // GPA1Change .. GPB8Change: one operation per row.
    void countChange(Side side, int row) { updateRowPoints(side, row); }
    void gamesPlayedChange(Side side, int row) { updateRowEnabling(side, row); }
    void ScoreAChange() { updateBonusFigures(); }
    void ScoreBChange() { updateBonusFigures(); }
    void SixtyAChange() { updateBonusFigures(); }
    void SixtyBChange() { updateBonusFigures(); }
    void OTAChange() { updateBonusFigures(); }
    void OTBChange() { updateBonusFigures(); }
    void BncBkPtsAChange() { updateBonusFigures(); }
    void BncBkPtsBChange() { updateBonusFigures(); }
    void NextEnter() { updateBonusFigures(); }
    void PreviousEnter() { updateBonusFigures(); }

    // Commit and display.
    void storeCurrentGame();
    void showCurrentGame();
    void checkCurrentGame();
    // The game as the window shows it, as storing it would write it.
    GameStats gameOnScreen() const;
    // Whether the director changed anything since the game was shown or stored: only then
    // does Next, a save or leaving the window store it.
    bool edited() const;

    // What is typed but not stored yet.
    State pendingState() const override;
    bool storePending() override;
    void copyPendingInto(Tournament& copy) const override;
    std::string incompleteNote() const override { return kIncompleteGameNote; }
    std::string windowName() const override { return caption(); }
    void showStored() override;
    void followChange() override;
    // "Game 12 (Round 3: Alpha vs Beta)", the name of a step that stores or deletes it.
    std::string stepName(const GameStats& g) const;

    // Commands.
    void NextClick();
    void PreviousClick();
    void Button1Click();
    // Shows the game at that position of the list, storing the shown game first as Go To
    // does (the Games window opens games this way).
    void showGameAt(size_t index);
    void DeleteGameClick();
    void ForfeitClick();
    // The Scores only check box: the player rows, the column headings and the bonus,
    // lightning and bounceback boxes go while it is ticked, and come back with what they held.
    void ScoresOnlyClick();

    // Enter in a box moves on along Enter's path (game_entry_keys.cpp).
    void returnPressed(const std::string& name);
    // The focus goes to the first box of the game shown, the team A list.
    void focusFirstBox();

  protected:
    void userChanging(const ui::Element& element) override;

  private:
    // The boxes of one side, looked up once.
    struct SideBoxes {
        ui::Element* team = nullptr;
        ui::Element* score = nullptr;
        std::array<ui::Element*, kRowSlots> player{};
        std::array<ui::Element*, kRowSlots> gp{};
        std::array<std::array<ui::Element*, kRowSlots>, kTossUpColumns> count{};
        std::array<ui::Element*, kRowSlots> points{};
        ui::Element* heard = nullptr;        // BHX
        ui::Element* bonus = nullptr;        // BPX
        ui::Element* lightning = nullptr;    // SixtyX
        ui::Element* bounceHeard = nullptr;  // BncBkX
        ui::Element* bouncePoints = nullptr; // BncBkPtsX
        ui::Element* overtime = nullptr;     // OTX
    };

    void buildElements();
    void buildSide(Side side);
    bool scoresOnly() const;
    // Shows the boxes of the side figures that the settings track, unless the game is typed
    // with its scores only.
    void showFigureBoxes();
    // The checks of a game stored with its scores only: those that need no player lines.
    void checkScoresOnlyGame(const GameStats& g);
    void bindHandlers();
    void bindReturnKeys();
    // The first count box of a row that takes input, if any.
    ui::Element* firstCount(Side side, int row);
    // The boxes Enter stops at, in order, as the window shows them now.
    std::vector<ui::Element*> returnStops();
    SideBoxes& boxes(Side side) { return m_sides[size_t(side)]; }
    const SideBoxes& boxes(Side side) const { return m_sides[size_t(side)]; }
    void showCurrentGameFields();
    TossUpCounts countsShown(Side side) const;
    // The side figures that the window sets by mode each time a game is shown.
    std::vector<ui::Element*> sideFigureBoxes();
    void restrictComputedBoxes();
    void showGame(const GameStats& game);
    void fillPlayerLists(Side side, int32_t team);
    bool anyWarningOn() const;
    // A warning: its text, then a second line with the figures that tripped it.
    void warn(const std::string& text, const std::string& figures);

    Tournament& m_t;
    Services& m_services;
    std::array<SideBoxes, 2> m_sides;
    // gameOnScreen() right after the game was shown: anything else was typed since.
    GameStats m_shownRecord;
    // Which game the window shows: a stored one (its position and the game as it was shown,
    // so that a list that changed meanwhile is never written over by position) or a new one,
    // which storing adds at the end.
    bool m_showsNew = true;
    size_t m_shownIndex = 0;
    GameStats m_shownStored;
    // The user typed, picked or ticked something since the game was shown or stored.
    bool m_userChanged = false;
};

} // namespace velk
