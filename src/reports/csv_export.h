// The games, the teams and the players as comma-separated text for spreadsheets and the
// results services: a header line, then a row a game, team or player; RFC 4180 fields (one
// holding a comma, a quote or a line break is quoted, its quotes doubled), UTF-8 without a
// byte-order mark (names in Windows-1252 are converted), every line ended by CR LF; the fields
// as files/csv_writer.h writes them.
#pragma once

#include "files/csv_writer.h"

#include "model/phases.h"
#include "model/tournament.h"

#include <string>
#include <string_view>

namespace velk {


// round,game,team_a,score_a,team_b,score_b,overtime,forfeit,phase,score_only: every game with
// both teams, by round and then by game number (the identifier the Games window shows). The
// scores are empty for a forfeit and where none was entered; the marks are 1 or 0; the phase
// is the one that holds the round. With a phase, only the games of its rounds.
std::string gamesCsv(const Tournament& t, int32_t phase = kAllGames);

// team,division,pool,wins,losses,ties,pct,points_for,points_against,ppg,final_rank: the teams
// that played or have a final place, in standings order. The division only while divisions are
// in use; wins and losses count forfeits; the pool and the final rank are those of the final
// standings (empty without phases).
std::string teamsCsv(const Tournament& t);

// player,team,games, a column per question value in use (headed by the value), tuh,points,ppg:
// the players who played, in the order of the individual standings.
std::string individualsCsv(const Tournament& t);

} // namespace velk
