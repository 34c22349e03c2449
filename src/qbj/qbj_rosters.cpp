#include "qbj/qbj_rosters.h"

#include "files/file_io.h"
#include "files/lines.h"
#include "files/name_match.h"
#include "qbj/qbj_reader.h"

namespace velk {

Expected<RostersAdded> mergeQbjRosters(Tournament& t, std::string_view text) {
    QbjParser parser;
    const Expected<std::unique_ptr<const QbjTree>> tree =
        parser.parseCopy(text, QbjTree::Holds::Matches);
    if (!tree.ok()) return tree.status();
    qbj::Reader r(**tree);
    qbj::TeamTable teams;
    qbj::readRegisteredTeams(r, (*tree)->tournament(), teams);
    if (r.failed()) return Status::failure(r.error());
    if (teams.size() == 0)
        return Status::failure(
            "The file holds no teams: it has no registration and no team object.");
    const std::vector<int32_t> exhibition = teams.exhibitionFlags();
    std::vector<std::vector<std::string>> rosters = teams.rosters();
    // Every name goes in, or none: the tournament file must read each back once saved.
    for (const std::vector<std::string>& roster : rosters)
        for (const std::string& name : roster)
            if (const Status fits = fitsALine(name); !fits.ok())
                return Status::failure(fits.error + ".");
    // A team name that could be either of two teams refuses the file before anything is added:
    // the teams added match nothing of the tournament, so only its own names can be ambiguous.
    TournamentNames known(t);
    for (const std::vector<std::string>& roster : rosters)
        if (const NameMatch m = known.team(roster[0]); m.ambiguous())
            return Status::failure("The file's " + ambiguousTeamText(t, roster[0], m) +
                                   ". No team or player was added.");
    RostersAdded result;
    for (size_t i = 0; i < rosters.size(); ++i) {
        std::vector<std::string>& roster = rosters[i];
        int32_t team = known.team(roster[0]).index;
        if (team < 0) {
            t.teams.push_back({roster[0]});
            t.teamDivision.resize(t.teams.size(), -1);
            t.teamExhibition.resize(t.teams.size(), 0);
            t.teamExhibition.back() = exhibition[i];
            team = int32_t(t.teams.size()) - 1;
            ++result.addedTeams;
        } else {
            ++result.knownTeams;
        }
        // A player whose name matches more than one of the team's is there already.
        for (size_t p = 1; p < roster.size(); ++p) {
            const NameMatch m = known.player(team, roster[p]);
            if (m.found() || m.ambiguous()) continue;
            t.teams[size_t(team)].push_back(std::move(roster[p]));
            ++result.addedPlayers;
        }
    }
    return result;
}

Expected<RostersAdded> importQbjRosters(Tournament& t, const std::string& path) {
    FileBytes file = readWholeFile(path);
    if (!file.bytes) return Status::failure(std::move(file.error));
    return mergeQbjRosters(t, *file.bytes);
}

} // namespace velk
