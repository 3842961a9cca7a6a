#include "core/base/huge_page_block.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

HugePageBlock::HugePageBlock(size_t bytes) {
    m_size = (bytes + kPageBytes - 1) / kPageBytes * kPageBytes;
    if (m_size == 0) m_size = kPageBytes;
    // Mapped one huge page larger, then cut to a huge page boundary: only aligned huge
    // pages are backed as such.
    const size_t mapped = m_size + kPageBytes;
    void* raw = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t aligned = (start + kPageBytes - 1) & ~uintptr_t(kPageBytes - 1);
    if (aligned > start) munmap(raw, aligned - start);
    const uintptr_t end = start + mapped;
    if (end > aligned + m_size) munmap(reinterpret_cast<void*>(aligned + m_size), end - (aligned + m_size));
    m_data = reinterpret_cast<void*>(aligned);
    // Only advice: where the kernel refuses, the block is plain pages and works the same.
#ifdef MADV_HUGEPAGE
    madvise(m_data, m_size, MADV_HUGEPAGE);
#endif
}

HugePageBlock::~HugePageBlock() { munmap(m_data, m_size); }
