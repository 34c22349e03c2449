// The frame's entry windows (game entry, roster entry, divisions) as child windows of its
// multiple-document area, built from core's windows over the one tournament.
#pragma once

#include "form_binding.h"
#include "model/tournament.h"
#include "ui/services.h"

#include <QMdiSubWindow>
#include <QWidget>

#include <functional>
#include <memory>

class QMdiArea;

namespace velk {

// A window's content: the form, its widgets and their layout.
class FormWindow : public QWidget {
  public:
    explicit FormWindow(std::unique_ptr<ui::Form> form, QWidget* parent = nullptr);
    ~FormWindow() override;

    ui::Form& form() { return *m_form; }
    FormBinding& binding() { return *m_binding; }

  private:
    std::unique_ptr<ui::Form> m_form;
    std::unique_ptr<FormBinding> m_binding; // destroyed before the form it observes
};

// An entry window's frame inside the area. Its close box minimises it, as the entry windows
// live until the frame rebuilds them; release() lets the next close really close it.
class EntrySubWindow : public QMdiSubWindow {
  public:
    using QMdiSubWindow::QMdiSubWindow;
    void release() { m_released = true; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    bool m_released = false;
};

// Creates the window of that kind from the tournament as it is now, shows it in the area and
// returns it. The window's FormActivate (where it has one) runs each time it becomes the
// active child window after another one was.
EntrySubWindow* openEntryWindow(QMdiArea* area, ChildWindow kind, Tournament& tournament,
                                Services& services);

} // namespace velk
