// The small windows: roster entry, divisions, packet names, and the choice of layout.
#include "form_layouts.h"

#include "form_binding.h"

#include "dialogs/extra_options.h"
#include "dialogs/import_games.h"
#include "dialogs/options_entry.h"
#include "entry/game_entry.h"
#include "entry/name_lists.h"
#include "entry/roster_entry.h"

#include <QBoxLayout>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace velk {

// The width is that of so many zeros in the box's own font plus 14 pixels: with zeros 8 pixels
// wide, 4 digits give 4 * 8 + 14 = 46. It is fixed, so no layout stretches the box, and a later
// change of font needs another call. A widget that is not a line edit gets the width only.
void makeNumberBox(QWidget* box, int digits) {
    if (auto* edit = qobject_cast<QLineEdit*>(box)) edit->setAlignment(Qt::AlignRight);
    const QFontMetrics metrics(box->font());
    box->setFixedWidth(metrics.horizontalAdvance(QString(digits, '0')) + 14);
}

// Each tip must name an element the form has: widget() answers nullptr for any other name, and the
// pointer is used at once.
void setTips(FormBinding& binding, std::span<const ElementTip> tips) {
    for (const ElementTip& tip : tips)
        binding.widget(tip.element)->setToolTip(tip.tip);
}

// An ampersand in the text marks the underlined letter. The label has no parent yet, so the caller
// must place it in a window's layout, which gives it an owner.
QLabel* buddyLabel(const char* text, QWidget* buddy) {
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

// A new kind of window needs a line here and, unless a single column suits it, another in
// layOutForm().
const char* windowClassName(const ui::Form& form) {
    if (dynamic_cast<const TGameEntry*>(&form)) return "TGameEntry";
    if (dynamic_cast<const TRosterEntry*>(&form)) return "TRosterEntry";
    if (dynamic_cast<const TDivisionsEntry*>(&form)) return "TDivisionsEntry";
    if (dynamic_cast<const TPacketNames*>(&form)) return "TPacketNames";
    if (dynamic_cast<const TOptionsEntry*>(&form)) return "TOptionsEntry";
    if (dynamic_cast<const TExtraOptions*>(&form)) return "TExtraOptions";
    if (dynamic_cast<const TImportGames*>(&form)) return "TImportGames";
    return "";
}

// The first kind that fits ends the choice, so the column arrangement at the end is reached by
// Import Games and by forms of no known kind. Each arrangement installs a layout on host, which
// can have only one: call this once per window.
void layOutForm(FormBinding& binding, QWidget* host) {
    ui::Form& form = binding.form();
    if (dynamic_cast<TGameEntry*>(&form)) return layOutGameEntry(binding, host);
    if (dynamic_cast<TRosterEntry*>(&form)) return layOutRosterEntry(binding, host);
    if (dynamic_cast<TDivisionsEntry*>(&form)) return layOutDivisionsEntry(binding, host);
    if (dynamic_cast<TPacketNames*>(&form)) return layOutPacketNames(binding, host);
    if (dynamic_cast<TOptionsEntry*>(&form)) return layOutTournamentOptions(binding, host);
    if (dynamic_cast<TExtraOptions*>(&form)) return layOutSettings(binding, host);
    // Import Games: each list of names is named by the label before it.
    binding.layOutInColumns(new QVBoxLayout(host));
    binding.nameAfterLabels();
}

namespace {
// The stretch comes first and takes the spare width, so the buttons stand at the right in the
// order listed. The row has no parent until the caller passes it to addLayout().
QBoxLayout* buttonRow(FormBinding& b, std::initializer_list<const char*> names) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (const char* name : names) {
        QWidget* button = b.widget(name);
        button->setMinimumWidth(88);
        row->addWidget(button);
    }
    return row;
}

void memoSize(QWidget* memo, int columns, int lines) {
    const QFontMetrics metrics(memo->font());
    memo->setMinimumSize(metrics.horizontalAdvance(QString(columns, 'M')) / 2 + 24,
                         metrics.lineSpacing() * lines + 12);
}
} // namespace

namespace {
// Element names repeat from window to window, so each has its own table: Memo1 holds players here,
// but divisions and packet names in the next two.
constexpr AccessibleText kRosterNames[] = {
    {"Team", "Team name"},
    {"Division", "Division"},
    {"Memo1", "Players", "One player a line"},
};
constexpr AccessibleText kDivisionNames[] = {{"Memo1", "Divisions", "One division a line"}};
constexpr AccessibleText kPacketNames[] = {
    {"Memo1", "Packet names", "One packet name a line"}};
} // namespace

void layOutRosterEntry(FormBinding& b, QWidget* host) {
    auto* column = new QVBoxLayout(host);
    auto* fields = new QGridLayout;
    fields->addWidget(b.widget("Label1"), 0, 0);
    fields->addWidget(b.widget("Team"), 0, 1);
    fields->addWidget(b.widget("Label3"), 1, 0);
    fields->addWidget(b.widget("Division"), 1, 1);
    fields->addWidget(b.widget("ExbTeam"), 2, 1);
    fields->setColumnStretch(1, 1);
    column->addLayout(fields);
    column->addWidget(b.widget("Label2"));
    QWidget* memo = b.widget("Memo1");
    memoSize(memo, 40, 12);
    // The only item of the column with a stretch factor: height the window gains goes to the memo.
    column->addWidget(memo, 1);
    auto* buttons = new QHBoxLayout;
    for (const char* name : {"Previous", "Next"}) {
        b.widget(name)->setMinimumWidth(88);
        buttons->addWidget(b.widget(name));
    }
    buttons->addStretch(1);
    buttons->addWidget(b.widget("DeleteTeamButton"));
    column->addLayout(buttons);
    static constexpr Mnemonic kRosterMnemonics[] = {{"DeleteTeamButton", 'd'}};
    b.nameControls(kRosterNames);
    b.setMnemonics(kRosterMnemonics);
    b.applyTabOrder();
}

void layOutDivisionsEntry(FormBinding& b, QWidget* host) {
    auto* column = new QVBoxLayout(host);
    column->addWidget(b.widget("Label1"));
    QWidget* memo = b.widget("Memo1");
    memoSize(memo, 32, 8);
    column->addWidget(memo, 1);
    column->addLayout(buttonRow(b, {"Enter"}));
    b.nameControls(kDivisionNames);
    b.applyTabOrder();
}

void layOutPacketNames(FormBinding& b, QWidget* host) {
    auto* column = new QVBoxLayout(host);
    QWidget* memo = b.widget("Memo1");
    memoSize(memo, 40, 12);
    column->addWidget(memo, 1);
    column->addLayout(buttonRow(b, {"EnterButton", "CancelButton"}));
    b.nameControls(kPacketNames);
    b.applyTabOrder();
}

} // namespace velk
