// Small QBJ texts for the import tests: a tournament of two teams (Alpha: Ann, Al; Beta: Bo)
// whose one round lists the matches given, built from pieces of JSON text.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace velk::testing {

using Answers = std::vector<std::pair<int, int>>; // (value, number)

inline std::string joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
    return text;
}

// Answer counts of the 2.x form, each answer type given in place.
inline std::string answerCounts(const Answers& answers) {
    std::vector<std::string> items;
    for (const auto& [value, number] : answers)
        items.push_back("{\"number\": " + std::to_string(number) +
                        ", \"answer_type\": {\"value\": " + std::to_string(value) + "}}");
    return "[" + joined(items) + "]";
}

// A match player; `player` is the JSON of the player: a reference or an object in place.
inline std::string matchPlayer(const std::string& player, int heard, const Answers& answers) {
    return "{\"player\": " + player + ", \"tossups_heard\": " + std::to_string(heard) +
           ", \"answer_counts\": " + answerCounts(answers) + "}";
}

inline std::string refTo(const std::string& id) { return "{\"$ref\": \"" + id + "\"}"; }

// A match team; `fields` are further members, each followed by a comma.
inline std::string matchTeam(const std::string& teamId, const std::string& fields,
                             const std::vector<std::string>& players = {}) {
    return "{\"team\": " + refTo(teamId) + ", " + fields + "\"match_players\": [" +
           joined(players) + "]}";
}

inline std::string match(const std::string& serial, const std::string& sideA,
                         const std::string& sideB, const std::string& fields = "") {
    return "{\"type\": \"Match\", \"serial\": \"" + serial + "\", " + fields +
           "\"match_teams\": [" + sideA + ", " + sideB + "]}";
}

// The whole file; `tournamentFields` are further members of the tournament, each followed by
// a comma, and `objects` further top-level objects, each preceded by a comma.
inline std::string qbjFile(const std::vector<std::string>& matches,
                           const std::string& tournamentFields = "",
                           const std::string& objects = "") {
    return R"({"version": "2.1.1", "objects": [
  {"type": "Tournament", "name": "Cup", )" +
           tournamentFields + R"(
   "registrations": [{"$ref": "central"}],
   "phases": [{"name": "Prelims", "rounds": [{"name": "Round 1", "matches": [)" +
           joined(matches) + R"(]}]}]},
  {"type": "Registration", "id": "central", "name": "Central", "teams": [
   {"id": "alpha", "name": "Alpha",
    "players": [{"id": "ann", "name": "Ann"}, {"id": "al", "name": "Al"}]},
   {"id": "beta", "name": "Beta", "players": [{"id": "bo", "name": "Bo"}]}]})" +
           objects + "]}";
}

// A plain match between Alpha and Beta: Ann answers one ten in each.
inline std::string plainMatch(const std::string& serial, const std::string& fieldsA = "",
                              const std::string& matchFields = "") {
    return match(serial,
                 matchTeam("alpha", "\"points\": 30, " + fieldsA,
                           {matchPlayer(refTo("ann"), 20, {{10, 1}})}),
                 matchTeam("beta", "\"points\": 10, ", {matchPlayer(refTo("bo"), 20, {{10, 1}})}),
                 "\"tossups_read\": 20, " + matchFields);
}

} // namespace velk::testing
