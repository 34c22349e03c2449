/*
 * Saves and restores the figures that go in a block of lines after the rest of the tournament's
 * text. The writer picks the lowest version that holds the data and puts out counts followed by
 * items; the reader takes the same values in the same order, so a change on one side needs its
 * twin on the other and a version test. A checksum of the text before the block, and the round and
 * teams stored with each game, show whether the file changed since. Questions are packed one to a
 * line by encodeQuestion and unpacked by decodeQuestion.
 */
#include "files/extension_store.h"

#include "files/name_match.h"
#include "model/byte_text.h"
#include "model/number_text.h"

#include <charconv>
#include <cstdio>

namespace velk {

namespace {

bool hasGameExtras(const Tournament& t) {
    for (const GameStats& g : t.games)
        if (!g.extras.empty()) return true;
    return false;
}

// The oldest version that holds everything t keeps, so that a file without phases is
// written exactly as before they existed.
int32_t versionNeeded(const Tournament& t) {
    // The tests run from the newest version down and the first that applies wins, so a later test
    // may assume nothing newer is in use. Question pages switched off need version 5 even without
    // packets, because only that version stores the switch.
    if (!t.extras.packets.empty() || t.format.includeQuestionPages == 0) return 5;
    for (const GameStats& g : t.games)
        if (!g.extras.packet.empty() || !g.extras.questions.empty()) return 5;
    // The file name is compared with that of a freshly made format, so only a name that was
    // changed calls for version 4.
    const TourneyFormat defaults;
    if (t.format.includeFinalStandings != 0 ||
        t.format.finalStandingsFile != defaults.finalStandingsFile)
        return 4;
    for (const GameStats& g : t.games)
        if (g.extras.scoreOnly) return 4;
    if (!t.advanceRules.empty() || !t.scheduledGames.empty()) return 3;
    if (!t.phases.empty() || t.format.tiebreakersInRecords != 0) return 2;
    for (const GameStats& g : t.games)
        if (g.extras.tiebreaker || !g.extras.carryOverPhases.empty()) return 2;
    return 1;
}

// The index alone would silently point at another team once the list is reordered; the name beside
// it lets readTeam notice.
void writeTeam(LineWriter& w, const Tournament& t, int32_t team) {
    w.integer(team);
    w.text(t.teamName(team));
}

// A team written with its name: the index when the team there still has that name, else -1.
int32_t readTeam(ValueReader& r, const Tournament& t) {
    const int32_t team = r.integer(-1);
    const std::string name = r.text();
    // If team 3 was written as "Alder" and index 3 now holds "Birch", the result is -1, even when
    // Alder still exists at another index: the name is not searched for.
    return t.hasTeam(team) && t.teamName(team) == name ? team : -1;
}

// Each list is preceded by its length, since nothing else marks where the teams of a pool or the
// pools of a phase end. readPhases takes the values in exactly this order.
void writePhases(LineWriter& w, const Tournament& t) {
    w.integer(t.format.tiebreakersInRecords != 0 ? 1 : 0);
    w.integer(int64_t(t.phases.size()));
    for (const Phase& p : t.phases) {
        w.text(p.name);
        w.integer(int32_t(p.kind));
        w.integer(p.firstRound);
        w.integer(p.lastRound);
        w.integer(p.carryOver ? 1 : 0);
        w.integer(int64_t(p.pools.size()));
        for (const PhasePool& pool : p.pools) {
            w.text(pool.name);
            w.integer(pool.position);
            w.integer(int64_t(pool.teams.size()));
            for (const int32_t team : pool.teams) writeTeam(w, t, team);
        }
    }
}

// Rules refer to phases and pools by index, so they hold only together with the phases written
// just before them. Scheduled teams are written with their names, as pool places are.
void writeAdvancement(LineWriter& w, const Tournament& t) {
    w.integer(int64_t(t.advanceRules.size()));
    for (const AdvanceRule& rule : t.advanceRules) {
        w.integer(rule.phase);
        w.integer(rule.firstPlace);
        w.integer(rule.lastPlace);
        w.integer(rule.toPool);
        w.integer(rule.wildcards);
    }
    w.integer(int64_t(t.scheduledGames.size()));
    for (const ScheduledGame& g : t.scheduledGames) {
        w.integer(g.round);
        w.text(g.room);
        writeTeam(w, t, g.teamA);
        writeTeam(w, t, g.teamB);
        w.integer(g.tiebreaker ? 1 : 0);
    }
}

// Reads the advancement rules and scheduled games into t (its phases read already); returns
// how many scheduled games were dropped because a team is no longer the one they were
// written for. A rule naming a phase or pool the block does not hold is dropped.
size_t readAdvancement(ValueReader& r, Tournament& t) {
    const size_t rules = r.count();
    // The atEnd test stops a block that was cut short, or a count that is too high, from adding
    // rules made of nothing but fallback values.
    for (size_t i = 0; i < rules && !r.atEnd(); ++i) {
        AdvanceRule rule;
        rule.phase = r.integer(-1);
        rule.firstPlace = r.integer(1);
        rule.lastPlace = r.integer(1);
        rule.toPool = r.integer(-1);
        rule.wildcards = r.integer();
        // Both indexes are checked before use: with 2 phases, phase 2 is refused, and the pool
        // must lie within the pools of the very phase the rule names. Such a rule goes without
        // being counted in the result.
        if (rule.phase >= 0 && size_t(rule.phase) < t.phases.size() && rule.toPool >= 0 &&
            size_t(rule.toPool) < t.phases[size_t(rule.phase)].pools.size())
            t.advanceRules.push_back(rule);
    }
    size_t dropped = 0;
    const size_t games = r.count();
    for (size_t i = 0; i < games && !r.atEnd(); ++i) {
        ScheduledGame g;
        g.round = r.integer();
        g.room = r.text();
        g.teamA = readTeam(r, t);
        g.teamB = readTeam(r, t);
        g.tiebreaker = r.flag() != 0;
        // The whole game has been read by now, so dropping it leaves the reader at the start of
        // the next one. One lost team is enough to drop the game.
        if (g.teamA >= 0 && g.teamB >= 0)
            t.scheduledGames.push_back(std::move(g));
        else
            ++dropped;
    }
    return dropped;
}

// A number outside the known kinds becomes Prelims, so that no PhaseKind without a name reaches
// the rest of the program. The test relies on Prelims being the first kind and Tiebreakers the
// last.
PhaseKind phaseKind(int32_t value) {
    return value >= int32_t(PhaseKind::Prelims) && value <= int32_t(PhaseKind::Tiebreakers)
               ? PhaseKind(value)
               : PhaseKind::Prelims;
}

// Reads the phases into t; returns how many pool places were dropped because their team is
// no longer the one they were written for.
size_t readPhases(ValueReader& r, Tournament& t) {
    t.format.tiebreakersInRecords = r.flag();
    size_t dropped = 0;
    const size_t phases = r.count();
    for (size_t i = 0; i < phases && !r.atEnd(); ++i) {
        Phase p;
        p.name = r.text();
        p.kind = phaseKind(r.integer());
        p.firstRound = r.integer();
        p.lastRound = r.integer();
        p.carryOver = r.flag() != 0;
        const size_t pools = r.count();
        for (size_t k = 0; k < pools && !r.atEnd(); ++k) {
            PhasePool pool;
            pool.name = r.text();
            pool.position = r.integer(1);
            const size_t teams = r.count();
            for (size_t m = 0; m < teams && !r.atEnd(); ++m) {
                const int32_t team = readTeam(r, t);
                // Only the place is lost: the pool stays, even when empty, so the pool indexes
                // that advancement rules use do not shift.
                if (team >= 0)
                    pool.teams.push_back(team);
                else
                    ++dropped;
            }
            p.pools.push_back(std::move(pool));
        }
        t.phases.push_back(std::move(p));
    }
    // A mark of a phase the block does not hold would be misapplied to a later one.
    for (GameStats& g : t.games)
        std::erase_if(g.extras.carryOverPhases,
                      [&](int32_t phase) { return phase < 0 || size_t(phase) >= t.phases.size(); });
    return dropped;
}

// The note for what was dropped because a team at its place is another one now.
void noteDropped(std::vector<std::string>& notes, size_t count, const char* one, const char* many,
                 const char* what) {
    // The pieces carry their own spaces: a count of 2 with " teams were" and " taken out of their
    // pools" reads "2 teams were taken out of their pools".
    if (count == 0) return;
    notes.push_back("The file was changed by another program after VELK saved it: " +
                    formatCount(int64_t(count)) + (count == 1 ? one : many) + what +
                    ", as the team at their place is another one now.");
}

// Slot 0 is left out, as rows are counted from 1. There is no length before the values, so
// changing kRowSlots would put the reader out of step with files already saved.
void writeZeroPoints(LineWriter& w, const RowArray<int32_t>& rows) {
    for (size_t k = 1; k < kRowSlots; ++k) w.integer(rows[k]);
}

void readZeroPoints(ValueReader& r, RowArray<int32_t>& rows) {
    for (size_t k = 1; k < kRowSlots; ++k) rows[k] = r.integer();
}

// The switch for question pages comes first, so it is stored even when there are no packets. Bonus
// parts are nested in their bonus, each list again with its length in front.
void writePackets(LineWriter& w, const Tournament& t) {
    w.integer(t.format.includeQuestionPages != 0 ? 1 : 0);
    w.integer(int64_t(t.extras.packets.size()));
    for (const Packet& p : t.extras.packets) {
        w.text(p.name);
        w.integer(int64_t(p.tossups.size()));
        for (const PacketTossup& q : p.tossups) {
            w.text(q.answer);
            w.text(q.category);
            w.text(q.subcategory);
            w.integer(q.words);
        }
        w.integer(int64_t(p.bonuses.size()));
        for (const PacketBonus& b : p.bonuses) {
            w.text(b.category);
            w.text(b.subcategory);
            w.integer(int64_t(b.parts.size()));
            for (const PacketBonusPart& part : b.parts) {
                w.text(part.answer);
                w.integer(part.value);
                w.text(part.difficulty);
            }
        }
    }
}

void readPackets(ValueReader& r, Tournament& t) {
    t.format.includeQuestionPages = r.flag();
    const size_t packets = r.count();
    for (size_t i = 0; i < packets && !r.atEnd(); ++i) {
        Packet p;
        p.name = r.text();
        const size_t tossups = r.count();
        for (size_t k = 0; k < tossups && !r.atEnd(); ++k) {
            PacketTossup& q = p.tossups.emplace_back();
            q.answer = r.text();
            q.category = r.text();
            q.subcategory = r.text();
            // A word count below zero is taken as 0; the other numbers of a packet are kept as
            // read.
            q.words = std::max(r.integer(), 0);
        }
        const size_t bonuses = r.count();
        for (size_t k = 0; k < bonuses && !r.atEnd(); ++k) {
            PacketBonus& b = p.bonuses.emplace_back();
            b.category = r.text();
            b.subcategory = r.text();
            const size_t parts = r.count();
            for (size_t m = 0; m < parts && !r.atEnd(); ++m) {
                PacketBonusPart& part = b.parts.emplace_back();
                part.answer = r.text();
                part.value = r.integer();
                part.difficulty = r.text();
            }
        }
        t.extras.packets.push_back(std::move(p));
    }
}

// The packet's name and the count are lines of their own, then each question takes exactly one
// line, which readQuestions depends on.
void writeQuestions(LineWriter& w, const GameExtras& extras) {
    w.text(extras.packet);
    w.integer(int64_t(extras.questions.size()));
    for (const QuestionRead& q : extras.questions) w.raw(encodeQuestion(q));
}

// Reads a game entry's questions; returns how many lines did not read as one.
size_t readQuestions(ValueReader& r, GameExtras& extras) {
    extras.packet = r.text();
    const size_t questions = r.count();
    size_t unread = 0;
    for (size_t i = 0; i < questions && !r.atEnd(); ++i) {
        // The line is consumed whether or not it decodes, so a damaged question costs only itself
        // and the next one is still read from its own start.
        if (std::optional<QuestionRead> q = decodeQuestion(r.line()))
            extras.questions.push_back(std::move(*q));
        else
            ++unread;
    }
    return unread;
}

// The whole numbers of a question's line, one after another.
class NumberTokens {
public:
    explicit NumberTokens(std::string_view line) : m_line(line) {}
    // Takes one number and leaves the position just after it. The number must end at a space or at
    // the line's end, so "12x" fails, as does a value too large for int32_t; the position then
    // stays where it was.
    bool next(int32_t& out) {
        while (m_pos < m_line.size() && m_line[m_pos] == ' ') ++m_pos;
        const char* begin = m_line.data() + m_pos;
        const char* end = m_line.data() + m_line.size();
        const auto [stop, error] = std::from_chars(begin, end, out);
        if (error != std::errc() || (stop != end && *stop != ' ')) return false;
        m_pos = size_t(stop - m_line.data());
        return true;
    }
    // A count of items of `width` numbers each, within what the line still holds.
    bool count(size_t width, size_t& out) {
        int32_t n = 0;
        if (!next(n) || n < 0) return false;
        out = size_t(n);
        // Each number takes at least two characters, a space and a digit, so a count the line
        // cannot hold is refused before the caller resizes a vector to it. With 9 characters left,
        // one buzz of 4 numbers passes (8 <= 10) and two do not (16 > 10).
        return out * width * 2 <= m_line.size() - m_pos + 1;
    }
    bool atEnd() {
        while (m_pos < m_line.size() && m_line[m_pos] == ' ') ++m_pos;
        return m_pos == m_line.size();
    }

private:
    std::string_view m_line;
    size_t m_pos = 0;
};

// Bits of a question's marks, added together in one number: a replaced tossup whose bonus was read
// gives 1 + 2 = 3. They are stored in files, so their values must not change.
constexpr int32_t kTossupReplacement = 1;
constexpr int32_t kBonusRead = 2;
constexpr int32_t kBonusReplacement = 4;

} // namespace

// Writes seven fixed numbers, the count of buzzes with four numbers each, then the count of parts
// with two each. Number 5, tossup 4, bonus read, replaced tossup -1, bonus 3, replaced bonus -1,
// side 0, one buzz (0, 2, 10, 45) and one part (10, 0) give "5 4 2 -1 3 -1 0 1 0 2 10 45 1 10 0".
std::string encodeQuestion(const QuestionRead& q) {
    std::string line;
    line.reserve(48 + 12 * q.buzzes.size());
    auto add = [&line](int64_t value) {
        if (!line.empty()) line += ' ';
        char buffer[24];
        line.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
    };
    const int32_t marks = (q.tossupReplacement ? kTossupReplacement : 0) |
                          (q.bonusRead ? kBonusRead : 0) |
                          (q.bonusReplacement ? kBonusReplacement : 0);
    for (const int32_t value : {q.number, q.tossup, marks, q.replacedTossup, q.bonus,
                                q.replacedBonus, q.controllingSide})
        add(value);
    add(int64_t(q.buzzes.size()));
    for (const QuestionBuzz& b : q.buzzes)
        for (const int32_t value : {b.side, b.player, b.value, b.word}) add(value);
    add(int64_t(q.parts.size()));
    for (const BonusPartPoints& p : q.parts) {
        add(p.controlled);
        add(p.bounceback);
    }
    return line;
}

// Accepts a line only as a whole: any number missing, out of its range or left over gives nullopt,
// never a question filled in part. The pointers are listed in the order encodeQuestion writes the
// values.
std::optional<QuestionRead> decodeQuestion(std::string_view line) {
    NumberTokens tokens(line);
    QuestionRead q;
    int32_t marks = 0;
    for (int32_t* value : {&q.number, &q.tossup, &marks, &q.replacedTossup, &q.bonus,
                           &q.replacedBonus, &q.controllingSide})
        if (!tokens.next(*value)) return std::nullopt;
    // Only the three known bits are looked at; other bits in the number are ignored and are not
    // written back.
    q.tossupReplacement = (marks & kTossupReplacement) != 0;
    q.bonusRead = (marks & kBonusRead) != 0;
    q.bonusReplacement = (marks & kBonusReplacement) != 0;
    if (q.controllingSide < -1 || q.controllingSide > 1) return std::nullopt;
    size_t buzzes = 0;
    if (!tokens.count(4, buzzes)) return std::nullopt;
    q.buzzes.resize(buzzes);
    for (QuestionBuzz& b : q.buzzes) {
        for (int32_t* value : {&b.side, &b.player, &b.value, &b.word})
            if (!tokens.next(*value)) return std::nullopt;
        if (b.side < 0 || b.side > 1) return std::nullopt;
    }
    size_t parts = 0;
    if (!tokens.count(2, parts)) return std::nullopt;
    q.parts.resize(parts);
    for (BonusPartPoints& p : q.parts)
        if (!tokens.next(p.controlled) || !tokens.next(p.bounceback)) return std::nullopt;
    // Numbers left over mean the counts do not fit the line, so the values already taken may
    // belong elsewhere. Trailing spaces are allowed.
    if (!tokens.atEnd()) return std::nullopt;
    return q;
}

std::string legacyChecksum(std::string_view text) {
    // FNV-1a, 64 bits: enough to notice a change, cheap enough for the largest files.
    uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        // Without the cast, a byte above 127 would be sign-extended where char is signed and the
        // checksum would differ between platforms. The multiplication wraps modulo 2 to the 64th,
        // as the hash intends.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    // Sixteen digits and the closing zero; %016llx keeps leading zeros, so the text has the same
    // length for every hash.
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(hash));
    return buffer;
}

// Call this last, when everything that stands before the block is already in w, because the
// checksum covers all that w holds at that moment.
void writeExtensionStore(LineWriter& w, const Tournament& t) {
    if (!t.extras.keptBlock.empty()) {
        // Not ours to change: what a newer VELK wrote goes back as it came.
        for (const std::string& line : t.extras.keptBlock) w.raw(line);
        return;
    }
    const int32_t version = versionNeeded(t);
    // With nothing to keep, no block is written at all, not even the marker. The version test
    // matters too: phases alone, without any game extras, raise it to 2.
    if (t.extras.qbjFields.empty() && !hasGameExtras(t) && version == 1) return;
    // Taken before the marker goes out, so the block is not part of its own checksum. The reader
    // must be given the same stretch of text as `before`.
    const std::string checksum = legacyChecksum(w.str());
    w.raw(kExtensionStoreMarker);
    w.integer(version);
    w.integer(int64_t(t.games.size()));
    w.integer(int64_t(t.teams.size()));
    w.raw(checksum);
    w.integer(int64_t(t.extras.qbjFields.size()));
    for (const auto& [name, json] : t.extras.qbjFields) {
        w.text(name);
        w.text(json);
    }
    // The number of entries has to stand in front of them, so the games that have extras are
    // counted in a pass of their own.
    int64_t entries = 0;
    for (const GameStats& g : t.games) entries += g.extras.empty() ? 0 : 1;
    w.integer(entries);
    for (size_t i = 0; i < t.games.size(); ++i) {
        const GameStats& g = t.games[i];
        if (g.extras.empty()) continue;
        w.integer(int64_t(i));
        // Round and teams are what the reader uses to tell whether the game at this index is still
        // the one meant.
        w.integer(g.round);
        w.integer(g.teamA);
        w.integer(g.teamB);
        w.integer(g.extras.overtimeTossUpsRead);
        w.text(g.extras.notes);
        writeZeroPoints(w, g.extras.zeroPointA);
        writeZeroPoints(w, g.extras.zeroPointB);
        // A version 1 entry ends here. One version holds for all the entries of a block, and the
        // reader's tests use the same limits; moving one alone would shift every value after it.
        if (version < 2) continue;
        w.integer(g.extras.tiebreaker ? 1 : 0);
        w.integer(int64_t(g.extras.carryOverPhases.size()));
        for (const int32_t phase : g.extras.carryOverPhases) w.integer(phase);
        if (version >= 4) w.integer(g.extras.scoreOnly ? 1 : 0);
        if (version >= 5) writeQuestions(w, g.extras);
    }
    // Phases go before the advancement rules because the reader checks each rule against the
    // phases it has already restored.
    if (version >= 2) writePhases(w, t);
    if (version >= 3) writeAdvancement(w, t);
    if (version >= 4) {
        w.integer(t.format.includeFinalStandings != 0 ? 1 : 0);
        w.text(t.format.finalStandingsFile);
    }
    if (version >= 5) writePackets(w, t);
}

// The caller has read the marker line already, so reading starts at the version; that is why a
// kept block gets its marker put back in front. Entries that no longer fit are dropped and
// reported through notes, and reading goes on.
void readExtensionStore(ValueReader& r, std::string_view before, Tournament& t,
                        std::vector<std::string>& notes) {
    const std::string_view versionLine = r.line();
    const int32_t version = readInt(trimmedName(versionLine), 0);
    if (version < 1 || version > kExtensionStoreVersion) {
        // A block this VELK cannot read is kept whole, so that nothing of it is lost.
        t.extras.keptBlock.push_back(std::string(kExtensionStoreMarker));
        t.extras.keptBlock.push_back(std::string(versionLine));
        while (!r.atEnd()) t.extras.keptBlock.push_back(r.text());
        // Tells the two reasons for keeping a block apart: a version line that gives no usable
        // number, or a version above the one known here.
        t.extras.keptBlockUnreadable = version < 1;
        if (version < 1)
            notes.push_back("The file holds figures VELK keeps beside the games (phases, pools, "
                            "advancement rules, scheduled games, match notes) under a version "
                            "line VELK cannot read ('" +
                            quotedText(versionLine) +
                            "'). They are not shown here, and are saved back unchanged.");
        else
            notes.push_back("The file holds figures saved by a newer VELK (extension version " +
                            formatInt(version) + "; this VELK knows version " +
                            formatInt(kExtensionStoreVersion) +
                            "). They are not shown here, and are saved back unchanged.");
        return;
    }
    const int64_t games = r.integer(-1);
    const int64_t teams = r.integer(-1);
    const std::string checksum = r.text();
    // Decides only whether the closing note is added. Entries are matched one by one either way,
    // so a changed file still keeps the figures of its unchanged games.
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
    size_t unreadQuestions = 0;
    for (size_t i = 0; i < entries && !r.atEnd(); ++i) {
        const int32_t index = r.integer(-1);
        const int32_t round = r.integer();
        const int32_t teamA = r.integer(-1);
        const int32_t teamB = r.integer(-1);
        GameExtras extras;
        // Read into a local first: every value of the entry has to be consumed even if its game
        // turns out to be another one, or the next entry would start in the wrong place.
        extras.overtimeTossUpsRead = r.integer(-1);
        extras.notes = r.text();
        readZeroPoints(r, extras.zeroPointA);
        readZeroPoints(r, extras.zeroPointB);
        if (version >= 2) {
            extras.tiebreaker = r.flag() != 0;
            const size_t marks = r.count();
            for (size_t m = 0; m < marks && !r.atEnd(); ++m) extras.carryOverPhases.push_back(r.integer(-1));
        }
        if (version >= 4) extras.scoreOnly = r.flag() != 0;
        if (version >= 5) unreadQuestions += readQuestions(r, extras);
        // An entry goes only to the game it was written for: after another program changed
        // the file, a game at that place may be another one.
        const bool fits = index >= 0 && size_t(index) < t.games.size() &&
                          t.games[size_t(index)].round == round &&
                          t.games[size_t(index)].teamA == teamA &&
                          t.games[size_t(index)].teamB == teamB;
        // Assigning replaces all the extras of that game, so if two entries name the same game the
        // later one stands.
        if (fits)
            t.games[size_t(index)].extras = std::move(extras);
        else
            ++dropped;
    }
    // Must follow the game entries: readPhases also removes carry-over marks of phases that do not
    // exist, and those marks were put into the games just above.
    const size_t droppedPlaces = version >= 2 ? readPhases(r, t) : 0;
    noteDropped(notes, droppedPlaces, " team was", " teams were", " taken out of their pools");
    const size_t droppedGames = version >= 3 ? readAdvancement(r, t) : 0;
    noteDropped(notes, droppedGames, " scheduled game was", " scheduled games were", " dropped");
    // If the block ends before these lines, the settings t already has are left alone instead of
    // being overwritten with fallback values.
    if (version >= 4 && !r.atEnd()) {
        t.format.includeFinalStandings = r.flag();
        t.format.finalStandingsFile = r.text();
    }
    if (version >= 5) readPackets(r, t);
    if (unreadQuestions > 0)
        notes.push_back("The file's question data has " + formatCount(int64_t(unreadQuestions)) +
                        (unreadQuestions == 1 ? " line" : " lines") +
                        " VELK cannot read (changed by another program?); " +
                        (unreadQuestions == 1 ? "that question was" : "those questions were") +
                        " left out.");
    if (!intact) {
        std::string note = "The file was changed by another program after VELK saved it. The "
                           "figures VELK keeps beside the games were taken only where their "
                           "game is still the same";
        // With nothing dropped the sentence simply ends; with one it goes on "; 1 game's figures
        // were dropped." Pool places and scheduled games have had notes of their own above and are
        // not counted here.
        note += dropped == 0 ? "." : "; " + formatCount(int64_t(dropped)) +
                                         (dropped == 1 ? " game's figures were" : " games' figures were") +
                                         " dropped.";
        notes.push_back(std::move(note));
    }
}

} // namespace velk
