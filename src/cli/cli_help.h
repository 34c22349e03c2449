// velk-cli's help, made from the command table: the list of every command
// (`velk-cli --help`), the whole help of one command (`velk-cli help COMMAND`) and the usage
// said after a usage error.
#pragma once

#include "cli/cli_commands.h"

#include <iosfwd>
#include <span>
#include <string>
#include <vector>

namespace velk {

// Every row's usage and summary, in table order.
std::string commandList();

// Each row's usage and its whole help, a blank line between rows.
std::string commandHelp(std::span<const CliCommand* const> rows);

// The usage lines of the row that args name, or of every row of its name when its
// sub-command is none of theirs, and where to find the whole help.
std::string commandUsage(const std::vector<std::string>& args);

// Says on err that the command args name got wrong arguments ("velk-cli NAME: wrong
// arguments."), followed by its usage; returns the exit code of a usage error, 2.
int wrongArguments(const std::vector<std::string>& args, std::ostream& err);

// --help: the list of every command.
int listCommandsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// help [COMMAND [SUB]]: the whole help of a command, or the list without one.
int helpCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace velk
