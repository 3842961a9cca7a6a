// The comment editor over a real, richly commented record: every comment entered and left,
// or passed through with the editor keeping the focus, stays byte for byte as it was, and
// the document is not marked changed.
#include <gtest/gtest.h>

#include <QApplication>

#include <vector>

#include "app/kovaldi_document.h"
#include "app/mg_comment_text_view.h"
#include "app_test_fixture.h"
#include "comment_editor_test_support.h"
#include "core/command/games_tab.h"
#include "core/record/game_record.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "support/temp_folder.h"

namespace {

using CommentCorpusTest = AppTest;

// Every node of the game, variations included, in file order.
std::vector<Node*> NodesOf(Node* root) {
    std::vector<Node*> nodes;
    std::vector<Node*> pending{root};
    while (!pending.empty()) {
        Node* node = pending.back();
        pending.pop_back();
        nodes.push_back(node);
        std::vector<Node*> sons;
        for (Node* son = node->FirstSon(); son != nullptr; son = son->NextBrother()) sons.push_back(son);
        pending.insert(pending.end(), sons.rbegin(), sons.rend());
    }
    return nodes;
}

TEST_F(CommentCorpusTest, CommentsEnteredAndLeftStayAsTheyWere) {
    if (CorpusPath("").empty()) GTEST_SKIP() << "KV_SGF_CORPUS is not set";
    KovaldiDocument* document = Open(CorpusPath("cgoban/seigen-minoru.sgf"));
    ASSERT_NE(document, nullptr);
    document->setDirty(false);
    TempFolder folder;
    const std::string before = folder.File("before.sgf");
    ASSERT_TRUE(document->writeToURL(QString::fromStdString(before), QString()));

    Node* root = document->tab()->Record().CurrentNode()->Root();
    std::vector<Node*> commented;
    std::vector<std::string> comments;
    for (Node* node : NodesOf(root)) {
        if (!node->HasProperty(kIdC)) continue;
        commented.push_back(node);
        comments.push_back(CommentOf(node).Text());
    }
    ASSERT_GT(commented.size(), 300u);

    MgCommentTextView* editor = CommentEditorOf(document);
    // Half the comments are entered and left one by one, the other half passed through
    // with the focus kept in the editor.
    for (size_t i = 0; i < commented.size(); ++i) {
        if (i < commented.size() / 2) {
            ShowNode(document, commented[i]);
        } else {
            ChangeNodeKeepingFocus(document, commented[i]);
        }
        if (i < commented.size() / 2) {
            ClickIntoEditor(document);
            ASSERT_TRUE(editor->showsEditingForm());
            ClickOnBoard(document);
        } else if (i == commented.size() / 2) {
            ClickIntoEditor(document);
        }
    }
    ClickOnBoard(document);
    for (size_t i = 0; i < commented.size(); ++i) {
        ASSERT_EQ(CommentOf(commented[i]).Text(), comments[i]) << "comment " << i;
    }
    EXPECT_FALSE(document->isDocumentEdited());
    const std::string after = folder.File("after.sgf");
    ASSERT_TRUE(document->writeToURL(QString::fromStdString(after), QString()));
    EXPECT_EQ(ReadFileBytes(after), ReadFileBytes(before));
}

}  // namespace
