// The history of changes to the tournament, for Undo and Redo. A step keeps only what it
// changed: the games, teams or names that differ, or for a change of a list's length the
// slice between what stayed in front and what stayed behind. The history compares the
// tournament with the state after its last step, so every change is caught whichever window
// or command made it, and recorded as one step with the name the caller gives.
#pragma once

#include "model/tournament.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

namespace velk {

struct TournamentDelta;

class History {
  public:
    static constexpr size_t kDefaultLimit = 200;

    explicit History(size_t limit = kDefaultLimit);
    ~History();
    History(History&&) noexcept;
    History& operator=(History&&) noexcept;

    // A fresh history from this state (a file opened, a new tournament, Close All).
    void reset(const Tournament& t);
    // Records how t differs from the state after the last step as one step named `label`
    // ("Store Game 12 (Round 3: Alpha vs Beta)"); the redo list goes. False when nothing
    // differs.
    bool record(const Tournament& t, std::string label);

    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    // The name of the step Undo or Redo would take back or do again; empty when none.
    const std::string& undoLabel() const;
    const std::string& redoLabel() const;
    // Takes the last step back in t (or does the last undone one again). Settings that the
    // file does not hold stay as they are in t. False when there is none.
    bool undo(Tournament& t);
    bool redo(Tournament& t);

    size_t limit() const { return m_limit; }
    void setLimit(size_t limit);
    // What the steps keep, in bytes (an estimate of their heap use).
    size_t memoryBytes() const;

  private:
    struct Step {
        std::string label;
        std::unique_ptr<TournamentDelta> delta;
    };
    bool apply(Tournament& t, Step& step, bool forward);

    size_t m_limit;
    Tournament m_shadow; // the state after the last step
    std::deque<Step> m_undo;
    std::deque<Step> m_redo;
};

} // namespace velk
