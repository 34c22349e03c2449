/*
 * Checks the table of commands against what the program does with it: dispatch, usage errors and
 * help. Most tests walk every row of the table and build the expected command line or text from
 * the row's own fields, so a new row is covered without a new case. A few messages are also
 * spelled out in full, to pin the exact layout that the table-driven checks ignore. The helpers
 * turn a row into its usage line, its sub-command words and a command line with a chosen number of
 * words.
 */
#include "cli/cli_commands.h"
#include "cli/cli_help.h"
#include "cli_capture.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace velk {
namespace {

using testing::CliRun;
const auto run = testing::captureCli;

// The text with every run of white space one space: help is compared as it reads, whatever
// its lines.
std::string words(std::string_view text) {
    // Reading with >> skips white space of any length, line breaks included, so "a\n    b" becomes
    // "a b". Usage and help can then be searched without knowing where their lines were broken.
    std::istringstream in{std::string(text)};
    std::string word, joined;
    while (in >> word)
        joined += (joined.empty() ? "" : " ") + word;
    return joined;
}

// A row's command line as its usage shows it (with the options of its second form).
std::string usageOf(const CliCommand& row, bool otherForm = false) {
    std::string text(row.name);
    // Empty parts are skipped so that no double space appears. The second form shares the name,
    // sub-command and arguments with the first and differs in its options alone.
    for (const std::string_view part :
         {row.sub, row.arguments, otherForm ? row.otherOptions : row.options})
        if (!part.empty()) text += " " + std::string(part);
    return text;
}

// The words the row takes in its sub-command's place: each of its sub-command's, its alias.
std::vector<std::string> subWords(const CliCommand& row) {
    std::vector<std::string> subs;
    std::istringstream in{std::string(row.sub)};
    // A sub-command field may hold several words: "gen1|gen2" gives gen1 and gen2. An empty field
    // gives none, since the first getline already fails.
    for (std::string word; std::getline(in, word, '|');)
        subs.push_back(word);
    // An alias counts here only if the row has a sub-command; in a row without one it stands for
    // the command name itself, which the dispatch test checks separately.
    if (!row.sub.empty() && !row.alias.empty()) subs.emplace_back(row.alias);
    return subs;
}

// The row's name and sub-command word followed by `count` placeholder words.
std::vector<std::string> commandLine(const CliCommand& row, const std::string& sub, size_t count) {
    std::vector<std::string> args{std::string(row.name)};
    // An empty sub-command is left out rather than passed as an empty word, which would count as
    // an argument.
    if (!sub.empty()) args.push_back(sub);
    for (size_t i = 0; i < count; ++i)
        args.push_back("/nonexistent/word" + std::to_string(i));
    return args;
}

// Each command line a row claims must lead back to that row, and no two rows may claim the same
// one.
TEST(CliCommands, EveryRowIsReachableByDispatch) {
    std::set<std::string> seen;
    for (const CliCommand& row : cliCommands()) {
        // Asserted rather than expected: a row without a handler ends the test here.
        ASSERT_NE(row.handler, nullptr) << row.name;
        EXPECT_LE(row.minWords, row.maxWords) << row.name;
        // Dispatch tells the rows of one name apart by their sub-commands.
        for (const CliCommand* other : commandsNamed(row.name))
            EXPECT_EQ(other->sub.empty(), row.sub.empty()) << row.name;
        std::vector<std::string> subs = subWords(row);
        // A row without sub-commands gets one empty entry, so the loop below still runs once for
        // it.
        if (subs.empty()) subs.push_back("");
        for (const std::string& sub : subs) {
            // The insert reports false if the pair of name and word is already in the set, which
            // catches two rows sharing a word as well as an alias that repeats a sub-command.
            EXPECT_TRUE(seen.insert(std::string(row.name) + " " + sub).second)
                << row.name << " " << sub << " is in two rows";
            // Addresses are compared, so dispatch has to return the table's own row and not a copy
            // with equal fields. The smallest allowed number of words is used, to keep the line
            // valid.
            EXPECT_EQ(commandFor(commandLine(row, sub, row.minWords)), &row)
                << row.name << " " << sub;
        }
        if (row.sub.empty() && !row.alias.empty()) {
            EXPECT_EQ(commandFor({std::string(row.alias)}), &row) << row.alias;
        }
    }
}

TEST(CliCommands, AWrongCountOfWordsPrintsTheRowsUsage) {
    for (const CliCommand& row : cliCommands()) {
        // One sub-command word is enough here, as all words of a row lead to the same row.
        const std::string sub = subWords(row).empty() ? "" : subWords(row).front();
        // One word too few and one too many: a row that takes exactly 2 words is tried with 1 and
        // 3. A minimum of 0 has no count below it, and a row open to any number has none above.
        std::vector<size_t> counts;
        if (row.minWords > 0) counts.push_back(row.minWords - 1);
        if (row.maxWords != kAnyWords) counts.push_back(row.maxWords + 1);
        for (const size_t count : counts) {
            const CliRun r = run(commandLine(row, sub, count));
            EXPECT_EQ(r.code, 2) << row.name << " " << count;
            EXPECT_EQ(r.out, "");
            // The wording belongs to the row, so check complains of a wrong number of arguments
            // where import says wrong arguments.
            const std::string said =
                "velk-cli " + std::string(row.name) + ": " + std::string(row.wrongArguments) + ".";
            EXPECT_EQ(r.err.substr(0, said.size()), said);
            EXPECT_NE(words(r.err).find("Usage: velk-cli " + usageOf(row)), std::string::npos)
                << r.err;
        }
    }

    // Exactly: the message of today, the usage, where the whole help is.
    EXPECT_EQ(run({"check"}).err, "velk-cli check: wrong number of arguments.\n\n"
                                  "Usage: velk-cli check FILE\n"
                                  "See 'velk-cli help check'.\n");
    EXPECT_EQ(run({"import", "gen1", "f"}).err, "velk-cli import: wrong arguments.\n\n"
                                                "Usage: velk-cli import gen1|gen2 FILE OUT\n"
                                                "See 'velk-cli help import'.\n");
    // An option without its value counts as wrong arguments too. Both forms of the row are shown,
    // the second aligned under the first.
    EXPECT_EQ(run({"rule", "add", "f", "o", "p", "--to"}).err,
              "velk-cli rule: wrong arguments.\n\n"
              "Usage: velk-cli rule add FILE OUT PHASE --places A-B --to POOL\n"
              "       velk-cli rule add FILE OUT PHASE --wildcard N --place P --to POOL\n"
              "See 'velk-cli help rule'.\n");
}

// A sub-command none of the name's rows takes, and the usage errors the handlers find
// themselves, print the usage of the rows concerned.
TEST(CliCommands, UsageErrorsOfHandlersAndSubCommandsPrintTheirRows) {
    const struct {
        std::vector<std::string> args;
        std::string said;
        std::vector<std::string> usages; // (name, sub) of the rows shown, in order
    } cases[] = {
        {{"schedule", "weekly", "f"},
         "velk-cli schedule: wrong arguments.",
         {"schedule round-robin|swiss|random", "schedule phase"}},
        {{"export"},
         "velk-cli export: wrong arguments.",
         {"export qbj", "export games", "export teams|individuals",
          "export tossups|bonuses|categories"}},
        {{"game", "add", "f", "o", "A", "1", "B", "2"},
         "velk-cli game: --round needs the round the game was played in.",
         {"game add"}},
        {{"import", "games", "f", "o"},
         "velk-cli import games: name at least one match file.",
         {"import games"}},
        {{"rosters", "r.txt", "o.dat", "--div"}, "velk-cli rosters: wrong arguments.", {"rosters"}},
        {{"advance", "f", "o", "p", "--decide"}, "velk-cli advance: wrong arguments.", {"advance"}},
        {{"phase", "add", "f", "o", "--carryover"},
         "velk-cli phase: wrong arguments.",
         {"phase add"}},
        {{"post", "t.dat", "--protocol"}, "velk-cli post: --protocol needs a value.", {"post"}},
        {{"post", "a", "b"}, "velk-cli post: wrong arguments.", {"post"}},
    };
    for (const auto& c : cases) {
        const CliRun r = run(c.args);
        EXPECT_EQ(r.code, 2) << c.said;
        // The two extra characters are the end of the message line and the blank line before the
        // usage.
        EXPECT_EQ(r.err.substr(0, c.said.size() + 2), c.said + "\n\n");
        const std::string shown = words(r.err);
        size_t at = 0;
        // Goes through the whole table, not just the expected rows, so a usage that should not be
        // shown fails as well as one that is absent.
        for (const CliCommand& row : cliCommands()) {
            const std::string usage = usageOf(row);
            const bool wanted =
                std::find_if(c.usages.begin(), c.usages.end(), [&](const std::string& u) {
                    // The space after the listed text keeps it from matching a longer word with
                    // the same beginning; the equality covers a row whose usage has nothing more.
                    return usage.starts_with(u + " ") || usage == u;
                }) != c.usages.end();
            const size_t found = shown.find("velk-cli " + usage);
            EXPECT_EQ(found != std::string::npos, wanted) << c.said << ": " << usage;
            if (wanted && found != std::string::npos) {
                // Each usage must start no earlier than the one found before it, so the rows have
                // to be printed in the order of the table.
                EXPECT_GE(found, at) << usage; // in table order
                at = found;
            }
        }
        EXPECT_TRUE(r.err.ends_with("See 'velk-cli help " + c.args[0] + "'.\n")) << r.err;
    }
}

TEST(CliCommands, HelpListsEveryRowInOrder) {
    const CliRun help = run({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.err, "");
    for (const std::vector<std::string>& same : {std::vector<std::string>{"-h"}, {"help"}})
        EXPECT_EQ(run(same).out, help.out) << same[0];

    // Written out by hand because the table cannot vouch for its own order. Adding, removing or
    // moving a command means changing this list too.
    const std::vector<std::string> order = {
        "check",
        "save",
        "rosters",
        "import gen1|gen2",
        "merge",
        "import qbj",
        "import games",
        "import rosters",
        "export qbj",
        "export games",
        "export teams|individuals",
        "export tossups|bonuses|categories",
        "packets add",
        "print teams|individuals|games",
        "print final",
        "schedule round-robin|swiss|random",
        "game add",
        "report",
        "phases",
        "phase add",
        "pool add",
        "rule add",
        "advance",
        "format list",
        "format apply",
        "schedule phase",
        "post",
        "watch",
        "--help",
        "help",
    };
    std::vector<std::string> rows;
    for (const CliCommand& row : cliCommands())
        rows.push_back(std::string(row.name) + (row.sub.empty() ? "" : " ") + std::string(row.sub));
    EXPECT_EQ(rows, order);

    const std::string listed = words(help.out);
    size_t at = 0;
    for (const CliCommand& row : cliCommands()) {
        // The search starts at the previous row's position, which enforces the order. The trailing
        // space makes the usage end at a word boundary, so that it is not found as the beginning
        // of a longer word.
        const size_t found = listed.find(usageOf(row) + " ", at);
        ASSERT_NE(found, std::string::npos) << row.name << " " << row.sub;
        at = found;
        EXPECT_NE(listed.find(words(row.summary), at), std::string::npos) << row.summary;
        if (!row.otherOptions.empty()) {
            EXPECT_NE(listed.find(usageOf(row, true), at), std::string::npos) << row.name;
        }
    }

    // Each summary is one line of the list, and no line is wider than a terminal.
    std::istringstream lines(help.out);
    // Uses the raw output, since the joined text has lost its line breaks. The limit is 80
    // characters, counted without the newline.
    for (std::string line; std::getline(lines, line);)
        EXPECT_LE(line.size(), 80u) << line;
    for (const CliCommand& row : cliCommands())
        EXPECT_NE(help.out.find(std::string(row.summary) + "\n"), std::string::npos) << row.summary;
}

TEST(CliCommands, HelpOfACommandGivesTheWholeTextOfItsRows) {
    for (const CliCommand& row : cliCommands()) {
        // A row without a longer description is explained by its summary.
        const std::string text(row.description.empty() ? row.summary : row.description);
        const CliRun all = run({"help", std::string(row.name)});
        EXPECT_EQ(all.code, 0) << row.name;
        EXPECT_EQ(all.err, "");
        // The text follows the row's last form.
        const std::string last = usageOf(row, !row.otherOptions.empty());
        EXPECT_NE(words(all.out).find("velk-cli " + last + " " + words(text)), std::string::npos)
            << all.out;
        // With a sub-command, or its alias, help must give that row alone, exactly as commandHelp
        // renders it. Rows without sub-commands skip this loop.
        for (const std::string& sub : subWords(row)) {
            const CliRun one = run({"help", std::string(row.name), sub});
            EXPECT_EQ(one.code, 0) << row.name << " " << sub;
            const std::vector<const CliCommand*> only = {&row};
            EXPECT_EQ(one.out, commandHelp(only)) << row.name << " " << sub;
        }
    }
    // Every import row, and only those.
    const std::string imports = words(run({"help", "import"}).out);
    EXPECT_NE(imports.find("velk-cli import gen1|gen2 FILE OUT"), std::string::npos);
    EXPECT_NE(imports.find("velk-cli import rosters FILE OUT ROSTER.qbj"), std::string::npos);
    EXPECT_EQ(imports.find("export"), std::string::npos);
    EXPECT_EQ(run({"help", "import", "qbj"}).out,
              "velk-cli import qbj FILE.qbj OUT\n"
              "    import a QBJ (Quiz Bowl JSON) file and write it to OUT as a tournament file;\n"
              "    says which matches it left out and how many players it added to rosters\n");
}

// Everything goes to the error output and nothing to the standard output, even for an empty
// command line, which gets the bare list. An unknown name brings the list of commands, an unknown
// sub-command brings the usage of its command, and too many words after help bring the usage of
// help itself. The errors are compared whole.
TEST(CliCommands, UnknownCommandsExitWithTwo) {
    const std::string list = commandList();
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{}, list},
        {{"frobnicate"}, "velk-cli: unknown command 'frobnicate'.\n\n" + list},
        {{"help", "nosuch"}, "velk-cli help: unknown command 'nosuch'.\n\n" + list},
        {{"help", "import", "gen3"},
         "velk-cli help: import has no sub-command 'gen3'.\n\n" + commandUsage({"import"})},
        {{"help", "check", "FILE"},
         "velk-cli help: check has no sub-command 'FILE'.\n\n" + commandUsage({"check"})},
        {{"help", "import", "qbj", "more"},
         "velk-cli help: wrong arguments.\n\n" + commandUsage({"help"})},
    };
    for (const auto& c : cases) {
        const CliRun r = run(c.args);
        EXPECT_EQ(r.code, 2) << c.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err);
    }
}

} // namespace
} // namespace velk
