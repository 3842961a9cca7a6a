/*
 * Turns typed filter text into a tree of conditions. ParseFilterText cuts at "|" first and hands
 * the parts back to itself, so "&" is cut next and binds tighter; a piece with neither goes to
 * ParseConditionText. That tries a keyword condition first and falls back to quick words and
 * ranges. The finished tree can then be given to FilterTextProblem, which walks it and returns the
 * first reason for refusing it.
 */
#include "core/collection/filter_text_parser.h"

#include "core/collection/filter_vocabulary.h"
#include "core/collection/game_filter_tree.h"
#include "core/tree/property_ids.h"

namespace {

constexpr int kMaxQuickWords = 10;

// A combination of the parts between the separators, each parsed again; parts that
// hold nothing are left out.
KvGameFilterBase* ParseParts(const String8& text, char separator) {
    auto* comb = new KvGameFilterComb(separator == '|');
    int pos = 0;
    String8 part;
    for (;;) {
        part.Clear();
        text.ReadUpTo(pos, separator, part);
        // An empty part comes back as null and Add ignores it, so "Lee||Cho" gives two children. A
        // text of separators alone gives a combination without children, which FilterTextProblem
        // reports as holding nothing.
        comb->Add(ParseFilterText(part));
        if (!text.SkipChar(pos, separator)) break;
    }
    return comb;
}

// The condition of a text that starts with a keyword, or null when none does.
KvGameFilterBase* ParseKeywordCondition(const String8& text) {
    int pos = 0;
    String8 word;
    if (!text.ReadToken(pos, word)) return nullptr;
    int field = FieldOfKeyword(word);
    if (field == 0) return nullptr;
    text.SkipBlanks(pos);
    // A keyword with nothing after it is no keyword condition: "black" alone goes on to the quick
    // form and is searched as ordinary text.
    if (pos >= text.Length()) return nullptr;
    const char* rest = text.Text() + pos;
    int op = kFilterNoOperator;
    int length = 0;
    for (int candidate = 1; candidate <= kFilterOperatorCount; ++candidate) {
        const char* symbol = OperatorSymbol(candidate);
        if (rest[0] == symbol[0] && rest[1] == symbol[1]) {
            op = candidate;
            length = 2;
            break;
        }
    }
    // A single "=" also means equals. It is tried only after the two-character symbols, so that
    // "==" is not cut in half. When no operator is found, length stays 0 and the whole rest
    // becomes the value, with kFilterNoOperator left for FilterTextProblem to refuse.
    if (op == kFilterNoOperator && rest[0] == '=') {
        op = kFilterEquals;
        length = 1;
    }
    pos += length;
    text.SkipBlanks(pos);
    String8 value;
    value.AssignChars(text.Text() + pos, text.Length() - pos);
    value.TrimRight();
    value.TrimLeft();
    return new KvGameFilterCond(field, op, value);
}

}  // namespace

KvGameFilterBase* ParseQuickTerm(const String8& word) {
    int op = kFilterNoOperator;
    switch (word.Length() > 0 ? word[0] : 0) {
        case '^': op = kFilterStartsWith; break;
        case '!': op = kFilterNotContains; break;
        case '<': op = kFilterAtMost; break;
        case '>': op = kFilterAtLeast; break;
        default: break;
    }
    String8 value(word);
    if (op != kFilterNoOperator) {
        value.Delete(0, 1);
    } else {
        // A bare rank is compared for equality, because "contains" would let "5k" match "15k" as
        // well.
        op = IsFilterRank(value) ? kFilterEquals : kFilterContains;
    }
    int field = kFilterFieldAny;
    // The field is chosen from the value after its prefix is gone: ">2001" becomes "at least 2001"
    // on the date, while "!Lee" stays on any text.
    if (IsFilterRank(value)) {
        field = kIdDI;
    } else if (IsFilterYear(value)) {
        field = kIdDT;
    }
    return new KvGameFilterCond(field, op, value);
}

KvGameFilterBase* ParseConditionText(const String8& text) {
    if (KvGameFilterBase* cond = ParseKeywordCondition(text)) return cond;

    // Words are runs of the text: cut at blanks, and at a "-" that follows a year or a
    // rank (the word before, or the previous word when the "-" starts one), which also
    // marks the text as holding a range. Elsewhere a "-" is text.
    String8 words[kMaxQuickWords];
    int count = 0;
    bool range = false;
    const char* p = text.Text();
    int n = text.Length();
    int start = -1;
    String8 before;
    // The index runs up to n itself, where c is 0, so that the last word is closed like the
    // others. Words after the tenth are dropped.
    for (int i = 0; i <= n && count < kMaxQuickWords; ++i) {
        char c = i < n ? p[i] : 0;
        if (c == 0 || IsBlankChar(c)) {
            if (start >= 0) words[count++].AssignChars(p + start, i - start);
            start = -1;
            continue;
        }
        if (c == '-') {
            before.Clear();
            if (start >= 0) {
                // Four characters is the longest year or rank, so a longer open word leaves
                // "before" empty and keeps its "-".
                if (i - start <= 4) before.AssignChars(p + start, i - start);
            } else if (count > 0) {
                before = words[count - 1];
            }
            // In "5k-1d" the open word "5k" is stored and the "-" dropped. In "5k - 1d" no word is
            // open, so the stored "5k" is tested instead. In "Lee-Cho" the test fails and the "-"
            // stays inside the word.
            if (IsFilterYear(before) || IsFilterRank(before)) {
                range = true;
                if (start >= 0) words[count++].AssignChars(p + start, i - start);
                start = -1;
                continue;
            }
        }
        if (start < 0) start = i;
    }

    if (count == 0) return nullptr;
    if (count == 1) return ParseQuickTerm(words[0]);
    auto* comb = new KvGameFilterComb(false);
    for (int i = 0; i < count; ++i) {
        // "Cho 5k-1d" arrives as "Cho", "5k", "1d": the first pair does not fit and "Cho" becomes
        // a quick term, the second pair becomes one condition with the value "5k 1d". The blank
        // matters, since the condition reads its bounds as two tokens. Two years without any "-"
        // in the text stay separate conditions.
        if (range && i + 1 < count) {
            bool years = IsFilterYear(words[i]) && IsFilterYear(words[i + 1]);
            bool ranks = IsFilterRank(words[i]) && IsFilterRank(words[i + 1]);
            if (years || ranks) {
                String8 value(words[i]);
                value.AppendChar(' ');
                value.Append(words[i + 1]);
                comb->Add(new KvGameFilterCond(years ? kIdDT : kIdDI, kFilterBetween, value));
                ++i;
                continue;
            }
        }
        comb->Add(ParseQuickTerm(words[i]));
    }
    return comb;
}

KvGameFilterBase* ParseFilterText(const String8& text) {
    if (text.FindChar('|') >= 0) return ParseParts(text, '|');
    if (text.FindChar('&') >= 0) return ParseParts(text, '&');
    return ParseConditionText(text);
}

namespace {

// The first problem among the conditions of a tree, walked once.
int ConditionProblem(const KvGameFilterBase& node) {
    if (const auto* comb = dynamic_cast<const KvGameFilterComb*>(&node)) {
        for (const KvGameFilterBase* child : comb->Children()) {
            if (int problem = ConditionProblem(*child)) return problem;
        }
        return 0;
    }
    // The cast is unchecked: a node that is no combination must be a KvGameFilterCond. Another
    // kind of node would need its own branch before this line.
    const auto& cond = static_cast<const KvGameFilterCond&>(node);
    String8 low, high;
    if (cond.Operator() == kFilterNoOperator) return kFilterTextUnknownOperator;
    if (cond.Operator() == kFilterBetween && !cond.Bounds(low, high)) return kFilterTextRangeNeedsBounds;
    return 0;
}

}  // namespace

int FilterTextProblem(const KvGameFilterBase* parsed) {
    if (parsed == nullptr || parsed->ConditionCount() == 0) return kFilterTextHoldsNothing;
    return ConditionProblem(*parsed);
}
