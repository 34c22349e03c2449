// A game entry window on a small tournament, driven the way a user drives it.
#pragma once

#include "entry/game_entry.h"
#include "scripted_services.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace velk::testing {

// Base of the entry tests. It owns the tournament, the scripted services and the window. Call
// open() before e(), text(), type() or chooseTeams(), since window is null until then.
class GameEntryTest : public ::testing::Test {
  protected:
    GameEntryTest() {
        TournamentOptions options; // Automatic bonuses, 15 / 10 / -5, every warning on
        applyTournamentOptions(t, options);
        // Each list is the team name followed by its players. The rosters of 6, 2, 7 and 12 fall
        // on both sides of the 4 preset players and the 8 rows.
        t.teams = {
            {"Alpha", "A1", "A2", "A3", "A4", "A5", "A6"},
            {"Beta", "B1", "B2"},
            {"Gamma", "G1", "G2", "G3", "G4", "G5", "G6", "G7"},
            {"Delta", "D1", "D2", "D3", "D4", "D5", "D6", "D7", "D8", "D9", "D10", "D11", "D12"},
        };
        // These two lists run parallel to teams and need one entry per team.
        t.teamDivision.assign(t.teams.size(), -1);
        t.teamExhibition.assign(t.teams.size(), 0);
    }

    void setMode(int32_t mode, bool tracked = true) {
        t.format.bonusMode = mode;
        t.format.bonusesTracked = tracked ? 1 : 0;
    }

    TGameEntry& open() {
        window = std::make_unique<TGameEntry>(t, services);
        return *window;
    }

    ui::Element& e(const std::string& name) { return window->element(name); }
    const std::string& text(const std::string& name) { return e(name).text(); }
    bool type(const std::string& name, const std::string& value) {
        return window->type(name, value);
    }
    void chooseTeams(int a, int b) {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(window->pick("TeamAName", a));
        ASSERT_TRUE(window->pick("TeamBName", b));
    }
    // Types the counts of one row, column by column.
    void typeRow(const std::string& side, int row, std::initializer_list<const char*> counts) {
        // Columns count from 0 and rows from 1: typeRow("B", 2, {"0", "1"}) fills Q0B2 and Q1B2.
        int v = 0;
        for (const char* count : counts)
            EXPECT_TRUE(type("Q" + std::to_string(v++) + side + std::to_string(row), count));
    }
    std::vector<std::string> messageTexts() const {
        std::vector<std::string> texts;
        for (const auto& m : services.messages)
            texts.push_back(m.text);
        return texts;
    }

    // Members are destroyed in reverse order, so the window goes before the tournament and
    // services it was built on.
    Tournament t;
    ScriptedServices services;
    std::unique_ptr<TGameEntry> window;
};

} // namespace velk::testing
