// Real games (scripts/fetch-sgf-corpus) shown node by node: the view data the record
// rebuilds keeps the board's stones, the view area of VW and the node's labels, comes out
// the same when rebuilt again, and probing for illegal points leaves the board as it was.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/tree/list_property.h"
#include "core/tree/property_ids.h"
#include "core/tree/text_list_property.h"
#include "record/game_record_fixture.h"

namespace {

using namespace PointFlag;

using record_test::CorpusFiles;

// The VW points that apply at the node; empty for the whole board.
PointSet ViewArea(const Node* node, int size) {
    PointSet area;
    for (const Node* n = node; n != nullptr; n = n->IsRoot() ? nullptr : n->Father()) {
        const auto* list = dynamic_cast<const ListProperty*>(n->FindPropertyIfFull(kIdVW));
        if (list == nullptr) continue;
        for (int64_t p : list->Points()) {
            if (IsOnBoard(Point(p), size)) area.Add(Point(p));
        }
        break;
    }
    return area;
}

using NodeStateCorpus = GameRecordTest;

TEST_F(NodeStateCorpus, EveryNodeShowsItsStonesAreaAndLabels) {
    std::vector<std::string> files = CorpusFiles();
    ASSERT_GE(files.size(), 600u) << "KV_SGF_CORPUS is not set or the corpus is incomplete";
    int shown = 0, withArea = 0, withLabels = 0;
    for (const std::string& path : files) {
        std::vector<Node*> read = record_test::ReadFile(path);
        if (read.empty()) continue;
        ListOf<Node> roots;
        for (Node* root : read) roots.Append(root);
        record->LoadGames(roots, false, false);
        std::vector<Node*> nodes = AllNodes(games);
        // Every node with markup, and about 60 others spread over the file.
        const size_t step = std::max<size_t>(1, nodes.size() / 60);
        for (size_t i = 0; i < nodes.size(); ++i) {
            Node* node = nodes[i];
            const bool markup = node->HasProperty(kIdLB) || node->HasProperty(kIdVW) || node->HasProperty(kIdFG) ||
                                node->HasProperty(kIdTB) || node->HasProperty(kIdTR);
            if (i % step != 0 && !markup) continue;
            if (record->CurrentNode() == node) {
                record->Refresh();  // loading selects the first root without drawing it
            } else {
                Select(node);
            }
            const ViewData& view = record->View();
            const int size = Board().boardSize;
            const std::string where = path + " " + PathOf(node);
            ASSERT_EQ(view.m_boardSize, size) << where;

            const bool quiz = node->HasProperty(kIdQE) || node->HasProperty(kIdQB) || node->HasProperty(kIdQW);
            const PointSet area = ViewArea(node, size);
            for (const int16_t* at = Board().Tables().allPoints; *at != 0; ++at) {
                const Point p = *at;
                const int color = Board().pointState[p] & 3;
                if (!quiz && color != 0) {
                    ASSERT_NE(view.m_flags[p] & (color == 1 ? Black : White), 0u) << where << " point " << p;
                }
                const bool inside = area.IsEmpty() || area.Contains(p);
                ASSERT_EQ((view.m_flags[p] & Visible) != 0, inside) << where << " point " << p;
            }
            if (!area.IsEmpty()) ++withArea;

            const auto* labels = dynamic_cast<const TextListProperty*>(node->FindPropertyIfFull(kIdLB));
            if (labels != nullptr && !node->HasProperty(kIdTB) && !node->HasProperty(kIdTW) &&
                !node->HasProperty(kIdFG)) {
                ++withLabels;
                labels->ForEachEntry([&](Point p, const String8& text) {
                    if (!IsOnBoard(p, size)) return;
                    EXPECT_NE(std::string(view.m_labels[p].Text()).find(text.Text()), std::string::npos)
                        << where << " label " << text.Text();
                });
            }

            // Again: the same view, the same board.
            const std::string position = Position(Board());
            const ViewData first(view);
            record->RebuildNodeState();
            ASSERT_EQ(Position(Board()), position) << where;
            for (Point p = 0; p < kPointTableSize; ++p) {
                ASSERT_EQ(view.m_flags[p], first.m_flags[p]) << where << " point " << p;
                ASSERT_EQ(view.m_labels[p], first.m_labels[p]) << where << " point " << p;
            }
            ASSERT_EQ(view.m_caption, first.m_caption) << where;
            ++shown;
        }
    }
    EXPECT_GT(withArea, 20) << "the corpus's problems show parts of the board";
    RecordProperty("withArea", withArea);
    RecordProperty("withLabels", withLabels);
    EXPECT_GT(withLabels, 20);
    EXPECT_TRUE(Reports().empty());
    RecordProperty("nodes", shown);
}

}  // namespace
