// Ctrl+Z in a text box undoes the typing of that box while it has typing to undo; once it has
// none (the program set its text, or the typing was undone), the key goes to Edit > Undo and
// undoes the tournament's last step. Ctrl+Shift+Z (Redo) likewise.
#pragma once

class QAction;
class QObject;

namespace velk {

// Watches every key of the application; the actions must outlive the application's events.
void routeUndoKeys(QObject* owner, QAction* undo, QAction* redo);

} // namespace velk
