/*
 * Puts the TAdvanceTeams form into a Qt dialog, with the preview of where each team goes as a
 * table. FormBinding supplies the form's widgets by element name, and layOut arranges them around
 * the table, which is made here. The form reports back through two callbacks: one refills the
 * table, the other closes the dialog.
 */
#include "advance_dialog.h"

#include "accessible_names.h"
#include "form_layouts.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

namespace velk {

namespace {

constexpr ElementTip kTips[] = {
    {"AdvanceTies", "Teams the standings order cannot separate across a cut line"},
    {"DecideHeadToHead", "Decide the chosen tie by the games between the tied teams"},
    {"DecideNextFigure", "Decide the chosen tie by the next figure of the standings order"},
    {"DecideByChoice", "Put the tied teams in the order you choose"},
    {"ScheduleTiebreaker", "Schedule a tiebreaker game between the tied teams"},
};

constexpr AccessibleText kNames[] = {
    {"AdvancePreview", "Where each team goes"},
    {"AdvanceTies", "Ties at a cut line"},
};

} // namespace

// The binding is built from *m_form, so m_form has to stay declared before m_binding in the class:
// members are initialised in order of declaration, not in the order written here.
TAdvanceDialog::TAdvanceDialog(Tournament& tournament, Services& services, QWidget* parent)
    : QDialog(parent), m_form(std::make_unique<TAdvanceTeams>(tournament, services)),
      m_binding(std::make_unique<FormBinding>(*m_form, this)), m_table(new QTableWidget(0, 5)) {
    setObjectName("TAdvanceDialog");
    setWindowTitle(shownText(m_form->caption()));
    layOut();
    m_form->onPreviewChanged = [this] { showPreview(); };
    // Any result other than Ok ends the dialog as rejected.
    m_binding->onClosed = [this](ui::ModalResult result) {
        done(result == ui::ModalResult::Ok ? Accepted : Rejected);
    };
    // The callback was not set while the form was being built, so the first fill is done by hand.
    showPreview();
    // The controls are found by object name among the window's children, so this has to follow
    // layOut, which names the table and gives it its parent.
    nameWindowControls(this, kNames);
    resize(720, 560);
}

TAdvanceDialog::~TAdvanceDialog() = default;

QComboBox* TAdvanceDialog::phaseBox() const {
    return m_binding->widget<QComboBox>("AdvancePhase");
}

QListWidget* TAdvanceDialog::tieList() const {
    return m_binding->widget<QListWidget>("AdvanceTies");
}

void TAdvanceDialog::layOut() {
    FormBinding& b = *m_binding;
    setTips(b, kTips);
    m_table->setObjectName("AdvancePreview");
    // Five headings for the five columns set in the constructor and filled by showPreview; a new
    // column changes all three places.
    m_table->setHorizontalHeaderLabels({"Pool", "Place", "Team", "Goes to", "Why"});
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);

    auto* top = new QHBoxLayout;
    top->addWidget(buddyLabel("&Fill the pools of:", b.widget("AdvancePhase")));
    top->addWidget(b.widget("AdvancePhase"), 1);
    auto* tieButtons = new QHBoxLayout;
    for (const char* name :
         {"DecideHeadToHead", "DecideNextFigure", "DecideByChoice", "ScheduleTiebreaker"}) {
        // Enter belongs to Apply, the dialog's default button.
        b.widget<QPushButton>(name)->setAutoDefault(false);
        tieButtons->addWidget(b.widget(name));
    }
    tieButtons->addStretch(1);
    b.widget<QLabel>("AdvanceState")->setWordWrap(true);
    auto* buttons = new QDialogButtonBox;
    // Only the box's rejected signal is connected. Closing as accepted goes through onClosed in
    // the constructor, so a click on Apply does not by itself end the dialog.
    buttons->addButton(b.widget<QPushButton>("ApplyAdvance"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buddyLabel("&Where each team goes:", m_table));
    // The stretch factors give the table three parts of the spare height to one for the tie list.
    layout->addWidget(m_table, 3);
    layout->addWidget(buddyLabel("&Ties at a cut line:", b.widget("AdvanceTies")));
    layout->addWidget(b.widget("AdvanceTies"), 1);
    layout->addLayout(tieButtons);
    layout->addWidget(b.widget("AdvanceState"));
    layout->addWidget(buttons);
}

void TAdvanceDialog::showPreview() {
    const std::vector<TAdvanceTeams::PreviewRow>& rows = m_form->preview();
    // Surplus rows from a longer preview are dropped here, and setItem below deletes the item it
    // replaces, so refilling leaves nothing behind.
    m_table->setRowCount(int(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i)
        for (int column = 0; column < 5; ++column) {
            auto* item = new QTableWidgetItem(shownText(rows[i].cells[size_t(column)]));
            // The colour is set cell by cell, so a tied team's row is marked across all five
            // columns.
            if (rows[i].tied) item->setBackground(QColor(255, 236, 160));
            m_table->setItem(int(i), column, item);
        }
    // Widths are fitted last because they depend on the new texts.
    m_table->resizeColumnsToContents();
}

} // namespace velk
