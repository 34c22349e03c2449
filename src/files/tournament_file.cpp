/*
 * Writes a tournament as a text of one value a line and reads it back. The lines carry no names,
 * so the writing and reading sides must step through teams, games, settings and lists in exactly
 * the same order. Additions are announced by 2 added to an older setting, or stand behind marker
 * lines at the end. Games come before the setting that tells how their bonus lines are to be
 * understood, so reading decodes them in a second pass. The longestText functions search a
 * tournament or a packet in memory and touch no file.
 */
#include "files/tournament_file.h"

#include "files/extension_store.h"
#include "files/kept_fields.h"
#include "files/lines.h"
#include "files/tournament_sections.h"
#include "model/file_names.h"
#include "model/number_text.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace velk {

namespace {

// ---- Bounceback packing -------------------------------------------------------------------
//
// In the bounceback modes a side's bonus line carries bonus + bounceback x 10000. That form
// holds only whole bounceback counts that decode back to the same pair; a side whose figures
// do not survive it (a fractional or negative count, a bonus figure outside 0..9999, a value
// past 32 bits) is written with its bonus figure alone in the packed lines, and its exact
// figures follow in a section after the last one older readers look at.

std::optional<int32_t> pack(int32_t bonus, double bounceback) {
    // Not a number fails the first comparison and an infinity the second, so the conversion to a
    // 64-bit integer below is always defined.
    if (bounceback != std::trunc(bounceback) || std::fabs(bounceback) > 1e6) return std::nullopt;
    const int64_t value = int64_t(bonus) + int64_t(bounceback) * kPack;
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    // A bonus of 12 with 3 bouncebacks becomes 30012 and decodes to the same pair. A bonus of
    // 10005 with none would decode as 5 and 1, so it is refused.
    const Unpacked back = unpackBonusLine(int32_t(value));
    if (back.bonus != bonus || back.bounceback != int32_t(bounceback)) return std::nullopt;
    return int32_t(value);
}

struct PackedSide {
    int32_t heardLine;
    int32_t pointsLine;
    bool exact; // false: the exact figures go to the trailing section
};

PackedSide packSide(const SideBonus& s) {
    const auto heard = pack(s.heard, s.bouncebacksHeard);
    const auto points = pack(s.points, s.bouncebackPoints);
    // Both lines are packed or neither: the trailing section restores a side as a whole, so one
    // figure that does not fit sends both there.
    if (heard && points) return {*heard, *points, true};
    return {s.heard, s.points, false};
}

// ---- Writing ------------------------------------------------------------------------------

void writeRows(LineWriter& w, const GameStats& g) {
    // Slot 0 is not written. Row k of team A is followed at once by row k of team B, so the two
    // teams' rows can only be read in pairs.
    for (size_t k = 1; k < kRowSlots; ++k) {
        w.integer(g.playerA[k]);
        w.real(g.gpA[k]);
        for (size_t v = 0; v < kTossUpColumns; ++v) w.integer(g.tossUpsA[v][k]);
        w.integer(g.pointsA[k]);
        w.integer(g.playerB[k]);
        w.real(g.gpB[k]);
        for (size_t v = 0; v < kTossUpColumns; ++v) w.integer(g.tossUpsB[v][k]);
        w.integer(g.pointsB[k]);
    }
}

struct ExactSide {
    size_t game;
    int side;
    SideBonus figures;
};

void writeGames(LineWriter& w, const Tournament& t, std::vector<ExactSide>& exact) {
    // Outside the bounceback modes the two bonus lines carry plain figures, and bounceback figures
    // are not written at all.
    const bool packed = isBouncebackMode(t.format.bonusMode);
    w.integer(int64_t(t.games.size()));
    for (size_t i = 0; i < t.games.size(); ++i) {
        const GameStats& g = t.games[i];
        w.text(g.gameId);
        w.integer(g.teamA);
        w.integer(g.teamB);
        w.integer(g.scoreA);
        w.integer(g.scoreB);
        w.integer(g.tossUpsHeard);
        w.integer(g.round);
        for (const Side side : kSides) {
            const SideBonus s = sideBonus(g, side);
            if (!packed) {
                w.integer(s.heard);
                w.integer(s.points);
                continue;
            }
            const PackedSide p = packSide(s);
            // The game's place in the list identifies it in the trailing section. Its two bonus
            // lines are still written, so that each game keeps the same number of lines.
            if (!p.exact) exact.push_back({i, int(side), s});
            w.integer(p.heardLine);
            w.integer(p.pointsLine);
        }
        w.integer(g.overtime);
        w.integer(g.overtimeTossUpsA);
        w.integer(g.overtimeTossUpsB);
        w.integer(g.forfeit);
        w.integer(g.lightningA);
        w.integer(g.lightningB);
        writeRows(w, g);
    }
}

int32_t slashBritishCode(const TourneyFormat& f) {
    // 0 for neither, 1 for the slash alone, 2 for British style alone, 3 for both.
    return (f.ftpAlwaysSlash ? 1 : 0) + (f.britishStyle ? 2 : 0);
}

void writeSettings(LineWriter& w, const TourneyFormat& f) {
    w.integer(f.bonusesTracked);
    w.integer(f.bonusMode);
    // The setting itself is 0 or 1, so the line holds 2 or 3, and taking 2 away gives it back.
    w.integer(int64_t(f.trackPowerNeg) + 2); // +2 announces the exhibition section
    w.integer(f.trackLightning);
    w.integer(f.trackTossUpsHeard);
    w.integer(int64_t(f.sortPlayersByPPTUH) + 2); // +2 announces the packet names section
    int32_t mask = 0;
    // The first switch weighs 128 and each next one half as much: the first and third set give 128
    // + 32 = 160. Eight switches fit; a ninth would weigh 0 and be lost. Their order in
    // kWarningSwitches is therefore part of the file format.
    int32_t weight = 128;
    for (auto flag : kWarningSwitches) {
        if (f.*flag) mask += weight;
        weight /= 2;
    }
    w.integer(mask);
    w.integer(f.includeRoundReports);
    w.integer(f.includeTeamStandings);
    w.integer(f.includeIndividualStandings);
    w.integer(f.includeScoreboard);
    w.integer(f.includeTeamDetail);
    w.integer(f.includeIndividualDetail);
    // Two settings share the line: 4 games with the stat key included give 40001, without it
    // 40000.
    w.integer(int64_t(f.gamesPlayedTotal) * kPack + (f.includeStatKey ? 1 : 0));
    w.integer(f.useStyleSheet);
    w.integer(f.useDivisions);
    w.integer(f.standingsSort);
    w.text(f.tournamentName);
    w.text(f.ftpHost);
    w.text(f.ftpUser);
    w.text(f.ftpDirectory);
    w.text(f.ftpBaseName);
    w.integer(slashBritishCode(f));
    w.text(f.roundReportFile);
    w.text(f.teamStandingsFile);
    w.text(f.individualStandingsFile);
    w.text(f.scoreboardFile);
    w.text(f.teamDetailFile);
    w.text(f.individualDetailFile);
    w.text(f.statKeyFile);
    w.text(f.styleSheetFile);
}

template <class List, class Write> void writeList(LineWriter& w, const List& list, Write write) {
    // The count comes first, as a reader has no other way to tell where the list ends.
    w.integer(int64_t(list.size()));
    for (const auto& item : list) write(item);
}

void writeExactSection(LineWriter& w, const std::vector<ExactSide>& exact) {
    // No marker and no zero count: a tournament whose figures all fit the packed lines gets no
    // trace of the section.
    if (exact.empty()) return;
    w.raw(kExactBonusMarker);
    w.integer(int64_t(exact.size()));
    for (const ExactSide& e : exact) {
        w.integer(int64_t(e.game));
        w.integer(e.side);
        w.integer(e.figures.heard);
        char buffer[32];
        // Nine significant digits are enough to bring any 32-bit float back exactly, and the
        // longest such text fits the buffer easily.
        std::snprintf(buffer, sizeof buffer, "%.9g", double(e.figures.bouncebacksHeard));
        w.raw(buffer);
        w.integer(e.figures.points);
        w.integer(e.figures.bouncebackPoints);
    }
}

// Written only for settings a file without the section would not give, so that such a file
// is saved again byte for byte.
void writePostingConnection(LineWriter& w, const TourneyFormat& f) {
    if (f.postingProtocol == kProtocolFtp && f.ftpsCaFile.empty() &&
        f.sftpKnownHostsFile.empty() && f.sftpKeyFile.empty())
        return;
    w.raw(kPostingConnectionMarker);
    w.integer(f.postingProtocol);
    w.text(f.ftpsCaFile);
    w.text(f.sftpKnownHostsFile);
    w.text(f.sftpKeyFile);
}

// Room for the whole text, so that the text is never moved while it grows: the names as they
// are, and a game's lines at 5 bytes each, more than real figures take ("-1", "15", "0.5").
size_t textSizeBound(const Tournament& t) {
    size_t bytes = 4096 + t.games.size() * (kLinesPerGame * 5 + 16);
    auto addNames = [&](const std::vector<std::string>& names) {
        bytes += 16;
        for (const std::string& name : names) bytes += name.size() + 2;
    };
    for (const auto& team : t.teams) addNames(team);
    addNames(t.divisionNames);
    addNames(t.packetNames);
    // Game ids are counted by their real length, since 5 bytes a line would not cover them.
    for (const GameStats& g : t.games) bytes += g.gameId.size();
    return bytes + (t.teamDivision.size() + t.teamExhibition.size()) * 8;
}

} // namespace

std::string serializeTournament(const Tournament& t) {
    LineWriter w;
    w.reserve(textSizeBound(t));
    w.integer(int64_t(t.teams.size()));
    for (const auto& team : t.teams) {
        w.integer(int64_t(team.size()));
        for (const auto& name : team) w.text(name);
    }
    // Filled while the games are written and used only after the lists, so writeGames has to run
    // before writeExactSection.
    std::vector<ExactSide> exact;
    writeGames(w, t, exact);
    writeSettings(w, t.format);
    writeList(w, t.divisionNames, [&](const std::string& s) { w.text(s); });
    writeList(w, t.teamDivision, [&](int32_t d) { w.integer(d); });
    for (int32_t value : t.questionValues) w.integer(value);
    writeList(w, t.packetNames, [&](const std::string& s) { w.text(s); });
    writeList(w, t.teamExhibition, [&](int32_t e) { w.integer(e); });
    writeExactSection(w, exact);
    writePostingConnection(w, t.format);
    // Stays last: parseTournament reads the store only after the closing sections have led it
    // there.
    writeExtensionStore(w, t);
    return w.take();
}

Status writeTournament(Tournament& t, const std::string& path) {
    Status status = replaceFileContents(path, serializeTournament(t));
    // Changed only once the file is in place, so a failed save leaves the count of the last
    // successful one.
    if (status.ok()) t.savedGameCount = int32_t(t.games.size());
    return status;
}

Expected<Loaded> parseTournament(std::string_view text, const Tournament& current,
                                 const std::string& path) {
    std::vector<std::string> notes;
    // Starts empty, unlike the imports, which copy the current tournament: only the runtime
    // settings are carried over from it, so nothing else of it can leak into the loaded file.
    Tournament t;
    copyRuntimeSettings(current.format, t.format);
    t.fileName = path;
    t.format.postingProtocol = kProtocolFtp; // unless the file says otherwise
    ValueReader r(text);

    const std::optional<size_t> games = readTournamentStart(r, t.teams);
    // The first test guards the second: the count is used only when the start of the text was
    // understood.
    if (!games || !readGames(r, *games, t.games, 0)) {
        // The order decides the message: a line too long comes first, then a text that is no
        // tournament, and last a bad value among the games.
        return Status::failure(r.longLine() > 0 ? longLineMessage(r.longLine(), path)
                               : !games         ? notTournamentMessage(path, r.stop())
                                                : r.error());
    }
    const SettingsMarkers markers = readSettingsSection(r, t.format);
    notes = replaceUnplainFileNames(t.format);
    // Has to follow the settings section, which puts the file's own login into the format.
    keepPasswordForItsLogin(t.format);
    // Known only now, as the mode stands behind the games in the file. Outside the bounceback
    // modes the bonus lines are taken as they are, and the bounceback figures are cleared.
    const bool bouncebacks = isBouncebackMode(t.format.bonusMode);
    if (bouncebacks)
        unpackBouncebacks(t.games);
    else
        clearBouncebacks(t.games);

    readStringList(r, t.divisionNames);
    readIntegerList(r, t.teamDivision);
    for (int32_t& value : t.questionValues) value = r.integer();
    // This list and the exhibition list are read only when their setting announced them; otherwise
    // the reader would take lines of whatever follows for a count and its items.
    if (markers.packetNames) readStringList(r, t.packetNames);
    if (markers.exhibition) readIntegerList(r, t.teamExhibition);
    // Runs after the unpacking, so that exact figures replace what was decoded from the packed
    // lines. In the other order an exact bonus of 10005 would itself be unpacked into 5 and 1.
    if (const size_t store =
            readClosingSections(r, t.games, bouncebacks, t.format, kExtensionStoreMarker);
        store != std::string_view::npos) {
        // The offset splits the text: the reader goes on into the store, while the part before it
        // is passed along separately.
        readExtensionStore(r, text.substr(0, store), t, notes);
        // What another program may have written there is kept only within the bounds.
        boundKeptFields(t.extras.qbjFields, notes);
        // The store holds a file name setting too (the Final Standings page's).
        for (std::string& note : replaceUnplainFileNames(t.format))
            notes.push_back(std::move(note));
    }

    // Covers the settings, lists and closing sections; the games had their own check above.
    if (r.longLine() > 0) return Status::failure(longLineMessage(r.longLine(), path));
    // Lists are only lengthened, never cut: with 3 teams and 2 entries the third team gets -1, for
    // no division. Files without the exhibition section get 0 for each team.
    if (t.teamDivision.size() < t.teams.size()) t.teamDivision.resize(t.teams.size(), -1);
    if (t.teamExhibition.size() < t.teams.size()) t.teamExhibition.resize(t.teams.size(), 0);
    t.savedGameCount = int32_t(t.games.size());
    return Loaded{std::move(t), std::move(notes)};
}

// The result points into the tournament, so it holds only while that is alive and unchanged. It is
// never null, since the search starts from the tournament name, and of texts equally long the
// first one met stays.
const std::string* longestText(const Tournament& t) {
    const std::string* longest = &t.format.tournamentName;
    auto see = [&](const std::string& text) {
        if (text.size() > longest->size()) longest = &text;
    };
    const TourneyFormat& f = t.format;
    for (const std::string* text :
         {&f.ftpHost, &f.ftpUser, &f.ftpDirectory, &f.ftpBaseName, &f.roundReportFile,
          &f.teamStandingsFile, &f.finalStandingsFile, &f.individualStandingsFile,
          &f.scoreboardFile, &f.teamDetailFile,
          &f.individualDetailFile, &f.statKeyFile, &f.styleSheetFile, &f.ftpsCaFile,
          &f.sftpKnownHostsFile, &f.sftpKeyFile})
        see(*text);
    for (const auto& team : t.teams)
        for (const std::string& name : team) see(name);
    for (const std::string& name : t.divisionNames) see(name);
    for (const std::string& name : t.packetNames) see(name);
    for (const GameStats& g : t.games) {
        see(g.gameId);
        see(g.extras.notes);
        see(g.extras.packet);
    }
    for (const Phase& p : t.phases) {
        see(p.name);
        for (const PhasePool& pool : p.pools) see(pool.name);
    }
    for (const ScheduledGame& g : t.scheduledGames) see(g.room);
    // The name and the JSON text of a kept field compete separately; their lengths are not added
    // up.
    for (const auto& [name, json] : t.extras.qbjFields) {
        see(name);
        see(json);
    }
    // Each packet puts forward its own longest text, which then competes with the rest.
    for (const Packet& p : t.extras.packets) see(*longestText(p));
    return longest;
}

const std::string* longestText(const Packet& p) {
    // A packet without questions therefore gives its name, even an empty one.
    const std::string* longest = &p.name;
    auto see = [&](const std::string& text) {
        if (text.size() > longest->size()) longest = &text;
    };
    for (const PacketTossup& q : p.tossups)
        for (const std::string* text : {&q.answer, &q.category, &q.subcategory}) see(*text);
    for (const PacketBonus& b : p.bonuses) {
        see(b.category);
        see(b.subcategory);
        for (const PacketBonusPart& part : b.parts) {
            see(part.answer);
            see(part.difficulty);
        }
    }
    return longest;
}

Expected<Loaded> loadTournament(const std::string& path, const Tournament& current) {
    // The parser gets a view of these bytes, so they must stay here until it returns. The path
    // goes along for the messages and becomes the tournament's file name.
    FileBytes file = readWholeFile(path);
    if (!file.bytes) return Status::failure(file.error);
    return parseTournament(*file.bytes, current, path);
}

} // namespace velk
