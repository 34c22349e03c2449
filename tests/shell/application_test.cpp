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

TEST(Application, CloseConfirmationShowsTheUnsavedLineOnlyWhenGamesChanged) {
    testing::ScriptedServices services;
    Application app(services, "/");
    app.startUp();
    services.answers = {false, true, true, true};

    EXPECT_FALSE(app.confirmClose()); // Cancel keeps the program running
    EXPECT_TRUE(app.confirmClose());
    app.tournament().games.emplace_back();
    EXPECT_TRUE(app.confirmClose());
    app.tournament().savedGameCount = 1;
    app.tournament().games[0].scoreA = 300; // changing a game's content is not counted
    EXPECT_TRUE(app.confirmClose());
    EXPECT_EQ(services.confirmations, (std::vector<bool>{false, false, true, false}));
}

} // namespace
} // namespace velk
