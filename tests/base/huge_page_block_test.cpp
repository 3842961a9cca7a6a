#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "core/base/huge_page_block.h"

namespace {

// Sizes are whole huge pages on a huge page boundary (else the kernel backs none of it
// by huge pages), zero-filled and writable to the last byte.
TEST(HugePageBlock, WholeAlignedZeroedPages) {
    constexpr size_t kPage = HugePageBlock::kPageBytes;
    const struct {
        size_t asked;
        size_t expected;
    } cases[] = {{0, kPage}, {1, kPage}, {kPage, kPage}, {kPage + 1, 2 * kPage}, {3 * kPage - 16, 3 * kPage}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        HugePageBlock block(c.asked);
        EXPECT_EQ(block.Size(), c.expected);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block.Data()) % kPage, 0u);
        auto* bytes = static_cast<unsigned char*>(block.Data());
        for (size_t i = 0; i < block.Size(); i += 4096) ASSERT_EQ(bytes[i], 0) << i;
        EXPECT_EQ(bytes[block.Size() - 1], 0);
        std::memset(bytes, 0xA5, block.Size());
        EXPECT_EQ(bytes[block.Size() - 1], 0xA5);
    }
}

}  // namespace
