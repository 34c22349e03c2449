// The Advance Teams dialog's widgets: the elements of core's Advance Teams window
// (entry/advance_teams.h) and the preview table, which shows the form's rows.
#pragma once

#include "entry/advance_teams.h"
#include "form_binding.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QListWidget;
class QTableWidget;

namespace velk {

class TAdvanceDialog : public QDialog {
    Q_OBJECT
  public:
    // The dialog's steps reach the history through services.tournamentChanged.
    TAdvanceDialog(Tournament& tournament, Services& services, QWidget* parent = nullptr);
    ~TAdvanceDialog() override;

    TAdvanceTeams& form() { return *m_form; }
    QComboBox* phaseBox() const;
    QTableWidget* preview() const { return m_table; }
    QListWidget* tieList() const;

  private:
    void layOut();
    void showPreview();

    std::unique_ptr<TAdvanceTeams> m_form;
    std::unique_ptr<FormBinding> m_binding; // destroyed before the form it observes
    QTableWidget* m_table;
};

} // namespace velk
