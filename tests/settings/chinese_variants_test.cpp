/*
 * Checks the tables that map a Chinese character to its simplified or traditional variant, and the
 * text conversion built on them. The fixture writes a small variants file, loads it into a
 * ChineseVariants object and deletes the file afterwards. Lookups work on single code points and
 * answer 0 where no variant is known; the conversions work on whole texts.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/settings/chinese_variants.h"

namespace {

// Lines in the form of the Unicode Character Database's variants file.
const char kVariants[] =
    "# Unihan_Variants.txt\n"
    "U+56FD\tkTraditionalVariant\tU+570B\n"
    "U+570B\tkSimplifiedVariant\tU+56FD\n"
    "U+8BF4\tkTraditionalVariant\tU+8AAA\n"
    "U+8AAA\tkSimplifiedVariant\tU+8BF4\n"
    "U+4E2D\tkSemanticVariant\tU+4E2E<kMatthews\n"
    "u+4E00\tkTraditionalVariant\tU+58F9\n"
    "U+53F0\tkTraditionalVariant\tU+6AAF\r\n"
    "U+53F0\tkTraditionalVariant\tU+81FA\n"
    "U+12\n"
    "U+5FFF\tkSimplifiedVariant\n";

class ChineseVariantsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes that run at the same time from sharing a
        // file.
        path_ = std::filesystem::temp_directory_path() / ("kvvariants-" + std::to_string(::getpid()));
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before Load reads it.
        std::ofstream(path_, std::ios::binary) << kVariants;
        ASSERT_TRUE(variants_.Load(String8(path_.c_str())));
    }
    void TearDown() override { std::filesystem::remove(path_); }
    std::filesystem::path path_;
    ChineseVariants variants_;
};

}  // namespace

TEST_F(ChineseVariantsTest, TablesFromTheFile) {
    struct Row { uint64_t codePoint; uint64_t simplified; uint64_t traditional; };
    const Row rows[] = {
        {0x56FD, 0, 0x570B},
        {0x570B, 0x56FD, 0},
        {0x4E2D, 0, 0},       // other fields are ignored
        {0x4E00, 0, 0},       // "u+" is no code point
        {0x53F0, 0, 0x81FA},  // the last line wins
        {0x5FFF, 0, 0},       // no value
        {0x20000, 0, 0},      // beyond the tables
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.codePoint);
        EXPECT_EQ(variants_.Simplified(r.codePoint), r.simplified);
        EXPECT_EQ(variants_.Traditional(r.codePoint), r.traditional);
    }
}

TEST_F(ChineseVariantsTest, ConvertTexts) {
    String8 out("unchanged");
    EXPECT_TRUE(variants_.ToTraditional(String8("中国说 go"), out));
    EXPECT_STREQ(out.Text(), "中國說 go");
    // Source and result are the same object here, so the conversion must not spoil its input while
    // writing.
    EXPECT_TRUE(variants_.ToSimplified(out, out));
    EXPECT_STREQ(out.Text(), "中国说 go");
    out.AssignText("unchanged");
    // Neither character has a simplified variant in the table, so nothing changes: the answer is
    // false and the output is left alone.
    EXPECT_FALSE(variants_.ToSimplified(String8("中国 abc"), out));
    EXPECT_STREQ(out.Text(), "unchanged");
    EXPECT_FALSE(ChineseVariants().ToTraditional(String8("中国"), out));
    ChineseVariants none;
    // A missing file is no failure: Load answers true and the tables stay empty.
    EXPECT_TRUE(none.Load(String8("/nonexistent-folder/variants.txt")));
    EXPECT_EQ(none.Traditional(0x56FD), 0u);
}
