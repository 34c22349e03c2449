// Names to their places in a list, for the readers that match names on purpose (the divisions
// of Read Rosters, Merge Files, the first-generation import). A look-up costs the same however
// long the list is, so a file with many names reads in time that grows with its size alone.
//
// An open-addressing table of small slots over one block of name bytes: a look-up touches one
// slot and, when the hash matches, one name. Node-based maps touched three places in memory
// for each name and freed each node on their own, which made large lists slower per name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velk {

// Indices are 0 or more.
class NameIndex {
  public:
    void reserve(size_t names);

    // The index kept for name; -1 when there is none.
    int32_t find(std::string_view name) const;

    // Keeps index for name unless the name has one already; returns the one kept, so that a
    // list whose names repeat resolves each name to its first entry.
    int32_t keepFirst(std::string_view name, int32_t index);

    // Keeps index for name in place of any earlier one: the last entry of a name wins.
    void keepLast(std::string_view name, int32_t index);

  private:
    struct Slot {
        uint32_t hash = 0;
        int32_t index = -1;  // -1: empty
        uint64_t offset = 0; // where the name's length and bytes begin in m_names
    };

    // The slot that holds name, or the empty slot where it would go.
    Slot& slotFor(std::string_view name, uint32_t hash);
    const Slot& slotFor(std::string_view name, uint32_t hash) const;
    std::string_view nameAt(uint64_t offset) const;
    // Slot for a name not yet kept, with the table grown first when it is half full.
    Slot& add(std::string_view name, uint32_t hash, int32_t index);
    void rehash(size_t slots);

    std::vector<Slot> m_slots;
    std::string m_names; // each name as its length (8 bytes) and its bytes
    size_t m_count = 0;
};

} // namespace velk
