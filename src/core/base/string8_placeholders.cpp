// Expansion of references between two '#' into translated texts: "#123#" is text 123,
// "#123_de#" the same in German, "#Answer#" a named placeholder.

#include <vector>

#include "core/base/string8.h"
#include "core/settings/language_set.h"
#include "core/settings/text_lookup.h"

namespace {

// A text may name other texts, but a translation that names itself (directly or through
// others) would expand for ever: references deeper than this, or beyond this many in one
// call, are left as written.
constexpr int kMaxPlaceholderDepth = 8;
constexpr int kMaxPlaceholderExpansions = 4096;

struct InsertedRegion {
    int end;  // one past the region's last byte
};

}  // namespace

void String8::ExpandPlaceholders(int language, int colour) {
    std::vector<InsertedRegion> open;  // inserted texts around i, innermost last
    int expansions = 0;
    int i = FindChar('#');
    while (i >= 0 && i < m_length) {
        while (!open.empty() && open.back().end <= i) open.pop_back();
        const char* close = FindCharInText(m_pString + i + 1, '#');
        bool tooDeep = int(open.size()) >= kMaxPlaceholderDepth || expansions >= kMaxPlaceholderExpansions;
        if (close && !tooDeep) {
            int j = int(close - m_pString);
            String8 name;
            GetSubstring(i + 1, j - 1, name);
            if (name.FindChar(' ') < 0) {
                LanguageSet codes;
                int referenceLanguage =
                    codes.ParseCodesSeparatedBy(name, '_') ? codes.BestForUser() : language;
                if (referenceLanguage == kLanguageNeutral) referenceLanguage = CurrentLanguage();
                int id = name.ToInt();  // blanks, an optional '-', digits; 0 without digits
                String8 found;
                if (id != 0) {
                    found = GetLangTextIn(id, referenceLanguage);
                } else {
                    ResolveTextPlaceholder(name, referenceLanguage, colour, found);
                }
                if (!found.IsEmpty()) {
                    int caret = found.FindChar('^');
                    if (colour != 0 && caret >= 0) {
                        found.ReplaceAt(caret, GetLangTextIn(colour == 1 ? 3122 : 3123, referenceLanguage));
                    }
                    Delete(i, j - i + 1);
                    Insert(i, found.Text());
                    int shift = found.Length() - (j - i + 1);
                    for (InsertedRegion& region : open) region.end += shift;
                    open.push_back(InsertedRegion{i + found.Length()});
                    ++expansions;
                }
            }
        }
        const char* next = i + 1 < m_length ? FindCharInText(m_pString + i + 1, '#') : nullptr;
        i = next ? int(next - m_pString) : -1;
    }
}
