/*
 * Builds a modal question box that can be asked again and again: the constructor creates both
 * optional lines hidden, setQuestion and ask show them as needed, and ask blocks until the user
 * answers. The question text stays for later calls until it is replaced, while the warning is
 * chosen anew for each ask.
 */
#include "confirm_dialog.h"

#include "shell/application.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velk {

TConfirm::TConfirm(QWidget* parent) : QDialog(parent) {
    setObjectName("Confirm");
    setWindowTitle("Confirm");
    setModal(true);

    m_question = new QLabel(this);
    m_question->setObjectName("QuestionLabel");
    m_question->setAlignment(Qt::AlignCenter);
    m_question->setWordWrap(true);
    m_question->hide();

    auto* question = new QLabel("Are you sure?", this);
    question->setObjectName("Label1");
    QFont large = question->font();
    large.setPointSizeF(large.pointSizeF() * 1.6);
    large.setBold(true);
    question->setFont(large);
    question->setAlignment(Qt::AlignCenter);

    m_unsavedLine = new QLabel(kUnsavedDataLine, this);
    m_unsavedLine->setObjectName("Label2");
    m_unsavedLine->setAlignment(Qt::AlignCenter);
    m_unsavedLine->setStyleSheet("color: #b00000;");
    m_unsavedLine->hide();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("OKBtn");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("CancelBtn");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_question);
    layout->addWidget(question);
    layout->addWidget(m_unsavedLine);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    // The box follows its contents: its size changes as the two optional lines appear or go, and
    // the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool TConfirm::ask(bool showUnsavedLine) {
    m_unsavedLine->setVisible(showUnsavedLine);
    const bool yes = exec() == QDialog::Accepted;
    m_unsavedLine->hide();
    return yes;
}

// Asks whether the line itself is hidden, not whether it is on screen, so it can be true before
// the dialog is shown; after ask returns it is false.
bool TConfirm::unsavedLineVisible() const { return !m_unsavedLine->isHidden(); }

void TConfirm::setQuestion(const QString& question) {
    m_question->setText(question);
    m_question->setVisible(!question.isEmpty());
}

QString TConfirm::question() const { return m_question->text(); }

} // namespace velk
