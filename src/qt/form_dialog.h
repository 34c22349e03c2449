// A dialog of VELK shown from a form: its widgets, its layout, and closing when the form
// asks to be closed (OK, Cancel, Enter).
#pragma once

#include "form_binding.h"

#include <QDialog>

#include <memory>

namespace velk {

class FormDialog : public QDialog {
  public:
    // owned: the form itself when the dialog outlives its caller (a modeless dialog).
    FormDialog(ui::Form& form, QWidget* parent, std::unique_ptr<ui::Form> owned = {});
    ~FormDialog() override;

    FormBinding& binding() { return *m_binding; }

  private:
    std::unique_ptr<ui::Form> m_owned; // destroyed after the binding that observes it
    std::unique_ptr<FormBinding> m_binding;
};

} // namespace velk
