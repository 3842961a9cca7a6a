#pragma once
// The styled text of a book's paragraphs, as its layout sets them: a saved book read back
// must give every paragraph the same text and the same runs, not only the same source.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book/paragraph_test_support.h"
#include "core/book/flow_book.h"
#include "core/book/flow_para.h"

namespace book_runs_test {

// One line per paragraph in book order: its text, then its runs.
inline void CollectParagraphRuns(Book::Flow* flow, const LanguageSet& languages, std::vector<std::string>& out) {
    if (auto* para = dynamic_cast<Book::FlowPara*>(flow); para && !para->isError) {
        para->PrepareText(languages);
        out.push_back(std::string(para->paragraph.Text().Text()) + " | " + paragraph_test::RunsText(para->paragraph));
    }
    for (int64_t value : flow->children) CollectParagraphRuns(Book::Flow::OfValue(value), languages, out);
}

inline std::vector<std::string> ParagraphRuns(Book::FlowBook& book) {
    std::vector<std::string> out;
    CollectParagraphRuns(&book, book.GetLanguages(), out);
    return out;
}

// The first paragraph whose text or runs differ is reported.
inline void ExpectSameParagraphRuns(Book::FlowBook& book, Book::FlowBook& readBack) {
    const std::vector<std::string> want = ParagraphRuns(book), got = ParagraphRuns(readBack);
    EXPECT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size() && i < got.size(); ++i) {
        if (got[i] == want[i]) continue;
        ADD_FAILURE() << "paragraph " << i + 1 << " reads back differently:\n  made: " << want[i]
                      << "\n  read: " << got[i];
        return;
    }
}

}  // namespace book_runs_test
