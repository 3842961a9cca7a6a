// The translator's editing, statistics and merging operations (maintenance tools).
#include <algorithm>
#include <mutex>

#include "core/settings/translator.h"

bool Translator::HasLanguage(int language) const {
    std::shared_lock lock(m_mutex);
    return IsLanguage(language) && m_tables[language] != nullptr;
}

bool Translator::HasTextLocked(int id, int language) const {
    const String8* entry = Entry(id, language);
    return entry && !entry->IsEmpty();
}

bool Translator::HasText(int id, int language) const {
    std::shared_lock lock(m_mutex);
    return HasTextLocked(id, language);
}

// Scans upward from id 0, so the lowest of several equal texts wins. Id 0 stays empty, which makes
// 0 the answer for an empty text as well as for one not found.
int Translator::FindId(const String8& text, int language) const {
    std::shared_lock lock(m_mutex);
    if (!IsLanguage(language) || !m_tables[language]) return 0;
    for (int id = 0; id < kTextIdCount; ++id) {
        if (m_tables[language][id] == text) return id;
    }
    return 0;
}

void Translator::SetNote(int id, const String8& note) {
    if (!IsStorableId(id)) return;
    std::unique_lock lock(m_mutex);
    String8& entry = m_tables[kLanguageNeutral][id];
    if (entry == note) return;
    entry = note;
    m_changed[id] |= 1u;
    m_modified = true;
    m_idListValid = false;
}

void Translator::ClearAll() { ClearRange(0, kTextIdCount - 1); }

// Bounds are cut to 0 and 6799, so 6790 to 7000 clears ten entries per table, and first above last
// clears none. Tables stay allocated; pending texts and change flags go too, but m_modified keeps
// its value.
void Translator::ClearRange(int first, int last) {
    first = std::max(first, 0);
    last = std::min(last, kTextIdCount - 1);
    std::unique_lock lock(m_mutex);
    for (int language = 0; language < kLanguageCount; ++language) {
        for (int id = first; id <= last; ++id) {
            if (m_tables[language]) m_tables[language][id].Reset();
            if (m_pending[language]) m_pending[language][id].Reset();
        }
    }
    for (int id = first; id <= last; ++id) m_changed[id] = 0;
    m_idListValid = false;
}

void Translator::DeleteId(int id) {
    if (!IsValidId(id)) return;
    std::unique_lock lock(m_mutex);
    for (int language = 0; language < kLanguageCount; ++language) {
        if (m_tables[language]) m_tables[language][id].Reset();
    }
    m_idListValid = false;
}

// Both ids must already be checked and the exclusive lock held. Notes and pending texts move
// along, since the loop covers every table.
void Translator::SwapIds(int a, int b) {
    for (int language = 0; language < kLanguageCount; ++language) {
        if (m_tables[language]) m_tables[language][a].Swap(m_tables[language][b]);
        if (m_pending[language]) m_pending[language][a].Swap(m_pending[language][b]);
    }
    // Any language may hold a different text now, so all bits are set and each variant passes
    // WriteFile's onlyChanged test.
    m_changed[a] = m_changed[b] = 0xFFFFFFFFu;
    m_modified = true;
    m_idListValid = false;
}

// At either end nothing is swapped, yet the neighbour is still answered: id 1 moved up gives 0, id
// 6799 moved down gives 6800.
int Translator::MoveIdBy1(int id, bool up) {
    int other = up ? id - 1 : id + 1;
    if (!IsStorableId(id) || !IsStorableId(other)) return other;
    std::unique_lock lock(m_mutex);
    SwapIds(id, other);
    return other;
}

bool Translator::MoveIdTo(int id, int target) {
    if (!IsStorableId(id) || !IsStorableId(target)) return false;
    std::unique_lock lock(m_mutex);
    // The English text alone decides whether the target is free; texts it has in other languages
    // come back to id in the swap.
    if (!m_tables[kLanguageEnglish][target].IsEmpty()) return false;
    SwapIds(id, target);
    return true;
}

// Id 6799 is the answer also when no id above the given one is free, so that answer alone doesn't
// show a free id. Past the end gives 0, and a negative id starts the search at 1.
int Translator::NextFreeId(int id) const {
    if (id == kTextIdCount - 1) return id;
    if (id >= kTextIdCount) return 0;
    std::shared_lock lock(m_mutex);
    for (int next = std::max(id + 1, 1); next < kTextIdCount - 1; ++next) {
        if (m_tables[kLanguageEnglish][next].IsEmpty()) return next;
    }
    return kTextIdCount - 1;
}

// Ids are gathered in ascending order, which IndexOfId's binary search relies on. A change to the
// English texts has to reset m_idListValid, or the old list is kept here. Callers hold the
// exclusive lock because the list is rewritten.
void Translator::BuildIdListLocked() {
    if (m_idListValid) return;
    int count = 0;
    for (int id = 1; id < kTextIdCount; ++id) {
        if (!m_tables[kLanguageEnglish][id].IsEmpty()) m_idList[count++] = id;
    }
    m_idListCount = count;
    m_idListValid = true;
}

void Translator::BuildIdList() {
    std::unique_lock lock(m_mutex);
    BuildIdListLocked();
}

int Translator::GetIdCount() {
    std::unique_lock lock(m_mutex);
    BuildIdListLocked();
    return m_idListCount;
}

int Translator::GetIdAt(int index) {
    std::unique_lock lock(m_mutex);
    BuildIdListLocked();
    return index >= 0 && index < m_idListCount ? m_idList[index] : 0;
}

int Translator::IndexOfId(int id) {
    std::unique_lock lock(m_mutex);
    BuildIdListLocked();
    const int* begin = m_idList.get();
    const int* end = begin + m_idListCount;
    // With ids 1, 5 and 9 listed, 5 gives index 1, while 6 lands on 9, fails the equality test and
    // gives -1.
    const int* found = std::lower_bound(begin, end, id);
    return found != end && *found == id ? int(found - begin) : -1;
}

int Translator::CountTexts(int language, int lacking) const {
    std::shared_lock lock(m_mutex);
    if (!IsLanguage(language) || !m_tables[language]) return 0;
    int count = 0;
    for (int id = 1; id < kTextIdCount; ++id) {
        if (m_tables[language][id].IsEmpty()) continue;
        // A negative value switches this filter off, as 0 is itself a language index.
        if (lacking >= 0 && HasTextLocked(id, lacking)) continue;
        ++count;
    }
    return count;
}

// Two texts against three English ones give 66.67 in percent and 66 as the result, because the
// integer division cuts off. No English texts give 0 instead of a division by zero.
int Translator::PercentTranslated(int language, double& percent) const {
    int english = CountTexts(kLanguageEnglish);
    if (english == 0) {
        percent = 0;
        return 0;
    }
    int texts = CountTexts(language);
    percent = 100.0 * texts / english;
    return 100 * texts / english;
}

void Translator::ClearChanges() {
    std::unique_lock lock(m_mutex);
    std::fill(m_changed.get(), m_changed.get() + kTextIdCount, 0u);
}

bool Translator::HasChanges() const {
    std::shared_lock lock(m_mutex);
    return std::any_of(m_changed.get(), m_changed.get() + kTextIdCount, [](uint32_t f) { return f != 0; });
}

bool Translator::IsChanged(int id) const {
    if (!IsValidId(id)) return false;
    std::shared_lock lock(m_mutex);
    return m_changed[id] != 0;
}

bool Translator::IsChangedIn(int id, int language) const {
    if (!IsValidId(id) || !IsLanguage(language)) return false;
    std::shared_lock lock(m_mutex);
    return (m_changed[id] >> language) & 1;
}

bool Translator::TextContainsLocked(int id, const char* search, bool caseSensitive) const {
    const String8* english = Entry(id, kLanguageEnglish);
    if (english && english->Contains(search, caseSensitive)) return true;
    const String8* current = Entry(id, CurrentLanguage());
    return current && current->Contains(search, caseSensitive);
}

bool Translator::TextContains(int id, const char* search, bool caseSensitive) const {
    std::shared_lock lock(m_mutex);
    return TextContainsLocked(id, search, caseSensitive);
}

int Translator::FindNextContaining(int start, const char* search, bool caseSensitive, bool backwards) const {
    std::shared_lock lock(m_mutex);
    // Brings any start into 0 to 6799, negative ones too: -1 % 6800 is -1, plus 6800 is 6799.
    int id = ((start % kTextIdCount) + kTextIdCount) % kTextIdCount;
    for (int step = 1; step < kTextIdCount; ++step) {
        // Adding 6799 modulo 6800 is one step back: 0 becomes 6799. The 6799 steps visit every id
        // but the start.
        id = (id + (backwards ? kTextIdCount - 1 : 1)) % kTextIdCount;
        if (TextContainsLocked(id, search, caseSensitive)) return id;
    }
    return -1;
}

void Translator::CompareWith(const Translator& other, int language, bool& missing, bool& differs) const {
    missing = differs = false;
    // Locking one mutex twice in a thread is undefined, so a comparison with itself ends here.
    if (&other == this || !IsLanguage(language)) return;
    std::shared_lock lock(m_mutex);
    std::shared_lock otherLock(other.m_mutex);
    for (int id = 1; id < kTextIdCount; ++id) {
        if (!other.HasTextLocked(id, language)) continue;
        if (!HasTextLocked(id, language)) missing = true;
        else if (m_tables[language][id] != other.m_tables[language][id]) differs = true;
    }
}

// Texts missing here are taken over at once and marked as changed; differing ones wait in
// m_pending to be accepted or dropped. SetTextLocked is used because SetText would lock the mutex
// already held.
void Translator::MergeFrom(const Translator& other, int language) {
    if (&other == this || !IsLanguage(language)) return;
    std::unique_lock lock(m_mutex);
    std::shared_lock otherLock(other.m_mutex);
    for (int id = 1; id < kTextIdCount; ++id) {
        if (!other.HasTextLocked(id, language)) continue;
        const String8& theirs = other.m_tables[language][id];
        if (!HasTextLocked(id, language)) {
            SetTextLocked(id, theirs, language);
        } else if (m_tables[language][id] != theirs) {
            if (!m_pending[language]) m_pending[language].reset(new String8[kTextIdCount]);
            m_pending[language][id] = theirs;
        }
    }
}

String8 Translator::GetPendingText(int id, int language) const {
    if (!IsValidId(id) || !IsLanguage(language)) return String8();
    std::shared_lock lock(m_mutex);
    return m_pending[language] ? m_pending[language][id] : String8();
}

// A pending text counts only while it is not empty and differs from the stored one, so storing the
// same text by hand settles it. The caller must have checked the language index.
bool Translator::HasPendingChangeLocked(int id, int language) const {
    if (!m_pending[language]) return false;
    const String8& pending = m_pending[language][id];
    if (pending.IsEmpty()) return false;
    const String8* stored = Entry(id, language);
    return !stored || *stored != pending;
}

bool Translator::HasPendingChange(int id, int language) const {
    if (!IsValidId(id) || !IsLanguage(language)) return false;
    std::shared_lock lock(m_mutex);
    return HasPendingChangeLocked(id, language);
}

bool Translator::HasPendingChangeAny(int id) const {
    if (!IsValidId(id)) return false;
    std::shared_lock lock(m_mutex);
    for (int language = 0; language < kLanguageCount; ++language) {
        if (HasPendingChangeLocked(id, language)) return true;
    }
    return false;
}

bool Translator::HasAnyPendingChange() const {
    for (int id = 0; id < kTextIdCount; ++id) {
        if (HasPendingChangeAny(id)) return true;
    }
    return false;
}

// Holds no lock itself, because HasPendingChangeAny takes it for each id. The last step, 6800,
// returns to the start, so an id that alone has a pending text finds itself; from 6799 the first
// one tried is 0.
int Translator::NextPendingId(int id) const {
    int start = ((id % kTextIdCount) + kTextIdCount) % kTextIdCount;
    for (int step = 1; step <= kTextIdCount; ++step) {
        int next = (start + step) % kTextIdCount;
        if (HasPendingChangeAny(next)) return next;
    }
    return -1;
}

void Translator::AcceptPendingLocked(int id) {
    for (int language = 0; language < kLanguageCount; ++language) {
        if (!HasPendingChangeLocked(id, language)) continue;
        // The text is passed by reference, so the pending entry may be emptied only after it has
        // been stored.
        SetTextLocked(id, m_pending[language][id], language);
        m_pending[language][id].Reset();
    }
}

void Translator::AcceptPending(int id) {
    if (!IsValidId(id)) return;
    std::unique_lock lock(m_mutex);
    AcceptPendingLocked(id);
}

void Translator::AcceptAllPending() {
    std::unique_lock lock(m_mutex);
    // One lock spans all ids, so no reader sees a half-accepted merge.
    for (int id = 0; id < kTextIdCount; ++id) AcceptPendingLocked(id);
}

void Translator::DropPendingLocked(int id) {
    for (int language = 0; language < kLanguageCount; ++language) {
        if (m_pending[language]) m_pending[language][id].Reset();
    }
}

void Translator::DropPending(int id) {
    if (!IsValidId(id)) return;
    std::unique_lock lock(m_mutex);
    DropPendingLocked(id);
}

void Translator::DropAllPending() {
    std::unique_lock lock(m_mutex);
    for (int id = 0; id < kTextIdCount; ++id) DropPendingLocked(id);
}
