// The book source reader over any text, and one element read from the whole input as a
// single block. Every block gives an element of a known type, no attribute is written
// without a name, and writing what was read, reading and writing again reaches a text
// that stays the same: at once for a source, after one more round for a single block
// (its text may hold blank lines and element lines, which read back as more blocks).
#include <string>

#include "core/base/file_stream.h"
#include "core/book/book_element.h"
#include "core/book/book_source_reader.h"
#include "fuzz/fuzz_check.h"

namespace {

using Book::BookElement;
using Book::BookSourceReader;

std::string CheckElement(const BookElement& e) {
    if (e.type < 1 || e.type > Book::kElementLast || e.type == 17) return Describe("an element of no type", e.text.Text());
    for (int i = 0; i < e.attributes.Count(); ++i) {
        if (e.attributes.At(i)->Name().IsEmpty()) return Describe("an attribute without a name", e.attributes.At(i)->value.Text());
    }
    return {};
}

// Reads the source and writes every element back; failure names what went wrong.
std::string RoundTrip(const std::string& source, std::string& written) {
    FileStream out(FileStream::kTextOutput);
    for (BookSourceReader reader(source.c_str()); !reader.block.IsEmpty(); reader.ReadBlock()) {
        BookElement e(reader.block);
        std::string failure = CheckElement(e);
        if (!failure.empty()) return failure;
        e.WriteSource(out);
    }
    out.Flush();
    written = out.outputText.Text();
    return {};
}

std::string CheckFixpoint(std::string text, int rounds) {
    std::string next;
    for (int i = 0; i < rounds; ++i) {
        std::string failure = RoundTrip(text, next);
        if (!failure.empty()) return failure;
        text.swap(next);
    }
    std::string failure = RoundTrip(text, next);
    if (!failure.empty()) return failure;
    if (next != text) return Describe("writing what was read is no fixpoint", text);
    return {};
}

}  // namespace

std::string CheckBookSource(std::string_view input) {
    std::string source(input.substr(0, input.find('\0')));
    std::string first;
    std::string failure = RoundTrip(source, first);
    if (!failure.empty()) return failure;
    failure = CheckFixpoint(first, 1);
    if (!failure.empty()) return failure;

    BookElement whole{String8(source.c_str())};
    failure = CheckElement(whole);
    if (!failure.empty()) return failure;
    FileStream out(FileStream::kTextOutput);
    whole.WriteSource(out);
    out.Flush();
    return CheckFixpoint(out.outputText.Text(), 2);
}
