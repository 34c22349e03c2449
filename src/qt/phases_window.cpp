/*
 * Edits the phases of a tournament, their pools and the teams in them, directly in the model it
 * refers to. Each user action goes through edit(), which makes the change and reports it as a
 * named step; the owner answers with refresh(), which rebuilds the controls from the model and
 * restores the selection. While controls are being filled, m_filling and signal blockers keep
 * their signals from being taken for edits. Phases and pools are known by position only, so
 * methods read names before a change and set the selection after it.
 */
#include "phases_window.h"

#include "accessible_names.h"
#include "dialog_button.h"
#include "form_binding.h"
#include "files/lines.h"
#include "model/byte_text.h"
#include "model/number_text.h"
#include "model/phase_edits.h"
#include "model/phases.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>


namespace velk {

namespace {

constexpr int kTeamRole = TPoolTree::kTeamRole;
constexpr int32_t kNoPool = TPoolTree::kNoPool;
// The kinds in the order PhaseKind numbers them.
constexpr const char* kKindCaptions[] = {"Prelims", "Playoffs", "Finals", "Tiebreakers"};

// Text of nothing but spaces comes out empty, which the rename methods take as "keep the old
// name".
std::string typed(const QString& text) {
    return text.trimmed().toStdString();
}

// Whether a typed name fits a line of the tournament file; a message says why not.
bool fitsTheFile(QWidget* parent, const std::string& name) {
    std::string why;
    if (fitsALine(name, why)) return true;
    QMessageBox::warning(parent, "Phases", QString::fromStdString(why + "."));
    return false;
}

// Rounds 3 to 3 give "round 3", rounds 1 to 5 give "rounds 1-5".
QString roundsText(const Phase& p) {
    return p.firstRound == p.lastRound ? QString("round %1").arg(p.firstRound)
                                       : QString("rounds %1-%2").arg(p.firstRound).arg(p.lastRound);
}


} // namespace

TPhasesWindow::TPhasesWindow(Tournament& tournament,
                             std::function<void(const std::string&)> changed, QWidget* parent)
    : QWidget(parent), m_t(tournament), m_changed(std::move(changed)) {
    setObjectName("TPhasesWindow");
    setWindowTitle("Phases");

    // The phases, in order of play.
    auto* phasesLabel = new QLabel("P&hases:");
    m_phases = new QListWidget;
    m_phases->setObjectName("PhaseList");
    m_phases->setToolTip("The phases in order of play; a game belongs to the phase that holds "
                         "its round");
    phasesLabel->setBuddy(m_phases);
    m_addPhase = dialogButton("AddPhase", "&Add Phase", "Add a phase after the last one");
    m_deletePhase = dialogButton("DeletePhase", "&Delete Phase",
                           "Delete the chosen phase and its pools; the games stay");
    m_phaseUp = dialogButton("PhaseUp", "Move &Up", "Move the chosen phase earlier in the list");
    m_phaseDown = dialogButton("PhaseDown", "Move Dow&n", "Move the chosen phase later in the list");
    auto* left = new QVBoxLayout;
    left->addWidget(phasesLabel);
    left->addWidget(m_phases, 1);
    auto* phaseButtons = new QGridLayout;
    phaseButtons->addWidget(m_addPhase, 0, 0);
    phaseButtons->addWidget(m_deletePhase, 0, 1);
    phaseButtons->addWidget(m_phaseUp, 1, 0);
    phaseButtons->addWidget(m_phaseDown, 1, 1);
    left->addLayout(phaseButtons);

    m_phaseBox = new QWidget;
    // Creates the fields and, through buildPoolBox, the tree and its buttons. The tab order and
    // the first refresh below need them all.
    buildPhaseBox(m_phaseBox);

    m_tiebreakers = new QCheckBox("Tie&breaker games count in the team records");
    m_tiebreakers->setObjectName("TiebreakersInRecords");
    m_tiebreakers->setToolTip("Games marked Tiebreaker in Game Entry always count in the "
                              "players' figures; in the team records only with this on");
    m_problems = new QLabel;
    m_problems->setObjectName("PhaseProblems");
    m_problems->setWordWrap(true);
    m_problems->setStyleSheet("color: #b00000");

    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 2);
    columns->addWidget(m_phaseBox, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addWidget(m_tiebreakers);
    layout->addWidget(m_problems);

    // Each call places the second control right after the first, so the calls form one chain; a
    // new control has to be linked in between its neighbours. Qt wants both controls in the same
    // window, hence the place after the layouts have taken them in.
    setTabOrder(m_phases, m_addPhase);
    setTabOrder(m_addPhase, m_deletePhase);
    setTabOrder(m_deletePhase, m_phaseUp);
    setTabOrder(m_phaseUp, m_phaseDown);
    setTabOrder(m_phaseDown, m_name);
    setTabOrder(m_name, m_kind);
    setTabOrder(m_kind, m_first);
    setTabOrder(m_first, m_last);
    setTabOrder(m_last, m_carryOver);
    setTabOrder(m_carryOver, m_tree);
    setTabOrder(m_tree, m_addPool);
    setTabOrder(m_addPool, m_renamePool);
    setTabOrder(m_renamePool, m_deletePool);
    setTabOrder(m_deletePool, m_poolUp);
    setTabOrder(m_poolUp, m_poolDown);
    setTabOrder(m_poolDown, m_moveTarget);
    setTabOrder(m_moveTarget, m_move);
    setTabOrder(m_move, m_tiebreakers);

    // Choosing another phase changes nothing in the tournament; only what hangs on the chosen
    // phase is filled again.
    connect(m_phases, &QListWidget::currentRowChanged, this, [this] {
        if (m_filling) return;
        fillPhaseFields();
        fillPoolTree();
        enableButtons();
    });
    connect(m_addPhase, &QPushButton::clicked, this, &TPhasesWindow::addPhase);
    connect(m_deletePhase, &QPushButton::clicked, this, &TPhasesWindow::deletePhase);
    connect(m_phaseUp, &QPushButton::clicked, this, [this] { movePhaseBy(-1); });
    connect(m_phaseDown, &QPushButton::clicked, this, [this] { movePhaseBy(1); });
    // clicked comes from the user alone, unlike toggled, which setChecked in refresh() would raise
    // as well.
    connect(m_tiebreakers, &QCheckBox::clicked, this, [this](bool on) {
        edit(on ? "Count Tiebreakers in Team Records" : "Leave Tiebreakers out of Team Records",
             [this, on] { m_t.format.tiebreakersInRecords = on ? 1 : 0; });
    });
    // Delete on the list is handled in eventFilter.
    m_phases->installEventFilter(this);
    refresh();
    // The first text of each entry repeats an object name set in this class, so renaming such a
    // control means changing it here too.
    static constexpr AccessibleText kNames[] = {
        {"PhaseList", "Phases"},
        {"PoolTree", "Pools and their teams", "Ctrl+Up and Ctrl+Down move a team to the pool "
                                              "above or below"},
    };
    nameWindowControls(this, kNames);
    resize(720, 480);
}

void TPhasesWindow::buildPhaseBox(QWidget* box) {
    m_name = new QLineEdit;
    m_name->setObjectName("PhaseName");
    m_name->setToolTip("The phase's name, as the reports show it");
    m_kind = new QComboBox;
    m_kind->setObjectName("PhaseKind");
    // The index in the box is the number of the kind: setKind casts it straight to PhaseKind.
    for (const char* caption : kKindCaptions)
        m_kind->addItem(caption);
    m_first = new QSpinBox;
    m_first->setObjectName("FirstRound");
    m_last = new QSpinBox;
    m_last->setObjectName("LastRound");
    for (QSpinBox* spin : {m_first, m_last}) {
        spin->setRange(0, 99999);
        // Typing 12 does not announce a value of 1 on the way.
        spin->setKeyboardTracking(false);
    }
    m_first->setToolTip("The phase's first round: games of this round on belong to it");
    m_last->setToolTip("The phase's last round");
    m_carryOver = new QCheckBox("&Carry over earlier games between teams of one pool");
    m_carryOver->setObjectName("CarryOver");
    m_carryOver->setToolTip("In this phase's pool standings, the earlier games between two "
                            "teams of one pool count as if played in this phase");
    auto* form = new QFormLayout;
    form->addRow("Na&me:", m_name);
    form->addRow("&Kind:", m_kind);
    auto* rounds = new QHBoxLayout;
    rounds->addWidget(m_first);
    auto* lastLabel = new QLabel("&Last round:");
    lastLabel->setBuddy(m_last);
    rounds->addWidget(lastLabel);
    rounds->addWidget(m_last);
    rounds->addStretch(1);
    form->addRow("&First round:", rounds);
    // QFormLayout makes a field the buddy of its label only when the field is a widget. This row
    // holds a layout, so Alt+F needs the buddy set by hand.
    qobject_cast<QLabel*>(form->labelForField(rounds))->setBuddy(m_first);
    form->addRow(m_carryOver);

    auto* pools = new QWidget;
    buildPoolBox(pools);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(form);
    layout->addWidget(pools, 1);

    // editingFinished comes with Enter and whenever the field loses the focus, changed or not, so
    // renamePhase and setRounds compare with the stored values before they record a step.
    connect(m_name, &QLineEdit::editingFinished, this, &TPhasesWindow::renamePhase);
    // activated is raised by the user's choice only, not by setCurrentIndex during a fill.
    connect(m_kind, &QComboBox::activated, this, &TPhasesWindow::setKind);
    connect(m_first, &QSpinBox::editingFinished, this, &TPhasesWindow::setRounds);
    connect(m_last, &QSpinBox::editingFinished, this, &TPhasesWindow::setRounds);
    connect(m_carryOver, &QCheckBox::clicked, this, &TPhasesWindow::setCarryOver);
}

void TPhasesWindow::buildPoolBox(QWidget* box) {
    auto* label = new QLabel("P&ools and their teams (record in this phase):");
    m_tree = new TPoolTree;
    m_tree->setObjectName("PoolTree");
    label->setBuddy(m_tree);
    m_tree->setColumnCount(2);
    m_tree->setHeaderLabels({"Pool / Team", "Record"});
    m_tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_tree->setDragDropMode(QAbstractItemView::DragDrop);
    m_tree->setDefaultDropAction(Qt::MoveAction);
    m_tree->setEditTriggers(QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::DoubleClicked);
    m_tree->header()->setStretchLastSection(false);
    m_tree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_tree->setToolTip("Drag teams to another pool, or choose them and press Ctrl+Up or "
                       "Ctrl+Down; F2 renames a pool");
    // A drop is handed over as team numbers and a pool, and moves them through the same method as
    // the button and the keys, so it becomes one step of the history.
    m_tree->onDrop = [this](std::vector<int32_t> teams, int32_t pool) {
        moveTeams(std::move(teams), pool);
    };
    m_tree->installEventFilter(this);

    m_addPool = dialogButton("AddPool", "Add &Pool", "Add a pool to the chosen phase");
    m_renamePool = dialogButton("RenamePool", "&Rename Pool", "Rename the chosen pool (F2)");
    m_deletePool = dialogButton("DeletePool", "D&elete Pool",
                          "Delete the chosen pool; its teams are in no pool afterwards");
    m_poolUp = dialogButton("PoolUp", "Pool Hi&gher", "Move the chosen pool up a position");
    m_poolDown = dialogButton("PoolDown", "Pool Lo&wer", "Move the chosen pool down a position");
    auto* moveLabel = new QLabel("Move &team to:");
    m_moveTarget = new QComboBox;
    m_moveTarget->setObjectName("MoveTarget");
    moveLabel->setBuddy(m_moveTarget);
    m_move = dialogButton("MoveTeam", "Mo&ve", "Move the chosen teams to the pool named beside");

    auto* poolButtons = new QHBoxLayout;
    for (QPushButton* b : {m_addPool, m_renamePool, m_deletePool, m_poolUp, m_poolDown})
        poolButtons->addWidget(b);
    poolButtons->addStretch(1);
    auto* move = new QHBoxLayout;
    move->addWidget(moveLabel);
    move->addWidget(m_moveTarget, 1);
    move->addWidget(m_move);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    layout->addWidget(m_tree, 1);
    layout->addLayout(poolButtons);
    layout->addLayout(move);

    // Filling the tree changes the selection as well; the buttons are set once afterwards.
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (!m_filling) enableButtons();
    });
    // Raised for any change to an item, by the program too. Only the first column of a top-level
    // item, typed by the user, is a new pool name; items with a parent are teams.
    connect(m_tree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (!m_filling && column == 0 && !item->parent()) renamePool(item);
    });
    connect(m_addPool, &QPushButton::clicked, this, &TPhasesWindow::addPool);
    connect(m_renamePool, &QPushButton::clicked, this, [this] {
        QTreeWidgetItem* item = m_tree->currentItem();
        // With a team current, the button renames the pool the team is in. Rows with a negative
        // pool number cannot be renamed.
        if (item && item->parent()) item = item->parent();
        if (item && TPoolTree::poolOf(item) >= 0) m_tree->editItem(item, 0);
    });
    connect(m_deletePool, &QPushButton::clicked, this, &TPhasesWindow::deletePool);
    connect(m_poolUp, &QPushButton::clicked, this, [this] { movePoolBy(-1); });
    connect(m_poolDown, &QPushButton::clicked, this, [this] { movePoolBy(1); });
    connect(m_move, &QPushButton::clicked, this, [this] {
        // Each entry carries its pool's position as data, the last one kNoPool, so the text shown
        // plays no part.
        moveTeams(m_tree->selectedTeams(), m_moveTarget->currentData().toInt());
    });
}

std::string TPhasesWindow::phaseName(int32_t phase) const {
    return phase >= 0 && size_t(phase) < m_t.phases.size() ? m_t.phases[size_t(phase)].name : "";
}

// The words for a negative pool go into step names, as in "Move 3 Teams to no pool".
std::string TPhasesWindow::poolName(int32_t pool) const {
    const int32_t phase = currentPhase();
    if (phase < 0 || pool < 0) return "no pool";
    const std::vector<PhasePool>& pools = m_t.phases[size_t(phase)].pools;
    return size_t(pool) < pools.size() ? pools[size_t(pool)].name : "";
}

QWidget* TPhasesWindow::firstControl() const {
    return m_phases;
}

// The row is checked against the model because the list may lag behind it: after an undo that
// removed a phase, refresh() calls this before the list is filled again. -1 means no phase.
int32_t TPhasesWindow::currentPhase() const {
    const int row = m_phases->currentRow();
    return row >= 0 && size_t(row) < m_t.phases.size() ? int32_t(row) : -1;
}

// No signal blocker here, on purpose of the row change: its handler fills the fields, the tree and
// the buttons for the new phase.
void TPhasesWindow::setCurrentPhase(int32_t phase) {
    m_phases->setCurrentRow(phase);
}

int32_t TPhasesWindow::currentPool() const {
    const int32_t pool = TPoolTree::poolOf(m_tree->currentItem());
    return pool >= 0 ? pool : kNoPool;
}

// Brings the whole window in line with the tournament. What is chosen is read first, because
// filling the list and the tree clears it, and is put back by position or team number afterwards.
void TPhasesWindow::refresh() {
    const int32_t phase = currentPhase();
    const int32_t pool = currentPool();
    const std::vector<int32_t> teams = m_tree->selectedTeams();
    fillPhaseList();
    const int32_t count = int32_t(m_t.phases.size());
    {
        const QSignalBlocker block(m_phases);
        // Keeps the row if it still exists: row 3 with two phases left becomes 1, and no row
        // becomes 0. An empty list is handled apart, as std::clamp needs its upper bound not below
        // the lower.
        m_phases->setCurrentRow(count == 0 ? -1 : std::clamp(phase < 0 ? 0 : phase, 0, count - 1));
    }
    fillPhaseFields();
    fillPoolTree();
    // Chosen teams take precedence; the pool is made current again only when no team was selected.
    if (!teams.empty()) {
        selectTeams(teams);
    } else if (pool >= 0) {
        for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
            if (TPoolTree::poolOf(m_tree->topLevelItem(i)) == pool)
                m_tree->setCurrentItem(m_tree->topLevelItem(i));
    }
    {
        const QSignalBlocker block(m_tiebreakers);
        m_tiebreakers->setChecked(m_t.format.tiebreakersInRecords != 0);
    }
    // Worked out anew each time, one problem to a line; the label disappears when there are none.
    const std::vector<std::string> problems = phaseProblems(m_t);
    std::string text;
    for (const std::string& problem : problems)
        text += (text.empty() ? "" : "\n") + problem;
    m_problems->setText(shownText(text));
    m_problems->setVisible(!problems.empty());
    // Comes last because the buttons depend on the selection restored above.
    enableButtons();
}

void TPhasesWindow::fillPhaseList() {
    // Clearing and adding change the current row, which would fill the fields and the tree from a
    // half-built list.
    const QSignalBlocker block(m_phases);
    m_phases->clear();
    for (const Phase& p : m_t.phases)
        m_phases->addItem(shownText(p.name) + " (" + roundsText(p) + ")");
}

void TPhasesWindow::fillPhaseFields() {
    const int32_t phase = currentPhase();
    m_phaseBox->setEnabled(phase >= 0);
    // Without a phase, the disabled fields show the values of a default Phase rather than those of
    // the phase last shown.
    const Phase shownPhase = phase >= 0 ? m_t.phases[size_t(phase)] : Phase{};
    m_filling = true;
    // A name being typed is not overwritten by a refresh from elsewhere.
    if (!(m_name->hasFocus() && m_name->isModified())) {
        m_name->setText(shownText(shownPhase.name));
        m_name->setModified(false);
    }
    // A kind outside the list is shown as the nearest one: 7 appears as Tiebreakers, index 3. The
    // stored value stays until the user picks another.
    m_kind->setCurrentIndex(std::clamp(int(shownPhase.kind), 0, int(std::size(kKindCaptions)) - 1));
    m_first->setValue(shownPhase.firstRound);
    m_last->setValue(shownPhase.lastRound);
    m_carryOver->setChecked(shownPhase.carryOver);
    m_filling = false;
}

void TPhasesWindow::fillPoolTree() {
    // Without the flag, each item written would reach renamePool through itemChanged.
    m_filling = true;
    m_tree->fill(m_t, currentPhase());
    m_filling = false;
    fillMoveTargets();
}

// Keeps the chosen target across the rebuild by its pool position; if that position no longer
// exists, the first entry is current.
void TPhasesWindow::fillMoveTargets() {
    const QVariant chosen = m_moveTarget->currentData();
    m_moveTarget->clear();
    const int32_t phase = currentPhase();
    if (phase >= 0) {
        const std::vector<PhasePool>& pools = m_t.phases[size_t(phase)].pools;
        for (size_t k = 0; k < pools.size(); ++k)
            m_moveTarget->addItem(shownText(pools[k].name), int(k));
    }
    // Added even when the phase has no pools, so teams can be taken out of a pool and the box is
    // never empty.
    m_moveTarget->addItem("(no pool)", kNoPool);
    const int at = m_moveTarget->findData(chosen);
    if (at >= 0) m_moveTarget->setCurrentIndex(at);
}

// Finds the teams by number, since the old items are gone after a rebuild. Teams that the tree no
// longer holds are passed over.
void TPhasesWindow::selectTeams(const std::vector<int32_t>& teams) {
    m_tree->clearSelection();
    bool first = true;
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        if (!(*it)->parent()) continue;
        const int32_t team = (*it)->data(0, kTeamRole).toInt();
        if (std::find(teams.begin(), teams.end(), team) == teams.end()) continue;
        // The first one found becomes the current item, from which currentPool() is read. NoUpdate
        // leaves the selection alone, which is built item by item here.
        if (first) m_tree->setCurrentItem(*it, 0, QItemSelectionModel::NoUpdate);
        (*it)->setSelected(true);
        first = false;
    }
}

// The same limits as in the methods behind the buttons: of three phases, the last has position 2,
// and 2 + 1 < 3 fails, so it cannot move down.
void TPhasesWindow::enableButtons() {
    const int32_t phase = currentPhase();
    const int32_t count = int32_t(m_t.phases.size());
    m_deletePhase->setEnabled(phase >= 0);
    m_phaseUp->setEnabled(phase > 0);
    m_phaseDown->setEnabled(phase >= 0 && phase + 1 < count);
    // Pool buttons follow the current item, while Move needs selected teams; the two can differ.
    const int32_t pool = currentPool();
    const int32_t pools = phase >= 0 ? int32_t(m_t.phases[size_t(phase)].pools.size()) : 0;
    m_addPool->setEnabled(phase >= 0);
    for (QPushButton* b : {m_renamePool, m_deletePool})
        b->setEnabled(pool >= 0);
    m_poolUp->setEnabled(pool > 0);
    m_poolDown->setEnabled(pool >= 0 && pool + 1 < pools);
    m_move->setEnabled(!m_tree->selectedTeams().empty());
}

// The way by which edits reach the tournament and the history. The change runs at once, before the
// step is reported, so callers may capture locals by reference and read results when edit()
// returns. By then the lists are rebuilt, and earlier tree items must not be used.
void TPhasesWindow::edit(const std::string& step, const std::function<void()>& change) {
    change();
    // The frame refreshes its windows, this one among them, after every step it records.
    if (m_changed)
        m_changed(step);
    else
        refresh();
}

void TPhasesWindow::addPhase() {
    // The number is the count plus one: with two phases the next is "Phase 3". Only the first
    // phase of a tournament starts out as Prelims.
    const std::string name = m_t.phases.empty() ? "Prelims" : "Phase " + formatInt(int64_t(m_t.phases.size()) + 1);
    const PhaseKind kind = m_t.phases.empty() ? PhaseKind::Prelims : PhaseKind::Playoffs;
    int32_t added = -1;
    edit("Add Phase " + name, [&] { added = appendPhase(m_t, name, kind); });
    // The list already holds the new row, because edit() has refreshed it.
    setCurrentPhase(added);
    m_name->setFocus();
    // The proposed name is selected, so typing replaces it.
    m_name->selectAll();
}

void TPhasesWindow::deletePhase() {
    const int32_t phase = currentPhase();
    if (phase < 0) return;
    // Read before the removal; afterwards the position belongs to the next phase or to none. The
    // refresh then chooses whatever stands there, or the last phase.
    const std::string name = phaseName(phase);
    if (QMessageBox::question(this, "Delete Phase",
                              "Delete phase " + shownText(name) +
                                  "? Its pools go with it; its games stay.",
                              QMessageBox::Ok | QMessageBox::Cancel,
                              QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    edit("Delete Phase " + name, [&] { removePhase(m_t, phase); });
}

void TPhasesWindow::movePhaseBy(int delta) {
    const int32_t phase = currentPhase();
    const int32_t to = phase + delta;
    // Covers both ends of the list: moving position 0 by -1 gives -1 and stops here.
    if (phase < 0 || to < 0 || size_t(to) >= m_t.phases.size()) return;
    edit("Move Phase " + phaseName(phase), [&] { movePhase(m_t, phase, to); });
    // The selection goes along with the phase, so pressing the button again moves the same one on.
    setCurrentPhase(to);
}

void TPhasesWindow::renamePhase() {
    const int32_t phase = currentPhase();
    if (m_filling || phase < 0) return;
    const std::string name = typed(m_name->text());
    // Cleared before anything else: fillPhaseFields leaves a modified name alone while the field
    // has the focus, and would not show the stored name after this edit.
    m_name->setModified(false);
    const std::string old = phaseName(phase);
    // The old name is compared in its UTF-8 display form, since the field's text is UTF-8 too.
    // Leaving the field without typing therefore records no step.
    if (name.empty() || displayUtf8(old) == name || !fitsTheFile(this, name)) {
        m_name->setText(shownText(old)); // a phase keeps a name
        return;
    }
    edit("Rename Phase " + old, [&] { m_t.phases[size_t(phase)].name = name; });
}

void TPhasesWindow::setKind(int kind) {
    const int32_t phase = currentPhase();
    // Choosing the kind that is already set is not a step.
    if (m_filling || phase < 0 || int(m_t.phases[size_t(phase)].kind) == kind) return;
    edit("Kind of Phase " + phaseName(phase),
         [&] { m_t.phases[size_t(phase)].kind = PhaseKind(kind); });
}

// Serves both round fields and reads them together. Going from one to the other without a change
// raises editingFinished too, and ends at the comparison.
void TPhasesWindow::setRounds() {
    const int32_t phase = currentPhase();
    if (m_filling || phase < 0) return;
    const Phase& p = m_t.phases[size_t(phase)];
    const int32_t first = m_first->value();
    const int32_t last = m_last->value();
    if (p.firstRound == first && p.lastRound == last) return;
    edit("Rounds of Phase " + p.name, [&] { setPhaseRounds(m_t, phase, first, last); });
}

void TPhasesWindow::setCarryOver(bool on) {
    const int32_t phase = currentPhase();
    if (m_filling || phase < 0) return;
    // The namespace is spelled out because this member has the same name as the model's function
    // and would hide it.
    edit((on ? "Carry Over into Phase " : "No Carry Over into Phase ") + phaseName(phase),
         [&] { velk::setCarryOver(m_t, phase, on); });
}

void TPhasesWindow::addPool() {
    const int32_t phase = currentPhase();
    if (phase < 0) return;
    // Numbered by count as phases are: two pools give "Pool 3".
    const std::string name = "Pool " + formatInt(int64_t(m_t.phases[size_t(phase)].pools.size()) + 1);
    int32_t added = -1;
    edit("Add Pool " + name, [&] { added = appendPool(m_t, phase, name); });
    // The tree has been rebuilt by edit(), so the new pool's item is looked up by its position.
    // Its editor opens at once, and the name typed there arrives in renamePool.
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
        if (TPoolTree::poolOf(m_tree->topLevelItem(i)) == added) {
            m_tree->setCurrentItem(m_tree->topLevelItem(i));
            m_tree->setFocus();
            m_tree->editItem(m_tree->topLevelItem(i), 0);
        }
}

void TPhasesWindow::renamePool(QTreeWidgetItem* item) {
    const int32_t phase = currentPhase();
    const int32_t pool = TPoolTree::poolOf(item);
    if (phase < 0 || pool < 0) return;
    const std::string name = typed(item->text(0));
    const std::string old = poolName(pool);
    // The refresh puts the stored name back in place of an empty or merely re-spaced text.
    if (name.empty() || name == displayUtf8(old)) {
        // Queued: the tree is still inside its editor's commit.
        QMetaObject::invokeMethod(this, &TPhasesWindow::refresh, Qt::QueuedConnection);
        return;
    }
    // Everything is captured by value, as the item may be gone when this runs. The edit rebuilds
    // the tree, which must not happen while the item's editor is still committing; the warning of
    // fitsTheFile waits for the same reason.
    QMetaObject::invokeMethod(
        this,
        [this, phase, pool, name, old] {
            // The tournament may have changed between the commit and this call, so the positions
            // are checked again.
            if (size_t(phase) >= m_t.phases.size() ||
                size_t(pool) >= m_t.phases[size_t(phase)].pools.size())
                return;
            if (!fitsTheFile(this, name)) {
                refresh(); // the pool keeps its name
                return;
            }
            edit("Rename Pool " + old,
                 [&] { m_t.phases[size_t(phase)].pools[size_t(pool)].name = name; });
        },
        Qt::QueuedConnection);
}

// Acts without a question, unlike deletePhase. The name for the step is put together before edit()
// runs the removal.
void TPhasesWindow::deletePool() {
    const int32_t phase = currentPhase();
    const int32_t pool = currentPool();
    if (phase < 0 || pool < 0) return;
    edit("Delete Pool " + poolName(pool), [&] { removePool(m_t, phase, pool); });
}

void TPhasesWindow::movePoolBy(int delta) {
    const int32_t phase = currentPhase();
    const int32_t pool = currentPool();
    const int32_t to = pool + delta;
    // The pool itself is tested as well as the target: a negative number plus 1 could be 0, which
    // would pass as a position.
    if (phase < 0 || pool < 0 || to < 0 || size_t(to) >= m_t.phases[size_t(phase)].pools.size())
        return;
    edit("Move Pool " + poolName(pool), [&] { movePool(m_t, phase, pool, to); });
    // Makes the moved pool current in the rebuilt tree, so repeated Ctrl+Down carries the same
    // pool further.
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
        if (TPoolTree::poolOf(m_tree->topLevelItem(i)) == to)
            m_tree->setCurrentItem(m_tree->topLevelItem(i));
}

// The common end of dragging, the Move button and the keys. The list is taken by value because it
// is cut down here to the teams that really move.
void TPhasesWindow::moveTeams(std::vector<int32_t> teams, int32_t pool) {
    const int32_t phase = currentPhase();
    if (phase < 0 || teams.empty()) return;
    // Teams unknown to the tournament or already in the target pool drop out, so a drop on the
    // teams' own pool records nothing.
    std::erase_if(teams, [&](int32_t team) {
        return !m_t.hasTeam(team) || poolOfTeam(m_t.phases[size_t(phase)], team) == pool;
    });
    if (teams.empty()) return;
    const std::string who = teams.size() == 1 ? "Team " + m_t.teamName(teams.front())
                                              : formatInt(int64_t(teams.size())) + " Teams";
    // All teams move within one step, so a single Undo brings them all back.
    edit("Move " + who + " to " + poolName(pool), [&] {
        for (const int32_t team : teams)
            moveTeamToPool(m_t, phase, team, pool);
    });
    selectTeams(teams);
}

// With teams selected, moves them to the neighbouring pool; with none, moves the current pool
// itself.
void TPhasesWindow::moveSelectionBy(int delta) {
    const int32_t phase = currentPhase();
    if (phase < 0) return;
    const std::vector<int32_t> teams = m_tree->selectedTeams();
    if (teams.empty()) {
        movePoolBy(delta);
        return;
    }
    // The pools in the order shown, "no pool" last.
    const int32_t pools = int32_t(m_t.phases[size_t(phase)].pools.size());
    // "No pool" counts as the position after the last pool. With three pools, Ctrl+Down from pool
    // 2 gives 3, which is no pool, and Ctrl+Up from there gives 2 again. Teams selected in several
    // pools all go next to the current item's pool.
    const int32_t from = currentPool() >= 0 ? currentPool() : pools;
    const int32_t to = std::clamp(from + delta, 0, pools);
    // At either end the clamp gives the same position back, and nothing moves.
    if (to == from) return;
    moveTeams(teams, to == pools ? kNoPool : to);
}

bool TPhasesWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // An exact comparison: Ctrl+Shift+Up is left to the tree.
        const bool control = key->modifiers() == Qt::ControlModifier;
        if (watched == m_tree && control && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            moveSelectionBy(key->key() == Qt::Key_Up ? -1 : 1);
            // True ends the event here; otherwise the tree would also move its current item.
            return true;
        }
        // With teams selected, Delete is not taken, so it cannot remove the pool they are in.
        if (watched == m_tree && key->key() == Qt::Key_Delete && m_tree->selectedTeams().empty()) {
            deletePool();
            return true;
        }
        if (watched == m_phases && key->key() == Qt::Key_Delete) {
            deletePhase();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace velk
