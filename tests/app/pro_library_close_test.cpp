// Closing the Pro Library after an edit: the library is never written, so the question
// offers no Save, and Save Selected Games keeps the edited game.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>
#include <QTableView>
#include <QTimer>
#include <memory>
#include <string>

#include "app/kovaldi_document.h"
#include "app/kovaldi_document_controller.h"
#include "comment_editor_test_support.h"
#include "core/command/games_tab.h"
#include "core/record/game_record.h"
#include "core/record/games_array.h"
#include "core/tree/node.h"
#include "shipped_data_fixture.h"

namespace {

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

    // Only the closing question is expected; any other box fails the test.
    struct Seen {
        int questions = 0;
        QString text;
        QMessageBox::StandardButtons buttons;
    };
    auto answerClose = [](QMessageBox::StandardButton answer, Seen& seen) {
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
    };

    Seen cancelled;
    {
        auto poll = answerClose(QMessageBox::Cancel, cancelled);
        ASSERT_TRUE(ChooseMenuItemIn(library, kCloseItem));
    }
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

    Seen discarded;
    QPointer<KovaldiDocument> watched(library);
    {
        auto poll = answerClose(QMessageBox::Discard, discarded);
        ASSERT_TRUE(ChooseMenuItemIn(library, kCloseItem));
        Settle();
    }
    EXPECT_EQ(discarded.questions, 1);
    EXPECT_TRUE(watched.isNull()) << "Discard left the library open";
}

}  // namespace
