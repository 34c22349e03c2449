// The Phases menu's commands that act on the whole tournament: pools from the divisions, the
// phases of a standard format, and a phase's schedule with rooms.
#include "files/lines.h"
#include "model/phases.h"
#include "schedule/formats.h"
#include "schedule/phase_schedule.h"
#include "shell/application.h"

#include <string>
#include <vector>

namespace velk {

namespace {

constexpr const char* kFormatCaption = "New from Format";
constexpr const char* kSchedulePhaseCaption = "Schedule Phase";
// One key serves both commands that ask for rooms, so names typed for a format are offered again
// when a phase is scheduled, and the other way round.
constexpr const char* kRoomNamesPreference = "RoomNames";

// The rooms' names, in the order the schedule fills them, as the director typed them last
// time (a site keeps its rooms from one tournament to the next); nothing on Cancel or, said
// in a message, for a name too long for the tournament file.
std::optional<std::vector<std::string>> askRoomNames(Services& services, const char* caption) {
    const std::optional<std::string> typed = services.askText(
        "Room names in order, separated by commas (rooms left unnamed are Room 1, Room 2, ...):",
        caption, services.preference(kRoomNamesPreference, ""));
    // Only a missing value counts as Cancel; an empty text goes on to the parsing below like any
    // other answer.
    if (!typed) return std::nullopt;
    std::vector<std::string> rooms = roomNamesFromText(*typed);
    // The names are checked before the preference is written, so a refused list does not replace
    // the one kept from last time.
    for (const std::string& room : rooms)
        if (const Status fits = fitsALine(room); !fits.ok()) {
            services.showMessage(fits.error + ".", caption);
            return std::nullopt;
        }
    // The text is kept as typed, not rebuilt from the parsed names, so the box shows the same
    // words next time. It is kept even if the command calling this stops afterwards.
    services.setPreference(kRoomNamesPreference, *typed);
    return rooms;
}

} // namespace

// True means the command must stop, and the reason has already been shown, so callers just return.
// The three commands below call it before they ask or change anything.
bool Application::refusesPhaseChanges(const char* caption) {
    const Status allowed = keptBlockAllowsChanges(m_tournament);
    if (!allowed.ok()) m_services.showMessage(allowed.error, caption);
    return !allowed.ok();
}

void Application::poolsFromDivisions() {
    static const char* const caption = "Pools from Divisions";
    if (refusesPhaseChanges(caption)) return;
    Tournament& t = m_tournament;
    // The front() calls further down need at least one phase.
    if (t.phases.empty()) {
        m_services.showMessage("This tournament has no phases yet. Add the first phase in the "
                               "Phases window (Phases > Phases...), then make its pools from "
                               "the divisions.",
                               caption);
        return;
    }
    if (!t.format.useDivisions || t.divisionNames.empty()) {
        m_services.showMessage("This tournament has no divisions to make pools from. Turn "
                               "divisions on in the settings and give the teams their "
                               "divisions, or add the pools in the Phases window.",
                               caption);
        return;
    }
    // Used only for the question; after the change the phase is read from the list again.
    const Phase& first = t.phases.front();
    if (!first.pools.empty() &&
        !m_services.askOkCancel("Replace the " + std::to_string(first.pools.size()) +
                                    " pools of phase " + first.name +
                                    " with one pool per division?",
                                caption))
        return;
    // The namespace is needed: inside this member the plain name finds the member itself, which
    // takes no arguments.
    velk::poolsFromDivisions(t);
    // Index 0 is the phase that front() names. The marks are updated after the pools are replaced,
    // so that they are worked out from the new pools.
    if (t.phases.front().carryOver) updateCarryOverMarks(t, 0);
}

// With the no-limit flag at 0, a setting of 6 rooms gives 6 and a setting of -2 gives 0; with the
// flag set, 6 rooms also give 0.
int32_t Application::scheduleRooms() const {
    const TourneyFormat& f = m_tournament.format;
    // 0: no room limit, a room for every game of a round.
    return f.roundRobinNoRoomLimit != 0 || f.roundRobinRooms <= 0 ? 0 : f.roundRobinRooms;
}

void Application::newFromFormat() {
    if (refusesPhaseChanges(kFormatCaption)) return;
    Tournament& t = m_tournament;
    const std::vector<FormatInfo> formats = standardFormats();
    std::vector<std::string> items;
    // Stays 0 when no format has the tournament's number of teams, and the list then opens on its
    // first entry. This is only a preselection; formatAllowed judges the format really chosen.
    int32_t fitting = 0;
    // One item is added per format, in the same order, so the index chosen from the list also
    // picks from formats.
    for (size_t i = 0; i < formats.size(); ++i) {
        items.push_back(std::string(formats[i].name) + ": " + std::string(formats[i].description));
        if (formats[i].teams == int32_t(t.teams.size()) && fitting == 0) fitting = int32_t(i);
    }
    const std::optional<int32_t> chosen = m_services.chooseItem(
        "Make the phases, pools, advancement rules and first schedule of the format:",
        kFormatCaption, items, fitting);
    if (!chosen) return;
    const FormatInfo& format = formats[size_t(*chosen)];
    // Refused before any other question: the director has nothing to answer for it.
    if (const Status allowed = formatAllowed(t, format); !allowed.ok()) {
        m_services.showMessage(allowed.error, kFormatCaption);
        return;
    }
    if (!t.phases.empty() &&
        !m_services.askOkCancel("Replace the " + std::to_string(t.phases.size()) +
                                    " phases of this tournament, their pools, rules and "
                                    "scheduled games with those of format " +
                                    std::string(format.name) + "?",
                                kFormatCaption))
        return;
    // The last question before the tournament changes: Cancel here, or a refused room name, leaves
    // the phases as they were.
    const std::optional<std::vector<std::string>> rooms = askRoomNames(m_services, kFormatCaption);
    if (!rooms) return;
    if (const Status applied = applyFormat(t, format, scheduleRooms(), *rooms); !applied.ok())
        m_services.showMessage(applied.error, kFormatCaption);
}

void Application::schedulePhase() {
    if (refusesPhaseChanges(kSchedulePhaseCaption)) return;
    Tournament& t = m_tournament;
    if (t.phases.empty()) {
        m_services.showMessage("This tournament has no phases to schedule. Add them in the "
                               "Phases window, or choose Phases > New from Format.",
                               kSchedulePhaseCaption);
        return;
    }
    std::vector<std::string> names;
    for (const Phase& p : t.phases)
        names.push_back(p.name);
    // The choice is shared with the report and schedule commands: 2 opens the list on the third
    // name, while a choice of all games or of a phase since removed opens it on the first. There
    // is no entry for all teams here, so indexes need no shift by one as in askPhase. This command
    // reads the choice but does not change it.
    const int32_t last = hasPhase(t, m_lastPhaseChoice) ? m_lastPhaseChoice : 0;
    const std::optional<int32_t> phase = m_services.chooseItem(
        "Make the round robin of each pool of:", kSchedulePhaseCaption, names, last);
    if (!phase) return;
    const std::optional<std::vector<std::string>> rooms =
        askRoomNames(m_services, kSchedulePhaseCaption);
    if (!rooms) return;
    // The games come back in a result of their own and become the phase's scheduled games only
    // through setScheduledGames at the end.
    const PhaseSchedule schedule = velk::schedulePhase(t, *phase, scheduleRooms(), *rooms);
    if (!schedule.error.empty()) {
        m_services.showMessage(schedule.error, kSchedulePhaseCaption);
        return;
    }
    const std::vector<ScheduledGame>& games = schedule.games;
    const std::string& name = t.phases[size_t(*phase)].name;
    // Having nothing to schedule is not reported as an error, so it gets its own message before
    // any view is offered.
    if (games.empty()) {
        m_services.showMessage("Phase " + name + " has no pools with two or more teams to "
                               "schedule. Put its teams into pools in the Phases window first.",
                               kSchedulePhaseCaption);
        return;
    }
    const std::optional<int32_t> view = m_services.chooseItem(
        "Show the schedule:", kSchedulePhaseCaption, {"By round", "By room", "By team"}, 0);
    // Cancel here ends the whole command, so the question about saving is not reached.
    if (!view) return;
    // The numbers follow the order of the list above: 1 is by room, 2 is by team, and the rest
    // falls to by round. The view changes only the printed lines; the same games are saved
    // whichever is chosen.
    const std::vector<std::string> lines = *view == 1   ? roomScheduleText(t, games)
                                           : *view == 2 ? teamScheduleText(t, games)
                                                        : phaseScheduleText(t, *phase, games);
    m_services.openPrintWindow(std::string(kSchedulePhaseCaption) + " - " + name, lines,
                               t.format.printFontSize);
    // Asked after the print window is opened, so the director can decide with the schedule made.
    // Declining leaves the phase's scheduled games unchanged.
    if (m_services.askOkCancel("Save these " + std::to_string(games.size()) +
                                   " games as the scheduled games of phase " + name +
                                   "? Game Entry then fills in the teams of a round and room.",
                               kSchedulePhaseCaption))
        setScheduledGames(t, *phase, games);
}

} // namespace velk
