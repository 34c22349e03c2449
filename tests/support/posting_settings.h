// The tournament settings the Post to Web tests start from: every page and the style sheet
// switched on, base name "C:\Web\spring" and directory "www" with the slash rule, user
// "director", over plain FTP (the protocol of the loopback test server). Host and password are
// each test's own.
#pragma once

#include "model/tournament.h"
#include "synthetic_tournament.h"

#include <fstream>
#include <string>
#include <vector>

namespace velk::testing {

// The files such a post uploads, in upload order.
inline const std::vector<std::string> kSpringPostFiles = {
    "spring_standings.html",    "spring_individuals.html", "spring_games.html",
    "spring_teamdetail.html",   "spring_playerdetail.html", "spring_rounds.html",
    "spring_statkey.html",      "spring_style.css"};

// Sets those settings and writes the style sheet to styleSheetPath with the given bytes; the
// user chose that style sheet on this machine.
inline void setUpPosting(Tournament& t, const std::string& styleSheetPath,
                         const std::string& styleSheetBytes) {
    TourneyFormat& f = t.format;
    t.styleSheetChosen = styleSheetPath;
    f.postingProtocol = kProtocolFtp;
    f.ftpUser = "director";
    f.ftpDirectory = "www";
    f.ftpBaseName = "C:\\Web\\spring";
    f.ftpAlwaysSlash = 1;
    f.includeTeamStandings = f.includeIndividualStandings = f.includeScoreboard = 1;
    f.includeTeamDetail = f.includeIndividualDetail = f.includeRoundReports = 1;
    f.includeStatKey = 1;
    f.useStyleSheet = 1;
    f.styleSheetFile = styleSheetPath;
    std::ofstream(styleSheetPath, std::ios::binary) << styleSheetBytes;
}

// The CA, known hosts and key files the settings name, as the director chose them on this
// machine (typed in the settings dialog or on the command line).
inline void choosePostingPaths(Tournament& t) {
    const TourneyFormat& f = t.format;
    t.postingPathsChosen = {f.ftpsCaFile, f.sftpKnownHostsFile, f.sftpKeyFile};
}

// Six teams and twelve games with those settings, at ftp.example.org with the password
// "s3cret", the style sheet written to styleSheetPath.
inline Tournament springPosting(const std::string& styleSheetPath) {
    Tournament t = makeSyntheticTournament({6, 12, 4, kBonusAutomatic});
    setUpPosting(t, styleSheetPath, "body { color: navy; }\r\n");
    t.format.ftpHost = "ftp.example.org";
    t.format.ftpPassword = "s3cret";
    return t;
}

} // namespace velk::testing
