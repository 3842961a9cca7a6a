/*
 * Orders games for sorting and reads dates, ranks and names from their roots.
 * CompareGamesBySortKeys goes through the keys and takes the first difference
 * CompareGamesByProperty finds. That function settles presence first, then hands header fields of
 * two roots to GameInfoNode::CompareField and other properties to their own Compare. The direction
 * is already applied in the returned order, so a caller must not turn it round again.
 */
#include "core/tree/game_ordering.h"

#include <cstdlib>

#include "core/tree/game_date.h"
#include "core/tree/game_info_fields.h"
#include "core/tree/node.h"
#include "core/tree/player_rank_class.h"
#include "core/tree/property.h"
#include "core/tree/property_registry.h"
#include "core/tree/text_property.h"

namespace {

constexpr int kIdAnnotationWeightColumn = 166;

int Sign(int v) { return (v > 0) - (v < 0); }

const GameInfoNode* RootOf(const Node* node) {
    const Node* root = node->Root();
    return root != nullptr ? root->AsRoot() : nullptr;
}

// Gives the text as stored, with player names untranslated, and an empty text when the node has no
// root.
String8 RootText(const Node* node, int id) {
    String8 text;
    if (const GameInfoNode* root = RootOf(node)) root->GetText(id, text, true);
    return text;
}

}  // namespace

int SortTextIdOf(int id) {
    switch (id) {
        case kIdBlackPlayerGroup: return kIdPB;
        case kIdWhitePlayerGroup: return kIdPW;
        default: return id;
    }
}

// Chooses the rule for comparing, not the text: the winner and loser columns hold player names and
// so compare like PB. SortTextIdOf leaves those two ids alone, because GetText has to find out
// which player is meant.
int SortCompareIdOf(int id) {
    switch (id) {
        case kIdBlackPlayerGroup: case kIdWinnerColumn: case kIdLoserColumn: return kIdPB;
        case kIdWhitePlayerGroup: return kIdPW;
        default: return id;
    }
}

int CompareResultTexts(const String8& a, const String8& b, bool ascending, int sortId) {
    // Temporary properties let results kept as pooled texts be ordered by the same Compare as RE
    // property objects.
    ResultProperty x(kIdRE, 0), y(kIdRE, 0);
    x.SetText(a);
    y.SetText(b);
    return x.Compare(y, ascending, sortId);
}

int SortIntFieldOf(const GameInfoNode* root, int id) {
    // -1 means not counted yet; used as it is, it would put such a game below one with no moves.
    if (id == kIdNM && root->GetIntField(kIdNM) == -1) return root->GameMoveCount();
    return root->GetIntField(id);
}

// The result is a bit set: 1 for Black, 2 for White, 3 when both names contain the text.
int Node::PlayerColorMatching(const char* text) const {
    int colors = 0;
    if (RootText(this, kIdPB).ContainsNoCase(text)) colors |= 1;
    if (RootText(this, kIdPW).ContainsNoCase(text)) colors |= 2;
    return colors;
}

int Node::GameYear() const {
    String8 date = RootText(this, kIdDT);
    // The game name stands in only for an empty DT; a DT that holds no year gives 0 without a look
    // at the name.
    return YearOfDateText(date.IsEmpty() ? RootText(this, kIdGN) : date);
}

// One HO weighs as much as three CH: values of 1 for CH and 2 for HO give 7.
int Node::AnnotationWeight() const { return GetInt(kIdCH) + 3 * GetInt(kIdHO); }

bool GameInfoNode::HasIsoDate() const { return IsIsoDateText(PooledText(kIdDT)); }

bool NormalizeDateText(const Node* node, String8& out) {
    String8 date;
    const GameInfoNode* root = RootOf(node);
    if (root == nullptr || !root->GetText(kIdDT, date, true)) return false;
    return NormalizeDate(date, out);
}

int PlayerRankClass(const Node* node, int color, bool amateurUnlessMarked) {
    return RankClassOfText(RootText(node, color == 2 ? kIdWR : kIdBR), amateurUnlessMarked);
}

int GameInfoNode::CompareField(const GameInfoNode* a, const GameInfoNode* b, int id, bool ascending, int sortId) {
    if (IsGameInfoIntField(id)) {
        int x = SortIntFieldOf(a, id), y = SortIntFieldOf(b, id);
        int order = (x > y) - (x < y);
        return ascending ? order : -order;
    }
    String8 x, y;
    int textId = SortTextIdOf(id);
    // Not raw, so player names are ordered by their translated form. A missing text counts as a
    // tie here; CompareGamesByProperty has tested for presence before it calls.
    if (!a->GetText(textId, x, false) || !b->GetText(textId, y, false)) return 0;
    if (id == kIdRE) return CompareResultTexts(x, y, ascending, sortId);
    if (id >= kFirstDynamicId) {
        int order = Sign(x.Compare(y));
        return ascending ? order : -order;
    }
    return ComparePropertyTexts(SortCompareIdOf(id), x, y, ascending);
}

int GameInfoNode::CompareFieldTexts(const GameInfoNode* a, const GameInfoNode* b, int idA, int idB, bool ascending) {
    String8 x, y;
    if (!a->GetText(SortTextIdOf(idA), x, false) || !b->GetText(SortTextIdOf(idB), y, false)) return 0;
    // The rule for comparing comes from idA alone, so both fields should be of the same kind, such
    // as PB against PW.
    return ComparePropertyTexts(SortCompareIdOf(idA), x, y, ascending);
}

int CompareGamesByProperty(const Node* a, const Node* b, int id, bool ascending, int sortId) {
    // The margin is part of RE, so presence and text are taken from RE, while the sort id passed
    // along tells the result comparison which order is wanted.
    if (id == kIdResultMarginColumn) return CompareGamesByProperty(a, b, kIdRE, ascending, kIdResultMarginColumn);
    bool hasA = a->HasProperty(id);
    bool hasB = b->HasProperty(id);
    int order = 0;
    if (hasA && hasB) {
        if (a->IsRoot() && b->IsRoot() && IsGameInfoNodeField(id)) {
            return GameInfoNode::CompareField(a->AsRoot(), b->AsRoot(), id, ascending, sortId);
        }
        const Property* x = a->GetProperty(id);
        const Property* y = b->GetProperty(id);
        if (x == nullptr || y == nullptr) return 0;
        return x->Compare(*y, ascending, id >= kFirstDynamicId ? id : sortId);
    }
    if (hasA != hasB) {
        // A game that has the field comes after one without it when ascending, and before it when
        // descending.
        order = hasA ? 1 : -1;
    } else if (id == kIdAnnotationWeightColumn) {
        // Reached when neither node has a property of this id: the weight is computed from CH and
        // HO instead.
        int x = a->AnnotationWeight(), y = b->AnnotationWeight();
        order = (x > y) - (x < y);
    }
    return ascending ? order : -order;
}

// Compares field idA of the first game with field idB of the second, under the same presence rule
// as CompareGamesByProperty.
int CompareGamesByTwoProperties(const Node* a, const Node* b, int idA, int idB, bool ascending) {
    bool hasA = a->HasProperty(idA);
    bool hasB = b->HasProperty(idB);
    if (hasA && hasB) {
        if (a->IsRoot() && b->IsRoot() && IsGameInfoNodeField(idA) && IsGameInfoNodeField(idB)) {
            return GameInfoNode::CompareFieldTexts(a->AsRoot(), b->AsRoot(), idA, idB, ascending);
        }
        const Property* x = a->GetProperty(idA);
        const Property* y = b->GetProperty(idB);
        return x != nullptr && y != nullptr ? x->Compare(*y, ascending, idA) : 0;
    }
    int order = hasA == hasB ? 0 : (hasA ? 1 : -1);
    return ascending ? order : -order;
}

int CompareGamesBySortKeys(const Node* a, const Node* b, const List& keys) {
    for (int64_t key : keys) {
        // The size of a key is the property id and its sign the direction: a negative key sorts
        // descending. A later key matters only when the earlier ones tie.
        int id = int(std::llabs(key));
        int order = CompareGamesByProperty(a, b, id, key > 0, id);
        if (order != 0) return order;
    }
    return 0;
}

int SortIdWithoutDate(const Node* game, int sortId) {
    // Matches GameYear, which also turns to the game name when DT is empty.
    if (sortId == kIdDT && !game->HasProperty(kIdDT)) return kIdGN;
    return sortId;
}
