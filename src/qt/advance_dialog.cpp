#include "advance_dialog.h"

#include "accessible_names.h"
#include "choice_box.h"
#include "dialog_button.h"
#include "form_binding.h"
#include "model/byte_text.h"
#include "model/phases.h"
#include "schedule/tiebreaker_games.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>

namespace velk {

namespace {

QString decisionText(const CutTie& tie) {
    switch (tie.decision) {
    case TieDecision::HeadToHead:
        return "decided by head-to-head";
    case TieDecision::NextFigure:
        return "decided by the next figure of the order";
    case TieDecision::DirectorsChoice:
        return "decided by the director";
    case TieDecision::TiebreakerGame:
        return "decided by a tiebreaker game";
    case TieDecision::Unresolved:
        break;
    }
    if (tie.tiebreakerRound > 0)
        return QString("not decided; a tiebreaker game is scheduled in round %1")
            .arg(tie.tiebreakerRound);
    return "not decided";
}

} // namespace

TAdvanceDialog::TAdvanceDialog(Tournament& tournament,
                               std::function<void(const std::string&)> changed, QWidget* parent)
    : QDialog(parent), m_t(tournament), m_changed(std::move(changed)) {
    setObjectName("TAdvanceDialog");
    setWindowTitle("Advance Teams");

    auto* phaseLabel = new QLabel("&Fill the pools of:");
    m_phase = new QComboBox;
    m_phase->setObjectName("AdvancePhase");
    phaseLabel->setBuddy(m_phase);
    // Every phase after the first can be filled from the one before it; the first of them
    // with advancement rules is offered first.
    int offered = -1;
    for (size_t i = 1; i < m_t.phases.size(); ++i) {
        m_phase->addItem(shownText(m_t.phases[i].name) + " (from " +
                             shownText(m_t.phases[i - 1].name) + ")",
                         int(i));
        const bool ruled = std::any_of(m_t.advanceRules.begin(), m_t.advanceRules.end(),
                                       [i](const AdvanceRule& r) { return r.phase == int32_t(i); });
        if (ruled && offered < 0) offered = m_phase->count() - 1;
    }
    if (offered >= 0) m_phase->setCurrentIndex(offered);

    m_table = new QTableWidget(0, 5);
    m_table->setObjectName("AdvancePreview");
    m_table->setHorizontalHeaderLabels({"Pool", "Place", "Team", "Goes to", "Why"});
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    auto* previewLabel = new QLabel("&Where each team goes:");
    previewLabel->setBuddy(m_table);

    m_ties = new QListWidget;
    m_ties->setObjectName("AdvanceTies");
    m_ties->setToolTip("Teams the standings order cannot separate across a cut line");
    auto* tiesLabel = new QLabel("&Ties at a cut line:");
    tiesLabel->setBuddy(m_ties);
    m_headToHead = dialogButton("DecideHeadToHead", "&Head-to-Head",
                          "Decide the chosen tie by the games between the tied teams");
    m_nextFigure = dialogButton("DecideNextFigure", "&Next Figure",
                          "Decide the chosen tie by the next figure of the standings order");
    m_choice = dialogButton("DecideByChoice", "&Director's Choice...",
                      "Put the tied teams in the order you choose");
    m_tiebreaker = dialogButton("ScheduleTiebreaker", "&Schedule Tiebreaker...",
                          "Schedule a tiebreaker game between the tied teams");
    auto* tieButtons = new QHBoxLayout;
    for (QPushButton* b : {m_headToHead, m_nextFigure, m_choice, m_tiebreaker})
        tieButtons->addWidget(b);
    tieButtons->addStretch(1);

    m_state = new QLabel;
    m_state->setObjectName("AdvanceState");
    m_state->setWordWrap(true);

    auto* buttons = new QDialogButtonBox;
    m_apply = buttons->addButton("&Apply", QDialogButtonBox::AcceptRole);
    m_apply->setObjectName("ApplyAdvance");
    buttons->addButton(QDialogButtonBox::Cancel);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(phaseLabel);
    top->addWidget(m_phase, 1);
    layout->addLayout(top);
    layout->addWidget(previewLabel);
    layout->addWidget(m_table, 3);
    layout->addWidget(tiesLabel);
    layout->addWidget(m_ties, 1);
    layout->addLayout(tieButtons);
    layout->addWidget(m_state);
    layout->addWidget(buttons);

    connect(m_phase, &QComboBox::currentIndexChanged, this, [this] { makePlan(); });
    connect(m_ties, &QListWidget::currentRowChanged, this, &TAdvanceDialog::enableTieButtons);
    connect(m_headToHead, &QPushButton::clicked, this, [this] { decide(TieDecision::HeadToHead); });
    connect(m_nextFigure, &QPushButton::clicked, this, [this] { decide(TieDecision::NextFigure); });
    connect(m_choice, &QPushButton::clicked, this, &TAdvanceDialog::decideByChoice);
    connect(m_tiebreaker, &QPushButton::clicked, this, &TAdvanceDialog::scheduleTiebreakerGame);
    connect(buttons, &QDialogButtonBox::accepted, this, &TAdvanceDialog::apply);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    makePlan();
    static constexpr AccessibleText kNames[] = {
        {"AdvancePreview", "Where each team goes"},
        {"AdvanceTies", "Ties at a cut line"},
    };
    nameWindowControls(this, kNames);
    resize(720, 560);
}

void TAdvanceDialog::makePlan() {
    const int32_t phase = m_phase->currentIndex() >= 0 ? m_phase->currentData().toInt() : -1;
    m_plan = phase > 0 ? planAdvance(m_t, phase) : AdvancePlan{};
    showPlan();
}

int TAdvanceDialog::currentTie() const {
    const int row = m_ties->currentRow();
    return row >= 0 && size_t(row) < m_plan.ties.size() ? row : -1;
}

void TAdvanceDialog::showPlan() {
    const int32_t phase = m_plan.phase;
    auto poolName = [this](int32_t phaseIndex, int32_t pool) -> QString {
        if (!hasPhase(m_t, phaseIndex) || pool < 0) return QString();
        const std::vector<PhasePool>& pools = m_t.phases[size_t(phaseIndex)].pools;
        return size_t(pool) < pools.size() ? shownText(pools[size_t(pool)].name) : QString();
    };
    m_table->setRowCount(int(m_plan.rows.size()));
    for (size_t i = 0; i < m_plan.rows.size(); ++i) {
        const AdvanceRow& row = m_plan.rows[i];
        const bool tied = row.tie >= 0 && size_t(row.tie) < m_plan.ties.size() &&
                          m_plan.ties[size_t(row.tie)].decision == TieDecision::Unresolved;
        const QString cells[] = {
            poolName(phase - 1, row.fromPool),
            QString::number(row.place),
            shownText(m_t.teamName(row.team)),
            tied ? QString("tied: not decided") : row.toPool >= 0 ? poolName(phase, row.toPool)
                                                                  : QString("(none)"),
            shownText(row.reason),
        };
        for (int column = 0; column < 5; ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            if (tied) item->setBackground(QColor(255, 236, 160));
            m_table->setItem(int(i), column, item);
        }
    }
    m_table->resizeColumnsToContents();

    {
        // Refilled quietly: the list's own signals would show the plan again from within.
        const QSignalBlocker quiet(m_ties);
        const int keep = m_ties->currentRow();
        m_ties->clear();
        for (const CutTie& tie : m_plan.ties)
            m_ties->addItem(shownText(tie.description) + " (" + decisionText(tie) + ")");
        if (!m_plan.ties.empty())
            m_ties->setCurrentRow(std::clamp(keep, 0, int(m_plan.ties.size()) - 1));
    }
    enableTieButtons();
    m_apply->setEnabled(phase > 0 && !m_plan.rows.empty() && m_plan.resolved());
    if (phase <= 0)
        m_state->setText("This tournament has no phase after another to fill. Add the phases "
                         "in the Phases window.");
    else if (m_plan.rows.empty())
        m_state->setText("The phase before has no teams in its standings yet.");
    else if (!m_plan.resolved())
        m_state->setText("Decide every tie at a cut line, then Apply fills the pools of " +
                         shownText(m_t.phases[size_t(phase)].name) + ".");
    else
        m_state->setText("Apply fills the pools of " + shownText(m_t.phases[size_t(phase)].name) +
                         " as shown, in one step that Edit > Undo takes back.");
}

void TAdvanceDialog::enableTieButtons() {
    const bool chosen = currentTie() >= 0;
    for (QPushButton* b : {m_headToHead, m_nextFigure, m_choice, m_tiebreaker})
        b->setEnabled(chosen);
}

void TAdvanceDialog::decide(TieDecision how) {
    const int tie = currentTie();
    if (tie < 0) return;
    std::string why;
    if (!decideTie(m_t, m_plan, size_t(tie), how, why))
        QMessageBox::information(this, "Advance Teams", shownText(why));
    showPlan();
}

void TAdvanceDialog::decideByChoice() {
    const int tie = currentTie();
    if (tie < 0) return;
    // The director picks the teams best first, one at a time.
    std::vector<int32_t> left = m_plan.ties[size_t(tie)].teams;
    std::vector<int32_t> order;
    while (left.size() > 1) {
        QStringList names;
        for (const int32_t team : left)
            names << shownText(m_t.teamName(team));
        const std::optional<int> pick = chooseFromList(
            this, "Director's Choice",
            order.empty() ? QString("Which team is ahead?") : QString("Which team is next?"),
            names);
        if (!pick) return;
        const auto at = left.begin() + *pick;
        order.push_back(*at);
        left.erase(at);
    }
    order.push_back(left.front());
    std::string why;
    if (!decideTie(m_t, m_plan, size_t(tie), TieDecision::DirectorsChoice, why, order))
        QMessageBox::information(this, "Advance Teams", shownText(why));
    showPlan();
}

void TAdvanceDialog::scheduleTiebreakerGame() {
    const int tie = currentTie();
    const int32_t phase = m_plan.phase;
    if (tie < 0 || !hasPhase(m_t, phase - 1)) return;
    const Phase& finished = m_t.phases[size_t(phase - 1)];
    bool ok = false;
    const int round = QInputDialog::getInt(this, "Schedule Tiebreaker",
                                           "The round of the tiebreaker game:", finished.lastRound,
                                           0, 99999, 1, &ok);
    if (!ok) return;
    scheduleTiebreaker(m_t, m_plan, size_t(tie), round);
    if (m_changed) m_changed("Schedule Tiebreaker in Round " + std::to_string(round));
    QMessageBox::information(this, "Advance Teams",
                             QString("The tiebreaker game is scheduled in round %1: Game Entry "
                                     "offers it by its round. Once it is played, Advance Teams "
                                     "decides the tie by it.")
                                 .arg(round));
    makePlan();
}

void TAdvanceDialog::apply() {
    if (!m_plan.resolved()) return;
    const std::string name = hasPhase(m_t, m_plan.phase) ? m_t.phases[size_t(m_plan.phase)].name : "";
    if (const std::optional<std::string> refused = applyAdvance(m_t, m_plan)) {
        QMessageBox::warning(this, "Advance Teams", shownText(*refused));
        makePlan();
        return;
    }
    if (m_changed) m_changed("Advance Teams to " + name);
    accept();
}

} // namespace velk
