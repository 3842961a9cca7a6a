/*
 * Turns source text into a list of parsed elements and elements back into one string, so that
 * tests can compare either side. Source is cut into block strings first, and each string then
 * builds one element, owned by the returned list. Writing sends the elements in list order through
 * one text output stream and returns what it gathered, so a round trip is simply reading followed
 * by writing.
 */
#pragma once
// Reading and writing whole book sources in tests: blocks parsed into elements, and
// elements written back into one text.

#include <memory>
#include <string>
#include <vector>

#include "core/base/file_stream.h"
#include "core/book/book_element.h"
#include "core/book/book_source_reader.h"

namespace book_test {

using Elements = std::vector<std::unique_ptr<Book::BookElement>>;

inline std::vector<std::string> Blocks(Book::BookSourceReader& reader) {
    std::vector<std::string> blocks;
    // Tests the block before advancing, because a newly constructed reader already holds its first
    // one. An empty block ends the loop.
    for (; !reader.block.IsEmpty(); reader.ReadBlock()) blocks.emplace_back(reader.block.Text());
    return blocks;
}

inline std::vector<std::string> BlocksOf(const std::string& source) {
    Book::BookSourceReader reader(source.c_str());
    return Blocks(reader);
}

inline Elements ReadSource(const std::string& source) {
    Elements elements;
    for (const std::string& block : BlocksOf(source))
        elements.push_back(std::make_unique<Book::BookElement>(String8(block.c_str())));
    return elements;
}

inline std::string WriteElements(const Elements& elements) {
    FileStream out(FileStream::kTextOutput);
    for (const auto& element : elements) element->WriteSource(out);
    out.Flush();
    return out.outputText.Text();
}

inline std::string WriteElement(const Book::BookElement& element) {
    FileStream out(FileStream::kTextOutput);
    element.WriteSource(out);
    out.Flush();
    return out.outputText.Text();
}

inline std::string RoundTrip(const std::string& source) { return WriteElements(ReadSource(source)); }

}  // namespace book_test
