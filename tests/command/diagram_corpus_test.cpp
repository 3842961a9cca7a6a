// Real games with diagrams (FG, PM, MN) and real games without: diagrams are added and
// moved by command, the games are written and read again with their diagrams where
// expected, and sgf2dg (Debian's Games::Go::Sgf2Dg) renders every written file.

#include <cstdio>
#include <set>
#include <string>

#include "command/command_fixture.h"
#include "core/command/diagram_commands.h"
#include "support/temp_folder.h"

namespace {

constexpr int kCorpusSplitMoves = 50;
constexpr size_t kPlainGames = 12;

struct DiagramCensus {
    int figures = 0;         // nodes holding FG
    int offMainLine = 0;     // of those, off the main line
    int offWithoutMN = 0;    // of those, without MN 1
    int withoutPM = 0;       // FG nodes without PM
    int longestMainLine = 0; // moves of the longest diagram of the main line
    std::set<std::string> names;
};

DiagramCensus TakeDiagramCensus(Node* root) {
    DiagramCensus census;
    for (Node* node = root; node != nullptr; node = node->NextInSubtree(root)) {
        if (!node->HasProperty(kIdFG)) continue;
        ++census.figures;
        census.names.insert(node->FigureName().Text());
        if (!node->HasProperty(kIdPM)) ++census.withoutPM;
        if (!node->IsOnMainLine()) {
            ++census.offMainLine;
            if (node->GetInt(kIdMN) != 1) ++census.offWithoutMN;
        }
    }
    int moves = 0;
    for (Node* node = root->FirstSon(); node != nullptr; node = node->FirstSon()) {
        if (node->HasProperty(kIdFG)) moves = 0;
        if (node->HasMove()) census.longestMainLine = std::max(census.longestMainLine, ++moves);
    }
    return census;
}

// sgf2dg's ASCII rendering of the file; exit status in status.
std::string RenderWithSgf2dg(const std::string& path, int& status) {
    const std::string command = "sgf2dg -m 1000 -converter ASCII -i '" + path + "' -o STDOUT 2>/dev/null";
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        status = -1;
        return out;
    }
    char buffer[4096];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    status = pclose(pipe);
    return out;
}

class DiagramCorpus : public CommandTest {
protected:
    bool Perform(Command& cmd) { return ui->Perform(&cmd); }
    void Adjust(GamesTab* tab, bool start, int delta, const std::string& path) {
        AdjustDiagramCmd cmd(tab, kAsksEnabled, start, delta);
        ASSERT_TRUE(ui->Perform(&cmd)) << path << " start " << start << " delta " << delta;
    }
    // The game written, read again, written once more: the same bytes and diagrams; sgf2dg
    // renders the file and shows each diagram's name.
    void WriteReadAndRender(Node* root, const std::string& name) {
        const std::string bytes = record_test::WriteText(root);
        const std::string path = folder.Write(name.c_str(), bytes);
        std::vector<Node*> again = record_test::ReadFile(path);
        ASSERT_EQ(again.size(), 1u) << name;
        trees.push_back(again[0]);
        EXPECT_EQ(record_test::WriteText(again[0]), bytes) << name;
        DiagramCensus before = TakeDiagramCensus(root);
        DiagramCensus after = TakeDiagramCensus(again[0]);
        EXPECT_EQ(after.figures, before.figures) << name;
        EXPECT_EQ(after.offMainLine, before.offMainLine) << name;
        EXPECT_EQ(after.offWithoutMN, 0) << name;
        EXPECT_EQ(after.names, before.names) << name;
        int status = 0;
        const std::string rendered = RenderWithSgf2dg(path, status);
        EXPECT_EQ(status, 0) << name;
        EXPECT_NE(rendered.find("Diagram 1"), std::string::npos) << name;
        for (const std::string& figure : before.names) {
            if (!figure.empty()) EXPECT_NE(rendered.find(figure), std::string::npos) << name << ": " << figure;
        }
    }
    TempFolder folder;
};

TEST_F(DiagramCorpus, RealDiagramsAreMovedAddedWrittenAndRendered) {
    std::vector<std::string> files = record_test::CorpusFiles();
    ASSERT_GE(files.size(), 600u) << "KV_SGF_CORPUS is not set or the corpus is incomplete";
    int withDiagrams = 0;
    for (const std::string& path : files) {
        if (record_test::FileBytes(path).find("FG[") == std::string::npos) continue;
        SCOPED_TRACE(path);
        ++withDiagrams;
        ProbeTab* tab = NewTab();
        Load(tab, record_test::FileBytes(path));
        Node* root = tab->Record().CurrentNode()->Root();
        const DiagramCensus read = TakeDiagramCensus(root);
        EXPECT_GT(read.figures, 1);
        EXPECT_GT(read.offMainLine, 0);
        EXPECT_EQ(read.offWithoutMN, 0);
        const std::string original = record_test::WriteText(root);

        // The first diagram of the main line below the root: its end moves later and back,
        // its start later and back; the game comes back byte for byte.
        Node* first = root->FirstSon();
        while (first != nullptr && !first->HasProperty(kIdFG)) first = first->FirstSon();
        ASSERT_NE(first, nullptr);
        tab->GoToNode(first, true, -1);
        Adjust(tab, false, 1, path);
        Adjust(tab, false, -1, path);
        EXPECT_EQ(record_test::WriteText(root), original);
        Adjust(tab, true, 1, path);
        EXPECT_FALSE(first->HasProperty(kIdFG));
        Adjust(tab, true, -1, path);
        EXPECT_EQ(record_test::WriteText(root), original);

        // Diagrams at every variation start and every fifty moves, named.
        NewDiagramCmd variations(tab, 0, root, kDiagramAtVariations, 0, 0, false, String8("Var"));
        ASSERT_TRUE(Perform(variations));
        NewDiagramCmd split(tab, 0, root, kDiagramEveryKMoves, kCorpusSplitMoves, 0, false, String8("Split"));
        ASSERT_TRUE(Perform(split));
        const DiagramCensus made = TakeDiagramCensus(root);
        EXPECT_GT(made.figures, read.figures);
        EXPECT_EQ(made.offWithoutMN, 0);
        EXPECT_EQ(made.withoutPM, read.withoutPM);
        EXPECT_LE(made.longestMainLine, kCorpusSplitMoves);
        EXPECT_EQ(made.names.count("Split"), 1u);
        for (Node* node = root; node != nullptr; node = node->NextInSubtree(root)) {
            if (node->StartsVariation() && !node->HasProperty(kIdFG)) {
                EXPECT_TRUE(node->Father()->HasProperty(kIdFG));
            }
        }
        WriteReadAndRender(root, "diagrams-" + std::to_string(withDiagrams) + ".sgf");
    }
    EXPECT_GE(withDiagrams, 2);
}

int MovesInTree(Node* root) {
    int moves = 0;
    for (Node* node = root; node != nullptr; node = node->NextInSubtree(root)) moves += node->HasMove() ? 1 : 0;
    return moves;
}

// In these records a line's last diagram can start on a move node, even the line's last
// move: moving the end of the diagram above it later, as often as the command lets it,
// takes the diagram away but never a move.
TEST_F(DiagramCorpus, MovingADiagramsEndLaterNeverDeletesAMove) {
    std::vector<std::string> files = record_test::CorpusFiles();
    ASSERT_GE(files.size(), 600u) << "KV_SGF_CORPUS is not set or the corpus is incomplete";
    int moved = 0;
    for (const std::string& path : files) {
        const std::string bytes = record_test::FileBytes(path);
        if (bytes.find("FG[") == std::string::npos) continue;
        for (int figure = 0;; ++figure) {
            ProbeTab* tab = NewTab();
            Load(tab, bytes);
            Node* root = tab->Record().CurrentNode()->Root();
            const int moves = MovesInTree(root);
            Node* q = nullptr;
            int seen = 0;
            for (Node* node = root; node != nullptr && q == nullptr; node = node->NextInSubtree(root)) {
                if (node->HasProperty(kIdFG) && seen++ == figure) q = node;
            }
            if (q == nullptr) break;
            SCOPED_TRACE(path + " figure " + std::to_string(figure));
            tab->GoToNode(q, true, -1);
            for (int step = 0; step < 400; ++step) {
                AdjustDiagramCmd later(tab, kAsksEnabled, false, 1);
                if (!ui->Perform(&later)) break;
                ++moved;
                ASSERT_EQ(MovesInTree(root), moves) << "after step " << step;
            }
        }
    }
    EXPECT_GT(moved, 10);
}

TEST_F(DiagramCorpus, RealGamesSplitIntoDiagramsAreWrittenAndRendered) {
    std::vector<std::string> files = record_test::CorpusFiles();
    ASSERT_GE(files.size(), 600u) << "KV_SGF_CORPUS is not set or the corpus is incomplete";
    size_t games = 0;
    for (const std::string& path : files) {
        if (games >= kPlainGames) break;
        std::vector<Node*> read = record_test::ReadFile(path);
        for (Node* root : read) trees.push_back(root);
        if (read.size() != 1 || read[0]->BoardSize() != 19 || read[0]->LineMoveCount() < 120) continue;
        if (record_test::FileBytes(path).find("FG[") != std::string::npos) continue;
        SCOPED_TRACE(path);
        ++games;
        ProbeTab* tab = NewTab();
        Load(tab, record_test::FileBytes(path));
        Node* root = tab->Record().CurrentNode()->Root();
        const int moves = root->LineMoveCount();
        NewDiagramCmd split(tab, 0, root, kDiagramCount, 0, 4, false, String8("Part"));
        ASSERT_TRUE(Perform(split));
        // Four diagrams: two of f + 1 moves, then f' + 1 each, the last takes the rest.
        const int early = (4 * moves / 5) / 4 + 1;
        const int late = (6 * moves / 5) / 4 + 1;
        std::vector<int> counts;
        for (Node* node = root->FirstSon(); node != nullptr; node = node->FirstSon()) {
            if (node->HasProperty(kIdFG)) counts.push_back(0);
            if (node->HasMove()) ++counts.back();
        }
        ASSERT_EQ(counts.size(), 4u);
        EXPECT_EQ(counts[0], early);
        EXPECT_EQ(counts[1], early);
        EXPECT_EQ(counts[2], late);
        EXPECT_EQ(counts[3], moves - 2 * early - late);
        EXPECT_EQ(root->LineMoveCount(), moves);
        WriteReadAndRender(root, "split-" + std::to_string(games) + ".sgf");
    }
    EXPECT_EQ(games, kPlainGames);
}

}  // namespace
