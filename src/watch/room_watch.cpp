/*
 * Follows each room file of a folder from first sight to import, as an entry in m_files that moves
 * between the RoomStates. Scans and notices only mark what changed and when; importDue later does
 * the reading, parsing and importing, so nothing happens to a file until the caller hands over the
 * time again. An import compares the file's checksum with m_records, waits if a name or round is
 * unresolved, and otherwise changes the caller's tournament, has it committed, and only then
 * completes the record. The director's answers and rounds do not import by themselves: they mark
 * files due for the next importDue.
 */
#include "watch/room_watch.h"

#include "files/checksum.h"
#include "model/byte_text.h"

#include <algorithm>
#include <chrono>
#include <set>

namespace velk {

namespace {

// A file whose games could not be saved is tried again after this long.
constexpr int64_t kUnsavedRetryMilliseconds = 5000;
// Room files are some kilobytes; a larger file is no room file.
constexpr size_t kLargestRoomFile = size_t(64) << 20;

// Whole seconds are shown as such and anything else in milliseconds: 5000 gives "5 s", 1500 gives
// "1500 ms".
std::string seconds(int64_t milliseconds) {
    if (milliseconds % 1000 == 0) return std::to_string(milliseconds / 1000) + " s";
    return std::to_string(milliseconds) + " ms";
}

// A negative team index means that the team name itself is unknown; otherwise the index is that of
// the tournament team the player was looked for in.
std::string unknownNameText(const Tournament& t, const UnknownName& u) {
    if (u.team < 0) return "team '" + quotedText(u.name) + "' matches no team of the tournament";
    return "player '" + quotedText(u.name) + "' of " + quotedText(t.teamName(u.team)) +
           " matches no player of the team";
}

std::string joined(const std::vector<std::string>& parts, const char* between) {
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) text += (i == 0 ? "" : between) + parts[i];
    return text;
}

} // namespace

// Being steady, this clock does not jump when the system time is set, but its zero is arbitrary:
// the values serve for differences and deadlines, not as a time of day.
int64_t watchClockNow() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The time of day comes in as text because the watch's own clock cannot give it. A folder without
// any slash is shown whole, and "/data/rooms" as "rooms".
std::string watchStatusText(const RoomWatch& watch, const std::string& lastAt) {
    const std::string& folder = watch.folder();
    const size_t slash = folder.find_last_of('/');
    const std::string name = slash == std::string::npos ? folder : folder.substr(slash + 1);
    const WatchCounts c = watch.counts();
    std::string text = "Watching " + (name.empty() ? folder : name) + "/: " +
                       std::to_string(c.games) + (c.games == 1 ? " game" : " games") +
                       " imported, " + std::to_string(c.attention) +
                       (c.attention == 1 ? " needs" : " need") + " attention";
    // The last part needs both an import in this run and a text for its time.
    if (c.lastImport && !lastAt.empty()) text += ", last at " + lastAt;
    return text;
}

// There is no default case, so that a compiler can warn when a new state lacks its word; Unsaved
// leaves the switch for the return below it.
const char* roomStateWord(RoomState state) {
    switch (state) {
    case RoomState::Settling: return "waiting";
    case RoomState::Imported: return "imported";
    case RoomState::Present: return "already there";
    case RoomState::Invalid: return "invalid";
    case RoomState::Attention: return "needs attention";
    case RoomState::Refused: return "refused";
    case RoomState::Unsaved: break;
    }
    return "not saved";
}

bool needsAttention(RoomState state) {
    return state == RoomState::Invalid || state == RoomState::Attention ||
           state == RoomState::Refused || state == RoomState::Unsaved;
}

RoomWatch::RoomWatch(std::string folder, WatchOptions options, RoomRecords records)
    : m_folder(std::move(folder)), m_options(options), m_records(std::move(records)) {}

// Files that wait for a round may get one, or lose one, by the new setting, so a real change tries
// them again; setting the same value costs nothing.
void RoomWatch::setRoundFromName(bool on) {
    if (m_options.roundFromName == on) return;
    m_options.roundFromName = on;
    retryWaiting();
}

namespace {

// "... could not be read." as a part of a line that goes on after it.
std::string withoutFullStop(std::string text) {
    while (!text.empty() && (text.back() == '.' || text.back() == ' ')) text.pop_back();
    return text;
}

// The error goes on into a longer sentence, so its closing full stops and spaces are cut first:
// "No match. " becomes "invalid: No match; it is read again when it changes".
std::string invalidLine(const std::string& path, const std::string& error) {
    return path + ": invalid: " + withoutFullStop(error) + "; it is read again when it changes";
}

} // namespace

void RoomWatch::tell(const std::string& path, RoomState state,
                     std::vector<std::string> lines) const {
    if (m_hooks.tell && !lines.empty()) m_hooks.tell({path, state, std::move(lines)});
}

// The fields are set before the hook is called, so a hook that asks for files() or counts() sees
// the new state. The time of the state starts anew even when the state is the same as before.
void RoomWatch::setState(Tracked& file, const std::string& path, RoomState state,
                         std::string detail, int64_t now, std::vector<std::string> lines) {
    file.state = state;
    file.detail = std::move(detail);
    file.stateSince = now;
    tell(path, state, std::move(lines));
}

// A scan must list the whole folder, since a tracked file it does not name is taken as gone.
void RoomWatch::takeScan(const std::vector<FolderEntry>& entries, int64_t now) {
    std::set<std::string> present;
    for (const FolderEntry& entry : entries) {
        present.insert(entry.path);
        takeEntry(entry.path, entry, now);
    }
    // The missing paths are copied out first, because takeEntry erases from m_files and would
    // invalidate the iterator of a loop over it.
    std::vector<std::string> gone;
    for (const auto& [path, file] : m_files)
        if (!present.count(path)) gone.push_back(path);
    for (const std::string& path : gone) takeEntry(path, std::nullopt, now);
}

// Only updates what is known of the file and reads nothing. The settle time counts from the last
// call that found a difference or was notified of a write.
void RoomWatch::takeEntry(const std::string& path, const std::optional<FolderEntry>& entry,
                          int64_t now, bool notified) {
    if (!entry) {
        if (m_files.erase(path) > 0)
            tell(path, RoomState::Settling,
                 {path + ": gone from the folder; its games stay in the tournament"});
        return;
    }
    const auto found = m_files.find(path);
    if (found == m_files.end()) {
        // The new entry starts as Settling by its default.
        Tracked& file = m_files[path];
        file.seen = *entry;
        file.since = now;
        file.stateSince = now;
        // A file whose size and time are those a watch took it with is most likely as it
        // was then: it need not settle first, but its bytes are compared with the record (a
        // file rewritten within one tick of the file system's clock keeps its time).
        const auto record = m_records.files.find(absolute(path));
        // A pending record does not count as a match, since it is not known whether the tournament
        // with its games was saved.
        if (record != m_records.files.end() && !record->second.pending &&
            record->second.size == entry->size && record->second.modified == entry->modified) {
            // Being due passes over the settle time; checkRecord tells importOne to send the file
            // back to settling if its bytes differ from the record.
            file.checkRecord = true;
            file.due = true;
        } else {
            tell(path, file.state, {path + ": new; " + settleText()});
        }
        return;
    }
    Tracked& file = found->second;
    if (file.seen == *entry && !notified) return;
    // A file written in pieces is told of once, not at each piece.
    const bool told = file.state == RoomState::Settling;
    // All that rested on the old bytes is dropped: a planned retry, a due mark and the parsed
    // batch. The round given by the director and the count of games stay.
    file.seen = *entry;
    file.since = now;
    file.retryAt.reset();
    file.due = false;
    file.checkRecord = false;
    file.batch = {};
    if (told) return;
    file.state = RoomState::Settling;
    file.detail = "changed";
    file.stateSince = now;
    tell(path, file.state, {path + ": changed; " + settleText()});
}

std::string RoomWatch::settleText() const {
    return "read once it has not changed for " + seconds(m_options.settleMilliseconds);
}

// The order matters: a due mark wins over all else, and a planned retry over the settle time. With
// a settle time of 2000, a file last changed at 1000 is due from 3000 on.
bool RoomWatch::isDue(const Tracked& file, int64_t now) const {
    if (file.due) return true;
    if (file.retryAt) return now >= *file.retryAt;
    return file.state == RoomState::Settling && now - file.since >= m_options.settleMilliseconds;
}

// For a file already due this gives a time that has passed, so the caller runs importDue without
// waiting. Files that wait only for the director or for a change add nothing.
std::optional<int64_t> RoomWatch::nextCheck() const {
    std::optional<int64_t> next;
    const auto consider = [&next](int64_t at) { next = next ? std::min(*next, at) : at; };
    for (const auto& [path, file] : m_files) {
        if (file.due) consider(file.since);
        else if (file.retryAt) consider(*file.retryAt);
        else if (file.state == RoomState::Settling) consider(file.since + m_options.settleMilliseconds);
    }
    return next;
}

bool RoomWatch::settling() const {
    return std::any_of(m_files.begin(), m_files.end(), [](const auto& entry) {
        return entry.second.state == RoomState::Settling || entry.second.due ||
               entry.second.retryAt;
    });
}

// The due paths are listed before the first import and each is looked up again, so a file dropped
// from the list in the meantime is passed over.
void RoomWatch::importDue(Tournament& t, int64_t now) {
    std::vector<std::string> due;
    for (const auto& [path, file] : m_files)
        if (isDue(file, now)) due.push_back(path);
    for (const std::string& path : due) {
        const auto it = m_files.find(path);
        if (it != m_files.end()) importOne(t, path, it->second, now);
    }
}

RoomImportOptions RoomWatch::importOptions(const Tracked& file, bool replace) const {
    RoomImportOptions options;
    options.round = file.round;
    options.roundFromName = m_options.roundFromName;
    options.replace = replace;
    return options;
}

// Collects all reasons, not just the first, so the director sees at once every unknown name and
// each match without a round. Suppressed matches need no round.
std::string RoomWatch::waitsFor(const Tournament& t, const Tracked& file) const {
    std::vector<std::string> why;
    for (const UnknownName& u : unknownNames(file.batch, t, choicesOf(m_records, t)))
        why.push_back(unknownNameText(t, u));
    const RoomImportOptions options = importOptions(file, false);
    for (const RoomFile& f : file.batch.files)
        for (const RoomMatch& m : f.matches)
            if (!m.line.suppressed && !roomMatchRound(t, f, m, options)) {
                // The director gives the round with the file's answers, not in an import.
                std::string text = roundMissingText(m, options);
                constexpr std::string_view kImport = "; choose one for the import";
                if (text.ends_with(kImport)) text.resize(text.size() - kImport.size());
                why.push_back(std::move(text));
            }
    return joined(why, "; ");
}

// Each early return leaves the file in a state that says what wakes it next: time, a change of the
// file, or the director. The due mark and the retry are cleared first, so that a file that fails
// again is not read in a loop.
void RoomWatch::importOne(Tournament& t, const std::string& path, Tracked& file, int64_t now) {
    const WatchHooks& hooks = m_hooks;
    file.due = false;
    file.retryAt.reset();
    const std::string where = absolute(path);
    FileBytes bytes = hooks.read ? hooks.read(where) : readWholeFile(where, kLargestRoomFile);
    if (!bytes.bytes) {
        setState(file, path, RoomState::Invalid, bytes.error, now,
                 {invalidLine(path, bytes.error)});
        return;
    }
    // For example, a file seen with 900 bytes that now reads as 1400 has grown since the last
    // look, and may still be growing.
    if (int64_t(bytes.bytes->size()) != file.seen.size) {
        // Written to since the last look: it settles again.
        file.since = now;
        file.state = RoomState::Settling;
        return;
    }
    const std::string checksum = checksumOf(*bytes.bytes);
    const auto record = m_records.files.find(where);
    const bool recorded = record != m_records.files.end();
    const bool checking = file.checkRecord;
    file.checkRecord = false;
    if (checking && !(recorded && record->second.checksum == checksum)) {
        // Changed after all, and maybe still being written: it settles first.
        file.since = now;
        setState(file, path, RoomState::Settling, "changed", now,
                 {path + ": changed since it was imported; " + settleText()});
        return;
    }
    // Same bytes mean that its games need no new import. The size and time are refreshed, so that
    // a file merely touched or copied again is recognized at once by the next run.
    if (recorded && record->second.checksum == checksum) {
        record->second.size = file.seen.size;
        record->second.modified = file.seen.modified;
        file.games = int32_t(record->second.games.size());
        if (hooks.keepRecords) (void)hooks.keepRecords(m_records);
        setState(file, path, RoomState::Imported, "unchanged since it was imported", now,
                 {path + ": unchanged since it was imported"});
        return;
    }

    file.batch = parseRoomFiles({{where, std::move(*bytes.bytes)}});
    const RoomFile& parsed = file.batch.files[0];
    if (!parsed.error.empty()) {
        const std::string error = parsed.error;
        file.batch = {};
        setState(file, path, RoomState::Invalid, error, now,
                 {invalidLine(path, error)});
        return;
    }
    // The parsed batch is kept here on purpose: unansweredNames takes the names to ask for from
    // it.
    if (const std::string why = waitsFor(t, file); !why.empty()) {
        setState(file, path, RoomState::Attention, why, now,
                 {path + ": needs attention: " + why});
        return;
    }

    // A file that changed since it was imported puts its games in the place of those it gave
    // before; a new one skips a game already there.
    const Tournament before = t;
    RoomImportResult result =
        importRoomGames(t, file.batch, choicesOf(m_records, t), importOptions(file, recorded));
    // The rows get the path below the folder, as the lists and events show it, in place of the
    // absolute one used for reading.
    for (RoomResultRow& row : result.rows) row.file = path;
    const std::vector<std::string> lines = roomResultLines(result);
    std::vector<std::string> details;
    for (const RoomResultRow& row : result.rows)
        details.push_back((row.match.empty() ? "" : row.match + ": ") +
                          roomOutcomeWord(row.outcome) +
                          (row.detail.empty() ? "" : " (" + row.detail + ")"));
    if (result.refusedFiles > 0) {
        setState(file, path, RoomState::Refused, joined(details, "; "), now, lines);
        return;
    }
    // Games are noted by round and team names, so these notes stay right when the erasing below
    // shifts the places in t.games.
    std::vector<RecordedGame> games;
    std::set<int64_t> kept;
    for (const RoomResultRow& row : result.rows)
        if (row.game >= 0 && size_t(row.game) < t.games.size()) {
            games.push_back(recordedGameOf(t, t.games[size_t(row.game)]));
            kept.insert(row.game);
        }
    if (recorded) {
        // A game of the file before that it no longer gives (its round or a team corrected).
        std::vector<int64_t> gone;
        // This must look in the old record's games before the record is overwritten at the end.
        // Games that the new import gave or matched are in kept and are spared.
        for (const RecordedGame& old : record->second.games) {
            const int64_t at = findRecordedGame(t, old);
            if (at >= 0 && !kept.count(at)) gone.push_back(at);
        }
        // Two recorded games can find the same game, so doubles are removed. Erasing goes from the
        // back: with 3 and 7, erasing 7 first leaves 3 in its place, while the other way round
        // would hit the wrong game.
        std::sort(gone.begin(), gone.end());
        gone.erase(std::unique(gone.begin(), gone.end()), gone.end());
        for (auto at = gone.rbegin(); at != gone.rend(); ++at)
            t.games.erase(t.games.begin() + std::ptrdiff_t(*at));
    }

    // Comparing with the copy shows whether anything is to be saved; an import that only skipped
    // games makes no step.
    const bool changed = t.games != before.games || t.teams != before.teams;
    if (changed && hooks.commit) {
        // Pending until the tournament is saved: a watch stopped in between takes the file as
        // changed.
        RoomRecord& pending = m_records.files[where];
        // The old games stay in the pending record, so that a run after a stop still knows which
        // ones to replace.
        pending.checksum.clear();
        pending.pending = true;
        if (hooks.keepRecords) (void)hooks.keepRecords(m_records);
        const bool replacing = recorded && !record->second.games.empty();
        const std::string step =
            std::string(replacing ? "Replace Room File " : "Import Room File ") + path;
        if (const Status saved = hooks.commit(t, step); !saved.ok()) {
            // Takes back both the import and the erasing, so the tournament in memory does not
            // hold games that were not saved.
            t = before;
            file.retryAt = now + kUnsavedRetryMilliseconds;
            setState(file, path, RoomState::Unsaved, saved.error, now,
                     {path + ": not saved: " + saved.error + " It is tried again in " +
                      seconds(kUnsavedRetryMilliseconds) + "."});
            return;
        }
    }
    // Writing the whole record anew also ends the pending mark, which is false by default. It must
    // come after the commit, or a stop in between would leave a file recorded whose games were
    // never saved.
    m_records.files[where] = {file.seen.size, file.seen.modified, checksum, games};
    file.games = int32_t(games.size());
    file.batch = {};
    if (hooks.keepRecords) {
        if (const Status keptRecords = hooks.keepRecords(m_records); !keptRecords.ok())
            tell(path, RoomState::Imported,
                 {path + ": the room records could not be kept: " + keptRecords.error});
    }
    if (changed) m_lastImport = now;
    // Present is left for a file without a record whose import changed nothing.
    setState(file, path, changed || recorded ? RoomState::Imported : RoomState::Present,
             joined(details, "; "), now, lines);
}

std::vector<UnknownName> RoomWatch::unansweredNames(const Tournament& t,
                                                   const std::string& only) const {
    std::vector<UnknownName> names;
    const NameChoices answered = choicesOf(m_records, t);
    for (const auto& [path, file] : m_files) {
        // Only files in this state are asked about; a batch left with a refused file is not looked
        // at.
        if (file.state != RoomState::Attention || (!only.empty() && path != only)) continue;
        for (const UnknownName& u : unknownNames(file.batch, t, answered))
            if (std::find(names.begin(), names.end(), u) == names.end()) names.push_back(u);
    }
    return names;
}

void RoomWatch::answerNames(const std::vector<UnknownName>& unknown, const NameChoices& choices,
                            const Tournament& t) {
    keepChoices(m_records, unknown, choices, t);
    retryWaiting();
}

// The round stays with the tracked file, also through later changes of it, until another is given
// or the file leaves the folder. An unknown path is ignored.
void RoomWatch::giveRound(const std::string& path, int32_t round) {
    const auto it = m_files.find(path);
    if (it == m_files.end()) return;
    it->second.round = round;
    if (it->second.state == RoomState::Attention) it->second.due = true;
}

// Invalid files are left out, since only new bytes can help them, and unsaved ones have their own
// retry time.
void RoomWatch::retryWaiting() {
    for (auto& [path, file] : m_files)
        if (file.state == RoomState::Attention || file.state == RoomState::Refused)
            file.due = true;
}

std::vector<RoomFileView> RoomWatch::files() const {
    std::vector<RoomFileView> views;
    views.reserve(m_files.size());
    for (const auto& [path, file] : m_files) {
        std::string detail = file.detail;
        // The wait is added for display only and not stored: a new file reads "new; read once it
        // has not changed for 2 s" with the default settle time.
        if (file.state == RoomState::Settling)
            detail = (detail.empty() ? "new" : detail) + "; " + settleText();
        views.push_back({path, file.state, std::move(detail), file.stateSince, file.games});
    }
    return views;
}

// A file that changes drops out of the count of games while it settles, though its games are still
// in the tournament.
WatchCounts RoomWatch::counts() const {
    WatchCounts counts;
    for (const auto& [path, file] : m_files) {
        ++counts.files;
        if (file.state == RoomState::Imported || file.state == RoomState::Present)
            counts.games += file.games;
        if (needsAttention(file.state)) ++counts.attention;
        if (file.state == RoomState::Settling) ++counts.settling;
    }
    counts.lastImport = m_lastImport;
    return counts;
}

} // namespace velk
