// Question statistics: what every buzz and bonus part the in-room reader apps recorded says of
// the questions of a set, across every site (mirror) whose games the tournament holds. A
// toss-up or bonus is known by its packet and its number in it; a game's packet is the one
// its file names, else the tournament's Packet Names entry for its round. Packets imported
// from the reader apps' packet files give the answers, categories and lengths; without them
// the figures stand by packet name and number alone.
//
// Every game counts, whatever the reports' round range: a set's figures are the whole set's.
#pragma once

#include "model/tournament.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velk {

// Whether any game carries question data: a question read.
bool hasQuestionData(const Tournament& t);

// The lowest round of any game; 0 when there is none. The Packet Names entries are counted
// from it, as the report pages count them.
int32_t lowestGameRound(const Tournament& t);

// The packet a game was read from: the one its file names, else the Packet Names entry for its
// round; empty when neither.
std::string gamePacketName(const Tournament& t, const GameStats& g, int32_t lowestRound);

// The Packet Names entry for a round; nullptr when there is none (or it is empty).
const std::string* packetNameOfRound(const Tournament& t, int32_t round, int32_t lowestRound);

// The imported packet a name stands for, its name compared by packetKey; nullptr when none.
const Packet* findPacket(const Tournament& t, std::string_view name);

// The share of a toss-up's words that were read when the buzz came, in percent (0 to 100);
// nullopt when the word or the toss-up's length is not known.
std::optional<double> wordShare(int32_t word, const PacketTossup* text);

// A packet the games read.
struct QuestionPacket {
    std::string name;             // as imported, else as the first game of it names it
    const Packet* text = nullptr; // the imported packet of that name, when there is one
    int32_t firstRound = 0;       // the lowest round of a game that read it
};

struct TossupStats {
    int32_t packet = 0;  // into QuestionStatistics::packets
    int32_t number = -1; // in the packet; -1 where the files give none
    const PacketTossup* text = nullptr;
    int32_t heard = 0; // games in which it was read
    int32_t powers = 0;
    int32_t gets = 0;
    int32_t negs = 0;
    int32_t zeroBuzzes = 0;     // buzzes worth nothing
    int32_t convertedGames = 0; // games in which a buzz on it was correct
    int32_t negGames = 0;       // games with at least one neg on it
    int32_t replacementGames = 0; // games in which it was read as a replacement
    int64_t correctWordSum = 0;
    int32_t correctWords = 0;      // correct buzzes whose word is known
    int32_t firstCorrectWord = -1; // -1: none known
    std::vector<int32_t> buzzes;   // into QuestionStatistics::buzzes, in game order

    double convertedPercent() const;
    double powerPercent() const;
    double negPercent() const;
    std::optional<double> averageCorrectWord() const;
};

struct BonusStats {
    int32_t packet = 0;
    int32_t number = -1;
    const PacketBonus* text = nullptr;
    int32_t heard = 0;
    int64_t points = 0; // the controlling teams' points
    int64_t bouncebackPoints = 0;
    std::vector<int32_t> partGames;  // by part: games where the controlling team scored it
    std::vector<int64_t> partPoints; // by part: the controlling teams' points

    double pointsPerBonus() const;
    // nullopt for a part this bonus never had.
    std::optional<double> partPercent(size_t part) const;
};

// A team's (player -1) or a player's figures in one category.
struct CategoryStats {
    int32_t team = -1;
    int32_t player = -1;
    std::string category; // empty: not known
    int32_t heard = 0;    // its toss-ups read in the team's games, or in the player's games
    int32_t powers = 0;
    int32_t gets = 0;
    int32_t negs = 0;
    int32_t bonusesHeard = 0; // its bonuses the team controlled, or the player's gets earned
    int64_t bonusPoints = 0;
};

// The whole set's figures of one category: its toss-ups and bonuses as they were read.
struct CategoryTotals {
    std::string category; // empty: not known
    int32_t tossupsHeard = 0;
    int32_t convertedTossups = 0; // hearings in which a buzz was correct
    int32_t powers = 0;
    int32_t negTossups = 0; // hearings with a neg
    int32_t bonusesHeard = 0;
    int64_t bonusPoints = 0;

    double convertedPercent() const;
    double negPercent() const;
    double pointsPerBonus() const;
};

struct BuzzStats {
    int32_t tossup = 0; // into QuestionStatistics::tossups
    size_t game = 0;    // the game's place in the tournament's list
    int32_t question = 0; // its number in the match
    int32_t team = -1;
    int32_t player = -1;
    int32_t value = 0;
    int32_t word = -1;
    bool replacement = false;
};

struct QuestionStatistics {
    // A correct buzz worth more than this (the smallest positive toss-up value) is a power.
    int32_t powerAbove = 0;
    std::vector<QuestionPacket> packets;    // in the order they were read, then by name
    std::vector<TossupStats> tossups;       // in packet order, then by number
    std::vector<BonusStats> bonuses;        // the same
    std::vector<CategoryStats> categories;  // by team, its row first and then its players', each by category
    std::vector<CategoryTotals> categoryTotals; // by category, one not known last
    std::vector<BuzzStats> buzzes;          // in game order
    size_t bonusParts = 0;                  // the most parts a bonus read has

    bool isPower(int32_t value) const { return value > powerAbove; }
};

QuestionStatistics computeQuestionStatistics(const Tournament& t);

} // namespace velk
