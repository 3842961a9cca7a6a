// The run list of a paragraph: sorting, merging (against the literal repeat-until-stable
// sort and merge on random lists), styling ranges, queries and edits that move runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "book/paragraph_test_support.h"
#include "core/book/paragraph.h"

namespace {

using namespace Book;
using paragraph_test::RunsText;

// Runs are added to paragraphs in various orders, and the resulting list is compared as text or,
// for random input, with a deliberately simple model of the same rules. The model appends, sorts
// and merges step by step, and after each addition both lists must hold the same runs. The
// remaining tests use the list: applying styles over ranges, looking runs up, cutting out parts,
// and editing text while the runs move along. Copies and the flat list of style triples come last.
struct MergeCase {
    const char* name;
    std::vector<std::tuple<char, int, int>> runs;  // 'B' bold, 'I' italic, 'P' point, 'F'/'G' fonts a/b
    const char* expected;
};

TextRun* MakeRun(char kind, int start, int end) {
    switch (kind) {
        case 'B': return new TextRunWithStyle(start, end, 1, 1.0);
        case 'I': return new TextRunWithStyle(start, end, 2, 1.0);
        // A point run carries its start as its value, so an expected text like "P3[3,4)" also
        // shows which run it was.
        case 'P': return new TextRunWithPoint(start, end, start);
        case 'F': return new TextRunWithFont(start, end, String8("a"));
        case 'G': return new TextRunWithFont(start, end, String8("b"));
        default: return new TextRunWithElement(start, end, String8("e"), String8());
    }
}

// Runs merge if they have the same style or font and truly overlap; [0,3) and [3,5) just touch and
// stay apart. A merge can lead to another: [1,5) joins [0,2) to make [0,5), which now overlaps
// [4,6) and ends as [0,6). Style runs without length are dropped, whereas an empty element keeps
// its place in the text.
const MergeCase kMerges[] = {
    {"sorted by start, longer first", {{'P', 5, 6}, {'P', 0, 2}, {'P', 0, 4}}, "P0[0,4) P0[0,2) P5[5,6)"},
    {"overlapping bold merges", {{'B', 0, 3}, {'B', 2, 5}}, "B[0,5)"},
    {"touching bold stays apart", {{'B', 0, 3}, {'B', 3, 5}}, "B[0,3) B[3,5)"},
    {"bold and italic overlap freely", {{'B', 0, 3}, {'I', 1, 2}}, "B[0,3) I[1,2)"},
    {"new run bridges two", {{'B', 0, 2}, {'B', 4, 6}, {'B', 1, 5}}, "B[0,6)"},
    {"new run swallows several", {{'B', 2, 3}, {'P', 3, 4}, {'B', 4, 5}, {'B', 0, 9}}, "B[0,9) P3[3,4)"},
    {"same font merges", {{'F', 0, 3}, {'F', 1, 4}}, "F(a)[0,4)"},
    {"other font stays", {{'F', 0, 3}, {'G', 1, 4}}, "F(a)[0,3) F(b)[1,4)"},
    {"empty style run dropped", {{'B', 2, 2}}, ""},
    {"empty element run kept", {{'E', 2, 2}}, "E(e|)[2,2)"},
};

TEST(ParagraphRuns, SortAndMerge) {
    for (const auto& c : kMerges) {
        SCOPED_TRACE(c.name);
        Paragraph paragraph(String8("0123456789"));
        for (const auto& [kind, start, end] : c.runs) paragraph.AddRun(MakeRun(kind, start, end));
        EXPECT_EQ(RunsText(paragraph), c.expected);
    }
}

TEST(ParagraphRuns, MergedRunKeepsTheEarlierScale) {
    Paragraph paragraph(String8("0123456789"));
    paragraph.AddRun(new TextRunWithStyle(0, 4, 1, 2.0));
    paragraph.AddRun(new TextRunWithStyle(2, 6, 1, 3.0));
    ASSERT_EQ(paragraph.Runs().size(), 1u);
    // Scale plays no part in deciding whether runs merge, so the two scales meet in one run and
    // that of the run in front survives.
    EXPECT_EQ(dynamic_cast<TextRunWithStyle*>(paragraph.Runs()[0])->scale, 2.0);
}

// The literal rules: append, bubble passes until none swaps, then merge the first
// mergeable pair in list order and start again.
struct LiteralRun {
    int kind;  // 0 style, 1 font, 2 point
    // What value holds depends on the kind: the style number, the first character of the font
    // name, or the point.
    int start, end, value;
    double scale;
};

// Point runs do not merge, not even identical ones. Scale is left out of the comparison, as the
// test above requires.
bool LiteralMergeable(const LiteralRun& a, const LiteralRun& b) {
    return a.kind != 2 && a.kind == b.kind && a.value == b.value;
}

void LiteralAdd(std::vector<LiteralRun>& list, LiteralRun run) {
    // Empty point runs are kept; empty style and font runs must not reach the list.
    if (run.kind != 2 && run.start == run.end) return;
    list.push_back(run);
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (size_t k = 1; k < list.size(); ++k) {
            const LiteralRun& a = list[k - 1];
            const LiteralRun& b = list[k];
            // Both comparisons are strict, so equal runs are not swapped. That keeps them in the
            // order they were added, and it lets the passes come to an end.
            if (b.start < a.start || (b.start == a.start && b.end > a.end)) {
                std::swap(list[k - 1], list[k]);
                swapped = true;
            }
        }
    }
    // One merge at a time, then the search starts over: the widened run may now reach runs it did
    // not touch before, and erasing has shifted the indices.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t a = 0; a < list.size() && !merged; ++a) {
            for (size_t b = 0; b < list.size() && !merged; ++b) {
                if (a == b || !LiteralMergeable(list[a], list[b])) continue;
                // The overlap must be at least one character long. For [0,3) and [3,5) the later
                // start 3 is not below the earlier end 3, so the pair is passed over.
                if (std::max(list[a].start, list[b].start) >= std::min(list[a].end, list[b].end)) continue;
                // The test for a pair is symmetric, so the first pair found has a in front of b.
                // Run a is widened in place and keeps its scale.
                list[a].start = std::min(list[a].start, list[b].start);
                list[a].end = std::max(list[a].end, list[b].end);
                list.erase(list.begin() + long(b));
                merged = true;
            }
        }
    }
}

// Lists are compared regardless of order, because a merge can leave the model unsorted until the
// next addition. With P[0,4), B[0,3) and B[1,6), the bold runs become B[0,6) and still stand
// behind the shorter P[0,4).
std::vector<std::tuple<int, int, int, int, double>> Sorted(const std::vector<LiteralRun>& list) {
    std::vector<std::tuple<int, int, int, int, double>> out;
    // The negated end puts the longer of two runs with the same start first.
    for (const LiteralRun& r : list) out.emplace_back(r.start, -r.end, r.kind, r.value, r.scale);
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<LiteralRun> FromParagraph(const Paragraph& paragraph) {
    std::vector<LiteralRun> list;
    for (const TextRun* run : paragraph.Runs()) {
        if (auto* s = dynamic_cast<const TextRunWithStyle*>(run)) {
            list.push_back({0, run->start, run->end, s->style, s->scale});
        } else if (auto* f = dynamic_cast<const TextRunWithFont*>(run)) {
            // The fonts in the random test have names of one character, so the first character
            // identifies them and matches the model's value.
            list.push_back({1, run->start, run->end, f->fontName[0], 1.0});
        } else if (auto* p = dynamic_cast<const TextRunWithPoint*>(run)) {
            list.push_back({2, run->start, run->end, p->point, 1.0});
        }
    }
    return list;
}

TEST(ParagraphRuns, SameRunsAsTheLiteralRules) {
    // A fixed seed gives the same sequence on each execution, so a reported seed and step can be
    // reached again.
    std::mt19937 random(2026);
    int merges = 0;
    for (int seed = 0; seed < 60; ++seed) {
        Paragraph paragraph;
        std::vector<LiteralRun> literal;
        for (int step = 0; step < 120; ++step) {
            const int kind = int(random() % 3);
            const int start = int(random() % 40);
            // Starts from 0 to 39 with lengths from 0 to 5 crowd the runs together, so that merges
            // and empty runs are frequent.
            const int end = start + int(random() % 6);
            // A point takes the step number as its value, which makes it unique within its list.
            const int value = kind == 0 ? int(1 + random() % 3) : (kind == 1 ? 'a' + int(random() % 2) : step);
            const double scale = random() % 2 ? 1.0 : 1.5;
            TextRun* run = kind == 0   ? static_cast<TextRun*>(new TextRunWithStyle(start, end, value, scale))
                           : kind == 1 ? static_cast<TextRun*>(new TextRunWithFont(start, end, String8(char(value))))
                                       : static_cast<TextRun*>(new TextRunWithPoint(start, end, value));
            const size_t before = literal.size();
            LiteralAdd(literal, {kind, start, end, value, kind == 0 ? scale : 1.0});
            // A step counts when the model did not grow, either because the new run merged or
            // because it was empty and dropped.
            if (literal.size() <= before) ++merges;
            paragraph.AddRun(run);
            ASSERT_EQ(Sorted(FromParagraph(paragraph)), Sorted(literal)) << "seed " << seed << " step " << step;
            const auto& runs = paragraph.Runs();
            // The comparison above ignores order, so the paragraph's own order is checked here:
            // start ascending, and for equal starts the longer run first.
            for (size_t k = 1; k < runs.size(); ++k) {
                ASSERT_TRUE(runs[k - 1]->start < runs[k]->start ||
                            (runs[k - 1]->start == runs[k]->start && runs[k - 1]->end >= runs[k]->end));
            }
        }
    }
    EXPECT_GT(merges, 1000);
}

TEST(ParagraphRuns, KindStyles) {
    // Kind 0 adds a run just when the scale differs from 1.0; that run has style 0 and serves to
    // carry the scale.
    const std::tuple<int, double, const char*> cases[] = {
        {0, 1.0, ""}, {5, 1.0, "S0[0,5)"}, {0, 1.5, "S0[0,5)"}, {1, 1.0, "B[0,5)"}, {7, 1.2, "B[0,5)"}, {9, 1.0, "S0[0,5)"},
    };
    for (const auto& [kind, scale, expected] : cases) {
        SCOPED_TRACE(kind);
        Paragraph paragraph(String8("words"));
        paragraph.ApplyKindStyle(kind, scale);
        EXPECT_EQ(RunsText(paragraph), expected);
    }
    Paragraph empty;
    // Without text the range would be [0,0), and no run may result.
    empty.ApplyStyleToAll(14, 1.0);
    EXPECT_TRUE(empty.Runs().empty());
}

TEST(ParagraphRuns, ApplyStyleOverExistingRuns) {
    // A new style is combined with what is already there. Bold over "__ab__cdef" covers [0,6) and
    // turns the italic part into bold italic; italic in the middle of a bold run splits it into
    // three. Applying bold to text that is bold already changes nothing.
    const std::tuple<const char*, int, int, int, const char*> cases[] = {
        {"__ab__cdef", 0, 6, 1, "B[0,6) BI[0,2)"},
        {"ab__cd__ef", 0, 6, 1, "B[0,6) BI[2,4)"},
        {"**abcdef**", 2, 4, 2, "B[0,2) BI[2,4) B[4,6)"},
        {"**abcdef**", 0, 6, 1, "B[0,6)"},
    };
    for (const auto& [source, start, end, style, expected] : cases) {
        SCOPED_TRACE(source);
        Paragraph paragraph{String8(source)};
        paragraph.ParseMarkup(nullptr, nullptr);
        paragraph.ApplyStyle(start, end, style, 1.0);
        EXPECT_EQ(RunsText(paragraph), expected);
    }
}

TEST(ParagraphRuns, Queries) {
    Paragraph paragraph(String8("see here and D4  \n"));
    // The trailing blanks and the line break are cut off when the paragraph is created.
    EXPECT_STREQ(paragraph.Text().Text(), "see here and D4");
    List points;
    EXPECT_TRUE(paragraph.PointsInText(19, points));  // no runs: read from the text
    EXPECT_EQ(points.Count(), 1);
    paragraph.AddRun(new TextRunWithLink(4, 8, String8("r12"), true));
    paragraph.AddRun(new TextRunWithStyle(0, 3, 1, 1.0));
    paragraph.AddRun(new TextRunWithImage(9, 9, Image(String8("a.png"))));
    EXPECT_FALSE(paragraph.PointsInText(19, points));  // runs but no point runs
    // Sorting has put the runs in the order bold, link, picture, so index 1 is the link although
    // it was added first.
    EXPECT_EQ(paragraph.RunAt(5, false), paragraph.Runs()[1]);
    EXPECT_EQ(paragraph.RunAt(1, true), nullptr);
    EXPECT_NE(paragraph.LinkRunAt(8), nullptr);  // the end is included
    EXPECT_EQ(paragraph.LinkRunAt(9), nullptr);
    EXPECT_TRUE(paragraph.HasTappableRun());
    ASSERT_NE(paragraph.BlockRun(), nullptr);
    EXPECT_EQ(paragraph.BlockRun()->start, 9);
    EXPECT_STREQ(paragraph.RunText(*paragraph.Runs()[1]).Text(), "here");
    EXPECT_EQ(paragraph.IndexOfChar('D'), 13);
    EXPECT_EQ(paragraph.IndexOfChar('\t'), -1);
    String8 part("x");
    // The end is included here, so 4 to 7 yields the four characters of "here", added to what the
    // string already holds.
    paragraph.AppendSubstring(4, 7, part);
    EXPECT_STREQ(part.Text(), "xhere");
    // The end is excluded this time. Runs are clipped to the part and shifted by its start: the
    // link [4,8) is cut to [4,6) and becomes [2,4). The caller owns the new paragraph.
    std::unique_ptr<Paragraph> sub(paragraph.SubParagraph(2, 6));
    EXPECT_STREQ(sub->Text().Text(), "e he");
    EXPECT_EQ(RunsText(*sub), "B[0,1) L(r12)[2,4)");
    int start = 0, end = 0;
    EXPECT_TRUE(IntersectRanges(0, 5, 3, 9, start, end));
    EXPECT_EQ(start, 3);
    EXPECT_EQ(end, 5);
    // Ranges that just touch at 3 do not intersect.
    EXPECT_FALSE(IntersectRanges(0, 3, 3, 9, start, end));
}

TEST(ParagraphRuns, EditsMoveRuns) {
    // The é takes two bytes in UTF-8 but counts as one position, so runs and edits would drift
    // apart if either counted bytes.
    Paragraph paragraph(String8("ab\u00E9cd"));
    paragraph.AddRun(new TextRunWithStyle(1, 4, 1, 1.0));
    paragraph.AddRun(new TextRunWithPoint(4, 5, 1));
    paragraph.DeleteText(2, 1);
    EXPECT_STREQ(paragraph.Text().Text(), "abcd");
    EXPECT_EQ(RunsText(paragraph), "B[1,3) P1[3,4)");
    paragraph.InsertChar(0, 0x2026);
    EXPECT_STREQ(paragraph.Text().Text(), "\u2026abcd");
    EXPECT_EQ(RunsText(paragraph), "B[2,4) P1[4,5)");
    // One character becomes three, so the bold run that contains it grows by two and the point run
    // behind it moves by two.
    paragraph.ReplaceChar(2, String8("xyz"));
    EXPECT_STREQ(paragraph.Text().Text(), "\u2026axyzcd");
    EXPECT_EQ(RunsText(paragraph), "B[2,6) P1[6,7)");
}

TEST(ParagraphRuns, DeletingKeepsBoundariesAtThePlace) {
    Paragraph paragraph(String8("abcdefgh"));
    paragraph.AddRun(new TextRunWithStyle(3, 5, 1, 1.0));
    paragraph.AddRun(new TextRunWithPoint(4, 7, 9));
    // Positions 2 to 4 disappear. Boundaries inside that stretch collapse to 2, and the point's
    // end at 7 moves back to 4. The bold run is left empty but stays in the list, unlike an empty
    // style run passed to AddRun.
    paragraph.DeleteText(2, 3);
    EXPECT_STREQ(paragraph.Text().Text(), "abfgh");
    EXPECT_EQ(RunsText(paragraph), "B[2,2) P9[2,4)");
}

TEST(ParagraphRuns, HandedInListIsSortedAndMergedByTheNextRun) {
    // The list is handed over unsorted and overlapping; adding an unrelated point run is enough to
    // bring the older runs into order and merge them.
    Paragraph paragraph(String8("abcdefgh"), {new TextRunWithStyle(4, 8, 1, 1.0), new TextRunWithStyle(0, 5, 1, 1.0)});
    paragraph.AddRun(new TextRunWithPoint(1, 2, 3));
    EXPECT_EQ(RunsText(paragraph), "B[0,8) P3[1,2)");
}

TEST(ParagraphRuns, CopiesAreIndependent) {
    Paragraph first(String8("abc"));
    first.AddRun(new TextRunWithStyle(0, 2, 1, 1.0));
    Paragraph second(first);
    Paragraph third;
    third = first;
    // Removing the run from the source must not reach the copies, so copying and assigning both
    // have to duplicate the runs themselves.
    first.RemoveRun(first.Runs()[0]);
    EXPECT_EQ(RunsText(second), "B[0,2)");
    EXPECT_EQ(RunsText(third), "B[0,2)");
    EXPECT_TRUE(first.Runs().empty());
    third.SetTextAndRuns(String8("xy"), {new TextRunWithPoint(0, 1, 3)});
    EXPECT_EQ(RunsText(third), "P3[0,1)");
}

TEST(ParagraphRuns, StyleTriples) {
    // Triples are start, end and style in one flat list, so "a **b** c" gives 2, 3, 1. Kind 2 adds
    // a triple with style 5 over the whole text at the end. Markup left open behaves differently
    // from ParseMarkup: "__open" is italic up to the end of the text.
    const std::tuple<const char*, int, const char*, std::vector<int64_t>> cases[] = {
        {"a **b** c", 0, "a b c", {2, 3, 1}},
        {"**ab __cd__ ef**", 0, "ab cd ef", {0, 3, 1, 3, 5, 3, 5, 8, 1}},
        {"x \u25B3w y \u2715", 2, "x | y \u2715", {2, 3, 11, 6, 7, 11, 0, 7, 5}},
        {"__open", 0, "open", {0, 4, 2}},
        {"\u25C7b", 0, "\u25C7", {}},
    };
    for (const auto& [source, kind, text, triples] : cases) {
        SCOPED_TRACE(source);
        String8 out;
        List list;
        ParseStyleTriples(String8(source), kind, out, list);
        EXPECT_STREQ(out.Text(), text);
        std::vector<int64_t> values;
        for (int64_t v : list) values.push_back(v);
        EXPECT_EQ(values, triples);
    }
}

}  // namespace
