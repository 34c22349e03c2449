// The two sides of a game: the fields of a GameStats that belong to side A or side B, reached
// by side, so that everything that reads or writes a game (entry, statistics, reports, files)
// is written once for both sides. The only place that picks a field by side.
#pragma once

#include "model/tournament.h"

namespace velk {

enum class Side { A = 0, B = 1 };

inline constexpr Side kSides[] = {Side::A, Side::B};
inline Side otherSide(Side side) {
    return side == Side::A ? Side::B : Side::A;
}
// For records that keep the side as a flag.
inline Side sideOf(bool isSideA) {
    return isSideA ? Side::A : Side::B;
}

// G is GameStats or const GameStats; the field comes back as a reference of the same constness.
template <class G> auto& teamOf(G& g, Side s) {
    return s == Side::A ? g.teamA : g.teamB;
}
template <class G> auto& opponentOf(G& g, Side s) {
    return teamOf(g, otherSide(s));
}
template <class G> auto& scoreOf(G& g, Side s) {
    return s == Side::A ? g.scoreA : g.scoreB;
}
template <class G> auto& playersOf(G& g, Side s) {
    return s == Side::A ? g.playerA : g.playerB;
}
template <class G> auto& gpOf(G& g, Side s) {
    return s == Side::A ? g.gpA : g.gpB;
}
template <class G> auto& countsOf(G& g, Side s) {
    return s == Side::A ? g.tossUpsA : g.tossUpsB;
}
template <class G> auto& pointsOf(G& g, Side s) {
    return s == Side::A ? g.pointsA : g.pointsB;
}
template <class G> auto& heardOf(G& g, Side s) {
    return s == Side::A ? g.bonusesHeardA : g.bonusesHeardB;
}
template <class G> auto& bonusOf(G& g, Side s) {
    return s == Side::A ? g.bonusPointsA : g.bonusPointsB;
}
template <class G> auto& bounceHeardOf(G& g, Side s) {
    return s == Side::A ? g.bouncebacksHeardA : g.bouncebacksHeardB;
}
template <class G> auto& bouncePointsOf(G& g, Side s) {
    return s == Side::A ? g.bouncebackPointsA : g.bouncebackPointsB;
}
template <class G> auto& lightningOf(G& g, Side s) {
    return s == Side::A ? g.lightningA : g.lightningB;
}
template <class G> auto& overtimeOf(G& g, Side s) {
    return s == Side::A ? g.overtimeTossUpsA : g.overtimeTossUpsB;
}
// Answers worth 0 points a row, kept beside the game's figures.
template <class G> auto& zeroPointsOf(G& g, Side s) {
    return s == Side::A ? g.extras.zeroPointA : g.extras.zeroPointB;
}

} // namespace velk
