// The clipboard texts through the Qt clipboard (offscreen): a diagram copied, and SGF
// text pasted as a new game.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <vector>

#include "core/record/ascii_diagram.h"
#include "core/record/games_array.h"
#include "core/record/go_texts.h"
#include "core/record/pasted_games.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/view/point_flags.h"
#include "core/view/view_data.h"
#include "kit/string_bridge.h"
#include "kit/ui_hooks_qt.h"
#include "kit_test_app.h"
#include "record/record_core.h"

namespace {

// A tab whose current game lies in file 0.
class OneFileTarget : public PasteTarget {
public:
    OneFileTarget() : games(false) {}
    // The pasted trees belong to this target once SetFileGames has taken them, so they are freed
    // here.
    ~OneFileTarget() override {
        for (Node* root : taken) root->DeleteGameTree();
    }
    bool SavesFileList() override { return false; }
    const GamesArray& Games() override { return games; }
    int FileCount() override { return 1; }
    int CurrentGameFileIndex() override { return 0; }
    int FirstFileIndex() override { return 0; }
    int IndexOfPath(const String8&) override { return -1; }
    // Adds to the roots already held instead of replacing them, which keeps each one for the
    // destructor.
    void SetFileGames(const ListOf<Node>& roots, int) override {
        for (Node* root : roots) taken.push_back(root);
    }
    int AddGamesToNewFile(const ListOf<Node>&) override { return -1; }
    bool FileHasPath(int) override { return true; }
    bool SaveFileAs(int, const String8&) override { return false; }

    GamesArray games;
    std::vector<Node*> taken;
};

TEST(ClipboardTexts, CopyAndPasteThroughTheQtClipboard) {
    TestApp();
    RecordCore core;
    UIHooksQt hooks;
    // Starts empty, so text left by an earlier test cannot pass for the diagram.
    QGuiApplication::clipboard()->clear();

    ViewData view(9);
    // Rows count from the top, 20 entries apart, and columns from 1. On a board of 9, C3 is row 9
    // - 3 + 1 = 7 and column 3, giving index 123; G7 is row 3 and column 7, giving 47.
    view.m_flags[(7 - 1) * 20 + 3] = PointFlag::Black;  // C3
    view.m_flags[(3 - 1) * 20 + 7] = PointFlag::White;  // G7
    String8 diagram;
    WriteAsciiDiagram(view, 1, true, false, diagram);
    ASSERT_TRUE(hooks.SetClipboardText(diagram));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringFromString8(diagram));
    String8 back;
    ASSERT_TRUE(hooks.GetClipboardText(back));
    EXPECT_EQ(back, diagram);
    // The row of G7, with its white stone as the seventh point. The CR LF ending has to survive
    // the clipboard too.
    EXPECT_NE(std::string(back.Text()).find("$$ | . . , . . . O . . |\r\n"), std::string::npos);

    // A "::go" text the user copied elsewhere and an SGF record pasted back.
    QGuiApplication::clipboard()->setText(QStringLiteral("\n(;GN[pasted]SZ[9];B[cg];W[gc])"));
    // The text set above begins with a line break, which must not keep the record from being
    // recognised.
    OneFileTarget target;
    Node* first = nullptr;
    EXPECT_EQ(PasteGamesFromClipboard(target, &first), 1);
    ASSERT_NE(first, nullptr);
    String8 moves;
    AppendGoMoveText(first, true, moves);
    // SGF letters count columns from the left and rows from the top: "cg" is column 3, row 7, or
    // C3 on a board of 9, and "gc" is G7.
    EXPECT_STREQ(moves.Text(), "::go mv=C3G7");
}

}  // namespace
