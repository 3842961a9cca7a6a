/*
 * Stores texts in a growing array and finds them by key through hash chains of indexes held in
 * parallel arrays. Adding looks up the key, appends the entry and links it into its bucket; the
 * translation calls cut an entry into its fields and fall back to others when one is empty. Public
 * methods take the shared lock to read or the exclusive lock to change, then use the helpers
 * ending in Locked, which expect the lock to be held already. Two atomic counters tell callers
 * when answers they keep may be out of date.
 */
#include "core/settings/string_store.h"

#include <mutex>
#include <new>

#include "core/settings/language_ids.h"

namespace {

// Fields of an entry, counted from 0 (the key).
constexpr int kJapaneseField = 1;
constexpr int kKoreanField = 2;
constexpr int kSimplifiedField = 3;
constexpr int kTraditionalField = 4;
// Spellings take this field and all later ones, so they must stay last in the entry.
constexpr int kFirstSpellingField = 5;

// The field of a language with one of its own; -1 for others.
int FieldOfLanguage(int language) {
    switch (language) {
        case kLanguageJapanese: return kJapaneseField;
        case kLanguageKorean: return kKoreanField;
        case kLanguageSimplifiedChinese: return kSimplifiedField;
        case kLanguageTraditionalChinese: return kTraditionalField;
        default: return -1;
    }
}

// Every byte of the key counts (FNV-1a up to the first TAB). The text hash looks at 16
// bytes only, so all texts sharing those (numbered rounds of one event, long names) went
// into one chain, and adding n of them cost time quadratic in n.
uint32_t KeyHash(const String8& text) {
    uint32_t h = 2166136261u;
    for (int i = 0; i < text.Length() && text[i] != '\t'; ++i) {
        h ^= static_cast<unsigned char>(text[i]);
        h *= 16777619u;
    }
    return h;
}

// An entry without a TAB is all key: "name" and "name\tX" both give "name".
void KeyOf(const String8& entry, String8& key) {
    int tab = entry.FindChar('\t');
    key.AssignChars(entry.Text(), tab < 0 ? entry.Length() : tab);
}

void TrimBlanksAndLines(String8& text) {
    int start = 0;
    while (start < text.Length() && IsWhiteSpaceChar(text[start])) ++start;
    int end = text.Length();
    while (end > start && IsWhiteSpaceChar(text[end - 1])) --end;
    // Built in a second text because the source characters lie in the buffer that the assignment
    // replaces.
    String8 trimmed;
    trimmed.AssignChars(text.Text() + start, end - start);
    text = trimmed;
}

}  // namespace

StringStore::StringStore(int capacity) { Reset(capacity); }

StringStore::~StringStore() = default;

// Count and capacity must be 0 before GrowLocked: otherwise it could return early because the old
// capacity was large enough, or try to copy values from arrays already released. Reset(100) gives
// a capacity of 256, Reset(1000) one of 1000.
void StringStore::Reset(int capacity) {
    std::unique_lock lock(m_mutex);
    m_revision.fetch_add(1, std::memory_order_acq_rel);
    m_count = 0;
    m_capacity = 0;
    m_entries = std::vector<String8>();
    m_heads.reset();
    m_next.reset();
    m_values.reset();
    GrowLocked(capacity > kMinCapacity ? capacity : kMinCapacity);
    // Takes index 0 for the empty text; TranslateJoinedLocked relies on this when it accepts only
    // indexes above 0.
    AddLocked(String8(), false);
    m_generation.fetch_add(1, std::memory_order_acq_rel);
}

// The bucket depends on the capacity, so a new capacity makes the existing chains useless. The
// remainder is taken unsigned, which keeps it from going negative.
int StringStore::BucketOf(const String8& text) const { return int(KeyHash(text) % uint32_t(m_capacity)); }

// Appends the entry at the end of its bucket's chain, so of several entries with one key, as
// AddNew can make, a search meets the lowest index first. The entry must already be in m_entries,
// as its key picks the bucket.
void StringStore::LinkLocked(int index) {
    int bucket = BucketOf(m_entries[index]);
    m_next[index] = -1;
    if (m_heads[bucket] == 0) {
        // Stored plus 1 so that a zeroed bucket reads as empty: entry 0 is stored as 1.
        m_heads[bucket] = index + 1;
        return;
    }
    int last = m_heads[bucket] - 1;
    while (m_next[last] >= 0) last = m_next[last];
    m_next[last] = index;
}

// Allocates everything before it replaces a member, so a failed allocation leaves the old arrays,
// count and capacity in use.
void StringStore::GrowLocked(int newCapacity) {
    if (newCapacity <= m_capacity) return;
    m_entries.reserve(size_t(newCapacity));
    ZeroedInts heads(static_cast<int32_t*>(std::calloc(size_t(newCapacity), sizeof(int32_t))));
    ZeroedInts values(static_cast<int32_t*>(std::calloc(size_t(newCapacity), sizeof(int32_t))));
    if (!heads || !values) throw std::bad_alloc();
    // Left uninitialised: LinkLocked writes an entry's link before any chain reaches it.
    auto next = std::make_unique_for_overwrite<int32_t[]>(size_t(newCapacity));
    for (int i = 0; i < m_count; ++i) values[i] = m_values[i];
    m_heads = std::move(heads);
    m_next = std::move(next);
    m_values = std::move(values);
    m_capacity = newCapacity;
    // Buckets were computed from the old capacity, so the chains are built anew. Going by rising
    // index keeps entries with the same key in their old order.
    for (int i = 0; i < m_count; ++i) LinkLocked(i);
}

void StringStore::Grow(int newCapacity) {
    std::unique_lock lock(m_mutex);
    GrowLocked(newCapacity);
}

void StringStore::EnsureRoomLocked() {
    // Keeps one slot spare after the next entry: with a capacity of 256, the entry that would
    // bring the count to 256 doubles the arrays to 512 first.
    if (m_count + 1 < m_capacity) return;
    int doubled = m_capacity * 2;
    GrowLocked(doubled <= kMinCapacity - 1 ? kMinCapacity : doubled);
}

void StringStore::EnsureRoom() {
    std::unique_lock lock(m_mutex);
    EnsureRoomLocked();
}

// An empty bucket holds 0, which becomes -1 here and ends the loop at once. Different keys can
// share a bucket, so each candidate is compared up to the TAB.
int StringStore::FindLocked(const String8& text) const {
    for (int i = m_heads[BucketOf(text)] - 1; i >= 0; i = m_next[i]) {
        if (m_entries[i].EqualsUpTo(text, '\t')) return i;
    }
    return -1;
}

int StringStore::Find(const String8& text) const {
    std::shared_lock lock(m_mutex);
    return FindLocked(text);
}

// Room is made before the index is taken, so the writes to the parallel arrays stay in bounds.
// When lookFirst finds the key, the stored entry wins and the given text is dropped whole: adding
// "name\tX" after "name" does not store X.
int StringStore::AddLocked(const String8& text, bool lookFirst) {
    EnsureRoomLocked();
    if (lookFirst) {
        int found = FindLocked(text);
        if (found >= 0) return found;
    }
    int index = m_count++;
    m_entries.push_back(text);
    m_values[index] = 0;
    LinkLocked(index);
    // Only a text with fields of its own brings translations, so adding plain keys does not make
    // users drop what they derived.
    if (text.FindChar('\t') >= 0) m_generation.fetch_add(1, std::memory_order_acq_rel);
    return index;
}

int StringStore::Add(const String8& text) {
    {
        // Most texts of a record are known already: look under the shared lock first.
        std::shared_lock lock(m_mutex);
        // With no spare slot the shared lookup is skipped, and AddLocked grows the arrays under
        // the exclusive lock.
        if (m_count + 1 < m_capacity) {
            int found = FindLocked(text);
            if (found >= 0) return found;
        }
    }
    std::unique_lock lock(m_mutex);
    // Another thread may have added the same key between the two locks, so AddLocked must look
    // again; without that the key could get two indexes.
    return AddLocked(text, true);
}

int StringStore::AddNew(const String8& text) {
    std::unique_lock lock(m_mutex);
    return AddLocked(text, false);
}

int StringStore::AppendRaw(const String8& text) {
    std::unique_lock lock(m_mutex);
    EnsureRoomLocked();  // callers leave room; this keeps count below capacity regardless
    int index = m_count++;
    m_entries.push_back(text);
    m_values[index] = 0;
    // The array is not zeroed, so the link needs a definite end mark.
    m_next[index] = -1;
    return index;
}

void StringStore::SetValue(const String8& text, int32_t value) {
    std::unique_lock lock(m_mutex);
    // A text not yet stored is added first, so setting a value can also create an entry.
    m_values[AddLocked(text, true)] = value;
}

int32_t StringStore::GetValue(int index) const {
    std::shared_lock lock(m_mutex);
    return IsIndex(index) ? m_values[index] : 0;
}

int StringStore::Count() const {
    std::shared_lock lock(m_mutex);
    return m_count;
}

int StringStore::Capacity() const {
    std::shared_lock lock(m_mutex);
    return m_capacity;
}

String8 StringStore::GetEntry(int index) const {
    std::shared_lock lock(m_mutex);
    return IsIndex(index) ? m_entries[index] : String8();
}

// Does not check the index: callers do so before they come here.
void StringStore::GetFieldLocked(int index, int field, String8& out) const {
    m_entries[index].GetField(field, out, '\t');
}

// A key such as "A & B": each name translated on its own, joined again.
void StringStore::TranslateJoinedLocked(const String8& key, int language, String8& out) const {
    const char* separator = language == kLanguageJapanese ? " \xE3\x81\xA8 " : " & ";  // " と "
    out.Clear();
    int pos = 0;
    for (;;) {
        int end = pos;
        while (end < key.Length() && key[end] != '&') ++end;
        String8 part;
        part.AssignChars(key.Text() + pos, end - pos);
        // Blanks around "&" must go, or "A & B" would search for "A " and " B" and miss the keys
        // "A" and "B".
        TrimBlanksAndLines(part);
        int index = FindLocked(part);
        // Skips both a name not found (-1) and the empty text (0); such a part stays as written.
        if (index > 0) {
            String8 translated;
            // The part holds no "&", so this call cannot come back to the joining code. It uses
            // the Locked form because a thread must not lock a shared_mutex it already holds.
            GetTranslationWithFallbackLocked(index, language, translated);
            part = translated;
        }
        if (pos > 0) out.Append(separator);
        out.Append(part);
        if (end >= key.Length()) break;
        pos = end + 1;
    }
}

void StringStore::GetTranslationLocked(int index, int language, String8& out) const {
    out.Clear();
    if (!IsIndex(index)) return;
    String8 key;
    KeyOf(m_entries[index], key);
    // English and neutral are answered before the "&" test, so the English of "A & B" is the whole
    // key, uncut.
    if (language == kLanguageEnglish) {
        out = key;
        return;
    }
    if (language == kLanguageNeutral) {
        const String8& entry = m_entries[index];
        int fields = entry.CountFields('\t');
        String8 spelling;
        // With two spellings s1 and s2 an entry has seven fields; fields 5 and 6 give "s1,s2".
        for (int f = kFirstSpellingField; f < fields; ++f) {
            GetFieldLocked(index, f, spelling);
            out.AppendWithSeparator(spelling, ',');
        }
        return;
    }
    // Only the key is cut into names: a translation holding "&" must not lead back here.
    if (key.FindChar('&') >= 0) {
        TranslateJoinedLocked(key, language, out);
        return;
    }
    int field = FieldOfLanguage(language);
    if (field < 0) {
        out = key;
        return;
    }
    GetFieldLocked(index, field, out);
    // A field of blanks counts as missing, so that the fallback, which tests for an empty text,
    // goes on.
    if (out.IsBlank()) out.Clear();
}

void StringStore::GetTranslation(int index, int language, String8& out) const {
    std::shared_lock lock(m_mutex);
    GetTranslationLocked(index, language, out);
}

// Simplified tries Traditional, then Japanese, then the key; Traditional starts with Simplified
// instead. Japanese and Korean go straight to the key.
void StringStore::GetTranslationWithFallbackLocked(int index, int language, String8& out) const {
    GetTranslationLocked(index, language, out);
    if (language == kLanguageEnglish || !out.IsEmpty()) return;
    if (language == kLanguageSimplifiedChinese || language == kLanguageTraditionalChinese) {
        int other = language == kLanguageSimplifiedChinese ? kLanguageTraditionalChinese : kLanguageSimplifiedChinese;
        GetTranslationLocked(index, other, out);
        if (out.IsEmpty()) GetTranslationLocked(index, kLanguageJapanese, out);
    }
    if (out.IsEmpty()) GetTranslationLocked(index, kLanguageEnglish, out);
}

void StringStore::GetTranslationWithFallback(int index, int language, String8& out) const {
    std::shared_lock lock(m_mutex);
    GetTranslationWithFallbackLocked(index, language, out);
}

// Reads the language's own field only: unlike GetTranslation it does not cut a key at "&", and it
// tries no other language before the key.
void StringStore::GetTextInLanguage(int index, int language, bool translate, String8& out) const {
    std::shared_lock lock(m_mutex);
    out.Clear();
    if (!IsIndex(index)) return;
    if (translate) {
        int field = FieldOfLanguage(language);
        if (field >= 0) {
            GetFieldLocked(index, field, out);
            if (!out.IsBlank()) return;
        }
    }
    // The text as the records hold it, never the translation fields behind it; written
    // straight into the caller's buffer, so reading a header allocates nothing.
    const String8& entry = m_entries[index];
    KeyOf(entry, out);
    // An entry that begins with a TAB has an empty key; when translating, the whole entry is shown
    // instead of nothing.
    if (translate && out.IsEmpty()) out.AssignChars(entry.Text(), entry.Length());
}

// Reads all fields out, replaces one and writes the entry again, since a field's place is given
// only by the TABs before it.
void StringStore::SetTranslation(int index, int language, const String8& text) {
    if (language == kLanguageEnglish) return;
    std::unique_lock lock(m_mutex);
    if (!IsIndex(index)) return;
    String8 english, japanese, korean, simplified, traditional, spellings;
    GetTranslationLocked(index, kLanguageEnglish, english);
    GetTranslationLocked(index, kLanguageJapanese, japanese);
    GetTranslationLocked(index, kLanguageKorean, korean);
    GetTranslationLocked(index, kLanguageSimplifiedChinese, simplified);
    GetTranslationLocked(index, kLanguageTraditionalChinese, traditional);
    GetTranslationLocked(index, kLanguageNeutral, spellings);
    // Spellings come back joined by commas but are stored as separate fields, so each comma
    // becomes a TAB again.
    spellings.ReplaceChar(',', '\t');
    switch (language) {
        case kLanguageJapanese: japanese = text; break;
        case kLanguageKorean: korean = text; break;
        case kLanguageSimplifiedChinese: simplified = text; break;
        case kLanguageTraditionalChinese: traditional = text; break;
        case kLanguageNeutral:
            spellings = text;
            spellings.ReplaceChar(',', '\t');
            break;
        default: break;
    }
    // A text equal to the key or to the Japanese one asks for no field of its own, yet is still
    // written when a later field needs the place filled.
    auto distinct = [&](const String8& value) { return !value.IsEmpty() && value != english && value != japanese; };
    bool hasSpellings = !spellings.IsEmpty();
    // Worked out from the last field to the first, because a stored field needs every field before
    // it, even empty. Korean K alone for "name" gives "name\t\tK", with an empty Japanese field
    // between.
    bool hasTraditional = distinct(traditional) || hasSpellings;
    bool hasSimplified = distinct(simplified) || hasTraditional;
    bool hasKorean = distinct(korean) || hasSimplified;
    bool hasJapanese = (!japanese.IsEmpty() && japanese != english) || hasKorean;
    String8 entry(english);
    if (hasJapanese) entry.AppendChar('\t'), entry.Append(japanese);
    if (hasKorean) entry.AppendChar('\t'), entry.Append(korean);
    if (hasSimplified) entry.AppendChar('\t'), entry.Append(simplified);
    if (hasTraditional) entry.AppendChar('\t'), entry.Append(traditional);
    if (hasSpellings) entry.AppendChar('\t'), entry.Append(spellings);
    // An unchanged entry leaves both counters alone, so callers keep their derived data.
    if (entry != m_entries[index]) {
        m_entries[index] = entry;
        m_revision.fetch_add(1, std::memory_order_acq_rel);
        m_generation.fetch_add(1, std::memory_order_acq_rel);
    }
}
