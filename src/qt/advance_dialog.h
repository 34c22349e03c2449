// Advance Teams: the preview of where every team of a finished phase goes in the next phase
// by its advancement rules, the ties at a cut line and their decisions, and Apply, which
// fills the next phase's pools in one step. Nothing changes before Apply, except a tiebreaker
// game the director schedules (a step of its own, so that Game Entry offers it).
#pragma once

#include "model/tournament.h"
#include "stats/advancement.h"

#include <QDialog>

#include <functional>
#include <string>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace velk {

class TAdvanceDialog : public QDialog {
    Q_OBJECT
  public:
    // changed: after the dialog changed the tournament, with the name of the step.
    TAdvanceDialog(Tournament& tournament, std::function<void(const std::string&)> changed,
                   QWidget* parent = nullptr);

    QComboBox* phaseBox() const { return m_phase; }
    QTableWidget* preview() const { return m_table; }
    QListWidget* tieList() const { return m_ties; }

    // The decisions, as the buttons make them, for the tie chosen in the list.
    void decide(TieDecision how);
    void decideByChoice();
    void scheduleTiebreakerGame();
    void apply();

  private:
    void makePlan();
    void showPlan();
    // The tie buttons act on the tie chosen in the list.
    void enableTieButtons();
    int currentTie() const;

    Tournament& m_t;
    std::function<void(const std::string&)> m_changed;
    AdvancePlan m_plan;
    QComboBox* m_phase;
    QTableWidget* m_table;
    QListWidget* m_ties;
    QLabel* m_state;
    QPushButton* m_headToHead;
    QPushButton* m_nextFigure;
    QPushButton* m_choice;
    QPushButton* m_tiebreaker;
    QPushButton* m_apply;
};

} // namespace velk
