// The tournament file: one value a line, each line known by its position. Save, Save As and
// the auto-save write it; Open reads it.
#pragma once

#include "files/file_io.h"
#include "model/expected.h"
#include "model/tournament.h"

#include <string>
#include <string_view>
#include <vector>

namespace velk {

// The whole file's text.
std::string serializeTournament(const Tournament& t);

// Writes the file safely (a temporary file renamed over the target). On success sets
// savedGameCount to the number of games; on failure the tournament still counts as unsaved.
Status writeTournament(Tournament& t, const std::string& path);

// What a load that ran to the end gives back; a load that did not gives the message to show.
struct Loaded {
    Tournament tournament;
    // File name settings of the file that were not plain file names and were replaced by
    // their defaults, a message each: shown after the file opened.
    std::vector<std::string> notes = {};
};

// Reads a tournament from text into a fresh tournament. The settings that the file does not
// hold are taken from `current` (the FTP password only for the login it was typed for);
// `path` becomes the new tournament's fileName.
Expected<Loaded> parseTournament(std::string_view text, const Tournament& current,
                                 const std::string& path);

// Reads the file at path. The caller replaces its tournament only on success.
Expected<Loaded> loadTournament(const std::string& path, const Tournament& current);

// The longest of the texts the file gives a line each (names of teams, players, divisions,
// packets, phases, pools and rooms, game identifiers and notes, the settings' texts, the kept
// QBJ fields): a text longer than kLongestLine would be cut by the writer, so where such a
// tournament is made the longest is refused.
const std::string* longestText(const Tournament& t);
// The same for the texts a packet keeps (its name, answers, categories, difficulties).
const std::string* longestText(const Packet& p);

} // namespace velk
