/*
 * Keeps two parallel arrays, name indices and numbers, with the shown entries in front and the
 * hidden ones from m_visibleCount on. A lookup from name index to position speeds finding; swaps,
 * moves and removals place entries through PutEntry, which keeps it in step while it is valid. It
 * starts invalid, and IndexOfPlayer searches linearly until BuildLookup, Clear or ResetLookup
 * makes it valid. Insertions and removals made with notify tell the observers between a begin and
 * an end of updating. The two name lists are independent of the entries.
 */
#include "core/collection/player_array.h"

#include <algorithm>

#include "core/collection/player_array_observer.h"
#include "core/collection/player_filter.h"
#include "core/settings/string_store.h"

namespace {

// Negated for descending order: column 183 becomes the sort key -183.
constexpr int kMostGamesFirst = -PlayerArray::kColumnGames;

}  // namespace

PlayerArray::PlayerArray(StringStore* store) : m_store(store) { m_sortKeys.Append(kMostGamesFirst); }

PlayerArray::~PlayerArray() {
    // An observer may outlive the list; with its pointer cleared, its own Detach does not call
    // into a destroyed object.
    for (PlayerArrayObserver* observer : m_observers) observer->m_players = nullptr;
}

// ----- Observers -----

template <class Call>
void PlayerArray::TellObservers(Call call) const {
    for (PlayerArrayObserver* observer : m_observers) call(observer);
}

bool PlayerArray::AddObserver(PlayerArrayObserver* observer) {
    // Refusing duplicates means an observer hears each change once.
    if (observer == nullptr || m_observers.Contains(observer)) return false;
    m_observers.Append(observer);
    observer->m_players = this;
    return true;
}

// The observer's own pointer to the list is left as it is; PlayerArrayObserver::Detach clears it
// after this call.
void PlayerArray::RemoveObserver(PlayerArrayObserver* observer) { m_observers.Remove(observer); }

void PlayerArray::NotifyPlayerChanged(int entry) {
    TellObservers([&](PlayerArrayObserver* o) { o->PlayerChanged(entry); });
}

void PlayerArray::NotifyRowsChanged(int first, int last) {
    TellObservers([&](PlayerArrayObserver* o) { o->RangeChanged(first, last); });
}

void PlayerArray::NotifyCountChanged() {
    TellObservers([&](PlayerArrayObserver* o) { o->CountChanged(m_visibleCount); });
}

void PlayerArray::NotifyUpdating(bool begins) {
    TellObservers([&](PlayerArrayObserver* o) { o->Updating(begins); });
}

int PlayerArray::FirstSelectedRow() const {
    for (int row = 0; row < m_visibleCount; ++row) {
        if (IsRowSelected(row)) return row;
    }
    return -1;
}

bool PlayerArray::IsRowSelected(int row) const {
    for (PlayerArrayObserver* observer : m_observers) {
        if (observer->IsPlayerSelected(row)) return true;
    }
    return false;
}

// ----- Storage -----

void PlayerArray::GrowEntries(int capacity) {
    // Both arrays grow together, so the capacity of m_names stands for both.
    if (capacity <= m_names.Capacity()) return;
    m_names.SetCapacity(capacity);
    m_stats.SetCapacity(capacity);
}

void PlayerArray::EnsureLookupCovers(int nameIndex) {
    int size = m_lookup.Count();
    if (nameIndex < size) return;
    // At least doubling keeps repeated growth cheap. With an empty lookup, no entry capacity and
    // name index 50, the size becomes max(0, 1000, 1050) = 1050. New cells need -1 because 0 is a
    // valid entry position.
    int newSize = std::max({2 * size, m_names.Capacity() + 1000, nameIndex + 1000});
    m_lookup.SetCount(newSize);
    for (int i = size; i < newSize; ++i) m_lookup[i] = -1;
}

void PlayerArray::Reserve(int gameCount) {
    if (gameCount < kReserveThreshold) return;
    // 8000 games give room for 8000 / 8 + 2000 = 3000 entries. The lookup gets the same size as a
    // first guess only; EnsureLookupCovers extends it when a name index lies beyond.
    int room = gameCount / 8 + 2000;
    GrowEntries(room);
    int size = m_lookup.Count();
    if (room > size) {
        m_lookup.SetCount(room);
        for (int i = size; i < room; ++i) m_lookup[i] = -1;
    }
}

void PlayerArray::PutEntry(int position, int nameIndex, const PlayerStats& stats) {
    m_names[position] = nameIndex;
    m_stats[position] = stats;
    // A name index outside the lookup is skipped here, so callers that add new names must call
    // EnsureLookupCovers first.
    if (m_lookupValid && nameIndex >= 0 && nameIndex < m_lookup.Count()) m_lookup[nameIndex] = position;
}

void PlayerArray::SwapEntries(int a, int b) {
    if (a == b) return;
    int nameA = m_names[a];
    PlayerStats statsA = m_stats[a];
    PutEntry(a, m_names[b], m_stats[b]);
    PutEntry(b, nameA, statsA);
}

void PlayerArray::MoveEntryDown(int from, int to) {
    int name = m_names[from];
    PlayerStats stats = m_stats[from];
    // Runs from the high end so that each entry is copied before it is overwritten. Moving 5 to 2
    // copies 4 to 5, 3 to 4 and 2 to 3, then puts the saved entry at 2.
    for (int i = from; i > to; --i) PutEntry(i, m_names[i - 1], m_stats[i - 1]);
    PutEntry(to, name, stats);
}

// ----- Adding and removing -----

int PlayerArray::AddPlayer(int nameIndex, bool filtered, bool notify, const PlayerStats& stats) {
    int count = m_names.Count();
    if (count == m_names.Capacity()) GrowEntries(std::max(2 * count, count + 1000));
    m_names.SetCount(count + 1);
    m_stats.SetCount(count + 1);
    if (m_lookupValid) EnsureLookupCovers(nameIndex);
    PutEntry(count, nameIndex, stats);
    int entry = count;
    // The filter is asked by position, so the entry has to be stored before this line.
    bool shown = !filtered || m_filter == nullptr || m_filter->IsShown(entry);
    if (shown) {
        // The new entry joins the shown part at its boundary; a hidden entry that stood
        // there moves to the end instead of being shown in its place.
        SwapEntries(entry, m_visibleCount);
        entry = m_visibleCount++;
    }
    if (!notify) {
        m_needsSorting = true;
        return entry;
    }
    NotifyUpdating(true);
    if (shown) {
        // The scan expects the shown entries to be in sort order already. It passes equal entries,
        // so the new one lands after them. Hidden entries are not compared.
        int place = 0;
        while (place < entry && CompareByKeys(nameIndex, stats, m_names[place], m_stats[place]) >= 0) ++place;
        MoveEntryDown(entry, place);
        entry = place;
        TellObservers([&](PlayerArrayObserver* o) { o->PlayerInserted(place); });
    }
    NotifyCountChanged();
    NotifyUpdating(false);
    return entry;
}

void PlayerArray::RemoveAt(int entry, bool notify) {
    int count = m_names.Count();
    if (entry < 0 || entry >= count) return;
    int nameIndex = m_names[entry];
    // Cleared before the shift, since the moves below rewrite only the cells of the later entries.
    if (m_lookupValid && nameIndex >= 0 && nameIndex < m_lookup.Count()) m_lookup[nameIndex] = -1;
    for (int i = entry; i + 1 < count; ++i) PutEntry(i, m_names[i + 1], m_stats[i + 1]);
    m_names.SetCount(count - 1);
    m_stats.SetCount(count - 1);
    // Removing entry 2 of 6 shown ones shifts the first hidden entry from 6 to 5, so the boundary
    // must drop to 5 with it.
    if (entry < m_visibleCount) --m_visibleCount;
    m_needsSorting = true;
    if (!notify) return;
    NotifyUpdating(true);
    NotifyCountChanged();
    // The entry is already gone here: the number is its former position, which may now hold the
    // next entry.
    TellObservers([&](PlayerArrayObserver* o) { o->PlayerRemoved(entry); });
    NotifyUpdating(false);
}

bool PlayerArray::RemovePlayer(const String8& name) {
    int nameIndex = m_store != nullptr ? m_store->Find(name) : -1;
    // Name index 0 counts as no name, as it does in CountGame.
    int entry = nameIndex > 0 ? IndexOfPlayer(nameIndex) : -1;
    if (entry < 0) return false;
    RemoveAt(entry, true);
    return true;
}

// The sort keys, filter, observers and name lists stay. The capacity is not reduced here, and the
// lookup becomes valid because an empty list matches cells that are all -1.
void PlayerArray::Clear(bool notify) {
    m_names.SetCount(0);
    m_stats.SetCount(0);
    m_visibleCount = 0;
    for (int i = 0; i < m_lookup.Count(); ++i) m_lookup[i] = -1;
    m_lookupValid = true;
    m_yearsDirty = false;
    if (notify) NotifyCountChanged();
}

void PlayerArray::ResetLookup() {
    for (int i = 0; i < m_lookup.Count(); ++i) m_lookup[i] = -1;
    m_lookupValid = true;
    TellObservers([](PlayerArrayObserver* o) { o->CountChanged(0); });
}

// ----- Finding -----

int PlayerArray::IndexOfPlayer(int nameIndex) const {
    if (m_lookupValid) return nameIndex >= 0 && nameIndex < m_lookup.Count() ? m_lookup[nameIndex] : -1;
    for (int i = 0; i < m_names.Count(); ++i) {
        if (m_names[i] == nameIndex) return i;
    }
    return -1;
}

void PlayerArray::BuildLookup() {
    if (m_lookupValid) return;
    for (int i = 0; i < m_lookup.Count(); ++i) m_lookup[i] = -1;
    int largest = -1;
    // The largest index is found first so that the lookup grows at most once and the writes below
    // stay within it.
    for (int i = 0; i < m_names.Count(); ++i) largest = std::max(largest, m_names[i]);
    if (largest >= 0) EnsureLookupCovers(largest);
    for (int i = 0; i < m_names.Count(); ++i) {
        if (m_names[i] >= 0) m_lookup[m_names[i]] = i;
    }
    m_lookupValid = true;
}

// ----- Name lists -----

namespace {

// The TAB is part of the compared text, so a stored name and a searched one have the same form.
String8 ListedName(const String8& name) {
    String8 listed(name);
    listed.AppendChar('\t');
    return listed;
}

// Compares whole fields, so "Le" is not found in "Lee\tCho\t". Searching for "Cho\t" there, the
// first field has the right length but other text, and the scan goes on at 4, where it matches.
bool HoldsName(const String8& list, const String8& listed) {
    for (int pos = 0; pos < list.Length();) {
        int end = pos;
        while (end < list.Length() && list[end] != '\t') ++end;
        if (end - pos + 1 == listed.Length() && std::equal(list.Text() + pos, list.Text() + end + 1, listed.Text())) {
            return true;
        }
        pos = end + 1;
    }
    return false;
}

void DropName(String8& list, const String8& listed) {
    for (int pos = 0; pos < list.Length();) {
        int end = pos;
        while (end < list.Length() && list[end] != '\t') ++end;
        if (end - pos + 1 == listed.Length() && std::equal(list.Text() + pos, list.Text() + end + 1, listed.Text())) {
            list.Delete(pos, listed.Length());
            // The next name has slid to pos, so the scan stays there; repeated copies are dropped
            // too.
            continue;
        }
        pos = end + 1;
    }
}

}  // namespace

// Dropping the name from the other list first keeps it out of both at once; AddToSecondList
// mirrors this.
void PlayerArray::AddToFirstList(const String8& name) {
    String8 listed = ListedName(name);
    DropName(m_nameLists[1], listed);
    if (!HoldsName(m_nameLists[0], listed)) m_nameLists[0].Append(listed);
}

void PlayerArray::AddToSecondList(const String8& name) {
    String8 listed = ListedName(name);
    DropName(m_nameLists[0], listed);
    if (!HoldsName(m_nameLists[1], listed)) m_nameLists[1].Append(listed);
}

void PlayerArray::RemoveFromLists(const String8& name) {
    String8 listed = ListedName(name);
    DropName(m_nameLists[0], listed);
    DropName(m_nameLists[1], listed);
}

bool PlayerArray::IsInList(int list, const String8& name) const {
    if (list < 0 || list > 1) return false;
    return HoldsName(m_nameLists[list], ListedName(name));
}
