#include "files/huge_pages.h"

#include <algorithm>
#include <cstdint>
#include <new>

namespace velk {

namespace {

constexpr size_t kHugePage = size_t(2) << 20;

class HugePageMemory final : public std::pmr::memory_resource {
    // A block of a huge page or more starts on a huge page, so that all of it can be one.
    static size_t alignmentFor(size_t bytes, size_t alignment) {
        return bytes >= kHugePage ? std::max(alignment, kHugePage) : alignment;
    }
    void* do_allocate(size_t bytes, size_t alignment) override {
        void* block = ::operator new(bytes, std::align_val_t(alignmentFor(bytes, alignment)));
        adviseHugePages(block, bytes);
        return block;
    }
    // Aligned delete needs the alignment used by new, so it is derived again from the same `bytes`
    // and `alignment`.
    void do_deallocate(void* block, size_t bytes, size_t alignment) override {
        ::operator delete(block, std::align_val_t(alignmentFor(bytes, alignment)));
    }
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
        return this == &other;
    }
};

} // namespace

std::pmr::memory_resource* hugePageMemory() {
    static HugePageMemory memory;
    return &memory;
}

} // namespace velk
