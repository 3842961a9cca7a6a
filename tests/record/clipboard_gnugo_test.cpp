// The clipboard texts against GNU Go over GTP on real games: the plain diagram of a game
// at a move, read back, holds the stones GNU Go lists after loading the record to that
// move; the "::go" position text of a game's start, played into GNU Go, ends on the
// stones of our board at the end of the main line.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/gtp_process.h"
#include "core/board/go_board.h"
#include "core/board/point_text.h"
#include "core/record/ascii_diagram.h"
#include "core/record/go_texts.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/view/view_data.h"
#include "record/game_record_fixture.h"
#include "record/record_test_support.h"

namespace {

const char* const kGnuGo = "/usr/games/gnugo";

using Stones = std::vector<std::string>;  // sorted vertices

std::string Vertex(Point p, int size) {
    String8 text;
    AppendPointText(p, text, size);
    return text.Text();
}

Stones Sorted(Stones stones) {
    std::sort(stones.begin(), stones.end());
    return stones;
}

Stones Words(const std::string& text) {
    std::istringstream in(text);
    Stones out;
    for (std::string w; in >> w;) out.push_back(w);
    return Sorted(out);
}

// The stones of a plain diagram with coordinates, by its row numbers and column letters.
void ReadDiagram(const std::string& diagram, int size, Stones& black, Stones& white) {
    std::istringstream in(diagram);
    std::string columns;
    std::getline(in, columns);  // the caption line
    std::getline(in, columns);
    for (std::string line; std::getline(in, line);) {
        if (line.size() < 4 || !IsDigitChar(line[1])) continue;
        int row = std::stoi(line.substr(0, 2));
        // " | " then two characters a point.
        for (int column = 1; column <= size; ++column) {
            char symbol = line[3 + 2 * column];
            std::string vertex(1, "ABCDEFGHJKLMNOPQRST"[column - 1]);
            vertex += std::to_string(row);
            if (symbol == 'X' || symbol == 'B' || symbol == '#') black.push_back(vertex);
            if (symbol == 'O' || symbol == 'W' || symbol == '@') white.push_back(vertex);
        }
    }
    black = Sorted(black);
    white = Sorted(white);
}

// The coordinates of a field of a "::go" text ("D4Q16Pass..."), in order.
std::vector<std::string> Field(const std::string& text, const std::string& name) {
    std::vector<std::string> out;
    size_t at = text.find(" " + name + "=");
    if (at == std::string::npos && text.compare(0, name.size() + 5, "::go " + name + "=") == 0) at = 4;
    if (at == std::string::npos) return out;
    at += name.size() + 2;
    while (at < text.size() && text[at] != ' ') {
        if (text.compare(at, 4, "Pass") == 0) {
            out.push_back("pass");
            at += 4;
            continue;
        }
        size_t end = at + 1;
        while (end < text.size() && IsDigitChar(text[end])) ++end;
        out.push_back(text.substr(at, end - at));
        at = end;
    }
    return out;
}

class ClipboardGnuGoTest : public RecordTest {
protected:
    void SetUp() override {
        RecordTest::SetUp();
        StartBoardTables();
        engine = std::make_unique<GtpProcess>(std::vector<std::string>{kGnuGo, "--mode", "gtp", "--level", "0"});
        ASSERT_TRUE(engine->IsRunning());
    }
    Stones EngineStones(const char* colour) { return Words(engine->Ask(std::string("list_stones ") + colour).text); }
    std::unique_ptr<GtpProcess> engine;
};

// The main line of a game played on a board: setup stones on the root, then moves of
// alternating colours. False when the game holds anything else or a move is refused.
struct Replay {
    explicit Replay(int size) : board([size] {
        GoBoardParam param;
        param.boardSize = size;
        return param;
    }()) {}
    bool Play(const Node* node, int& expectedColour) {
        if (node->IsRoot()) {
            List points;
            node->GetPointList(kIdAB, points);
            for (int64_t p : points) board.AddStone(Point(p), kBlack);
            node->GetPointList(kIdAW, points);
            for (int64_t p : points) board.AddStone(Point(p), kWhite);
            return !node->HasProperty(kIdAE);
        }
        if (node->HasProperty(kIdSetupGroup) || node->HasProperty(kIdPL) || node->HasProperty(kIdFG)) return false;
        if (!node->HasMove()) return true;
        int colour = node->Move().GetPlayer();
        if (expectedColour != 0 && colour != expectedColour) return false;
        expectedColour = colour ^ 3;
        return board.Play(node->MovePoint(), colour);
    }
    Stones Of(int colour) {
        Stones out;
        for (Point p = 0; p < kPointTableSize; ++p)
            if (IsOnBoard(p, board.boardSize) && board.GetColor(p) == colour) out.push_back(Vertex(p, board.boardSize));
        return Sorted(out);
    }
    GoBoard board;
};

TEST_F(ClipboardGnuGoTest, DiagramsAndPositionTextsOfRealGames) {
    std::vector<std::string> files = record_test::CorpusFiles();
    ASSERT_FALSE(files.empty()) << "KV_SGF_CORPUS is not set";
    int diagrams = 0, texts = 0;
    for (const std::string& file : files) {
        std::vector<Node*> read = record_test::ReadFile(file);
        games.insert(games.end(), read.begin(), read.end());
        if (read.empty()) continue;
        Node* root = read.front();  // the game GNU Go loads
        int size = root->BoardSize();
        if (root->HasMove() || (size != 9 && size != 13 && size != 19)) continue;
        std::vector<Node*> line;
        for (Node* node = root->FirstSon(); node != nullptr; node = node->FirstSon()) line.push_back(node);
        int moves = 0;
        for (Node* node : line) moves += node->HasMove() ? 1 : 0;
        if (moves < 6 || moves > 350) continue;
        SCOPED_TRACE(file);

        Replay replay(size);
        int colour = 0;
        bool playable = replay.Play(root, colour);
        int played = 0;
        for (Node* node : line) {
            if (!playable) break;
            playable = replay.Play(node, colour);
            if (!playable || !node->HasMove()) continue;
            ++played;
            if (played != moves / 2 && played != moves) continue;
            ViewData view(replay.board);
            String8 diagram;
            WriteAsciiDiagram(view, replay.board.toPlay, false, true, diagram);
            Stones black, white;
            ReadDiagram(diagram.Text(), size, black, white);
            std::string load = "loadsgf " + file + (played < moves ? " " + std::to_string(played + 1) : "");
            ASSERT_TRUE(engine->Ask(load).ok) << load;
            EXPECT_EQ(black, EngineStones("black")) << diagram.Text();
            EXPECT_EQ(white, EngineStones("white")) << diagram.Text();
            ++diagrams;
        }
        if (!playable) continue;

        // The position at the start of the game and its moves, played into GNU Go.
        String8 text;
        ASSERT_TRUE(AppendGoPositionText(root, text));
        std::string position = text.Text();
        std::string mover = position.find(" pl=w") != std::string::npos ? "white" : "black";
        if (mover != (line.front()->MoveColor() == kWhite ? "white" : "black")) continue;
        std::vector<std::string> commands = {"boardsize " + std::to_string(size), "clear_board"};
        for (const std::string& v : Field(position, "ab")) commands.push_back("play black " + v);
        for (const std::string& v : Field(position, "aw")) commands.push_back("play white " + v);
        for (const std::string& v : Field(position, "mv")) {
            commands.push_back("play " + mover + " " + v);
            mover = mover == "black" ? "white" : "black";
        }
        std::vector<GtpProcess::Response> responses;
        ASSERT_TRUE(engine->Ask(commands, responses));
        for (size_t i = 0; i < responses.size(); ++i) EXPECT_TRUE(responses[i].ok) << commands[i];
        EXPECT_EQ(replay.Of(kBlack), EngineStones("black")) << position;
        EXPECT_EQ(replay.Of(kWhite), EngineStones("white")) << position;

        // The move text lists the same moves, with colours in its SGF form.
        String8 moveText, sgfMoves;
        AppendGoMoveText(root, true, moveText);
        AppendGoMoveText(root, false, sgfMoves);
        EXPECT_EQ(Field(moveText.Text(), "mv"), Field(position, "mv"));
        std::string sgf = sgfMoves.Text();
        EXPECT_EQ(std::count(sgf.begin(), sgf.end(), ';'), std::ptrdiff_t(Field(position, "mv").size()));
        ++texts;
    }
    EXPECT_GT(diagrams, 200);
    EXPECT_GT(texts, 100);
}

}  // namespace
