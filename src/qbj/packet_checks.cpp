/*
 * Compares the questions read for a game with the packet it was played on and returns one line of
 * text per mismatch, changing nothing. It first looks at the packet's name, then finds the packet
 * and walks the questions: toss-up number, bonus number, points of the bonus parts. Without
 * questions the list is empty, and without a packet it holds at most the warning about the name.
 */
#include "qbj/packet_checks.h"

#include "model/byte_text.h"
#include "model/number_text.h"
#include "stats/question_statistics.h"

#include <algorithm>

namespace velk {

namespace {

std::string valuesText(const PacketBonus& bonus) {
    std::string text;
    for (const PacketBonusPart& part : bonus.parts)
        text += (text.empty() ? "" : ", ") + formatInt(part.value);
    return text.empty() ? "none" : text;
}

// Whether points can be scored on a part of the bonus: none, or one of its values.
bool fitsValues(const PacketBonus& bonus, int32_t points) {
    // The position of the part does not matter: with values 10, 20 and 30, scoring 20 on the first
    // part fits and 15 does not. For a bonus without parts only 0 fits.
    return points == 0 ||
           std::any_of(bonus.parts.begin(), bonus.parts.end(),
                       [points](const PacketBonusPart& part) { return part.value == points; });
}

} // namespace

std::vector<std::string> packetWarnings(const Tournament& t, const GameStats& g,
                                        int32_t lowestRound) {
    std::vector<std::string> warnings;
    if (g.extras.questions.empty()) return warnings;
    // Both names must be present, and they are compared by packetKey, so a difference that the key
    // ignores gives no warning.
    if (const std::string* named = packetNameOfRound(t, g.round, lowestRound);
        named && !g.extras.packet.empty() && packetKey(*named) != packetKey(g.extras.packet))
        warnings.push_back("Packet Differs From Packet Names (the file names '" +
                           quotedText(g.extras.packet) + "', Packet Names has '" +
                           quotedText(*named) + "' for round " + formatInt(g.round) + ")");
    const Packet* packet = findPacket(t, gamePacketName(t, g, lowestRound));
    if (!packet) return warnings;
    const std::string packetName = "packet '" + quotedText(packet->name) + "'";
    for (const QuestionRead& q : g.extras.questions) {
        const std::string where = "Question " + formatInt(q.number) + ": ";
        // Numbers count from 1: with 20 toss-ups, 20 passes and 21 warns. The loop does not skip
        // the question then, because its bonus is checked separately.
        if (q.tossup > int32_t(packet->tossups.size()))
            warnings.push_back("Toss-Up Beyond The Packet (" + where + "toss-up " +
                               formatInt(q.tossup) + " of " + packetName + ", which has " +
                               formatInt(int64_t(packet->tossups.size())) + ")");
        if (!q.bonusRead) continue;
        if (q.bonus > int32_t(packet->bonuses.size())) {
            warnings.push_back("Bonus Beyond The Packet (" + where + "bonus " + formatInt(q.bonus) +
                               " of " + packetName + ", which has " +
                               formatInt(int64_t(packet->bonuses.size())) + ")");
            continue;
        }
        // Protects the index below, where bonus 0 would wrap around to a huge position.
        if (q.bonus < 1) continue;
        const PacketBonus& bonus = packet->bonuses[size_t(q.bonus) - 1];
        // Controlled and bounceback points are tested one by one, so a single part can give two
        // warnings. The part number shown is k + 1.
        for (size_t k = 0; k < q.parts.size(); ++k)
            for (const int32_t points : {q.parts[k].controlled, q.parts[k].bounceback})
                if (!fitsValues(bonus, points))
                    warnings.push_back("Bonus Part Points Not In The Packet (" + where + "bonus " +
                                       formatInt(q.bonus) + " part " + formatInt(int64_t(k) + 1) +
                                       ": " + formatInt(points) + " points; the packet's values: " +
                                       valuesText(bonus) + ")");
    }
    return warnings;
}

} // namespace velk
