/*
 * Keeps one index per name in a hash table with linear probing, whose slots point into a single
 * string of name bytes. Both keep methods look for the name first and call add only when it is
 * new; add grows the table before choosing a slot. The table stays at most half full, which is
 * what ends each probe. Names are not removed.
 */
#include "files/name_index.h"

#include <cstring>
#include <functional>
#include <utility>

namespace velk {

namespace {

uint32_t hashOf(std::string_view name) {
    const size_t h = std::hash<std::string_view>{}(name);
    // Folds the upper half into the lower, so that both halves affect the 32 bits a slot stores.
    return uint32_t(h ^ (h >> 32));
}

size_t slotCountFor(size_t names) {
    // The count stays a power of two, as the probing masks with size - 1. Eight names give 16
    // slots, nine give 32.
    size_t slots = 16;
    while (slots < 2 * names)
        slots *= 2;
    return slots;
}

} // namespace

void NameIndex::reserve(size_t names) {
    if (2 * names > m_slots.size()) rehash(slotCountFor(names));
    // Room for names of a typical length, so that the bytes are not copied as they grow.
    m_names.reserve(names * (sizeof(uint64_t) + 16));
}

std::string_view NameIndex::nameAt(uint64_t offset) const {
    uint64_t length = 0;
    // Copied out because a length may begin at any byte, not only at an aligned one.
    std::memcpy(&length, m_names.data() + offset, sizeof length);
    return {m_names.data() + offset + sizeof length, size_t(length)};
}

// The table must have slots: with none the mask would wrap around. Callers test for that or grow
// it first.
const NameIndex::Slot& NameIndex::slotFor(std::string_view name, uint32_t hash) const {
    const size_t mask = m_slots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = m_slots[i];
        if (slot.index < 0 || (slot.hash == hash && nameAt(slot.offset) == name)) return slot;
    }
}

NameIndex::Slot& NameIndex::slotFor(std::string_view name, uint32_t hash) {
    return const_cast<Slot&>(std::as_const(*this).slotFor(name, hash));
}

void NameIndex::rehash(size_t slots) {
    std::vector<Slot> old(slots);
    old.swap(m_slots);
    const size_t mask = m_slots.size() - 1;
    // The names are distinct already, so the stored hashes suffice and no name is read; offsets
    // stay valid because m_names is untouched.
    for (const Slot& slot : old) {
        if (slot.index < 0) continue;
        size_t i = slot.hash & mask;
        while (m_slots[i].index >= 0)
            i = (i + 1) & mask;
        m_slots[i] = slot;
    }
}

NameIndex::Slot& NameIndex::add(std::string_view name, uint32_t hash, int32_t index) {
    // Must precede slotFor, since growing moves the slots.
    if (2 * (m_count + 1) > m_slots.size()) rehash(slotCountFor(m_count + 1));
    Slot& slot = slotFor(name, hash);
    const uint64_t length = name.size();
    slot.hash = hash;
    slot.index = index;
    // Read before the appends, so it marks where this name's length begins.
    slot.offset = m_names.size();
    m_names.append(reinterpret_cast<const char*>(&length), sizeof length);
    m_names.append(name);
    ++m_count;
    return slot;
}

int32_t NameIndex::find(std::string_view name) const {
    if (m_slots.empty()) return -1;
    return slotFor(name, hashOf(name)).index;
}

int32_t NameIndex::keepFirst(std::string_view name, int32_t index) {
    const uint32_t hash = hashOf(name);
    if (!m_slots.empty()) {
        const Slot& slot = slotFor(name, hash);
        if (slot.index >= 0) return slot.index;
    }
    return add(name, hash, index).index;
}

void NameIndex::keepLast(std::string_view name, int32_t index) {
    const uint32_t hash = hashOf(name);
    if (!m_slots.empty()) {
        Slot& slot = slotFor(name, hash);
        if (slot.index >= 0) {
            // Only the index changes; the name's bytes and the count stay as they are.
            slot.index = index;
            return;
        }
    }
    add(name, hash, index);
}

} // namespace velk
