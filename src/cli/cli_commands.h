// Every command of velk-cli as data: its name and sub-command, the arguments and options its
// usage shows, how many words it takes, its help and its handler. Dispatch, the argument
// count checks, `velk-cli --help`, `velk-cli help COMMAND` and the usage printed after a
// usage error are all made from this one table. A new command is one new row.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velk {

// A command's handler: the whole command line (args[0] the command's name) and the two
// streams; returns the exit code.
using CliHandler = int (*)(const std::vector<std::string>& args, std::ostream& out,
                           std::ostream& err);

// A word count without an upper limit.
inline constexpr size_t kAnyWords = std::numeric_limits<size_t>::max();

struct CliCommand {
    std::string_view name; // "import"
    // The sub-command words the row takes after the name, '|' between them ("gen1|gen2");
    // empty for a command without one. Rows of one name either all have one or none does.
    std::string_view sub = {};
    std::string_view arguments = {}; // as the usage shows them: "FILE OUT"
    std::string_view options = {};   // "[--round N] [--replace]"
    // The words after the name and sub-command that dispatch lets through to the handler;
    // the handler refuses what a count alone cannot tell (an unknown option, say).
    size_t minWords = 0;
    size_t maxWords = 0;
    CliHandler handler = nullptr;
    std::string_view summary = {};     // one line of the command list
    std::string_view description = {}; // the whole help; empty: the summary says it all
    // The options of the command's second form, a usage line of its own; empty for none.
    std::string_view otherOptions = {};
    // A spelling the row also takes but does not show: of the sub-command when there is one
    // ("roundrobin", the older spelling), else of the name ("-h").
    std::string_view alias = {};
    // What a wrong count of words is called in the error.
    std::string_view wrongArguments = "wrong arguments";
};

// The rows in the order `velk-cli --help` lists them.
std::span<const CliCommand> cliCommands();

// Whether `word` is the row's name, or its sub-command (one of its words or its alias).
bool namesCommand(const CliCommand& row, std::string_view word);
bool namesSubCommand(const CliCommand& row, std::string_view word);

// The row a command line names by its first words; nullptr when none does.
const CliCommand* commandFor(const std::vector<std::string>& args);

// The rows of one command name, in table order; empty for a name no row has.
std::vector<const CliCommand*> commandsNamed(std::string_view name);

} // namespace velk
