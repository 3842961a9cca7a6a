// Searching, inserting, cutting and replacing in String8, and the free functions on
// zero-terminated strings that they share.

#include <cstring>
#include <cwchar>
#include <functional>

#include "core/base/string8.h"

namespace {

// Searches, cuts and edits the zero-terminated byte buffer of String8, and offers similar searches
// on plain strings. Word searches find a candidate with FindFrom and then test the bytes on both
// sides of it; the template argument decides which bytes belong to a word. Edits either shift
// bytes inside the buffer, keeping m_length and the terminating zero in step, or build a second
// String8 and swap it in. A source may lie inside the text being edited, so Insert and
// ReplaceFirst copy it before bytes move. Positions and lengths in String8 count bytes, not
// characters.
bool SameChar(char a, char b, bool caseSensitive) {
    return a == b || (!caseSensitive && ToUpperChar(a) == ToUpperChar(b));
}

// True when find occurs at text (find is not empty; text may end before it).
bool MatchesAt(const char* text, const char* find, bool caseSensitive) {
    for (; *find; ++text, ++find) {
        if (*text == 0 || !SameChar(*text, *find, caseSensitive)) return false;
    }
    return true;
}

// An empty find matches at once in both branches, so the callers rule it out first.
const char* FindFrom(const char* text, const char* find, bool caseSensitive) {
    return caseSensitive ? FindText(text, find) : FindTextNoCase(text, find);
}

bool IsEmptyText(const char* text) { return !text || !*text; }

// Whether a pointer lies inside [begin, end]; used to copy a source that is part of the
// text being changed before the buffer moves.
bool PointsInto(const char* p, const char* begin, const char* end) {
    // The built-in <= gives no reliable order for pointers into different buffers; std::less_equal
    // does. The end counts as inside, so a pointer to the terminating zero is caught too.
    return std::less_equal<const char*>()(begin, p) && std::less_equal<const char*>()(p, end);
}

template <bool (*IsInWord)(char)>
bool IsWholeWordAt(const char* text, int pos, int findLength) {
    if (pos > 0 && IsInWord(text[pos - 1])) return false;
    // For a match at the very end this reads the terminating zero, which is still part of the
    // buffer.
    return !IsInWord(text[pos + findLength]);
}

template <bool (*IsInWord)(char)>
bool ContainsWholeWord(const String8& s, const char* find, bool caseSensitive) {
    if (IsEmptyText(find) || s.IsEmpty()) return false;
    const char* text = s.Text();
    int findLength = int(std::strlen(find));
    // The search resumes one byte on, not after the match, because a rejected match may overlap a
    // good one. With '-' outside words, "x-x" in "1x-x-x" fails at 1 because of the '1' but is
    // whole at 3.
    for (const char* p = FindFrom(text, find, caseSensitive); p; p = FindFrom(p + 1, find, caseSensitive)) {
        if (IsWholeWordAt<IsInWord>(text, int(p - text), findLength)) return true;
    }
    return false;
}

template <bool (*IsInWord)(char)>
bool IsWholeWordMatchAt(const String8& s, int pos, const char* find, bool caseSensitive) {
    if (IsEmptyText(find) || s.IsEmpty()) return false;
    const char* text = s.Text();
    // Stricter than ContainsWholeWord: the match must also begin with a word character. pos is not
    // checked here, so the caller keeps it between 0 and the length.
    if (!IsInWord(text[pos])) return false;
    if (!MatchesAt(text + pos, find, caseSensitive)) return false;
    return IsWholeWordAt<IsInWord>(text, pos, int(std::strlen(find)));
}

}  // namespace

// --- Searching ---

int String8::FindChar(char c) const {
    if (c == 0 || m_length == 0) return -1;  // an empty text may have no buffer
    const void* p = std::memchr(m_pString, c, size_t(m_length));
    return p ? int(static_cast<const char*>(p) - m_pString) : -1;
}

int String8::FindLastChar(char c) const {
    if (c == 0) return -1;
    for (int i = m_length - 1; i >= 0; --i) {
        if (m_pString[i] == c) return i;
    }
    return -1;
}

int String8::FindAnyOf(const char* set) const {
    if (IsEmptyText(set)) return -1;
    size_t i = std::strcspn(m_pString, set);
    // strcspn returns the full length when no byte of the set occurs, which becomes -1 here.
    return int(i) < m_length ? int(i) : -1;
}

int String8::Find(const char* text) const {
    if (IsEmptyText(text) || m_length == 0) return -1;
    const char* p = FindText(m_pString, text);
    return p ? int(p - m_pString) : -1;
}

bool String8::Contains(const char* text, bool caseSensitive) const {
    if (IsEmptyText(text) || m_length == 0) return false;
    return FindFrom(m_pString, text, caseSensitive) != nullptr;
}

// An empty search text counts as contained here, even in an empty String8, whereas Contains
// answers false for it.
bool String8::ContainsNoCase(const char* text) const {
    if (IsEmptyText(text)) return true;
    return FindTextNoCase(m_pString, text) != nullptr;
}

bool String8::ContainsCharNoCase(char c) const {
    return FindChar(ToUpperChar(c)) >= 0 || FindChar(ToLowerChar(c)) >= 0;
}

// An empty prefix gives false, unlike in TextStartsWith, which accepts it.
bool String8::StartsWith(const char* text, bool caseSensitive) const {
    if (IsEmptyText(text) || m_length == 0) return false;
    return MatchesAt(m_pString, text, caseSensitive);
}

bool String8::EndsWith(const char* text, bool caseSensitive) const {
    if (IsEmptyText(text) || m_length == 0) return false;
    int n = int(std::strlen(text));
    // Without this test the comparison below would start before the buffer. Since exactly n bytes
    // remain from that start, a match necessarily reaches the end.
    if (n > m_length) return false;
    return MatchesAt(m_pString + m_length - n, text, caseSensitive);
}

// Stops at the first difference or at the end of the shorter text: "abcd" against "abx" gives 2.
// The result can fall inside a multi-byte character.
int String8::CommonPrefixLength(const char* text) const {
    if (!text) return 0;
    int i = 0;
    while (i < m_length && m_pString[i] == text[i]) ++i;
    return i;
}

bool String8::ContainsWord(const char* text, bool caseSensitive) const {
    return ContainsWholeWord<IsWordChar>(*this, text, caseSensitive);
}

bool String8::ContainsAlnumWord(const char* text, bool caseSensitive) const {
    return ContainsWholeWord<IsAlnumChar>(*this, text, caseSensitive);
}

bool String8::IsWordAt(int pos, const char* text, bool caseSensitive) const {
    return IsWholeWordMatchAt<IsWordChar>(*this, pos, text, caseSensitive);
}

bool String8::IsAlnumWordAt(int pos, const char* text, bool caseSensitive) const {
    return IsWholeWordMatchAt<IsAlnumChar>(*this, pos, text, caseSensitive);
}

// --- Inserting ---

void String8::Insert(int index, const char* text) {
    if (IsEmptyText(text)) return;
    // GrowTo may move the buffer and memmove shifts its bytes, so a source inside this text is
    // copied first. The copy has its own buffer, so the inner call does not come back here.
    if (PointsInto(text, m_pString, m_pString + m_length)) {
        String8 copy(text);
        Insert(index, copy.m_pString);
        return;
    }
    if (index < 0) index = 0;
    if (index > m_length) index = m_length;
    int add = int(std::strlen(text));
    int n = m_length + add;
    GrowTo(n);
    // The extra byte carries the terminating zero along. Inserting "XY" at 1 in "abcd" moves the
    // four bytes "bcd" plus zero from 1 to 3, then fills 1 and 2.
    std::memmove(m_pString + index + add, m_pString + index, size_t(m_length - index) + 1);
    std::memcpy(m_pString + index, text, size_t(add));
    m_length = n;
}

void String8::InsertChar(int index, char c) {
    if (c == 0) return;
    char text[2] = {c, 0};
    Insert(index, text);
}

// Empty lines between breaks get the prefix too, but nothing is added after a break that ends the
// text. With "> ", "a\nb" becomes "> a\n> b", while "a\n" becomes "> a\n".
void String8::PrefixLines(const String8& prefix) {
    if (m_length == 0 || prefix.IsEmpty()) return;
    String8 pre(prefix);  // the prefix may be this very text
    // From the end backwards, so that the positions still to visit do not move.
    for (int i = m_length - 1; i > 0; --i) {
        char c = m_pString[i - 1];
        if (!IsLineBreakChar(c)) continue;
        // A CR LF pair is one line break: no prefix between its two bytes.
        if (c == '\r' && m_pString[i] == '\n') continue;
        Insert(i, pre.m_pString);
    }
    Insert(0, pre.m_pString);
}

// --- Removing and cutting ---

int String8::Delete(int pos, int count) {
    if (pos < 0) pos = 0;
    if (count < 0) count = 0;
    if (pos >= m_length || count == 0) return m_length;
    // Comparing with the bytes left, rather than adding pos and count, cannot overflow for a huge
    // count. Delete(4, 100) on "abcdef" removes 2 bytes and returns 4.
    if (count > m_length - pos) count = m_length - pos;
    std::memmove(m_pString + pos, m_pString + pos + count, size_t(m_length - pos - count) + 1);
    m_length -= count;
    return m_length;
}

void String8::DeleteFrom(int pos) {
    if (pos < 0) pos = 0;
    if (pos < m_length) Truncate(pos);
}

// Refuses a count outside 1 to the length and leaves the text alone, where Delete would clamp it.
// DeleteRight follows the same rule.
bool String8::DeleteLeft(int n) {
    if (n < 1 || n > m_length) return false;
    Delete(0, n);
    return true;
}

bool String8::DeleteRight(int n) {
    if (n < 1 || n > m_length) return false;
    Truncate(m_length - n);
    return true;
}

bool String8::RemoveTrailingChar(char c) {
    if (m_length == 0 || m_pString[m_length - 1] != c) return false;
    Truncate(m_length - 1);
    return true;
}

void String8::RemoveTrailingDigits() {
    int n = m_length;
    while (n > 0 && IsDigitChar(m_pString[n - 1])) --n;
    if (n != m_length) Truncate(n);
}

void String8::TrimRight() {
    int n = m_length;
    while (n > 0 && IsWhiteSpaceChar(m_pString[n - 1])) --n;
    if (n != m_length) Truncate(n);
}

void String8::TrimLeft() {
    int i = 0;
    while (i < m_length && IsWhiteSpaceChar(m_pString[i])) ++i;
    // Reached when nothing but white space was found, and also for an empty text.
    if (i == m_length) {
        Reset();
        return;
    }
    if (i > 0) Delete(0, i);
}

void String8::TruncateAtChar(char c) {
    int i = FindChar(c);
    if (i >= 0) Truncate(i);
}

// Splits at the first c and drops c itself: cutting "key=value" at '=' puts "key" in before and
// leaves "value" here. Without a match neither text changes. before may be null but must not be
// this text, whose remainder is still needed below.
bool String8::CutAtChar(char c, String8* before) {
    int i = FindChar(c);
    if (i < 0) return false;
    if (before) {
        if (i == 0) {
            before->Reset();
        } else {
            before->AssignChars(m_pString, i);
        }
    }
    Delete(0, i + 1);
    return true;
}

// Both ends are inclusive: 1 to 2 of "#12#" is "12". An end before the start is a valid empty
// range, which ExpandPlaceholders produces for "##". On false, out keeps its old content. start
// must not be negative.
bool String8::GetSubstring(int start, int end, String8& out) const {
    if (end < start) {
        out.Reset();
        return true;
    }
    if (start >= m_length || end >= m_length) return false;
    if (&out == this) {
        String8 copy(*this);
        return copy.GetSubstring(start, end, out);
    }
    out.AssignChars(m_pString + start, end - start + 1);
    return true;
}

// --- Replacing ---

int String8::ReplaceChar(char from, char to) {
    if (from == to || from == 0) return 0;
    int count = 0;
    int firstZero = -1;
    for (int i = 0; i < m_length; ++i) {
        if (m_pString[i] != from) continue;
        ++count;
        // The cut waits until the loop is over, so later occurrences are still counted: replacing
        // ',' by zero in "a,b,c" returns 2 and leaves "a".
        if (to == 0) {
            if (firstZero < 0) firstZero = i;
        } else {
            m_pString[i] = to;
        }
    }
    // A zero byte ends the text, as writing one at an index does.
    if (firstZero >= 0) Truncate(firstZero);
    return count;
}

int String8::RemoveChar(char c) {
    if (c == 0) return 0;
    int kept = 0;
    for (int i = 0; i < m_length; ++i) {
        // kept never runs ahead of i, so no byte is overwritten before it has been read.
        if (m_pString[i] != c) m_pString[kept++] = m_pString[i];
    }
    int removed = m_length - kept;
    if (removed) Truncate(kept);
    return removed;
}

// Occurrences are taken from the left without overlap, and inserted text is not searched again:
// "aa" to "a" turns "aaaa" into "aa" and returns 2. This text stays untouched until the Swap, so
// both arguments may point into it.
int String8::ReplaceAll(const char* find, const char* replacement) {
    if (IsEmptyText(find) || m_length == 0) return 0;
    if (!replacement) replacement = "";
    int findLength = int(std::strlen(find));
    int replacementLength = int(std::strlen(replacement));
    const char* p = FindText(m_pString, find);
    if (!p) return 0;
    // The result is built beside the text; scanning continues in the original after each
    // occurrence, which is where the inserted replacement ends in the result.
    String8 result;
    const char* rest = m_pString;
    int count = 0;
    for (; p; p = FindText(rest, find)) {
        result.AppendChars(rest, int(p - rest));
        result.AppendChars(replacement, replacementLength);
        rest = p + findLength;
        ++count;
    }
    result.AppendChars(rest, int(m_pString + m_length - rest));
    Swap(result);
    return count;
}

// An empty find matches at the start, so the replacement goes in front and the result is true,
// even for an empty text.
bool String8::ReplaceFirst(const char* find, const char* replacement) {
    if (!replacement) replacement = "";
    if (IsEmptyText(find)) {
        Insert(0, replacement);
        return true;
    }
    int i = Find(find);
    if (i < 0) return false;
    String8 repl(replacement);  // may point into this text
    Delete(i, int(std::strlen(find)));
    Insert(i, repl.m_pString);
    return true;
}

// Replaces the single byte at index, which must be a valid position. Putting "xyz" at 1 in "a*b"
// gives 1 + 3 + 1 = 5 bytes. Building the result aside lets text be this very object.
void String8::ReplaceAt(int index, const String8& text) {
    String8 result;
    result.Reserve(m_length - 1 + text.m_length, 0);
    result.AppendChars(m_pString, index);
    result.Append(text);
    result.AppendChars(m_pString + index + 1, m_length - index - 1);
    Swap(result);
}

bool String8::ReplaceCharWithText(char c, const String8& text) {
    int i = FindChar(c);
    if (i < 0) return false;
    ReplaceAt(i, text);
    return true;
}

// Looks at the first '&' only: "&File" becomes "File" and returns 'F'. A doubled "&&" also loses
// one '&'. Before any other byte, or at the end, the '&' stays and 0 is returned.
char String8::TakeAccelerator() {
    int i = FindChar('&');
    if (i < 0) return 0;
    char next = m_pString[i + 1];
    if (next != '&' && !IsAlnumChar(next)) return 0;
    Delete(i, 1);
    return ToUpperChar(next);
}

// Turns a trailing " (X)" key into an '&' mark in the label, or just cuts it off when dropSuffix
// is set. "Open (o)" becomes "&Open"; "Save (x)" has no x in its label and becomes "Save (&X)".
void String8::ConvertAccessKeySuffix(bool dropSuffix) {
    int amp = Find("& ");
    if (amp >= 0) InsertChar(amp, '&');

    int n = m_length;
    if (n < 5) return;
    // Taken only now, because the insertion above may have moved the buffer.
    const char* s = m_pString;
    if (s[n - 4] != ' ' || s[n - 3] != '(' || s[n - 1] != ')' || !IsAlnumChar(s[n - 2])) return;
    if (dropSuffix) {
        Truncate(n - 4);
        return;
    }
    int keyPos = n - 2;
    char upper = ToUpperChar(s[keyPos]);
    char lower = ToLowerChar(s[keyPos]);
    m_pString[keyPos] = upper;
    // The key inside the parentheses counts only when looking for the lower-case form.
    int found = -1;
    for (int i = 0; i < n && found < 0; ++i) {
        if (i != keyPos && s[i] == upper) found = i;
    }
    for (int i = 0; i < n && found < 0; ++i) {
        // Accepting keyPos guarantees that found is set. An upper-case match anywhere in the label
        // has already won over an earlier lower-case one.
        if (i == keyPos || s[i] == lower) found = i;
    }
    InsertChar(found, '&');
    // The text is one byte longer than n by now, so the last four bytes are still exactly the
    // suffix. It stays when the mark was put inside the parentheses.
    if (found < n - 4) Truncate(m_length - 4);
}

// --- Free functions ---

bool TextStartsWith(const char* text, const char* prefix) {
    // An empty or null prefix matches everything, even a null text.
    if (IsEmptyText(prefix)) return true;
    return text && MatchesAt(text, prefix, true);
}

bool TextStartsWithNoCase(const char* text, const char* prefix) {
    if (IsEmptyText(prefix)) return true;
    return text && MatchesAt(text, prefix, false);
}

const char* FindText(const char* text, const char* find) {
    if (!text) return nullptr;
    if (!find) return text;
    return std::strstr(text, find);
}

const char* FindTextNoCase(const char* text, const char* find) {
    if (!text) return nullptr;
    if (IsEmptyText(find)) return text;
    for (const char* p = text; *p; ++p) {
        if (MatchesAt(p, find, false)) return p;
    }
    return nullptr;
}

const char* FindCharInText(const char* text, char c) {
    // strchr would find the terminating zero for c == 0; here that counts as not found.
    if (!text || c == 0) return nullptr;
    return std::strchr(text, c);
}

const char* FindLastCharInText(const char* text, char c) {
    if (!text || c == 0) return nullptr;
    return std::strrchr(text, c);
}

int WideTextLength(const wchar_t* text) {
    return text ? int(std::wcslen(text)) : 0;
}
