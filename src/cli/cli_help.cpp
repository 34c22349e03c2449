#include "cli/cli_help.h"

#include <ostream>

namespace velk {

namespace {

// The width the help is wrapped to.
constexpr size_t kWidth = 80;
// The column of the summaries in the list, and the indent of a usage's further lines there
// and in a command's help.
constexpr size_t kSummaryColumn = 19;
constexpr size_t kUsageIndent = 11;
// The command lines as the usage after an error shows them, and the indent of their further
// lines.
constexpr std::string_view kUsageLead = "Usage: velk-cli ";
constexpr std::string_view kNextUsageLead = "       velk-cli ";
constexpr size_t kErrorUsageIndent = 18;

// Appends text to `to` as lines of at most kWidth characters where its words allow: the first
// line after `lead`, the others after `indent` spaces. A bracketed option ("[--rooms N]")
// stays on one line.
void appendWrapped(std::string& to, std::string lead, size_t indent, std::string_view text) {
    std::string line = std::move(lead);
    bool first = true;
    size_t depth = 0;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size()) {
            if (text[i] == '[') ++depth;
            if (text[i] == ']' && depth > 0) --depth;
            if (text[i] != ' ' || depth > 0) continue;
        }
        const std::string_view word = text.substr(start, i - start);
        start = i + 1;
        if (word.empty()) continue;
        if (!first && line.size() + 1 + word.size() > kWidth) {
            to += line + "\n";
            line.assign(indent, ' ');
        } else if (!first) {
            line += ' ';
        }
        line += word;
        first = false;
    }
    to += line + "\n";
}

// A form's command line: name, sub-command, arguments and options.
std::string usageText(const CliCommand& row, std::string_view options) {
    std::string text(row.name);
    for (const std::string_view part : {row.sub, row.arguments, options})
        if (!part.empty()) text.append(" ").append(part);
    return text;
}

// The row's usage, its first form after `lead` and a second one after `nextLead`, their
// further lines after `indent` spaces.
std::string usageLines(const CliCommand& row, const std::string& lead, const std::string& nextLead,
                       size_t indent) {
    std::string lines;
    appendWrapped(lines, lead, indent, usageText(row, row.options));
    if (!row.otherOptions.empty())
        appendWrapped(lines, nextLead, indent, usageText(row, row.otherOptions));
    return lines;
}

// The row args name, or every row of its name when its sub-command is none of theirs.
std::vector<const CliCommand*> rowsFor(const std::vector<std::string>& args) {
    if (const CliCommand* row = commandFor(args)) return {row};
    return args.empty() ? std::vector<const CliCommand*>{} : commandsNamed(args[0]);
}

} // namespace

std::string commandList() {
    std::string text = "Usage: velk-cli COMMAND [ARGUMENTS]\n\nCommands:\n";
    for (const CliCommand& row : cliCommands()) {
        std::string usage = usageLines(row, "  ", "  ", kUsageIndent);
        usage.pop_back(); // the summary follows on the usage's line when there is room
        const bool shortUsage =
            usage.find('\n') == std::string::npos && usage.size() + 2 <= kSummaryColumn;
        if (shortUsage) {
            usage.resize(kSummaryColumn, ' ');
        } else {
            text += usage + "\n";
            usage.assign(kSummaryColumn, ' ');
        }
        appendWrapped(text, usage, kSummaryColumn, row.summary);
    }
    text += "\nAn OUT of - writes the tournament or QBJ file to the standard output.\n";
    return text;
}

std::string commandHelp(std::span<const CliCommand* const> rows) {
    std::string text;
    for (const CliCommand* row : rows) {
        if (!text.empty()) text += "\n";
        text += usageLines(*row, "velk-cli ", "velk-cli ", kUsageIndent);
        appendWrapped(text, "    ", 4, row->description.empty() ? row->summary : row->description);
    }
    return text;
}

std::string commandUsage(const std::vector<std::string>& args) {
    const std::vector<const CliCommand*> rows = rowsFor(args);
    if (rows.empty()) return commandList();
    std::string text;
    for (const CliCommand* row : rows)
        text += usageLines(*row, std::string(text.empty() ? kUsageLead : kNextUsageLead),
                           std::string(kNextUsageLead), kErrorUsageIndent);
    return text + "See 'velk-cli help " + std::string(rows.front()->name) + "'.\n";
}

int wrongArguments(const std::vector<std::string>& args, std::ostream& err) {
    const std::vector<const CliCommand*> rows = rowsFor(args);
    if (rows.empty()) {
        err << commandList();
        return 2;
    }
    err << "velk-cli " << rows.front()->name << ": " << rows.front()->wrongArguments << ".\n\n"
        << commandUsage(args);
    return 2;
}

int listCommandsCommand(const std::vector<std::string>&, std::ostream& out, std::ostream&) {
    out << commandList();
    return 0;
}

int helpCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() == 1) return listCommandsCommand(args, out, err);
    std::vector<const CliCommand*> rows = commandsNamed(args[1]);
    if (rows.empty()) {
        err << "velk-cli help: unknown command '" << args[1] << "'.\n\n" << commandList();
        return 2;
    }
    if (args.size() == 3) {
        const std::vector<std::string> named(args.begin() + 1, args.end());
        const CliCommand* row = commandFor(named);
        if (!row || row->sub.empty()) {
            err << "velk-cli help: " << rows.front()->name << " has no sub-command '" << args[2]
                << "'.\n\n"
                << commandUsage({args[1]});
            return 2;
        }
        rows = {row};
    }
    out << commandHelp(rows);
    return 0;
}

} // namespace velk
