// The tournament options dialog and the six pages of the settings dialog.
#include "form_binding.h"
#include "form_layouts.h"

#include "dialogs/extra_options_controls.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>

#include <algorithm>

namespace velk {

namespace {

// Bold, and larger when a scale is given: 10 points at 1.4 become 14. The label's own font is
// changed and set again, which keeps its family and other attributes.
void makeHeading(QWidget* label, double scale = 1.0) {
    QFont font = label->font();
    font.setBold(true);
    if (scale != 1.0) font.setPointSizeF(font.pointSizeF() * scale);
    label->setFont(font);
}

// OK on the left of Cancel in both dialogs, OK pressed by Enter, and the tab order as shown.
QBoxLayout* okCancelRow(FormBinding& b, const char* ok, const char* cancel) {
    // The stretch in front pushes both buttons to the right edge.
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (const char* name : {ok, cancel}) {
        QWidget* button = b.widget(name);
        button->setMinimumWidth(88);
        row->addWidget(button);
    }
    b.widget<QPushButton>(ok)->setDefault(true);
    // Both dialogs call this after applyTabOrder, so this link is set last and Tab goes from OK to
    // Cancel whatever order the form's elements have.
    QWidget::setTabOrder(b.widget(ok), b.widget(cancel));
    return row;
}

// Sets the widgets side by side from the left; the stretch at the end takes the spare width, so a
// number box stays next to its caption. The row has no parent yet, and the caller must add it to a
// layout, which then owns it.
QHBoxLayout* inRow(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    for (QWidget* w : widgets)
        row->addWidget(w);
    row->addStretch(1);
    return row;
}

// Keeps an edit over the gap that a radio button's caption leaves between two words, as in
// "Rounds [ 1 ] to [ 5 ]": the caption stays as written, the edit sits in its blanks.
class EditInCaptionGap : public QObject {
  public:
    // The text before the gap is passed in to measure where the gap begins. The radio button owns
    // this object, so the caller need not keep the pointer. The radio must already sit in its
    // final parent, because the edit is made its sibling here and would not follow a later move to
    // another parent.
    EditInCaptionGap(QRadioButton* radio, QWidget* edit, const QString& before)
        : QObject(radio), m_radio(radio), m_edit(edit), m_before(before) {
        edit->setParent(radio->parentWidget()); // goes with the radio's group and page
        radio->installEventFilter(this);
        // Without this the edit could be taller than the radio and reach over the rows above and
        // below.
        radio->setMinimumHeight(edit->sizeHint().height());
        place();
    }

  protected:
    // No layout manages the edit, so it is placed again whenever the radio moves, changes size or
    // font, or is shown. Returning false lets the radio handle the event as well.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Move ||
            event->type() == QEvent::Show || event->type() == QEvent::FontChange)
            place();
        return false;
    }

  private:
    void place() {
        QStyleOptionButton option;
        // Gives the style the radio's size, font and state, from which it tells where the caption
        // starts to the right of the round mark. Asking the style keeps the edit in place whatever
        // the platform's look.
        option.initFrom(m_radio);
        option.text = m_radio->text();
        const QRect contents =
            m_radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, m_radio);
        const QFontMetrics metrics(m_radio->font());
        const QString caption = m_radio->text();
        const qsizetype gapEnd = caption.lastIndexOf(' ') + 1; // the blanks end before "to"
        const int space = metrics.horizontalAdvance(' ');
        // One space is left free at each end of the gap. If the caption starts at 20, "Rounds" is
        // 40 wide, a space is 4 and the caption up to "to" is 100, the edit runs from 64 to 116
        // and is 52 wide.
        const int left = contents.left() + metrics.horizontalAdvance(m_before) + space;
        const int right = contents.left() + metrics.horizontalAdvance(caption.left(gapEnd)) - space;
        // The offsets are the radio's own, while setGeometry counts from the edit's parent, so the
        // corner is mapped. mapTo needs that parent to be an ancestor of the radio, which the
        // constructor arranges. The width does not fall below 24, however narrow the gap is in the
        // current font.
        const QRect box(m_radio->mapTo(m_edit->parentWidget(), QPoint(left, 0)),
                        QSize(std::max(right - left, 24), m_radio->height()));
        // Centres the edit on the radio's height: with a radio 24 high and an edit of 20, it sits
        // 2 lower than the radio's top.
        m_edit->setGeometry(box.x(), box.y() + (box.height() - m_edit->sizeHint().height()) / 2,
                            box.width(), m_edit->sizeHint().height());
        // The two overlap as siblings, so the edit has to be on top to be seen and to get the
        // clicks.
        m_edit->raise();
    }

    QRadioButton* m_radio;
    QWidget* m_edit;
    QString m_before;
};

// Arranges widgets that the binding already holds; it creates only layouts. The names are those of
// the form's elements, so an element renamed there must be renamed here too.
QWidget* generalPage(FormBinding& b) {
    QWidget* page = b.widget("General");
    auto* column = new QVBoxLayout(page);
    column->addWidget(b.widget("Divisions"));
    makeNumberBox(b.widget("AutoSaveMin"), 4);
    column->addLayout(inRow({b.widget("AutoSave"), b.labelCaptioned("General", "Every"),
                             b.widget("AutoSaveMin"), b.labelCaptioned("General", "Minutes")}));
    auto* fields = new QFormLayout;
    makeNumberBox(b.widget("GPTotal"), 4);
    fields->addRow(b.labelCaptioned("General", "Games Played Total"), b.widget("GPTotal"));
    fields->addRow(b.labelCaptioned("General", "Tournament Name"), b.widget("TourneyName"));
    column->addLayout(fields);

    QWidget* rounds = b.widget("GroupBox1");
    auto* inside = new QVBoxLayout(rounds);
    inside->addWidget(b.widget("AllRounds"));
    makeNumberBox(b.widget("RoundsMin"), 3);
    makeNumberBox(b.widget("RoundsMax"), 3);
    auto* selected = b.widget<QRadioButton>("SelectedRounds");
    // Only the last round's box joins the row, after the caption. The first round's box is left
    // out of the layout because EditInCaptionGap places it. The row is added first, so that the
    // radio is in the group box before its parent is read.
    inside->addLayout(inRow({selected, b.widget("RoundsMax")}));
    // "Rounds" must stay the same as the caption's words before the gap, as its width sets the
    // edit's left end.
    new EditInCaptionGap(selected, b.widget("RoundsMin"), "Rounds");
    column->addWidget(rounds);
    column->addStretch(1);
    return page;
}

QWidget* ftpPage(FormBinding& b) {
    QWidget* page = b.widget("FTP");
    auto* fields = new QFormLayout(page);
    fields->addRow(b.labelCaptioned("FTP", "Protocol"), b.widget("Protocol"));
    // The wrapping and the height need a QLabel. For another kind of widget this part is skipped,
    // and it still gets its row below.
    if (auto* warning = qobject_cast<QLabel*>(b.widget("PlainFtpWarning"))) {
        warning->setWordWrap(true);
        // The page keeps the warning's room while it is hidden, so that choosing FTP shows
        // it whole instead of squeezing it into a page laid out without it.
        QSizePolicy policy = warning->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        warning->setSizePolicy(policy);
        // A form row sizes a wrapped label for one line; the sentence takes two.
        warning->setMinimumHeight(2 * warning->fontMetrics().lineSpacing() + 4);
    }
    // A row of one widget spans both columns, which gives the sentence the full width of the page.
    fields->addRow(b.widget("PlainFtpWarning"));
    for (const char* label :
         {"Host Address", "User Name", "Password", "Directory", "Base File Name",
          "CA Certificate File (FTPS)", "Known Hosts File (SFTP)", "Private Key File (SFTP)"}) {
        QWidget* caption = b.labelCaptioned("FTP", label);
        // The edits follow their labels in the element order.
        const std::vector<QWidget*> all = b.children("FTP");
        const auto at = std::find(all.begin(), all.end(), caption);
        // The caption must be among the page's children, with its edit right behind it. An element
        // put between the two in the form would land in this row in place of the edit.
        QWidget* edit = *(at + 1);
        // Looks for the edit among those that have a file button by comparing widgets, since the
        // edit was found by its position and its name is not known here.
        const auto chooser = std::find_if(
            std::begin(settings::kFileChooserControls), std::end(settings::kFileChooserControls),
            [&](const settings::FileChooserControl& c) { return b.widget(c.edit) == edit; });
        if (chooser == std::end(settings::kFileChooserControls)) {
            fields->addRow(caption, edit);
            continue;
        }
        // The button that picks the file sits beside its edit, which takes the room.
        auto* row = new QHBoxLayout;
        row->addWidget(edit, 1);
        row->addWidget(b.widget(chooser->button));
        fields->addRow(caption, row);
    }
    fields->addRow(b.widget("Paths"));
    return page;
}

QWidget* reportsPage(FormBinding& b) {
    QWidget* page = b.widget("Reports");
    auto* grid = new QGridLayout(page);
    // The control that names a report and the edit for its file, in the order shown. The numbers
    // of the edits do not follow that order: Edit9 comes second.
    static const char* const reports[][2] = {
        {"TeamStandings", "Edit1"}, {"FinalStandings", "Edit9"}, {"IndividualStandings", "Edit2"},
        {"Scoreboard", "Edit3"},    {"TeamDetail", "Edit4"},     {"IndividualDetail", "Edit5"},
        {"RoundReports", "Edit6"},  {"StatKey", "Edit7"},        {"StyleSheet", "Edit8"},
    };
    int row = 0;
    for (const auto& report : reports) {
        // Both controls share a row, so the number goes up only with the second. The nine reports
        // take rows 0 to 8 and the three boxes after them 9 to 11, spanning both columns.
        grid->addWidget(b.widget(report[0]), row, 0);
        grid->addWidget(b.widget(report[1]), row++, 1);
    }
    grid->addWidget(b.widget("BritishStyle"), row++, 0, 1, 2);
    grid->addWidget(b.widget("GetNeg"), row++, 0, 1, 2);
    grid->addWidget(b.widget("QuestionPages"), row++, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    // By now this is row 12, which is empty: it takes the spare height and keeps the rows above
    // together at the top.
    grid->setRowStretch(row, 1);
    return page;
}

QWidget* sortingPage(FormBinding& b) {
    QWidget* page = b.widget("Sorting");
    auto* column = new QVBoxLayout(page);
    QWidget* criteria = b.widget("GroupBox2");
    auto* inside = new QVBoxLayout(criteria);
    // Taken from the form's elements, so a criterion added to the group there shows up here
    // without a change, in the form's order.
    for (QWidget* radio : b.children("GroupBox2"))
        inside->addWidget(radio);
    column->addWidget(criteria);
    column->addWidget(b.widget("TUHSort"));
    column->addStretch(1);
    return page;
}

QWidget* warningsPage(FormBinding& b) {
    QWidget* page = b.widget("WarningSheet");
    auto* column = new QVBoxLayout(page);
    QWidget* heading = b.labelCaptioned("WarningSheet", "Warn On");
    makeHeading(heading);
    column->addWidget(heading);
    // Warning1 to Warning7 by name; a further box in the form stays out of the layout until this
    // limit is raised.
    for (int i = 1; i <= 7; ++i)
        column->addWidget(b.widget("Warning" + std::to_string(i)));
    column->addStretch(1);
    return page;
}

// A group of two radio buttons, the second optionally followed by its edit.
QWidget* radioPair(FormBinding& b, const char* group, const char* edit = nullptr) {
    QWidget* box = b.widget(group);
    auto* inside = new QVBoxLayout(box);
    // The first two children of the group must be its radio buttons, in the order shown. The edit
    // is fetched by its own name and set beside the second one.
    const std::vector<QWidget*> radios = b.children(group);
    inside->addWidget(radios[0]);
    if (edit) {
        makeNumberBox(b.widget(edit), 4);
        inside->addLayout(inRow({radios[1], b.widget(edit)}));
    } else {
        inside->addWidget(radios[1]);
    }
    return box;
}

QWidget* schedulingPage(FormBinding& b) {
    QWidget* page = b.widget("ScheduleSheet");
    auto* grid = new QGridLayout(page);
    // Finds an existing label by its caption and makes it bold, so the text here must match the
    // form's exactly.
    auto heading = [&](const char* caption) {
        QWidget* label = b.labelCaptioned("ScheduleSheet", caption);
        makeHeading(label);
        return label;
    };
    auto* swiss = new QVBoxLayout;
    swiss->addWidget(heading("Swiss Pairs"));
    swiss->addWidget(b.widget("RepeatBox"));
    swiss->addWidget(radioPair(b, "GroupBox3"));
    // Both columns end in a stretch, so the shorter one keeps its controls at the top rather than
    // spreading them over the height of the other.
    swiss->addStretch(1);
    auto* others = new QVBoxLayout;
    others->addWidget(heading("Round Robin"));
    others->addWidget(radioPair(b, "GroupBox4", "RRRooms"));
    others->addWidget(heading("Random"));
    others->addWidget(radioPair(b, "GroupBox5", "RandomRooms"));
    makeNumberBox(b.widget("RandomRounds"), 4);
    others->addLayout(
        inRow({b.labelCaptioned("ScheduleSheet", "Number of Rounds"), b.widget("RandomRounds")}));
    others->addStretch(1);
    grid->addLayout(swiss, 0, 0);
    grid->addLayout(others, 0, 1);
    return page;
}

// What a screen reader says of the boxes whose captions stand apart from them or repeat on
// two pages.
constexpr AccessibleText kOptionNames[] = {
    {"CB1", "Use question value 1"}, {"Edit1", "Question value 1"},
    {"CB2", "Use question value 2"}, {"Edit2", "Question value 2"},
    {"CB3", "Use question value 3"}, {"Edit3", "Question value 3"},
    {"CB4", "Use question value 4"}, {"Edit4", "Question value 4"},
};

// Kept apart from the names above because the two dialogs reuse element names: Edit1 is a question
// value there and the team standings file here.
constexpr AccessibleText kSettingNames[] = {
    {"AutoSaveMin", "Auto-save every so many minutes"},
    {"GPTotal", "Games played total"},
    {"TourneyName", "Tournament name"},
    {"RoundsMin", "First round in reports"},
    {"RoundsMax", "Last round in reports"},
    {"HostAddress", "Host address"},
    {"UserName", "User name"},
    {"Password", "Password"},
    {"Directory", "Directory"},
    {"BaseName", "Base file name"},
    {"CaFile", "CA certificate file (FTPS)"},
    {"KnownHosts", "Known hosts file (SFTP)"},
    {"KeyFile", "Private key file (SFTP)"},
    {"CaFileBrowse", "Browse for the CA certificate file"},
    {"KnownHostsBrowse", "Browse for the known hosts file"},
    {"KeyFileBrowse", "Browse for the private key file"},
    {"Edit1", "Team standings file"},
    {"Edit9", "Final standings file"},
    {"Edit2", "Individual standings file"},
    {"Edit3", "Scoreboard file"},
    {"Edit4", "Team detail file"},
    {"Edit5", "Individual detail file"},
    {"Edit6", "Round reports file"},
    {"Edit7", "Stat key file"},
    {"Edit8", "Style sheet file"},
    {"RRNoLimit", "Round robin: as many rooms as needed"},
    {"RRLimit", "Round robin: limit the rooms"},
    {"RRRooms", "Round robin: number of rooms"},
    {"RandomNoLimit", "Random schedule: as many rooms as needed"},
    {"RandomLimit", "Random schedule: limit the rooms"},
    {"RandomRooms", "Random schedule: number of rooms"},
    {"RandomRounds", "Random schedule: number of rounds"},
};

} // namespace

// Fills the host with the title, the groups and the buttons. The question values and the tracking
// group are stacked on the left, with the bonus group beside them. Tab order is applied before the
// button row is made, which then sets its own link from OK to Cancel.
void layOutTournamentOptions(FormBinding& b, QWidget* host) {
    auto* column = new QVBoxLayout(host);
    QWidget* title = b.widget("Label1");
    makeHeading(title, 1.4);
    column->addWidget(title);

    QWidget* values = b.widget("GroupBox1");
    auto* valueGrid = new QGridLayout(values);
    for (int v = 1; v <= 4; ++v) {
        const std::string n = std::to_string(v);
        makeNumberBox(b.widget("Edit" + n), 4);
        // Rows count from 1 like the element names, and the empty row 0 takes no room. Left
        // alignment keeps the edit at its own width while its column takes the spare space.
        valueGrid->addWidget(b.widget("CB" + n), v, 0);
        valueGrid->addWidget(b.widget("Edit" + n), v, 1, Qt::AlignLeft);
    }
    valueGrid->setColumnStretch(1, 1);
    QWidget* tracking = b.widget("GroupBox2");
    auto* trackingColumn = new QVBoxLayout(tracking);
    for (QWidget* box : b.children("GroupBox2"))
        trackingColumn->addWidget(box);
    QWidget* bonus = b.widget("GroupBox3");
    auto* bonusColumn = new QVBoxLayout(bonus);
    for (QWidget* radio : b.children("GroupBox3"))
        bonusColumn->addWidget(radio);
    // This group is as tall as the two on its left together, so the stretch holds its buttons at
    // the top.
    bonusColumn->addStretch(1);

    auto* left = new QVBoxLayout;
    left->addWidget(values);
    left->addWidget(tracking);
    auto* groups = new QHBoxLayout;
    groups->addLayout(left);
    groups->addWidget(bonus);
    column->addLayout(groups);
    b.nameControls(kOptionNames);
    b.applyTabOrder();
    column->addLayout(okCancelRow(b, "BitBtn1", "BitBtn2"));
}

// The page functions work on the pages in place, so their results are not needed; only the tab
// widget is added to the dialog's column.
void layOutSettings(FormBinding& b, QWidget* host) {
    auto* column = new QVBoxLayout(host);
    generalPage(b);
    ftpPage(b);
    reportsPage(b);
    sortingPage(b);
    warningsPage(b);
    schedulingPage(b);
    auto* pages = b.widget<QTabWidget>("PageControl1");
    pages->setUsesScrollButtons(false); // all six page names in view
    column->addWidget(pages);
    b.nameControls(kSettingNames);
    b.applyTabOrder();
    // OK is BitBtn2 in this dialog but BitBtn1 in the tournament options, so the two calls cannot
    // share their names.
    column->addLayout(okCancelRow(b, "BitBtn2", "BitBtn1"));
}

} // namespace velk
