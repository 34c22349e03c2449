#include "shell/application.h"

#include "scripted_services.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

TEST(Application, StartUpPutsTheTournamentInItsStartState) {
    testing::ScriptedServices services;
    Application app(services, "/home/director/day");
    app.tournament().teams = {{"Leftover"}};
    app.tournament().format.gameSortByRound = 1;
    app.startUp();
    EXPECT_TRUE(app.tournament().teams.empty());
    EXPECT_EQ(app.tournament().format.gameSortByRound, 0);
    EXPECT_EQ(app.caption(), "VELK");
    EXPECT_EQ(services.captions.back(), "VELK");
    EXPECT_EQ(app.helpFilePath(), "/home/director/day/VELKHELP.HLP");
}

// Unmodified: the confirmation, never with the unsaved-data line. Modified (any change the
// file would hold, a game's content too): Save / Discard / Cancel, naming the tournament.
TEST(Application, CloseAsksToSaveOnlyAModifiedTournament) {
    testing::ScriptedServices services;
    Application app(services, "/");
    app.startUp();
    services.answers = {false, true};
    EXPECT_FALSE(app.confirmClose()); // Cancel keeps the program running
    EXPECT_TRUE(app.confirmClose());
    EXPECT_EQ(services.confirmations, (std::vector<bool>{false, false}));
    EXPECT_TRUE(services.saveQuestions.empty());

    app.tournament().games.emplace_back();
    app.markSaved();
    app.tournament().games[0].scoreA = 300;
    EXPECT_TRUE(app.isModified());
    services.saveChoices = {SaveChoice::Cancel, SaveChoice::Discard, SaveChoice::Save};
    EXPECT_FALSE(app.confirmClose());
    EXPECT_TRUE(app.confirmClose());
    EXPECT_FALSE(app.confirmClose()); // Save asks for a name, and the dialog was cancelled
    EXPECT_EQ(services.confirmations.size(), 2u);
    ASSERT_EQ(services.saveQuestions.size(), 3u);
    EXPECT_EQ(services.saveQuestions[0].text, "Untitled");
    EXPECT_EQ(services.pathRequests.size(), 1u);

    // Changed back by hand: unmodified again.
    app.tournament().games[0].scoreA = -1;
    EXPECT_FALSE(app.isModified());
}

TEST(Application, TheCaptionShowsTheFileAndTheModifiedState) {
    testing::ScriptedServices services;
    Application app(services, "/");
    app.startUp();
    EXPECT_EQ(app.caption(), "VELK");
    app.tournament().teams = {{"Alpha"}};
    app.refreshCaption();
    EXPECT_EQ(app.caption(), "VELK *");
    app.tournament().fileName = "/day/spring.dat";
    app.refreshCaption();
    EXPECT_EQ(app.caption(), "VELK /day/spring.dat*");
    app.markSaved();
    EXPECT_EQ(app.caption(), "VELK /day/spring.dat");
    // Settings the file does not hold do not count.
    app.tournament().format.printFontSize = 14;
    app.refreshCaption();
    EXPECT_EQ(app.caption(), "VELK /day/spring.dat");
}

} // namespace
} // namespace velk
