// Reading a game index file.

#include <algorithm>

#include "core/base/file_stream.h"
#include "core/collection/game_index.h"
#include "core/settings/string_store.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property.h"

namespace {

// A count line may announce any number; room is made for what a record field can name at
// most, and the table grows past it only as values really come.
constexpr int kMostReserved = 1 << 16;

}  // namespace

// Works as a small state machine. While current is 0 it looks for an opening tag; with current set
// and remaining 0 it waits for the count line; otherwise each line is one value. Tags and values
// are thus told apart by position, and a value may itself begin with '<'.
bool ReadIndexStrings(GameIndexTables& tables, FileStream& stream) {
    tables.ResetTables();
    int current = 0;  // the property whose values are being read; 0 none
    int remaining = 0;
    String8 previous;
    String8 line;
    String8 value;
    String8 word;
    while (stream.ReadLine(line)) {
        if (current == 0) {
            if (line.IsEmpty() || line[0] != '<') continue;
            if (line.Length() >= 2 && line[1] == '/') {
                if (line.EqualsText("</strings>")) return true;
                // Closing tags of sections end up here, since current falls back to 0 with the
                // last announced value.
                continue;
            }
            if (line.EqualsText("<strings>")) continue;
            int pos = 1;
            int id = line.ReadToken(pos, word) ? Property::IdFromCode(word.Text()) : 0;
            if (id != 0 && GameIndexTables::HasTable(id)) {
                current = Property::HasColor(id) ? Property::IdForColor(id, 1) : id;
                remaining = 0;
            }
            continue;
        }
        IndexStringTable& table = tables.Table(current);
        if (remaining == 0) {
            // A line without a positive number leaves the section waiting, and the next line is
            // tried as the count.
            int n = line.ToInt();
            if (n > 0) {
                table.Reserve(std::min(n, kMostReserved) + 10);
                remaining = n;
            }
            continue;
        }
        // A tab line replaces the tail of the previous value with a text of equal length: after
        // "Kisei 1", a tab and "2" keep six characters and give "Kisei 2".
        if (!line.IsEmpty() && line[0] == '\t') {
            int suffix = line.Length() - 1;
            if (suffix > previous.Length()) {
                tables.NoteDamage(IndexDamage::kRelativeLineTooLong);
                // There is not enough previous text to keep a part of, so the tail alone becomes
                // the value.
                value.AssignChars(line.Text() + 1, suffix);
            } else {
                value.AssignChars(previous.Text(), previous.Length() - suffix);
                value.AppendChars(line.Text() + 1, suffix);
            }
        } else {
            value = line;
        }
        previous = value;
        // A value is appended even without a store, so that later entries keep the numbers the
        // records use.
        table.Append(table.Store() != nullptr ? table.Store()->Add(value) : 0);
        if (--remaining == 0) current = 0;
    }
    tables.NoteDamage(IndexDamage::kStringsUnfinished);
    return true;
}

bool ReadGameIndex(GameIndexTables& tables, FileStream& stream, ListOf<Node>& games) {
    ReadIndexStrings(tables, stream);
    games.Clear();
    // Runs across all records, as each holds only a step: steps 0, 120 and 95 give the offsets 0,
    // 120 and 215.
    int offsetSum = 0;
    GameIndexRecord record;
    for (;;) {
        int read = 0;
        for (uint64_t& word : record.words) {
            uint64_t value = 0;
            for (int byte = 0; byte < 8; ++byte) {
                int c = stream.GetChar();
                // Leaves only the byte loop; the remaining words come out short too, and the count
                // of bytes read below decides whether the record is whole.
                if (c < 0) break;
                value |= uint64_t(c) << (8 * byte);
                ++read;
            }
            word = value;
        }
        if (read < GameIndexRecord::kSize) {
            if (read > 0) tables.NoteDamage(IndexDamage::kRecordCutShort);
            break;
        }
        GameInfoNode* root = GameInfoNode::New();
        record.ToRoot(tables, root, offsetSum);
        games.Append(root);
    }
    return true;
}
