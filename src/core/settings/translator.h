#pragma once
// The translator: every user-visible text by text id, one table per language, indexed
// directly by id. Ids 1 to 6799 hold texts; id 0 is always empty.
//
// Threads: record readers on library threads look texts up while the main thread does.
// Every lookup answers a copy, never a reference into a table. Lookups read under a
// shared lock; the fallbacks that store a text (built-in texts, "TODO: n") and every
// change take the exclusive lock, so two threads looking up the same missing id store it
// once and both see the same text. Tables are created only by stores, never by lookups.

#include <atomic>
#include <cstdint>
#include <memory>
#include <shared_mutex>

#include "core/base/string8.h"
#include "core/settings/language_ids.h"

constexpr int kTextIdCount = 6800;

class Translator {
public:
    // Creates the English and notes tables, reads the TMX file (an empty path reads
    // nothing) and makes the language current when it is English or has a table, else English.
    Translator(const char* filePath, int language);
    ~Translator();
    Translator(const Translator&) = delete;
    Translator& operator=(const Translator&) = delete;

    // The text of an id in a language (28: the current one); see the fallbacks in the
    // implementation. Ids outside 0 to 6799 give the empty text.
    String8 GetText(int id, int language);
    // Ids outside 1 to 6799 are ignored; an equal text changes nothing.
    void SetText(int id, const String8& text, int language);

    int CurrentLanguage() const { return m_currentLanguage.load(std::memory_order_relaxed); }
    String8 FilePath() const;
    bool IsModified() const;

    // --- Editing and statistics (the ids handed in lie within 1 to 6799) ---
    static bool IsValidId(int id) { return unsigned(id) < unsigned(kTextIdCount); }
    bool HasLanguage(int language) const;
    bool HasText(int id, int language) const;
    int FindId(const String8& text, int language) const;
    void SetNote(int id, const String8& note);
    void SetTodoText(int id);
    void ClearAll();
    void ClearRange(int first, int last);
    void DeleteId(int id);
    // Exchanges all texts of the id with the id before it (up) or after it; answers the other id.
    int MoveIdBy1(int id, bool up);
    bool MoveIdTo(int id, int target);
    int NextFreeId(int id) const;

    void BuildIdList();
    int GetIdCount();
    int GetIdAt(int index);
    int IndexOfId(int id);

    // Non-empty texts of a language; with a second language (>= 0) only those it lacks.
    int CountTexts(int language, int lacking = -1) const;
    int PercentTranslated(int language, double& percent) const;

    void ClearChanges();
    bool HasChanges() const;
    bool IsChanged(int id) const;
    bool IsChangedIn(int id, int language) const;

    // The English text of the id or its text in the current language holds `search`.
    bool TextContains(int id, const char* search, bool caseSensitive) const;
    // The next id after (or before) `start`, wrapping around, whose text holds `search`; -1 when none.
    int FindNextContaining(int start, const char* search, bool caseSensitive, bool backwards) const;

    // Over every id the other translator has a text for in the language.
    void CompareWith(const Translator& other, int language, bool& missing, bool& differs) const;
    void MergeFrom(const Translator& other, int language);

    // --- The translation file (TMX) ---
    // Reads the units of a TMX file into the tables; afterwards nothing counts as changed.
    // An empty or unopenable path reads nothing.
    void ReadFile(const String8& path);
    // Reads the tables again when the path differs from the stored one, then makes the
    // language current (English when it has no table).
    void Load(int language, const String8& path);
    // Empties every table and reads the stored path again.
    void Reload();
    // The words of the texts CountTexts counts.
    int CountWords(int language, int lacking = -1) const;
    // Languages that have a table and a language code: their number, their set as a mask,
    // the n-th of them in id order (0 when there are fewer).
    int CountLanguages() const;
    uint32_t GetLanguages() const;
    int GetNthLanguage(int n) const;
    // Writes a TMX file of the units whose English text is not empty (only changed ones when
    // asked; one language or, with 0, all); false when it could not be written.
    bool WriteFile(const String8& path, bool notes, bool onlyChanged, int language) const;
    bool WriteChanges(const String8& path) const;
    bool WriteAll(const String8& path, bool flag) const;

    String8 GetPendingText(int id, int language) const;
    bool HasPendingChange(int id, int language) const;
    bool HasPendingChangeAny(int id) const;
    bool HasAnyPendingChange() const;
    int NextPendingId(int id) const;
    void AcceptPending(int id);
    void AcceptAllPending();
    void DropPending(int id);
    void DropAllPending();

private:
    using Table = std::unique_ptr<String8[]>;

    static bool IsStorableId(int id) { return id >= 1 && id < kTextIdCount; }
    int Resolve(int language) const { return language == kLanguageCurrent ? CurrentLanguage() : language; }
    static bool IsLanguage(int language) { return unsigned(language) < unsigned(kLanguageCount); }
    const String8* Entry(int id, int language) const;  // null without a table
    String8& EnsureEntry(int id, int language);
    // The parts below expect the caller to hold the lock.
    bool LookUpStored(int id, int language, String8& out) const;
    void SetTextLocked(int id, const String8& text, int language);
    bool HasTextLocked(int id, int language) const;
    bool HasPendingChangeLocked(int id, int language) const;
    void AcceptPendingLocked(int id);
    void DropPendingLocked(int id);
    void SwapIds(int a, int b);
    void BuildIdListLocked();
    bool TextContainsLocked(int id, const char* search, bool caseSensitive) const;

    mutable std::shared_mutex m_mutex;
    std::atomic<int> m_currentLanguage{kLanguageEnglish};
    String8 m_filePath;
    Table m_tables[kLanguageCount];
    Table m_pending[kLanguageCount];
    std::unique_ptr<uint32_t[]> m_changed;
    bool m_modified = false;
    std::unique_ptr<int[]> m_idList;
    bool m_idListValid = false;
    int m_idListCount = 0;
};

// The built-in stand-in for an id the translation file lacks; false when it has none.
// Id 1704 needs the English text of id 3543, passed in by the caller.
bool GetBuiltInText(int id, const String8& englishOf3543, String8& out);
