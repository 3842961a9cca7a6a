#pragma once
// HugePageBlock: a zero-filled block of memory in whole 2 MB pages, asked of the kernel as
// huge pages where it grants them. A large table filled once, such as the duplicate
// detector's, then costs one page fault per 2 MB instead of one per 4 KB, which is most
// of its cost on a fresh table (far more so under a virtual machine).
// Throws std::bad_alloc when the memory is not there.

#include <cstddef>

class HugePageBlock {
public:
    static constexpr size_t kPageBytes = size_t(2) << 20;

    // At least the bytes asked for, rounded up to whole huge pages.
    explicit HugePageBlock(size_t bytes);
    ~HugePageBlock();
    HugePageBlock(const HugePageBlock&) = delete;
    HugePageBlock& operator=(const HugePageBlock&) = delete;

    void* Data() const { return m_data; }
    size_t Size() const { return m_size; }

private:
    void* m_data = nullptr;
    size_t m_size = 0;
};
