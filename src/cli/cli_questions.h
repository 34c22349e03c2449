// velk-cli's question statistics: the CSV exports of toss-ups, bonuses and categories, and the
// import of the reader apps' packet files into a tournament file.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace velk {

// The handlers of the command table's rows export tossups|bonuses|categories and packets add
// (see CliHandler).
int exportQuestionsCommand(const std::vector<std::string>& args, std::ostream& out,
                           std::ostream& err);
int packetsAddCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace velk
