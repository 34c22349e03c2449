#include "cli/cli.h"

#include "files/tournament_file.h"

#include <ostream>

namespace velk {

namespace {

const char* const kUsage =
    "Usage: velk-cli COMMAND [ARGUMENTS]\n"
    "\n"
    "Commands:\n"
    "  check FILE       load a tournament file and print its numbers of teams, players\n"
    "                   and games\n"
    "  save FILE OUT    load a tournament file and write it again to OUT\n"
    "  --help           show this help\n";

bool load(const std::string& path, Tournament& t, std::ostream& err) {
    LoadResult loaded = loadTournament(path, Tournament{});
    if (!loaded.tournament) {
        err << loaded.error << "\n";
        return false;
    }
    t = std::move(*loaded.tournament);
    return true;
}

int check(const std::string& path, std::ostream& out, std::ostream& err) {
    Tournament t;
    if (!load(path, t, err)) return 1;
    int64_t players = 0;
    for (size_t team = 0; team < t.teams.size(); ++team) players += t.playerCount(int32_t(team));
    out << "teams " << t.teams.size() << "\n"
        << "players " << players << "\n"
        << "games " << t.games.size() << "\n";
    return 0;
}

int save(const std::string& path, const std::string& target, std::ostream& err) {
    Tournament t;
    if (!load(path, t, err)) return 1;
    const Status status = writeTournament(t, target);
    if (!status.ok()) {
        err << status.error << "\n";
        return 1;
    }
    return 0;
}

} // namespace

int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << kUsage;
        return 2;
    }
    const std::string& command = args[0];
    if (command == "--help" || command == "-h" || command == "help") {
        out << kUsage;
        return 0;
    }
    if (command == "check" && args.size() == 2) return check(args[1], out, err);
    if (command == "save" && args.size() == 3) return save(args[1], args[2], err);
    if (command == "check" || command == "save")
        err << "velk-cli " << command << ": wrong number of arguments.\n\n";
    else
        err << "velk-cli: unknown command '" << command << "'.\n\n";
    err << kUsage;
    return 2;
}

} // namespace velk
