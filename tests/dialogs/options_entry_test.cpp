/*
 * Checks the dialog that sets up a tournament's basic options, which opens with fixed choices
 * instead of the tournament's current ones. The fixture prepares a tournament that differs from
 * those choices, run plays a script against editTournamentOptions, and the tests compare what OK
 * stored, what it reset and what it left alone. A cancelled or closed dialog has to leave the
 * tournament as it was.
 */
#include "dialogs/options_entry.h"
#include "scripted_services.h"

#include <gtest/gtest.h>

namespace velk::testing {
namespace {

using ui::Form;

// Each test gets its own tournament and services, so a test that opens the dialog several times
// works on the state left by its earlier openings.
class OptionsEntryTest : public ::testing::Test {
  protected:
    OptionsEntryTest() {
        // A tournament already set up differently from the dialog's initial state.
        t.questionValues = {20, 10, -5, 0};
        // These values fall into two groups: those that OK overwrites or resets, such as the games
        // total of 5, and those that it must keep, such as the name, the scoreboard flag and the
        // host.
        TourneyFormat& f = t.format;
        f.tournamentName = "Open";
        f.bonusesTracked = 1;
        f.bonusMode = kBonusBouncebacks;
        f.gamesPlayedTotal = 5;
        f.sortPlayersByPPTUH = 1;
        f.roundsMin = 3;
        f.roundsMax = 6;
        f.includeRoundReports = 1;
        f.includeScoreboard = 0;
        f.standingsSort = kSortRecordMargin;
        f.ftpHost = "ftp.example.org";
        t.teams = {{"Alpha"}};
        // One game is present so that the test of OK can show that applying the options does not
        // discard games.
        t.games.emplace_back();
    }
    // Queues the script first, since editTournamentOptions shows the dialog and returns only once
    // it is closed; the result is true for OK and false otherwise.
    bool run(ScriptedServices::DialogScript script) {
        services.dialogScripts.push_back(std::move(script));
        return editTournamentOptions(t, services);
    }

    Tournament t;
    ScriptedServices services;
};

TEST_F(OptionsEntryTest, AlwaysOpensWithTheSameChoices) {
    // Built without a tournament, so the choices below come from the dialog alone.
    TOptionsEntry dialog;
    EXPECT_EQ(dialog.caption(), "Options");
    EXPECT_EQ(dialog.element("Label1").caption(), "Tournament Options");
    // As a rule of the table, a row with a text compares the text and a row with null compares the
    // tick.
    const struct {
        const char* name;
        bool checked;
        const char* text;
    } cases[] = {
        {"CB1", true, nullptr},          {"Edit1", false, "15"},
        {"CB2", true, nullptr},          {"Edit2", false, "10"},
        {"CB3", true, nullptr},          {"Edit3", false, "-5"},
        {"CB4", false, nullptr},         {"Edit4", false, ""},
        {"TUHeard", true, nullptr},      {"PowNeg", true, nullptr},
        {"Sixty", false, nullptr},       {"Divisions", false, nullptr},
        {"Automatic", true, nullptr},    {"Manual", false, nullptr},
        {"None", false, nullptr},        {"Combo", false, nullptr},
        {"Bouncebacks", false, nullptr}, {"AutoBounce", false, nullptr},
    };
    for (const auto& c : cases) {
        if (c.text) {
            EXPECT_EQ(dialog.element(c.name).text(), c.text) << c.name;
        } else {
            EXPECT_EQ(dialog.element(c.name).checked(), c.checked) << c.name;
        }
    }
    EXPECT_EQ(dialog.element("Combo").caption(), "Manual Hrd, Auto Pts");
    EXPECT_EQ(dialog.element("AutoBounce").caption(), "Semi-automatic Bouncebacks");
    EXPECT_EQ(dialog.element("Sixty").caption(), "Track Lightning Round Stats");
    // The buttons are the other way round from the settings dialog: here BitBtn1 is OK and BitBtn2
    // is Cancel.
    EXPECT_EQ(dialog.element("BitBtn1").caption(), "OK");
    EXPECT_EQ(dialog.element("BitBtn2").caption(), "Cancel");
}

TEST_F(OptionsEntryTest, OkAppliesTheChoicesAndResetsTheRest) {
    EXPECT_TRUE(run([](Form& f) {
        f.click("CB2"); // unchecked: the value is 0 whatever the edit holds
        f.click("Sixty");
        f.click("PowNeg");
        f.click("Divisions");
        f.click("BitBtn1");
    }));
    // The old values 20, 10, -5, 0 are replaced by the dialog's own: 15 from the first edit, 0 for
    // the unticked second, -5 from the third and 0 for the fourth, which starts unticked.
    EXPECT_EQ(t.questionValues, (std::array<int32_t, 4>{15, 0, -5, 0}));
    const TourneyFormat& f = t.format;
    EXPECT_EQ(f.bonusesTracked, 1);
    EXPECT_EQ(f.bonusMode, kBonusAutomatic);
    EXPECT_EQ(f.trackLightning, 1);
    EXPECT_EQ(f.trackPowerNeg, 0);
    EXPECT_EQ(f.trackTossUpsHeard, 1);
    EXPECT_EQ(f.useDivisions, 1);
    EXPECT_EQ(f.sortPlayersByPPTUH, 0);
    // Each of the seven warnings is a 0 or 1 flag, so a sum of 7 means that all of them are
    // switched on.
    EXPECT_EQ(f.warnRepeatedTeam + f.warnRepeatedPlayer + f.warnScoreMismatch +
                  f.warnGamesPlayedExceed + f.warnPointsPerBonus + f.warnBonusWithoutHeard +
                  f.warnNegativeTossUpsHeard,
              7);
    // These go back to fixed values although the dialog has no control for them: the total from 5
    // to 4, the rounds from 3 and 6 to 1 and 1, and the round reports from 1 to 0.
    EXPECT_EQ(f.gamesPlayedTotal, 4);
    EXPECT_EQ(f.allRounds, 1);
    EXPECT_EQ(f.roundsMin, 1);
    EXPECT_EQ(f.roundsMax, 1);
    EXPECT_EQ(f.includeRoundReports, 0);
    // Untouched.
    EXPECT_EQ(f.tournamentName, "Open");
    EXPECT_EQ(f.includeScoreboard, 0);
    EXPECT_EQ(f.standingsSort, kSortRecordMargin);
    EXPECT_EQ(f.ftpHost, "ftp.example.org");
    EXPECT_EQ(t.games.size(), 1u);
    EXPECT_EQ(services.modalCaptions, (std::vector<std::string>{"Options"}));
}

TEST_F(OptionsEntryTest, EachBonusChoice) {
    // None and Manual both store mode 0, so code that needs to tell them apart has to look at
    // bonusesTracked as well.
    const struct {
        const char* radio;
        int32_t tracked, mode;
    } cases[] = {
        {"Automatic", 1, 1}, {"Manual", 1, 0},      {"None", 0, 0},
        {"Combo", 1, 2},     {"Bouncebacks", 1, 3}, {"AutoBounce", 1, 4},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(run([&](Form& f) {
            // A fatal assertion only leaves this lambda, not the test; OK is then never pressed,
            // and the check on run fails too.
            ASSERT_TRUE(f.click(c.radio));
            f.click("BitBtn1");
        }));
        EXPECT_EQ(t.format.bonusesTracked, c.tracked) << c.radio;
        EXPECT_EQ(t.format.bonusMode, c.mode) << c.radio;
    }
}

// Edit2 is left alone and keeps the 10 it opened with. The fourth box must be ticked for its 30 to
// count, as an unticked box stores 0 whatever its edit holds.
TEST_F(OptionsEntryTest, TypedValues) {
    EXPECT_TRUE(run([](Form& f) {
        f.type("Edit1", "20");
        f.type("Edit3", "x"); // no number: 0
        f.click("CB4");
        f.type("Edit4", "30");
        f.click("BitBtn1");
    }));
    EXPECT_EQ(t.questionValues, (std::array<int32_t, 4>{20, 10, 0, 30}));
}

TEST_F(OptionsEntryTest, CancelOrClosingChangesNothing) {
    // A full copy taken before the first opening, so both ways of leaving the dialog are held
    // against the same state.
    const Tournament before = t;
    EXPECT_FALSE(run([](Form& f) {
        f.click("None");
        f.click("BitBtn2");
    }));
    EXPECT_FALSE(editTournamentOptions(t, services)); // closed without a button
    EXPECT_EQ(t.format, before.format);
    EXPECT_EQ(t.questionValues, before.questionValues);
}

} // namespace
} // namespace velk::testing
