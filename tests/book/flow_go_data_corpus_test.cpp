// Real games as go elements of a book (scripts/fetch-sgf-corpus): each game's SGF text
// in a "go" element, a diagram of moves 51 to 100 and a paragraph naming the players.
// GNU Go 3.8 loads the same files and tells the stones of both positions.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/base/file_stream.h"
#include "core/board/playout_board.h"
#include "core/book/book_attribute.h"
#include "core/book/book_block.h"
#include "core/book/flow_book.h"
#include "core/book/flow_diagram.h"
#include "core/book/flow_para.h"
#include "core/settings/language_ids.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "record/record_test_support.h"
#include "support/gtp_process.h"
#include "support/gtp_stones.h"

namespace {

const char* const kGnuGoProgram = "/usr/games/gnugo";

class FlowGoDataCorpus : public RecordTest {};

bool IsAscii(const std::string& text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// The main line's board moves; empty when it holds a pass or setup below the root,
// which GNU Go numbers differently.
std::vector<int> PlainMainLine(Node* root) {
    std::vector<int> moves;
    for (Node* node = root->FirstSon(); node; node = node->FirstSon()) {
        if (node->HasProperty(kIdAB) || node->HasProperty(kIdAW) || node->HasProperty(kIdAE)) return {};
        if (!node->HasMove()) continue;
        if (node->MovePoint() == kPass) return {};
        moves.push_back(node->MovePoint());
    }
    return moves;
}

std::set<std::string> Stones(const BWSet& stones, int color, int size) {
    std::set<std::string> out;
    for (Point p = 1; p <= LastPoint(size); ++p)
        if (IsOnBoard(p, size) && stones[color - 1].Contains(p)) out.insert(GtpVertex(p, size));
    return out;
}

// A blank line ends a block of a book source, so the text loses its blank lines (only
// comments hold them; the position stays).
std::string WithoutBlankLines(const std::string& text) {
    std::string out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        if (line.find_first_not_of(" \t\r") != std::string::npos) out += line + "\n";
        start = end + 1;
    }
    return out;
}

std::string GoElementLine(const std::string& sgf) {
    Book::BookElement element(Book::kElementGo);
    element.id.AssignText("g");
    element.attributes.SetText(Book::kAttrSgf, String8(sgf.c_str()));
    FileStream out(FileStream::kTextOutput);
    element.WriteSource(out);
    out.Flush();
    return out.outputText.Text();
}

std::string SavedSource(Book::FlowBook* book) {
    String8 text;
    Book::FlowBook::SourceTextOf(book, text);
    return text.Text();
}

TEST_F(FlowGoDataCorpus, GamesAsGoElementsMatchGnuGo) {
    GtpProcess engine({kGnuGoProgram, "--mode", "gtp", "--level", "0"});
    ASSERT_TRUE(engine.IsRunning());
    const std::vector<std::string> files = record_test::CorpusFiles();
    ASSERT_GE(files.size(), 100u) << "KV_SGF_CORPUS is not set or the corpus is incomplete";
    LanguageSet english;
    english.Add(kLanguageEnglish);
    int checked = 0;
    for (const std::string& path : files) {
        if (checked >= 40) break;
        if (path.size() < 4 || path.compare(path.size() - 4, 4, ".sgf") != 0) continue;
        const std::string text = record_test::FileBytes(path);
        if (!IsAscii(text)) continue;
        std::vector<Node*> games = record_test::ReadFile(path);
        const std::vector<int> line = games.size() == 1 ? PlainMainLine(games[0]) : std::vector<int>();
        String8 black, white;
        const bool named = games.size() == 1 && games[0]->GetPropText(kIdPB, black) && games[0]->GetPropText(kIdPW, white);
        record_test::FreeGames(games);
        if (line.size() < 100 || !named) continue;
        if (!engine.Ask("loadsgf " + path).ok) continue;
        SCOPED_TRACE(path);

        const std::string source = "::book(#b)\n\n::chapter(#c)" + GoElementLine(WithoutBlankLines(text)) +
                                   "\n\n::dia(#d) at=51 to=100\n\n::p(#p)\n#pb# – #pw#\n";
        std::unique_ptr<Book::FlowBook> book(Book::FlowBook::ReadText(source.c_str()));
        ASSERT_NE(book, nullptr);
        auto* g = dynamic_cast<Book::FlowGoData*>(book->FindById(String8("g")));
        auto* d = dynamic_cast<Book::FlowDiagram*>(book->FindById(String8("d")));
        auto* p = dynamic_cast<Book::FlowPara*>(book->FindById(String8("p")));
        ASSERT_TRUE(g && d && p);
        EXPECT_STREQ(g->element.messages.Text(), "");
        EXPECT_STREQ(d->element.messages.Text(), "");
        const int size = g->position->BoardSizeForPlay();
        ASSERT_EQ(size_t(g->position->moves.Count()), line.size());

        // The go element: the position at the end of the main line.
        BWSet end;
        int color = 0, ko = 0;
        g->position->PositionAfter(g->position->moves.Count() + 1, nullptr, end, color, ko);
        EXPECT_EQ(AnswerVertices(engine.Ask("list_stones black").text), Stones(end, kBlack, size));
        EXPECT_EQ(AnswerVertices(engine.Ask("list_stones white").text), Stones(end, kWhite, size));

        // The diagram: the position before move 51 and the moves 51 to 100.
        ASSERT_TRUE(engine.Ask("loadsgf " + path + " 51").ok);
        EXPECT_EQ(AnswerVertices(engine.Ask("list_stones black").text), Stones(d->goDiagram.setup, kBlack, size));
        EXPECT_EQ(AnswerVertices(engine.Ask("list_stones white").text), Stones(d->goDiagram.setup, kWhite, size));
        ASSERT_EQ(d->goDiagram.moves.Count(), 50);
        int index = 50;
        for (int64_t move : d->goDiagram.moves) EXPECT_EQ(MovePoint(int(move)), line[size_t(index++)]);
        EXPECT_EQ(d->goDiagram.firstMoveNumber, 1);

        // The paragraph takes the players from the go element behind the diagram.
        List blocks;
        book->EmitBookBlocks(blocks, false, false, false, english);
        Book::DeleteBlocks(blocks);
        EXPECT_EQ(std::string(p->paragraph.Text().Text()), std::string(black.Text()) + " – " + white.Text());

        // Saved, read and saved again: the same bytes.
        const std::string saved = SavedSource(book.get());
        std::unique_ptr<Book::FlowBook> again(Book::FlowBook::ReadText(saved.c_str()));
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(SavedSource(again.get()), saved);
        ++checked;
        if (HasFailure()) break;
    }
    EXPECT_GE(checked, 20);
}

}  // namespace
