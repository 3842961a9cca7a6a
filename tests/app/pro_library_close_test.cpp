// Closing the Pro Library after an edit (a typed comment, a move played on its board):
// the library is never written, so the question offers no Save, and Save Selected Games
// keeps the edited game; browsing it is no edit and closes without a question.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "app/games_and_board_view.h"
#include "app/kovaldi_document.h"
#include "app/kovaldi_document_controller.h"
#include "app/mg_board_view.h"
#include "comment_editor_test_support.h"
#include "core/board/go_board.h"
#include "core/board/point.h"
#include "core/command/games_tab.h"
#include "core/record/game_record.h"
#include "core/record/games_array.h"
#include "core/tree/node.h"
#include "shipped_data_fixture.h"

namespace {

// The closing question as it came: how often, its text and its buttons.
struct Seen {
    int questions = 0;
    QString text;
    QMessageBox::StandardButtons buttons;
};

// Answers the library's closing question with the button while the timer lives; only
// that question is expected, and any other box fails the test.
std::unique_ptr<QTimer> AnswerClose(QMessageBox::StandardButton answer, Seen& seen) {
    auto poll = std::make_unique<QTimer>();
    QObject::connect(poll.get(), &QTimer::timeout, poll.get(), [answer, &seen] {
        QMessageBox* box = VisibleMessageBox();
        if (box == nullptr) return;
        ++seen.questions;
        seen.text = box->text() + "\n" + box->informativeText();
        seen.buttons = box->standardButtons();
        if (!seen.text.contains(QStringLiteral("cannot be saved")) || box->button(answer) == nullptr) {
            ADD_FAILURE() << "an unexpected box: " << seen.text.toStdString();
            box->reject();
            return;
        }
        box->button(answer)->click();
    });
    poll->start(20);
    return poll;
}

// The question as closing brought it, answered with the button.
Seen AnsweredClose(QMessageBox::StandardButton answer, const std::function<bool()>& close) {
    Seen seen;
    auto poll = AnswerClose(answer, seen);
    EXPECT_TRUE(close()) << "the Close item was not there";
    return seen;
}

// A comment typed in the Pro Library, then File > Close: the library is never written,
// so the question offers no Save; Cancel keeps the window and the comment, and Save
// Selected Games keeps the commented game in a file of its own; Discard closes.
TEST_F(ShippedDataTest, ClosingAnEditedLibraryOffersNoSaveThatCannotSave) {
    ASSERT_TRUE(ChooseMenuItem(kProLibraryItem));
    KovaldiDocument* library = DocumentOfType(controller(), kTabLibrary);
    ASSERT_NE(library, nullptr);
    ASSERT_FALSE(library->isDocumentEdited());
    GamesTab* tab = library->tab();
    ShowNode(library, NodeAtMove(tab->Record().CurrentNode()->Root(), 1));
    Node* edited = tab->Record().CurrentNode();
    ASSERT_NE(edited, nullptr);
    ClickIntoEditor(library);
    TypeKeys(CommentEditorOf(library), QStringLiteral("typed in the library"));
    ClickOnBoard(library);
    ASSERT_EQ(Text(CommentOf(edited)), "typed in the library");
    ASSERT_TRUE(library->isDocumentEdited()) << "the comment did not mark the library changed";

    const Seen cancelled = AnsweredClose(QMessageBox::Cancel, [&] { return ChooseMenuItemIn(library, kCloseItem); });
    EXPECT_EQ(cancelled.questions, 1);
    EXPECT_EQ(cancelled.buttons, QMessageBox::Discard | QMessageBox::Cancel) << cancelled.text.toStdString();
    EXPECT_TRUE(cancelled.text.contains(QStringLiteral("Pro Library"))) << cancelled.text.toStdString();
    ASSERT_EQ(DocumentOfType(controller(), kTabLibrary), library) << "Cancel closed the library";
    EXPECT_TRUE(library->isDocumentEdited());

    // The commented game, selected alone and saved.
    GamesArray& games = tab->Games();
    const int row = games.IndexOf(edited->Root(), false, -1);
    ASSERT_GE(row, 0);
    QTableView* table = GamesTable(library);
    ASSERT_NE(table, nullptr);
    table->selectRow(row);
    Settle();
    ASSERT_EQ(games.SelectedCount(), 1);
    const std::string path = m_files.File("edited.sgf");
    {
        SavePanelAnswer panel(path);
        ASSERT_TRUE(ChooseMenuItemIn(library, kSaveSelectedGamesItem));
    }
    {
        ReadBack saved(path);
        ASSERT_EQ(saved.Count(), 1);
        EXPECT_EQ(Text(CommentOf(NodeAtMove(saved.Game(0), 1))), "typed in the library");
    }

    QPointer<KovaldiDocument> watched(library);
    const Seen discarded = AnsweredClose(QMessageBox::Discard, [&] { return ChooseMenuItemIn(library, kCloseItem); });
    Settle();
    EXPECT_EQ(discarded.questions, 1);
    EXPECT_TRUE(watched.isNull()) << "Discard left the library open";
}

// A move played by a click on the Pro Library's board is a change like a typed comment:
// File > Close asks the same question, Cancel keeps the window and the move, Discard
// closes. Going through the games and their moves before is no change.
TEST_F(ShippedDataTest, AMovePlayedInTheLibraryAsksBeforeClosing) {
    ASSERT_TRUE(ChooseMenuItem(kProLibraryItem));
    KovaldiDocument* library = DocumentOfType(controller(), kTabLibrary);
    ASSERT_NE(library, nullptr);
    GamesTab* tab = library->tab();
    QTableView* table = GamesTable(library);
    ASSERT_NE(table, nullptr);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(1, 0)).center());
    Settle();
    ShowNode(library, NodeAtMove(tab->Record().CurrentNode()->Root(), 3));
    ASSERT_FALSE(library->isDocumentEdited()) << "browsing the library marked it changed";

    // The first empty point from the centre along the middle row.
    Node* before = tab->Record().CurrentNode();
    ASSERT_NE(before, nullptr);
    Point empty = kNullPoint;
    for (int column = 9; column < 19 && empty == kNullPoint; ++column)
        if (tab->Board().IsEmpty(MakePoint(9, column))) empty = MakePoint(9, column);
    ASSERT_NE(empty, kNullPoint);
    Click(library, empty);
    Settle();
    Node* played = tab->Record().CurrentNode();
    ASSERT_NE(played, before) << "the click played nothing";
    ASSERT_EQ(played->Father(), before);
    ASSERT_EQ(played->MovePoint(), empty);
    EXPECT_TRUE(library->isDocumentEdited()) << "the move did not mark the library changed";

    const Seen cancelled = AnsweredClose(QMessageBox::Cancel, [&] { return ChooseMenuItemIn(library, kCloseItem); });
    EXPECT_EQ(cancelled.questions, 1) << "the library closed without a word";
    EXPECT_EQ(cancelled.buttons, QMessageBox::Discard | QMessageBox::Cancel) << cancelled.text.toStdString();
    ASSERT_EQ(DocumentOfType(controller(), kTabLibrary), library) << "Cancel closed the library";
    EXPECT_EQ(tab->Record().CurrentNode(), played);

    QPointer<KovaldiDocument> watched(library);
    const Seen discarded = AnsweredClose(QMessageBox::Discard, [&] { return ChooseMenuItemIn(library, kCloseItem); });
    Settle();
    EXPECT_EQ(discarded.questions, 1);
    EXPECT_TRUE(watched.isNull()) << "Discard left the library open";
}

}  // namespace
