// The translation file: whatever a file holds, the translator reads it, writes its tables
// with notes and every language, reads what it wrote and writes again; the two written
// files must be the same bytes.
#include <string>

#include "core/settings/language_ids.h"
#include "core/settings/translator.h"
#include "fuzz/fuzz_check.h"

namespace {

// Reads the file into a fresh translator and writes it out; the written bytes.
std::string ReadAndWrite(const std::string& in, const char* outName, bool& written) {
    Translator translator("", kLanguageEnglish);
    translator.ReadFile(String8(in.c_str()));
    std::string out = FuzzFile(outName, "");
    written = translator.WriteFile(String8(out.c_str()), true, false, 0);
    return ReadWholeFile(out);
}

}  // namespace

std::string CheckTranslationFile(std::string_view input) {
    EnsureFuzzCore();
    std::string source = FuzzFile("language.tmx", input);
    bool written = false;
    std::string first = ReadAndWrite(source, "first.tmx", written);
    if (!written) return "the translation file could not be written";
    std::string second = ReadAndWrite(FuzzFile("first-copy.tmx", first), "second.tmx", written);
    if (!written) return "the translation file could not be written again";
    if (first != second) {
        size_t at = 0;
        while (at < first.size() && at < second.size() && first[at] == second[at]) ++at;
        size_t from = at > 40 ? at - 40 : 0;
        return Describe("written, read and written again, the file changes; first", first.substr(from, 120)) +
               Describe(", then", second.substr(from, 120));
    }
    return {};
}
