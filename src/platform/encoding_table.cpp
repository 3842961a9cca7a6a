#include "platform/encoding_table.h"

#include <unicode/ucnv.h>

#include <array>
#include <string>
#include <vector>

namespace {

// Numbers are the platform text-encoding numbers the core was designed around, so that
// stored options and index files keep their meaning.
constexpr EncodingRow kRows[] = {
    {0x08000100, "UTF-8", "UTF-8"},
    {0x0600, "US-ASCII", "US-ASCII"},
    {0x0201, "ISO-8859-1", "ISO-8859-1"},
    {0, "macintosh", "macintosh"},
    {0x0202, "ISO-8859-2", "ISO-8859-2"},
    {0x0205, "ISO-8859-5", "ISO-8859-5"},
    {0x0207, "ISO-8859-7", "ISO-8859-7"},
    {0x0209, "ISO-8859-9", "ISO-8859-9"},
    {0x020F, "ISO-8859-15", "ISO-8859-15"},
    {0x0500, "windows-1252", "windows-1252"},
    {0x0501, "windows-1250", "windows-1250"},
    {0x0502, "windows-1251", "windows-1251"},
    {0x0A02, "KOI8-R", "KOI8-R"},
    {0x0A08, "KOI8-U", "KOI8-U"},
    {0x0A01, "Shift_JIS", "Shift_JIS"},
    {0x0A01, "MS_Kanji", "Shift_JIS"},
    {0x0A01, "SJIS", "Shift_JIS"},
    // Mac Japanese has no converter here; it is Shift_JIS with a few Apple extensions in
    // rarely used rows, so Shift_JIS reads what such records hold.
    {1, "x-mac-japanese", "Shift_JIS"},
    {0x0420, "windows-31j", "windows-31j"},
    {0x0920, "EUC-JP", "EUC-JP"},
    {0x0820, "ISO-2022-JP", "ISO-2022-JP"},
    // Records labelled GB2312 routinely hold GBK characters; GBK is a superset.
    {0x0930, "GB2312", "GBK"},
    {0x0930, "EUC-CN", "GBK"},
    {0x0631, "GBK", "GBK"},
    {0x0421, "windows-936", "GBK"},
    {0x0632, "GB18030", "GB18030"},
    {0x0A05, "HZ-GB-2312", "HZ-GB-2312"},
    {0x0A03, "Big5", "Big5"},
    {0x0A06, "Big5-HKSCS", "Big5-HKSCS"},
    // Likewise EUC-KR records often hold the extended Hangul of code page 949.
    {0x0940, "EUC-KR", "windows-949"},
    {0x0422, "windows-949", "windows-949"},
    {0x0840, "ISO-2022-KR", "ISO-2022-KR"},
    {0x14000100, "UTF-16LE", "UTF-16LE"},
    {0x10000100, "UTF-16BE", "UTF-16BE"},
};

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (ToLowerChar(a[i]) != ToLowerChar(b[i])) return false;
    }
    return true;
}

// ICU's name for the converter behind an alias, or empty. An alias that names several
// converters answers U_AMBIGUOUS_ALIAS_WARNING, which still names the usual one.
std::string IcuCanonicalName(const char* alias) {
    UErrorCode status = U_ZERO_ERROR;
    const char* name = ucnv_getAlias(alias, 0, &status);
    if (U_FAILURE(status) || !name) return {};
    return name;
}

// Canonical ICU names of every row's charset name, worked out once (thread-safe start).
const std::vector<std::string>& RowCanonicalNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const EncodingRow& row : kRows) v.push_back(IcuCanonicalName(row.ianaName));
        return v;
    }();
    return names;
}

}  // namespace

std::span<const EncodingRow> EncodingRows() { return kRows; }

const EncodingRow* FindEncodingByName(std::string_view name) {
    for (const EncodingRow& row : kRows) {
        if (EqualsNoCase(name, row.ianaName)) return &row;
    }
    if (name.empty()) return nullptr;
    std::string canonical = IcuCanonicalName(std::string(name).c_str());
    if (canonical.empty()) return nullptr;
    const std::vector<std::string>& rowNames = RowCanonicalNames();
    for (size_t i = 0; i < rowNames.size(); ++i) {
        if (rowNames[i] == canonical) return &kRows[i];
    }
    return nullptr;
}

const EncodingRow* FindEncodingByNumber(TextEncoding number) {
    for (const EncodingRow& row : kRows) {
        if (row.number == number) return &row;
    }
    return nullptr;
}
