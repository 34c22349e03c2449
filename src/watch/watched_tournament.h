// The tournament file a watch imports into, outside the desktop program: loaded at the start,
// saved after each import (a temporary file renamed over it, so that the file on disk is always
// the old tournament or the new one, whenever the program is stopped), and loaded again when
// another program saved it meanwhile (the director added a player in VELK, say), so that
// nothing of theirs is written over. The room records are kept beside it.
#pragma once

#include "model/expected.h"
#include "model/tournament.h"
#include "watch/room_watch.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velk {

class WatchedTournament {
public:
    // Loads the file; its notes (what the load replaced) go to notes.
    static Expected<WatchedTournament> open(const std::string& path,
                                            std::vector<std::string>& notes);

    Tournament& tournament() { return m_t; }
    const std::string& path() const { return m_path; }
    std::string recordsPath() const { return roomRecordsPath(m_path); }

    Status save();
    // True when the file is no longer the one this loaded or saved last, and was loaded again;
    // a failure when it could not be.
    Expected<bool> reloadIfChanged(std::vector<std::string>& notes);

    // The hooks of a watch that imports into this tournament: each step saved here, the
    // records kept beside it, and what happens told to `tell`.
    WatchHooks hooks(std::function<void(const WatchEvent&)> tell);

private:
    struct FileStamp {
        uint64_t inode = 0;
        int64_t size = -1;
        int64_t modified = 0;
        bool operator==(const FileStamp&) const = default;
    };
    static FileStamp stampOf(const std::string& path);

    std::string m_path;
    Tournament m_t;
    FileStamp m_stamp;
};

} // namespace velk
