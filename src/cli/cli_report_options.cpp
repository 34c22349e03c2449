/*
 * Reads the options that report-like commands share and applies them to a loaded tournament. Flags
 * are taken out of args first by the take functions; readReportOptions then refuses a word it does
 * not know, so a flag left in args would be reported as unknown. The options are read without a
 * tournament: chosenPhase resolves the phase name and applyReportOptions sets the rest once one is
 * loaded.
 */
#include "cli/cli_report_options.h"

#include "files/name_match.h"
#include "model/byte_text.h"
#include "model/number_text.h"
#include "model/phases.h"

#include <algorithm>

#include <limits>
#include <ostream>
#include <string_view>

namespace velk {

bool takeFlagOption(std::vector<std::string>& args, const std::string& flag) {
    const auto end = std::remove(args.begin(), args.end(), flag);
    // Must be asked before the erase, which invalidates `end`. With {"report", "--x", "a", "--x"}
    // and the flag "--x", remove leaves `end` after "a", so the result is true and args becomes
    // {"report", "a"}.
    const bool found = end != args.end();
    args.erase(end, args.end());
    return found;
}

bool takeStyleSheetOption(std::vector<std::string>& args) {
    return takeFlagOption(args, kStyleSheetOption);
}

void chooseStyleSheet(Tournament& t, bool option, std::ostream& err) {
    const TourneyFormat& f = t.format;
    if (!f.useStyleSheet || f.styleSheetFile.empty()) return;
    if (option) {
        t.styleSheetChosen = f.styleSheetFile;
        return;
    }
    err << "The style sheet '" << quotedText(f.styleSheetFile)
        << "' that the file names is not copied; add " << kStyleSheetOption
        << " to copy it.\n";
}

namespace {

// Stands for "not a number" in the calls of readInt, so this one value cannot be a round.
constexpr int32_t kBad = std::numeric_limits<int32_t>::min();

} // namespace

bool readRoundRange(const std::string& text, int32_t& first, int32_t& last) {
    // "2-5" splits at 1 into 2 and 5; "-3-4" splits at 2 into -3 and 4. A lone "-3" has no dash
    // after its sign and is refused, as is empty text.
    const size_t dash = text.find('-', 1); // a leading '-' is MIN's sign
    if (dash == std::string::npos) return false;
    first = readInt(std::string_view(text).substr(0, dash), kBad);
    last = readInt(std::string_view(text).substr(dash + 1), kBad);
    // first and last are overwritten even when the result is false, so a caller must not use them
    // then.
    return first != kBad && last != kBad;
}

std::optional<int32_t> chosenPhase(const std::optional<std::string>& name, const Tournament& t,
                                   const std::string& command, std::ostream& err) {
    // kAllGames is a valid answer; a failure is nullopt, and callers have to keep the two apart.
    if (!name) return kAllGames;
    const NameMatch phase = matchRecordName(t.phases, *name);
    if (phase.found()) return phase.index;
    err << "velk-cli " << command << ": ";
    if (phase.ambiguous())
        err << ambiguousNameText("phase", *name,
                                 {phase.first + 1, t.phases[size_t(phase.first)].name},
                                 {phase.second + 1, t.phases[size_t(phase.second)].name},
                                 "the tournament")
            << ".\n";
    else
        err << "the tournament has no phase named '" << quotedText(*name) << "'.\n";
    return std::nullopt;
}

std::optional<int32_t> chosenPool(const Phase& phase, const std::string& name,
                                  const std::string& command, std::ostream& err) {
    const NameMatch pool = matchRecordName(phase.pools, name);
    // A name without a match passes here as -1 and nothing is said; the caller must test for it
    // before using the index.
    if (!pool.ambiguous()) return pool.index;
    // Pools are shown, and so numbered, by their positions.
    const PhasePool& first = phase.pools[size_t(pool.first)];
    const PhasePool& second = phase.pools[size_t(pool.second)];
    err << "velk-cli " << command << ": "
        << ambiguousNameText("pool", name, {first.position, first.name},
                             {second.position, second.name},
                             "phase '" + quotedText(phase.name) + "'")
        << ".\n";
    return std::nullopt;
}

bool readReportOptions(const std::vector<std::string>& args, size_t first,
                       const std::string& command, ReportOptions& options, std::ostream& err) {
    for (size_t i = first; i < args.size(); ++i) {
        if (args[i] == "--gets-negs") {
            options.getsNegs = true;
        } else if (args[i] == "--rounds") {
            options.rounds = true;
            if (i + 1 >= args.size() ||
                !readRoundRange(args[i + 1], options.roundsMin, options.roundsMax)) {
                err << "velk-cli " << command
                    << ": --rounds needs a range of rounds such as 2-5.\n";
                return false;
            }
            ++i;
        } else if (args[i] == "--phase") {
            if (i + 1 >= args.size()) {
                err << "velk-cli " << command << ": --phase needs the name of a phase.\n";
                return false;
            }
            // The next word is the name whatever it looks like, so a phase called "--rounds" can
            // be chosen.
            options.phaseName = args[++i];
        } else {
            err << "velk-cli " << command << ": unknown option '" << args[i] << "'.\n";
            return false;
        }
    }
    return true;
}

// Options only override: without --rounds or --gets-negs the settings of the tournament file
// stand. The phase name is not applied here, as it belongs to no format setting.
void applyReportOptions(const ReportOptions& options, TourneyFormat& format) {
    if (options.rounds) {
        format.allRounds = 0;
        format.roundsMin = options.roundsMin;
        format.roundsMax = options.roundsMax;
    }
    if (options.getsNegs) format.showGetsNegs = 1;
}

} // namespace velk
