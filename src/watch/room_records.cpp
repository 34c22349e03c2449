/*
 * Keeps, as lines of text in a file named after the tournament's, the room files, the games
 * recorded for each, and how unknown team and player names were answered. Reading and writing
 * mirror each other: a game line belongs to the file line before it, so the order of lines carries
 * meaning. Answers are stored by name, while NameChoices holds indexes into one Tournament, so
 * they are translated to indexes on the way out of the records and back to names on the way in.
 * Lines that cannot be read are counted and skipped, not treated as a failure.
 */
#include "watch/room_records.h"

#include "files/checksum.h"
#include "files/file_io.h"
#include "files/lines.h"
#include "files/record_fields.h"

#include <charconv>
#include <functional>


namespace velk {

namespace {

// Compared whole with the first line when reading, so a change to it makes existing files read as
// empty records with a note.
constexpr std::string_view kHeading = "VELK room records 1";
// A records file of a tournament day is some kilobytes; a larger one is no file of ours.
constexpr size_t kLargestRecords = size_t(64) << 20;

// These words must match the ones answerOf reads. Refuse leaves the switch, so a value outside the
// enumerators is written as "refuse" as well.
const char* answerWord(NameAnswer::Kind kind) {
    switch (kind) {
    case NameAnswer::Is: return "is";
    case NameAnswer::Add: return "add";
    case NameAnswer::Refuse: break;
    }
    return "refuse";
}

// An "is" without a name points to nobody and is turned down; after "add" and "refuse" the name is
// ignored.
std::optional<NameAnswer> answerOf(const std::string& word, const std::string& name) {
    if (word == "is" && !name.empty()) return NameAnswer{NameAnswer::Is, name};
    if (word == "add") return NameAnswer{NameAnswer::Add, ""};
    if (word == "refuse") return NameAnswer{NameAnswer::Refuse, ""};
    return std::nullopt;
}

std::optional<int64_t> numberOf(const std::string& text) {
    int64_t value = 0;
    // from_chars skips no blanks and takes no '+', and the end test refuses trailing text, so "12"
    // passes while " 12" and "12x" do not. A number beyond 64 bits gives an error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// An absolute path of plain parts: no "", "." or ".." part, no NUL byte.
bool isPlainAbsolutePath(std::string_view path) {
    if (path.size() < 2 || path.front() != '/' || path.back() == '/') return false;
    if (path.find('\0') != std::string_view::npos) return false;
    // The last part has no '/' after it, so the end of the path stands in for one. In "/a/b" start
    // goes 1, 3, 5, and 5 is past the size of 4.
    for (size_t start = 1; start <= path.size();) {
        size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        const std::string_view part = path.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = slash + 1;
    }
    return true;
}

// The team of t named exactly `name`, when one team alone has that name.
int32_t teamNamed(const Tournament& t, const std::string& name) {
    int32_t found = -1;
    for (size_t i = 0; i < t.teams.size(); ++i) {
        if (t.teams[i].empty() || t.teams[i][0] != name) continue;
        // A second match makes the name ambiguous. The -1 then reads the same as no match, so no
        // answer is applied to a team picked by chance.
        if (found >= 0) return -1;
        found = int32_t(i);
    }
    return found;
}

int32_t playerNamed(const Tournament& t, int32_t team, const std::string& name) {
    int32_t found = -1;
    for (int32_t p = 0; p < t.playerCount(team); ++p) {
        if (t.playerName(team, p) != name) continue;
        if (found >= 0) return -1;
        found = p;
    }
    return found;
}

// The choice an answer makes in t; nothing when it names what t lacks.
std::optional<int32_t> choiceOf(const NameAnswer& answer, const std::function<int32_t()>& named) {
    switch (answer.kind) {
    case NameAnswer::Add: return kAddName;
    case NameAnswer::Refuse: return kRefuseName;
    case NameAnswer::Is: break;
    }
    const int32_t index = named();
    if (index < 0) return std::nullopt;
    return index;
}

// The reverse of choiceOf. kAddName is tested before the sign, and any other negative choice is
// written as a refusal. An index becomes a name because it means something only within its own
// Tournament.
NameAnswer answerFor(int32_t choice, const std::function<std::string(int32_t)>& name) {
    if (choice == kAddName) return {NameAnswer::Add, ""};
    if (choice < 0) return {NameAnswer::Refuse, ""};
    return {NameAnswer::Is, name(choice)};
}

} // namespace

std::string roomRecordsPath(const std::string& tournamentPath) {
    return tournamentPath + kRoomRecordsSuffix;
}

std::string serializeRoomRecords(const RoomRecords& records) {
    std::string text(kHeading);
    text += "\r\n";
    const auto line = [&text](const std::vector<std::string>& fields) {
        text += recordLine(fields) + "\r\n";
    };
    for (const auto& [path, file] : records.files) {
        std::vector<std::string> fields = {"file", path, std::to_string(file.size),
                                           std::to_string(file.modified), file.checksum};
        if (file.pending) fields.push_back("pending");
        line(fields);
        for (const RecordedGame& g : file.games)
            line({"game", std::to_string(g.round), g.teamA, g.teamB});
    }
    for (const auto& [name, answer] : records.teams)
        line({"team", name, answerWord(answer.kind), answer.name});
    for (const auto& [key, answer] : records.players)
        line({"player", key.first, key.second, answerWord(answer.kind), answer.name});
    return text;
}

RoomRecords parseRoomRecords(std::string_view text, std::vector<std::string>& notes) {
    RoomRecords records;
    LineReader reader(text);
    if (reader.next() != kHeading) {
        notes.push_back("The room records are not of this VELK; the room files are taken as new "
                        "ones, and a game already in the tournament is skipped.");
        return records;
    }
    RoomRecord* file = nullptr; // the one the game lines belong to
    size_t leftOut = 0;
    while (!reader.atEnd()) {
        const std::string_view raw = reader.next();
        if (raw.empty()) continue;
        const std::vector<std::string> f = recordFields(raw);
        const std::string& kind = f[0];
        bool taken = false;
        if (kind == "file" && (f.size() == 5 || (f.size() == 6 && f[5] == "pending"))) {
            const auto size = numberOf(f[2]);
            const auto modified = numberOf(f[3]);
            const bool pending = f.size() == 6;
            // Cleared first, so that games after a refused file line are left out rather than
            // added to the file before it. An empty checksum passes only on a pending file.
            file = nullptr;
            if (isPlainAbsolutePath(f[1]) && size && modified &&
                (isChecksum(f[4]) || (pending && f[4].empty()))) {
                file = &records.files[f[1]];
                *file = {*size, *modified, f[4], {}, pending};
                taken = true;
            }
        } else if (kind == "game" && f.size() == 4 && file) {
            const auto round = numberOf(f[1]);
            if (round && *round >= INT32_MIN && *round <= INT32_MAX) {
                file->games.push_back({int32_t(*round), f[2], f[3]});
                taken = true;
            }
        } else if (kind == "team" && f.size() == 4) {
            if (const auto answer = answerOf(f[2], f[3])) {
                records.teams[f[1]] = *answer;
                taken = true;
            }
        } else if (kind == "player" && f.size() == 5) {
            if (const auto answer = answerOf(f[3], f[4])) {
                records.players[{f[1], f[2]}] = *answer;
                taken = true;
            }
        }
        if (!taken) ++leftOut;
    }
    if (leftOut > 0)
        notes.push_back(std::to_string(leftOut) + (leftOut == 1 ? " line" : " lines") +
                        " of the room records could not be read and " +
                        (leftOut == 1 ? "was" : "were") + " left out.");
    return records;
}

Expected<RoomRecords> loadRoomRecords(const std::string& path, std::vector<std::string>& notes) {
    const Expected<std::optional<std::string>> text = readRecordFile(path, kLargestRecords);
    // A read that fails passes its status on, a result without text gives empty records and no
    // note, and text is parsed.
    if (!text.ok()) return text.status();
    return *text ? parseRoomRecords(**text, notes) : RoomRecords{};
}

Status saveRoomRecords(const std::string& path, const RoomRecords& records) {
    return replaceRecordFile(path, serializeRoomRecords(records));
}

// An answer whose name t lacks or holds twice yields no choice, but it stays in the records and
// can apply once t has that name exactly once.
NameChoices choicesOf(const RoomRecords& records, const Tournament& t) {
    NameChoices choices;
    for (const auto& entry : records.teams) {
        const NameAnswer& answer = entry.second;
        const auto choice = choiceOf(answer, [&] { return teamNamed(t, answer.name); });
        if (choice) choices.teams[entry.first] = *choice;
    }
    for (const auto& entry : records.players) {
        // A player's answer is keyed by the team's name, so the team must be found, and found only
        // once, before the player is looked up within it.
        const int32_t team = teamNamed(t, entry.first.first);
        if (team < 0) continue;
        const NameAnswer& answer = entry.second;
        const auto choice = choiceOf(answer, [&] { return playerNamed(t, team, answer.name); });
        if (choice) choices.players[{team, entry.first.second}] = *choice;
    }
    return choices;
}

// The indexes in unknown and choices must belong to t, as they are turned into its names here. A
// name without a choice keeps whatever answer the records had; one with a choice replaces it.
void keepChoices(RoomRecords& records, const std::vector<UnknownName>& unknown,
                 const NameChoices& choices, const Tournament& t) {
    for (const UnknownName& u : unknown) {
        if (u.team < 0) {
            const auto it = choices.teams.find(u.name);
            if (it == choices.teams.end()) continue;
            records.teams[u.name] =
                answerFor(it->second, [&](int32_t team) { return t.teamName(team); });
        } else {
            const auto it = choices.players.find({u.team, u.name});
            if (it == choices.players.end() || !t.hasTeam(u.team)) continue;
            records.players[{t.teamName(u.team), u.name}] = answerFor(
                it->second, [&](int32_t player) { return t.playerName(u.team, player); });
        }
    }
}

RecordedGame recordedGameOf(const Tournament& t, const GameStats& g) {
    return {g.round, t.hasTeam(g.teamA) ? t.teamName(g.teamA) : std::string(),
            t.hasTeam(g.teamB) ? t.teamName(g.teamB) : std::string()};
}

int64_t findRecordedGame(const Tournament& t, const RecordedGame& game) {
    // The sides may be swapped: round 3 with "A" and "B" matches a recorded "B" and "A". The first
    // match wins, and its index holds only until t.games is reordered or loses entries.
    for (size_t i = 0; i < t.games.size(); ++i) {
        const RecordedGame here = recordedGameOf(t, t.games[i]);
        if (here.round != game.round) continue;
        if ((here.teamA == game.teamA && here.teamB == game.teamB) ||
            (here.teamA == game.teamB && here.teamB == game.teamA))
            return int64_t(i);
    }
    return -1;
}

} // namespace velk
