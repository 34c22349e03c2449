// The confirmation dialog many commands ask first: "Are you sure?", with an optional warning
// that unsaved data may be lost.
#pragma once

#include <QDialog>

class QLabel;

namespace velk {

class TConfirm : public QDialog {
    Q_OBJECT
public:
    explicit TConfirm(QWidget* parent = nullptr);
    // Shows the dialog modally; true for OK, false for Cancel or a closed dialog.
    bool ask(bool showUnsavedLine);
    bool unsavedLineVisible() const;
    // A line above "Are you sure?" that names what the command is about to do.
    void setQuestion(const QString& question);
    QString question() const;

private:
    QLabel* m_question;
    QLabel* m_unsavedLine;
};

} // namespace velk
