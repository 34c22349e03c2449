// What the QBJ import and export agree on: the extension fields VELK writes for figures QBJ
// has no field for, and the figures a reader derives from the standard fields. The export
// writes an extension only where the derived figure would differ from VELK's, so that export
// then import gives back the same standings.
#pragma once

#include "model/game_arithmetic.h"
#include "model/game_sides.h"
#include "model/tournament.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace velk::qbj {

inline constexpr const char* kVersion = "2.1.1";

// Extension fields, by the object that carries them.
inline constexpr const char* kPacketNames = "_packet_names";        // Tournament: the whole list
inline constexpr const char* kDivisions = "_divisions";           // Tournament with phases
inline constexpr const char* kQuestionValues = "_question_values";  // ScoringRules: the 4 columns
inline constexpr const char* kExhibition = "_exhibition";           // Team: true
inline constexpr const char* kRound = "_round";                     // Match: round number
inline constexpr const char* kOvertime = "_overtime";               // Match: true
inline constexpr const char* kTossUpsHeard = "_tossups_heard";      // Match: when not tossups_read
inline constexpr const char* kBonusesHeard = "_bonuses_heard";      // MatchTeam
inline constexpr const char* kBonusPoints = "_bonus_points";        // MatchTeam
inline constexpr const char* kBouncebacksHeard = "_bouncebacks_heard"; // MatchTeam
inline constexpr const char* kOvertimeTossUps = "_overtime_tossups";   // MatchTeam, no overtime
inline constexpr const char* kRowsWithoutPlayer = "_rows_without_player"; // MatchTeam
inline constexpr const char* kGamesPlayed = "_games_played";        // MatchPlayer
inline constexpr const char* kPhaseKind = "_kind";                  // Phase: phaseKindName
inline constexpr const char* kFirstRound = "_first_round";          // Phase: its round range
inline constexpr const char* kLastRound = "_last_round";            // Phase
inline constexpr const char* kCarryOver = "_carry_over";            // Phase: the switch

// Fields of a Tournament that VELK has no setting for but keeps (in its file's extension
// store) and writes back on export, as they came.
inline constexpr const char* kKeptTournamentFields[] = {
    "short_name", "start_date", "end_date", "location", "tournament_site", "question_set", "info",
};

// Bonus points of a side whose final score the file gives: what the score leaves after the
// toss-ups, the bouncebacks and the lightning round.
inline int64_t derivedBonusPoints(int64_t score, int64_t tossUpPoints, int64_t bouncebackPoints,
                                  int64_t lightning) {
    return score - tossUpPoints - bouncebackPoints - lightning;
}

// Bonuses heard: every get earns a bonus except those the file says did not.
inline int64_t derivedBonusesHeard(int64_t gets, int64_t correctWithoutBonus) {
    return gets > correctWithoutBonus ? gets - correctWithoutBonus : 0;
}

// Games played: the share of the toss-ups read that the player heard; a whole game when the
// match has no toss-up count.
inline double derivedGamesPlayed(int64_t heard, int64_t read) {
    return read > 0 ? double(heard) / double(read) : 1.0;
}

// The round name the export writes and the import reads back: "Round 3".
std::string roundName(int32_t round);

// A phase kind as the export writes it: "prelims", "playoffs", "finals", "tiebreakers".
const char* phaseKindName(PhaseKind kind);

// The kind a phase has: the one its kind field names, else the one its name says ("final",
// "tiebreak", in any case), else prelims for the first phase and playoffs for later ones.
PhaseKind phaseKindOf(std::string_view kindField, std::string_view name, bool first);

} // namespace velk::qbj
