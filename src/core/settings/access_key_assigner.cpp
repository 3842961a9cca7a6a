/*
 * Collects item texts and gives them access keys, then writes each key into its label with "&".
 * The owner sets the language, calls Reset, adds the items, calls AssignKeys once and then asks
 * for labels. While adding, each item's letters are reduced to two 32-bit masks with one bit per
 * letter of the alphabet, and AssignKeys matches these against a mask of the letters still free.
 * Keys are kept as upper-case code points, with 0 for an item that has none.
 */
#include "core/settings/access_key_assigner.h"

#include "core/settings/language_ids.h"

namespace {

constexpr int kCyrillicUpperA = 0x0410;
constexpr int kCyrillicLowerYa = 0x044F;

// Reads one UTF-8 sequence at pos and advances past it; malformed bytes read as themselves.
int NextCodePoint(const String8& text, int& pos) {
    auto byte = [&](int i) { return int(static_cast<unsigned char>(text[i])); };
    int c = byte(pos);
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    // A sequence cut off by the end of the text counts as a single byte, which keeps the reads
    // below inside the text and still moves pos forward.
    if (extra == 0 || pos + extra >= text.Length()) {
        ++pos;
        return c;
    }
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for 1, 2 or 3 following
    // bytes. For D0 96, 0xD0 gives 0x10, and shifting by 6 and adding 0x16 gives 0x416.
    int value = c & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        int b = byte(pos + i);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return c;
        }
        value = (value << 6) | (b & 0x3F);
    }
    pos += extra + 1;
    return value;
}

void AppendCodePoint(String8& out, int c) {
    if (c < 0x80) {
        out.AppendChar(char(c));
    } else if (c < 0x800) {
        out.AppendChar(char(0xC0 | (c >> 6)));
        out.AppendChar(char(0x80 | (c & 0x3F)));
    } else {
        out.AppendChar(char(0xE0 | (c >> 12)));
        out.AppendChar(char(0x80 | ((c >> 6) & 0x3F)));
        out.AppendChar(char(0x80 | (c & 0x3F)));
    }
}

// Byte position of the first occurrence of the code point, -1 when absent.
int FindCodePoint(const String8& text, int c) {
    for (int pos = 0; pos < text.Length();) {
        int at = pos;
        if (NextCodePoint(text, pos) == c) return at;
    }
    return -1;
}

int LowestBit(uint32_t mask) {
    for (int i = 0; i < 32; ++i) {
        if (mask & (uint32_t(1) << i)) return i;
    }
    return -1;
}

}  // namespace

void AccessKeyAssigner::Reset() {
    count = 0;
    for (uint32_t& key : keys) key = 0;
    cyrillic = language == kLanguageRussian;
}

bool AccessKeyAssigner::IsKeyLetter(int c) const {
    // The range is 64 contiguous code points, 32 capitals and then 32 small letters. U+0401 and
    // U+0451 lie outside it and so can't become keys in Russian.
    if (cyrillic) return c >= kCyrillicUpperA && c <= kCyrillicLowerYa;
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

int AccessKeyAssigner::ToUpper(int c) const {
    if (c >= 'a' && c <= 'z') return c - 32;
    if (cyrillic && c >= kCyrillicUpperA + 32 && c <= kCyrillicLowerYa) return c - 32;
    return c;
}

int AccessKeyAssigner::ToLower(int c) const {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (cyrillic && c >= kCyrillicUpperA && c < kCyrillicUpperA + 32) return c + 32;
    return c;
}

// Expects an upper-case key letter of the current alphabet; other values would give an index
// outside the masks.
int AccessKeyAssigner::LetterIndex(int c) const { return c - (cyrillic ? kCyrillicUpperA : 'A'); }

int AccessKeyAssigner::LetterFromIndex(int index) const { return index + (cyrillic ? kCyrillicUpperA : 'A'); }

int AccessKeyAssigner::AlphabetSize() const { return cyrillic ? 32 : 26; }

int AccessKeyAssigner::AddItem(const String8& text) {
    if (count >= kMaxItems) return kMaxItems - 1;
    int index = count;
    String8& item = items[index];
    item = text;
    keys[index] = 0;
    int n = item.Length();
    // Requiring more than 4 characters leaves some text once the suffix is cut. "Open (O)" has 8:
    // the blank is at 4, the key at 6, and "Open" remains.
    if (n > 4 && item[n - 4] == ' ' && item[n - 3] == '(' && item[n - 1] == ')') {
        char x = item[n - 2];
        bool latinLetter = (x >= 'A' && x <= 'Z') || (x >= 'a' && x <= 'z');
        if (IsDigitChar(x) || (!cyrillic && latinLetter)) {
            keys[index] = uint32_t(ToUpper(x));
            item.Truncate(n - 4);
        }
    }
    uint32_t wordStart = 0;
    uint32_t other = 0;
    bool atWordStart = true;
    for (int pos = 0; pos < item.Length();) {
        int c = NextCodePoint(item, pos);
        if (IsKeyLetter(c)) {
            uint32_t bit = uint32_t(1) << LetterIndex(ToUpper(c));
            if (atWordStart) {
                wordStart |= bit;
            } else {
                other |= bit;
            }
        }
        atWordStart = c < 0x80 && IsBlankChar(char(c));
    }
    wordStartLetters[index] = wordStart;
    // A letter that begins one word and also stands inside another counts only as a word start, so
    // the two masks never overlap.
    otherLetters[index] = other & ~wordStart;
    ++count;
    return index;
}

void AccessKeyAssigner::AssignKeys() {
    // Shifting a 32-bit value by 32 is undefined in C++, so the 32-letter alphabet gets its full
    // mask directly.
    uint32_t alphabet = AlphabetSize() == 32 ? ~uint32_t(0) : (uint32_t(1) << AlphabetSize()) - 1;
    uint32_t free = alphabet;
    for (int i = 0; i < count; ++i) {
        // Digit keys have no bit in the mask and are left out here.
        if (keys[i] != 0 && IsKeyLetter(int(keys[i]))) free &= ~(uint32_t(1) << LetterIndex(int(keys[i])));
    }
    auto take = [&](int item, int letter) {
        keys[item] = uint32_t(LetterFromIndex(letter));
        free &= ~(uint32_t(1) << letter);
    };
    bool assigned = true;
    // Each round hands out one key, the alphabetically first candidate of the earliest item that
    // has one. The loop ends when a round finds nothing to give.
    while (assigned && free != 0) {
        assigned = false;
        for (int i = 0; i < count && !assigned; ++i) {
            if (keys[i] != 0) continue;
            uint32_t candidates = wordStartLetters[i] & free;
            if (candidates == 0) candidates = otherLetters[i] & free;
            if (candidates != 0) {
                take(i, LowestBit(candidates));
                assigned = true;
            }
        }
    }
    // Items whose own letters are all taken get whatever letter is free, and GetLabel then appends
    // it in brackets.
    for (int i = 0; i < count && free != 0; ++i) {
        if (keys[i] == 0) take(i, LowestBit(free));
    }
}

bool AccessKeyAssigner::GetLabel(int index, String8& out) const {
    if (index < 0 || index >= kMaxItems) return false;
    out = items[index];
    int key = int(keys[index]);
    if (key == 0) return false;
    // A capital anywhere wins over an earlier small letter: key P in "pre Post" gives "pre &Post".
    int at = FindCodePoint(out, key);
    if (at < 0) at = FindCodePoint(out, ToLower(key));
    if (at >= 0) {
        out.Insert(at, "&");
    } else {
        out.Append(" (&");
        AppendCodePoint(out, key);
        out.AppendChar(')');
    }
    return true;
}
