/*
 * Builds the settings dialog, fills its controls from a tournament and copies them back once OK is
 * accepted. editSettings drives it: construct, fill, show modally, then apply, and a cancelled
 * dialog leaves the tournament as it was. Most controls come from tables that pair a control name
 * with a TourneyFormat member. The constructor, fill and apply walk the same tables and find
 * controls by name, so a new flag, text or report row needs no code of its own in fill or apply.
 */
#include "dialogs/extra_options.h"

#include "dialogs/extra_options_controls.h"
#include "model/file_names.h"
#include "model/number_text.h"
#include "posting/posting_paths.h"
#include "ui/child_windows.h"

namespace velk {

using ui::ElementKind;
using namespace settings;

namespace {
// Element name first, tab caption second. The order of the rows is the order of the tabs, so
// moving a row changes which tab a page number passed to fill opens.
const char* const kPages[][2] = {
    {"General", "General"},       {"FTP", "FTP"},
    {"Reports", "Reports"},       {"Sorting", "Sorting"},
    {"WarningSheet", "Warnings"}, {"ScheduleSheet", "Scheduling"},
};
// Shown while auto save is off, and stored when it is on but the minutes are below 1 or cannot be
// read.
constexpr int32_t kAutoSaveDefaultMinutes = 10;
} // namespace

TExtraOptions::TExtraOptions() : ui::Form("Settings") {
    // Numbers the labels as Label1, Label2 and so on, which gives each its own element name.
    int labels = 0;
    auto label = [&](const char* caption, const std::string& parent) {
        add(ElementKind::Label, "Label" + std::to_string(++labels), parent, caption);
    };
    auto edit = [&](const char* name, const std::string& parent) -> ui::Element& {
        return add(ElementKind::Edit, name, parent);
    };
    // Adds the panel before its two radio buttons, because they name it as their parent. Edits
    // placed in the same group must likewise follow this call.
    auto choice = [&](const ChoiceControl& c) {
        add(ElementKind::Panel, c.group, c.page, c.groupCaption);
        add(ElementKind::RadioButton, c.whenOn, c.group, c.whenOnCaption);
        add(ElementKind::RadioButton, c.whenOff, c.group, c.whenOffCaption);
    };
    auto flagsOn = [&](const std::string& page) {
        for (const FlagControl& c : kFlagControls)
            if (c.page == page) add(ElementKind::CheckBox, c.name, page, c.caption);
    };

    ui::Element& pages = add(ElementKind::PageControl, "PageControl1");
    for (const auto& page : kPages) {
        pages.addItem(page[1]);
        add(ElementKind::Page, page[0], "PageControl1", page[1]);
    }

    add(ElementKind::CheckBox, "Divisions", "General", "Use Divisions");
    add(ElementKind::CheckBox, "AutoSave", "General", "Auto Save");
    label("Every", "General");
    edit("AutoSaveMin", "General");
    label("Minutes", "General");
    label("Games Played Total", "General");
    edit("GPTotal", "General");
    label("Protocol", "FTP");
    ui::Element& protocol = add(ElementKind::DropDownList, "Protocol", "FTP");
    for (const char* entry : kProtocolEntries) protocol.addItem(entry);
    add(ElementKind::Label, "PlainFtpWarning", "FTP", kPlainFtpWarning);
    protocol.onChoose = [this] { showPlainFtpWarning(); };
    for (const TextControl& c : kTextControls) {
        label(c.label, c.page);
        ui::Element& box = edit(c.name, c.page);
        // Picks out the password row by comparing member pointers, so it stays masked whatever the
        // control is called.
        if (c.text == &TourneyFormat::ftpPassword) box.setPasswordChar('*');
    }
    for (const FileChooserControl& c : kFileChooserControls)
        add(ElementKind::Button, c.button, "FTP", kBrowseCaption);
    // Choice rows are taken by position: 0 here, then 1 to 3 under Swiss Pairs, Round Robin and
    // Random. Reordering the table would put the groups under the wrong headings.
    choice(kChoiceControls[0]);
    edit("RoundsMin", kChoiceControls[0].group);
    edit("RoundsMax", kChoiceControls[0].group);

    flagsOn("FTP");
    for (const ReportControl& c : kReportControls) {
        add(ElementKind::CheckBox, c.name, "Reports", c.caption);
        edit(c.edit, "Reports");
    }
    flagsOn("Reports");

    add(ElementKind::Panel, "GroupBox2", "Sorting", "Sort Criteria for Team Standings");
    for (const auto& radio : kSortRadios)
        add(ElementKind::RadioButton, radio[0], "GroupBox2", radio[1]);
    flagsOn("Sorting");

    label("Warn On", "WarningSheet");
    flagsOn("WarningSheet");

    label("Swiss Pairs", "ScheduleSheet");
    flagsOn("ScheduleSheet");
    choice(kChoiceControls[1]);
    label("Round Robin", "ScheduleSheet");
    choice(kChoiceControls[2]);
    edit("RRRooms", kChoiceControls[2].group);
    label("Random", "ScheduleSheet");
    choice(kChoiceControls[3]);
    edit("RandomRooms", kChoiceControls[3].group);
    label("Number of Rounds", "ScheduleSheet");
    edit("RandomRounds", "ScheduleSheet");

    add(ElementKind::Button, "BitBtn1", {}, "Cancel").onClick = [this] {
        close(ui::ModalResult::Cancel);
    };
    add(ElementKind::Button, "BitBtn2", {}, "OK").onClick = [this] { close(ui::ModalResult::Ok); };
}

// Changes only the controls, never the tournament.
void TExtraOptions::fill(const Tournament& tournament, int page) {
    const TourneyFormat& f = tournament.format;
    element("PageControl1").select(page);
    element("Divisions").setChecked(f.useDivisions != 0);
    element("AutoSave").setChecked(f.autoSaveMinutes > 0);
    // Auto save that is off is stored as 0 minutes, but the box then shows 10, ready for when it
    // is switched on.
    element("AutoSaveMin")
        .setText(formatInt(f.autoSaveMinutes < 1 ? kAutoSaveDefaultMinutes : f.autoSaveMinutes));
    for (const TextControl& c : kTextControls)
        element(c.name).setText(f.*c.text);
    for (const FlagControl& c : kFlagControls)
        element(c.name).setChecked(f.*c.flag != 0);
    for (const ReportControl& c : kReportControls) {
        element(c.name).setChecked(f.*c.flag != 0);
        element(c.edit).setText(f.*c.file);
    }
    for (const NumberControl& c : kNumberControls)
        element(c.name).setText(formatInt(f.*c.number));
    // Only the value 1 selects the first button; anything else selects the second, which apply
    // stores as 0.
    for (const ChoiceControl& c : kChoiceControls)
        element(f.*c.flag == 1 ? c.whenOn : c.whenOff).setChecked(true);
    element("Protocol").select(f.postingProtocol);
    // Called directly so that the warning suits the stored protocol before the user has chosen
    // anything.
    showPlainFtpWarning();
    int number = 0;
    for (const auto& radio : kSortRadios)
        element(radio[0]).setChecked(false);
    // The setting counts the radio buttons from 1 in table order, so 3 checks the third. A number
    // outside the table leaves them all unchecked.
    for (const auto& radio : kSortRadios)
        if (++number == f.standingsSort) element(radio[0]).setChecked(true);
}

void TExtraOptions::showPlainFtpWarning() {
    element("PlainFtpWarning").setVisible(element("Protocol").selectedIndex() == kProtocolFtp);
}

// Returns the message for the first file name that is not acceptable, or an empty string when all
// pass. Each setting is matched to its edit box by member pointer, among the report files and then
// the text settings.
std::string TExtraOptions::refusedFileName() const {
    for (const FileNameSetting& setting : kFileNameSettings) {
        const char* control = nullptr;
        for (const ReportControl& c : kReportControls)
            if (c.file == setting.value) control = c.edit;
        for (const TextControl& c : kTextControls)
            if (c.text == setting.value) control = c.name;
        // A setting with no edit box in this dialog cannot be corrected here, so it does not hold
        // up OK.
        if (!control) continue;
        const std::string& text = element(control).text();
        if (!isPlainSetting(setting, text)) return plainFileNameMessage(setting, text);
    }
    return {};
}

// Expects file names already passed by refusedFileName, as it does not check them again.
void TExtraOptions::apply(Tournament& tournament, Services& services) const {
    TourneyFormat& f = tournament.format;
    const std::string passwordBefore = f.ftpPassword;
    const std::string styleSheetBefore = f.styleSheetFile;
    // f refers to the tournament's own format, so the old values must be copied before the first
    // assignment. The comparisons at the end rely on them.
    const TourneyFormat before = f;
    // Stored ahead of the window rebuild, so reopenWindows is handed a tournament that already has
    // the new name.
    f.tournamentName = element("TourneyName").text();

    // The windows are rebuilt after the switch is set, so that they are built for it.
    const bool divisions = element("Divisions").checked();
    const bool switched = divisions != (f.useDivisions != 0);
    f.useDivisions = divisions ? 1 : 0;
    if (switched && services.childWindowCount() > 0) reopenWindows(tournament, services);

    if (element("AutoSave").checked()) {
        f.autoSaveMinutes = readInt(element("AutoSaveMin").text(), kAutoSaveDefaultMinutes);
        // Catches a typed 0 or negative number, which would otherwise mean auto save is off while
        // its box is checked.
        if (f.autoSaveMinutes < 1) f.autoSaveMinutes = kAutoSaveDefaultMinutes;
        // The interval is in milliseconds: 5 minutes become 300000. Widening to 64 bits before
        // multiplying keeps a large number of minutes from overflowing.
        services.setAutoSaveInterval(int64_t(f.autoSaveMinutes) * 60000);
        services.setAutoSaveEnabled(true);
    } else {
        f.autoSaveMinutes = 0;
        services.setAutoSaveEnabled(false);
    }

    for (const FlagControl& c : kFlagControls)
        f.*c.flag = element(c.name).checked() ? 1 : 0;
    for (const NumberControl& c : kNumberControls)
        f.*c.number = readInt(element(c.name).text(), c.fallback);
    for (const ChoiceControl& c : kChoiceControls)
        f.*c.flag = element(c.whenOn).checked() ? 1 : 0;
    for (const TextControl& c : kTextControls)
        f.*c.text = element(c.name).text();
    // The list position itself is the stored protocol number, so kProtocolEntries must keep the
    // order of the protocol values.
    f.postingProtocol = element("Protocol").selectedIndex();
    for (const ReportControl& c : kReportControls) {
        f.*c.flag = element(c.name).checked() ? 1 : 0;
        f.*c.file = element(c.edit).text();
    }
    int number = 0;
    for (const auto& radio : kSortRadios) {
        ++number;
        // With no button checked, the sort number stays as it was, so a value the dialog could not
        // show survives OK.
        if (element(radio[0]).checked()) f.standingsSort = number;
    }

    // A changed password is tied to the host and user entered with it, which the text loop above
    // has already stored. An unchanged password keeps its earlier pair, even if the host or user
    // was edited.
    if (f.ftpPassword != passwordBefore) {
        f.ftpPasswordHost = f.ftpHost;
        f.ftpPasswordUser = f.ftpUser;
    }
    keepPasswordForItsLogin(f);
    // Recorded only on a change, so pressing OK on an untouched style sheet does not count as
    // choosing it.
    if (f.styleSheetFile != styleSheetBefore) tournament.styleSheetChosen = f.styleSheetFile;
    // A posting path typed here is the director's own; one left as the file had it is not.
    for (const PostingPathSetting& s : kPostingPathSettings)
        if (f.*s.value != before.*s.value) tournament.postingPathsChosen.*s.chosen = f.*s.value;
}

// Returns true only when the dialog closed with OK and the settings were applied.
bool editSettings(Tournament& tournament, Services& services, int page) {
    TExtraOptions dialog;
    dialog.fill(tournament, page);
    // Replaces the constructor's OK handler, which closes without checking. A refused name shows
    // its message and leaves the dialog open with everything typed still in place.
    dialog.element("BitBtn2").onClick = [&dialog, &services] {
        const std::string refused = dialog.refusedFileName();
        if (refused.empty())
            dialog.close(ui::ModalResult::Ok);
        else
            services.showMessage(refused, "Error");
    };
    for (const FileChooserControl& c : kFileChooserControls) {
        // The handlers refer to the dialog and services, which outlive the modal run, while the
        // table row is copied into each.
        dialog.element(c.button).onClick = [&dialog, &services, c] {
            ui::Element& edit = dialog.element(c.edit);
            // A cancelled file choice returns nothing and leaves the box unchanged.
            if (const auto path = services.choosePath(FileDialog::Open, c.title, edit.text()))
                edit.setText(*path);
        };
    }
    services.showModal(dialog);
    if (dialog.modalResult() != ui::ModalResult::Ok) return false;
    dialog.apply(tournament, services);
    return true;
}

} // namespace velk
