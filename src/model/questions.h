// The questions of a game as the reader apps in the room record them, and the packets they
// were read from. A game keeps, for each question read, every buzz (its side, player, value
// and the word it came on) and the bonus that followed (its controlling side and the points
// of each part); a packet keeps what the statistics show of its questions: answers,
// categories and the length of each toss-up. Plain data; stats/question_statistics.h builds
// the figures from it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velk {

// One buzz on a toss-up.
struct QuestionBuzz {
    int32_t side = 0;    // 0: side A of the game, 1: side B
    int32_t player = -1; // the player's index in that side's team; -1: not known
    int32_t value = 0;   // the points it earned: 15, 10, 0, -5
    int32_t word = -1;   // the word it came on, as the reader app counts them; -1: not given

    bool operator==(const QuestionBuzz&) const = default;
};

// The points of one part of a bonus: those of the team that controlled it, and those the
// other team took on a bounceback.
struct BonusPartPoints {
    int32_t controlled = 0;
    int32_t bounceback = 0;

    bool operator==(const BonusPartPoints&) const = default;
};

// One question read in a game: its toss-up with the buzzes on it, and the bonus after it.
// Packet numbers count from 1; -1 means the file did not give one.
struct QuestionRead {
    int32_t number = 0;  // the question's number in the match
    int32_t tossup = -1; // the number in the packet of the toss-up read
    // A toss-up read in place of one thrown out keeps its own number in `tossup`; this names
    // the one it replaced.
    bool tossupReplacement = false;
    int32_t replacedTossup = -1;
    std::vector<QuestionBuzz> buzzes; // in the order they came
    bool bonusRead = false;
    int32_t bonus = -1; // the number in the packet of the bonus read
    bool bonusReplacement = false;
    int32_t replacedBonus = -1;
    int32_t controllingSide = -1; // the side whose correct buzz earned the bonus; -1: none
    std::vector<BonusPartPoints> parts;

    bool operator==(const QuestionRead&) const = default;
};

// A toss-up of a packet file, as the statistics show it.
struct PacketTossup {
    std::string answer; // HTML tags removed
    std::string category;
    std::string subcategory;
    int32_t words = 0; // the words of the question's text

    bool operator==(const PacketTossup&) const = default;
};

struct PacketBonusPart {
    std::string answer; // HTML tags removed
    int32_t value = 0;  // what a correct answer earns
    std::string difficulty;

    bool operator==(const PacketBonusPart&) const = default;
};

struct PacketBonus {
    std::string category;
    std::string subcategory;
    std::vector<PacketBonusPart> parts;

    bool operator==(const PacketBonus&) const = default;
};

// A packet file of the reader apps: its questions in the order they are read.
struct Packet {
    std::string name;
    std::vector<PacketTossup> tossups;
    std::vector<PacketBonus> bonuses;

    bool operator==(const Packet&) const = default;
};

// The key a packet is matched by: its name without surrounding blanks, in lower case.
std::string packetKey(std::string_view name);

} // namespace velk
