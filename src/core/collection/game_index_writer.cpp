// Writing a game index file from a list of roots.

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/base/file_stream.h"
#include "core/collection/game_index.h"
#include "core/settings/string_store.h"
#include "core/tree/node.h"
#include "core/tree/property.h"
#include "core/tree/property_ids.h"
#include "core/tree/property_registry.h"

namespace {

// The sections in the order they are written (PW and WR are in PB's and BR's).
constexpr int kSectionIds[] = {kIdGN, kIdPB, kIdBR, kIdEV, kIdRO, kIdDT, kIdPC, kIdKM, kIdRE, kIdRU, kIdT, kIdGC};

String8 KeyOfEntry(StringStore* store, int index) {
    String8 entry = store->GetEntry(index);
    int tab = entry.FindChar('\t');
    if (tab >= 0) entry.Truncate(tab);
    return entry;
}

// memcmp compares unsigned bytes, so bytes from 128 up sort after ASCII. When one text is the
// start of the other the shorter comes first: "ab" before "abc".
bool BytesBefore(const String8& a, const String8& b) {
    int n = std::min(a.Length(), b.Length());
    int order = std::memcmp(a.Text(), b.Text(), size_t(n));
    return order != 0 ? order < 0 : a.Length() < b.Length();
}

// A value as its line holds it: no tab, no line feed (GC's line breaks become blanks and
// double blanks single ones).
void LineOfValue(int id, String8 value, String8& out) {
    int tab = value.FindChar('\t');
    if (tab >= 0) value.Truncate(tab);
    value.ReplaceChar('\n', ' ');
    if (id == kIdGC) value.ReplaceAll("  ", " ");
    out = value;
}

}  // namespace

void CollectIndexStrings(GameIndexTables& tables) {
    // Clears the tables, maps and damage but leaves tables.source alone, so the roots have to be
    // in place before this call.
    tables.ResetTables();
    String8 text;
    for (int id : GameIndexTables::kIndexedIds) {
        IndexStringTable& table = tables.Table(id);
        StringStore* store = table.Store();
        if (store == nullptr) continue;
        for (Node* root : tables.source) {
            IndexValueText(root, id, text);
            if (text.IsEmpty()) continue;
            int storeIndex = store->Add(text);
            // The store index is the identity of a text: a name met under PB and again under PW,
            // which share a table, gets one entry.
            if (tables.EntryOfStoreIndex(id, storeIndex) >= 0) continue;
            tables.MapStoreIndex(id, storeIndex, table.Append(storeIndex));
        }
    }
    // Every table in byte order of its texts, entry 0 staying the empty text.
    for (int id : kSectionIds) {
        IndexStringTable& table = tables.Table(id);
        // Entry 0 and at most one value: nothing to sort.
        if (table.Count() <= 2) continue;
        std::vector<std::pair<String8, int32_t>> entries;
        entries.reserve(size_t(table.Count() - 1));
        for (int i = 1; i < table.Count(); ++i)
            entries.emplace_back(KeyOfEntry(table.Store(), table.StoreIndexAt(i)), table.StoreIndexAt(i));
        std::sort(entries.begin(), entries.end(),
                  [](const auto& a, const auto& b) { return BytesBefore(a.first, b.first); });
        int32_t* slots = table.Entries();
        for (size_t i = 0; i < entries.size(); ++i) {
            slots[i + 1] = entries[i].second;
            // The map still holds the numbers given before the sort. Without this update a lookup
            // would return the entry of another text.
            tables.MapStoreIndex(id, entries[i].second, int(i + 1));
        }
    }
    // EntryText refetches only when the count changes, and sorting keeps the count, so texts
    // fetched earlier have to be dropped by hand.
    tables.ClearEntryTexts();
}

void WriteIndexStrings(GameIndexTables& tables, FileStream& stream) {
    stream.PutText("Data007 ");
    String8 notice = tables.notice;
    notice.ReplaceChar('\n', ' ');
    stream.PutText(notice.Text());
    stream.PutText("\n<strings>\n");
    String8 code;
    String8 line;
    String8 previous;
    for (int id : kSectionIds) {
        IndexStringTable& table = tables.Table(id);
        if (table.Count() <= 1) continue;
        code.Clear();
        AppendCodeText(RegisteredCode(id), code);
        stream.PutChar('<');
        stream.PutText(code.Text());
        stream.PutText(">\n");
        String8 count;
        count.AppendInt(table.Count() - 1);
        stream.PutText(count.Text());
        stream.PutChar('\n');
        previous.Clear();
        for (int entry = 1; entry < table.Count(); ++entry) {
            LineOfValue(id, tables.EntryText(id, entry), line);
            int shared = 0;
            // Dates may be written relative to the line before, but only at equal length, so the
            // remainder can be laid over the end of the previous value. "2001-05-17" after
            // "2001-05-03" shares 8 characters and becomes a tab and "17".
            if (id == kIdDT && entry > 1 && line.Length() == previous.Length()) {
                while (shared < line.Length() && line[shared] == previous[shared]) ++shared;
            }
            // LineOfValue removes tabs, so a tab at the start of a line can only mark a relative
            // value. With fewer than 3 shared characters the value is written in full.
            if (shared >= 3) {
                stream.PutChar('\t');
                stream.PutText(line.Text() + shared);
            } else {
                stream.PutText(line.Text());
            }
            stream.PutChar('\n');
            // Keeps the full value, not the shortened line, so the next comparison works on whole
            // dates.
            previous = line;
        }
        stream.PutText("</");
        stream.PutText(code.Text());
        stream.PutText(">\n");
    }
    stream.PutText("</strings>\n");
}

bool WriteGameIndex(GameIndexTables& tables, FileStream& stream, int* failedGame, int* failedId) {
    WriteIndexStrings(tables, stream);
    GameIndexRecord record;
    int previousOffset = 0;
    int position = 0;
    for (Node* root : tables.source) {
        int id = 0;
        // On failure the strings and the earlier records are already in the stream, so the caller
        // has to discard the output. The reported position counts from 0 within tables.source.
        if (!record.FromRoot(tables, root, previousOffset, id)) {
            if (failedGame) *failedGame = position;
            if (failedId) *failedId = id;
            return false;
        }
        record.Write(stream);
        // The next record is built with this root's FO as its previous offset, starting from 0 for
        // the first, so records depend on the order of the list.
        previousOffset = root->GetInt(kIdFO);
        ++position;
    }
    return true;
}
