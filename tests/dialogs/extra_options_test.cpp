/*
 * Drives the settings dialog without a screen and checks what it shows, what OK stores and which
 * services it calls. A test either fills a TExtraOptions and looks at its elements, or hands run a
 * script that clicks and types in the form while editSettings has it open. The fixture starts from
 * settings with many values changed, so a control that is not wired up shows. The tournament and
 * the recorded service calls live as long as one test, so loops over cases must reset what the
 * case before left behind.
 */
#include "dialogs/extra_options.h"
#include "dialogs/extra_options_controls.h"
#include "scripted_services.h"

#include <gtest/gtest.h>

namespace velk::testing {
namespace {

using Strings = std::vector<std::string>;
using ui::Form;

// Settings that differ from the start values wherever they can.
TourneyFormat variedSettings() {
    TourneyFormat f;
    f.tournamentName = "Spring Open";
    f.useDivisions = 1;
    f.autoSaveMinutes = 7;
    f.gamesPlayedTotal = 5;
    f.allRounds = 0;
    f.roundsMin = 2;
    f.roundsMax = 9;
    f.ftpHost = "ftp.example.org";
    f.ftpUser = "director";
    f.ftpPassword = "secret";
    // These two must equal ftpHost and ftpUser above. If they differed, the password would belong
    // to another login, and the tests that expect OK to keep it would not hold.
    f.ftpPasswordHost = "ftp.example.org"; // typed for this login
    f.ftpPasswordUser = "director";
    f.ftpDirectory = "stats";
    f.ftpBaseName = "spring";
    f.ftpAlwaysSlash = 0;
    f.includeTeamStandings = 0;
    f.includeRoundReports = 1;
    f.useStyleSheet = 1;
    f.scoreboardFile = "_scores.html";
    f.styleSheetFile = "house.css";
    f.britishStyle = 1;
    f.showGetsNegs = 1;
    f.standingsSort = kSortRecordPpth;
    f.sortPlayersByPPTUH = 1;
    f.warnRepeatedPlayer = 1;
    f.warnNegativeTossUpsHeard = 1;
    f.swissRepeatAvoidance = 0;
    f.swissRankByPPTUH = 0;
    f.roundRobinNoRoomLimit = 0;
    f.roundRobinRooms = 3;
    f.randomNoRoomLimit = 0;
    f.randomRooms = 4;
    f.randomRounds = 6;
    return f;
}

class ExtraOptionsTest : public ::testing::Test {
  protected:
    ExtraOptionsTest() { t.format = variedSettings(); }
    // Queues the script first, because editSettings opens the dialog and finishes with it before
    // it returns. The result is true when the dialog ended with OK and false when it was cancelled
    // or closed.
    bool run(ScriptedServices::DialogScript script, int page = kPageGeneral) {
        services.dialogScripts.push_back(std::move(script));
        return editSettings(t, services, page);
    }

    Tournament t;
    ScriptedServices services;
};

TEST_F(ExtraOptionsTest, EveryControlShowsItsSetting) {
    TExtraOptions dialog;
    dialog.fill(t, kPageWarnings);
    EXPECT_EQ(dialog.caption(), "Settings");
    // The page index counts from zero in the order of the items below, so Warnings is 4.
    EXPECT_EQ(dialog.element("PageControl1").selectedIndex(), 4);
    EXPECT_EQ(dialog.element("PageControl1").items(),
              (Strings{"General", "FTP", "Reports", "Sorting", "Warnings", "Scheduling"}));
    // Several rows are derived and not copied from one field. AutoSave is ticked because the
    // minutes are not zero. A flag shown by two radios ticks one of them: swissRankByPPTUH at 0
    // leaves SwissTUH empty and ticks SwissPPG, and roundRobinNoRoomLimit at 0 ticks RRLimit. The
    // sort criterion kSortRecordPpth ticks RT and leaves RP empty.
    const struct {
        const char* name;
        const char* text; // null: a check box or radio, ticked as given
        bool ticked;
    } cases[] = {
        {"Divisions", nullptr, true},
        {"AutoSave", nullptr, true},
        {"AutoSaveMin", "7", false},
        {"GPTotal", "5", false},
        {"TourneyName", "Spring Open", false},
        {"AllRounds", nullptr, false},
        {"SelectedRounds", nullptr, true},
        {"RoundsMin", "2", false},
        {"RoundsMax", "9", false},
        {"HostAddress", "ftp.example.org", false},
        {"UserName", "director", false},
        {"Password", "secret", false},
        {"Directory", "stats", false},
        {"BaseName", "spring", false},
        {"Paths", nullptr, false},
        {"TeamStandings", nullptr, false},
        {"IndividualStandings", nullptr, true},
        {"RoundReports", nullptr, true},
        {"StyleSheet", nullptr, true},
        {"Edit1", "_standings.html", false},
        {"Edit3", "_scores.html", false},
        {"Edit7", "_statkey.html", false},
        {"Edit8", "house.css", false},
        {"BritishStyle", nullptr, true},
        {"GetNeg", nullptr, true},
        {"RP", nullptr, false},
        {"RT", nullptr, true},
        {"TUHSort", nullptr, true},
        {"Warning1", nullptr, false},
        {"Warning2", nullptr, true},
        {"Warning7", nullptr, true},
        {"RepeatBox", nullptr, false},
        {"SwissTUH", nullptr, false},
        {"SwissPPG", nullptr, true},
        {"RRNoLimit", nullptr, false},
        {"RRLimit", nullptr, true},
        {"RRRooms", "3", false},
        {"RandomLimit", nullptr, true},
        {"RandomRooms", "4", false},
        {"RandomRounds", "6", false},
    };
    for (const auto& c : cases) {
        if (c.text) {
            EXPECT_EQ(dialog.element(c.name).text(), c.text) << c.name;
        } else {
            EXPECT_EQ(dialog.element(c.name).checked(), c.ticked) << c.name;
        }
    }
    EXPECT_EQ(dialog.element("Password").passwordChar(), '*');
    EXPECT_EQ(dialog.element("SelectedRounds").caption(), "Rounds" + std::string(20, ' ') + "to");
    EXPECT_EQ(dialog.element("Warning3").caption(),
              "Individual and Bonus Scores Do Not Equal Total");
    EXPECT_EQ(dialog.element("RHT").caption(), "Record, Head-to-Head, PPTH");
    EXPECT_EQ(dialog.element("WarningSheet").caption(), "Warnings");
}

TEST_F(ExtraOptionsTest, AutoSaveOffShowsTenMinutes) {
    // Zero minutes is how the settings store auto-save being off. The field then shows 10, the
    // same number that OK stores for a ticked box whose minutes cannot be used.
    t.format.autoSaveMinutes = 0;
    TExtraOptions dialog;
    dialog.fill(t, kPageGeneral);
    EXPECT_FALSE(dialog.element("AutoSave").checked());
    EXPECT_EQ(dialog.element("AutoSaveMin").text(), "10");
}

TEST_F(ExtraOptionsTest, OkWithoutChangesKeepsEverySetting) {
    EXPECT_TRUE(run([](Form& f) { f.click("BitBtn2"); }));
    EXPECT_EQ(t.format, variedSettings());
    // The interval is in milliseconds: 7 minutes * 60 * 1000 = 420000. OK sets the timer even when
    // nothing was changed, interval first and then the switch. The exact list also shows that no
    // window was closed or opened.
    EXPECT_EQ(services.calls, (Strings{"setAutoSaveInterval 420000", "setAutoSaveEnabled 1"}));
}

TEST_F(ExtraOptionsTest, CancelOrClosingChangesNothing) {
    // With windows open, a changed divisions setting would lead to window calls if it were
    // applied, so the empty call list at the end means something.
    services.openWindows = 3;
    EXPECT_FALSE(run([](Form& f) {
        f.click("Divisions");
        f.click("AutoSave");
        f.type("TourneyName", "Other");
        f.click("BitBtn1");
    }));
    // No script is queued for this call, so nothing presses OK. That stands for closing the
    // dialog.
    EXPECT_FALSE(editSettings(t, services, kPageFtp));
    EXPECT_EQ(t.format, variedSettings());
    EXPECT_TRUE(services.calls.empty());
}

TEST_F(ExtraOptionsTest, OkWritesEveryControlBack) {
    EXPECT_TRUE(run([](Form& f) {
        f.type("TourneyName", "Fall Open");
        f.type("GPTotal", "-2"); // no lower bound
        f.click("AllRounds");
        // Not a number, so the lower round reads as its fallback 1. The rooms field further down
        // gets "many" and falls back to 0.
        f.type("RoundsMin", "x");
        f.type("RoundsMax", "4");
        f.type("HostAddress", "h");
        f.type("Password", "p");
        f.click("Paths");
        f.click("TeamStandings");
        f.type("Edit6", "_r.html");
        f.click("GetNeg");
        // The sort radios share one setting: choosing RM replaces the RT that was ticked, and OK
        // stores kSortRecordMargin.
        f.click("RM");
        f.click("TUHSort");
        f.click("Warning1");
        f.click("Warning7");
        f.click("RepeatBox");
        f.click("SwissTUH");
        f.click("RRNoLimit");
        f.type("RRRooms", "many");
        f.type("RandomRounds", "8");
        f.click("BitBtn2");
    }));
    // Starts from the same settings as the dialog and lists only what the script changes. The
    // comparison at the end covers the whole struct, so a control that writes into the wrong field
    // fails here too.
    TourneyFormat expected = variedSettings();
    expected.tournamentName = "Fall Open";
    expected.gamesPlayedTotal = -2;
    expected.allRounds = 1;
    expected.roundsMin = 1;
    expected.roundsMax = 4;
    expected.ftpHost = "h";
    expected.ftpPassword = "p";
    // Typing a password ties it to the host and user in the form at OK. The host is now "h"; the
    // user was not touched, so ftpPasswordUser stays "director".
    expected.ftpPasswordHost = "h";
    expected.ftpAlwaysSlash = 1;
    expected.includeTeamStandings = 1;
    expected.roundReportFile = "_r.html";
    expected.showGetsNegs = 0;
    expected.standingsSort = kSortRecordMargin;
    expected.sortPlayersByPPTUH = 0;
    expected.warnRepeatedTeam = 1;
    expected.warnNegativeTossUpsHeard = 0;
    expected.swissRepeatAvoidance = 1;
    expected.swissRankByPPTUH = 1;
    expected.roundRobinNoRoomLimit = 1;
    expected.roundRobinRooms = 0;
    expected.randomRounds = 8;
    EXPECT_EQ(t.format, expected);
}

// The protocol list shows the tournament's protocol; the warning about plain FTP shows only
// while FTP is chosen, and OK keeps the protocol and the files of the secure ones.
TEST_F(ExtraOptionsTest, TheProtocolAndItsFilesAndThePlainFtpWarning) {
    const struct {
        int32_t protocol;
        bool warned;
    } shown[] = {{kProtocolSftp, false}, {kProtocolFtps, false}, {kProtocolFtp, true}};
    for (const auto& c : shown) {
        t.format.postingProtocol = c.protocol;
        TExtraOptions dialog;
        dialog.fill(t, kPageFtp);
        // The protocol constants double as positions in the list, so the order of the entries must
        // follow their values.
        EXPECT_EQ(dialog.element("Protocol").selectedIndex(), c.protocol);
        EXPECT_EQ(dialog.element("Protocol").items().size(), 3u);
        EXPECT_EQ(dialog.element("PlainFtpWarning").visible(), c.warned) << c.protocol;
    }
    EXPECT_NE(std::string(settings::kPlainFtpWarning).find("unencrypted"), std::string::npos);

    // The loop above left plain FTP set. Starting from SFTP means that the warning seen below
    // comes from the pick and not from the fill.
    t.format.postingProtocol = kProtocolSftp;
    bool warnedWhileOpen = false;
    EXPECT_TRUE(run(
        [&](Form& f) {
            f.pick("Protocol", kProtocolFtp);
            // Must be read between the two picks, since the next one leaves FTP and the warning
            // goes with it. The result is kept outside the script because the form is only at hand
            // while the script runs.
            warnedWhileOpen = f.element("PlainFtpWarning").visible();
            f.pick("Protocol", kProtocolFtps);
            f.type("CaFile", "/srv/ca.pem");
            f.type("KnownHosts", "hosts");
            f.type("KeyFile", "id_ed25519");
            f.click("BitBtn2");
        },
        kPageFtp));
    EXPECT_TRUE(warnedWhileOpen);
    EXPECT_EQ(t.format.postingProtocol, kProtocolFtps);
    EXPECT_EQ(t.format.ftpsCaFile, "/srv/ca.pem");
    // The SFTP files are stored although FTPS is the protocol chosen, so switching protocols does
    // not lose what was typed for another one.
    EXPECT_EQ(t.format.sftpKnownHostsFile, "hosts");
    EXPECT_EQ(t.format.sftpKeyFile, "id_ed25519");
}

// Each file setting of the FTP page has a button that picks the file with the open dialog,
// starting at the file set; a cancelled dialog leaves the setting as it was.
TEST_F(ExtraOptionsTest, TheConnectionFilesArePickedWithTheOpenDialog) {
    t.format.ftpsCaFile = "/srv/old-ca.pem";
    // One answer for each button, used in the order of the clicks. nullopt is a cancelled dialog,
    // here for the known hosts file.
    services.paths = {"/srv/ca.pem", std::nullopt, "/home/director/.ssh/id_ed25519"};
    EXPECT_TRUE(run(
        [](Form& f) {
            // Walks the dialog's own table of buttons. Its order must be CA certificate, known
            // hosts, private key, as the answers above and the titles below rely on it.
            for (const settings::FileChooserControl& c : settings::kFileChooserControls)
                f.click(c.button);
            f.click("BitBtn2");
        },
        kPageFtp));
    // Fatal on purpose: the loop below indexes three requests and would read past the end if there
    // were fewer.
    ASSERT_EQ(services.pathRequests.size(), 3u);
    const struct {
        const char* title;
        const char* initial;
    } asked[] = {{"CA Certificate File", "/srv/old-ca.pem"},
                 {"Known Hosts File", ""},
                 {"Private Key File", ""}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(services.pathRequests[i].kind, FileDialog::Open);
        EXPECT_EQ(services.pathRequests[i].title, asked[i].title);
        EXPECT_EQ(services.pathRequests[i].initialPath, asked[i].initial);
    }
    EXPECT_EQ(t.format.ftpsCaFile, "/srv/ca.pem");
    EXPECT_EQ(t.format.sftpKnownHostsFile, "");
    EXPECT_EQ(t.format.sftpKeyFile, "/home/director/.ssh/id_ed25519");
    // What the director picked is the director's own choice on this machine.
    EXPECT_EQ(t.postingPathsChosen,
              (PostingPaths{"/srv/ca.pem", "", "/home/director/.ssh/id_ed25519"}));
}

// A path the file named and the director left as it was is not chosen by saying OK.
TEST_F(ExtraOptionsTest, APathLeftAsTheFileNamedItIsNotChosen) {
    t.format.sftpKnownHostsFile = "/home/director/.ssh/authorized_keys";
    t.format.sftpKeyFile = "/tmp/key";
    EXPECT_TRUE(run(
        [](Form& f) {
            // Only the key file is edited. The known hosts path stays as it was set above and goes
            // through OK untouched.
            f.type("KeyFile", "/home/director/.ssh/id_ed25519");
            f.click("BitBtn2");
        },
        kPageFtp));
    // The places are CA file, known hosts file and key file. An empty place means that the path
    // was not chosen here, even though the settings hold one for the known hosts.
    EXPECT_EQ(t.postingPathsChosen, (PostingPaths{"", "", "/home/director/.ssh/id_ed25519"}));
}

// OK with a file name that is not a plain file name says why and keeps the dialog open; the
// settings change only once every name is plain.
TEST_F(ExtraOptionsTest, FileNamesThatLeaveTheReportFolderAreRefused) {
    // The part that the messages share. The report file names must be a plain name, while a base
    // name may have folders in front and therefore only has to end in one.
    const std::string rule = "a plain file name: no folders ('/' or '\\'), not '.' or '..', no "
                             "control characters and no prefix such as 'http:'.";
    // The member pointer names the field that belongs to the control, so one loop can check fields
    // of different pages. In the Edit2 case the name holds a real escape character, and the
    // message must show it as the visible text \x1B.
    const struct {
        const char* control;
        std::string TourneyFormat::*setting;
        const char* value;
        std::string message;
    } cases[] = {
        {"Edit1", &TourneyFormat::teamStandingsFile, "/some/folder/victim.txt",
         "The Team Standings file name '/some/folder/victim.txt' must be " + rule},
        {"Edit3", &TourneyFormat::scoreboardFile, "../victim/victim2.txt",
         "The Scoreboard file name '../victim/victim2.txt' must be " + rule},
        {"Edit7", &TourneyFormat::statKeyFile, "javascript:alert(document.domain)//",
         "The Stat Key file name 'javascript:alert(document.domain)//' must be " + rule},
        {"Edit5", &TourneyFormat::individualDetailFile, "..", "The Individual Detail file name '..' must be " + rule},
        {"Edit2", &TourneyFormat::individualStandingsFile, "a\x1b[2J.html", "The Individual Standings file name 'a\\x1B[2J.html' must be " + rule},
        {"BaseName", &TourneyFormat::ftpBaseName, "C:\\Web\\..", "The Base File Name 'C:\\Web\\..' must end in " + rule},
        {"BaseName", &TourneyFormat::ftpBaseName, "web/", "The Base File Name 'web/' must end in " + rule},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        // The settings and messages outlive a case, so both go back to a known state; otherwise
        // the "fine" of the case before would still be set.
        t.format = variedSettings();
        services.messages.clear();
        bool stayedOpen = false;
        EXPECT_TRUE(run([&](Form& f) {
            f.type(c.control, c.value);
            f.click("BitBtn2");
            // Read between the two OK clicks: the first one is refused and leaves the form open,
            // so the same script can correct the name and finish with the second.
            stayedOpen = !f.closed();
            f.type(c.control, "fine");
            f.click("BitBtn2");
        }));
        EXPECT_TRUE(stayedOpen);
        // Exactly one message for the two OK clicks, so the corrected name raised none.
        EXPECT_EQ(services.messages, (std::vector<ScriptedServices::Message>{{c.message, "Error"}}));
        TourneyFormat expected = variedSettings();
        // The dot binds tighter than .*, so this reads as expected.*(c.setting) and sets the field
        // named by the case.
        expected.*c.setting = "fine";
        EXPECT_EQ(t.format, expected);
    }
    // A base name with folders of either kind of system is fine when it ends in a file name.
    EXPECT_TRUE(run([](Form& f) {
        // The last part after a backslash is "spring", a plain name. In the refused cases above
        // the last part was ".." or, after "web/", empty.
        f.type("BaseName", "C:\\Web\\spring");
        f.click("BitBtn2");
    }));
    EXPECT_EQ(t.format.ftpBaseName, "C:\\Web\\spring");
}

// The password belongs to the host and user it was typed for.
TEST_F(ExtraOptionsTest, APasswordIsKeptOnlyForItsLogin) {
    const struct {
        const char* host;
        const char* user;
        const char* password; // nullptr: not typed
        std::string kept;
    } cases[] = {
        {"ftp.example.org", "director", nullptr, "secret"},
        {"evil.example.com", "director", nullptr, ""},
        {"ftp.example.org", "someone", nullptr, ""},
        {"evil.example.com", "director", "typed", "typed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.host) + " " + c.user);
        // Each case starts from the password "secret" held for director at ftp.example.org.
        // Without the reset, a case that drops the password would leave nothing for the next one
        // to keep.
        t.format = variedSettings();
        EXPECT_TRUE(run([&](Form& f) {
            // Both fields are typed in each case, even with the text they already hold. The first
            // case shows that this does not count as a new login, since the host and user are
            // compared and not the act of typing.
            f.type("HostAddress", c.host);
            f.type("UserName", c.user);
            if (c.password) f.type("Password", c.password);
            f.click("BitBtn2");
        }));
        EXPECT_EQ(t.format.ftpPassword, c.kept);
    }
    // Typed for the new login, it stays with that login.
    EXPECT_TRUE(run([](Form& f) { f.click("BitBtn2"); }));
    EXPECT_EQ(t.format.ftpPassword, "typed");
    EXPECT_EQ(t.format.ftpPasswordHost, "evil.example.com");
}

// A style sheet path typed in the dialog is the user's choice; one only shown is not.
TEST_F(ExtraOptionsTest, ATypedStyleSheetIsChosen) {
    // The dialog shows "house.css" from the settings. OK stores it again, but passing through the
    // dialog does not make it the user's choice.
    EXPECT_TRUE(run([](Form& f) { f.click("BitBtn2"); }));
    EXPECT_FALSE(t.styleSheetIsChosen());
    EXPECT_TRUE(run([](Form& f) {
        f.type("Edit8", "/home/director/house.css");
        f.click("BitBtn2");
    }));
    EXPECT_TRUE(t.styleSheetIsChosen());
    EXPECT_EQ(t.styleSheetChosen, "/home/director/house.css");
}

TEST_F(ExtraOptionsTest, NumbersThatAreNoNumbersReadAsTheirFallbacks) {
    EXPECT_TRUE(run([](Form& f) {
        for (const char* name :
             {"GPTotal", "RoundsMin", "RoundsMax", "RRRooms", "RandomRooms", "RandomRounds"})
            f.type(name, "?");
        f.click("BitBtn2");
    }));
    // The fallbacks differ by field: 4 games, 1 for either end of the round range, and 0 for the
    // rooms and the random rounds.
    EXPECT_EQ(t.format.gamesPlayedTotal, 4);
    EXPECT_EQ(t.format.roundsMin, 1);
    EXPECT_EQ(t.format.roundsMax, 1);
    EXPECT_EQ(t.format.roundRobinRooms, 0);
    EXPECT_EQ(t.format.randomRooms, 0);
    EXPECT_EQ(t.format.randomRounds, 0);
}

TEST_F(ExtraOptionsTest, AutoSaveSetsTheTimer) {
    // A ticked box stores the minutes and sets the interval to minutes * 60000, so 5 gives 300000.
    // Zero, a negative number and text fall back to 10 minutes. The largest 32-bit value gives
    // 128849018820000, which fits only if the product is worked out in 64 bits. An unticked box
    // stores 0 and switches the timer off without setting an interval, whatever the field says.
    const struct {
        bool checked;
        const char* minutes;
        int32_t stored;
        Strings calls;
    } cases[] = {
        {true, "5", 5, {"setAutoSaveInterval 300000", "setAutoSaveEnabled 1"}},
        {true, "0", 10, {"setAutoSaveInterval 600000", "setAutoSaveEnabled 1"}},
        {true, "-3", 10, {"setAutoSaveInterval 600000", "setAutoSaveEnabled 1"}},
        {true, "soon", 10, {"setAutoSaveInterval 600000", "setAutoSaveEnabled 1"}},
        {true,
         "2147483647",
         2147483647,
         {"setAutoSaveInterval 128849018820000", "setAutoSaveEnabled 1"}},
        {false, "5", 0, {"setAutoSaveEnabled 0"}},
    };
    for (const auto& c : cases) {
        services.calls.clear();
        EXPECT_TRUE(run([&](Form& f) {
            // The tick carries over from the case before, so click only when it differs; a plain
            // click would toggle it the wrong way.
            if (f.element("AutoSave").checked() != c.checked) f.click("AutoSave");
            f.type("AutoSaveMin", c.minutes);
            f.click("BitBtn2");
        }));
        EXPECT_EQ(t.format.autoSaveMinutes, c.stored) << c.minutes;
        EXPECT_EQ(services.calls, c.calls) << c.minutes;
    }
}

TEST_F(ExtraOptionsTest, TheDivisionsSwitchRebuildsOpenWindows) {
    // The child windows are rebuilt only if some are open. Switching divisions on (0 to 1) also
    // opens DivisionsEntry, while switching them off opens the other two alone. With no window
    // open the setting still changes, but no window call is made.
    const struct {
        int openWindows;
        int32_t before;
        Strings windowCalls;
    } cases[] = {
        {3,
         0,
         {"closeChildWindows", "openChildWindow GameEntry", "openChildWindow RosterEntry",
          "openChildWindow DivisionsEntry"}},
        {3, 1, {"closeChildWindows", "openChildWindow GameEntry", "openChildWindow RosterEntry"}},
        {0, 0, {}},
    };
    for (const auto& c : cases) {
        t.format.useDivisions = c.before;
        // The script toggles AutoSave and needs it ticked at the start. The case before stored 0,
        // so without this line the second pass would switch the timer on.
        t.format.autoSaveMinutes = 7;
        services.openWindows = c.openWindows;
        services.calls.clear();
        EXPECT_TRUE(run([](Form& f) {
            f.click("Divisions");
            f.click("AutoSave"); // off: the timer call comes after the windows
            f.click("BitBtn2");
        }));
        EXPECT_EQ(t.format.useDivisions, 1 - c.before);
        Strings expected = c.windowCalls;
        expected.push_back("setAutoSaveEnabled 0");
        EXPECT_EQ(services.calls, expected);
    }
}

TEST_F(ExtraOptionsTest, AnUnchangedSwitchLeavesTheWindowsAlone) {
    services.openWindows = 2;
    EXPECT_TRUE(run([](Form& f) { f.click("BitBtn2"); }));
    EXPECT_EQ(services.openWindows, 2);
}

TEST_F(ExtraOptionsTest, ASortCriterionOutsideTheRangeChecksNoRadioAndIsKept) {
    // 0 matches none of the seven radios. With no radio ticked OK has no choice to store, so it
    // keeps the old value and does not turn it into some default.
    t.format.standingsSort = 0;
    TExtraOptions dialog;
    dialog.fill(t, kPageSorting);
    for (const char* radio : {"RP", "RHP", "RS", "RT", "RHT", "RB", "RM"})
        EXPECT_FALSE(dialog.element(radio).checked()) << radio;
    EXPECT_TRUE(run([](Form& f) { f.click("BitBtn2"); }, kPageSorting));
    EXPECT_EQ(t.format.standingsSort, 0);
    EXPECT_TRUE(run([](Form& f) {
        f.click("RHP");
        f.click("BitBtn2");
    }));
    EXPECT_EQ(t.format.standingsSort, kSortRecordHeadToHeadPpg);
}

} // namespace
} // namespace velk::testing
