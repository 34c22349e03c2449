// The paths that the director confirmed on this machine for one tournament file: a file from
// elsewhere may name a path (a private key, a known hosts file), and VELK uses it only once
// the director has said yes to it for that file. The confirmations are kept in VELK's own
// data folder, one a line: what the path is for, the tournament file and the path, between
// tabs.
#pragma once

#include "model/status.h"

#include <string>
#include <vector>

namespace velk {

struct ConfirmedPath {
    std::string setting;    // what the path is for: "key", "known-hosts", "ca"
    std::string tournament; // the tournament file, as an absolute path
    std::string path;       // the path it names, as the file writes it
    bool operator==(const ConfirmedPath&) const = default;
};

// VELK's data folder of this user when no window system names one: $XDG_DATA_HOME/VELK/VELK,
// else ~/.local/share/VELK/VELK (where the desktop program keeps its own data too); on
// Windows %APPDATA%\VELK\VELK. Empty when none is known. (Defined in file_system_*.cpp.)
std::string defaultDataFolder();

// The tournament file as the confirmations name it: absolute, its links followed.
std::string confirmedPathsKey(const std::string& tournamentFile);

// The confirmations kept in `dataFolder`; none when there are none or the file cannot be read
// (nothing is then confirmed, which is safe).
std::vector<ConfirmedPath> readConfirmedPaths(const std::string& dataFolder);

// Adds `confirmed` to those kept in `dataFolder` (making the folder when missing); one already
// kept is not added twice. A confirmation whose texts hold a tab or a line break cannot be
// kept and is left out.
Status addConfirmedPaths(const std::string& dataFolder,
                         const std::vector<ConfirmedPath>& confirmed);

} // namespace velk
