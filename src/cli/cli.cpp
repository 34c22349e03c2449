/*
 * Holds what the commands share: loading, saving and printing with errors in one style, and the
 * dispatcher that picks a command. runCli finds the row for the arguments, checks how many words
 * follow the command's name, and hands over to the row's handler, whose exit code it returns. Here
 * 0 means done, 1 a file that could not be written, and 2 a missing or unknown command.
 */
#include "cli/cli.h"
#include "cli/cli_commands.h"
#include "cli/cli_help.h"

#include "files/lines.h"
#include "files/tournament_file.h"

#include <ostream>

namespace velk {

void printLines(const std::vector<std::string>& lines, std::ostream& out,
                std::string_view prefix) {
    // One write for them all: the error stream writes every piece at once, and an import may
    // warn of thousands of matches.
    std::string text;
    for (const std::string& line : lines) text.append(prefix).append(line) += '\n';
    out << text;
}

bool fitsAFileLine(std::string_view text, const std::string& command, std::ostream& err) {
    const Status fits = fitsALine(text);
    if (fits.ok()) return true;
    err << "velk-cli " << command << ": " << fits.error << ".\n";
    return false;
}

bool loadTournamentFile(const std::string& path, Tournament& t, std::ostream& err) {
    Expected<Loaded> loaded = loadTournament(path, Tournament{});
    if (!loaded.ok()) {
        err << loaded.error() << "\n";
        return false;
    }
    // Notes go to err even on success, because out may be carrying the tournament itself.
    for (const std::string& note : loaded->notes) err << note << "\n";
    // t is assigned only once the load has succeeded, so a failed load leaves the caller's
    // tournament as it was.
    t = std::move(loaded->tournament);
    return true;
}

bool loadTournamentToChangePhases(const std::string& path, Tournament& t,
                                  const std::string& command, std::ostream& err) {
    if (!loadTournamentFile(path, t, err)) return false;
    // By now t already holds the loaded file, so a caller must go by the returned bool and not by
    // what t contains.
    const Status allowed = keptBlockAllowsChanges(t);
    if (!allowed.ok()) err << "velk-cli " << command << ": " << allowed.error << "\n";
    return allowed.ok();
}

int writeTournamentFile(Tournament& t, const std::string& target, std::ostream& out,
                        std::ostream& err) {
    if (target == kStandardOutput) {
        out << serializeTournament(t);
        return 0;
    }
    const Status status = writeTournament(t, target);
    if (!status.ok()) {
        err << status.error << "\n";
        return 1;
    }
    return 0;
}

int writeImportedTournament(Tournament& t, const std::string& target, const std::string& command,
                            const std::vector<std::string>& lines, const std::string& nothing,
                            std::ostream& out, std::ostream& err) {
    if (const int written = writeTournamentFile(t, target, out, err); written != 0) {
        err << "velk-cli " << command << ": nothing was saved, so " << nothing
            << "; run it again with an OUT in a folder you can write to.\n";
        return written;
    }
    printLines(lines, target == kStandardOutput ? err : out);
    return 0;
}

int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << commandList();
        return 2;
    }
    const CliCommand* row = commandFor(args);
    if (!row) {
        // A null row has two causes: a known name with a sub that fits none of its rows, or a name
        // no row has. Only the second prints the whole command list.
        if (!commandsNamed(args[0]).empty()) return wrongArguments(args, err); // a wrong sub
        err << "velk-cli: unknown command '" << args[0] << "'.\n\n" << commandList();
        return 2;
    }
    // args still includes the command's name, and the sub where the row has one. Five arguments
    // leave 3 words for a row with a sub and 4 for a row without.
    const size_t words = args.size() - (row->sub.empty() ? 1 : 2); // after name and sub
    if (words < row->minWords || words > row->maxWords) return wrongArguments(args, err);
    return row->handler(args, out, err);
}

} // namespace velk
