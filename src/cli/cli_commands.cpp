/*
 * Keeps the command table and answers questions about it: the whole table for listings, the row a
 * command line selects, and the rows that share a name. A command line is looked up by its first
 * word against a row's name and, where the row has sub-commands, by its second word against the
 * alternatives in the row's sub text. The lookups scan the table from top to bottom and hand out
 * pointers into it, so the order of the rows decides both the listing and which row wins. Nothing
 * here runs a handler or counts words; a found row carries the handler and the limits for its
 * caller.
 */
#include "cli/cli_commands.h"

#include "cli/cli_advance.h"
#include "cli/cli_export.h"
#include "cli/cli_files.h"
#include "cli/cli_formats.h"
#include "cli/cli_help.h"
#include "cli/cli_phases.h"
#include "cli/cli_post.h"
#include "cli/cli_qbj.h"
#include "cli/cli_questions.h"
#include "cli/cli_text_reports.h"
#include "cli/cli_watch.h"
#include "cli/cli_web_report.h"

namespace velk {

namespace {

// The word limits leave out the name and the sub-command but count options and their values:
// advance takes 3 to 5 words, since FILE OUT PHASE may be followed by --decide and its value, and
// pool add needs 5, FILE OUT PHASE POOL and at least one TEAM. A row that leaves both limits out,
// such as format list, takes no words at all. Designated initializers must follow the order of the
// fields in CliCommand, so alias comes after description and otherOptions. Rows of one name need
// not be neighbours: merge stands between two import rows.
constexpr CliCommand kCommands[] = {
    {.name = "check",
     .arguments = "FILE",
     .minWords = 1,
     .maxWords = 1,
     .handler = checkCommand,
     .summary = "print a tournament file's numbers of teams, players and games",
     .description = "load a tournament file and print its numbers of teams, players and games",
     .wrongArguments = "wrong number of arguments"},
    {.name = "save",
     .arguments = "FILE OUT",
     .minWords = 2,
     .maxWords = 2,
     .handler = saveCommand,
     .summary = "load a tournament file and write it again to OUT",
     .wrongArguments = "wrong number of arguments"},
    {.name = "rosters",
     .arguments = "ROSTERFILE OUT",
     .options = "[--divisions]",
     .minWords = 2,
     .maxWords = 3,
     .handler = rostersCommand,
     .summary = "start a tournament from a roster list and write it to OUT",
     .description = "start a tournament from a roster list with the options a new tournament "
                    "begins with (divisions on with --divisions) and write it to OUT"},
    {.name = "import",
     .sub = "gen1|gen2",
     .arguments = "FILE OUT",
     .minWords = 2,
     .maxWords = 2,
     .handler = importOlderCommand,
     .summary = "import a first- or second-generation file into OUT",
     .description = "import a first- or second-generation tournament file and write it to OUT"},
    {.name = "merge",
     .arguments = "FILE OTHER OUT",
     .minWords = 3,
     .maxWords = 3,
     .handler = mergeCommand,
     .summary = "merge the tournament file OTHER into FILE, written to OUT",
     .description = "merge the tournament file OTHER into FILE and write the result to OUT"},
    {.name = "import",
     .sub = "qbj",
     .arguments = "FILE.qbj OUT",
     .minWords = 2,
     .maxWords = 2,
     .handler = importQbjCommand,
     .summary = "import a QBJ (Quiz Bowl JSON) file as a tournament file",
     .description = "import a QBJ (Quiz Bowl JSON) file and write it to OUT as a tournament "
                    "file; says which matches it left out and how many players it added to "
                    "rosters"},
    {.name = "import",
     .sub = "games",
     .arguments = "FILE OUT MATCH.qbj...",
     .options = "[--round N] [--round-from-name] [--replace] [--add-teams]",
     .minWords = 2,
     .maxWords = kAnyWords,
     .handler = importGamesCommand,
     .summary = "add the games of QBJ match files to FILE, written to OUT",
     .description =
         "add the games of QBJ match files (a reader app's files, QBJ files, lists of matches) "
         "to the tournament file FILE and write it to OUT; teams and players are matched by "
         "name, unknown players are added, unknown teams refuse their file unless --add-teams; "
         "--round gives the round to files that name none; --round-from-name takes it, for "
         "such files, from the number after 'Round' in the file's name, else from the Packet "
         "Names entry that is the match's packet; a game already there is skipped unless "
         "--replace. Prints one line a match; exits with 1 when a file was refused"},
    {.name = "import",
     .sub = "rosters",
     .arguments = "FILE OUT ROSTER.qbj",
     .minWords = 3,
     .maxWords = 3,
     .handler = importRostersCommand,
     .summary = "add the teams and players of a QBJ file that FILE lacks",
     .description = "add the teams and players of a QBJ file that FILE lacks and write it to "
                    "OUT"},
    {.name = "export",
     .sub = "qbj",
     .arguments = "FILE OUT.qbj",
     .minWords = 2,
     .maxWords = 2,
     .handler = exportQbjCommand,
     .summary = "write a tournament file as a QBJ 2.1.1 file"},
    {.name = "export",
     .sub = "games",
     .arguments = "FILE OUT.csv",
     .options = "[--phase NAME]",
     .minWords = 2,
     .maxWords = 4,
     .handler = exportCsvCommand,
     .summary = "write the games of a tournament file as CSV for a spreadsheet",
     .description =
         "write the games of a tournament file as CSV for a spreadsheet or a results service, "
         "one row a game by round and then game number, with the columns round, game, team_a, "
         "score_a, team_b, score_b, overtime, forfeit, phase and score_only; --phase writes "
         "only the games of that phase; OUT - writes to the standard output"},
    {.name = "export",
     .sub = "teams|individuals",
     .arguments = "FILE OUT.csv",
     .minWords = 2,
     .maxWords = 2,
     .handler = exportCsvCommand,
     .summary = "write the team standings or the players' figures as CSV",
     .description =
         "write the team standings (team, division, pool, wins, losses, ties, pct, points_for, "
         "points_against, ppg, final_rank) or the players' figures (player, team, games, a "
         "column per toss-up value, tuh, points, ppg) of a tournament file as CSV for a "
         "spreadsheet; OUT - writes to the standard output"},
    {.name = "export",
     .sub = "tossups|bonuses|categories",
     .arguments = "FILE OUT.csv",
     .minWords = 2,
     .maxWords = 2,
     .handler = exportQuestionsCommand,
     .summary = "write the question statistics of a tournament file as CSV",
     .description =
         "write the question statistics of the games' room files as CSV for spreadsheets: "
         "tossups one row per toss-up read (packet, number, answer, category, heard, powers, "
         "gets, negs, conversion, power and neg percentages, the words of the correct buzzes), "
         "bonuses one row per bonus read (points, points per bonus, each part's percentage), "
         "categories one row per team and per player in each category"},
    {.name = "packets",
     .sub = "add",
     .arguments = "FILE OUT PACKET.json...",
     .options = "[--name NAME]",
     .minWords = 3,
     .maxWords = kAnyWords,
     .handler = packetsAddCommand,
     .summary = "add the reader apps' packet files to FILE, written to OUT",
     .description =
         "add the reader apps' packet files (their toss-ups' and bonuses' answers, categories "
         "and lengths) to the tournament file FILE and write it to OUT; each packet is named by "
         "its file name without the extension, or by --name when one file is given, and "
         "replaces a packet of that name; games find theirs by the packet their file names, "
         "else by Packet Names. Exits with 1 when a file was refused"},
    {.name = "print",
     .sub = "teams|individuals|games",
     .arguments = "FILE",
     .options = "[--rounds MIN-MAX] [--gets-negs] [--phase NAME]",
     .minWords = 1,
     .maxWords = kAnyWords,
     .handler = printCommand,
     .summary = "print a QuickPrint report of a tournament file",
     .description = "print a QuickPrint report of a tournament file; the options as for report"},
    {.name = "print",
     .sub = "final",
     .arguments = "FILE",
     .minWords = 1,
     .maxWords = 1,
     .handler = printFinalCommand,
     .summary = "print the final standings after the last phase",
     .description = "print the final standings of a tournament file after its last phase: each "
                    "team's place, and the phase and pool that decided it; teams that no rule "
                    "separates share a place"},
    {.name = "schedule",
     .sub = "round-robin|swiss|random",
     .arguments = "FILE",
     .options = "[--rooms N] [--rounds N] [--no-repeat-avoidance] [--rank-by-ppg] "
                "[--phase NAME]",
     .minWords = 1,
     .maxWords = kAnyWords,
     .handler = scheduleCommand,
     .summary = "propose a round robin, Swiss pairs or a random schedule",
     .description = "propose a schedule: a round robin, Swiss pairs for the next round or a "
                    "random schedule (--rounds, 5 by default); --rooms limits the games of a "
                    "round; --phase makes the round robin or the Swiss pairs for each pool of "
                    "that phase",
     .alias = "roundrobin"},
    {.name = "game",
     .sub = "add",
     .arguments = "FILE OUT TEAM_A SCORE_A TEAM_B SCORE_B",
     .options = "--round N [--overtime] [--tuh N] [--id ID]",
     .minWords = 6,
     .maxWords = kAnyWords,
     .handler = gameAddCommand,
     .summary = "add a game known by its final scores only, written to OUT",
     .description =
         "add a game known by its final scores only (no player lines; it counts in the "
         "standings, not in the toss-up, bonus and player figures) and write the tournament to "
         "OUT; the teams by name, the scores as whole numbers, or W and L for a forfeit that "
         "TEAM_A won; --overtime marks overtime, --tuh gives the toss-ups heard, --id the game's "
         "number (by default the next one, as Game Entry numbers a new game)"},
    {.name = "report",
     .arguments = "FILE BASEPATH",
     .options = "[--rounds MIN-MAX] [--gets-negs] [--style-sheet] [--final-standings] "
                "[--phase NAME]",
     .minWords = 2,
     .maxWords = kAnyWords,
     .handler = reportCommand,
     .summary = "write the web report set of a tournament file",
     .description = "write the web report set of a tournament file, each page named BASEPATH "
                    "followed by its file name setting; --rounds reports only rounds MIN to "
                    "MAX, --gets-negs shows the G/N column, --style-sheet copies the style "
                    "sheet the file names, --final-standings adds the Final Standings page, "
                    "--phase reports that phase: its games, and its standings one table per "
                    "pool"},
    {.name = "phases",
     .arguments = "FILE",
     .minWords = 1,
     .maxWords = 1,
     .handler = phasesCommand,
     .summary = "list the phases of a tournament file with their pools",
     .description = "list the phases of a tournament file: kind, rounds, and the pools in "
                    "position order with their teams"},
    {.name = "phase",
     .sub = "add",
     .arguments = "FILE OUT NAME",
     .options = "--rounds A-B [--kind KIND] [--carryover]",
     .minWords = 3,
     .maxWords = kAnyWords,
     .handler = phaseAddCommand,
     .summary = "add a phase of rounds A to B and write the tournament to OUT",
     .description = "add a phase of rounds A to B (KIND prelims, playoffs, finals or "
                    "tiebreakers; prelims by default) and write the tournament to OUT; "
                    "--carryover counts earlier games between teams of one pool in the pool "
                    "standings"},
    {.name = "pool",
     .sub = "add",
     .arguments = "FILE OUT PHASE POOL TEAM...",
     .minWords = 5,
     .maxWords = kAnyWords,
     .handler = poolAddCommand,
     .summary = "add teams to a pool and write the tournament to OUT",
     .description = "add the teams to the pool POOL of phase PHASE (a new pool comes after the "
                    "others) and write the tournament to OUT"},
    {.name = "rule",
     .sub = "add",
     .arguments = "FILE OUT PHASE",
     .options = "--places A-B --to POOL",
     .minWords = 5,
     .maxWords = kAnyWords,
     .handler = ruleAddCommand,
     .summary = "add an advancement rule and write the tournament to OUT",
     .description = "add an advancement rule to phase PHASE and write the tournament to OUT: "
                    "places A to B of every pool of the phase before it go to POOL, or the best "
                    "N teams of place P across those pools do",
     .otherOptions = "--wildcard N --place P --to POOL"},
    {.name = "advance",
     .arguments = "FILE OUT PHASE",
     .options = "[--decide head-to-head|order]",
     .minWords = 3,
     .maxWords = 5,
     .handler = advanceCommand,
     .summary = "send the teams of the phase before PHASE to its pools",
     .description = "fill the pools of phase PHASE from the phase before it by its rules, print "
                    "where each team goes and write the tournament to OUT; ties at a cut line "
                    "are listed and nothing is written unless --decide settles them by "
                    "head-to-head or by the next figure of the standings order"},
    {.name = "format",
     .sub = "list",
     .handler = formatListCommand,
     .summary = "list the standard formats",
     .description = "list the standard formats, one a line in increasing team count: its "
                    "name, then what it holds"},
    {.name = "format",
     .sub = "apply",
     .arguments = "FILE OUT NAME",
     .options = "[--rooms N] [--room-names A,B,...]",
     .minWords = 3,
     .maxWords = kAnyWords,
     .handler = formatApplyCommand,
     .summary = "set the tournament up in the standard format NAME",
     .description = "set the tournament up in the standard format NAME (its phases, pools, "
                    "advancement rules and prelim schedule; teams placed by snake seeding in "
                    "team-list order) and write it to OUT; rooms: as many as one round needs "
                    "unless --rooms says, named from --room-names, then Room N"},
    {.name = "schedule",
     .sub = "phase",
     .arguments = "FILE PHASE",
     .options = "[--rooms N] [--room-names A,B,...] [--by room|team] [--save OUT]",
     .minWords = 2,
     .maxWords = kAnyWords,
     .handler = schedulePhaseCommand,
     .summary = "print the round robin of each pool of PHASE with rooms",
     .description = "print the round robin of each pool of PHASE with rooms, by round (or by "
                    "room, or by team); --save writes the tournament with the schedule as the "
                    "phase's scheduled games to OUT"},
    {.name = "post",
     .arguments = "FILE",
     .options = "[--style-sheet] [--protocol sftp|ftps|ftp] [--ca-file FILE] "
                "[--known-hosts FILE] [--key FILE] [--use-file-paths] [--accept-new-host-key]",
     .minWords = 1,
     .maxWords = kAnyWords,
     .handler = postCommand,
     .summary = "upload the web report set of a tournament file",
     .description =
         "write the web report set of a tournament file into a temporary folder and upload it "
         "with the file's FTP settings; the password comes from the environment variable "
         "VELK_FTP_PASSWORD or, on a terminal, from a prompt that does not show it; "
         "--style-sheet copies and uploads the style sheet the file names; --protocol, "
         "--ca-file (a certificate authority trusted for FTPS besides the system's), "
         "--known-hosts (the SFTP known hosts file instead of ~/.ssh/known_hosts) and --key "
         "(an SFTP private key to log in with instead of the password) replace the file's "
         "settings for this run; a CA, known hosts or key file that the tournament file names "
         "is used only once confirmed for that file on this computer: --use-file-paths "
         "confirms them (and VELK's Post to Web asks); an encrypted key's passphrase comes "
         "from VELK_KEY_PASSPHRASE or the prompt; --accept-new-host-key trusts an SFTP server "
         "whose host key is not known yet and adds the key to the known hosts file"},
    {.name = "watch",
     .arguments = "FOLDER FILE",
     .options = "[--post] [--round-from-name] [--once] [--settle SECONDS] [--refresh SECONDS] "
                "[--style-sheet] [post's connection options]",
     .minWords = 2,
     .maxWords = kAnyWords,
     .handler = watchCommand,
     .summary = "import room files into FILE as the rooms write them",
     .description =
         "follow FOLDER and its subfolders: every room file (.qbj) that appears or changes is "
         "imported into the tournament file FILE as import games does, once its size and time "
         "have held for 2 seconds (--settle), and FILE is saved after each; names that match "
         "no team or player are never guessed: the file waits, listed, until the name is "
         "mapped; --round-from-name takes the round of a file that names none from its name "
         "or packet. A record beside FILE (FILE.rooms) says which files became which games: "
         "an unchanged file is skipped, a changed one replaces its games. With --post the web "
         "report set is posted after each import with the file's FTP settings (and post's "
         "options and password), only the pages whose bytes changed (a list beside FILE, "
         "FILE.posted, says what the server has); a failed post is tried again later and "
         "never holds up the imports; --refresh makes the pages reload themselves every so "
         "many seconds. Prints a line for each thing that happens and stops on Ctrl+C or "
         "SIGTERM; --once imports what the folder holds now (and posts) and exits, with 0 "
         "only when every file was imported or skipped as already there"},
    {.name = "--help",
     .maxWords = kAnyWords,
     .handler = listCommandsCommand,
     .summary = "show this help",
     .alias = "-h"},
    {.name = "help",
     .arguments = "[COMMAND]",
     .maxWords = 2,
     .handler = helpCommand,
     .summary = "show the whole help of COMMAND",
     .description = "show the whole help of COMMAND, a command's name or its name and "
                    "sub-command (help import qbj): its usage and what it does; without "
                    "COMMAND, the list of every command"},
};

} // namespace

// The table is a constant with static storage, so the span and the addresses of its rows stay
// valid for the whole run and callers may keep them. Nobody has to free or copy a row.
std::span<const CliCommand> cliCommands() {
    // The array converts to a span that carries its own length, so a new row reaches callers
    // without a count to update elsewhere.
    return kCommands;
}

// Compares exact spellings, upper and lower case being different, and looks at the name alone: a
// true result for import still leaves open which of the import rows is meant. That second question
// belongs to namesSubCommand.
bool namesCommand(const CliCommand& row, std::string_view word) {
    // An alias stands for the name only in a row without a sub-command. So -h names the --help
    // row, while roundrobin, which belongs to a sub-command of schedule, is no command by itself.
    // The test for an empty alias matters because an empty argument would otherwise equal the
    // empty alias of check and select that row.
    return word == row.name || (row.sub.empty() && !row.alias.empty() && word == row.alias);
}

// Tests one word against the alternatives of a single row without looking at the row's name, so
// callers check namesCommand first: games, for one, is a sub-command word under import, export and
// print alike.
bool namesSubCommand(const CliCommand& row, std::string_view word) {
    // A row without a sub-command matches no word here. Without this return, -h would pass as a
    // sub-command of --help through the alias test below, and an empty word would equal the single
    // empty piece that the loop finds in an empty sub.
    if (row.sub.empty()) return false;
    // The alias is a whole word of its own and is not split at bars. Most rows have none, and the
    // test for that keeps an empty second argument, as in import "", from matching them.
    if (!row.alias.empty() && word == row.alias) return true;
    // Walks the alternatives from left to right without copying any text; rest is a view of what
    // has not been compared yet. For round-robin|swiss|random and the word swiss, the first pass
    // compares round-robin, the second compares swiss and returns true. The loop has no condition
    // of its own and ends only through the returns inside it.
    for (std::string_view rest = row.sub;;) {
        // Gives the length of the first remaining piece, 11 for round-robin|swiss|random, or npos
        // when rest is the last or only piece.
        const size_t bar = rest.find('|');
        // With npos as the length, substr takes everything that is left, so the last piece needs
        // no case of its own. Whole pieces are compared: gen matches neither half of gen1|gen2,
        // and neither does the full text gen1|gen2 typed as one word.
        if (rest.substr(0, bar) == word) return true;
        // This has to come before the step below: npos + 1 wraps round to 0, so nothing would be
        // removed and the loop would compare the last piece for ever.
        if (bar == std::string_view::npos) return false;
        // Drops the compared piece together with its bar. After round-robin, 12 characters go and
        // rest becomes swiss|random.
        rest.remove_prefix(bar + 1);
    }
}

// Picks the row by at most two words and ignores how many others follow, so a row comes back even
// when the count lies outside its minWords and maxWords; that check is left to the caller. The
// words stay as typed: schedule roundrobin finds the round-robin row, but args[1] still reads
// roundrobin.
const CliCommand* commandFor(const std::vector<std::string>& args) {
    // An empty command line names no row, and args[0] below may be read only once this is ruled
    // out.
    if (args.empty()) return nullptr;
    // The first fitting row wins. In the present table no name and sub-command word fit two rows,
    // so the order matters only for listings; a new row that repeated a pair already taken would
    // never be reached from here.
    for (const CliCommand& row : kCommands) {
        // A different name only skips this row, since rows with the wanted name may come much
        // later, as schedule phase does after the first schedule row.
        if (!namesCommand(row, args[0])) continue;
        // A name without sub-commands is settled by the first word alone, and what follows is an
        // argument: in help import the word import is left for the handler. This is why rows of
        // one name must agree on having a sub-command; a row without one would hide every later
        // row of its name.
        if (row.sub.empty()) return &row;
        // The size is tested first because args[1] does not exist for a bare import. When the
        // second word does not fit, the scan goes on: import games passes the gen1|gen2 and qbj
        // rows before its own.
        if (args.size() >= 2 && namesSubCommand(row, args[1])) return &row;
    }
    // Reached for an unknown name, and also for a known name whose sub-command is absent or
    // unknown. The caller can tell these apart with commandsNamed, which still gives rows in the
    // second case.
    return nullptr;
}

// Answers for a name alone, where commandFor would need the sub-command too. For import it gives
// the rows gen1|gen2, qbj, games and rosters, in that order; for -h it gives the --help row,
// because namesCommand accepts a name's alias.
std::vector<const CliCommand*> commandsNamed(std::string_view name) {
    // Holds pointers into the table, not copies, so the rows stay valid after the vector is gone.
    std::vector<const CliCommand*> rows;
    // The scan runs through the whole table and does not stop at the first row of another name, or
    // the import rows after merge would be lost.
    for (const CliCommand& row : kCommands)
        if (namesCommand(row, name)) rows.push_back(&row);
    // A sub-command word or its alias, such as swiss or roundrobin, gives an empty vector, as does
    // an empty name.
    return rows;
}

} // namespace velk
