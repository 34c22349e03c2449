// Large arrays that are written once, in huge pages. Touching fresh memory costs a page fault
// per 4 KB page, and on a large import the faults cost as much as the reading; memory asked for
// as huge pages costs one per 2 MB.
#pragma once

#include <cstddef>
#include <memory_resource>

namespace velk {

// Asks that the whole 2 MB pages within [data, data + bytes) be backed by huge pages when first
// touched. A hint only, for memory the caller owns that was not touched yet (a large vector just
// reserved); where the system gives no huge pages nothing changes. (Defined with the system's
// calls in file_system_*.cpp.)
void adviseHugePages(const void* data, size_t bytes);

// Reserves room for n elements of a vector or string not yet written to, in huge pages.
template <class Container> void reserveInHugePages(Container& container, size_t n) {
    container.reserve(n);
    adviseHugePages(container.data(), container.capacity() * sizeof(*container.data()));
}

// Memory from operator new with adviseHugePages on every block: the upstream of a
// monotonic_buffer_resource that holds many small objects made in one go.
std::pmr::memory_resource* hugePageMemory();

} // namespace velk
