// The game entry window: team lists with the scores under them, the column headings, eight
// rows a side, the band of side figures and the bottom band with navigation.
#include "form_binding.h"
#include "form_layouts.h"

#include "entry/game_entry.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <initializer_list>

namespace velk {

namespace {

// Rows appear and disappear with the teams chosen; the window keeps its shape meanwhile.
void keepPlaceWhenHidden(QWidget* w) {
    QSizePolicy policy = w->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
}

// One cell of a panel: an element and where it stands in the panel's grid.
struct Cell {
    const char* name;
    int row;
    int column;
    int columnSpan = 1;
};

QWidget* panel(FormBinding& b, const char* name, std::initializer_list<Cell> cells) {
    QWidget* frame = b.widget(name);
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    for (const Cell& cell : cells) {
        QWidget* w = b.widget(cell.name);
        if (auto* edit = qobject_cast<QLineEdit*>(w)) makeNumberBox(edit, 4);
        if (auto* label = qobject_cast<QLabel*>(w); label && cell.columnSpan > 1)
            label->setAlignment(Qt::AlignHCenter);
        grid->addWidget(w, cell.row, cell.column, 1, cell.columnSpan);
    }
    return frame;
}

// Column of each part of a row within the grid of the rows; side B starts after a gap.
constexpr int kPlayerColumn = 0;
constexpr int kFirstCountColumn = 2; // after the games-played box
constexpr int kPointsColumn = kFirstCountColumn + kTossUpColumns;
constexpr int kSideColumns = kPointsColumn + 1;
constexpr int kGapColumn = kSideColumns;

int sideStart(Side side) {
    return side == Side::A ? 0 : kSideColumns + 1;
}

// A column whose question value is 0 has an empty heading and never shows a box: it takes
// no room. Other columns keep their room while their boxes come and go.
bool columnUsed(FormBinding& b, const char* heading) {
    return !b.form().element(heading).caption().empty();
}

void layOutRows(FormBinding& b, QGridLayout* grid) {
    static const char* const headings[2][kSideColumns] = {
        {nullptr, "Label10", "Label1", "Label2", "Label3", "Label4", "Label11"},
        {nullptr, "Label16", "Label5", "Label6", "Label7", "Label8", "Label12"},
    };
    for (Side side : kSides) {
        const int start = sideStart(side);
        const std::string x = side == Side::A ? "A" : "B";
        grid->addWidget(b.widget("Team" + x + "Name"), 0, start + kPlayerColumn, 1, kSideColumns);
        auto* team = b.widget<QComboBox>("Team" + x + "Name");
        team->setPlaceholderText("Team");
        team->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        team->setMinimumContentsLength(24);
        auto* score = b.widget<QLineEdit>("Score" + x);
        makeNumberBox(score, 5);
        score->setPlaceholderText("Score");
        grid->addWidget(score, 1, start + kPlayerColumn, Qt::AlignLeft);

        for (int c = 0; c < kSideColumns; ++c) {
            if (!headings[int(side)][c]) continue;
            auto* heading = b.widget<QLabel>(headings[int(side)][c]);
            heading->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
            grid->addWidget(heading, 2, start + c);
        }
        for (int k = 1; k <= kRowsPerSide; ++k) {
            const int row = 2 + k;
            auto* player = b.widget<QComboBox>(TGameEntry::rowName("Player", side, k));
            player->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            player->setMinimumContentsLength(16);
            std::vector<QWidget*> parts = {player, b.widget(TGameEntry::rowName("GP", side, k))};
            for (int v = 0; v < kTossUpColumns; ++v)
                parts.push_back(b.widget(TGameEntry::countName(v, side, k)));
            parts.push_back(b.widget(TGameEntry::rowName("Pts", side, k)));
            for (size_t c = 0; c < parts.size(); ++c) {
                if (int(c) != kPlayerColumn) makeNumberBox(parts[c], 4);
                const char* heading = headings[int(side)][c];
                if (!heading || columnUsed(b, heading)) keepPlaceWhenHidden(parts[c]);
                grid->addWidget(parts[c], row, start + int(c));
            }
        }
    }
    // Beside the scores, where the band of the game's marks has no room left: it decides
    // whether the rows below are there at all.
    grid->addWidget(b.widget("ScoresOnly"), 1, kFirstCountColumn - 1, 1,
                    kSideColumns - kFirstCountColumn + 1, Qt::AlignRight | Qt::AlignVCenter);
    // Where the rows stand, while a game is typed with its scores only.
    auto* note = b.widget<QLabel>("ScoresOnlyNote");
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    note->setMargin(24);
    grid->addWidget(note, 3, 0, kRowsPerSide, 2 * kSideColumns + 1);
    grid->setColumnMinimumWidth(kGapColumn, 24);
    grid->setColumnStretch(kPlayerColumn, 1);
    grid->setColumnStretch(sideStart(Side::B) + kPlayerColumn, 1);
    grid->setRowMinimumHeight(1, 8);
}

QBoxLayout* sideFigureBand(FormBinding& b) {
    auto* band = new QHBoxLayout;
    band->setSpacing(6);
    auto add = [band](QWidget* w) { band->addWidget(w, 0, Qt::AlignTop); };
    add(panel(b, "Panel8", {{"Label13", 0, 0}, {"SixtyA", 1, 0}}));
    add(panel(b, "Panel11",
              {{"Label17", 0, 0}, {"BncBkA", 0, 1}, {"Label18", 1, 0}, {"BncBkPtsA", 1, 1}}));
    add(panel(b, "Panel1",
              {{"BonusLabel1", 0, 0, 4},
               {"BonusLabel2", 1, 0},
               {"BHA", 1, 1},
               {"BonusLabel3", 1, 2},
               {"BPA", 1, 3}}));
    band->addStretch(1);
    add(panel(b, "Panel2", {{"TULabel", 0, 0}, {"TUH", 1, 0}}));
    band->addStretch(1);
    add(panel(b, "Panel3",
              {{"BonusLabel4", 0, 0, 4},
               {"BonusLabel5", 1, 0},
               {"BHB", 1, 1},
               {"BonusLabel6", 1, 2},
               {"BPB", 1, 3}}));
    add(panel(b, "Panel12",
              {{"Label19", 0, 0}, {"BncBkB", 0, 1}, {"Label20", 1, 0}, {"BncBkPtsB", 1, 1}}));
    add(panel(b, "Panel9", {{"Label14", 0, 0}, {"SixtyB", 1, 0}}));
    return band;
}

QBoxLayout* bottomBand(FormBinding& b) {
    auto* band = new QHBoxLayout;
    // The room list sits under the round, as wide as the round and the id together, so that
    // showing it never widens the window; its open list shows the whole names.
    auto* room = b.widget<QComboBox>("Room");
    room->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    room->setMinimumContentsLength(4);
    room->setSizePolicy(QSizePolicy::Ignored, room->sizePolicy().verticalPolicy());
    band->addWidget(panel(b, "Panel10",
                          {{"Label15", 0, 0},
                           {"Round", 0, 1},
                           {"Label9", 0, 2},
                           {"GID", 0, 3},
                           {"Button1", 0, 4},
                           {"Jump", 0, 5},
                           {"RoomLabel", 1, 0},
                           {"Room", 1, 1, 3}}));
    band->addStretch(1);
    for (const char* name : {"Previous", "Next"}) {
        QWidget* button = b.widget(name);
        button->setMinimumWidth(96);
        band->addWidget(button);
    }
    band->addStretch(1);
    band->addWidget(panel(b, "Panel7",
                          {{"Forfeit", 0, 0},
                           {"Tiebreaker", 0, 1},
                           {"Overtime", 0, 2},
                           {"OTLabelA", 0, 3},
                           {"OTA", 0, 4},
                           {"OTLabelB", 0, 5},
                           {"OTB", 0, 6},
                           {"DeleteGame", 0, 7}}));
    return band;
}

// What the boxes of the bottom band hold, where their captions are too short to say.
struct Hint {
    const char* name;
    const char* text;
};
constexpr Hint kHints[] = {
    {"ScoresOnly", "A game known by its final scores only: no player lines or bonus figures. It "
                   "counts in the standings, not in the toss-up, bonus and player figures."},
    {"Forfeit", "A forfeit: team A, on the left, wins; team B, on the right, loses. The scores "
                "show W and L and no figures are kept."},
    {"Tiebreaker", "A game played to break a tie: it counts in the players' figures, and in "
                   "the team records only when the Phases window says so"},
    {"Overtime", "The game went to overtime"},
    {"OTA", "Toss-ups team A (left) answered in overtime"},
    {"OTB", "Toss-ups team B (right) answered in overtime"},
    {"Jump", "A game's Id: Go To shows that game"},
    {"Room", "The rooms the schedule has for this round: choosing one fills in its two teams"},
    {"DeleteGame", "Delete the game shown, after a question that names it"},
};

// What a screen reader says of the controls that are not in the rows.
constexpr AccessibleText kNames[] = {
    {"TeamAName", "Team A", "The team on the left"},
    {"TeamBName", "Team B", "The team on the right"},
    {"ScoreA", "Score, team A"},
    {"ScoreB", "Score, team B"},
    {"BHA", "Bonuses heard, team A", "Computed from the toss-ups when bonuses are automatic"},
    {"BHB", "Bonuses heard, team B", "Computed from the toss-ups when bonuses are automatic"},
    {"BPA", "Bonus points, team A", "Computed from the score when bonuses are automatic"},
    {"BPB", "Bonus points, team B", "Computed from the score when bonuses are automatic"},
    {"BncBkA", "Bouncebacks heard, team A"},
    {"BncBkB", "Bouncebacks heard, team B"},
    {"BncBkPtsA", "Bounceback points, team A"},
    {"BncBkPtsB", "Bounceback points, team B"},
    {"SixtyA", "Lightning points, team A"},
    {"SixtyB", "Lightning points, team B"},
    {"TUH", "Toss-ups heard"},
    {"Round", "Round"},
    {"Room", "Room"},
    {"GID", "Game Id"},
    {"Jump", "Game Id to go to"},
    {"Button1", "Go To", "Shows the game whose Id is typed beside"},
    {"OTA", "Overtime toss-ups, team A"},
    {"OTB", "Overtime toss-ups, team B"},
    {"ScoresOnly", "Scores only", "A game known by its final scores only"},
    {"Forfeit", "Forfeit"},
    {"Tiebreaker", "Tiebreaker"},
    {"Overtime", "Overtime"},
    {"DeleteGame", "Delete", "Deletes the game shown, after a question that names it"},
};

// Alt and these letters reach the boxes and the button kept off the Tab path (the frame's
// menus take F, E, O, S, A, R, C, W and H).
constexpr Mnemonic kMnemonics[] = {
    {"ScoresOnly", 'n'}, {"Forfeit", 't'}, {"Tiebreaker", 'b'}, {"Overtime", 'v'},
    {"DeleteGame", 'l'}};

// The row boxes by side and row, each count box by the question value its column heading
// shows ("15-point answers, team A, row 3"). Run again when the headings change.
void nameRows(FormBinding& b) {
    static const char* const countHeadings[2][kTossUpColumns] = {
        {"Label1", "Label2", "Label3", "Label4"}, {"Label5", "Label6", "Label7", "Label8"}};
    for (Side side : kSides) {
        const QString team = side == Side::A ? "team A" : "team B";
        for (int k = 1; k <= kRowsPerSide; ++k) {
            const QString where = QString(", %1, row %2").arg(team).arg(k);
            b.nameControl(TGameEntry::rowName("Player", side, k), "Player" + where);
            b.nameControl(TGameEntry::rowName("GP", side, k), "Games played" + where);
            b.nameControl(TGameEntry::rowName("Pts", side, k), "Points" + where,
                          "Computed from the answers");
            for (int v = 0; v < kTossUpColumns; ++v) {
                const QString value =
                    shownText(b.form().element(countHeadings[int(side)][v]).caption());
                const QString what = value.isEmpty()
                                         ? QString("Answers of column %1 (not used)").arg(v + 1)
                                         : value + "-point answers";
                b.nameControl(TGameEntry::countName(v, side, k), what + where);
            }
        }
    }
}

} // namespace

void layOutGameEntry(FormBinding& b, QWidget* host) {
    auto* column = new QVBoxLayout(host);
    auto* rows = new QGridLayout;
    rows->setHorizontalSpacing(4);
    rows->setVerticalSpacing(3);
    layOutRows(b, rows);
    column->addLayout(rows);
    column->addSpacing(6);
    column->addLayout(sideFigureBand(b));
    column->addLayout(bottomBand(b));
    // Under the game, when the boxes cannot show it as it is stored; its line is kept, so
    // that paging never makes the window jump.
    auto* note = b.widget<QLabel>("ShownNote");
    note->setWordWrap(true);
    keepPlaceWhenHidden(note);
    column->addWidget(note);
    column->addStretch(1);
    // Bouncebacks heard may be a fraction with many digits.
    makeNumberBox(b.widget("BncBkA"), 6);
    makeNumberBox(b.widget("BncBkB"), 6);
    makeNumberBox(b.widget("GID"), 6);
    makeNumberBox(b.widget("Jump"), 6);
    for (const Hint& hint : kHints) b.widget(hint.name)->setToolTip(hint.text);
    b.nameControls(kNames);
    b.setMnemonics(kMnemonics);
    nameRows(b);
    b.onCaptionChanged = [&b] { nameRows(b); };
    for (const char* side : {"A", "B"})
        if (auto* label = b.widget<QLabel>(std::string("OTLabel") + side))
            label->setBuddy(b.widget(std::string("OT") + side));
    b.applyTabOrder();
    // The marks keep their whole captions however the band is squeezed (the Room row coming
    // and going, a narrow frame); measured in the style's own font.
    host->ensurePolished();
    for (const char* name : {"Forfeit", "Tiebreaker", "Overtime", "OTLabelA", "OTLabelB"}) {
        QWidget* mark = b.widget(name);
        mark->setMinimumWidth(mark->sizeHint().width());
    }
}

} // namespace velk
