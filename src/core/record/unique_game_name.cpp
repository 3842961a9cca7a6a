/*
 * Gives a nameless game a GN made of its date and the first letter suffix that is still free. The
 * taken suffixes come from one scan of the list's GN and file name texts, kept per lower-case base
 * in m_used, so naming many games with one namer doesn't rescan for each. Each name given is then
 * fed back into the kept sets, which is how two games of the same date get different letters.
 */
#include "core/record/unique_game_name.h"

#include "core/base/clock.h"
#include "core/record/games_array.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace {

std::string LowerAscii(const String8& text) {
    std::string out(text.Text(), size_t(text.Length()));
    for (char& c : out) c = ToLowerChar(c);
    return out;
}

bool IsSuffixLetter(char c) { return c >= 'a' && c <= 'z'; }

}  // namespace

void UniqueGameNamer::AppendSuffix(int n, String8& text) {
    char letters[8];
    int count = 0;
    // Taking 1 off before each division is what makes "a" count as 1 rather than 0. For 28: 27 %
    // 26 gives "b", 27 / 26 leaves 1, which gives "a", and the letters are written back to front
    // as "ab".
    while (n > 0 && count < 8) {
        --n;
        letters[count++] = char('a' + n % 26);
        n /= 26;
    }
    while (count > 0) text.AppendChar(letters[--count]);
}

void UniqueGameNamer::BaseName(const Node* root, String8& base) {
    if (!root->GetText(kIdDT, base) || base.IsEmpty()) GetTodayDate(base);
    base.MakeFileNameSafe();
}

// A GN equal to the base and letters uses those letters.
void UniqueGameNamer::AddName(const std::string& name, const std::string& base, SuffixSet& used) {
    // A name equal to the bare base holds no suffix and so takes none.
    if (name.size() <= base.size() || name.compare(0, base.size(), base) != 0) return;
    for (size_t i = base.size(); i < name.size(); ++i)
        if (!IsSuffixLetter(name[i])) return;
    used.insert(name.substr(base.size()));
}

// A file name holding the base, letters and "." uses those letters.
void UniqueGameNamer::AddFileName(const std::string& name, const std::string& base, SuffixSet& used) {
    if (base.empty()) return;
    for (size_t at = name.find(base); at != std::string::npos; at = name.find(base, at + 1)) {
        size_t end = at + base.size();
        while (end < name.size() && IsSuffixLetter(name[end])) ++end;
        if (end > at + base.size() && end < name.size() && name[end] == '.')
            used.insert(name.substr(at + base.size(), end - at - base.size()));
    }
}

const UniqueGameNamer::SuffixSet& UniqueGameNamer::Used(const std::string& base) {
    auto found = m_used.find(base);
    if (found != m_used.end()) return found->second;
    SuffixSet& used = m_used[base];
    String8 text;
    for (int i = 0; i < m_games.Count(); ++i) {
        Node* root = m_games.At(i)->Root();
        if (root == nullptr) continue;
        if (root->GetText(kIdGN, text)) AddName(LowerAscii(text), base, used);
        if (root->GetText(kIdFileNameColumn, text)) AddFileName(LowerAscii(text), base, used);
    }
    return used;
}

void UniqueGameNamer::Name(Node* root) {
    String8 held;
    if (root->GetText(kIdGN, held) && !held.IsEmpty()) return;
    String8 base;
    BaseName(root, base);
    const SuffixSet& used = Used(LowerAscii(base));
    String8 name;
    for (int i = 1; i <= kMaxSuffix; ++i) {
        String8 suffix;
        AppendSuffix(i, suffix);
        if (used.count(suffix.Text()) != 0) continue;
        name = base;
        name.Append(suffix);
        break;
    }
    // With every suffix up to kMaxSuffix taken, the bare base becomes the name.
    if (name.IsEmpty()) name = base;
    root->SetText(kIdGN, name);
    // The name is taken from now on, for every base it could collide with.
    std::string lower = LowerAscii(name);
    // This may insert into the set that "used" refers to, so it has to come after the search
    // above.
    for (auto& [otherBase, otherUsed] : m_used) AddName(lower, otherBase, otherUsed);
}

void MakeUniqueGameName(const GamesArray& games, Node* root) {
    UniqueGameNamer namer(games);
    namer.Name(root);
}
