/*
 * Builds the form for scoring and tracking choices, reads its controls back into a
 * TournamentOptions, and applies that to the tournament once the user confirms. The constructor
 * and options() find each control by the same name, so a name changed in one must be changed in
 * the other. The tournament is not touched while the dialog is open.
 */
#include "dialogs/options_entry.h"

#include "model/number_text.h"

namespace velk {

using ui::ElementKind;

namespace {
struct BonusRadio {
    const char* name;
    const char* caption;
    BonusChoice choice;
};
// One table drives both building the radio buttons and reading them back, so a new choice needs
// just one row here.
const BonusRadio kBonusRadios[] = {
    {"Automatic", "Automatic", BonusChoice::Automatic},
    {"Manual", "Manual", BonusChoice::Manual},
    {"None", "None", BonusChoice::None},
    {"Combo", "Manual Hrd, Auto Pts", BonusChoice::Combo},
    {"Bouncebacks", "Manual with Bouncebacks", BonusChoice::Bouncebacks},
    {"AutoBounce", "Semi-automatic Bouncebacks", BonusChoice::AutoBounce},
};
} // namespace

TOptionsEntry::TOptionsEntry() : ui::Form("Options") {
    add(ElementKind::Label, "Label1", {}, "Tournament Options");

    // A default-constructed value supplies every starting state, so changing the defaults of
    // TournamentOptions changes what the dialog opens with.
    const TournamentOptions initial;
    add(ElementKind::Panel, "GroupBox1", {}, "Question Values");
    // Column v uses controls numbered v + 1: values[0] is shown in "Edit1" and switched by "CB1".
    // An unused column starts with an empty edit rather than its number.
    for (size_t v = 0; v < kTossUpColumns; ++v) {
        const std::string n = std::to_string(v + 1);
        add(ElementKind::CheckBox, "CB" + n, "GroupBox1").setChecked(initial.valueUsed[v]);
        add(ElementKind::Edit, "Edit" + n, "GroupBox1")
            .setText(initial.valueUsed[v] ? formatInt(initial.values[v]) : "");
    }

    add(ElementKind::Panel, "GroupBox2", {}, "Stat Tracking");
    add(ElementKind::CheckBox, "TUHeard", "GroupBox2", "Track Toss-Ups Heard")
        .setChecked(initial.trackTossUpsHeard);
    add(ElementKind::CheckBox, "PowNeg", "GroupBox2", "Track Power and Neg Stats")
        .setChecked(initial.trackPowerNeg);
    add(ElementKind::CheckBox, "Sixty", "GroupBox2", "Track Lightning Round Stats")
        .setChecked(initial.trackLightning);
    add(ElementKind::CheckBox, "Divisions", "GroupBox2", "Use Divisions")
        .setChecked(initial.useDivisions);

    add(ElementKind::Panel, "GroupBox3", {}, "Bonus Conversion Tracking");
    for (const BonusRadio& radio : kBonusRadios)
        add(ElementKind::RadioButton, radio.name, "GroupBox3", radio.caption)
            .setChecked(radio.choice == initial.bonus);

    add(ElementKind::Button, "BitBtn1", {}, "OK").onClick = [this] { close(ui::ModalResult::Ok); };
    add(ElementKind::Button, "BitBtn2", {}, "Cancel").onClick = [this] {
        close(ui::ModalResult::Cancel);
    };
}

TournamentOptions TOptionsEntry::options() const {
    TournamentOptions o;
    // If no button is checked, o.bonus keeps its default.
    for (const BonusRadio& radio : kBonusRadios)
        if (element(radio.name).checked()) o.bonus = radio.choice;
    for (size_t v = 0; v < kTossUpColumns; ++v) {
        const std::string n = std::to_string(v + 1);
        o.valueUsed[v] = element("CB" + n).checked();
        // The number is read even when the column's box is unchecked; valueUsed tells whether it
        // counts. Empty or non-numeric text gives 0.
        o.values[v] = readInt(element("Edit" + n).text(), 0);
    }
    o.trackPowerNeg = element("PowNeg").checked();
    o.trackLightning = element("Sixty").checked();
    o.trackTossUpsHeard = element("TUHeard").checked();
    o.useDivisions = element("Divisions").checked();
    return o;
}

bool editTournamentOptions(Tournament& tournament, Services& services) {
    TOptionsEntry dialog;
    services.showModal(dialog);
    if (dialog.modalResult() != ui::ModalResult::Ok) return false;
    applyTournamentOptions(tournament, dialog.options());
    return true;
}

} // namespace velk
