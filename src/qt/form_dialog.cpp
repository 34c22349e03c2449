/*
 * Shows a form as a dialog: the binding creates the widgets, the layout then places them, and the
 * form's close request ends the dialog, accepted for Ok and rejected otherwise.
 */
#include "form_dialog.h"

#include "form_layouts.h"

namespace velk {

FormDialog::FormDialog(ui::Form& form, QWidget* parent, std::unique_ptr<ui::Form> owned)
    : QDialog(parent), m_owned(std::move(owned)),
      m_binding(std::make_unique<FormBinding>(form, this)) {
    setObjectName(windowClassName(form));
    setWindowTitle(shownText(form.caption()));
    layOutForm(*m_binding, this);
    m_binding->onClosed = [this](ui::ModalResult result) {
        done(result == ui::ModalResult::Ok ? Accepted : Rejected);
    };
}

FormDialog::~FormDialog() = default;

} // namespace velk
