/*
 * Finds what changed in a tournament and takes it back or does it again. TournamentDelta::between
 * compares the shadow, the state after the last step, with the tournament and keeps the old and
 * the new value of each difference, so one delta serves both directions. Undo and redo first
 * record any pending change, which brings the shadow level with the tournament; then they apply a
 * step's delta to both and move the step to the other list. A delta stores positions, so it fits
 * just the two states it was made from.
 */
#include "model/history.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace velk {

namespace {

size_t bytesOf(int32_t) {
    return sizeof(int32_t);
}
size_t bytesOf(const std::string& s) {
    // A capacity up to 15 is taken to lie inside the string object; a larger one is added as a
    // heap buffer, so a capacity of 31 gives sizeof s + 31.
    return sizeof s + (s.capacity() > 15 ? s.capacity() : 0);
}
size_t bytesOf(const GameStats& g) {
    // sizeof g already holds the gameId object and bytesOf(g.gameId) counts it again, so one
    // sizeof is taken off; the overloads below do the same for their strings.
    size_t bytes = sizeof g + bytesOf(g.gameId) - sizeof g.gameId;
    for (const QuestionRead& q : g.extras.questions)
        bytes += sizeof q + q.buzzes.capacity() * sizeof(QuestionBuzz) +
                 q.parts.capacity() * sizeof(BonusPartPoints);
    return bytes;
}
size_t bytesOf(const PhasePool& p) {
    return sizeof p + bytesOf(p.name) - sizeof p.name + p.teams.capacity() * sizeof(int32_t);
}
size_t bytesOf(const Phase& p) {
    size_t bytes = sizeof p + bytesOf(p.name) - sizeof p.name;
    for (const PhasePool& pool : p.pools) bytes += bytesOf(pool);
    return bytes;
}
size_t bytesOf(const AdvanceRule& r) {
    return sizeof r;
}
size_t bytesOf(const ScheduledGame& g) {
    return sizeof g + bytesOf(g.room) - sizeof g.room;
}
// The overloads for the element types have to stand above this template: argument-dependent lookup
// does not reach into the unnamed namespace, so one declared later would not be found. A list of
// lists comes back to this template.
template <class T> size_t bytesOf(const std::vector<T>& list) {
    size_t bytes = sizeof list;
    for (const T& item : list) bytes += bytesOf(item);
    return bytes;
}

// The change of one list: for a list of the same length, the entries that differ; otherwise
// the slice between the common front and the common back, before and after.
template <class T> struct ListDelta {
    struct Entry {
        size_t index;
        T before;
        T after;
    };
    std::vector<Entry> changed;
    bool sliced = false;
    size_t at = 0;
    std::vector<T> before;
    std::vector<T> after;

    static std::optional<ListDelta> between(const std::vector<T>& from, const std::vector<T>& to) {
        ListDelta d;
        if (from.size() == to.size()) {
            for (size_t i = 0; i < from.size(); ++i)
                if (!(from[i] == to[i])) d.changed.push_back({i, from[i], to[i]});
            if (d.changed.empty()) return std::nullopt;
            return d;
        }
        // From {A, B, C} to {A, X, B, C}, front stops at 1 and back at 2, which leaves at = 1,
        // nothing before and {X} after.
        size_t front = 0;
        const size_t shorter = std::min(from.size(), to.size());
        while (front < shorter && from[front] == to[front]) ++front;
        size_t back = 0;
        // The back may not run into the front: from {A, A} to {A, A, A} the front takes 2, and a
        // back counted without this bound would take the same entries twice and turn the slice's
        // range round.
        while (back < shorter - front &&
               from[from.size() - 1 - back] == to[to.size() - 1 - back])
            ++back;
        d.sliced = true;
        d.at = front;
        d.before.assign(from.begin() + std::ptrdiff_t(front), from.end() - std::ptrdiff_t(back));
        d.after.assign(to.begin() + std::ptrdiff_t(front), to.end() - std::ptrdiff_t(back));
        return d;
    }

    // Forward needs the list as it was in `from`, backward as it was in `to`: the indexes are used
    // as they stand and would hit other entries in any other state.
    void apply(std::vector<T>& list, bool forward) const {
        if (!sliced) {
            for (const Entry& e : changed) list[e.index] = forward ? e.after : e.before;
            return;
        }
        const std::vector<T>& out = forward ? before : after;
        const std::vector<T>& in = forward ? after : before;
        const auto first = list.begin() + std::ptrdiff_t(at);
        list.erase(first, first + std::ptrdiff_t(out.size()));
        // The place is worked out anew because the erase invalidates `first`.
        list.insert(list.begin() + std::ptrdiff_t(at), in.begin(), in.end());
    }

    size_t bytes() const {
        size_t total = sizeof *this + bytesOf(before) + bytesOf(after);
        for (const Entry& e : changed) total += bytesOf(e.before) + bytesOf(e.after);
        return total;
    }
};

template <class T> void applyIf(const std::optional<ListDelta<T>>& d, std::vector<T>& list, bool forward) {
    if (d) d->apply(list, forward);
}
template <class T> size_t bytesIf(const std::optional<ListDelta<T>>& d) {
    return d ? d->bytes() : 0;
}

} // namespace

// What one step changed, field by field; a field left empty did not change.
struct TournamentDelta {
    std::optional<std::pair<TourneyFormat, TourneyFormat>> format;
    std::optional<std::pair<std::array<int32_t, kTossUpColumns>, std::array<int32_t, kTossUpColumns>>>
        questionValues;
    std::optional<ListDelta<std::vector<std::string>>> teams;
    std::optional<ListDelta<int32_t>> teamDivision;
    std::optional<ListDelta<int32_t>> teamExhibition;
    std::optional<ListDelta<std::string>> divisionNames;
    std::optional<ListDelta<GameStats>> games;
    std::optional<ListDelta<std::string>> packetNames;
    std::optional<ListDelta<Phase>> phases;
    std::optional<ListDelta<AdvanceRule>> advanceRules;
    std::optional<ListDelta<ScheduledGame>> scheduledGames;
    std::optional<std::pair<TournamentExtras, TournamentExtras>> extras;

    static std::unique_ptr<TournamentDelta> between(const Tournament& from, const Tournament& to) {
        auto d = std::make_unique<TournamentDelta>();
        // Settings the file does not hold are no step of their own.
        TourneyFormat fromFormat = from.format;
        copyRuntimeSettings(to.format, fromFormat);
        // The pair keeps from.format with its own runtime settings; apply puts the target's over
        // them, so the old ones do not come back with an Undo.
        if (!(fromFormat == to.format)) d->format.emplace(from.format, to.format);
        if (from.questionValues != to.questionValues)
            d->questionValues.emplace(from.questionValues, to.questionValues);
        d->teams = ListDelta<std::vector<std::string>>::between(from.teams, to.teams);
        d->teamDivision = ListDelta<int32_t>::between(from.teamDivision, to.teamDivision);
        d->teamExhibition = ListDelta<int32_t>::between(from.teamExhibition, to.teamExhibition);
        d->divisionNames = ListDelta<std::string>::between(from.divisionNames, to.divisionNames);
        d->games = ListDelta<GameStats>::between(from.games, to.games);
        d->packetNames = ListDelta<std::string>::between(from.packetNames, to.packetNames);
        d->phases = ListDelta<Phase>::between(from.phases, to.phases);
        d->advanceRules = ListDelta<AdvanceRule>::between(from.advanceRules, to.advanceRules);
        d->scheduledGames =
            ListDelta<ScheduledGame>::between(from.scheduledGames, to.scheduledGames);
        if (!(from.extras == to.extras)) d->extras.emplace(from.extras, to.extras);
        if (!d->format && !d->questionValues && !d->teams && !d->teamDivision &&
            !d->teamExhibition && !d->divisionNames && !d->games && !d->packetNames &&
            !d->phases && !d->advanceRules && !d->scheduledGames && !d->extras)
            return nullptr;
        return d;
    }

    void apply(Tournament& t, bool forward) const {
        if (format) {
            // Works on a copy, since the same delta is applied to the tournament, to the shadow
            // and again at each later Undo or Redo.
            TourneyFormat f = forward ? format->second : format->first;
            copyRuntimeSettings(t.format, f);
            t.format = std::move(f);
        }
        if (questionValues) t.questionValues = forward ? questionValues->second : questionValues->first;
        applyIf(teams, t.teams, forward);
        applyIf(teamDivision, t.teamDivision, forward);
        applyIf(teamExhibition, t.teamExhibition, forward);
        applyIf(divisionNames, t.divisionNames, forward);
        applyIf(games, t.games, forward);
        applyIf(packetNames, t.packetNames, forward);
        applyIf(phases, t.phases, forward);
        applyIf(advanceRules, t.advanceRules, forward);
        applyIf(scheduledGames, t.scheduledGames, forward);
        if (extras) t.extras = forward ? extras->second : extras->first;
    }

    size_t bytes() const {
        size_t total = sizeof *this;
        if (format) total += 2 * sizeof(TourneyFormat) + 64 * 2; // names of the settings
        total += bytesIf(teams) + bytesIf(teamDivision) + bytesIf(teamExhibition) +
                 bytesIf(divisionNames) + bytesIf(games) + bytesIf(packetNames) + bytesIf(phases) +
                 bytesIf(advanceRules) + bytesIf(scheduledGames);
        if (extras)
            for (const TournamentExtras* e : {&extras->first, &extras->second}) {
                for (const auto& [name, json] : e->qbjFields) total += name.size() + json.size();
                for (const Packet& p : e->packets)
                    total += sizeof p + (p.tossups.size() + p.bonuses.size()) * 96;
            }
        return total;
    }
};

// At least 1, so that the step just recorded is not dropped at once by the trimming in record.
History::History(size_t limit) : m_limit(std::max<size_t>(limit, 1)) {}
// Defaulted here and not in the header, where TournamentDelta is incomplete and the unique_ptr in
// a Step could not delete it.
History::~History() = default;
History::History(History&&) noexcept = default;
History& History::operator=(History&&) noexcept = default;

// Sets the state that the next record compares with; without it a freshly loaded tournament would
// count as one big change.
void History::reset(const Tournament& t) {
    m_shadow = t;
    m_undo.clear();
    m_redo.clear();
}

bool History::record(const Tournament& t, std::string label) {
    std::unique_ptr<TournamentDelta> delta = TournamentDelta::between(m_shadow, t);
    // Leaves the redo list alone when nothing differs, which lets undo and redo call this first.
    if (!delta) return false;
    delta->apply(m_shadow, true);
    // The working state the entry windows keep beside the model follows too.
    m_shadow.format = t.format;
    m_undo.push_back({std::move(label), std::move(delta)});
    // The undone steps were made from a state that this change has replaced, so their positions no
    // longer fit.
    m_redo.clear();
    while (m_undo.size() > m_limit) m_undo.pop_front();
    return true;
}

const std::string& History::undoLabel() const {
    // A static string gives the returned reference something to refer to when there is no step.
    static const std::string kNone;
    return m_undo.empty() ? kNone : m_undo.back().label;
}

const std::string& History::redoLabel() const {
    static const std::string kNone;
    return m_redo.empty() ? kNone : m_redo.back().label;
}

bool History::apply(Tournament& t, Step& step, bool forward) {
    // Both get the same delta, so they must be equal before the call, runtime settings aside; the
    // record at the start of undo and redo sees to that.
    step.delta->apply(t, forward);
    step.delta->apply(m_shadow, forward);
    return true;
}

bool History::undo(Tournament& t) {
    // A change nobody recorded yet is a step of its own, so that Undo never loses it silently.
    record(t, "Change");
    // Tested after the record, which may have put the first step in the list.
    if (m_undo.empty()) return false;
    Step step = std::move(m_undo.back());
    m_undo.pop_back();
    apply(t, step, false);
    m_redo.push_back(std::move(step));
    return true;
}

bool History::redo(Tournament& t) {
    // A change nobody recorded is a step of its own, after which nothing is left to redo.
    if (record(t, "Change")) return false;
    if (m_redo.empty()) return false;
    Step step = std::move(m_redo.back());
    m_redo.pop_back();
    apply(t, step, true);
    m_undo.push_back(std::move(step));
    return true;
}

void History::setLimit(size_t limit) {
    m_limit = std::max<size_t>(limit, 1);
    while (m_undo.size() > m_limit) m_undo.pop_front();
}

size_t History::memoryBytes() const {
    size_t total = 0;
    for (const auto* list : {&m_undo, &m_redo})
        for (const Step& step : *list) total += sizeof step + bytesOf(step.label) + step.delta->bytes();
    return total;
}

} // namespace velk
