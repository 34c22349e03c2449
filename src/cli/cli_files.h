// velk-cli's tournament file commands: checking and saving a file, and writing one made from
// a roster list, an older generation's file or a merge.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace velk {

// The handlers of the command table's rows check, save, rosters, import gen1|gen2 and merge (see
// CliHandler).
int checkCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int saveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int rostersCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int importOlderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int mergeCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace velk
