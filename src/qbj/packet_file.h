// Packet files of the in-room reader apps: the JSON shape they load a round's questions from,
// {"tossups": [{"question", "answer", "metadata"}], "bonuses": [{"leadin", "parts", "answers",
// "values", "difficultyModifiers", "metadata"}]}, read with simdjson. VELK keeps what its
// question statistics show (model/questions.h): each answer without its HTML tags, the
// category and subcategory of each question, the number of words of each toss-up and the
// value and difficulty of each bonus part.
#pragma once

#include "model/expected.h"
#include "model/questions.h"
#include "model/tournament.h"

#include <string>
#include <string_view>
#include <vector>

namespace velk {

// Text without its HTML tags, the common character references (&amp;, &lt;, &#233;, ...)
// decoded and every run of blanks made one space, without blanks around it.
std::string withoutHtmlTags(std::string_view html);

// The category and subcategory a question's `metadata` names. Its tags removed, the part after
// its last ", " (before it stand the writer and editor), else the whole text; up to its first
// " - " the category, the rest the subcategory: "Editor A, Literature - American - Novel" is
// Literature and American - Novel.
struct CategoryName {
    std::string category;
    std::string subcategory;
};
CategoryName categoryOfMetadata(std::string_view metadata);

// The words of a toss-up's text as the buzz positions count them: its tags removed, the
// pieces between blanks, the power mark "(*)" not counted.
int32_t wordCount(std::string_view question);

// A packet's name from its file's path: the file name without its folders and extension.
std::string packetNameOfPath(const std::string& path);

// The packet of a packet file's text. Refused with what is wrong: text that is not JSON, no
// object, neither toss-ups nor bonuses, a question or value of the wrong kind (naming it: "toss-up
// 3: 'answer' is not a text"), a text longer than a line of the tournament file.
Expected<Packet> parsePacket(std::string_view text, std::string name);
Expected<Packet> readPacketFile(const std::string& path, std::string name);

// One file of Import Packets as read.
struct PacketRead {
    std::string file; // the path's part after its last folder
    Expected<Packet> packet = Status::failure("The file was not read.");
};

// Reads each file, named by its file name, or by `name` when it is given and one file is.
std::vector<PacketRead> readPacketFiles(const std::vector<std::string>& paths,
                                        const std::string& name = {});

enum class PacketOutcome { Imported, Replaced, Refused };

struct PacketResultRow {
    std::string file;
    std::string packet;
    PacketOutcome outcome = PacketOutcome::Refused;
    std::string detail; // "20 toss-ups, 20 bonuses; read in 12 games", or why it was refused
};

struct PacketImportResult {
    std::vector<PacketResultRow> rows;
    int32_t importedPackets = 0; // imported or replaced
    int32_t refusedFiles = 0;
    // What the games' questions say that their packets cannot be, one line a game's warning.
    std::vector<std::string> warnings;
};

// Adds the packets read to t: a packet of a name t has (packetKey) takes its place. Then
// checks every game with question data against its packet (qbj/packet_checks.h).
PacketImportResult importPackets(Tournament& t, std::vector<PacketRead> packets);

// The result as the lines of a table with aligned columns: a heading, a row a file, the
// totals, then the warnings.
std::vector<std::string> packetResultTable(const PacketImportResult& result);

} // namespace velk
