/*
 * Keeps a list of games in two parts, the entries that pass the filter first and the rest behind
 * them, and tells its observers about changes. Filling and removing edit m_entries and m_matches
 * in step; ApplyFilter then moves the border m_visibleCount by swapping entries, and Sort orders
 * the part before it. m_changed records that the order may be out of date, and m_filterCopy holds
 * the filter last applied, so that a narrower one can skip the hidden entries. Notices are direct
 * calls made once the lists agree again, except GameRemoving, which must come while the tree still
 * exists.
 */
#include "core/record/games_array.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "core/collection/game_filter.h"
#include "core/record/games_array_observer.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/tree/unknown_tag_table.h"

GamesArray::GamesArray(bool ownsTrees) : m_ownsTrees(ownsTrees), m_entries(kInitialCapacity) {
    m_matchRegion.Clear();
}

// An observer still in the ring calls RemoveObserver on this array from its own destructor, so
// observers must be destroyed or moved to another array first.
GamesArray::~GamesArray() {
    if (m_ownsTrees) {
        for (int i = 0; i < m_entries.Count(); ++i) FreeTreeOf(m_entries[i]);
    }
}

template <class Call>
void GamesArray::TellObservers(Call call) {
    // The iterator reads the next link after each call, as the ring's contract says.
    for (GamesArrayObserver* observer : m_observers) call(observer);
}

bool GamesArray::AddObserver(GamesArrayObserver* observer) {
    // A second entry in the ring would give the observer every notice twice.
    if (observer == nullptr || m_observers.Contains(observer)) return false;
    m_observers.Append(observer);
    return true;
}

void GamesArray::RemoveObserver(GamesArrayObserver* observer) { m_observers.Remove(observer); }

MatchInGame GamesArray::MatchAt(int index) const {
    if (m_matches == nullptr || index < 0 || index >= m_matches->Count()) return MatchInGame();
    return (*m_matches)[index];
}

char GamesArray::MoveLetterAt(int point) const {
    // NextPoint yields ten bits, so values up to 1023 can arrive here; those from 380 on share
    // slot 0 instead of reading past the table.
    if (point < 0 || point >= 380) point = 0;
    return m_moveLetters[point];
}

// An entry may be any node of its game, so the whole tree is found through the root; freeing from
// the entry itself would leave the rest of the game behind.
void GamesArray::FreeTreeOf(Node* entry) {
    if (entry == nullptr) return;
    Node* root = entry->Root();
    if (root == nullptr) root = entry;
    ReleaseGameTree(root);
}

// Empties the list but keeps the filter, the sort keys and the match array, so HasMatchRecords
// answers as before. The closing CountChanged(0) is the only notice: no GameRemoving is sent per
// game, and a GameTreeObserver forgets its shown root on the zero count.
void GamesArray::Clear() {
    if (m_ownsTrees) {
        for (int i = 0; i < m_entries.Count(); ++i) FreeTreeOf(m_entries[i]);
    }
    m_entries.SetCount(0);
    m_visibleCount = 0;
    if (m_matches != nullptr) m_matches->SetCount(0);
    m_listTransform.SetIdentity();
    m_matchRegion.Clear();
    ClearMoveLetters();
    m_changed = true;
    TellObservers([](GamesArrayObserver* o) { o->CountChanged(0); });
}

// Match records are made on first need, with one slot for each entry already present, because
// every index into m_entries must also be valid in m_matches.
void GamesArray::EnsureMatchRecords() {
    if (m_matches != nullptr) return;
    m_matches = std::make_unique<ArrayOf<MatchInGame>>(m_entries.Capacity());
    m_matches->SetCount(m_entries.Count());
}

void GamesArray::GrowForOne(bool withMatch) {
    if (withMatch) EnsureMatchRecords();
    int count = m_entries.Count();
    // Small arrays grow by at least 1000 and large ones double: a full array of 400 goes to 1400,
    // one of 3000 to 6000.
    if (count >= m_entries.Capacity()) m_entries.SetCapacity(std::max(2 * count, count + 1000));
    if (m_matches != nullptr && m_matches->Capacity() < m_entries.Capacity()) {
        m_matches->SetCapacity(m_entries.Capacity());
    }
}

// Every move of an entry must take its match record along, or the record would describe another
// game.
void GamesArray::SwapEntries(int a, int b) {
    if (a == b) return;
    std::swap(m_entries[a], m_entries[b]);
    if (m_matches != nullptr) std::swap((*m_matches)[a], (*m_matches)[b]);
}

// Adds the entry at the end, then swaps it to the border if it passes the filter. With 5 entries
// of which 3 are visible, the new one lands at 5, trades places with the hidden entry at 3, and
// the visible count becomes 4. No other entry moves, and no sorting is done; m_changed leaves that
// to SortIfNeeded.
void GamesArray::AppendOne(Node*& root, const MatchInGame* match) {
    GrowForOne(match != nullptr);
    int index = m_entries.Count();
    m_entries.SetCount(index + 1);
    m_entries[index] = root;
    if (m_matches != nullptr) {
        m_matches->SetCount(index + 1);
        (*m_matches)[index] = match != nullptr ? *match : MatchInGame();
    }
    if (match != nullptr) m_filterCopy.reset();  // the next filtering tests every entry
    Node* entry = root;
    // The parameter is a reference, so this clears the caller's own pointer; the array now answers
    // for the root.
    root = nullptr;
    m_changed = true;

    int oldVisible = m_visibleCount;
    if (PassesFilter(entry)) {
        if (index > m_visibleCount) SwapEntries(index, m_visibleCount);
        ++m_visibleCount;
    }
    // An entry that fails the filter changes nothing on show and is not announced. A batch
    // silences only entries with a match; plain ones are announced even then.
    if (m_visibleCount != oldVisible && (match == nullptr || !m_batch)) {
        int last = m_entries.Count() - 1;
        TellObservers([&](GamesArrayObserver* o) {
            o->CountChanged(m_visibleCount);
            o->RangeChanged(last, last);
        });
    }
}

void GamesArray::Append(Node*& root) { AppendOne(root, nullptr); }

void GamesArray::AppendWithMatch(Node*& root, const MatchInGame& match) { AppendOne(root, &match); }

void GamesArray::AppendList(const ListOf<Node>& roots) {
    int length = roots.Count();
    int count = m_entries.Count();
    if (count + length >= m_entries.Capacity()) {
        // With capacity 1000, 900 entries and 200 more to come, this takes the larger of 2000 and
        // 2100.
        m_entries.SetCapacity(std::max(2 * m_entries.Capacity(), count + length + 1000));
    }
    if (m_matches != nullptr && m_matches->Capacity() < m_entries.Capacity()) {
        m_matches->SetCapacity(m_entries.Capacity());
    }
    m_entries.SetCount(count + length);
    if (m_matches != nullptr) m_matches->SetCount(count + length);
    int i = count;
    for (Node* root : roots) m_entries[i++] = root;
    m_changed = true;
    // The new entries lie behind the visible part, where a narrowing pass would never test them.
    // Dropping the copy makes the next ApplyFilter test everything.
    m_filterCopy.reset();
    // In a batch the new entries stay beyond m_visibleCount until ApplyFilter is called.
    if (m_batch) return;
    ApplyFilter();
    TellObservers([&](GamesArrayObserver* o) {
        o->CountChanged(m_visibleCount);
        o->RangeChanged(count, m_visibleCount - 1);
    });
}

// Copies the node pointers, not the trees, so both arrays refer to the same games afterwards.
// Clear has set the visible count to 0, and in a batch it stays 0 until ApplyFilter is called.
void GamesArray::CopyFrom(const GamesArray& other) {
    Clear();
    int count = other.Count();
    if (count >= m_entries.Capacity()) m_entries.SetCapacity(count + 1000);
    m_entries.SetCount(count);
    for (int i = 0; i < count; ++i) m_entries[i] = other.m_entries[i];
    if (other.m_matches != nullptr) {
        EnsureMatchRecords();
        // GrowForOne and AppendList grow the records to the capacity of the entries, and the same
        // rule is kept here.
        m_matches->SetCapacity(m_entries.Capacity());
        m_matches->SetCount(count);
        for (int i = 0; i < count; ++i) (*m_matches)[i] = (*other.m_matches)[i];
    } else if (m_matches != nullptr) {
        m_matches->SetCount(count);
    }
    m_changed = true;
    m_filterCopy.reset();
    if (m_batch) return;
    ApplyFilter();
    TellObservers([&](GamesArrayObserver* o) {
        o->CountChanged(m_visibleCount);
        o->RangeChanged(0, m_visibleCount - 1);
    });
}

// The old entry's tree is not freed, and neither m_changed nor the filter state is touched.
void GamesArray::SetAt(int index, Node* entry) {
    if (index < 0 || index >= m_entries.Count()) return;
    m_entries[index] = entry;
}

void GamesArray::RemoveAt(int index) {
    int count = m_entries.Count();
    if (index < 0 || index >= count) return;
    Node* entry = m_entries[index];
    Node* root = entry != nullptr ? entry->Root() : nullptr;
    // Sent before anything is freed or shifted, so observers can still follow the root and the
    // index still names this game.
    TellObservers([&](GamesArrayObserver* o) { o->GameRemoving(root, index); });
    if (m_ownsTrees) FreeTreeOf(entry);
    for (int i = index; i + 1 < count; ++i) {
        m_entries[i] = m_entries[i + 1];
        if (m_matches != nullptr) (*m_matches)[i] = (*m_matches)[i + 1];
    }
    m_entries.SetCount(count - 1);
    if (m_matches != nullptr) m_matches->SetCount(count - 1);
    // Only an entry from the visible part moves the border: with 10 entries and 4 visible,
    // removing index 2 leaves 3 visible, removing index 7 leaves 4.
    if (index < m_visibleCount) --m_visibleCount;
    m_changed = true;
    TellObservers([&](GamesArrayObserver* o) {
        o->CountChanged(m_visibleCount);
        o->RangeChanged(index, m_visibleCount - 1);
        o->GamesRemoved();
    });
}

// Works in two passes: the first turns each removed entry into a null hole, the second closes the
// holes. Shifting at once would make the remaining indices point at the wrong games. With 6
// entries, 4 visible, and indices 1 and 4 removed, entries 0, 2, 3 and 5 end up at 0 to 3, with 3
// visible.
void GamesArray::RemoveList(const List& indices, bool keepVisibleCount, bool freeTrees) {
    int count = m_entries.Count();
    int lowest = count;
    for (int64_t value : indices) {
        int index = int(value);
        // An index listed twice finds its hole the second time and is passed over, so its tree is
        // not freed again.
        if (index < 0 || index >= count || m_entries[index] == nullptr) continue;
        Node* entry = m_entries[index];
        Node* root = entry->Root();
        TellObservers([&](GamesArrayObserver* o) { o->GameRemoving(root, index); });
        if (freeTrees || m_ownsTrees) FreeTreeOf(entry);
        m_entries[index] = nullptr;
        lowest = std::min(lowest, index);
    }
    // No valid index was given, so nothing changed and no notice is due.
    if (lowest == count) return;
    // Close up over the holes, keeping order and match records; a visible hole takes
    // one from the visible count.
    int write = lowest;
    int visible = m_visibleCount;
    for (int read = lowest; read < count; ++read) {
        if (m_entries[read] == nullptr) {
            if (read < m_visibleCount) --visible;
            continue;
        }
        m_entries[write] = m_entries[read];
        if (m_matches != nullptr) (*m_matches)[write] = (*m_matches)[read];
        ++write;
    }
    m_entries.SetCount(write);
    if (m_matches != nullptr) m_matches->SetCount(write);
    m_changed = true;
    // The removed visible entries leave the visible part; keeping the old count would
    // show hidden entries that moved up as if they passed the filter.
    m_visibleCount = std::min(visible, write);
    // Here the filter is not run again and no CountChanged or RangeChanged goes out, though the
    // visible count may have dropped.
    if (keepVisibleCount) {
        TellObservers([](GamesArrayObserver* o) { o->GamesRemoved(); });
        return;
    }
    // Without a filter ApplyFilter returns silently when all entries are already visible, so the
    // notices below are needed in any case.
    ApplyFilter();
    TellObservers([&](GamesArrayObserver* o) {
        o->CountChanged(m_visibleCount);
        o->RangeChanged(lowest, m_visibleCount - 1);
        o->GamesRemoved();
    });
}

// Must run while the subtree still exists, since IsInSubtreeOf and Root follow its links. Hidden
// entries are reset too, as they would otherwise keep pointers into the removed branch.
void GamesArray::ResetToRoot(Node* node) {
    if (node == nullptr) return;
    for (int i = 0; i < m_entries.Count(); ++i) {
        Node* entry = m_entries[i];
        if (entry != nullptr && entry->IsInSubtreeOf(node)) m_entries[i] = entry->Root();
    }
    TellObservers([&](GamesArrayObserver* o) {
        o->GameRemoving(node, -1);
        o->GamesRemoved();
    });
}

bool GamesArray::PassesFilter(const Node* root) const { return m_filter == nullptr || m_filter->Accepts(root); }

// Swaps each accepted entry down to the border. For A b C D with b rejected, C trades with b, then
// D trades with b, giving A C D b and 3 visible. The accepted entries keep their relative order;
// the rejected ones may not.
void GamesArray::ApplyFilter() {
    // If the new filter only narrows the last one, the hidden entries would fail again, so testing
    // the visible part is enough. Without a copy or a filter this is false.
    bool narrowing = m_filterCopy != nullptr && m_filter != nullptr && m_filter->IsNarrowingOf(*m_filterCopy);
    m_filterCopy.reset(m_filter != nullptr ? m_filter->Clone() : nullptr);
    int count = m_entries.Count();
    if (m_filter == nullptr) {
        if (m_visibleCount == count) return;
        m_changed = true;
        m_visibleCount = count;
        TellObservers([&](GamesArrayObserver* o) { o->CountChanged(m_visibleCount); });
        if (!m_sortKeys.IsEmpty()) Sort();
        return;
    }
    int oldVisible = m_visibleCount;
    int n = narrowing ? std::min(oldVisible, count) : count;
    // Tracks the lowest position whose content or visibility changed. If nothing is swapped and
    // the count rises from 3 to 5, the range told is 3 to 4.
    int first = oldVisible;
    m_visibleCount = 0;
    for (int i = 0; i < n; ++i) {
        Node* entry = m_entries[i];
        Node* root = entry != nullptr ? entry->Root() : nullptr;
        if (root == nullptr || !m_filter->Accepts(root)) continue;
        if (i > m_visibleCount) {
            SwapEntries(i, m_visibleCount);
            first = std::min(first, m_visibleCount);
        }
        ++m_visibleCount;
    }
    m_changed = true;
    TellObservers([&](GamesArrayObserver* o) { o->CountChanged(m_visibleCount); });
    // Narrowing leaves the accepted entries in the order they had, so only a full pass, which may
    // bring in hidden entries, needs a new sort.
    if (!narrowing && !m_sortKeys.IsEmpty()) Sort();
    TellObservers([&](GamesArrayObserver* o) { o->RangeChanged(first, m_visibleCount - 1); });
}

// Only stores the keys; setting m_changed makes the next SortIfNeeded sort by them.
void GamesArray::SetSortKeys(const List& keys) {
    if (keys.IsEqual(m_sortKeys)) return;
    m_sortKeys = keys;
    m_changed = true;
}

void GamesArray::SortIfNeeded() {
    if (m_sortKeys.IsEmpty() || !m_changed) return;
    Sort();
}

int GamesArray::IndexOf(const Node* node, bool allEntries, int hint) const {
    if (node == nullptr) return -1;
    const Node* root = node->Root();
    int n = allEntries ? m_entries.Count() : m_visibleCount;
    if (hint >= 0 && hint < n) {
        const Node* entry = m_entries[hint];
        // The hint wins even when another entry is the node itself: with the game at 2 and the
        // exact node at 7, hint 2 answers 2, while no hint answers 7.
        if (entry != nullptr && (Node::SameNode(entry, node) || entry->Root() == root)) return hint;
    }
    int sameGame = -1;
    for (int i = 0; i < n; ++i) {
        const Node* entry = m_entries[i];
        if (entry == nullptr) continue;
        if (Node::SameNode(entry, node)) return i;
        if (sameGame < 0 && entry->Root() == root) sameGame = i;
    }
    return sameGame;
}

// The array holds no selection of its own; the entry counts as selected as soon as one observer
// says so.
bool GamesArray::IsGameSelected(int index) const {
    for (GamesArrayObserver* observer : m_observers) {
        if (observer->IsGameSelected(index)) return true;
    }
    return false;
}

int GamesArray::SelectedCount() const {
    int selected = 0;
    for (int i = 0; i < m_entries.Count(); ++i) {
        if (IsGameSelected(i)) ++selected;
    }
    return selected;
}

// Gives one root per entry, so a game with several matches appears several times, unlike in
// GamesOf.
void GamesArray::RootList(ListOf<Node>& out) const {
    out.Clear();
    for (int i = 0; i < m_entries.Count(); ++i) {
        if (m_entries[i] != nullptr) out.Append(m_entries[i]->Root());
    }
}

void GamesArray::GamesOf(const List& entries, ListOf<Node>& out) const {
    out.Clear();
    std::unordered_set<const Node*> seen;
    for (int64_t value : entries) {
        const int index = int(value);
        if (index < 0 || index >= m_entries.Count() || m_entries[index] == nullptr) continue;
        Node* root = m_entries[index]->Root();
        if (seen.insert(root).second) out.Append(root);
    }
}

void GamesArray::GamesOf(int count, ListOf<Node>& out) const {
    out.Clear();
    count = std::min(count, m_entries.Count());
    // Only an array with match records holds a game in two entries: an ordinary list of
    // hundreds of thousands of games needs no set.
    std::unordered_set<const Node*> seen;
    for (int i = 0; i < count; ++i) {
        if (m_entries[i] == nullptr) continue;
        Node* root = m_entries[i]->Root();
        if (m_matches == nullptr || seen.insert(root).second) out.Append(root);
    }
}

int GamesArray::FindByName(const String8& name) const {
    String8 gameName;
    for (int i = 0; i < m_entries.Count(); ++i) {
        if (m_entries[i] == nullptr) continue;
        // Cleared for each game so that a name left from the game before cannot match.
        gameName.Clear();
        m_entries[i]->Root()->GetText(kIdGN, gameName);
        if (gameName == name) return i;
    }
    return -1;
}

void GamesArray::CollectTagIds(List& out) const {
    out.Clear();
    String8 text;
    String8 tag;
    for (int i = 0; i < m_entries.Count(); ++i) {
        if (m_entries[i] == nullptr) continue;
        text.Clear();
        // Each colon is traced back to the nearest separator or the start of the text. A colon is
        // not a separator itself, so "A:B:" yields both "A:" and "A:B:".
        if (!m_entries[i]->Root()->GetText(kIdT, text)) continue;
        // A tag is a word ending in a colon ("Dup:"), stored in the tag table.
        for (int colon = 0; colon < text.Length(); ++colon) {
            if (text[colon] != ':') continue;
            int start = colon;
            while (start > 0) {
                char c = text[start - 1];
                if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '+' || c == ',' || c == ';') break;
                --start;
            }
            // A colon with no word before it is not a tag.
            if (start == colon) continue;
            // The colon belongs to the tag: in "x+Dup:" the colon is at 5 and the word starts at
            // 2, so 4 characters are taken.
            tag.AssignChars(text.Text() + start, colon + 1 - start);
            int id = UnknownTagTable::Find(tag);
            if (id != 0 && !out.Contains(id)) out.Append(id);
        }
    }
}

void GamesArray::SetMoveLetterAt(int point, char letter) {
    if (point < 0 || point >= 380) point = 0;
    m_moveLetters[point] = letter;
}

void GamesArray::ClearMoveLetters() { std::fill(std::begin(m_moveLetters), std::end(m_moveLetters), 0); }

void SetMoveLetters(GamesArray& array, const List& points) {
    array.ClearMoveLetters();
    char letter = 'A';
    for (int64_t value : points) {
        int point = int(value);
        // Points 72, 0 and 100 get 'A', '*' and 'C'. A point listed twice keeps the later letter.
        array.SetMoveLetterAt(point, point == 0 ? '*' : letter);
        if (letter < 'Z') ++letter;
    }
}

void GamesArray::NotifyCountChanged() {
    TellObservers([&](GamesArrayObserver* o) { o->CountChanged(m_visibleCount); });
}

// Leaves m_changed alone, because Sort sends this notice right after clearing it; setting it here
// would make each SortIfNeeded sort again.
void GamesArray::NotifyRangeChanged(int first, int last) {
    TellObservers([&](GamesArrayObserver* o) { o->RangeChanged(first, last); });
}

// The game's sort values may have changed, so the order is marked out of date; nothing is sorted
// or filtered here.
void GamesArray::NotifyGameChanged(int index) {
    m_changed = true;
    TellObservers([&](GamesArrayObserver* o) { o->GameChanged(index); });
}

void GamesArray::NotifyAllChanged() {
    m_changed = true;
    // Covers the hidden entries as well, unlike the ranges that end at the visible count.
    NotifyRangeChanged(0, m_entries.Count() - 1);
}

void GamesArray::NotifyNodeAdded(Node* node, bool flag) {
    TellObservers([&](GamesArrayObserver* o) { o->NodeAdded(node, flag); });
}

void GamesArray::NotifyGameAdded(bool flag, Node* root) {
    TellObservers([&](GamesArrayObserver* o) { o->GameAdded(flag, root); });
}

void GamesArray::NotifyGameEditing(Node* node, bool begin) {
    TellObservers([&](GamesArrayObserver* o) { o->GameEditing(node, begin); });
}

void GamesArray::NotifyNodeInserted(Node* node) {
    TellObservers([&](GamesArrayObserver* o) { o->NodeInserted(node); });
}

void GamesArray::NotifyGameInfoChanged(Node* root) {
    TellObservers([&](GamesArrayObserver* o) { o->GameInfoChanged(root); });
}

void GamesArray::NotifyCurrentGameChanged(int index) {
    TellObservers([&](GamesArrayObserver* o) { o->CurrentGameChanged(index); });
}

void GamesArray::NotifyCurrentNodeChanged(Node* node) {
    TellObservers([&](GamesArrayObserver* o) { o->CurrentNodeChanged(node); });
}
