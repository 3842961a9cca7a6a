#include "core/record/games_sort_ranks.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <string>

#include "core/collection/parse_rank.h"
#include "core/record/games_array.h"
#include "core/tree/game_info_fields.h"
#include "core/tree/game_date.h"
#include "core/tree/game_info_node.h"
#include "core/tree/game_ordering.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/tree/property_registry.h"
#include "core/tree/text_property.h"

namespace {

constexpr int kIdAnnotationWeightColumn = 166;

// One game's value for one key. Games of a lower group sort first; within a group by
// number, then by bytes, then (texts ranked by their own comparison) by text.
struct SortValue {
    int group = 0;
    double number = 0;
    std::string bytes;
    String8 text;
};

enum class TextOrder { None, Bytes, Comparison, Result };

// The bytes of a text that order as its comparison does: characters compare as signed
// chars, so the sign bit is turned over, and the end of the text (0) sorts as a byte
// between the negative and the positive ones.
void AppendSignedKey(const String8& text, bool foldCase, std::string& out) {
    out.clear();
    out.reserve(size_t(text.Length()) + 1);
    for (int i = 0; i < text.Length(); ++i) {
        const char c = foldCase ? ToUpperChar(text[i]) : text[i];
        out.push_back(char(uint8_t(c) ^ 0x80));
    }
    out.push_back(char(0x80));
}

// The value of a game for a property key, as CompareGamesByProperty reads it; false when
// it cannot be compared alone.
bool PropertyValue(const Node* root, int id, int sortId, SortValue& value, TextOrder& order, int& compareId) {
    if (!root->HasProperty(id)) {
        value.group = 0;
        value.number = id == kIdAnnotationWeightColumn ? root->AnnotationWeight() : 0;
        return true;
    }
    value.group = 2;
    if (!root->IsRoot() || !IsGameInfoNodeField(id)) return false;
    const GameInfoNode* info = root->AsRoot();
    if (IsGameInfoIntField(id)) {
        value.number = SortIntFieldOf(info, id);
        return true;
    }
    // A missing text compares equal with every game that has the property: no order.
    if (!info->GetText(SortTextIdOf(id), value.text, false)) return false;
    if (id == kIdRE) {
        order = TextOrder::Result;
        int kind = 0;
        double score = 0;
        const int winner = ParseResult(value.text, kind, score);
        if (kind == kResultUnreadable || kind == kResultEmpty) {
            value.group = 3;  // after the readable results, by the text order of RE
            compareId = kIdRE;
            return true;
        }
        // Fixed values of the results without a score, by kind 1 to 6.
        constexpr double kKindValues[] = {0, 29993, 29994, 29995, 29996, 29997, 29998};
        double number = kind == kResultScore ? score + (winner != 0 ? 0.001 : 0) : kKindValues[kind];
        if (sortId != kIdResultMarginColumn && winner == 2) number = -number;
        value.number = number;
        return true;
    }
    if (id >= kFirstDynamicId) {
        // String8::Compare: the empty text first.
        order = TextOrder::Bytes;
        if (value.text.IsEmpty()) {
            value.group = 1;
        } else {
            AppendSignedKey(value.text, false, value.bytes);
        }
        return true;
    }
    compareId = SortCompareIdOf(id);
    if (compareId == kIdPB || compareId == kIdPW || compareId == 182) {
        order = TextOrder::Bytes;
        AppendSignedKey(value.text, true, value.bytes);
    } else if (compareId == kIdBR || compareId == kIdWR || compareId == kIdDI) {
        value.number = ParseRank(value.text);
    } else if (compareId == kIdDT) {
        order = TextOrder::Bytes;
        if (value.text.IsEmpty()) {
            value.group = 1;
        } else {
            value.number = YearOfDateText(value.text);
            AppendSignedKey(value.text, false, value.bytes);
        }
    } else {
        order = TextOrder::Comparison;
    }
    return true;
}

// The value for the player of a colour (match keys 170 and 171), as
// CompareGamesByTwoProperties reads it.
bool PlayerValue(const Node* root, int id, SortValue& value) {
    if (!root->HasProperty(id)) {
        value.group = 0;
        return true;
    }
    value.group = 2;
    if (!root->IsRoot() || !IsGameInfoNodeField(id)) return false;
    if (!root->AsRoot()->GetText(SortTextIdOf(id), value.text, false)) return false;
    AppendSignedKey(value.text, true, value.bytes);
    return true;
}

// Dense ranks of the values in ascending order.
void RankValues(const std::vector<SortValue>& values, TextOrder order, int compareId, std::vector<int>& ranks) {
    const size_t n = values.size();
    auto compare = [&](uint32_t a, uint32_t b) {
        const SortValue& x = values[a];
        const SortValue& y = values[b];
        if (x.group != y.group) return x.group < y.group ? -1 : 1;
        if (x.number != y.number) return x.number < y.number ? -1 : 1;
        if (order == TextOrder::Bytes) {
            const int c = x.bytes.compare(y.bytes);
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        }
        if ((order == TextOrder::Comparison && x.group == 2) || (order == TextOrder::Result && x.group == 3))
            return ComparePropertyTexts(compareId, x.text, y.text, true);
        return 0;
    };
    std::vector<uint32_t> sorted(n);
    std::iota(sorted.begin(), sorted.end(), 0u);
    std::stable_sort(sorted.begin(), sorted.end(), [&](uint32_t a, uint32_t b) { return compare(a, b) < 0; });
    ranks.assign(n, 0);
    int rank = 0;
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && compare(sorted[i - 1], sorted[i]) != 0) ++rank;
        ranks[sorted[i]] = rank;
    }
}

}  // namespace

bool ComputeSortRanks(const std::vector<const Node*>& roots, const MatchInGame* matches, const GamesArray& array,
                      const List& keys, std::vector<int>& ranks) {
    const size_t n = roots.size();
    std::vector<std::vector<int>> keyRanks;
    std::vector<SortValue> values(n);
    for (int64_t key : keys) {
        const int id = int(std::llabs(key));
        const bool ascending = key > 0;
        std::vector<int> rank(n);
        if (matches != nullptr && (id == GamesArray::kKeyMatchCount || id == GamesArray::kKeyNextMove)) {
            for (size_t i = 0; i < n; ++i)
                rank[i] = id == GamesArray::kKeyMatchCount
                              ? matches[i].SignedCount()
                              : int(static_cast<unsigned char>(array.MoveLetterAt(matches[i].NextPoint())));
        } else {
            TextOrder order = TextOrder::None;
            int compareId = 0;
            for (size_t i = 0; i < n; ++i) {
                values[i] = SortValue();
                bool read;
                if (matches != nullptr && (id == GamesArray::kKeyMatchedPlayer || id == GamesArray::kKeyOtherPlayer)) {
                    int colour = 1 + (matches[i].ColorFlag() ^ int(matches[i].transform.ColourSwap()));
                    if (id == GamesArray::kKeyOtherPlayer) colour ^= 3;
                    read = PlayerValue(roots[i], colour == 1 ? kIdPB : kIdPW, values[i]);
                    order = TextOrder::Bytes;
                } else if (id == kIdResultMarginColumn) {
                    read = PropertyValue(roots[i], kIdRE, kIdResultMarginColumn, values[i], order, compareId);
                } else {
                    read = PropertyValue(roots[i], id, id, values[i], order, compareId);
                }
                if (!read) return false;
            }
            RankValues(values, order, compareId, rank);
        }
        if (!ascending)
            for (int& r : rank) r = -r;
        keyRanks.push_back(std::move(rank));
    }
    if (keyRanks.size() == 1) {
        ranks = std::move(keyRanks[0]);
        return true;
    }
    // Several keys: the first that tells two games apart decides.
    std::vector<uint32_t> sorted(n);
    std::iota(sorted.begin(), sorted.end(), 0u);
    auto compare = [&](uint32_t a, uint32_t b) {
        for (const std::vector<int>& rank : keyRanks)
            if (rank[a] != rank[b]) return rank[a] < rank[b] ? -1 : 1;
        return 0;
    };
    std::sort(sorted.begin(), sorted.end(), [&](uint32_t a, uint32_t b) { return compare(a, b) < 0; });
    ranks.assign(n, 0);
    int rank = 0;
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && compare(sorted[i - 1], sorted[i]) != 0) ++rank;
        ranks[sorted[i]] = rank;
    }
    return true;
}
