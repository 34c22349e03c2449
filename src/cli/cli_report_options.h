// The report settings that the tournament file does not hold, as velk-cli's report and print
// commands take them: --rounds MIN-MAX, --gets-negs and --phase NAME.
#pragma once

#include "model/tournament.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace velk {

struct ReportOptions {
    bool rounds = false;
    int32_t roundsMin = 0;
    int32_t roundsMax = 0;
    bool getsNegs = false;
    std::optional<std::string> phaseName; // --phase NAME; none: all games
};

// "MIN-MAX" as two whole numbers (MIN may be negative); false when it is not.
bool readRoundRange(const std::string& text, int32_t& first, int32_t& last);

// The phase a --phase option names (kAllGames without one), matched as files/name_match.h
// matches names; on a name no phase has, or one that could be either of two, says so on err,
// naming the command, and returns nullopt.
std::optional<int32_t> chosenPhase(const std::optional<std::string>& name, const Tournament& t,
                                   const std::string& command, std::ostream& err);

// The pool of the phase that `name` stands for, -1 when none has that name; on a name that
// could be either of two pools, says so on err, naming the command, and returns nullopt.
std::optional<int32_t> chosenPool(const Phase& phase, const std::string& name,
                                  const std::string& command, std::ostream& err);

// Reads args[first..] into options; on a bad option says so on err, naming the command
// ("velk-cli report: ..."), and returns false.
bool readReportOptions(const std::vector<std::string>& args, size_t first,
                       const std::string& command, ReportOptions& options, std::ostream& err);

// Sets the tournament's report settings as the options ask.
void applyReportOptions(const ReportOptions& options, TourneyFormat& format);

// The option that lets report and post copy the style sheet a tournament file names: a file
// of this machine that a file from elsewhere must not have copied into the report (and
// uploaded) unasked. Removes "--style-sheet" from args; true when it was there.
inline constexpr const char* kStyleSheetOption = "--style-sheet";
bool takeStyleSheetOption(std::vector<std::string>& args);

// Removes every `flag` (an option without a value) from args; true when it was there.
bool takeFlagOption(std::vector<std::string>& args, const std::string& flag);

// With the option the style sheet counts as chosen; without it, says on err that the style
// sheet the file names is not copied, when there is one to copy.
void chooseStyleSheet(Tournament& t, bool option, std::ostream& err);

} // namespace velk
