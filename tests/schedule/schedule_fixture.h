// Small tournaments for the schedule tests, and checks of what every schedule must hold.
#pragma once

#include "model/tournament.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace velk::testing {

inline Tournament teamsNamed(int count, const char* prefix = "T") {
    Tournament t;
    for (int i = 0; i < count; ++i)
        t.teams.push_back({count <= 26 && std::string(prefix) == "T"
                               ? std::string(1, char('A' + i))
                               : prefix + std::to_string(i + 1)});
    t.teamDivision.assign(size_t(count), -1);
    t.teamExhibition.assign(size_t(count), 0);
    return t;
}

using Round = std::vector<std::pair<std::string, std::string>>;

// The games of each "Round" block of a schedule's text.
inline std::vector<Round> roundsOf(const std::vector<std::string>& lines) {
    std::vector<Round> rounds;
    for (const std::string& line : lines) {
        if (line.rfind("Round ", 0) == 0) {
            rounds.emplace_back();
            continue;
        }
        const size_t vs = line.find(" vs. ");
        if (vs != std::string::npos && !rounds.empty())
            rounds.back().emplace_back(line.substr(0, vs), line.substr(vs + 5));
    }
    return rounds;
}

// No team twice in a round, at most `rooms` games a round; returns how often each pair met.
inline std::map<std::set<std::string>, int> checkRounds(const std::vector<Round>& rounds, int rooms) {
    std::map<std::set<std::string>, int> met;
    for (const Round& round : rounds) {
        EXPECT_LE(int(round.size()), rooms);
        std::set<std::string> busy;
        for (const auto& [a, b] : round) {
            EXPECT_TRUE(busy.insert(a).second) << a << " plays twice in a round";
            EXPECT_TRUE(busy.insert(b).second) << b << " plays twice in a round";
            ++met[{a, b}];
        }
    }
    return met;
}

} // namespace velk::testing
