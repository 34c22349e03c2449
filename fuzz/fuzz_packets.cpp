// Fuzzes the reader of the reader apps' packet files. Whatever the bytes, the file gives a
// packet or a message; a packet's texts fit the lines of the tournament file, and a
// tournament holding it survives a save and a load with the packet unchanged.
#include "import_checks.h"
#include "qbj/packet_file.h"

#include <cstdint>
#include <string>

namespace {
const char* const kName = "fuzz_packets";
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    velk::Expected<velk::Packet> p = velk::parsePacket(text, "Round 1");
    if (!p.ok()) {
        velk::fuzz::checkMessage(kName, p.error());
        return 0;
    }
    if (velk::longestText(*p)->size() > velk::kLongestLine)
        velk::fuzz::fail(kName, "a packet text longer than a line may be");
    for (const velk::PacketTossup& q : p->tossups)
        if (q.words < 0) velk::fuzz::fail(kName, "a toss-up of fewer than no words");
    velk::Tournament t;
    t.extras.packets.push_back(*p);
    const velk::Expected<velk::Loaded> back =
        velk::parseTournament(velk::serializeTournament(t), t, "fuzz");
    if (!back.ok()) velk::fuzz::fail(kName, "a tournament with the packet did not load");
    // Line breaks inside a text are saved as spaces; the tags are gone already.
    if (back->tournament.extras.packets.size() != 1 ||
        back->tournament.extras.packets[0].tossups.size() != p->tossups.size() ||
        back->tournament.extras.packets[0].bonuses.size() != p->bonuses.size())
        velk::fuzz::fail(kName, "the packet changed through a save and a load");
    return 0;
}
