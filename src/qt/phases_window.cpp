/*
 * Puts the widgets of core's phases form in two columns and keeps a pool tree in step with that
 * form. The form owns the data: when its pools change it calls onTreeChanged, and showTree fills
 * the tree again from it. Selections, drops, renames and keys in the tree go the other way, as
 * calls on the form. The m_filling flag keeps these two directions apart, so that filling the tree
 * is not taken for the user's choice. A finished rename is posted to the event loop, because its
 * answer rebuilds the tree that reported it.
 */
#include "phases_window.h"

#include "accessible_names.h"
#include "form_layouts.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace velk {

namespace {

// Keyed by the element names that layOut asks the binding for. The pool tree is no element of the
// form, so setUpTree gives it its tip directly.
constexpr ElementTip kTips[] = {
    {"PhaseList", "The phases in order of play; a game belongs to the phase that holds its round"},
    {"AddPhase", "Add a phase after the last one"},
    {"DeletePhase", "Delete the chosen phase and its pools; the games stay"},
    {"PhaseUp", "Move the chosen phase earlier in the list"},
    {"PhaseDown", "Move the chosen phase later in the list"},
    {"PhaseName", "The phase's name, as the reports show it"},
    {"FirstRound", "The phase's first round: games of this round on belong to it"},
    {"LastRound", "The phase's last round"},
    {"CarryOver", "In this phase's pool standings, the earlier games between two teams of one "
                  "pool count as if played in this phase"},
    {"AddPool", "Add a pool to the chosen phase"},
    {"RenamePool", "Rename the chosen pool (F2)"},
    {"DeletePool", "Delete the chosen pool; its teams are in no pool afterwards"},
    {"PoolUp", "Move the chosen pool up a position"},
    {"PoolDown", "Move the chosen pool down a position"},
    {"MoveTeam", "Move the chosen teams to the pool named beside"},
    {"TiebreakersInRecords", "Games marked Tiebreaker in Game Entry always count in the "
                             "players' figures; in the team records only with this on"},
};

// PoolTree is the object name setUpTree gives the tree; the keys described here are the ones
// eventFilter handles.
constexpr AccessibleText kNames[] = {
    {"PhaseList", "Phases"},
    {"PoolTree", "Pools and their teams",
     "Ctrl+Up and Ctrl+Down move a team to the pool above or below"},
};

} // namespace

// The binding is built on *m_form, so m_form has to stay declared before it. The tree starts
// without a parent and gets one when layOut puts it in the right column.
TPhasesWindow::TPhasesWindow(Tournament& tournament, Services& services, QWidget* parent)
    : QWidget(parent), m_form(std::make_unique<TPhasesEntry>(tournament, services)),
      m_binding(std::make_unique<FormBinding>(*m_form, this)), m_tree(new TPoolTree) {
    setObjectName("TPhasesWindow");
    setWindowTitle(shownText(m_form->caption()));
    setUpTree();
    layOut();
    m_form->onTreeChanged = [this] { showTree(); };
    // The form names a pool by index and the tree finds its line; when no line has that index,
    // nothing is edited.
    m_form->onEditPoolName = [this](int32_t pool) {
        if (QTreeWidgetItem* item = m_tree->poolItem(pool)) {
            m_tree->setFocus();
            m_tree->editItem(item, 0);
        }
    };
    // After Add Phase the new phase's name is there to be typed over.
    connect(m_binding->widget<QPushButton>("AddPhase"), &QPushButton::clicked, this, [this] {
        auto* name = m_binding->widget<QLineEdit>("PhaseName");
        name->setFocus();
        name->selectAll();
    });
    // Sends the list's key presses through eventFilter, where Delete removes a phase.
    phaseList()->installEventFilter(this);
    // The first filling is done by hand; onTreeChanged serves the later ones.
    showTree();
    nameWindowControls(this, kNames);
}

// The larger value counts in each direction: a minimum of 800 by 400 gives 800 by 520.
QSize TPhasesWindow::sizeHint() const {
    return QSize(760, 520).expandedTo(minimumSizeHint());
}

TPhasesWindow::~TPhasesWindow() {
    // The tree goes with the window's children, after the form: it must not call back.
    disconnect(m_tree, nullptr, this, nullptr);
    // onDrop is a plain function object holding this window, not a signal connection, so
    // disconnect does not reach it and it is emptied separately.
    m_tree->onDrop = nullptr;
}

void TPhasesWindow::setUpTree() {
    m_tree->setObjectName("PoolTree");
    m_tree->setColumnCount(2);
    m_tree->setHeaderLabels({"Pool / Team", "Record"});
    // Several teams can be chosen and moved in one go.
    m_tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_tree->setDragDropMode(QAbstractItemView::DragDrop);
    m_tree->setDefaultDropAction(Qt::MoveAction);
    m_tree->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked);
    m_tree->header()->setStretchLastSection(false);
    m_tree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_tree->setToolTip("Drag teams to another pool, or choose them and press Ctrl+Up or "
                       "Ctrl+Down; F2 renames a pool");
    // The teams arrive as indices, so nothing here depends on tree items that the move may
    // replace.
    m_tree->onDrop = [this](std::vector<int32_t> teams, int32_t pool) {
        m_form->moveTeams(std::move(teams), pool);
    };
    // An event filter sees a key before the tree does, so Ctrl+Up and Ctrl+Down are caught before
    // the tree uses them to move its current line.
    m_tree->installEventFilter(this);
    // Both signals below lead here, since the current line and the selection can change
    // separately. Each call hands over the whole choice, not just the difference.
    const auto chosen = [this] {
        if (!m_filling)
            m_form->treeChosen(TPoolTree::poolOf(m_tree->currentItem()), m_tree->selectedTeams());
    };
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, chosen);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, chosen);
    connect(m_tree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        // itemChanged also fires for changes made by the program. Only a pool's name counts here:
        // column 0 of a line without a parent.
        if (m_filling || column != 0 || item->parent()) return;
        // Index and text are copied out now, because the item itself may be gone when the posted
        // call runs.
        const int32_t pool = TPoolTree::poolOf(item);
        const std::string typed = item->text(0).toStdString();
        // Later: the tree is still inside its editor's commit, and the pool's new name
        // rebuilds it.
        QMetaObject::invokeMethod(
            this, [this, pool, typed] { m_form->renamePool(pool, typed); }, Qt::QueuedConnection);
    });
}

void TPhasesWindow::layOut() {
    FormBinding& b = *m_binding;
    setTips(b, kTips);
    // The buttons already exist at this point; the binding was built before layOut runs.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false); // Enter belongs to the box that has the focus

    auto* left = new QVBoxLayout;
    left->addWidget(buddyLabel("P&hases:", b.widget("PhaseList")));
    left->addWidget(b.widget("PhaseList"), 1);
    auto* phaseButtons = new QGridLayout;
    phaseButtons->addWidget(b.widget("AddPhase"), 0, 0);
    phaseButtons->addWidget(b.widget("DeletePhase"), 0, 1);
    phaseButtons->addWidget(b.widget("PhaseUp"), 1, 0);
    phaseButtons->addWidget(b.widget("PhaseDown"), 1, 1);
    left->addLayout(phaseButtons);

    auto* fields = new QFormLayout;
    fields->addRow(buddyLabel("Na&me:", b.widget("PhaseName")), b.widget("PhaseName"));
    fields->addRow(buddyLabel("&Kind:", b.widget("PhaseKind")), b.widget("PhaseKind"));
    auto* rounds = new QHBoxLayout;
    rounds->addWidget(b.widget("FirstRound"));
    rounds->addWidget(buddyLabel("&Last round:", b.widget("LastRound")));
    rounds->addWidget(b.widget("LastRound"));
    rounds->addStretch(1);
    // One form row holds both round boxes: the row's label belongs to the first, and the second
    // brings its own label along.
    fields->addRow(buddyLabel("&First round:", b.widget("FirstRound")), rounds);
    fields->addRow(b.widget("CarryOver"));

    auto* poolButtons = new QHBoxLayout;
    for (const char* name : {"AddPool", "RenamePool", "DeletePool", "PoolUp", "PoolDown"})
        poolButtons->addWidget(b.widget(name));
    poolButtons->addStretch(1);
    auto* move = new QHBoxLayout;
    move->addWidget(buddyLabel("Move &team to:", b.widget("MoveTarget")));
    move->addWidget(b.widget("MoveTarget"), 1);
    move->addWidget(b.widget("MoveTeam"));

    auto* phaseBox = b.widget<QFrame>("PhaseBox");
    phaseBox->setFrameStyle(QFrame::NoFrame);
    // A layout set on PhaseBox makes its widgets children of the box, so hiding or disabling the
    // box takes the whole right column with it, tree included.
    auto* right = new QVBoxLayout(phaseBox);
    right->setContentsMargins(0, 0, 0, 0);
    right->addLayout(fields);
    right->addWidget(buddyLabel("P&ools and their teams (record in this phase):", m_tree));
    right->addWidget(m_tree, 1);
    right->addLayout(poolButtons);
    right->addLayout(move);

    auto* problems = b.widget<QLabel>("PhaseProblems");
    problems->setWordWrap(true);
    problems->setStyleSheet("color: #b00000");
    auto* columns = new QHBoxLayout;
    // Spare width is shared 2 to 3: of 500 pixels the left column gets 200 and the right 300.
    columns->addLayout(left, 2);
    columns->addWidget(phaseBox, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addWidget(b.widget("TiebreakersInRecords"));
    layout->addWidget(problems);
    b.applyTabOrder();
    // The tree is not the binding's, so it is put in the tab order by hand. Qt wants both widgets
    // in the same window, which holds only once the layout has adopted the tree.
    setTabOrder(b.widget("CarryOver"), m_tree);
}

QListWidget* TPhasesWindow::phaseList() const {
    return m_binding->widget<QListWidget>("PhaseList");
}

QWidget* TPhasesWindow::firstControl() const {
    return phaseList();
}

// Filling deletes the old lines and their selection, so the choice is read back from the form
// afterwards. Without m_filling, the signals sent meanwhile would report a half-built selection to
// the form and overwrite the very choice being restored.
void TPhasesWindow::showTree() {
    m_filling = true;
    m_tree->fill(m_form->pools());
    m_tree->choose(m_form->currentPool(), m_form->selectedTeams());
    m_filling = false;
}

bool TPhasesWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl must be the only modifier: Ctrl+Shift+Up goes on to the tree.
        const bool control = key->modifiers() == Qt::ControlModifier;
        const bool upOrDown = key->key() == Qt::Key_Up || key->key() == Qt::Key_Down;
        if (watched == m_tree && control && upOrDown) {
            m_form->moveSelectionBy(key->key() == Qt::Key_Up ? -1 : 1);
            // Returning true ends the key press here, so the tree does not act on it as well.
            return true;
        }
        // Delete removes a pool only while no team is chosen; with teams chosen the key passes on
        // and the pool stays.
        if (watched == m_tree && key->key() == Qt::Key_Delete && m_form->selectedTeams().empty()) {
            m_form->deletePool();
            return true;
        }
        if (watched == phaseList() && key->key() == Qt::Key_Delete) {
            m_form->deletePhase();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace velk
