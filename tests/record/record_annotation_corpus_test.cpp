// Real games (scripts/fetch-sgf-corpus): searching every game for its comments, and the
// final score of its result.

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "core/record/search_criteria.h"
#include "core/settings/option_ids.h"
#include "core/tree/game_info_node.h"
#include "core/tree/step_direction.h"
#include "record/game_record_fixture.h"

namespace {

using record_test::CorpusFiles;

class AnnotationCorpus : public GameRecordTest {
protected:
    // Puts all games of one file into the record; false means that no game was read, and both
    // tests then pass over the file.
    bool LoadFile(const std::string& path) {
        std::vector<Node*> read = record_test::ReadFile(path);
        if (read.empty()) return false;
        ListOf<Node> roots;
        for (Node* root : read) roots.Append(root);
        record->LoadGames(roots, false, false);
        return true;
    }
};

TEST_F(AnnotationCorpus, SearchingForCommentsVisitsEveryCommentedNodeInTreeOrder) {
    std::vector<std::string> files = CorpusFiles();
    ASSERT_GE(files.size(), 600u) << "KV_SGF_CORPUS is not set or the corpus is incomplete";
    PropSearchCriteria comments(kIdC, false, false, false);
    int found = 0;
    for (const std::string& path : files) {
        if (!LoadFile(path)) continue;
        // The expected order comes from a plain walk over all nodes, independent of the search.
        std::vector<Node*> expected;
        for (Node* node : AllNodes(games)) {
            if (node->HasProperty(kIdC)) expected.push_back(node);
        }
        Node* start = games.At(0)->Root();
        record->SelectNode(start, false, 0);
        // From the first game's root round every game until a node comes again.
        std::vector<Node*> seen;
        // FindNode() does not examine its start first, so a comment on the root is put in by hand.
        if (start->HasProperty(kIdC)) seen.push_back(start);
        // Stops on no match, on a repeat, or once one node more than expected was collected: with
        // two expected, a third may still enter `seen`, so a surplus fails the comparison below
        // and cannot keep the loop going.
        for (Node* node = record->FindNode(start, kStepNextInTree, true, nullptr, &comments);
             node && std::find(seen.begin(), seen.end(), node) == seen.end() && seen.size() <= expected.size();
             node = record->FindNode(node, kStepNextInTree, true, nullptr, &comments)) {
            seen.push_back(node);
        }
        ASSERT_EQ(seen, expected) << path;
        EXPECT_EQ(record->CurrentNode(), start) << path;
        found += int(seen.size());

        // A word of the last comment leads back to a node that holds it.
        if (expected.empty()) continue;
        String8 comment, word;
        expected.back()->GetText(kIdC, comment);
        int pos = 0;
        if (!comment.ReadToken(pos, word) || word.Length() < 4) continue;
        TextSearchCriteria text(word, true, false, false);
        // The search begins at the root and may meet the word before the last comment, so the
        // check is for the word and not for that node.
        Node* hit = record->FindNode(start, kStepNextInTree, true, nullptr, &text);
        ASSERT_NE(hit, nullptr) << path << " " << word.Text();
        EXPECT_TRUE(hit->ContainsText(word.Text(), true)) << path;
    }
    // Keeps the test from passing with hardly anything compared, since files without games are
    // skipped.
    EXPECT_GT(found, 300);
}

TEST_F(AnnotationCorpus, TheFinalScoreFollowsTheResult) {
    std::vector<std::string> files = CorpusFiles();
    ASSERT_GE(files.size(), 600u) << "KV_SGF_CORPUS is not set or the corpus is incomplete";
    SetIntOption(kOptShowPrisonerDiff, 0);
    int scored = 0;
    for (const std::string& path : files) {
        if (!LoadFile(path)) continue;
        Node* root = games.At(0)->Root();
        Node* end = root->Step(kStepEndOfMainLine);
        record->SelectNode(end, false, 0);
        double margin = 0;
        bool byResignation = false;
        int winner = root->AsRoot()->Winner(margin, byResignation);
        int score = record->UpdateScoreTrack();
        // Left out are games without a winner and ends that carry V or territory marks, or whose
        // father carries V. The root check must come before Father(), since a game without moves
        // ends on its root.
        if (winner == 0 || end->HasProperty(kIdV) || end->HasProperty(kIdTB) || end->HasProperty(kIdTW) ||
            (!end->IsRoot() && end->Father()->HasProperty(kIdV))) {
            continue;
        }
        // The sign names the winner, positive for Black; a win by resignation or without a margin
        // must have the size 32000. White winning by resignation therefore gives -32000.
        EXPECT_EQ(score > 0, winner == kBlack) << path;
        if (byResignation || margin == 0) EXPECT_EQ(std::abs(score), 32000) << path;
        ++scored;
    }
    EXPECT_GT(scored, 100);
}

}  // namespace
