/*
 * Builds an entry form, wraps it in a FormWindow that owns it and its binding, and puts that into
 * an EntrySubWindow of the area. Activation travels from the area's signal to the form's
 * callbacks, which hold plain pointers to the form and so must not outlive the FormWindow. A close
 * only minimises the sub-window until release() has been called.
 */
#include "entry_windows.h"

#include "child_frame.h"
#include "child_places.h"
#include "form_layouts.h"
#include "guarded_call.h"

#include "entry/game_entry.h"
#include "entry/name_lists.h"
#include "entry/roster_entry.h"

#include <QCloseEvent>
#include <QMdiArea>

namespace velk {

FormWindow::FormWindow(std::unique_ptr<ui::Form> form, QWidget* parent)
    : QWidget(parent), m_form(std::move(form)),
      m_binding(std::make_unique<FormBinding>(*m_form, this)) {
    // Set before openEntryWindow reads it: the sub-window's name and the key its place is kept
    // under both derive from it.
    setObjectName(windowClassName(*m_form));
    setWindowTitle(shownText(m_form->caption()));
    layOutForm(*m_binding, this);
}

FormWindow::~FormWindow() = default;

void EntrySubWindow::closeEvent(QCloseEvent* event) {
    if (m_released) {
        QMdiSubWindow::closeEvent(event);
        return;
    }
    event->ignore();
    showMinimized();
}

namespace {
// The callbacks are empty for a form that has no activation steps.
struct Built {
    std::unique_ptr<ui::Form> form;
    std::function<void()> activate;
    std::function<void()> deactivate;
};

Built build(ChildWindow kind, Tournament& tournament, Services& services) {
    switch (kind) {
    case ChildWindow::GameEntry: {
        auto window = std::make_unique<TGameEntry>(tournament, services);
        // Taken before the move: the form stays at the same heap address when its ownership passes
        // on, so the callbacks can keep this pointer.
        TGameEntry* game = window.get();
        return {std::move(window), [game] { game->FormActivate(); },
                [game] { game->FormDeactivate(); }};
    }
    case ChildWindow::RosterEntry: {
        auto window = std::make_unique<TRosterEntry>(tournament, services);
        TRosterEntry* roster = window.get();
        return {std::move(window), [roster] { roster->FormActivate(); },
                [roster] { roster->FormDeactivate(); }};
    }
    case ChildWindow::DivisionsEntry:
        break;
    }
    auto window = std::make_unique<TDivisionsEntry>(tournament);
    window->onStored = [&services] { services.tournamentChanged("Store Divisions"); };
    return {std::move(window), {}, {}};
}
} // namespace

EntrySubWindow* openEntryWindow(QMdiArea* area, ChildWindow kind, Tournament& tournament,
                                Services& services) {
    Built built = build(kind, tournament, services);
    auto* content = new FormWindow(std::move(built.form));
    auto* child = new EntrySubWindow;
    child->setObjectName(content->objectName() + "Window");
    child->setWidget(content);
    child->setAttribute(Qt::WA_DeleteOnClose);
    child->setWindowIcon(area->window()->windowIcon());
    if (built.activate || built.deactivate) {
        // The area also reports the frame losing and regaining the focus (a message box
        // coming and going); only a change of child window activates or leaves a window.
        auto active = std::make_shared<bool>(false);
        // With content as the context object, Qt drops the connection when the content is
        // destroyed, so no callback reaches a deleted form.
        QObject::connect(area, &QMdiArea::subWindowActivated, content,
                         [child, active, activate = built.activate,
                          deactivate = built.deactivate](QMdiSubWindow* now) {
                             // A null window leaves the flag alone, so regaining the focus on the
                             // same child does not count as a new activation.
                             if (!now) return;
                             const bool wasActive = *active;
                             *active = now == child;
                             if (*active && !wasActive && activate) runGuarded(child, activate);
                             if (!*active && wasActive && deactivate)
                                 runGuarded(child, deactivate);
                         });
    }
    // The connection above already stands here, so the first activation is not missed.
    addChildWindow(area, child);
    placeChildWindow(area, child);
    child->show();
    return child;
}

} // namespace velk
