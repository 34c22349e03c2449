/*
 * Reads the matches of QBJ files into a batch and merges them into a tournament. Parsing never
 * touches the tournament: a file's matches keep indices into that file's own rosters. A caller can
 * list the names the tournament lacks, settle them as choices, and then import. The import takes
 * the files in order, turns file indices into tournament indices, and holds back what a file adds
 * until all its matches are accepted. A file is therefore committed whole or refused whole, and a
 * later file meets the teams, players and games of those committed before it.
 */
#include "qbj/qbj_games.h"

#include "files/file_io.h"
#include "files/import_common.h"
#include "files/lines.h"
#include "files/name_match.h"
#include "qbj/packet_checks.h"
#include "qbj/qbj_warnings.h"
#include "files/tournament_sections.h"
#include "model/byte_text.h"
#include "model/expected.h"
#include "model/number_text.h"
#include "stats/question_statistics.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <unordered_map>

namespace velk {

namespace {

// Cuts at either kind of slash, so "a\b/room1.qbj" gives "room1.qbj"; a path without one comes
// back whole.
std::string lastPart(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Reads a file's matches; `padded` says whether text has kQbjPadding bytes of room after it.
RoomFile parseRoomFile(QbjParser& parser, const std::string& path, std::string_view text,
                       bool padded) {
    // The file comes back either with matches or with an error, never both; importFile relies on
    // the error text alone to refuse it.
    RoomFile file;
    file.name = lastPart(path);
    const Expected<std::unique_ptr<const QbjTree>> tree =
        padded ? parser.parse(text, QbjTree::Holds::Matches)
               : parser.parseCopy(text, QbjTree::Holds::Matches);
    if (!tree.ok()) {
        file.error = tree.error();
        return file;
    }
    qbj::Reader r(**tree);
    qbj::MatchFinder finder(r);
    finder.collect((*tree)->tournament());
    // One table serves all matches of the file, so that a side's team number means the same roster
    // in each of them.
    qbj::TeamTable teams;
    for (const qbj::FoundMatch& found : finder.matches()) {
        if (r.failed()) break;
        qbj::MatchLine line = qbj::readMatch(
            r, *found.match, qbj::matchName(*found.match, found.position), teams);
        // The packet of the enclosing round only fills in; one the match names itself wins.
        if (line.packet.empty()) line.packet = found.roundPacket;
        file.matches.push_back(
            {std::move(line), found.round, qbjText(qbjField(*found.match, qbj::Field::Packets))});
    }
    // A failure part way also drops the matches read before it, so half a file is never imported.
    if (r.failed()) {
        file.error = r.error();
        file.matches.clear();
    } else if (file.matches.empty()) {
        file.error = "The file holds no match.";
    }
    // Taken after the loop, since readMatch is handed the table for each match; the sides' team
    // numbers index this list.
    file.rosters = teams.rosters();
    return file;
}

// Entry 0 of a roster is the team's name and player p stands at entry p + 1; the same layout holds
// for the tournament's teams.
const std::string& fileTeamName(const RoomFile& file, int32_t team) {
    return file.rosters[size_t(team)][0];
}

// A game's round and its two teams, either way round: what makes a match the same game as one
// already there.
struct GameKey {
    int32_t round = 0;
    int32_t lowTeam = 0;
    int32_t highTeam = 0;

    // Ordering the two teams makes 7 against 3 and 3 against 7 the same key (3, 7).
    explicit GameKey(const GameStats& g)
        : round(g.round), lowTeam(std::min(g.teamA, g.teamB)),
          highTeam(std::max(g.teamA, g.teamB)) {}
    bool same(const GameKey& k) const {
        return round == k.round && lowTeam == k.lowTeam && highTeam == k.highTeam;
    }
    uint64_t hash() const {
        // Both teams are packed into one 64-bit word, the lower one in the upper half. The casts
        // through uint32_t keep a negative number from spreading its sign bits over the other
        // half.
        const uint64_t h = (uint64_t(uint32_t(lowTeam)) << 32 | uint32_t(highTeam)) *
                               0x9E3779B97F4A7C15ull ^
                           uint32_t(round) * 0xC2B2AE3D27D4EB4Full;
        // The low bits of the product depend on highTeam alone; folding the upper bits down lets
        // lowTeam count in them too.
        return h ^ (h >> 29);
    }
};

// The games by key, the first of each kept: each match is checked against the games already
// there in the same time however many there are.
class GameKeys {
public:
    void reserve(size_t games) { m_keys.reserve(games); }
    // emplace leaves an existing key as it is. If the tournament already holds two games with one
    // key, a replacement therefore goes to the one earlier in the list.
    void add(const GameStats& g, int64_t index) { m_keys.emplace(GameKey(g), index); }
    // The game of g's key; -1 when none.
    int64_t find(const GameStats& g) const {
        const auto it = m_keys.find(GameKey(g));
        return it == m_keys.end() ? -1 : it->second;
    }

private:
    struct Same {
        bool operator()(const GameKey& a, const GameKey& b) const { return a.same(b); }
    };
    struct Hash {
        size_t operator()(const GameKey& k) const { return k.hash(); }
    };
    std::unordered_map<GameKey, int64_t, Hash, Same> m_keys;
};

GameKeys gameKeysOf(const std::vector<GameStats>& games) {
    GameKeys keys;
    keys.reserve(games.size());
    for (size_t i = 0; i < games.size(); ++i) keys.add(games[i], int64_t(i));
    return keys;
}

// What the batch has matched so far: the names of the tournament's teams and players, and its
// games, as the files committed before the one being read left them.
struct BatchState {
    // Built once for the whole batch. FileImport::commit adds each appended game to the key table,
    // so that the next file finds it as a duplicate.
    explicit BatchState(const Tournament& t) : names(t), games(gameKeysOf(t.games)) {}

    TournamentNames names;
    GameKeys games;
};

// Moves a match found in a partial list to its place in the full roster; indices below 0 mean no
// match and stay as they are.
NameMatch shifted(NameMatch m, int32_t by) {
    for (int32_t* index : {&m.index, &m.first, &m.second})
        if (*index >= 0) *index += by;
    return m;
}

// What one file adds, held apart until every match of the file is taken.
class FileImport {
public:
    // New teams are numbered from the end of the tournament's list, the places commit will give
    // them. With 12 teams the first one added is team 12.
    FileImport(const Tournament& t, const NameChoices& choices, BatchState& batch)
        : m_t(t), m_choices(choices), m_batch(batch), m_nextTeam(int32_t(t.teams.size())) {}

    // The tournament team a file's team name stands for, or why it is refused.
    Expected<int32_t> team(const std::string& name) {
        // The tournament's own names come first, then teams this file has already added, then the
        // caller's choice. An ambiguous name is refused before any choice is looked up, and an
        // unknown name without a choice is refused too.
        const NameMatch known = m_batch.names.team(name);
        if (known.found()) return known.index;
        if (known.ambiguous()) return Status::failure(ambiguousTeamText(m_t, name, known));
        if (const auto it = m_added.find(name); it != m_added.end()) return it->second;
        const auto choice = m_choices.teams.find(name);
        const int32_t chosen = choice == m_choices.teams.end() ? kRefuseName : choice->second;
        if (chosen >= 0 && m_t.hasTeam(chosen)) return chosen;
        if (chosen == kAddName) {
            if (Status fits = fitsALine(name); !fits.ok()) return fits;
            // The new roster must be in m_rosters at once: roster() looks there first and would
            // otherwise index past the end of the tournament's teams.
            m_rosters[m_nextTeam] = {name};
            m_added.emplace(name, m_nextTeam);
            return m_nextTeam++;
        }
        return Status::failure("team '" + quotedText(name) + "' not in the tournament");
    }

    // The player of the team a file's player name stands for, or why it is refused.
    Expected<int32_t> player(int32_t team, const std::string& name) {
        // A reference into a std::map node, so it stays valid while other teams are added. Merely
        // asking for the roster copies it into m_rosters.
        std::vector<std::string>& list = roster(team);
        NameMatcher& added = m_addedPlayers[team];
        // The roster as the tournament has it, then the players this file adds to it.
        NameMatch known = m_t.hasTeam(team) ? m_batch.names.player(team, name) : NameMatch{};
        // Added players stand behind the original ones, and the matcher numbers them from 0. With
        // 5 original and 2 added players the list has 8 entries, so the shift is 8 - 1 - 2 = 5 and
        // the first added player is player 5.
        if (!known.found() && !known.ambiguous())
            known = shifted(added.find(name), int32_t(list.size() - 1 - added.size()));
        if (known.found()) return known.index;
        if (known.ambiguous()) return Status::failure(ambiguousPlayerText(list, name, known));
        const auto choice = m_choices.players.find({team, name});
        // Unlike a team, a player nobody made a choice for is added, not refused.
        const int32_t chosen = choice == m_choices.players.end() ? kAddName : choice->second;
        // The + 1 allows for the team name in entry 0: a list of 6 entries has players 0 to 4.
        if (chosen >= 0 && size_t(chosen) + 1 < list.size()) return chosen;
        if (chosen == kAddName) {
            if (Status fits = fitsALine(name); !fits.ok()) return fits;
            list.push_back(name);
            added.add(name);
            ++m_addedPlayerCount;
            // The size already counts the new entry and the team name. Adding a fifth player makes
            // 6 entries, and the player's index is 4.
            return int32_t(list.size()) - 2;
        }
        return Status::failure("player '" + quotedText(name) + "' of team '" + quotedText(list[0]) +
                               "' not in the tournament");
    }

    // The game of the same round between the same two teams: in the tournament, else among
    // those this file adds; -1 when there is none.
    int64_t sameGame(const GameStats& g) const {
        // Games of files committed earlier in the batch are found here as well, since commit adds
        // them to the batch's table.
        if (const int64_t there = m_batch.games.find(g); there >= 0) return there;
        return m_appendedGames.find(g);
    }

    // The position the game takes in the tournament's list.
    int64_t place(GameStats g, int64_t replacing) {
        // Appended games are numbered as commit will push them: with 40 games in the tournament
        // the first gets 40, the next 41. A replacement takes no new number, so the count stays
        // right.
        const int64_t index = replacing >= 0 ? replacing : int64_t(m_t.games.size()) + m_appended++;
        if (replacing < 0) m_appendedGames.add(g, index);
        m_games.push_back({index, replacing >= 0, std::move(g)});
        return index;
    }

    // Call it once, after the last match: it moves the rosters and games out of this object. In
    // importFile, t is the very tournament m_t refers to, so indices worked out from its sizes
    // must all be settled by then.
    void commit(Tournament& t, RoomImportResult& result) {
        // The map runs in ascending team number: existing teams are overwritten in place first,
        // then new ones are pushed in the order they were numbered. An unordered container would
        // break the indices already stored in the games.
        for (auto& [team, names] : m_rosters) {
            if (size_t(team) < t.teams.size()) {
                t.teams[size_t(team)] = std::move(names);
                continue;
            }
            t.teams.push_back(std::move(names));
            // These lists run parallel to teams and must grow with it; a new team starts with
            // division -1 and no exhibition mark.
            t.teamDivision.resize(t.teams.size(), -1);
            t.teamExhibition.resize(t.teams.size(), 0);
            ++result.addedTeams;
        }
        // Kept in the order of the file's matches, because a match may replace one this file
        // appends. That earlier game must already be pushed when its index is used.
        for (Placed& p : m_games) {
            if (p.replaces) {
                t.games[size_t(p.index)] = std::move(p.game);
            } else {
                // Only appended games need a new key; a replacement has the round and teams of the
                // game it replaces, so the entry there still points to it.
                m_batch.games.add(p.game, p.index);
                t.games.push_back(std::move(p.game));
            }
        }
        result.addedPlayers += m_addedPlayerCount;
    }

private:
    struct Placed {
        int64_t index;
        bool replaces;
        GameStats game;
    };

    // Copies the tournament's roster on first use, so changes stay in this object until commit. A
    // team number not yet in m_rosters must be one of the tournament's.
    std::vector<std::string>& roster(int32_t team) {
        auto it = m_rosters.find(team);
        if (it == m_rosters.end()) it = m_rosters.emplace(team, m_t.teams[size_t(team)]).first;
        return it->second;
    }

    const Tournament& m_t;
    const NameChoices& m_choices;
    BatchState& m_batch;
    int32_t m_nextTeam;
    std::map<int32_t, std::vector<std::string>> m_rosters; // teams this file changes or adds
    // Keyed by the exact spelling in the file, which spares a second match with the same new team
    // from adding it twice.
    std::map<std::string, int32_t> m_added;
    std::map<int32_t, NameMatcher> m_addedPlayers; // by team, the players this file adds
    std::vector<Placed> m_games;
    GameKeys m_appendedGames; // the games this file appends, by key
    int64_t m_appended = 0;
    int32_t m_addedPlayerCount = 0;
};

std::string idText(const std::string& id) {
    return id.empty() ? std::string("no Id") : "Id " + quotedText(id);
}

// Uses the file's spelling of the teams, so that a match can be named even when its teams cannot
// be found in the tournament.
std::string matchLabel(const RoomFile& file, const RoomMatch& m, std::optional<int32_t> round) {
    return (round ? "Round " + std::to_string(*round) : std::string("Round ?")) + ": " +
           quotedText(trimmedName(fileTeamName(file, m.line.sides[0].team))) + " vs " +
           quotedText(trimmedName(fileTeamName(file, m.line.sides[1].team)));
}

// The game a match of the file becomes, or the reason it cannot be taken.
Expected<GameStats> buildRoomGame(const Tournament& t, const RoomFile& file, const RoomMatch& m,
                                  std::optional<int32_t> round, const RoomImportOptions& options,
                                  FileImport& import) {
    if (!round) return Status::failure(roundMissingText(m, options));
    const qbj::Columns& columns = t.questionValues;
    // A toss-up value without a column in the tournament could not be counted; the message names
    // just the first such value.
    if (const std::vector<int64_t> outside = qbj::valuesOutside(m.line, columns); !outside.empty())
        return Status::failure("value " + std::to_string(outside[0]) +
                               " not used by this tournament");
    // Worked on as a copy: its team and player numbers are rewritten to the tournament's, while m
    // keeps the file's numbers, which the label and matchWarnings look up in file.rosters.
    qbj::MatchLine line = m.line;
    line.round = *round;
    for (int32_t s = 0; s < 2; ++s) {
        qbj::SideLine& side = line.sides[s];
        const std::vector<std::string>& fileRoster = file.rosters[size_t(side.team)];
        const Expected<int32_t> team = import.team(fileRoster[0]);
        if (!team.ok()) return team.status();
        side.team = *team;
        for (qbj::PlayerLine& row : side.rows) {
            // A negative number marks a row without a player; it has no name to look up and passes
            // through unchanged.
            if (row.player < 0) continue;
            const Expected<int32_t> player =
                import.player(side.team, fileRoster[size_t(row.player) + 1]);
            if (!player.ok()) return player.status();
            row.player = *player;
        }
        // Buzzes carry player numbers of their own and may name someone without a row. The side
        // test makes each buzz convert once, in its own side's pass; a second conversion would
        // read a tournament number as a file number.
        for (QuestionRead& q : line.questions)
            for (QuestionBuzz& b : q.buzzes) {
                if (b.side != s || b.player < 0) continue;
                const Expected<int32_t> player =
                    import.player(side.team, fileRoster[size_t(b.player) + 1]);
                if (!player.ok()) return player.status();
                b.player = *player;
            }
    }
    // Can only be checked after the names are resolved: two different names in the file may lead
    // to one team, by matching or by the caller's choices.
    if (line.sides[0].team == line.sides[1].team)
        return Status::failure(bothSidesOneTeam(t.teamName(line.sides[0].team)));
    Expected<GameStats> built = qbj::buildGame(line, columns);
    if (!built.ok()) return built.status();
    GameStats& g = *built;
    for (const std::string* text : {&g.gameId, &g.extras.notes, &g.extras.packet})
        if (Status fits = fitsALine(*text); !fits.ok()) return fits;
    // Cleared when the tournament does not track toss-ups heard, whatever the file gives.
    if (!t.format.trackTossUpsHeard) g.tossUpsHeard = 0;
    qbj::settleBonusFigures(g, qbj::givenFigures(line), t.format.bonusesTracked != 0,
                            isBouncebackMode(t.format.bonusMode), 30.0);
    return g;
}

void importFile(Tournament& t, const RoomFile& file, const NameChoices& choices,
                const RoomImportOptions& options, BatchState& batch, RoomImportResult& result) {
    // Reports one row for the whole file. The rows gathered so far are local and are dropped, and
    // since commit is not reached, so are the teams, players and games held in FileImport.
    auto refuse = [&](std::string match, std::string why) {
        result.rows.push_back({file.name, std::move(match), RoomOutcome::Refused, std::move(why)});
        ++result.refusedFiles;
    };
    if (!file.error.empty()) return refuse("", file.error);
    FileImport import(t, choices, batch);
    std::vector<RoomResultRow> rows;
    int32_t games = 0;
    for (const RoomMatch& m : file.matches) {
        const std::optional<int32_t> round = roomMatchRound(t, file, m, options);
        RoomResultRow row{file.name, matchLabel(file, m, round), RoomOutcome::Imported, ""};
        // Tested before the game is built, so a suppressed match needs no round, cannot get the
        // file refused and adds no names.
        if (m.line.suppressed) {
            row.outcome = RoomOutcome::Skipped;
            row.detail = "kept out of the statistics by the file";
            rows.push_back(std::move(row));
            continue;
        }
        Expected<GameStats> g = buildRoomGame(t, file, m, round, options, import);
        if (!g.ok()) return refuse(row.match, g.error());
        // A game is named as Game Entry and the Games window show it: the match names its
        // round and teams, the detail its Id.
        const int64_t same = import.sameGame(*g);
        if (same >= 0 && !options.replace) {
            row.outcome = RoomOutcome::Skipped;
            // The tournament does not change while a file is being read, so an index at or past
            // its size can only be a game this file appends.
            row.detail = size_t(same) < t.games.size()
                             ? "already in the tournament (" + idText(t.games[size_t(same)].gameId) + ")"
                             : std::string("already in the tournament (an earlier match of this file)");
            row.game = same;
        } else {
            row.outcome = same >= 0 ? RoomOutcome::Replaced : RoomOutcome::Imported;
            row.detail = idText(g->gameId);
            // Taken as the file gives it, with what Game Entry would have said of it and what
            // its questions say that its packet cannot be.
            std::vector<std::string> warnings = qbj::matchWarnings(
                m.line, [&](int32_t team) -> const std::vector<std::string>& {
                    return file.rosters[size_t(team)];
                });
            // The game is not in the tournament yet, so its own round is counted in here; with no
            // games at all, its round is the lowest.
            const int32_t lowest =
                t.games.empty() ? g->round : std::min(lowestGameRound(t), g->round);
            for (std::string& warning : packetWarnings(t, *g, lowest))
                warnings.push_back(std::move(warning));
            // Moves the game away, so the Id and the packet warnings have to be taken from it
            // before this line.
            row.game = import.place(std::move(*g), same);
            // Two warnings give a detail such as "Id 12; warning: first; second".
            for (size_t i = 0; i < warnings.size(); ++i)
                row.detail += (i == 0 ? "; warning: " : "; ") + warnings[i];
            ++games;
        }
        rows.push_back(std::move(row));
    }
    import.commit(t, result);
    // Reached only after the commit, so the totals never count games of a refused file. Replaced
    // games count as imported ones.
    result.importedGames += games;
    for (RoomResultRow& row : rows) result.rows.push_back(std::move(row));
}

} // namespace

// Names the sources roomMatchRound tried, so the two must change together. "No one entry" covers
// both a packet missing from the list and one listed more than once.
std::string roundMissingText(const RoomMatch& m, const RoomImportOptions& options) {
    if (!options.roundFromName)
        return "round missing: the file names no round; choose one for the import";
    std::string text = "round missing: the file names no round, its name has no 'Round' and a "
                       "number, and ";
    text += m.packet.empty()
                ? std::string("it names no packet")
                : "its packet '" + quotedText(m.packet) + "' is no one entry of Packet Names";
    return text + "; choose one for the import";
}

// Takes the first "round" in any case that is followed by a usable number: "Prelims_Round_07.qbj"
// gives 7.
std::optional<int32_t> roundInFileName(std::string_view name) {
    constexpr std::string_view kWord = "round";
    const auto lower = [](char c) { return char(std::tolower(static_cast<unsigned char>(c))); };
    const auto isLetter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    const auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    for (size_t at = 0; at + kWord.size() <= name.size(); ++at) {
        // Keeps words that merely end in "round" out: "playground 4" gives no round.
        if (at > 0 && isLetter(name[at - 1])) continue;
        if (!std::equal(kWord.begin(), kWord.end(), name.begin() + std::ptrdiff_t(at),
                        [&](char w, char c) { return w == lower(c); }))
            continue;
        size_t digits = at + kWord.size();
        // At most one separator is passed over, so "Round - 3" gives nothing. A hyphen counts as a
        // separator, not a sign: "round-7" is 7.
        if (digits < name.size() && (name[digits] == ' ' || name[digits] == '_' ||
                                     name[digits] == '-'))
            ++digits;
        size_t end = digits;
        while (end < name.size() && isDigit(name[end])) ++end;
        // More digits than any round has: no round, rather than a number cut short.
        if (end == digits || end - digits > 9) continue;
        // Nine digits at most reach this point, and 999999999 still fits an int32_t. A number
        // above kQbjMaxMagnitude is passed over and the search goes on.
        const int32_t round = readInt(name.substr(digits, end - digits), 0);
        if (round <= kQbjMaxMagnitude) return round;
    }
    return std::nullopt;
}

// The place in Packet Names gives the round, counted from 1: the second entry belongs to round 2.
// An empty name gives none, or it would match blank entries.
std::optional<int32_t> roundOfPacket(const Tournament& t, std::string_view packet) {
    const std::string_view wanted = trimmedName(packet);
    if (wanted.empty()) return std::nullopt;
    std::optional<int32_t> round;
    for (size_t i = 0; i < t.packetNames.size(); ++i) {
        if (trimmedName(t.packetNames[i]) != wanted) continue;
        if (round) return std::nullopt; // two rounds read this packet: neither is the one
        round = int32_t(i + 1);
    }
    return round;
}

// The match's own round wins over the one chosen for the import. The file name and then the packet
// are tried only with roundFromName, so "Round_5.qbj" gives 5 even if its packet is entry 3.
std::optional<int32_t> roomMatchRound(const Tournament& t, const RoomFile& file,
                                      const RoomMatch& m, const RoomImportOptions& options) {
    if (m.round) return m.round;
    if (options.round) return options.round;
    if (!options.roundFromName) return std::nullopt;
    if (const std::optional<int32_t> named = roundInFileName(file.name)) return named;
    return roundOfPacket(t, m.packet);
}

// These texts have no spare room behind them, hence the false: the parser then works through
// parseCopy.
RoomBatch parseRoomFiles(const std::vector<std::pair<std::string, std::string>>& texts) {
    RoomBatch batch;
    batch.files.reserve(texts.size());
    QbjParser parser;
    for (const auto& [path, text] : texts)
        batch.files.push_back(parseRoomFile(parser, path, text, false));
    return batch;
}

RoomBatch readRoomFiles(const std::vector<std::string>& paths) {
    RoomBatch batch;
    batch.files.reserve(paths.size());
    QbjParser parser; // one for the batch: its memory serves every file
    for (const std::string& path : paths) {
        // Asks for kQbjPadding bytes behind the text, which is what allows padded = true below.
        FileBytes bytes = readWholeFile(path, SIZE_MAX, kQbjPadding);
        if (bytes.bytes) {
            batch.files.push_back(parseRoomFile(parser, path, *bytes.bytes, true));
        } else {
            // An unreadable file keeps its place in the batch, so the import reports it as refused
            // instead of passing over it.
            RoomFile file;
            file.name = lastPart(path);
            file.error = std::move(bytes.error);
            batch.files.push_back(std::move(file));
        }
    }
    return batch;
}

// Works in two passes: players of an unknown team cannot be listed until a choice ties that team
// to one in the tournament. Call it again with the team choices in settled to get those players.
std::vector<UnknownName> unknownNames(const RoomBatch& batch, const Tournament& t,
                                      const NameChoices& settled) {
    std::vector<UnknownName> names;
    // Lists each name once, in order of first appearance. Team names are held under team -1, so a
    // player of the same name does not clash with them.
    std::set<std::pair<int32_t, std::string>> seen;
    auto note = [&](int32_t team, const std::string& name) {
        if (seen.insert({team, name}).second) names.push_back({team, name});
    };
    TournamentNames known(t);
    for (const RoomFile& file : batch.files)
        for (const RoomMatch& m : file.matches)
            for (const qbj::SideLine& side : m.line.sides) {
                const std::vector<std::string>& fileRoster = file.rosters[size_t(side.team)];
                // A name that matches more than one team is no unknown name: its file is
                // refused, whatever the choices.
                NameMatch team = known.team(fileRoster[0]);
                if (!team.found() && !team.ambiguous()) {
                    const auto choice = settled.teams.find(fileRoster[0]);
                    if (choice == settled.teams.end()) note(-1, fileRoster[0]);
                    // A team to be added or refused has no roster in the tournament to compare
                    // with, so its players are not asked about.
                    if (choice == settled.teams.end() || !t.hasTeam(choice->second)) continue;
                    team.index = choice->second;
                }
                // What is left here without an index is an ambiguous team, whose players cannot be
                // looked up.
                if (!team.found()) continue;
                auto notePlayer = [&](int32_t player) {
                    if (player < 0) return;
                    const std::string& name = fileRoster[size_t(player) + 1];
                    const NameMatch match = known.player(team.index, name);
                    if (!match.found() && !match.ambiguous() &&
                        !settled.players.count({team.index, name}))
                        note(team.index, name);
                };
                for (const qbj::PlayerLine& row : side.rows) notePlayer(row.player);
                // A player who buzzed without a row of the side is a name all the same.
                const int32_t s = &side == &m.line.sides[0] ? 0 : 1;
                for (const QuestionRead& q : m.line.questions)
                    for (const QuestionBuzz& b : q.buzzes)
                        if (b.side == s) notePlayer(b.player);
            }
    return names;
}

std::vector<UnknownName> unknownNames(const RoomBatch& batch, const Tournament& t) {
    return unknownNames(batch, t, NameChoices{});
}

// Gives every listed name an answer: players are always added, teams only with addTeams. Refusing
// a team refuses each file with a match, not suppressed, that needs it.
NameChoices addingChoices(const std::vector<UnknownName>& unknown, bool addTeams) {
    NameChoices choices;
    for (const UnknownName& u : unknown) {
        if (u.team < 0)
            choices.teams[u.name] = addTeams ? kAddName : kRefuseName;
        else
            choices.players[{u.team, u.name}] = kAddName;
    }
    return choices;
}

// One state runs through all files, so the order of the batch matters: of two files with the same
// game, the second is skipped or, with replace, wins. A refused file does not stop those after it.
RoomImportResult importRoomGames(Tournament& t, const RoomBatch& batch, const NameChoices& choices,
                                 const RoomImportOptions& options) {
    RoomImportResult result;
    BatchState state(t);
    for (const RoomFile& file : batch.files) importFile(t, file, choices, options, state, result);
    return result;
}

const char* roomOutcomeWord(RoomOutcome outcome) {
    switch (outcome) {
    case RoomOutcome::Imported: return "imported";
    case RoomOutcome::Replaced: return "replaced";
    case RoomOutcome::Skipped: return "skipped";
    // Leaves the switch for the return below, which also covers a value outside the enumerators.
    case RoomOutcome::Refused: break;
    }
    return "refused";
}

// A line reads like "room1.qbj: Round 3: A vs B: imported (Id 12)". A file that could not be read
// has no match to name, so that part is left out.
std::vector<std::string> roomResultLines(const RoomImportResult& result) {
    std::vector<std::string> lines;
    for (const RoomResultRow& row : result.rows) {
        std::string line = row.file + ": ";
        if (!row.match.empty()) line += row.match + ": ";
        line += roomOutcomeWord(row.outcome);
        if (!row.detail.empty()) line += " (" + row.detail + ")";
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace velk
