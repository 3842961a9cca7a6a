// The texts that lists, search results and dialogs show for a node's properties.

#include "core/tree/property_display.h"

#include "core/collection/file_info.h"
#include "core/collection/file_store.h"
#include "core/settings/game_info_dictionary.h"
#include "core/tree/game_info_fields.h"
#include "core/tree/game_result_text.h"
#include "core/tree/int_property.h"
#include "core/tree/node.h"
#include "core/tree/property_registry.h"
#include "core/tree/text_property.h"

namespace {

constexpr int kIdAnnotationWeightColumn = 166;

// PB or PW with the rank of that colour appended unless the name ends with it already.
bool PlayerWithRank(const Node* node, int nameId, int rankId, String8& out) {
    node->GetText(nameId, out);
    String8 rank;
    // The check on the ending keeps a rank from showing twice: "Player" with rank "9p" becomes
    // "Player 9p", while a name stored as "Player 9p" stays as it is.
    if (node->GetText(rankId, rank) && !rank.IsEmpty() && !out.EndsWith(rank.Text(), false)) {
        out.AppendChar(' ');
        out.Append(rank);
    }
    return true;
}

// Builds the text of group and column ids, which have no property object of their own. The text is
// emptied first, so true with an empty text means there is nothing to show, as for a result
// without a winner or a group id not listed here.
bool ComputedText(const Node* node, int id, String8& out) {
    out.Clear();
    switch (id) {
        case kIdBlackPlayerGroup:
            return PlayerWithRank(node, kIdPB, kIdBR, out);
        case kIdWhitePlayerGroup:
            return PlayerWithRank(node, kIdPW, kIdWR, out);
        case kIdWinnerColumn:
        case kIdLoserColumn: {
            String8 result;
            node->GetText(kIdRE, result);
            int kind = 0;
            double score = 0;
            int winner = ParseResult(result, kind, score);
            if (winner != 0) {
                // Colours are 1 for Black and 2 for White, so 3 - winner is the other one: with
                // winner 2 the loser column gets 1 and shows PB.
                int color = id == kIdWinnerColumn ? winner : 3 - winner;
                node->GetText(color == 1 ? kIdPB : kIdPW, out);
            }
            return true;
        }
        case kIdResultMarginColumn: {
            String8 result;
            node->GetText(kIdRE, result);
            ResultScoreText(result, out);
            return true;
        }
        case kIdFileNameColumn:
        case kIdFilePathColumn:
            return node->GetText(id, out);
        case kIdFileChangedColumn: {
            FileStore* store = FileStore::Global();
            // Both a core without a file store and a game without a file entry end with a null
            // file, which leaves the column empty.
            const FileInfo* file = store != nullptr ? store->At(store->FileIndexOfGame(node)) : nullptr;
            if (file != nullptr && file->modified) out.AssignText("*");
            return true;
        }
        case kIdAnnotationWeightColumn: case 168: case 169: case 170: case 171:
            return false;
        default:
            return true;
    }
}

// Comments and game comments show on one line.
void FlattenLines(String8& text) {
    // Each character is replaced singly, so a "\r\n" pair becomes two blanks.
    text.ReplaceChar('\r', ' ');
    text.ReplaceChar('\n', ' ');
    text.ReplaceChar('\t', ' ');
}

}  // namespace

// The order of the tests matters. Dynamic ids lie beyond the registry tables and are looked up at
// the root; group ids are computed; header ids are read from the packed fields of a root; what
// remains must be a property object of this node.
bool Node::GetPropText(int id, String8& out, bool raw) const {
    if (id >= kFirstDynamicId) {
        const Node* root = Root();
        out.Clear();
        return root != nullptr && root->AsRoot()->GetText(id, out, raw);
    }
    if (PropertyFlags(id) & kPropGroup) return ComputedText(this, id, out);
    if (GameInfoNode::IsHeaderId(this, id)) {
        if (!AsRoot()->GetText(id, out, raw)) return false;
        // PB and PW count as translatable in general but are left out here, so the player names of
        // a root come back just as its GetText gave them.
        if (Property::IsTranslatable(id) && id != kIdPB && id != kIdPW) TranslateGameInfo(out, true);
        return true;
    }
    out.Clear();
    const Property* property = GetProperty(id);
    if (property == nullptr) return false;
    if (const auto* text = dynamic_cast<const TextProperty*>(property)) {
        out = text->Text();
        if (Property::IsTranslatable(id)) TranslateGameInfo(out, true);
        // Flattening comes last so that it also covers line breaks brought in by a translated
        // text.
        if (PropertyFlags(id) & kPropOneLineDisplay) FlattenLines(out);
        return true;
    }
    // The text is written as in a file of format 4. The answer of WriteValue is not needed: a
    // property that writes no value still exists, so the result is true with whatever text it
    // left, often none.
    property->WriteValue(out, 4, BoardSize(), kEncodingUTF8);
    return true;
}

bool MoveAnnotationMark(int id, int value, String8& out) {
    // Only TE and BM look at the value, and anything other than 2 gives the single mark. For other
    // ids the output is left untouched.
    switch (id) {
        case kIdTE: out.AssignText(value == 2 ? "!!" : "!"); return true;
        case kIdBM: out.AssignText(value == 2 ? "??" : "?"); return true;
        case kIdIT: out.AssignText("!?"); return true;
        case kIdDO: out.AssignText("?!"); return true;
        default: return false;
    }
}

bool AppendMoveAnnotationMark(const PropertyList& properties, String8& text) {
    const Property* annotation = properties.Find(kIdMoveAnnotationGroup);
    if (annotation == nullptr) return false;
    const auto* number = dynamic_cast<const IntProperty*>(annotation);
    String8 mark;
    // An annotation that is not an IntProperty counts as value 1, the single mark. A group member
    // without a mark leaves the text unchanged.
    if (!MoveAnnotationMark(annotation->Id(), number ? number->Value() : 1, mark)) return false;
    int colon = text.FindChar(':');
    if (colon < 0) {
        text.Append(mark);
    } else {
        text.Insert(colon, mark.Text());
    }
    return true;
}
