/*
 * Keeps a tournament in memory in step with its file, which other programs may also save. Opening
 * loads the file and records a stamp of file id, size and modification time; saving renews the
 * stamp, and a reload runs only when the stamp on disk differs. The hooks tie a watch's commits to
 * that save.
 */
#include "watch/watched_tournament.h"

#include "files/file_system.h"
#include "files/tournament_file.h"


namespace velk {

WatchedTournament::FileStamp WatchedTournament::stampOf(const std::string& path) {
    const PathFacts facts = pathFacts(path, true);
    if (facts.kind == PathFacts::Kind::Missing) return {};
    return {facts.fileId, facts.size, facts.modifiedNanoseconds};
}

Expected<WatchedTournament> WatchedTournament::open(const std::string& path,
                                                    std::vector<std::string>& notes) {
    WatchedTournament watched;
    watched.m_path = path;
    // Stamped before loading, so a save landing in between leaves an older stamp and the next
    // check loads again.
    watched.m_stamp = stampOf(path);
    Expected<Loaded> loaded = loadTournament(path, Tournament{});
    if (!loaded.ok()) return loaded.status();
    for (std::string& note : loaded->notes) notes.push_back(std::move(note));
    watched.m_t = std::move(loaded->tournament);
    return watched;
}

Status WatchedTournament::save() {
    const Status saved = writeTournament(m_t, m_path);
    if (saved.ok()) m_stamp = stampOf(m_path);
    return saved;
}

Expected<bool> WatchedTournament::reloadIfChanged(std::vector<std::string>& notes) {
    const FileStamp now = stampOf(m_path);
    if (now == m_stamp) return false;
    Expected<Loaded> loaded = loadTournament(m_path, m_t);
    // A failed load leaves tournament and stamp as they were, so the next call tries again.
    if (!loaded.ok()) return loaded.status();
    for (std::string& note : loaded->notes) notes.push_back(std::move(note));
    m_t = std::move(loaded->tournament);
    m_stamp = now;
    return true;
}

WatchHooks WatchedTournament::hooks(std::function<void(const WatchEvent&)> tell) {
    WatchHooks hooks;
    // Captures this object's address, so it must neither move nor be destroyed while the hooks are
    // in use.
    hooks.commit = [this](const Tournament&, const std::string&) { return save(); };
    hooks.keepRecords = [path = recordsPath()](const RoomRecords& records) {
        return saveRoomRecords(path, records);
    };
    hooks.tell = std::move(tell);
    return hooks;
}

} // namespace velk
