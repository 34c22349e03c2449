// What an entry window shows that the tournament does not hold yet: a game or a team typed or
// changed but not stored by Next. Saving, exiting and the commands that replace the
// tournament ask every open entry window for it, so that nothing typed is lost in silence.
#pragma once

#include "model/tournament.h"

#include <string>

namespace velk {

class PendingEdits {
  public:
    enum class State {
        None,       // the window shows what the tournament holds (or a blank new entry)
        Storable,   // it differs, and Next would store it
        Incomplete, // it differs, but Next could not store it (no teams chosen, no team name)
    };

    virtual ~PendingEdits() = default;
    virtual State pendingState() const = 0;
    // Stores a storable entry the way Next does, warnings included, and stays on it. False
    // when the user declined a question on the way (then nothing changed).
    virtual bool storePending() = 0;
    // Writes a storable entry into a copy of the tournament, without asking or warning: the
    // recovery copy holds what is on screen.
    virtual void copyPendingInto(Tournament& copy) const = 0;
    // The sentence that names an incomplete entry in a question.
    virtual std::string incompleteNote() const = 0;
    // The window's name in a question ("Game Entry").
    virtual std::string windowName() const { return "an entry window"; }
    // Shows the tournament's entry again, dropping what was typed (after Undo or Redo).
    virtual void showStored() = 0;
    // The tournament changed under a window with nothing typed (another window stored, a
    // command added games or teams): it shows its entry as the tournament now holds it, and a
    // window on a new entry stays on a new one.
    virtual void followChange() { showStored(); }
};

} // namespace velk
