// Stable sorting of records through compact keys: each record's sort figures are worked out
// once and sorted side by side, and the records themselves then move once, in place. Records
// such as games are large, and a comparison that reached into them would miss the cache on
// every step.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace velk {

// Reorders items by a stable sort of their keys: keyOf(item, position) gives an item's key,
// and item i goes before item j when ahead(key i, key j) is true. Stable, so a comparison
// with a tolerance is safe. Lists hold fewer than 2^32 items (positions are 32-bit to keep
// the sorted entries small).
template <class T, class KeyOf, class Ahead>
void stableSortByKey(std::vector<T>& items, KeyOf&& keyOf, Ahead&& ahead) {
    using Key = std::remove_cvref_t<decltype(keyOf(items[0], uint32_t(0)))>;
    struct Entry {
        Key key;
        uint32_t from; // position of the item before the sort
    };
    std::vector<Entry> entries;
    entries.reserve(items.size());
    for (uint32_t i = 0; i < items.size(); ++i) entries.push_back({keyOf(items[i], i), i});
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const Entry& a, const Entry& b) { return ahead(a.key, b.key); });

    // Position i receives the item that was at entries[i].from: each cycle of that
    // permutation is followed once, and every position is marked done as it is filled. The
    // items a few steps ahead on the cycle are fetched early: large items at scattered
    // positions would otherwise stall every move on memory.
    constexpr int kFetchAhead = 6;
    auto fetch = [&](size_t i) {
#if defined(__GNUC__)
        const char* bytes = reinterpret_cast<const char*>(&items[i]);
        for (size_t offset = 0; offset < sizeof(T); offset += 64) __builtin_prefetch(bytes + offset, 1);
#else
        (void)i;
#endif
    };
    for (size_t start = 0; start < entries.size(); ++start) {
        if (entries[start].from == start) continue;
        size_t lead = start;
        for (int i = 0; i < kFetchAhead && entries[lead].from != start; ++i)
            fetch(lead = entries[lead].from);
        T held = std::move(items[start]);
        size_t to = start;
        while (entries[to].from != start) {
            const size_t from = entries[to].from;
            if (entries[lead].from != start) fetch(lead = entries[lead].from);
            items[to] = std::move(items[from]);
            entries[to].from = uint32_t(to);
            to = from;
        }
        items[to] = std::move(held);
        entries[to].from = uint32_t(to);
    }
}

} // namespace velk
