/*
 * Tests two windows that edit a list of names in a memo, one name to a line, and write it back to
 * the tournament on a button press. The divisions window drops empty lines and stays open, while
 * the packet names dialog keeps them, because there a name's position counts, and closes.
 */
#include "entry/name_lists.h"
#include "scripted_services.h"

#include <gtest/gtest.h>

namespace velk::testing {
namespace {

using Strings = std::vector<std::string>;

TEST(DivisionsEntry, ShowsTheNamesAndReplacesThemWithTheNonEmptyLines) {
    Tournament t;
    t.divisionNames = {"Old"};
    t.teams = {{"Alpha"}, {"Beta"}};
    // Index 3 points past the single division on purpose: replacing the names must not correct or
    // clear the teams' indices.
    t.teamDivision = {0, 3};
    TDivisionsEntry window(t);
    EXPECT_EQ(window.caption(), "Divisions Entry");
    EXPECT_EQ(window.element("Label1").caption(), "Divisions");
    EXPECT_EQ(window.element("Memo1").lines(), Strings{"Old"});

    // Only a line of length zero is dropped; a single space is a name. The cases share one window,
    // so each replaces the names left by the one before.
    const struct {
        Strings lines;
        Strings names;
    } cases[] = {
        {{"East", "", "West"}, {"East", "West"}},
        {{}, {}},
        {{"", ""}, {}},
        {{" ", "North"}, {" ", "North"}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(window.typeLines("Memo1", c.lines));
        ASSERT_TRUE(window.click("Enter"));
        EXPECT_EQ(t.divisionNames, c.names);
        EXPECT_FALSE(window.closed()); // the window stays open
    }
    EXPECT_EQ(t.teamDivision, (std::vector<int32_t>{0, 3})); // indices untouched
}

TEST(PacketNames, EveryLineKeepsItsPosition) {
    Tournament t;
    t.packetNames = {"One", "Two"};
    ScriptedServices services;
    PacketNames1Click(t, services);
    ASSERT_EQ(services.modeless.size(), 1u);
    ui::Form& dialog = *services.modeless[0];
    EXPECT_EQ(dialog.caption(), "Packet Names");
    EXPECT_EQ(dialog.element("Memo1").lines(), (Strings{"One", "Two"}));
    ASSERT_TRUE(dialog.typeLines("Memo1", {"A", "", "C"}));
    ASSERT_TRUE(dialog.click("EnterButton"));
    EXPECT_EQ(t.packetNames, (Strings{"A", "", "C"}));
    EXPECT_TRUE(dialog.closed());
}

TEST(PacketNames, CancelClosesWithoutChange) {
    Tournament t;
    t.packetNames = {"One"};
    TPacketNames dialog(t);
    ASSERT_TRUE(dialog.typeLines("Memo1", {"Other"}));
    ASSERT_TRUE(dialog.click("CancelButton"));
    EXPECT_TRUE(dialog.closed());
    EXPECT_EQ(t.packetNames, Strings{"One"});
}

TEST(PacketNames, TwoDialogsEachWriteTheirOwnMemo) {
    Tournament t;
    ScriptedServices services;
    PacketNames1Click(t, services);
    // The first dialog loaded its memo when it opened, so it stays empty after this change, while
    // the second one shows the new name.
    t.packetNames = {"Changed meanwhile"};
    PacketNames1Click(t, services);
    ASSERT_EQ(services.modeless.size(), 2u);
    EXPECT_TRUE(services.modeless[0]->element("Memo1").lines().empty());
    EXPECT_EQ(services.modeless[1]->element("Memo1").lines(), Strings{"Changed meanwhile"});
    services.modeless[1]->typeLines("Memo1", {"Second"});
    ASSERT_TRUE(services.modeless[1]->click("EnterButton"));
    ASSERT_TRUE(services.modeless[0]->click("EnterButton"));
    EXPECT_TRUE(t.packetNames.empty()); // the first dialog's empty memo wins, written last
}

} // namespace
} // namespace velk::testing
