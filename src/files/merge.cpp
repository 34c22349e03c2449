#include "files/merge.h"

#include "files/extension_store.h"
#include "files/merge_phases.h"
#include "files/name_index.h"
#include "files/tournament_sections.h"
#include "model/number_text.h"
#include "model/phases.h"

#include <algorithm>
#include <unordered_map>

namespace velk {

namespace {

// Reads what the merge uses of the other file: its teams, games (with the figures its
// extension store keeps beside them), divisions, phases, pools, advancement rules and
// scheduled games. The games' bonus lines are unpacked by the bonus mode of the tournament
// merged into, whose settings stay in force. False for a text that is no tournament file
// (r.stop() says where) or a games-played line that ends the reading.
bool readMergedFile(ValueReader& r, std::string_view text, bool bouncebacks, Tournament& file,
                    std::vector<std::string>& notes) {
    const std::optional<size_t> games = readTournamentStart(r, file.teams);
    // A player line that is not a number is an empty row here, not player 0.
    if (!games || !readGames(r, *games, file.games, -1)) return false;
    const SettingsMarkers markers = readSettingsSection(r, file.format);
    readStringList(r, file.divisionNames);
    readIntegerList(r, file.teamDivision);
    r.skip(kTossUpColumns);
    if (bouncebacks) unpackBouncebacks(file.games);
    skipTrailingSections(r, markers);
    // Figures the packed lines could not hold, then the extension store.
    const size_t store =
        readClosingSections(r, file.games, bouncebacks, file.format, kExtensionStoreMarker);
    if (store == std::string_view::npos) return true;
    readExtensionStore(r, text.substr(0, store), file, notes);
    if (!file.extras.keptBlock.empty())
        notes = {"The merged file keeps its match notes, phases, pools, advancement rules and "
                 "scheduled games in a block this VELK cannot read (saved by a newer VELK, or "
                 "damaged); they were not merged."};
    return true;
}

// Whether the other file brings anything the extension store of the merged tournament would
// have to keep.
bool bringsExtensionFigures(const Tournament& file) {
    return !file.phases.empty() || !file.scheduledGames.empty() || !file.extras.packets.empty() ||
           std::any_of(file.games.begin(), file.games.end(),
                       [](const GameStats& g) { return !g.extras.empty(); });
}

// Name of a team, or nothing for a team whose list lacks even its name.
const std::string* nameOf(const std::vector<std::string>& team) {
    return team.empty() ? nullptr : &team[0];
}

// The players of the tournament's teams by name. A player not yet on the team is added to
// it. A team of a few players is searched in place; a larger one gets an index of its names
// when a team of the merged file first matches it.
class PlayerIndices {
  public:
    int32_t playerIndex(std::vector<std::string>& team, int32_t teamIndex,
                        const std::string& player) {
        const int32_t next = int32_t(team.size() - 1);
        if (team.size() <= kSearchInPlace) {
            for (size_t p = 1; p < team.size(); ++p)
                if (team[p] == player) return int32_t(p - 1);
            team.push_back(player);
            return next;
        }
        auto [it, isNew] = m_teams.try_emplace(teamIndex);
        NameIndex& names = it->second;
        if (isNew) {
            names.reserve(team.size());
            for (size_t p = 1; p < team.size(); ++p)
                names.keepFirst(team[p], int32_t(p - 1));
        }
        const int32_t index = names.keepFirst(player, next);
        if (index == next) team.push_back(player);
        return index;
    }

  private:
    static constexpr size_t kSearchInPlace = 16;
    std::unordered_map<int32_t, NameIndex> m_teams;
};

// The buzzes of a game of the merged file name their players as the file numbers them: each
// becomes the player of the tournament's team, or none when the file's team has no such player.
void mapBuzzPlayers(GameExtras& extras, const std::vector<int32_t>& mapA,
                    const std::vector<int32_t>& mapB) {
    for (QuestionRead& q : extras.questions)
        for (QuestionBuzz& b : q.buzzes) {
            const std::vector<int32_t>& map = b.side == 0 ? mapA : mapB;
            b.player = b.player >= 0 && size_t(b.player) < map.size() ? map[size_t(b.player)] : -1;
        }
}

// The packets of the merged file that the tournament has none of the same name of; a packet
// both have stays as the tournament has it.
void mergePackets(std::vector<Packet>& packets, std::vector<Packet> other) {
    std::vector<std::string> known;
    for (const Packet& p : packets) known.push_back(packetKey(p.name));
    for (Packet& p : other) {
        const std::string key = packetKey(p.name);
        if (std::find(known.begin(), known.end(), key) != known.end()) continue;
        known.push_back(key);
        packets.push_back(std::move(p));
    }
}

template <class T> void setEntry(std::vector<T>& list, size_t index, T value, T fill) {
    if (list.size() <= index) list.resize(index + 1, fill);
    list[index] = value;
}

} // namespace

Expected<Imported> mergeTournamentText(std::string_view text, const Tournament& current,
                                       std::string_view source) {
    Imported result;
    ValueReader r(text);
    Tournament file;
    const bool read =
        readMergedFile(r, text, isBouncebackMode(current.format.bonusMode), file, result.notes);
    if (r.longLine() > 0) return longLineFailure(r.longLine(), source);
    if (r.stop().line > 0) return notTournamentFailure(r.stop(), source);
    if (!read) return Status::failure(r.error());
    // A tournament that keeps its own block unread could not save what the file brings.
    if (Status allowed = keptBlockAllowsChanges(current);
        !allowed.ok() && bringsExtensionFigures(file)) {
        return allowed;
    }

    Tournament t = current;
    // Teams match the first team of their name that the tournament had before the merge.
    NameIndex teamsBefore;
    teamsBefore.reserve(current.teams.size());
    for (size_t i = 0; i < current.teams.size(); ++i)
        if (const std::string* name = nameOf(current.teams[i]))
            teamsBefore.keepFirst(*name, int32_t(i));
    PlayerIndices players;
    std::vector<int32_t> teamMap;
    std::vector<std::vector<int32_t>> playerMaps;
    std::vector<bool> added;
    for (const auto& team : file.teams) {
        const std::string* name = nameOf(team);
        const int32_t match = name ? teamsBefore.find(*name) : -1;
        std::vector<int32_t> playerMap;
        if (match >= 0) {
            for (size_t p = 1; p < team.size(); ++p)
                playerMap.push_back(players.playerIndex(t.teams[size_t(match)], match, team[p]));
            teamMap.push_back(match);
        } else {
            for (size_t p = 1; p < team.size(); ++p)
                playerMap.push_back(int32_t(p - 1));
            teamMap.push_back(int32_t(t.teams.size()));
            t.teams.push_back(team);
            // A new team's entries sit at its own index even when the lists were out of step
            // with the team list.
            setEntry(t.teamDivision, t.teams.size() - 1, -1, -1);
            setEntry(t.teamExhibition, t.teams.size() - 1, 0, 0);
        }
        playerMaps.push_back(std::move(playerMap));
        added.push_back(match < 0);
    }

    const MergedPhases phases = mergePhases(t, file, teamMap, result.notes);
    auto fileTeam = [&](int32_t team) { return team >= 0 && size_t(team) < file.teams.size(); };
    t.games.reserve(t.games.size() + file.games.size());
    for (size_t i = 0; i < file.games.size(); ++i) {
        GameStats& g = file.games[i];
        if (!fileTeam(g.teamA) || !fileTeam(g.teamB)) {
            ++result.droppedGames;
            continue;
        }
        // A game the file keeps between a team and itself stays as it was typed; one between
        // two of its teams never becomes one.
        if (g.teamA != g.teamB && teamMap[size_t(g.teamA)] == teamMap[size_t(g.teamB)]) {
            return Status::failure("Game " + formatCount(int64_t(i) + 1) + " of the merged file: " +
                                   bothSidesOneTeam(t.teamName(teamMap[size_t(g.teamA)])) +
                                   ", as two teams of the file have its name.");
        }
        const auto& mapA = playerMaps[size_t(g.teamA)];
        const auto& mapB = playerMaps[size_t(g.teamB)];
        mapRowPlayers(
            g.playerA, int32_t(mapA.size()), [&](int32_t p) { return mapA[size_t(p)]; },
            result.emptiedRows);
        mapRowPlayers(
            g.playerB, int32_t(mapB.size()), [&](int32_t p) { return mapB[size_t(p)]; },
            result.emptiedRows);
        mapBuzzPlayers(g.extras, mapA, mapB);
        g.teamA = teamMap[size_t(g.teamA)];
        g.teamB = teamMap[size_t(g.teamB)];
        g.extras.carryOverPhases = mergedCarryOverMarks(g.extras.carryOverPhases, phases, t);
        t.games.push_back(std::move(g));
    }
    mergePackets(t.extras.packets, std::move(file.extras.packets));
    // Pools the merge changed call for other marks, of the tournament's games too.
    for (const int32_t phase : phases.carryOverChanged) updateCarryOverMarks(t, phase);

    // Divisions are matched against the names the tournament had before the merge only.
    NameIndex divisionsBefore;
    for (size_t d = 0; d < current.divisionNames.size(); ++d)
        divisionsBefore.keepFirst(current.divisionNames[d], int32_t(d));
    std::vector<int32_t> divisionMap;
    for (const std::string& name : file.divisionNames) {
        int32_t index = divisionsBefore.find(name);
        if (index < 0) {
            index = int32_t(t.divisionNames.size());
            t.divisionNames.push_back(name);
        }
        divisionMap.push_back(index);
    }
    // Matched teams keep their division; new teams take theirs through the names.
    for (size_t i = 0; i < file.teamDivision.size() && i < file.teams.size(); ++i) {
        if (!added[i]) continue;
        const int32_t value = file.teamDivision[i];
        const bool named = value >= 0 && size_t(value) < divisionMap.size();
        t.teamDivision[size_t(teamMap[i])] = named ? divisionMap[size_t(value)] : -1;
    }

    if (t.teamDivision.size() < t.teams.size()) t.teamDivision.resize(t.teams.size(), -1);
    if (t.teamExhibition.size() < t.teams.size()) t.teamExhibition.resize(t.teams.size(), 0);
    t.savedGameCount = int32_t(t.games.size());
    result.tournament = std::move(t);
    return result;
}

Expected<Imported> mergeFiles(const std::string& path, const Tournament& current) {
    return importFile(path, [&](std::string_view text, std::string_view source) {
        return mergeTournamentText(text, current, source);
    });
}

} // namespace velk
