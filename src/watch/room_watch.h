// A watch of a folder of room files: which files are new or changed, when one has settled
// (its size and modification time the same for the settle time: a file still being written,
// or synced in pieces, is not read before), and what becomes of it: imported as Import Games
// would (names matched the same way, a game already there skipped, a file that cannot be
// taken refused whole), waiting for the director (a name that matches nothing is never
// guessed; a file without a round), or listed as invalid until it changes again.
//
// The watch knows no clock and no file system of its own: the platform hands it what the
// folder holds (a whole scan, or one file it was told of) with the time, asks it when the
// next file settles, and lets it import what is due; tests do the same with a clock and a
// folder of their own. Each import is one step, saved by the caller before its record is
// kept, so that a file is recorded only once its games are in the saved tournament.
#pragma once

#include "files/file_io.h"
#include "model/status.h"
#include "model/tournament.h"
#include "qbj/qbj_games.h"
#include "watch/room_folder.h"
#include "watch/room_records.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velk {

inline constexpr int64_t kDefaultSettleMilliseconds = 2000;

enum class RoomState {
    Settling,  // new or changed: read once its size and time hold
    Imported,  // its games are in the tournament (now or at an earlier watch)
    Present,   // its games were in the tournament already: skipped, nothing added
    Invalid,   // it cannot be read, or holds no match VELK can read: read again when it changes
    Attention, // a name matches nothing, or a match has no round: waits for the director
    Refused,   // the import refused it (such as a value the tournament does not use)
    Unsaved,   // its games went in but the tournament could not be saved: tried again
};

// The word the lists show for a state: "waiting", "imported", "needs attention", ...
const char* roomStateWord(RoomState state);
// Whether a file in that state waits for the director (the "needs attention" list).
bool needsAttention(RoomState state);

struct WatchOptions {
    int64_t settleMilliseconds = kDefaultSettleMilliseconds;
    bool roundFromName = true;
};

// A file of the watched folder as the lists show it.
struct RoomFileView {
    std::string path; // below the folder
    RoomState state = RoomState::Settling;
    std::string detail; // what became of it, or why it waits
    int64_t since = 0;  // when it came to this state, on the caller's clock (milliseconds)
    int32_t games = 0;  // its games in the tournament
};

// Something that happened to a file, as lines to show.
struct WatchEvent {
    std::string path;
    RoomState state = RoomState::Settling;
    std::vector<std::string> lines; // "Round 01_A_B.qbj: Round 1: A vs B: imported (game 12)"
};

struct WatchHooks {
    // The bytes of a file, by its absolute path (files/file_io.h by default).
    std::function<FileBytes(const std::string& path)> read;
    // The tournament with a file's games in, as one step named `step`: saved (and, on the
    // desktop, made a step of the history). On failure the watch puts the tournament back as
    // it was before the file and tries the file again later.
    std::function<Status(const Tournament& t, const std::string& step)> commit;
    // The records after a file was taken or skipped; the failure is said, the file stays taken.
    std::function<Status(const RoomRecords& records)> keepRecords;
    std::function<void(const WatchEvent& event)> tell;
};

struct WatchCounts {
    int32_t games = 0;     // of the files imported or skipped as already present
    int32_t files = 0;
    int32_t attention = 0; // files that need the director
    int32_t settling = 0;
    std::optional<int64_t> lastImport; // when a file's games last went in
};

// The clock the platforms give the watch: a steady one, in milliseconds.
int64_t watchClockNow();

class RoomWatch {
public:
    // folder: as watchedFolderPath gives it.
    RoomWatch(std::string folder, WatchOptions options, RoomRecords records);

    // What the watch reads with, saves with and tells (set once, before the first scan).
    void setHooks(WatchHooks hooks) { m_hooks = std::move(hooks); }

    const std::string& folder() const { return m_folder; }
    const WatchOptions& options() const { return m_options; }
    void setRoundFromName(bool on);

    // What the folder holds at `now`: every room file (a scan); those no longer there leave
    // the list (their games stay in the tournament). A new or changed file is told.
    void takeScan(const std::vector<FolderEntry>& entries, int64_t now);
    // What one file is now (none: it is gone). A file the platform `notified` of was written
    // to even when its size and time look the same (two writes within the clock tick of the
    // file system): it is read again.
    void takeEntry(const std::string& path, const std::optional<FolderEntry>& entry, int64_t now,
                   bool notified = false);

    // When the next file settles or is tried again; none while nothing waits for time.
    std::optional<int64_t> nextCheck() const;
    // Whether any file waits for its size and time to hold.
    bool settling() const;
    // Reads and imports every file that is due at `now`, in path order, one step each.
    void importDue(Tournament& t, int64_t now);

    // The names of the waiting files (or of the one at `path`) that match nothing in t and
    // have no answer yet, each once.
    std::vector<UnknownName> unansweredNames(const Tournament& t,
                                             const std::string& path = {}) const;
    // The director's answers for those names, kept in the records; every file that waits is
    // tried again at the next importDue.
    void answerNames(const std::vector<UnknownName>& unknown, const NameChoices& choices,
                     const Tournament& t);
    // A round for the matches of a waiting file that name none.
    void giveRound(const std::string& path, int32_t round);
    // The tournament changed otherwise (a team renamed, a player added): the waiting and
    // refused files are tried again at the next importDue.
    void retryWaiting();

    std::vector<RoomFileView> files() const;
    WatchCounts counts() const;
    const RoomRecords& records() const { return m_records; }

private:
    struct Tracked {
        FolderEntry seen;  // at the last look
        int64_t since = 0; // when the file last looked otherwise
        RoomState state = RoomState::Settling;
        std::string detail;
        int64_t stateSince = 0;
        std::optional<int64_t> retryAt; // a file tried again without a change
        std::optional<int32_t> round;   // given by the director
        bool due = false;               // tried again at the next importDue
        // Its size and time are those of its record: read at once to see whether its bytes
        // are, and only if not, left to settle.
        bool checkRecord = false;
        RoomBatch batch;                // as read, while it waits for the director
        int32_t games = 0;              // its games in the tournament
    };

    std::string absolute(const std::string& path) const { return m_folder + "/" + path; }
    void setState(Tracked& file, const std::string& path, RoomState state, std::string detail,
                  int64_t now, std::vector<std::string> lines);
    void tell(const std::string& path, RoomState state, std::vector<std::string> lines) const;
    bool isDue(const Tracked& file, int64_t now) const;
    std::string settleText() const;
    void importOne(Tournament& t, const std::string& path, Tracked& file, int64_t now);
    RoomImportOptions importOptions(const Tracked& file, bool replace) const;
    // Why a read file waits for the director; empty when nothing keeps it.
    std::string waitsFor(const Tournament& t, const Tracked& file) const;

    std::string m_folder;
    WatchOptions m_options;
    WatchHooks m_hooks;
    RoomRecords m_records;
    std::map<std::string, Tracked> m_files; // by path below the folder
    std::optional<int64_t> m_lastImport;
};

// "Watching rooms/: 34 games imported, 2 need attention, last at 10:42:07" (the last part
// when a file went in; lastAt the time of day it did).
std::string watchStatusText(const RoomWatch& watch, const std::string& lastAt);

} // namespace velk
