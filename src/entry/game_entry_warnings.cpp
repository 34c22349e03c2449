// The checks run on a game just committed with Next or Previous. They never block: each
// failing check shows one message box and the next check runs after it is closed.
#include "model/game_arithmetic.h"
#include "entry/game_entry.h"

#include "model/number_text.h"
#include "model/score_only.h"
#include "model/warning_texts.h"

#include <algorithm>
#include <cstdio>

namespace velk {

namespace {

// The team and bonus figures the score of a side should equal.
int32_t sumOfParts(const TourneyFormat& f, const GameStats& g, Side side) {
    // Slot 0 of the rows is left out, as in the other row loops here, which also start at 1.
    int32_t sum = 0;
    for (size_t k = 1; k < kRowSlots; ++k)
        sum = wrappedAdd(sum, pointsOf(g, side)[k]);
    // A part counts only while the format has it switched on, so figures left in a game under
    // another setting cause no mismatch. partsLine tests the same three conditions; change both
    // together, or the message lists parts that do not make up its total.
    if (f.trackLightning) sum = wrappedAdd(sum, lightningOf(g, side));
    if (f.bonusesTracked) sum = wrappedAdd(sum, bonusOf(g, side));
    if (f.bonusMode >= kBonusBouncebacks) sum = wrappedAdd(sum, bouncePointsOf(g, side));
    return sum;
}

// With no bonuses heard there is no ratio to judge, so only negative points are reported then. The
// limit sits just above 30 so that a full score passes: 600 points on 20 bonuses give 30.00 and
// pass, 610 on 20 give 30.50 and are reported.
bool pointsPerBonusOutOfRange(const GameStats& g, Side side) {
    const int32_t heard = heardOf(g, side);
    const int32_t points = bonusOf(g, side);
    return (heard > 0 && double(points) / double(heard) > 30.01) || points < 0;
}

std::string twoDecimals(double value) {
    // The callers' values are quotients of two 32-bit integers, so sign, digits, point and
    // decimals take far less than the buffer.
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// The second line of a score warning: the parts the score should equal, and the score.
std::string partsLine(const TourneyFormat& f, const GameStats& g, Side side, int32_t parts) {
    // The player points are added up again because parts already includes the other figures. The
    // same wrapping addition is used, so both sums agree even on overflow.
    int32_t players = 0;
    for (size_t k = 1; k < kRowSlots; ++k) players = wrappedAdd(players, pointsOf(g, side)[k]);
    std::string line = "Player points: " + formatInt(players);
    if (f.trackLightning) line += ", lightning: " + formatInt(lightningOf(g, side));
    if (f.bonusesTracked) line += ", bonus points: " + formatInt(bonusOf(g, side));
    if (f.bonusMode >= kBonusBouncebacks)
        line += ", bounceback points: " + formatInt(bouncePointsOf(g, side));
    return line + "; together " + formatInt(parts) + ", score " + formatInt(scoreOf(g, side));
}

// The second line of a bonus warning.
std::string bonusLine(const GameStats& g, Side side) {
    const int32_t heard = heardOf(g, side);
    const std::string counts = formatInt(bonusOf(g, side)) + " bonus points, " + formatInt(heard) +
                               (heard == 1 ? " bonus heard" : " bonuses heard");
    // Without this return the line below would divide by zero. With 620 points on 20 bonuses the
    // full text reads "Points per bonus: 31.00 (620 bonus points, 20 bonuses heard)".
    if (heard <= 0) return counts;
    return "Points per bonus: " + twoDecimals(double(bonusOf(g, side)) / double(heard)) + " (" +
           counts + ")";
}
} // namespace

void TGameEntry::checkScoresOnlyGame(const GameStats& g) {
    // With no parts to add up, the score check looks at the scores themselves: each entered,
    // and a tie only where the game went to overtime (which should have ended it).
    if (!m_t.format.warnScoreMismatch) return;
    const std::string scores = "Scores: " + m_t.teamName(g.teamA) + " " +
                               (g.scoreA == -1 ? std::string("none") : formatInt(g.scoreA)) +
                               ", " + m_t.teamName(g.teamB) + " " +
                               (g.scoreB == -1 ? std::string("none") : formatInt(g.scoreB));
    for (Side side : kSides)
        if (scoreOf(g, side) == -1 && m_t.hasTeam(teamOf(g, side)))
            warn("Final Score Not Entered for " + m_t.teamName(teamOf(g, side)), scores);
    if (g.scoreA != -1 && g.scoreA == g.scoreB && g.overtime == 0)
        warn("Tied Score Without Overtime", scores);
}

// Covers the flags checkCurrentGame tests. A flag for a new check belongs here too, or the answer
// is false when it is the only one on.
bool TGameEntry::anyWarningOn() const {
    const TourneyFormat& f = m_t.format;
    return f.warnRepeatedTeam || f.warnRepeatedPlayer || f.warnScoreMismatch ||
           f.warnGamesPlayedExceed || f.warnPointsPerBonus || f.warnBonusWithoutHeard ||
           f.warnNegativeTossUpsHeard;
}

void TGameEntry::warn(const std::string& text, const std::string& figures) {
    m_services.showMessage(text + "\n" + figures, "Warning");
}

void TGameEntry::checkCurrentGame() {
    if (m_t.currentGame >= m_t.games.size()) return;
    const GameStats g = m_t.games[m_t.currentGame];
    if (g.forfeit || g.teamA < 0 || g.teamB < 0) return;
    const TourneyFormat& f = m_t.format;
    // A message naming a team is shown only for a team that exists.
    auto warnAbout = [this](const std::string& text, const std::string& figures, int32_t team) {
        if (m_t.hasTeam(team)) warn(text, figures);
    };

    if (f.warnRepeatedTeam && g.teamA == g.teamB)
        warn("Team Playing Itself", "Team A and team B: " + m_t.teamName(g.teamA));
    if (f.warnNegativeTossUpsHeard && g.tossUpsHeard < 0)
        warn(kNegativeTossUpsHeardWarning, "Toss-ups heard: " + formatInt(g.tossUpsHeard));
    // The other checks read the player lines and the bonus figures, which such a game lacks.
    if (isScoreOnly(g)) {
        checkScoresOnlyGame(g);
        return;
    }

    if (f.warnRepeatedPlayer) {
        // The last repeated row found is the one reported. Empty rows hold no player, so
        // two of them are no repetition.
        bool found = false;
        Side hitSide = Side::A;
        int32_t hitPlayer = -1;
        size_t firstRow = 0;
        size_t secondRow = 0;
        for (Side side : kSides) {
            const auto& players = playersOf(g, side);
            const auto& gp = gpOf(g, side);
            for (size_t i = 1; i < kRowSlots; ++i)
                for (size_t j = 1; j < kRowSlots; ++j)
                    if (i != j && gp[i] > 0 && gp[j] > 0 && players[i] >= 0 &&
                        players[i] == players[j]) {
                        found = true;
                        hitSide = side;
                        hitPlayer = players[i];
                        firstRow = std::min(i, j);
                        secondRow = std::max(i, j);
                    }
        }
        const int32_t team = teamOf(g, hitSide);
        if (found && m_t.hasPlayer(team, hitPlayer))
            warn(repeatedPlayerWarning(m_t.playerName(team, hitPlayer)),
                 "Rows " + formatInt(int64_t(firstRow)) + " and " + formatInt(int64_t(secondRow)) +
                     " of " + m_t.teamName(team));
    }

    if (f.warnScoreMismatch)
        for (Side side : kSides) {
            const int32_t parts = sumOfParts(f, g, side);
            if (parts != scoreOf(g, side))
                warnAbout("Indiv+Bonus (" + formatInt(parts) + ") Do Not Add to Total Score (" +
                              formatInt(scoreOf(g, side)) + ") for " +
                              m_t.teamName(teamOf(g, side)),
                          partsLine(f, g, side, parts), teamOf(g, side));
        }

    if (f.warnGamesPlayedExceed)
        for (Side side : kSides) {
            double total = 0;
            for (size_t k = 1; k < kRowSlots; ++k)
                total += gpOf(g, side)[k];
            if (total > double(f.gamesPlayedTotal) + 0.01)
                warnAbout("Total Games Played Greater Than " + formatInt(f.gamesPlayedTotal) +
                              " for " + m_t.teamName(teamOf(g, side)),
                          "Total games played: " + formatRealG6(total), teamOf(g, side));
        }

    const bool automatic = f.bonusMode == kBonusAutomatic || f.bonusMode == kBonusAutoBouncebacks;
    if (automatic || (f.bonusesTracked && f.warnPointsPerBonus))
        for (Side side : kSides) {
            const std::string& name = m_t.teamName(teamOf(g, side));
            if (f.warnPointsPerBonus && pointsPerBonusOutOfRange(g, side))
                warnAbout("Points Per Bonus Not Between 0 and 30 for " + name, bonusLine(g, side),
                          teamOf(g, side));
            // Only the automatic modes check bonus points against bonuses heard.
            if (automatic && f.warnBonusWithoutHeard && bonusOf(g, side) > 0 &&
                heardOf(g, side) < 1)
                warnAbout("Bonus Points Earned Without Being Heard for " + name, bonusLine(g, side),
                          teamOf(g, side));
        }
}

} // namespace velk
