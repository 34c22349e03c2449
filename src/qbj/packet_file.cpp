/*
 * Turns the JSON text of packet files into Packet values and puts them into a tournament. Control
 * runs from readPacketFiles through readPacketFile to parsePacket, which walks the top object once
 * and hands each question to readTossup or readBonus. These readers share one error string: the
 * first fault fills it, and false is passed up until parsePacket refuses the whole file.
 * importPackets then files each good packet by its key, checks the games against the packets, and
 * packetResultTable lays the outcome out as text.
 */
#include "qbj/packet_file.h"

#include "files/file_io.h"
#include "files/lines.h"
#include "files/tournament_file.h"
#include "model/byte_text.h"
#include "model/number_text.h"
#include "model/text_columns.h"
#include "qbj/packet_checks.h"
#include "stats/question_statistics.h"

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <charconv>

namespace velk {

namespace od = simdjson::ondemand;

namespace {

// A packet file holds a round's questions: a few hundred kilobytes at most.
constexpr size_t kLargestPacketFile = size_t(64) << 20;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

// The character a reference (the text after '&', up to and without ';') stands for; 0 for
// one VELK does not know.
uint32_t referencedCharacter(std::string_view name) {
    static constexpr std::pair<std::string_view, uint32_t> kNamed[] = {
        {"amp", '&'},   {"lt", '<'},     {"gt", '>'},     {"quot", '"'},    {"apos", '\''},
        {"nbsp", ' '},  {"ndash", 0x2013}, {"mdash", 0x2014}, {"lsquo", 0x2018}, {"rsquo", 0x2019},
        {"ldquo", 0x201C}, {"rdquo", 0x201D},
    };
    for (const auto& [known, code] : kNamed)
        if (name == known) return code;
    // Past this point only numeric references are left: "#233" is read as decimal and "#xE9" as
    // hexadecimal, both giving the same character. A bare "#" is too short to be one.
    if (name.size() < 2 || name[0] != '#') return 0;
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    uint32_t code = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
    // The digits must be used up to the end, so "#12a" is refused, and so is "#x", which has no
    // digits to read.
    if (error != std::errc() || end != digits.data() + digits.size()) return 0;
    // Surrogates and codes above 0x10FFFF have no UTF-8 form, and 0 already means unknown, so all
    // of these count as unknown; withoutHtmlTags then leaves the '&' as written.
    return code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF) ? code : 0;
}

std::string trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return std::string(text);
}

// "it is not valid JSON (...)": the text's fault, as the parser names it.
std::string notJson(simdjson::error_code code) {
    return std::string("it is not valid JSON (") + simdjson::error_message(code) + ")";
}

// Sets the error for a fault of the text; false.
bool invalid(simdjson::error_code code, std::string& error) {
    if (error.empty()) error = notJson(code);
    return false;
}

// Reads one question's members, refusing a value of the wrong kind with its place named.
class Fields {
public:
    // Keeps a reference to the caller's error string, so a Fields object must not outlive it.
    Fields(std::string where, std::string& error) : m_where(std::move(where)), m_error(error) {}

    // A value of another kind is named; any other fault is one of the text.
    bool fail(std::string_view key, const char* what, simdjson::error_code code) {
        // These three codes speak of the one value, so the message names its key; any other code
        // goes to invalid() as a fault of the JSON text.
        if (code != simdjson::INCORRECT_TYPE && code != simdjson::NUMBER_ERROR &&
            code != simdjson::NUMBER_OUT_OF_RANGE)
            return invalid(code, m_error);
        if (m_error.empty())
            m_error = m_where + ": '" + quotedText(key) + "' is not " + what;
        return false;
    }
    bool text(od::value& v, std::string_view key, std::string& out) {
        std::string_view s;
        if (const auto code = v.get_string().get(s); code) return fail(key, "a text", code);
        out = std::string(s);
        return true;
    }
    bool texts(od::value& v, std::string_view key, std::vector<std::string>& out) {
        od::array a;
        if (const auto code = v.get_array().get(a); code) return fail(key, "a list of texts", code);
        for (auto element : a) {
            std::string_view s;
            if (const auto code = element.get_string().get(s); code)
                return fail(key, "a list of texts", code);
            out.emplace_back(s);
        }
        return true;
    }
    bool numbers(od::value& v, std::string_view key, std::vector<int32_t>& out) {
        od::array a;
        if (const auto code = v.get_array().get(a); code)
            return fail(key, "a list of numbers", code);
        for (auto element : a) {
            double d = 0;
            if (const auto code = element.get_double().get(d); code)
                return fail(key, "a list of numbers", code);
            // Written as a negation so that a NaN would be refused too. The bounds keep the cast
            // to int32_t defined; the cast cuts a fraction off, so 10.0 becomes 10 and 7.5 becomes
            // 7.
            if (!(d > -1e6 && d < 1e6)) return fail(key, "a list of numbers", simdjson::INCORRECT_TYPE);
            out.push_back(int32_t(d));
        }
        return true;
    }

private:
    std::string m_where;
    std::string& m_error;
};

// The question as an object; false, with the error said, for anything else.
bool questionObject(od::value& v, const std::string& where, od::object& o, std::string& error) {
    const auto code = v.get_object().get(o);
    if (!code) return true;
    if (code != simdjson::INCORRECT_TYPE) return invalid(code, error);
    error = where + " is not an object";
    return false;
}

// Adds one toss-up to p and fills it from the members it knows, in whatever order they come; other
// members are passed over. `number` counts from 1 and serves the messages alone. On false the
// half-filled toss-up stays in p, and parsePacket discards p with it.
bool readTossup(od::value& v, size_t number, Packet& p, std::string& error) {
    const std::string where = "Toss-up " + formatInt(int64_t(number));
    Fields f(where, error);
    od::object o;
    if (!questionObject(v, where, o, error)) return false;
    PacketTossup& q = p.tossups.emplace_back();
    for (auto member : o) {
        std::string_view key;
        od::value value;
        if (const auto code = member.unescaped_key().get(key); code) return invalid(code, error);
        if (const auto code = member.value().get(value); code) return invalid(code, error);
        std::string text;
        if (key == "question") {
            if (!f.text(value, key, text)) return false;
            q.words = wordCount(text);
        } else if (key == "answer") {
            if (!f.text(value, key, text)) return false;
            q.answer = withoutHtmlTags(text);
        } else if (key == "metadata") {
            if (!f.text(value, key, text)) return false;
            CategoryName c = categoryOfMetadata(text);
            q.category = std::move(c.category);
            q.subcategory = std::move(c.subcategory);
        }
    }
    return true;
}

// Works like readTossup, but gathers the parallel lists first and joins them by position after the
// loop, because the members may come in any order.
bool readBonus(od::value& v, size_t number, Packet& p, std::string& error) {
    const std::string where = "Bonus " + formatInt(int64_t(number));
    Fields f(where, error);
    od::object o;
    if (!questionObject(v, where, o, error)) return false;
    PacketBonus& b = p.bonuses.emplace_back();
    std::vector<std::string> parts, answers, difficulty;
    std::vector<int32_t> values;
    for (auto member : o) {
        std::string_view key;
        od::value value;
        if (const auto code = member.unescaped_key().get(key); code) return invalid(code, error);
        if (const auto code = member.value().get(value); code) return invalid(code, error);
        if (key == "parts") {
            if (!f.texts(value, key, parts)) return false;
        } else if (key == "answers") {
            if (!f.texts(value, key, answers)) return false;
        } else if (key == "values") {
            if (!f.numbers(value, key, values)) return false;
        } else if (key == "difficultyModifiers") {
            if (!f.texts(value, key, difficulty)) return false;
        } else if (key == "metadata") {
            std::string text;
            if (!f.text(value, key, text)) return false;
            CategoryName c = categoryOfMetadata(text);
            b.category = std::move(c.category);
            b.subcategory = std::move(c.subcategory);
        }
    }
    // The longest of the three lists sets the number of parts: 3 parts, 3 answers and 2 values
    // make three parts, the third with its default value. Difficulty modifiers add no parts, so
    // those beyond that number are dropped. Of the part texts, only how many there are matters.
    const size_t count = std::max({parts.size(), answers.size(), values.size()});
    b.parts.resize(count);
    for (size_t k = 0; k < count; ++k) {
        if (k < answers.size()) b.parts[k].answer = withoutHtmlTags(answers[k]);
        if (k < values.size()) b.parts[k].value = values[k];
        if (k < difficulty.size()) b.parts[k].difficulty = withoutHtmlTags(difficulty[k]);
    }
    return true;
}

std::string lastPart(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

// Goes through the text once. Blanks are not copied but noted in `blank`, and `put` writes a
// single space for them before the next visible piece, so blanks at the start or the end vanish.
// "<b>Salt</b> &amp;<br> Sea" gives "Salt & Sea". Run it once per text: "&lt;i&gt;" comes out as
// "<i>", which a second run would take for a tag.
std::string withoutHtmlTags(std::string_view html) {
    std::string text;
    text.reserve(html.size());
    bool blank = false; // a blank waits to be written before the next character
    auto put = [&](std::string_view piece) {
        if (blank && !text.empty()) text += ' ';
        blank = false;
        text += piece;
    };
    for (size_t i = 0; i < html.size();) {
        const char c = html[i];
        if (c == '<') {
            const size_t close = html.find('>', i);
            if (close == std::string_view::npos) break; // a tag cut off: nothing after it shows
            // A line break or a paragraph between words keeps them apart.
            const std::string_view tag = html.substr(i + 1, close - i - 1);
            if (tag.starts_with("br") || tag.starts_with("p") || tag.starts_with("/p"))
                blank = true;
            // Other tags join what stands around them, so "<b>Na</b>Cl" reads "NaCl".
            i = close + 1;
        } else if (isBlank(c)) {
            blank = true;
            ++i;
        } else if (c == '&') {
            // The semicolon must come at most ten characters after the '&', so an ordinary
            // ampersand is not paired with a semicolon far down the text.
            const size_t semicolon = html.find(';', i);
            const uint32_t code = semicolon != std::string_view::npos && semicolon - i <= 10
                                      ? referencedCharacter(html.substr(i + 1, semicolon - i - 1))
                                      : 0;
            if (code == 0) {
                // An unknown reference is shown as written: the '&' goes out alone and the
                // characters after it are read in the next turns.
                put("&");
                ++i;
            } else if (code == ' ') {
                blank = true;
                i = semicolon + 1;
            } else {
                std::string character;
                appendUtf8(character, code);
                put(character);
                i = semicolon + 1;
            }
        } else {
            // Bytes are copied one at a time, which leaves multi-byte UTF-8 characters whole,
            // since none of their bytes equals '<', '&' or an ASCII blank.
            put(html.substr(i, 1));
            ++i;
        }
    }
    return text;
}

CategoryName categoryOfMetadata(std::string_view metadata) {
    const std::string text = withoutHtmlTags(metadata);
    std::string_view rest = text;
    if (const size_t comma = rest.rfind(", "); comma != std::string_view::npos)
        rest.remove_prefix(comma + 2);
    CategoryName name;
    // Looking for the dash together with its spaces leaves hyphenated names such as "Anglo-Saxon"
    // whole.
    if (const size_t dash = rest.find(" - "); dash != std::string_view::npos) {
        name.category = trimmed(rest.substr(0, dash));
        name.subcategory = trimmed(rest.substr(dash + 3));
    } else {
        name.category = trimmed(rest);
    }
    return name;
}

// "For (*) ten points" has four pieces and counts as 3. A mark joined to a word, as in "name(*)",
// is counted with that word as one.
int32_t wordCount(std::string_view question) {
    const std::string text = withoutHtmlTags(question);
    int32_t words = 0;
    size_t i = 0;
    while (i < text.size()) {
        // After the last word find returns npos; std::min turns it into the text's end, so end + 1
        // cannot wrap round to 0 and start the loop again.
        const size_t end = std::min(text.find(' ', i), text.size());
        if (end > i && std::string_view(text).substr(i, end - i) != "(*)") ++words;
        i = end + 1;
    }
    return words;
}

std::string packetNameOfPath(const std::string& path) {
    std::string name = lastPart(path);
    // "Round 3.final.json" becomes "Round 3.final", as only the last dot counts. A dot in first
    // place is kept, or ".json" would leave an empty name.
    if (const size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}

// The on-demand parser moves forward through the text, so each value is read while the loop stands
// on it. The two lists may come in either order, and a fault in a single question refuses the
// whole file.
Expected<Packet> parsePacket(std::string_view text, std::string name) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    // simdjson reads some bytes beyond the end of its input, so it needs this padded copy, which
    // must live as long as `doc` and the values taken from it.
    const simdjson::padded_string padded(text);
    od::parser parser;
    od::document doc;
    std::string error;
    auto refuse = [](const std::string& what) -> Status {
        return Status::failure("The file is not a packet file: " + what + ".");
    };
    if (const auto code = parser.iterate(padded).get(doc); code) return refuse(notJson(code));
    od::object top;
    if (const auto code = doc.get_object().get(top); code)
        return refuse(code == simdjson::INCORRECT_TYPE ? std::string("it holds no JSON object")
                                                       : notJson(code));
    Packet p;
    p.name = std::move(name);
    bool questions = false;
    for (auto member : top) {
        std::string_view key;
        od::value value;
        if (const auto code = member.unescaped_key().get(key); code) return refuse(notJson(code));
        if (key != "tossups" && key != "bonuses") continue;
        if (const auto code = member.value().get(value); code) return refuse(notJson(code));
        od::array list;
        if (const auto code = value.get_array().get(list); code)
            return refuse(code == simdjson::INCORRECT_TYPE
                              ? "'" + std::string(key) + "' is not a list of questions"
                              : notJson(code));
        // Set by the key alone, so an empty list, as in {"tossups": []}, is enough for the check
        // after the loop.
        questions = true;
        size_t number = 0;
        for (auto element : list) {
            od::value question;
            if (const auto code = element.get(question); code) return refuse(notJson(code));
            const bool read = key == "tossups" ? readTossup(question, ++number, p, error)
                                               : readBonus(question, ++number, p, error);
            if (!read) return refuse(error.empty() ? notJson(simdjson::TAPE_ERROR) : error);
        }
    }
    // The rest of the text must be JSON too: the on-demand parser reads only what it is asked.
    // Anything after the object but blanks is a fault, as a QBJ file's.
    if (const char* after = nullptr; !doc.current_location().get(after))
        return refuse("it holds more text after the JSON object");
    if (!questions) return refuse("it has neither 'tossups' nor 'bonuses'");
    // One check of the longest text stands for them all. It is made before the packet can reach a
    // tournament, so an import does not bring in text that the tournament file has no room for.
    if (const Status fits = fitsALine(*longestText(p)); !fits.ok())
        return Status::failure("The packet cannot be kept: " + fits.error + ".");
    return p;
}

Expected<Packet> readPacketFile(const std::string& path, std::string name) {
    FileBytes file = readWholeFile(path, kLargestPacketFile);
    if (!file.bytes) return Status::failure(std::move(file.error));
    return parsePacket(*file.bytes, std::move(name));
}

std::vector<PacketRead> readPacketFiles(const std::vector<std::string>& paths,
                                        const std::string& name) {
    std::vector<PacketRead> read;
    for (const std::string& path : paths) {
        // A given name is used for a single file alone: given to several, it would make them share
        // one key, and importPackets would let each replace the one before.
        const std::string packetName =
            !name.empty() && paths.size() == 1 ? name : packetNameOfPath(path);
        read.push_back({lastPart(path), readPacketFile(path, packetName)});
    }
    return read;
}

// Takes the packets by value because it moves them into the tournament. Refused files leave t as
// it was. Two files with one key in the same import both count as imported, the second replacing
// the first, so the count may exceed the number of packets added.
PacketImportResult importPackets(Tournament& t, std::vector<PacketRead> packets) {
    PacketImportResult result;
    const int32_t lowest = lowestGameRound(t);
    for (PacketRead& read : packets) {
        PacketResultRow row{read.file, "", PacketOutcome::Refused, ""};
        if (!read.packet.ok()) {
            row.detail = read.packet.error();
            ++result.refusedFiles;
            result.rows.push_back(std::move(row));
            continue;
        }
        Packet& packet = *read.packet;
        row.packet = packet.name;
        const std::string key = packetKey(packet.name);
        int64_t games = 0;
        for (const GameStats& g : t.games)
            if (!g.extras.questions.empty() && packetKey(gamePacketName(t, g, lowest)) == key)
                ++games;
        // Built before the packet is moved away below, as its lists are counted here.
        row.detail = formatCount(int64_t(packet.tossups.size())) +
                     (packet.tossups.size() == 1 ? " toss-up, " : " toss-ups, ") +
                     formatCount(int64_t(packet.bonuses.size())) +
                     (packet.bonuses.size() == 1 ? " bonus; " : " bonuses; ") +
                     (games == 0   ? std::string("no game read it yet")
                      : games == 1 ? std::string("read in 1 game")
                                   : "read in " + formatCount(games) + " games");
        // Names are compared by their keys. A replaced packet keeps its place in the list.
        const auto same = std::find_if(t.extras.packets.begin(), t.extras.packets.end(),
                                       [&](const Packet& p) { return packetKey(p.name) == key; });
        if (same != t.extras.packets.end()) {
            *same = std::move(packet);
            row.outcome = PacketOutcome::Replaced;
        } else {
            t.extras.packets.push_back(std::move(packet));
            row.outcome = PacketOutcome::Imported;
        }
        ++result.importedPackets;
        result.rows.push_back(std::move(row));
    }
    // With nothing imported the packets are unchanged, so the games are not checked again.
    if (result.importedPackets == 0) return result;
    // All games are checked, not just those of the new packets, so warnings about packets imported
    // earlier show up again.
    for (size_t i = 0; i < t.games.size(); ++i) {
        const GameStats& g = t.games[i];
        for (const std::string& warning : packetWarnings(t, g, lowest))
            result.warnings.push_back("Game " + formatCount(int64_t(i) + 1) + " (Round " +
                                      formatInt(g.round) + ": " + t.teamName(g.teamA) + " vs " +
                                      t.teamName(g.teamB) + "): " + warning);
    }
    return result;
}

std::vector<std::string> packetResultTable(const PacketImportResult& result) {
    const char* const heads[] = {"File", "Packet", "Result", "Details"};
    const auto word = [](PacketOutcome outcome) {
        return outcome == PacketOutcome::Imported   ? "imported"
               : outcome == PacketOutcome::Replaced ? "replaced"
                                                    : "refused";
    };
    std::vector<std::array<std::string, 4>> rows;
    for (const PacketResultRow& row : result.rows)
        rows.push_back({row.file, row.packet, word(row.outcome), row.detail});
    std::array<size_t, 3> widths{};
    for (size_t c = 0; c < widths.size(); ++c) {
        // Widths start at the heading and grow to the widest cell, measured as shown and not in
        // bytes. With "imported" as its widest word, the Result column is 8 wide and takes 10 with
        // the gap of two.
        widths[c] = shownWidth(heads[c]);
        for (const auto& row : rows) widths[c] = std::max(widths[c], shownWidth(row[c]));
    }
    auto line = [&](const std::array<std::string, 4>& cells) {
        std::string text;
        for (size_t c = 0; c < widths.size(); ++c) text += alignLeft(cells[c], int(widths[c]) + 2);
        return text + cells[3];
    };
    std::vector<std::string> lines{line({heads[0], heads[1], heads[2], heads[3]})};
    for (const auto& row : rows) lines.push_back(line(row));
    // The totals come even for an empty result: "0 packets imported, 0 files refused."
    lines.push_back("");
    lines.push_back(formatCount(result.importedPackets) +
                    (result.importedPackets == 1 ? " packet imported, " : " packets imported, ") +
                    formatCount(result.refusedFiles) +
                    (result.refusedFiles == 1 ? " file refused." : " files refused."));
    if (!result.warnings.empty()) {
        lines.push_back("");
        lines.push_back(result.warnings.size() == 1
                            ? std::string("1 warning:")
                            : formatCount(int64_t(result.warnings.size())) + " warnings:");
        for (const std::string& warning : result.warnings) lines.push_back(warning);
    }
    return lines;
}

} // namespace velk
