// Book paragraphs from real text: every comment (C) and game comment (GC) of the corpus
// (scripts/fetch-sgf-corpus) read as inline markup with and without a diagram, then set
// in English, German and French typography; the runs stay inside the text, sorted, and
// no two runs of one style overlap. Their Markdown, rendered by cmark and read by
// xmllint, shows the paragraph's text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/book/paragraph.h"
#include "core/settings/language.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "record/record_test_support.h"
#include "support/temp_folder.h"

namespace {

using namespace Book;

// Reads the games of each corpus file, walks their nodes and copies the comment texts out before
// the nodes are freed. Without a corpus the list is empty, which is why the tests check its size
// first.
std::vector<std::string> CorpusCommentTexts() {
    std::vector<std::string> comments;
    for (const std::string& path : record_test::CorpusFiles()) {
        std::vector<Node*> read = record_test::ReadFile(path);
        for (Node* root : read) {
            // Passing root to NextInSubtree ends the walk at the last node of this game.
            for (Node* node = root; node != nullptr; node = node->NextInSubtree(root)) {
                String8 text;
                for (int id : {kIdGC, kIdC}) {
                    if (node->GetText(id, text) && !text.IsEmpty()) comments.emplace_back(text.Text());
                }
            }
        }
        record_test::FreeGames(read);
    }
    return comments;
}

// Empty when the runs hold; otherwise what is wrong.
std::string RunProblem(const Paragraph& paragraph) {
    const int length = paragraph.Length();
    const TextRunList& runs = paragraph.Runs();
    for (size_t k = 0; k < runs.size(); ++k) {
        const TextRun* run = runs[k];
        // The end is exclusive, so it may equal the length, and a run with start equal to end is
        // allowed.
        if (run->start < 0 || run->end < run->start || run->end > length) return "run outside the text";
        if (k > 0) {
            const TextRun* before = runs[k - 1];
            // Runs are ordered by start, and of two with the same start the longer comes first: 0
            // to 9 stands before 0 to 4. An outer run is thus met before the ones inside it.
            if (before->start > run->start || (before->start == run->start && before->end < run->end)) {
                return "runs not sorted";
            }
        }
        auto* style = dynamic_cast<const TextRunWithStyle*>(run);
        if (style == nullptr) continue;
        // As the runs are sorted by start, the search can stop at the first one that begins at or
        // after this run's end. A run of 0 to 5 and another starting at 5 touch but do not
        // overlap.
        for (size_t j = k + 1; j < runs.size() && runs[j]->start < run->end; ++j) {
            auto* other = dynamic_cast<const TextRunWithStyle*>(runs[j]);
            // Empty runs cover no text and so cannot overlap. Runs of different styles may, as
            // with bold inside italic.
            if (other != nullptr && other->style == style->style && other->start < other->end) {
                return "overlapping runs of style " + std::to_string(style->style);
            }
        }
    }
    return {};
}

class ParagraphCorpus : public RecordTest {};

TEST_F(ParagraphCorpus, CommentsParseAndSetWithSoundRuns) {
    const std::vector<std::string> comments = CorpusCommentTexts();
    ASSERT_GE(comments.size(), 300u) << "KV_SGF_CORPUS is not set or the corpus is incomplete";
    GoDiagram diagram;
    // Two labels give the markup something to refer to, so that comments naming a point can be
    // resolved in the pass that has a board.
    diagram.AddLabel('a', 304);
    diagram.AddLabel('b', 76);
    size_t withRuns = 0, withMessages = 0;
    for (const std::string& comment : comments) {
        // The cast gives both entries of the list the same pointer type; with a plain nullptr the
        // loop would not compile.
        for (GoDiagram* board : {static_cast<GoDiagram*>(nullptr), &diagram}) {
            Paragraph parsed{String8(comment.c_str())};
            String8 errors;
            parsed.ParseMarkup(board, &errors);
            ASSERT_EQ(RunProblem(parsed), "") << comment;
            withRuns += parsed.Runs().empty() ? 0 : 1;
            withMessages += errors.IsEmpty() ? 0 : 1;
            for (int language : {kLanguageEnglish, kLanguageGerman, kLanguageFrench}) {
                // A copy for each language, so each starts from the parsed text and not from
                // punctuation already changed for the one before. Where a replacement changes the
                // length, the runs behind it have to move along, which the second check tests.
                Paragraph set(parsed);
                set.SetTypographicPunctuation(language);
                ASSERT_EQ(RunProblem(set), "") << comment;
            }
        }
    }
    // Guards against a parser that recognises nothing and reports nothing: it would pass the loop,
    // since a paragraph without runs has no problem to find.
    EXPECT_GT(withRuns, 0u);
    EXPECT_GT(withMessages, 0u);
}

// Returns what the command writes to standard output. The exit status is dropped and a pipe that
// cannot be opened gives an empty string, so callers judge by the output. Error messages are
// included only if the command redirects them itself.
std::string RunCommand(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, got);
        pclose(pipe);
    }
    return out;
}

// The text as a reader sees it: no tags, entities read, no blanks, no emphasis markers
// (CommonMark leaves a marker as text where its flanking rules do not let it open).
std::string VisibleText(const std::string& html) {
    // Tags go before the entities are read. The other way round, "a &lt; b &gt; c" would become "a
    // < b > c" and lose its middle as a tag.
    std::string text = std::regex_replace(html, std::regex("<[^>]*>"), "");
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#32;", " "}, {"&amp;", "&"}};
    for (const auto& [entity, character] : entities) {
        for (size_t at; (at = text.find(entity)) != std::string::npos;) text.replace(at, strlen(entity), character);
    }
    std::string out;
    for (char c : text) {
        // Blanks differ because of line breaks in the HTML. Both sides of the comparison pass
        // through this function, so stars and underscores that belong to the text are dropped from
        // both.
        if (c != ' ' && c != '\n' && c != '\t' && c != '*' && c != '_') out += c;
    }
    return out;
}

std::string ParagraphTextWithoutIcons(const Paragraph& paragraph) {
    // Run positions count code points and not bytes, so the text is split up before they are used
    // as indexes.
    std::vector<uint64_t> cps = CodePointsOf(paragraph.Text());
    std::vector<bool> icon(cps.size(), false);
    for (const TextRun* run : paragraph.Runs()) {
        auto* style = dynamic_cast<const TextRunWithStyle*>(run);
        // A run of style 11 marks a character that is shown as a picture, which leaves no text in
        // the HTML. The bound is needed because an empty run may start at the very end of the
        // text.
        if (style != nullptr && style->style == 11 && run->start < int(cps.size())) icon[size_t(run->start)] = true;
    }
    std::vector<uint64_t> kept;
    for (size_t k = 0; k < cps.size(); ++k) {
        // 0x2028 is Unicode's line separator. It and the carriage return are line breaks, which
        // VisibleText does not remove by itself.
        if (!icon[k] && cps[k] != 0x2028 && cps[k] != '\r') kept.push_back(cps[k]);
    }
    return VisibleText(TextOfCodePoints(kept).Text());
}

TEST_F(ParagraphCorpus, MarkdownRendersToTheParagraphText) {
    if (RunCommand("command -v cmark").empty()) GTEST_SKIP() << "cmark is not installed (scripts/install-deps)";
    const std::vector<std::string> comments = CorpusCommentTexts();
    ASSERT_GE(comments.size(), 300u) << "KV_SGF_CORPUS is not set or the corpus is incomplete";
    TempFolder folder;
    std::string markdown;
    std::vector<std::string> expected;
    // An icon of each kind and a link of each kind, so the pictures pass cmark too.
    std::vector<std::string> sources = {"^Tw ^Tb ^Sw ^Sb ^Xw ^Xb ^Dw ^Db ^Ow ^Ob **bold** __italic__"};
    sources.insert(sources.end(), comments.begin(), comments.end());
    for (size_t k = 0; k < sources.size(); ++k) {
        Paragraph paragraph{String8(sources[k].c_str())};
        paragraph.ParseMarkup(nullptr, nullptr);
        paragraph.SetTypographicPunctuation(kLanguageEnglish);
        if (k == 0) {
            // Added after the punctuation is set, so that the positions refer to the final text.
            // They cover the first four code points, where the icons stand, so the links have
            // pictures inside them.
            paragraph.AddRun(new TextRunWithLink(0, 2, String8("r1"), true));
            paragraph.AddRun(new TextRunWithLink(2, 4, String8("r2"), false));
        }
        String8 out;
        GetTextAsMarkdown(paragraph, out, false);
        const std::string text = ParagraphTextWithoutIcons(paragraph);
        // Such a paragraph would have nothing to compare. Leaving it out of the Markdown and of
        // the expected texts keeps the two lists in step.
        if (text.empty()) continue;
        // The blank line ends the paragraph; without it cmark would join it with the next one.
        markdown += std::string(out.Text()) + "\n\n";
        expected.push_back(text);
    }
    const std::string input = folder.Write("paragraphs.md", markdown);
    const std::string htmlFile = folder.File("paragraphs.html");
    // cmark leaves raw HTML out unless --unsafe is given, and the icons are written as raw SVG.
    RunCommand("cmark --unsafe '" + input + "' > '" + htmlFile + "'");
    std::ifstream in(htmlFile);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string html = buffer.str();
    // RunCommand does not report a failed cmark, so an empty file is caught here.
    ASSERT_FALSE(html.empty());

    // xmllint's HTML reader knows no SVG elements; everything else must read cleanly.
    const std::string lint = RunCommand("xmllint --html --noout '" + htmlFile + "' 2>&1");
    std::istringstream lintLines(lint);
    for (std::string line; std::getline(lintLines, line);) {
        // xmllint also prints the offending source line and a marker under it; these are passed
        // over.
        if (line.find("HTML parser error") == std::string::npos) continue;
        EXPECT_TRUE(std::regex_search(line, std::regex("Tag (svg|circle|polygon|line) invalid"))) << line;
    }

    // One HTML paragraph per Markdown paragraph, each with the paragraph's text.
    std::vector<std::string> shown;
    // The search includes the closing bracket, so "<polygon" of an icon does not count as a
    // paragraph. The 3 below is the length of "<p>".
    for (size_t at = 0; (at = html.find("<p>", at)) != std::string::npos;) {
        const size_t end = html.find("</p>", at);
        ASSERT_NE(end, std::string::npos);
        shown.push_back(VisibleText(html.substr(at + 3, end - at - 3)));
        at = end;
    }
    // Checked before the loop that indexes both lists. A comment that turned into a list, a
    // heading or a code block, or that split in two, would change the number.
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t k = 0; k < shown.size(); ++k) EXPECT_EQ(shown[k], expected[k]) << "paragraph " << k;
    // A line starting with three tildes opens a code block in CommonMark and the tildes vanish
    // from the output. Equal counts show that none were taken as markup.
    EXPECT_EQ(std::count(html.begin(), html.end(), '~'), std::count(markdown.begin(), markdown.end(), '~'));
    EXPECT_NE(html.find("<svg xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
    EXPECT_NE(html.find("<a href=\"#r1\">"), std::string::npos);
}

}  // namespace
