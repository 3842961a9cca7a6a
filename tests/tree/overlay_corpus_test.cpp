// The user's overlay over a stored collection, with real games (scripts/fetch-sgf-corpus):
// a game of a read-only collection is edited; the overlay the user-layer writer gives,
// merged by name into the collection read afresh, gives back the edited game; taking the
// user layer out again, as restoring a stored game does, gives back the collection.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/record/sgf_writer.h"
#include "core/tree/merge_games.h"
#include "core/tree/node.h"
#include "core/tree/node_walker.h"
#include "core/tree/property_ids.h"
#include "record/record_test_support.h"

namespace {

using record_test::FreeGames;
using record_test::ReadText;
using record_test::WriteText;

std::string WriteUserLayer(Node* root) {
    RecordStream stream(FileStream::kTextOutput);
    WriteGame(stream, root, 0, false, false, true);
    stream.Close();
    return std::string(stream.outputText.Text(), size_t(stream.outputText.Length()));
}

// A read-only collection's game as the file store holds it: read, then marked stored.
Node* ReadStored(const std::string& text) {
    std::vector<Node*> games = ReadText(text);
    EXPECT_EQ(games.size(), 1u);
    if (games.empty()) return nullptr;
    for (size_t i = 1; i < games.size(); ++i) games[i]->DeleteGameTree();
    games[0]->MarkSubtreeBit19();
    return games[0];
}

// What restoring a stored game does to the user's layer.
void RemoveUserLayer(Node* root) {
    root->RemoveUserNodes();
    NodeWalker walker;
    walker.Start(root, false);
    for (Node* node; walker.Next(node);) node->RemoveUserProperties();
}

// The user's edits, with node operations: a variation of two moves, a comment on a
// stored move that has none, and a label.
void Edit(Node* root, std::mt19937& random) {
    std::vector<Node*> withSon;
    std::vector<Node*> uncommented;
    std::vector<Node*> unlabelled;
    for (Node* node = root; node != nullptr; node = node->FirstSon()) {
        if (node->FirstSon() != nullptr) withSon.push_back(node);
        if (node->HasMove() && !node->HasProperty(kIdC)) uncommented.push_back(node);
        if (!node->HasProperty(kIdLB)) unlabelled.push_back(node);
    }
    auto pick = [&](std::vector<Node*>& nodes) { return nodes[random() % nodes.size()]; };
    Node* branch = withSon.empty() ? root : pick(withSon);
    Node* variation = branch->AddSon(false);
    variation->StoreMove(GoMove(MakePoint(0, 0), branch->ToPlay()));
    Node* reply = variation->NewFirstSon(true);
    reply->StoreMove(GoMove(MakePoint(1, 1), Opponent(branch->ToPlay())));
    if (!uncommented.empty()) pick(uncommented)->SetText(kIdC, String8("a note of mine"));
    if (!unlabelled.empty()) pick(unlabelled)->SetPropFromText(kIdLB, root->BoardSize(), String8("ba:U"));
    root->PropagateUserFlag();
}

TEST(OverlayCorpusTest, OverlaysOfRealGamesMergeBackAndComeOutAgain) {
    RecordCore core;
    std::vector<std::string> files = record_test::CorpusFiles();
    ASSERT_GE(files.size(), 600u) << "KV_SGF_CORPUS is not set or the corpus is incomplete";
    std::mt19937 random(77);
    int games = 0;
    int storedMovesCommented = 0;
    for (const std::string& path : files) {
        std::vector<Node*> read = record_test::ReadFile(path);
        for (Node* game : read) {
            SCOPED_TRACE(path);
            ++games;
            if (!game->HasProperty(kIdGN)) game->SetText(kIdGN, String8(("game " + std::to_string(games)).c_str()));
            WriteText(game);
            const std::string collection = WriteText(game);

            Node* edited = ReadStored(collection);
            ASSERT_NE(edited, nullptr);
            Edit(edited, random);
            const std::string overlay = WriteUserLayer(edited);
            const std::string editedText = WriteText(edited);
            ASSERT_NE(editedText, collection);

            Node* merged = ReadStored(collection);
            std::vector<Node*> overlayGames = ReadText(overlay);
            ASSERT_EQ(overlayGames.size(), 1u) << overlay;
            ListOf<Node> overlayList;
            overlayList.Append(overlayGames[0]);
            ListOf<Node> collectionList;
            collectionList.Append(merged);
            MergeGamesByName(overlayList, collectionList, 1, false);
            EXPECT_EQ(WriteText(merged), editedText) << overlay;
            FreeGames(overlayGames);

            for (Node* root : {edited, merged}) {
                NodeWalker walker;
                walker.Start(root, false);
                for (Node* node; walker.Next(node);) {
                    if (node->HasFlag(Node::kUserSubtree) && node->HasFlag(Node::kUserLayer) && node->HasMove())
                        ++storedMovesCommented;
                }
                RemoveUserLayer(root);
                EXPECT_EQ(WriteText(root), collection);
                root->DeleteGameTree();
            }
        }
        FreeGames(read);
    }
    EXPECT_GE(games, 600);
    EXPECT_GT(storedMovesCommented, games) << "stored moves took the user's comments";
}

}  // namespace
