#pragma once
// StringStore: a hash table of texts that hands out a stable index for every distinct
// text, and keeps in the same entry the text's translations. An entry is the text and
// optional TAB-separated fields:
//
//     key \t Japanese \t Korean \t Simplified Chinese \t Traditional Chinese \t spelling \t ...
//
// Trailing empty fields are not stored. The key is the part before the first TAB, so
// "name\tX" and "name" are the same key. Entry 0 is the empty text; indexes never change.
//
// Threads: record readers on worker threads add texts while the main thread reads them.
// Every operation takes the store's lock, and texts are handed out as copies, never as
// references into the store.

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <shared_mutex>
#include <vector>

#include "core/base/string8.h"

class StringStore {
public:
    static constexpr int kMinCapacity = 256;

    explicit StringStore(int capacity);
    ~StringStore();
    StringStore(const StringStore&) = delete;
    StringStore& operator=(const StringStore&) = delete;

    // Empties the store and makes room for max(capacity, 256) entries; entry 0 is "".
    void Reset(int capacity);
    // Makes room for n entries; indexes stay. Nothing when n is not larger.
    void Grow(int newCapacity);
    void EnsureRoom();

    // The index of the entry with the text's key; the whole text becomes a new entry when
    // there is none.
    int Add(const String8& text);
    // The index of the entry with the text's key; -1 when absent.
    int Find(const String8& text) const;
    // Stores the text without looking for its key and without linking it: Find never finds it.
    int AppendRaw(const String8& text);
    // Stores the text as a new entry without looking for an entry with the same key.
    int AddNew(const String8& text);

    void SetValue(const String8& text, int32_t value);
    // 0 for an entry whose value was never set.
    int32_t GetValue(int index) const;

    int Count() const;
    int Capacity() const;
    // A copy of the whole entry; empty for an index outside the store.
    String8 GetEntry(int index) const;

    // The entry's field for a language: 9 the key; 17, 18, 4, 23 their field when not
    // blank; 0 the alternative spellings joined by ","; any other language the key. A key
    // holding "&" (the players of a pair game) is translated name by name. Empty when missing.
    void GetTranslation(int index, int language, String8& out) const;
    // As GetTranslation; the Chinese scripts fall back to each other and to Japanese, and
    // every language finally to the key.
    void GetTranslationWithFallback(int index, int language, String8& out) const;
    // The entry as shown: without translate the key (the text as the records hold it); with
    // it the language's field, else the key.
    void GetTextInLanguage(int index, int language, bool translate, String8& out) const;
    // Replaces one language's field and rebuilds the entry (language 0: the comma-separated
    // spellings); English (the key) never changes.
    void SetTranslation(int index, int language, const String8& text);

    // Rises whenever the text of an entry already handed out may have changed (a reset, a
    // new translation); adding entries leaves it. Callers that keep answers about entries
    // compare it to know when to drop them.
    uint32_t Revision() const { return m_revision.load(std::memory_order_acquire); }

    // Changes whenever the translations of an entry may have changed (an entry rebuilt, an
    // entry added with translations of its own, the store emptied), so that users can keep
    // what they derived from the translations until then.
    uint64_t Generation() const { return m_generation.load(std::memory_order_acquire); }

    // Adds the English texts of a TMX file with their Japanese, Korean and Simplified
    // Chinese translations; units in languages it does not know are skipped.
    bool ReadFile(const String8& path);

private:
    int BucketOf(const String8& text) const;
    int FindLocked(const String8& text) const;
    int AddLocked(const String8& text, bool lookFirst);
    void LinkLocked(int index);
    void GrowLocked(int newCapacity);
    void EnsureRoomLocked();
    bool IsIndex(int index) const { return index >= 0 && index < m_count; }
    void GetFieldLocked(int index, int field, String8& out) const;
    void GetTranslationLocked(int index, int language, String8& out) const;
    void GetTranslationWithFallbackLocked(int index, int language, String8& out) const;
    void TranslateJoinedLocked(const String8& key, int language, String8& out) const;

    struct FreeDeleter {
        void operator()(void* block) const { std::free(block); }
    };
    using ZeroedInts = std::unique_ptr<int32_t[], FreeDeleter>;

    mutable std::shared_mutex m_mutex;
    std::atomic<uint64_t> m_generation{0};
    int32_t m_count = 0;
    int32_t m_capacity = 0;
    // Room for the capacity, made only as entries come: a new store touches none of its
    // 65,536 slots, and the zeroed arrays come from the system untouched.
    std::vector<String8> m_entries;
    ZeroedInts m_heads;  // per bucket the first entry's index + 1; 0: an empty bucket
    std::unique_ptr<int32_t[]> m_next;  // set for every entry as it is linked
    ZeroedInts m_values;
    std::atomic<uint32_t> m_revision{0};
};
