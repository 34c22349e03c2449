// The controls of the settings dialog that map one to one onto a setting, as tables shared
// by building, filling and applying the dialog.
#pragma once

#include "model/tournament.h"

#include <string>

namespace velk::settings {

// A check box holding a 0/1 setting.
struct FlagControl {
    // Rows are brace lists without field names, so the order name, caption, page matters: strings
    // swapped by mistake would still compile.
    const char* name;
    const char* caption;
    // Names the page by text, such as WarningSheet or ScheduleSheet, not by a SettingsPage number,
    // so a row must spell it just as the other rows of that page do.
    const char* page;
    // A pointer to member: it says which field of a TourneyFormat to use and holds no value
    // itself, so the tables can be constant and serve whichever TourneyFormat is at hand, as in
    // format.*flag.
    int32_t TourneyFormat::*flag;
};

// An edit holding a text setting, under a label.
struct TextControl {
    // The label comes before the name here, the reverse of FlagControl, where the name is first.
    const char* label;
    const char* name;
    const char* page;
    std::string TourneyFormat::*text;
};

// A report page switch and its file-name edit.
struct ReportControl {
    const char* name;
    const char* caption;
    // Name of the edit that holds the file name. The numbers do not follow the rows:
    // FinalStandings is the second row but uses Edit9, so find an edit through its row and not by
    // counting.
    const char* edit;
    int32_t TourneyFormat::*flag;
    std::string TourneyFormat::*file;
};

// Two radio buttons for a 0/1 setting: the first checked for 1, the second for 0.
struct ChoiceControl {
    const char* group;
    const char* groupCaption;
    const char* page;
    // Name of the button checked for 1: RRNoLimit is checked when roundRobinNoRoomLimit is 1,
    // RRLimit when it is 0.
    const char* whenOn;
    const char* whenOnCaption;
    const char* whenOff;
    const char* whenOffCaption;
    int32_t TourneyFormat::*flag;
};

// An edit holding an integer setting; text that is no number reads as the fallback.
struct NumberControl {
    const char* name;
    int32_t TourneyFormat::*number;
    // Kept per row because the settings need different values: text such as "abc" gives 4 in
    // GPTotal, 1 in RoundsMin and 0 in RRRooms.
    int32_t fallback;
};

// The first row belongs to the General page and the other eight to FTP. CaFile, KnownHosts and
// KeyFile are named again in kFileChooserControls, so renaming one here means renaming it there
// too.
inline constexpr TextControl kTextControls[] = {
    {"Tournament Name", "TourneyName", "General", &TourneyFormat::tournamentName},
    {"Host Address", "HostAddress", "FTP", &TourneyFormat::ftpHost},
    {"User Name", "UserName", "FTP", &TourneyFormat::ftpUser},
    {"Password", "Password", "FTP", &TourneyFormat::ftpPassword},
    {"Directory", "Directory", "FTP", &TourneyFormat::ftpDirectory},
    {"Base File Name", "BaseName", "FTP", &TourneyFormat::ftpBaseName},
    {"CA Certificate File (FTPS)", "CaFile", "FTP", &TourneyFormat::ftpsCaFile},
    {"Known Hosts File (SFTP)", "KnownHosts", "FTP", &TourneyFormat::sftpKnownHostsFile},
    {"Private Key File (SFTP)", "KeyFile", "FTP", &TourneyFormat::sftpKeyFile},
};

// A file setting of the FTP page with a button beside it that picks the file.
struct FileChooserControl {
    const char* button;
    // Must equal the name of a row in kTextControls. This struct has no pointer to member, so the
    // setting behind the edit is known only through that row.
    const char* edit;
    const char* title; // of the file dialog
};

inline constexpr FileChooserControl kFileChooserControls[] = {
    {"CaFileBrowse", "CaFile", "CA Certificate File"},
    {"KnownHostsBrowse", "KnownHosts", "Known Hosts File"},
    {"KeyFileBrowse", "KeyFile", "Private Key File"},
};
inline constexpr const char* kBrowseCaption = "Browse...";

// The entries of the protocol list, in the order of the protocol numbers.
inline constexpr const char* kProtocolEntries[] = {
    "SFTP (encrypted, host key checked)",
    "FTPS (FTP with explicit TLS, certificate checked)",
    "FTP (unencrypted)",
};

// Shown beside the protocol list while plain FTP is chosen.
inline constexpr const char* kPlainFtpWarning =
    "Plain FTP sends the password and the pages unencrypted: anyone on the network can read "
    "them.";

// Switch and file name are two separate settings, so a page can be off and still have a file name.
// The last row is not a report: it uses the same shape for the style sheet, with useStyleSheet as
// its switch.
inline constexpr ReportControl kReportControls[] = {
    {"TeamStandings", "Include Team Standings", "Edit1", &TourneyFormat::includeTeamStandings,
     &TourneyFormat::teamStandingsFile},
    {"FinalStandings", "Include Final Standings (after the last phase)", "Edit9",
     &TourneyFormat::includeFinalStandings, &TourneyFormat::finalStandingsFile},
    {"IndividualStandings", "Include Individual Standings", "Edit2",
     &TourneyFormat::includeIndividualStandings, &TourneyFormat::individualStandingsFile},
    {"Scoreboard", "Include Scoreboard", "Edit3", &TourneyFormat::includeScoreboard,
     &TourneyFormat::scoreboardFile},
    {"TeamDetail", "Include Team Detail", "Edit4", &TourneyFormat::includeTeamDetail,
     &TourneyFormat::teamDetailFile},
    {"IndividualDetail", "Include Individual Detail", "Edit5",
     &TourneyFormat::includeIndividualDetail, &TourneyFormat::individualDetailFile},
    {"RoundReports", "Include Round Reports", "Edit6", &TourneyFormat::includeRoundReports,
     &TourneyFormat::roundReportFile},
    {"StatKey", "Include Stat Key", "Edit7", &TourneyFormat::includeStatKey,
     &TourneyFormat::statKeyFile},
    {"StyleSheet", "Use Style Sheet", "Edit8", &TourneyFormat::useStyleSheet,
     &TourneyFormat::styleSheetFile},
};

// Rows of five pages share this table, so the page field, not the position, tells where a check
// box belongs.
inline constexpr FlagControl kFlagControls[] = {
    {"Paths", "Always use '/' in paths", "FTP", &TourneyFormat::ftpAlwaysSlash},
    {"BritishStyle", "British-Style Reports", "Reports", &TourneyFormat::britishStyle},
    {"GetNeg", "Show Gets/Negs", "Reports", &TourneyFormat::showGetsNegs},
    {"QuestionPages", "Include Question Statistics (when games have buzzes)", "Reports",
     &TourneyFormat::includeQuestionPages},
    {"TUHSort", "Sort Players by Pts/TUH", "Sorting", &TourneyFormat::sortPlayersByPPTUH},
    {"Warning1", "Repeated Team", "WarningSheet", &TourneyFormat::warnRepeatedTeam},
    {"Warning2", "Repeated Player", "WarningSheet", &TourneyFormat::warnRepeatedPlayer},
    {"Warning3", "Individual and Bonus Scores Do Not Equal Total", "WarningSheet",
     &TourneyFormat::warnScoreMismatch},
    {"Warning4", "Individual Games Played Exceed Team Total", "WarningSheet",
     &TourneyFormat::warnGamesPlayedExceed},
    {"Warning5", "Points Per Bonus Not Between 0 and 30", "WarningSheet",
     &TourneyFormat::warnPointsPerBonus},
    {"Warning6", "Bonus Points Earned Without Being Heard", "WarningSheet",
     &TourneyFormat::warnBonusWithoutHeard},
    {"Warning7", "Toss-Ups Heard < 0", "WarningSheet", &TourneyFormat::warnNegativeTossUpsHeard},
    {"RepeatBox", "Repeat Avoidance", "ScheduleSheet", &TourneyFormat::swissRepeatAvoidance},
};

// Pairs of control name and caption. A choice among seven does not fit a 0/1 field, so these rows
// hold no pointer to member, and the link from a button to the sort setting has to be made outside
// the table.
inline constexpr const char* kSortRadios[][2] = {
    {"RP", "Record, PPG"},    {"RHP", "Record, Head-to-Head, PPG"},  {"RS", "Record, SS"},
    {"RT", "Record, PPTH"},   {"RHT", "Record, Head-to-Head, PPTH"}, {"RB", "Record, BC"},
    {"RM", "Record, Margin"},
};

// GroupBox4 and GroupBox5 have the same captions throughout and differ by control names and
// setting. In the rounds row and both room rows, 1 is the unrestricted choice; the figures that go
// with 0, such as RoundsMin or RRRooms, are settings of their own in kNumberControls.
inline constexpr ChoiceControl kChoiceControls[] = {
    {"GroupBox1", "Rounds Included in Reports", "General", "AllRounds", "All Rounds",
     "SelectedRounds", "Rounds                    to", &TourneyFormat::allRounds},
    {"GroupBox3", "Rank Within Group By", "ScheduleSheet", "SwissTUH", "Pts Per TUH", "SwissPPG",
     "Pts Per Game", &TourneyFormat::swissRankByPPTUH},
    {"GroupBox4", "Number of Rooms", "ScheduleSheet", "RRNoLimit", "As Many As Needed", "RRLimit",
     "Limit", &TourneyFormat::roundRobinNoRoomLimit},
    {"GroupBox5", "Number of Rooms", "ScheduleSheet", "RandomNoLimit", "As Many As Needed",
     "RandomLimit", "Limit", &TourneyFormat::randomNoRoomLimit},
};

// RoundsMin and RoundsMax both fall back to 1, so if neither can be read the range is round 1 to
// round 1.
inline constexpr NumberControl kNumberControls[] = {
    {"GPTotal", &TourneyFormat::gamesPlayedTotal, 4},
    {"RoundsMin", &TourneyFormat::roundsMin, 1},
    {"RoundsMax", &TourneyFormat::roundsMax, 1},
    {"RRRooms", &TourneyFormat::roundRobinRooms, 0},
    {"RandomRooms", &TourneyFormat::randomRooms, 0},
    {"RandomRounds", &TourneyFormat::randomRounds, 0},
};

} // namespace velk::settings
