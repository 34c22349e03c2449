// What the watch tests share: room files written as the reader apps write them, and a folder
// held in memory whose files the test writes at times of its own clock.
#pragma once

#include "watch/room_watch.h"

#include "../qbj/room_fixture.h"

#include <map>
#include <string>
#include <vector>

namespace velk::testing {

// A reader app's game between teams a and b: `player` of team a (Ana Ruiz) answers `tossUps`
// toss-ups at 10, with 10 bonus points; `fields` come first (a "_round", say).
inline std::string roomGame(const std::string& a, const std::string& b, int tossUps = 1,
                            const std::string& player = "Ana Ruiz",
                            const std::string& fields = "") {
    return "{" + fields + R"("tossups_read": 20, "match_teams": [
      {"team": {"name": ")" + a + R"("}, "bonus_points": 10, "match_players": [
        {"player": {"name": ")" + player + R"("}, "tossups_heard": 20,
         "answer_counts": [{"answer": {"value": 10}, "number": )" + std::to_string(tossUps) +
           R"(}]}]},
      {"team": {"name": ")" + b + R"("}, "bonus_points": 0, "match_players": []}]})";
}

// A folder in memory: each file's bytes and modification time.
class MemoryFolder {
public:
    static constexpr const char* kPath = "/day/rooms";

    void write(const std::string& path, const std::string& bytes, int64_t modified) {
        m_files[path] = {bytes, modified};
    }
    void remove(const std::string& path) { m_files.erase(path); }

    std::vector<FolderEntry> entries() const {
        std::vector<FolderEntry> list;
        for (const auto& [path, file] : m_files)
            list.push_back({path, int64_t(file.bytes.size()), file.modified});
        return list;
    }
    std::optional<FolderEntry> entry(const std::string& path) const {
        const auto it = m_files.find(path);
        if (it == m_files.end()) return std::nullopt;
        return FolderEntry{path, int64_t(it->second.bytes.size()), it->second.modified};
    }

    FileBytes read(const std::string& absolute) {
        ++reads;
        const std::string prefix = std::string(kPath) + "/";
        const auto it = absolute.rfind(prefix, 0) == 0 ? m_files.find(absolute.substr(prefix.size()))
                                                        : m_files.end();
        if (it == m_files.end())
            return {std::nullopt, "Could not read '" + absolute + "': no such file."};
        return {it->second.bytes, ""};
    }

    int reads = 0;

private:
    struct File {
        std::string bytes;
        int64_t modified = 0;
    };
    std::map<std::string, File> m_files;
};

} // namespace velk::testing
