// The full web report: up to eight linked pages and a copy of the style sheet, all named
// after one base path, and the message that tells the user how it went.
#pragma once

#include "model/phases.h"
#include "model/tournament.h"

#include <string>
#include <vector>

namespace velk {

struct FailedFile {
    std::string path;
    std::string reason;
};

struct ReportSetResult {
    std::vector<std::string> writtenFiles; // in the order they were written
    std::vector<FailedFile> failedFiles;
    bool ok() const { return failedFiles.empty(); }
};

// Writes the pages whose switches are on, each to basePath followed by its file name setting,
// and, with the style sheet switch on, copies the style sheet to basePath + "_style.css" when
// the user chose it on this machine (Tournament::styleSheetIsChosen).
// With a phase (an index into the tournament's phases) the pages cover the phase's games, the
// team standings page holds one table per pool, and the titles name the phase; kAllGames
// reports every game.
// The games are listed by round; the tournament's game list keeps its order, and
// gameSortByRound is 1 afterwards. A file that could not be written is in the result with
// the reason; the other files are written all the same.
ReportSetResult writeReportSet(Tournament& t, const std::string& basePath,
                               int32_t phase = kAllGames);

// The message box that ends the Full Web Report command.
struct ReportMessage {
    std::string text;
    std::string caption;
};
inline constexpr const char* kReportDoneText = "Report has been generated";
inline constexpr const char* kReportDoneCaption = "Completed";
inline constexpr const char* kReportErrorCaption = "Error";

// "Report has been generated" when every file was written, otherwise an error that names
// each file that failed and why.
ReportMessage reportSetMessage(const ReportSetResult& result);

} // namespace velk
