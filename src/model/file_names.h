// The file name settings that a tournament file carries and VELK joins to folders: the eight
// page file names, each added to the base path of a report, and the base file name of Post
// to Web, whose last part names the local files and the uploads. A tournament file may come
// from anyone, so each of them must stay a plain file name in the report's folder: no folder
// of its own, no "..", no control character, and no "name:" prefix that would turn a link
// of the navigation bar into a "javascript:" address. A page set may be written or opened on
// Windows whichever system made the settings, so each name must also be one that Windows can
// hold: no device name and no dot or space at its end (Windows drops those, and the link then
// names another file).
#pragma once

#include "model/tournament.h"

#include <string>
#include <string_view>
#include <vector>

namespace velk {

// Whether name can follow a base path as a page file name (the empty name too: the page is
// then the base path itself).
bool isPlainFileName(std::string_view name);

// Whether Windows takes name for a device rather than a file: CON, PRN, AUX, NUL, COM1 to COM9,
// LPT1 to LPT9, CONIN$ and CONOUT$, in any case and also with an extension ("nul.txt") or
// spaces before it ("con .html").
bool isWindowsDeviceName(std::string_view name);

// Whether an FTP base name is empty (not set yet) or ends in a plain file name, not empty,
// after its last '/' or '\' (a path typed on either kind of system), and holds no control
// character anywhere.
bool isPlainBaseName(std::string_view baseName);

struct FileNameSetting {
    const char* label; // as the settings dialog names the setting
    std::string TourneyFormat::*value;
};

inline constexpr FileNameSetting kFileNameSettings[] = {
    {"Team Standings file name", &TourneyFormat::teamStandingsFile},
    {"Final Standings file name", &TourneyFormat::finalStandingsFile},
    {"Individual Standings file name", &TourneyFormat::individualStandingsFile},
    {"Scoreboard file name", &TourneyFormat::scoreboardFile},
    {"Team Detail file name", &TourneyFormat::teamDetailFile},
    {"Individual Detail file name", &TourneyFormat::individualDetailFile},
    {"Round Reports file name", &TourneyFormat::roundReportFile},
    {"Stat Key file name", &TourneyFormat::statKeyFile},
    {"Base File Name", &TourneyFormat::ftpBaseName},
};

// Whether the setting's value keeps to its rule.
bool isPlainSetting(const FileNameSetting& setting, std::string_view value);

// What the settings dialog says when it refuses a value.
std::string plainFileNameMessage(const FileNameSetting& setting, std::string_view value);

// Each setting that breaks its rule set back to its default, with a message a line each
// naming the setting, the value refused and the default used: what Open reports of a file.
std::vector<std::string> replaceUnplainFileNames(TourneyFormat& f);

} // namespace velk
