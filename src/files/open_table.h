// A table of entries found by a 64-bit hash: open addressing with linear probing, at most half
// full, so that a search ends at a free entry within a step or two and costs one look in memory
// where a map of nodes costs several. Entries are never removed.
#pragma once

#include "files/huge_pages.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace velk {

// Entry is a small value type whose default is free, with `bool taken() const`.
template <class Entry> class OpenTable {
public:
    // Room for `count` entries before the table first grows; for a table not yet added to.
    void reserve(size_t count) {
        if (m_count > 0) return;
        size_t size = 64;
        while (size < 2 * count) size *= 2;
        m_entries = {};
        reserveInHugePages(m_entries, size);
        m_entries.resize(size);
    }

    // The taken entry at `hash` that `same` accepts, else nullptr.
    template <class Same> const Entry* find(uint64_t hash, Same same) const {
        if (m_entries.empty()) return nullptr;
        const size_t mask = m_entries.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            const Entry& e = m_entries[i];
            if (!e.taken()) return nullptr;
            if (same(e)) return &e;
        }
    }

    // Adds entry at `hash` unless a taken entry there is `same`; hashOf gives the hash of an
    // entry already in the table, for when the table grows.
    template <class Same, class HashOf>
    void add(uint64_t hash, const Entry& entry, Same same, HashOf hashOf) {
        if (2 * (m_count + 1) > m_entries.size()) {
            std::vector<Entry> old = std::move(m_entries);
            m_entries = {};
            const size_t size = std::max<size_t>(64, 2 * old.size()); // a power of two
            reserveInHugePages(m_entries, size);
            m_entries.resize(size);
            m_count = 0;
            for (const Entry& e : old)
                if (e.taken()) place(hashOf(e), e, [](const Entry&) { return false; });
        }
        place(hash, entry, same);
    }

private:
    template <class Same> void place(uint64_t hash, const Entry& entry, Same same) {
        const size_t mask = m_entries.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            Entry& e = m_entries[i];
            if (!e.taken()) {
                e = entry;
                ++m_count;
                return;
            }
            if (same(e)) return;
        }
    }

    std::vector<Entry> m_entries;
    size_t m_count = 0;
};

} // namespace velk
