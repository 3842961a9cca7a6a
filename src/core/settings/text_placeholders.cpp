/*
 * Turns a placeholder name into a text id by trying whole names first and then a colour prefix
 * with a suffix. Names without an id can still be answered by the system hooks. The tables are
 * constant; the hooks and the translator supply the text.
 */
#include <cstring>

#include "core/base/hooks.h"
#include "core/settings/text_lookup.h"

namespace {

struct PlaceholderName {
    const char* name;
    int textId;
};

constexpr PlaceholderName kNames[] = {
    {"Answer", 448}, {"Problem", 376}, {"Solution", 447}, {"os", 3668}, {"sn", 3699},
    {"fe", 3684},    {"ko", 3645},     {"ok", 3647},      {"se", 3666},
};

// Suffixes after a one-character colour prefix ("b", "w" or "^").
constexpr PlaceholderName kColorSuffixes[] = {
    {"do", 3621},   {"he", 3640},  {"hnk", 3660}, {"ia", 3624},  {"ias", 3625}, {"iadk", 3658},
    {"id", 3628},   {"iddk", 3659}, {"ta", 3615}, {"tc", 3604},  {"td", 3616},  {"te", 3709},
    {"tf", 3608},   {"tgk", 3614}, {"tgr", 3619}, {"ti", 3612},  {"tk", 3602},  {"tl", 3603},
    {"tms", 3613},  {"tn", 3601},  {"to", 3607},  {"tp", 3600},  {"tpe", 3620}, {"tr", 3610},
    {"ts", 3605},   {"tu", 3606},  {"tw", 3617},  {"twd", 3618}, {"twf", 3609}, {"tx", 3611},
    {"wi", 3631},
};

// Returns 0 for no match, so a table entry must not use 0 as its id. The comparison is exact,
// including case.
int FindName(const PlaceholderName* names, size_t count, const char* name) {
    for (size_t i = 0; i < count; ++i) {
        if (std::strcmp(names[i].name, name) == 0) return names[i].textId;
    }
    return 0;
}

}  // namespace

// "bid" sets color to 1 and finds "id", 3628; "^tp" leaves color alone and finds 3600.
int PlaceholderTextId(const String8& name, int& color) {
    if (int id = FindName(kNames, std::size(kNames), name.Text())) return id;
    if (name.IsEmpty()) return 0;
    switch (name[0]) {
    case 'b': color = 1; break;
    case 'w': color = 2; break;
    case '^': break;
    default: return 0;
    }
    // A prefix alone leaves an empty suffix, which matches no entry and gives 0.
    return FindName(kColorSuffixes, std::size(kColorSuffixes), name.Text() + 1);
}

bool ResolveTextPlaceholder(const String8& name, int language, int& color, String8& out) {
    if (int id = PlaceholderTextId(name, color)) {
        out = GetLangTextIn(id, language);
        return true;
    }
    if (name.EqualsText("app")) {
        out.Clear();
        // Without hooks the name still counts as known, with an empty text.
        if (gSystemHooks) gSystemHooks->GetProductName(out);
        return true;
    }
    if (name.EqualsText("ver")) {
        out.Clear();
        bool isTestVersion = false;
        if (gSystemHooks) gSystemHooks->GetAppVersion(out, isTestVersion);
        // Added after the hook has filled both the version and the flag: "1.0" becomes "1.0
        // (Beta)".
        if (isTestVersion) out.Append(" (Beta)");
        return true;
    }
    out.Clear();
    return false;
}
