// The Phases window's widgets: the elements of core's Phases window (entry/phases_entry.h),
// in two columns, and the pool tree, which shows the form's pools and hands it what the user
// chooses, drops or renames there, and the keys that move teams and delete.
#pragma once

#include "entry/phases_entry.h"
#include "form_binding.h"
#include "pool_tree.h"

#include <QWidget>

#include <memory>

class QListWidget;

namespace velk {

class TPhasesWindow : public QWidget {
    Q_OBJECT
  public:
    // Every edit becomes a step of the history through services.tournamentChanged.
    TPhasesWindow(Tournament& tournament, Services& services, QWidget* parent = nullptr);
    ~TPhasesWindow() override;

    TPhasesEntry& form() { return *m_form; }
    // Reads the tournament again; the chosen phase, pool and teams stay chosen.
    void refresh() { m_form->refresh(); }
    QListWidget* phaseList() const;
    // Where the focus goes when the window opens or comes forward.
    QWidget* firstControl() const;
    TPoolTree* poolTree() const { return m_tree; }
    QSize sizeHint() const override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void layOut();
    void setUpTree();
    void showTree();

    std::unique_ptr<TPhasesEntry> m_form;
    std::unique_ptr<FormBinding> m_binding; // destroyed before the form it observes
    TPoolTree* m_tree;
    bool m_filling = false; // the tree shows the form: nothing to tell it
};

} // namespace velk
