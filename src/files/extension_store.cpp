#include "files/extension_store.h"

#include "files/name_match.h"
#include "model/byte_text.h"
#include "model/number_text.h"

#include <cstdio>

namespace velk {

namespace {

bool hasGameExtras(const Tournament& t) {
    for (const GameStats& g : t.games)
        if (!g.extras.empty()) return true;
    return false;
}

// The oldest version that holds everything t keeps, so that a file without phases is
// written exactly as before they existed.
int32_t versionNeeded(const Tournament& t) {
    const TourneyFormat defaults;
    if (t.format.includeFinalStandings != 0 ||
        t.format.finalStandingsFile != defaults.finalStandingsFile)
        return 4;
    for (const GameStats& g : t.games)
        if (g.extras.scoreOnly) return 4;
    if (!t.advanceRules.empty() || !t.scheduledGames.empty()) return 3;
    if (!t.phases.empty() || t.format.tiebreakersInRecords != 0) return 2;
    for (const GameStats& g : t.games)
        if (g.extras.tiebreaker || !g.extras.carryOverPhases.empty()) return 2;
    return 1;
}

void writeTeam(LineWriter& w, const Tournament& t, int32_t team) {
    w.integer(team);
    w.text(t.teamName(team));
}

// A team written with its name: the index when the team there still has that name, else -1.
int32_t readTeam(ValueReader& r, const Tournament& t) {
    const int32_t team = r.integer(-1);
    const std::string name = r.text();
    return t.hasTeam(team) && t.teamName(team) == name ? team : -1;
}

void writePhases(LineWriter& w, const Tournament& t) {
    w.integer(t.format.tiebreakersInRecords != 0 ? 1 : 0);
    w.integer(int64_t(t.phases.size()));
    for (const Phase& p : t.phases) {
        w.text(p.name);
        w.integer(int32_t(p.kind));
        w.integer(p.firstRound);
        w.integer(p.lastRound);
        w.integer(p.carryOver ? 1 : 0);
        w.integer(int64_t(p.pools.size()));
        for (const PhasePool& pool : p.pools) {
            w.text(pool.name);
            w.integer(pool.position);
            w.integer(int64_t(pool.teams.size()));
            for (const int32_t team : pool.teams) writeTeam(w, t, team);
        }
    }
}

void writeAdvancement(LineWriter& w, const Tournament& t) {
    w.integer(int64_t(t.advanceRules.size()));
    for (const AdvanceRule& rule : t.advanceRules) {
        w.integer(rule.phase);
        w.integer(rule.firstPlace);
        w.integer(rule.lastPlace);
        w.integer(rule.toPool);
        w.integer(rule.wildcards);
    }
    w.integer(int64_t(t.scheduledGames.size()));
    for (const ScheduledGame& g : t.scheduledGames) {
        w.integer(g.round);
        w.text(g.room);
        writeTeam(w, t, g.teamA);
        writeTeam(w, t, g.teamB);
        w.integer(g.tiebreaker ? 1 : 0);
    }
}

// Reads the advancement rules and scheduled games into t (its phases read already); returns
// how many scheduled games were dropped because a team is no longer the one they were
// written for. A rule naming a phase or pool the block does not hold is dropped.
size_t readAdvancement(ValueReader& r, Tournament& t) {
    const size_t rules = r.count();
    for (size_t i = 0; i < rules && !r.atEnd(); ++i) {
        AdvanceRule rule;
        rule.phase = r.integer(-1);
        rule.firstPlace = r.integer(1);
        rule.lastPlace = r.integer(1);
        rule.toPool = r.integer(-1);
        rule.wildcards = r.integer();
        if (rule.phase >= 0 && size_t(rule.phase) < t.phases.size() && rule.toPool >= 0 &&
            size_t(rule.toPool) < t.phases[size_t(rule.phase)].pools.size())
            t.advanceRules.push_back(rule);
    }
    size_t dropped = 0;
    const size_t games = r.count();
    for (size_t i = 0; i < games && !r.atEnd(); ++i) {
        ScheduledGame g;
        g.round = r.integer();
        g.room = r.text();
        g.teamA = readTeam(r, t);
        g.teamB = readTeam(r, t);
        g.tiebreaker = r.flag() != 0;
        if (g.teamA >= 0 && g.teamB >= 0)
            t.scheduledGames.push_back(std::move(g));
        else
            ++dropped;
    }
    return dropped;
}

PhaseKind phaseKind(int32_t value) {
    return value >= int32_t(PhaseKind::Prelims) && value <= int32_t(PhaseKind::Tiebreakers)
               ? PhaseKind(value)
               : PhaseKind::Prelims;
}

// Reads the phases into t; returns how many pool places were dropped because their team is
// no longer the one they were written for.
size_t readPhases(ValueReader& r, Tournament& t) {
    t.format.tiebreakersInRecords = r.flag();
    size_t dropped = 0;
    const size_t phases = r.count();
    for (size_t i = 0; i < phases && !r.atEnd(); ++i) {
        Phase p;
        p.name = r.text();
        p.kind = phaseKind(r.integer());
        p.firstRound = r.integer();
        p.lastRound = r.integer();
        p.carryOver = r.flag() != 0;
        const size_t pools = r.count();
        for (size_t k = 0; k < pools && !r.atEnd(); ++k) {
            PhasePool pool;
            pool.name = r.text();
            pool.position = r.integer(1);
            const size_t teams = r.count();
            for (size_t m = 0; m < teams && !r.atEnd(); ++m) {
                const int32_t team = readTeam(r, t);
                if (team >= 0)
                    pool.teams.push_back(team);
                else
                    ++dropped;
            }
            p.pools.push_back(std::move(pool));
        }
        t.phases.push_back(std::move(p));
    }
    // A mark of a phase the block does not hold would be misapplied to a later one.
    for (GameStats& g : t.games)
        std::erase_if(g.extras.carryOverPhases,
                      [&](int32_t phase) { return phase < 0 || size_t(phase) >= t.phases.size(); });
    return dropped;
}

// The note for what was dropped because a team at its place is another one now.
void noteDropped(std::vector<std::string>& notes, size_t count, const char* one, const char* many,
                 const char* what) {
    if (count == 0) return;
    notes.push_back("The file was changed by another program after VELK saved it: " +
                    formatCount(int64_t(count)) + (count == 1 ? one : many) + what +
                    ", as the team at their place is another one now.");
}

void writeZeroPoints(LineWriter& w, const RowArray<int32_t>& rows) {
    for (size_t k = 1; k < kRowSlots; ++k) w.integer(rows[k]);
}

void readZeroPoints(ValueReader& r, RowArray<int32_t>& rows) {
    for (size_t k = 1; k < kRowSlots; ++k) rows[k] = r.integer();
}

} // namespace

std::string legacyChecksum(std::string_view text) {
    // FNV-1a, 64 bits: enough to notice a change, cheap enough for the largest files.
    uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(hash));
    return buffer;
}

void writeExtensionStore(LineWriter& w, const Tournament& t) {
    if (!t.extras.keptBlock.empty()) {
        // Not ours to change: what a newer VELK wrote goes back as it came.
        for (const std::string& line : t.extras.keptBlock) w.raw(line);
        return;
    }
    const int32_t version = versionNeeded(t);
    if (t.extras.qbjFields.empty() && !hasGameExtras(t) && version == 1) return;
    const std::string checksum = legacyChecksum(w.str());
    w.raw(kExtensionStoreMarker);
    w.integer(version);
    w.integer(int64_t(t.games.size()));
    w.integer(int64_t(t.teams.size()));
    w.raw(checksum);
    w.integer(int64_t(t.extras.qbjFields.size()));
    for (const auto& [name, json] : t.extras.qbjFields) {
        w.text(name);
        w.text(json);
    }
    int64_t entries = 0;
    for (const GameStats& g : t.games) entries += g.extras.empty() ? 0 : 1;
    w.integer(entries);
    for (size_t i = 0; i < t.games.size(); ++i) {
        const GameStats& g = t.games[i];
        if (g.extras.empty()) continue;
        w.integer(int64_t(i));
        w.integer(g.round);
        w.integer(g.teamA);
        w.integer(g.teamB);
        w.integer(g.extras.overtimeTossUpsRead);
        w.text(g.extras.notes);
        writeZeroPoints(w, g.extras.zeroPointA);
        writeZeroPoints(w, g.extras.zeroPointB);
        if (version < 2) continue;
        w.integer(g.extras.tiebreaker ? 1 : 0);
        w.integer(int64_t(g.extras.carryOverPhases.size()));
        for (const int32_t phase : g.extras.carryOverPhases) w.integer(phase);
        if (version < 4) continue;
        w.integer(g.extras.scoreOnly ? 1 : 0);
    }
    if (version >= 2) writePhases(w, t);
    if (version >= 3) writeAdvancement(w, t);
    if (version >= 4) {
        w.integer(t.format.includeFinalStandings != 0 ? 1 : 0);
        w.text(t.format.finalStandingsFile);
    }
}

void readExtensionStore(ValueReader& r, std::string_view before, Tournament& t,
                        std::vector<std::string>& notes) {
    const std::string_view versionLine = r.line();
    const int32_t version = readInt(trimmedName(versionLine), 0);
    if (version < 1 || version > kExtensionStoreVersion) {
        // A block this VELK cannot read is kept whole, so that nothing of it is lost.
        t.extras.keptBlock.push_back(std::string(kExtensionStoreMarker));
        t.extras.keptBlock.push_back(std::string(versionLine));
        while (!r.atEnd()) t.extras.keptBlock.push_back(r.text());
        t.extras.keptBlockUnreadable = version < 1;
        if (version < 1)
            notes.push_back("The file holds figures VELK keeps beside the games (phases, pools, "
                            "advancement rules, scheduled games, match notes) under a version "
                            "line VELK cannot read ('" +
                            quotedText(versionLine) +
                            "'). They are not shown here, and are saved back unchanged.");
        else
            notes.push_back("The file holds figures saved by a newer VELK (extension version " +
                            formatInt(version) + "; this VELK knows version " +
                            formatInt(kExtensionStoreVersion) +
                            "). They are not shown here, and are saved back unchanged.");
        return;
    }
    const int64_t games = r.integer(-1);
    const int64_t teams = r.integer(-1);
    const std::string checksum = r.text();
    const bool intact = games == int64_t(t.games.size()) && teams == int64_t(t.teams.size()) &&
                        checksum == legacyChecksum(before);

    const size_t fields = r.count();
    for (size_t i = 0; i < fields && !r.atEnd(); ++i) {
        std::string name = r.text();
        std::string json = r.text();
        t.extras.qbjFields.emplace_back(std::move(name), std::move(json));
    }
    const size_t entries = r.count();
    size_t dropped = 0;
    for (size_t i = 0; i < entries && !r.atEnd(); ++i) {
        const int32_t index = r.integer(-1);
        const int32_t round = r.integer();
        const int32_t teamA = r.integer(-1);
        const int32_t teamB = r.integer(-1);
        GameExtras extras;
        extras.overtimeTossUpsRead = r.integer(-1);
        extras.notes = r.text();
        readZeroPoints(r, extras.zeroPointA);
        readZeroPoints(r, extras.zeroPointB);
        if (version >= 2) {
            extras.tiebreaker = r.flag() != 0;
            const size_t marks = r.count();
            for (size_t m = 0; m < marks && !r.atEnd(); ++m) extras.carryOverPhases.push_back(r.integer(-1));
        }
        if (version >= 4) extras.scoreOnly = r.flag() != 0;
        // An entry goes only to the game it was written for: after another program changed
        // the file, a game at that place may be another one.
        const bool fits = index >= 0 && size_t(index) < t.games.size() &&
                          t.games[size_t(index)].round == round &&
                          t.games[size_t(index)].teamA == teamA &&
                          t.games[size_t(index)].teamB == teamB;
        if (fits)
            t.games[size_t(index)].extras = std::move(extras);
        else
            ++dropped;
    }
    const size_t droppedPlaces = version >= 2 ? readPhases(r, t) : 0;
    noteDropped(notes, droppedPlaces, " team was", " teams were", " taken out of their pools");
    const size_t droppedGames = version >= 3 ? readAdvancement(r, t) : 0;
    noteDropped(notes, droppedGames, " scheduled game was", " scheduled games were", " dropped");
    if (version >= 4 && !r.atEnd()) {
        t.format.includeFinalStandings = r.flag();
        t.format.finalStandingsFile = r.text();
    }
    if (!intact) {
        std::string note = "The file was changed by another program after VELK saved it. The "
                           "figures VELK keeps beside the games were taken only where their "
                           "game is still the same";
        note += dropped == 0 ? "." : "; " + formatCount(int64_t(dropped)) +
                                         (dropped == 1 ? " game's figures were" : " games' figures were") +
                                         " dropped.";
        notes.push_back(std::move(note));
    }
}

} // namespace velk
