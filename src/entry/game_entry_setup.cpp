// The game entry window's elements, its set-up from the settings and the rows of a team.
#include "entry/game_entry.h"

#include "model/number_text.h"
#include "model/score_only.h"
#include "schedule/phase_schedule.h"

namespace velk {

using ui::ElementKind;

namespace {
// The letter goes into element names, so it has to match the names spelled out in buildElements,
// such as "TeamAName" or "BHB".
char sideLetter(Side side) {
    return side == Side::A ? 'A' : 'B';
}

// The labels of one panel: name and caption.
struct LabelSpec {
    const char* name;
    // Null makes the part an edit box instead of a label; the panel helper in buildElements tests
    // for it.
    const char* caption;
};
} // namespace

// The row becomes a single character by adding it to '0', so only rows 0 to 9 give a digit; a row
// 10 would end the name in a colon.
std::string TGameEntry::rowName(const char* prefix, Side side, int row) {
    return std::string(prefix) + sideLetter(side) + char('0' + row);
}

// Columns count from 0 while rows count from 1, so the first count box of side A's first row is
// "Q0A1".
std::string TGameEntry::countName(int column, Side side, int row) {
    return rowName(("Q" + std::to_string(column)).c_str(), side, row);
}

// The order matters: bindHandlers and FormCreate reach the boxes through m_sides and by element
// name, and both exist only once buildElements has run.
TGameEntry::TGameEntry(Tournament& tournament, Services& services)
    : ui::Form("Game Entry"), m_t(tournament), m_services(services) {
    buildElements();
    bindHandlers();
    FormCreate();
}

// The order of creation is also behaviour: returnStops walks the elements in this order to build
// Enter's path, so moving a panel or a box here changes where Enter goes next.
void TGameEntry::buildElements() {
    // Top to bottom: the team lists with the scores under them, the column headings, the
    // rows of both sides, the band of side figures, the bottom band.
    for (Side side : kSides) {
        boxes(side).team =
            &add(ElementKind::DropDownList, std::string("Team") + sideLetter(side) + "Name");
        boxes(side).score = &add(ElementKind::Edit, std::string("Score") + sideLetter(side));
    }
    // The first six headings belong to side A and the last six to side B. The L captions are only
    // placeholders: FormCreate replaces them with the point values of the tournament's questions.
    const LabelSpec headings[] = {
        {"Label10", " GP"}, {"Label1", "L1"},   {"Label2", "L2"},   {"Label3", "L3"},
        {"Label4", "L4"},   {"Label11", "Pts"}, {"Label16", " GP"}, {"Label5", "L6"},
        {"Label6", "L7"},   {"Label7", "L8"},   {"Label8", "L9"},   {"Label12", "Pts"},
    };
    for (const auto& h : headings)
        add(ElementKind::Label, h.name, {}, h.caption);
    for (Side side : kSides)
        buildSide(side);

    auto panel = [this](const char* name, std::initializer_list<LabelSpec> parts) {
        add(ElementKind::Panel, name);
        for (const auto& part : parts)
            add(part.caption ? ElementKind::Label : ElementKind::Edit, part.name, name,
                part.caption ? part.caption : "");
    };
    // returnStops looks for this panel by name and starts collecting edit boxes from it, so it has
    // to stay the first panel after the player rows.
    panel("Panel8", {{"Label13", "Ltng Pts"}, {"SixtyA", nullptr}});
    panel("Panel11",
          {{"Label17", "BncBks"}, {"BncBkA", nullptr}, {"Label18", "Pts"}, {"BncBkPtsA", nullptr}});
    panel("Panel1", {{"BonusLabel1", "Bonuses"},
                     {"BonusLabel2", "Heard"},
                     {"BHA", nullptr},
                     {"BonusLabel3", "Pts"},
                     {"BPA", nullptr}});
    panel("Panel2", {{"TULabel", "Toss-Ups Heard"}, {"TUH", nullptr}});
    panel("Panel3", {{"BonusLabel4", "Bonuses"},
                     {"BonusLabel5", "Heard"},
                     {"BHB", nullptr},
                     {"BonusLabel6", "Pts"},
                     {"BPB", nullptr}});
    panel("Panel12",
          {{"Label19", "BncBks"}, {"BncBkB", nullptr}, {"Label20", "Pts"}, {"BncBkPtsB", nullptr}});
    panel("Panel9", {{"Label14", "Ltng Pts"}, {"SixtyB", nullptr}});

    // Round, then its room (shown while there are scheduled games), then the game's id: the
    // order a director types them in.
    panel("Panel10", {{"Label15", "Rnd"}, {"Round", nullptr}});
    add(ElementKind::Label, "RoomLabel", "Panel10", "Room");
    // Enter's path leaves this list out: returnStops collects edit boxes only, and bindReturnKeys
    // passes over it by name.
    add(ElementKind::DropDownList, "Room", "Panel10");
    add(ElementKind::Label, "Label9", "Panel10", "Id");
    add(ElementKind::Edit, "GID", "Panel10");
    add(ElementKind::Button, "Button1", "Panel10", "Go To").setTabStop(false);
    // Without a tab stop this box stays off Enter's path, and bindReturnKeys gives it an action of
    // its own. Typing here does not mark the game as changed, see userChanging.
    add(ElementKind::Edit, "Jump", "Panel10").setTabStop(false);
    // returnStops stops collecting at this button and then adds Next itself, so an edit box
    // created below this point is not on Enter's path.
    add(ElementKind::Button, "Previous", {}, "Previous");
    add(ElementKind::Button, "Next", {}, "Next");
    add(ElementKind::Panel, "Panel7");
    add(ElementKind::CheckBox, "ScoresOnly", "Panel7", "Scores only").setTabStop(false);
    add(ElementKind::CheckBox, "Forfeit", "Panel7", "Forfeit").setTabStop(false);
    add(ElementKind::CheckBox, "Tiebreaker", "Panel7", "Tiebreaker").setTabStop(false);
    add(ElementKind::CheckBox, "Overtime", "Panel7", "Overtime").setTabStop(false);
    // The toss-ups each side answered in overtime.
    add(ElementKind::Label, "OTLabelA", "Panel7", "OT A");
    add(ElementKind::Edit, "OTA", "Panel7").setTabStop(false);
    add(ElementKind::Label, "OTLabelB", "Panel7", "OT B");
    add(ElementKind::Edit, "OTB", "Panel7").setTabStop(false);
    add(ElementKind::Button, "DeleteGame", "Panel7", "Delete").setTabStop(false);
    add(ElementKind::Label, "ShownNote", {}, kNotShownAsStoredNote).setVisible(false);
    add(ElementKind::Label, "ScoresOnlyNote", {}, kScoresOnlyNote).setVisible(false);

    // These lookups go by name and therefore come after the panels that create the boxes. The
    // team, score and row boxes were already kept when they were added.
    for (Side side : kSides) {
        const std::string x(1, sideLetter(side));
        SideBoxes& s = boxes(side);
        s.heard = &element("BH" + x);
        s.bonus = &element("BP" + x);
        s.lightning = &element("Sixty" + x);
        s.bounceHeard = &element("BncBk" + x);
        s.bouncePoints = &element("BncBkPts" + x);
        s.overtime = &element("OT" + x);
    }
}

// Rows fill slots 1 and up. Slot 0 of each array stays null, which is why the loops over these
// arrays start at 1.
void TGameEntry::buildSide(Side side) {
    SideBoxes& s = boxes(side);
    for (int k = 1; k <= kRowsPerSide; ++k) {
        const size_t row = size_t(k);
        s.player[row] = &add(ElementKind::DropDownList, rowName("Player", side, k));
        s.gp[row] = &add(ElementKind::Edit, rowName("GP", side, k));
        for (int v = 0; v < kTossUpColumns; ++v)
            s.count[size_t(v)][row] = &add(ElementKind::Edit, countName(v, side, k));
        s.points[row] = &add(ElementKind::Edit, rowName("Pts", side, k));
        s.points[row]->setEnabled(false); // written by the arithmetic, never typed
    }
}

// Overtime and Tiebreaker get no click handler: gameOnScreen reads their ticks directly. The side
// figures are also recomputed when the focus reaches Next or Previous, before a click there stores
// the game.
void TGameEntry::bindHandlers() {
    boxes(Side::A).team->onChoose = [this] { TeamANameClick(); };
    boxes(Side::B).team->onChoose = [this] { TeamBNameClick(); };
    for (Side side : kSides) {
        SideBoxes& s = boxes(side);
        for (int k = 1; k <= kRowsPerSide; ++k) {
            // Side and row are captured by value because the handlers outlive this loop.
            for (int v = 0; v < kTossUpColumns; ++v)
                s.count[size_t(v)][size_t(k)]->onChange = [this, side, k] { countChange(side, k); };
            s.gp[size_t(k)]->onChange = [this, side, k] { gamesPlayedChange(side, k); };
        }
    }
    element("ScoreA").onChange = [this] { ScoreAChange(); };
    element("ScoreB").onChange = [this] { ScoreBChange(); };
    element("SixtyA").onChange = [this] { SixtyAChange(); };
    element("SixtyB").onChange = [this] { SixtyBChange(); };
    element("OTA").onChange = [this] { OTAChange(); };
    element("OTB").onChange = [this] { OTBChange(); };
    element("BncBkPtsA").onChange = [this] { BncBkPtsAChange(); };
    element("BncBkPtsB").onChange = [this] { BncBkPtsBChange(); };
    element("Next").onEnter = [this] { NextEnter(); };
    element("Previous").onEnter = [this] { PreviousEnter(); };
    element("Next").onClick = [this] { NextClick(); };
    element("Previous").onClick = [this] { PreviousClick(); };
    element("Button1").onClick = [this] { Button1Click(); };
    element("DeleteGame").onClick = [this] { DeleteGameClick(); };
    element("Forfeit").onClick = [this] { ForfeitClick(); };
    element("ScoresOnly").onClick = [this] { ScoresOnlyClick(); };
    element("Round").onChange = [this] { refreshRooms(); };
    element("Room").onChoose = [this] { RoomChoose(); };
    bindReturnKeys();
}

// The tick is the only record of this mode, so showCurrentGameFields has to read it before it
// resets the boxes in order to carry it over to a new game.
bool TGameEntry::scoresOnly() const {
    return element("ScoresOnly").checked();
}

// Visibility combines the tournament's settings with the Scores only tick. It has to be called
// again whenever that tick changes, and after any loop that enables the side figure boxes, because
// it also has the last word on the overtime boxes.
void TGameEntry::showFigureBoxes() {
    const TourneyFormat& f = m_t.format;
    const bool figures = !scoresOnly();
    auto show = [this](std::initializer_list<const char*> names, bool visible) {
        for (const char* name : names)
            element(name).setVisible(visible);
    };
    show({"BHA", "BPA", "BHB", "BPB", "BonusLabel1", "BonusLabel2", "BonusLabel3", "BonusLabel4",
          "BonusLabel5", "BonusLabel6", "Panel1", "Panel3"},
         figures && f.bonusesTracked != 0);
    // The toss-ups each side answered in overtime earn no bonus: bonus arithmetic only. A game
    // of scores only keeps none, but the boxes stay in their place (greyed), so that the band
    // of the game's marks keeps its width.
    show({"OTA", "OTB", "OTLabelA", "OTLabelB"}, f.bonusMode != kBonusManual);
    // ForfeitClick and showCurrentGameFields enable these two along with the other figures before
    // calling here. With Scores only ticked and Forfeit not, this line greys them again.
    for (ui::Element* box : {boxes(Side::A).overtime, boxes(Side::B).overtime})
        box->setEnabled(figures && !element("Forfeit").checked());
    // Scores only does not hide this box, since such a game keeps its toss-ups heard.
    show({"TUH", "TULabel", "Panel2"}, f.trackTossUpsHeard != 0);
    show({"SixtyA", "SixtyB", "Label13", "Label14", "Panel8", "Panel9"},
         figures && f.trackLightning != 0);
    // The comparison relies on the numeric order of the bonus modes: those from kBonusBouncebacks
    // upwards show the bounceback boxes.
    show({"BncBkA", "BncBkPtsA", "BncBkB", "BncBkPtsB", "Label17", "Label18", "Label19",
          "Label20", "Panel11", "Panel12"},
         figures && f.bonusMode >= kBonusBouncebacks);
    show({"Label10", "Label1", "Label2", "Label3", "Label4", "Label11", "Label16", "Label5",
          "Label6", "Label7", "Label8", "Label12"},
         figures);
    element("ScoresOnlyNote").setVisible(!figures);
}

// Hiding comes first because showRosterRows only ever shows rows. When the box is ticked it
// returns at once and the rows stay hidden; when it is unticked, the rows of the chosen team's
// roster come back.
void TGameEntry::ScoresOnlyClick() {
    showFigureBoxes();
    // The rows keep what they hold while hidden.
    for (Side side : kSides) {
        hideRows(side);
        showRosterRows(side, boxes(side).team->selectedIndex());
    }
}

// The team lists are filled before the game is shown, because showGame selects teams by their
// position in them. With no games stored, position 0 is already past the end, so the window opens
// on a blank new game.
void TGameEntry::FormCreate() {
    const TourneyFormat& f = m_t.format;
    auto enable = [this](std::initializer_list<const char*> names, bool enabled) {
        for (const char* name : names)
            element(name).setEnabled(enabled);
    };
    showFigureBoxes();
    if (f.bonusMode == kBonusAutomatic || f.bonusMode == kBonusAutoBouncebacks)
        enable({"BHA", "BPA", "BHB", "BPB"}, false);
    // In this mode the bonuses heard are typed and only the points are worked out, which is how
    // gameOnScreen reads them.
    if (f.bonusMode == kBonusCombo) {
        enable({"BHA", "BHB"}, true);
        enable({"BPA", "BPB"}, false);
    }
    refreshTeamLists();
    m_t.currentGame = 0;
    clearSide(Side::A);
    clearSide(Side::B);
    static const char* const headingsA[] = {"Label1", "Label2", "Label3", "Label4"};
    static const char* const headingsB[] = {"Label5", "Label6", "Label7", "Label8"};
    for (size_t v = 0; v < kTossUpColumns; ++v) {
        const int32_t value = m_t.questionValues[v];
        // A value of 0 marks an unused column. With values 15, 10, 0 and -5 the third heading is
        // blank, and showRow leaves that column's boxes hidden.
        const std::string heading = value == 0 ? std::string() : formatInt(value);
        element(headingsA[v]).setCaption(heading);
        element(headingsB[v]).setCaption(heading);
    }
    showCurrentGame();
}

// The player lists are not touched, so a caller has to clear or refill them itself, as
// showCurrentGameFields and chooseTeam do.
void TGameEntry::clearSide(Side side) {
    SideBoxes& s = boxes(side);
    for (size_t k = 1; k < kRowSlots; ++k) {
        s.gp[k]->setText({});
        for (size_t v = 0; v < kTossUpColumns; ++v)
            s.count[v][k]->setText({});
        s.points[k]->setText({});
    }
    hideRows(side);
}

// Only visibility changes. gameOnScreen reads the rows whether they are shown or not, so a row
// that must not count has to be emptied as well, as clearSide does.
void TGameEntry::hideRows(Side side) {
    SideBoxes& s = boxes(side);
    for (size_t k = 1; k < kRowSlots; ++k) {
        s.player[k]->setVisible(false);
        s.gp[k]->setVisible(false);
        for (size_t v = 0; v < kTossUpColumns; ++v)
            s.count[v][k]->setVisible(false);
        s.points[k]->setVisible(false);
    }
}

// Rows already visible are not hidden here, so callers hide them first. A roster of three shows
// three rows; one longer than kRowsPerSide shows just that many.
void TGameEntry::showRosterRows(Side side, int32_t team) {
    if (scoresOnly()) return; // a game of scores only shows no rows
    const int32_t players = m_t.playerCount(team);
    for (int k = 1; k <= kRowsPerSide && k <= players; ++k) showRow(side, k);
}

void TGameEntry::showRow(Side side, int row) {
    SideBoxes& s = boxes(side);
    const size_t k = size_t(row);
    s.player[k]->setVisible(true);
    s.gp[k]->setVisible(true);
    s.points[k]->setVisible(true);
    for (size_t v = 0; v < kTossUpColumns; ++v)
        if (m_t.questionValues[v] != 0) s.count[v][k]->setVisible(true);
}

// Each row offers the whole roster in roster order. The position in the list is stored as the
// player's index, so sorting the names or adding a blank entry would make stored games point at
// other players.
void TGameEntry::fillPlayerLists(Side side, int32_t team) {
    std::vector<std::string> players;
    for (int32_t p = 0; p < m_t.playerCount(team); ++p)
        players.push_back(m_t.playerName(team, p));
    for (size_t k = 1; k < kRowSlots; ++k)
        boxes(side).player[k]->setItems(players);
}

// Picking a team discards what was typed in that side's rows and presets its line-up. With
// gamesPlayedTotal 4 and a roster of six, rows 1 to 4 get GP 1, rows 5 and 6 get GP 0, and the
// count boxes accept input in rows 1 to 4 only.
void TGameEntry::chooseTeam(Side side) {
    SideBoxes& s = boxes(side);
    const int32_t team = s.team->selectedIndex();
    clearSide(side);
    showRosterRows(side, team);
    fillPlayerLists(side, team);
    const int32_t players = m_t.playerCount(team);
    const int32_t total = m_t.format.gamesPlayedTotal;
    for (int k = 1; k <= kRowsPerSide && k <= players; ++k) {
        // Rows count from 1 and list positions from 0. The selection needs the lists that
        // fillPlayerLists has just filled.
        s.player[size_t(k)]->select(k - 1);
        s.gp[size_t(k)]->setText(total >= k ? "1" : "0");
    }
    // This covers the rows past the roster too, so nothing is left over from the team chosen
    // before.
    for (int k = 1; k <= kRowsPerSide; ++k)
        for (size_t v = 0; v < kTossUpColumns; ++v)
            s.count[v][size_t(k)]->setEnabled(total >= k);
}

// Runs on each change of the round and whenever a game is shown. The blank first entry stands for
// no room, and a blank round is looked up as 0.
void TGameEntry::refreshRooms() {
    const bool scheduled = !m_t.scheduledGames.empty();
    element("RoomLabel").setVisible(scheduled);
    ui::Element& rooms = element("Room");
    rooms.setVisible(scheduled);
    std::vector<std::string> names{""};
    if (scheduled) {
        const std::vector<std::string> listed =
            scheduledRooms(m_t, readInt(element("Round").text(), 0));
        names.insert(names.end(), listed.begin(), listed.end());
    }
    // An unchanged list is left alone, and with it the room chosen in it.
    if (names != rooms.items()) rooms.setItems(std::move(names));
}

// Position 0 is the blank entry and a negative one means no choice; both leave the game as it is.
void TGameEntry::RoomChoose() {
    const ui::Element& rooms = element("Room");
    const int chosen = rooms.selectedIndex();
    if (chosen <= 0 || size_t(chosen) >= rooms.items().size()) return;
    const ScheduledGame* game = scheduledGameAt(m_t, readInt(element("Round").text(), 0),
                                                rooms.items()[size_t(chosen)]);
    // A stored game keeps its teams: the schedule fills in only a game being typed.
    if (!game || !m_showsNew) return;
    for (Side side : kSides) {
        // chooseTeam takes the team from the list's selection, so the selection has to be made
        // first.
        boxes(side).team->select(side == Side::A ? game->teamA : game->teamB);
        chooseTeam(side);
    }
    element("Tiebreaker").setChecked(game->tiebreaker);
}

// The names stand in the order of the tournament's teams, so a selected position is the team index
// a game stores. Callers select the teams again afterwards, either directly or by showing the
// game.
void TGameEntry::refreshTeamLists() {
    std::vector<std::string> names;
    names.reserve(m_t.teams.size());
    for (size_t t = 0; t < m_t.teams.size(); ++t)
        names.push_back(m_t.teamName(int32_t(t)));
    boxes(Side::A).team->setItems(names);
    boxes(Side::B).team->setItems(std::move(names));
}

// The selections are read before the lists are replaced and put back by position, so a game being
// typed keeps its teams while renamed ones show their new names.
void TGameEntry::FormActivate() {
    const int teamA = boxes(Side::A).team->selectedIndex();
    const int teamB = boxes(Side::B).team->selectedIndex();
    refreshTeamLists();
    boxes(Side::A).team->select(teamA);
    boxes(Side::B).team->select(teamB);
}

} // namespace velk
