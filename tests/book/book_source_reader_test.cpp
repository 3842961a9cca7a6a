// Cutting book sources into blocks, from texts and from real files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book/book_source_text.h"
#include "core/book/book_source_reader.h"
#include "support/temp_folder.h"

namespace {

using Book::BookSourceReader;
using book_test::BlocksOf;
using Blocks = std::vector<std::string>;

// Compares the blocks cut from a source with an expected list, first for texts in memory and then
// for files in a temporary folder. A block ends at a blank line or just before a line starting
// with "::", and runs of blank lines produce no empty blocks. Carriage returns vanish before the
// comparison, so CRLF and LF sources give the same blocks. The line tests pin down the two
// predicates separately, and the last test reads a file large enough to need many reads.
struct BlockCase {
    const char* name;
    std::string source;
    Blocks blocks;
};

// A hex escape swallows every hex digit after it, so text placed directly behind \xBF must not
// begin with 0-9 or a-f. In the carriage return case "b\rc" becomes "bc": a lone \r is removed,
// not treated as a line break.
const BlockCase kBlockCases[] = {
    {"empty text", "", {}},
    {"only blank lines", "\n \t\n\n", {}},
    {"blank lines separate blocks", "a\nb\n\n\n\nc", {"a\nb", "c"}},
    {"byte-order mark at the start is dropped", "\xEF\xBB\xBFone\n\ntwo", {"one", "two"}},
    {"byte-order mark on a later line stays", "one\n\n\xEF\xBB\xBFtwo", {"one", "\xEF\xBB\xBFtwo"}},
    {"carriage returns dropped anywhere", "a\r\nb\rc\r\n\r\nd\r", {"a\nbc", "d"}},
    {"element line starts a block without a blank line", "text\n::p more\nline", {"text", "::p more\nline"}},
    {"tabs and spaces make a blank line", "a\n \t \nb", {"a", "b"}},
    {"vertical tab does not make a blank line", "a\n\v\nb", {"a\n\v\nb"}},
    {"form feed does not make a blank line", "a\n\f\nb", {"a\n\f\nb"}},
    {"no final line feed", "::h1 Title\n\nlast", {"::h1 Title", "last"}},
    {"element lines in a row", "::chapter\n::h1 T\n::p x", {"::chapter", "::h1 T", "::p x"}},
};

TEST(BookSourceReader, CutsTextsIntoBlocks) {
    for (const auto& c : kBlockCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BlocksOf(c.source), c.blocks);
    }
}

TEST(BookSourceReader, LineTests) {
    EXPECT_TRUE(BookSourceReader::IsElementLine(String8("::p")));
    // The colons must be in the first column; one leading space makes it ordinary text.
    EXPECT_FALSE(BookSourceReader::IsElementLine(String8(" ::p")));
    EXPECT_TRUE(BookSourceReader::IsBlankLine(String8("")));
    EXPECT_TRUE(BookSourceReader::IsBlankLine(String8(" \t\r\n")));
    // Space, tab, CR and LF count as blank but vertical tab does not, so a general whitespace test
    // such as isspace would not match this rule.
    EXPECT_FALSE(BookSourceReader::IsBlankLine(String8("\v")));
}

struct FileCase {
    const char* name;
    std::string content;
    Blocks blocks;
};

TEST(BookSourceReader, ReadsRealFiles) {
    TempFolder folder;
    const FileCase cases[] = {
        {"CRLF", "::book title=T\r\n\r\n::chapter\r\n\r\nText one\r\nline two\r\n", {"::book title=T", "::chapter", "Text one\nline two"}},
        {"no final LF", "a\n\nb", {"a", "b"}},
        {"empty", "", {}},
        {"byte-order mark", "\xEF\xBB\xBF::p x\n", {"::p x"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case reuses the same file name; the reader of the previous case is already
        // destroyed when the file is written again.
        std::string path = folder.Write("book.txt", c.content);
        BookSourceReader reader{String8(path.c_str())};
        EXPECT_EQ(book_test::Blocks(reader), c.blocks);
    }
    // A file that cannot be found gives the state of a finished reader at once: an empty block and
    // atEnd set.
    BookSourceReader missing{String8(folder.File("missing.txt").c_str())};
    EXPECT_TRUE(missing.block.IsEmpty());
    EXPECT_TRUE(missing.atEnd);
}

TEST(BookSourceReader, LongFileCrossesTheStreamBuffer) {
    TempFolder folder;
    std::string content;
    Blocks expected;
    // The blocks add up to 168,890 bytes, and the number in each one makes a lost, doubled or
    // split block show up in the comparison. Their lengths vary with the digits, so buffer ends
    // can fall at different places within a block or its CRLF pairs.
    for (int i = 0; i < 5000; ++i) {
        std::string block = "Paragraph " + std::to_string(i) + " of a long book.";
        content += block + "\r\n\r\n";
        expected.push_back(block);
    }
    std::string path = folder.Write("long.txt", content);
    BookSourceReader reader{String8(path.c_str())};
    EXPECT_EQ(book_test::Blocks(reader), expected);
}

}  // namespace
