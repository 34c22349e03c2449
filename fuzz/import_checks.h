// What every tournament that Read Rosters, the two importers or Merge Files give back must
// satisfy, whatever the bytes they read: checked by their fuzzers.
#pragma once

#include "files/import_common.h"
#include "files/json_nesting.h"
#include "files/kept_fields.h"
#include "files/lines.h"
#include "qbj/qbj_export.h"
#include "files/tournament_file.h"

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace velk::fuzz {

[[noreturn]] inline void fail(const char* fuzzer, const std::string& what) {
    std::fprintf(stderr, "%s: %s\n", fuzzer, what.c_str());
    std::abort();
}

// A message quotes a few hundred characters of the file at most, and no control byte that a
// terminal would act on.
inline void checkMessage(const char* fuzzer, const std::string& message) {
    if (message.size() > 4096)
        fail(fuzzer, "a message of " + std::to_string(message.size()) + " bytes");
    for (const char c : message)
        if ((static_cast<unsigned char>(c) < 0x20 || c == 0x7F))
            fail(fuzzer, "a control byte in a message");
}

// No name is longer than the longest line a reader takes, the per-team lists cover every team, every division entry names a division or none, the
// games from firstGame on name two teams and in each row a player of their team or none, and
// the tournament survives a save and a load.
inline void checkTournament(const char* fuzzer, const Tournament& t, size_t firstGame) {
    for (const auto& team : t.teams)
        for (const std::string& name : team)
            if (name.size() > kLongestLine) fail(fuzzer, "a name longer than a line may be");
    if (t.teamDivision.size() < t.teams.size() || t.teamExhibition.size() < t.teams.size())
        fail(fuzzer, "per-team lists shorter than the team list");
    for (size_t i = 0; i < t.teams.size(); ++i) {
        const int32_t d = t.teamDivision[i];
        if (d != -1 && (d < 0 || size_t(d) >= t.divisionNames.size()))
            fail(fuzzer, "team " + std::to_string(i) + " has division " + std::to_string(d));
    }
    for (size_t i = firstGame; i < t.games.size(); ++i) {
        const GameStats& g = t.games[i];
        if (!t.hasTeam(g.teamA) || !t.hasTeam(g.teamB))
            fail(fuzzer, "game " + std::to_string(i) + " names no team");
        for (size_t k = 1; k < kRowSlots; ++k)
            if ((g.playerA[k] != -1 && !t.hasPlayer(g.teamA, g.playerA[k])) ||
                (g.playerB[k] != -1 && !t.hasPlayer(g.teamB, g.playerB[k])))
                fail(fuzzer, "game " + std::to_string(i) + " names no player");
        // A buzz is by a side of the game, and by a player of its team or by no one known.
        for (const QuestionRead& q : g.extras.questions)
            for (const QuestionBuzz& b : q.buzzes)
                if ((b.side != 0 && b.side != 1) ||
                    (b.player != -1 && !t.hasPlayer(b.side == 0 ? g.teamA : g.teamB, b.player)))
                    fail(fuzzer, "game " + std::to_string(i) + " has a buzz of no player");
    }

    // Names with a carriage return inside are saved with a space there, so only the shape is
    // compared.
    const Expected<Loaded> back = parseTournament(serializeTournament(t), t, "fuzz");
    if (!back.ok()) fail(fuzzer, "the saved tournament does not load: " + back.error());
    if (back->tournament.teams.size() != t.teams.size() ||
        back->tournament.games.size() != t.games.size())
        fail(fuzzer, "save and load changed the number of teams or games");
    for (size_t i = 0; i < t.teams.size(); ++i)
        if (back->tournament.teams[i].size() != t.teams[i].size())
            fail(fuzzer, "save and load changed a roster");
}

// Every field the QBJ export writes nests within the limit, and the export writes the fields
// within the budget. The export writes a name once, its first field: a later field of the name
// is kept in the file as it came but never written, so its nesting does not count.
inline void checkKeptFields(const char* fuzzer, const Tournament& t) {
    std::set<std::string> written;
    for (const auto& [name, json] : t.extras.qbjFields) {
        if (!written.insert(name).second) continue;
        JsonWriter w;
        w.beginObject();
        if (w.member(name, json) == JsonWriter::Laid::TooDeep)
            fail(fuzzer, "a kept field nests too deep");
    }
    Tournament bare;
    bare.extras.qbjFields = t.extras.qbjFields;
    const size_t with = serializeQbj(bare).text.size();
    bare.extras.qbjFields.clear();
    if (with - serializeQbj(bare).text.size() > kKeptFieldBudget)
        fail(fuzzer, "the kept fields take more than the budget");
}

// The importers and Merge Files leave the games counted as saved (Read Rosters does not).
inline void checkGamesSaved(const char* fuzzer, const Tournament& t) {
    if (t.savedGameCount != int32_t(t.games.size())) fail(fuzzer, "games do not count as saved");
}

// A failure carries a message (and, being a failure, no tournament).
template <class Result>
const Tournament* checkResult(const char* fuzzer, const Expected<Result>& r) {
    if (!r.ok() && r.error().empty()) fail(fuzzer, "a failure without a message");
    if (r.ok() && (r->droppedGames < 0 || r->emptiedRows < 0)) fail(fuzzer, "negative counts");
    checkMessage(fuzzer, r.error());
    return r.ok() ? &r->tournament : nullptr;
}

// Whether the message is the one of a reading of a given text stopped by a long line.
inline bool isLongLineMessage(const std::string& message) {
    const std::string first = longLineMessage(1, kGivenText);
    const std::string after = first.substr(first.find(" of "));
    return message.starts_with("Line ") && message.ends_with(after);
}

} // namespace velk::fuzz
