// The Phases window: the tournament's phases (prelims, playoffs, finals) in order of play,
// and for the phase chosen its name, kind, rounds, carry-over switch and pools. Teams move
// between pools by drag and drop, by the Move Team box, or with Ctrl+Up and Ctrl+Down; each
// team shows its record in the phase so far. Every edit is one step of the history, and the
// frame refreshes the window after every change (an undo too).
#pragma once

#include "model/tournament.h"

#include "pool_tree.h"

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace velk {

class TPhasesWindow : public QWidget {
    Q_OBJECT
  public:
    // changed: after every edit, with the name of the step it makes.
    TPhasesWindow(Tournament& tournament, std::function<void(const std::string&)> changed,
                  QWidget* parent = nullptr);

    // Reads the tournament again; the chosen phase, pool and teams stay chosen.
    void refresh();

    int32_t currentPhase() const;
    void setCurrentPhase(int32_t phase);
    QListWidget* phaseList() const { return m_phases; }
    // Where the focus goes when the window opens or comes forward.
    QWidget* firstControl() const;
    TPoolTree* poolTree() const { return m_tree; }
    // Selects these teams in the pool tree.
    void selectTeams(const std::vector<int32_t>& teams);

    // The edits, as the buttons and keys make them.
    void addPhase();
    void deletePhase();
    void movePhaseBy(int delta);
    void addPool();
    void deletePool();
    void movePoolBy(int delta);
    // Moves the teams to a pool of the current phase; -1: to no pool.
    void moveTeams(std::vector<int32_t> teams, int32_t pool);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildPhaseBox(QWidget* box);
    void buildPoolBox(QWidget* box);
    void fillPhaseList();
    void fillPhaseFields();
    void fillPoolTree();
    void fillMoveTargets();
    void enableButtons();
    // Makes one edit and records it as the step `step`.
    void edit(const std::string& step, const std::function<void()>& change);
    void renamePhase();
    void setKind(int kind);
    void setRounds();
    void setCarryOver(bool on);
    void renamePool(QTreeWidgetItem* item);
    void moveSelectionBy(int delta);
    int32_t currentPool() const;
    std::string phaseName(int32_t phase) const;
    std::string poolName(int32_t pool) const;

    Tournament& m_t;
    std::function<void(const std::string&)> m_changed;
    bool m_filling = false;

    QListWidget* m_phases;
    QPushButton* m_addPhase;
    QPushButton* m_deletePhase;
    QPushButton* m_phaseUp;
    QPushButton* m_phaseDown;
    QWidget* m_phaseBox;
    QLineEdit* m_name;
    QComboBox* m_kind;
    QSpinBox* m_first;
    QSpinBox* m_last;
    QCheckBox* m_carryOver;
    TPoolTree* m_tree;
    QPushButton* m_addPool;
    QPushButton* m_renamePool;
    QPushButton* m_deletePool;
    QPushButton* m_poolUp;
    QPushButton* m_poolDown;
    QComboBox* m_moveTarget;
    QPushButton* m_move;
    QCheckBox* m_tiebreakers;
    QLabel* m_problems;
};

} // namespace velk
