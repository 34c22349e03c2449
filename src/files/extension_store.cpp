#include "files/extension_store.h"

#include "model/number_text.h"

#include <cstdio>

namespace velk {

namespace {

bool hasGameExtras(const Tournament& t) {
    for (const GameStats& g : t.games)
        if (!g.extras.empty()) return true;
    return false;
}

void writeZeroPoints(LineWriter& w, const RowArray<int32_t>& rows) {
    for (size_t k = 1; k < kRowSlots; ++k) w.integer(rows[k]);
}

void readZeroPoints(ValueReader& r, RowArray<int32_t>& rows) {
    for (size_t k = 1; k < kRowSlots; ++k) rows[k] = r.integer();
}

} // namespace

std::string legacyChecksum(std::string_view text) {
    // FNV-1a, 64 bits: enough to notice a change, cheap enough for the largest files.
    uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(hash));
    return buffer;
}

void writeExtensionStore(LineWriter& w, const Tournament& t) {
    if (!t.extras.newerBlock.empty()) {
        // Not ours to change: what a newer VELK wrote goes back as it came.
        for (const std::string& line : t.extras.newerBlock) w.raw(line);
        return;
    }
    if (t.extras.qbjFields.empty() && !hasGameExtras(t)) return;
    const std::string checksum = legacyChecksum(w.str());
    w.raw(kExtensionStoreMarker);
    w.integer(kExtensionStoreVersion);
    w.integer(int64_t(t.games.size()));
    w.integer(int64_t(t.teams.size()));
    w.raw(checksum);
    w.integer(int64_t(t.extras.qbjFields.size()));
    for (const auto& [name, json] : t.extras.qbjFields) {
        w.text(name);
        w.text(json);
    }
    int64_t entries = 0;
    for (const GameStats& g : t.games) entries += g.extras.empty() ? 0 : 1;
    w.integer(entries);
    for (size_t i = 0; i < t.games.size(); ++i) {
        const GameStats& g = t.games[i];
        if (g.extras.empty()) continue;
        w.integer(int64_t(i));
        w.integer(g.round);
        w.integer(g.teamA);
        w.integer(g.teamB);
        w.integer(g.extras.overtimeTossUpsRead);
        w.text(g.extras.notes);
        writeZeroPoints(w, g.extras.zeroPointA);
        writeZeroPoints(w, g.extras.zeroPointB);
    }
}

void readExtensionStore(ValueReader& r, std::string_view before, Tournament& t,
                        std::vector<std::string>& notes) {
    const std::string_view versionLine = r.line();
    const int32_t version = readInt(versionLine, 0);
    if (version > kExtensionStoreVersion) {
        t.extras.newerBlock.push_back(std::string(kExtensionStoreMarker));
        t.extras.newerBlock.push_back(std::string(versionLine));
        while (!r.atEnd()) t.extras.newerBlock.push_back(r.text());
        notes.push_back("The file holds figures saved by a newer VELK (extension version " +
                        formatInt(version) + "; this VELK knows version " +
                        formatInt(kExtensionStoreVersion) +
                        "). They are not shown here, and are saved back unchanged.");
        return;
    }
    const int64_t games = r.integer(-1);
    const int64_t teams = r.integer(-1);
    const std::string checksum = r.text();
    const bool intact = games == int64_t(t.games.size()) && teams == int64_t(t.teams.size()) &&
                        checksum == legacyChecksum(before);

    const size_t fields = r.count();
    for (size_t i = 0; i < fields && !r.atEnd(); ++i) {
        std::string name = r.text();
        std::string json = r.text();
        t.extras.qbjFields.emplace_back(std::move(name), std::move(json));
    }
    const size_t entries = r.count();
    size_t dropped = 0;
    for (size_t i = 0; i < entries && !r.atEnd(); ++i) {
        const int32_t index = r.integer(-1);
        const int32_t round = r.integer();
        const int32_t teamA = r.integer(-1);
        const int32_t teamB = r.integer(-1);
        GameExtras extras;
        extras.overtimeTossUpsRead = r.integer(-1);
        extras.notes = r.text();
        readZeroPoints(r, extras.zeroPointA);
        readZeroPoints(r, extras.zeroPointB);
        // An entry goes only to the game it was written for: after another program changed
        // the file, a game at that place may be another one.
        const bool fits = index >= 0 && size_t(index) < t.games.size() &&
                          t.games[size_t(index)].round == round &&
                          t.games[size_t(index)].teamA == teamA &&
                          t.games[size_t(index)].teamB == teamB;
        if (fits)
            t.games[size_t(index)].extras = std::move(extras);
        else
            ++dropped;
    }
    if (!intact) {
        std::string note = "The file was changed by another program after VELK saved it. The "
                           "figures VELK keeps beside the games were taken only where their "
                           "game is still the same";
        note += dropped == 0 ? "." : "; " + formatCount(int64_t(dropped)) +
                                         (dropped == 1 ? " game's figures were" : " games' figures were") +
                                         " dropped.";
        notes.push_back(std::move(note));
    }
}

} // namespace velk
