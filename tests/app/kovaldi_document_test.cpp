// Documents and their windows: types, opening and failing to open, untitled documents,
// saving refused for collections, the special tabs held by one document, closing in a
// safe order, and the question before a changed document closes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFontDialog>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/kovaldi_app_commands.h"
#include "app/kovaldi_app_delegate.h"
#include "app/kovaldi_document.h"
#include "app/kovaldi_document_controller.h"
#include "app/kovaldi_window.h"
#include "app/mac_menu.h"
#include "app/main_view.h"
#include "app/mg_comment_text_view.h"
#include "app_test_fixture.h"
#include "comment_editor_test_support.h"
#include "core/base/list_of.h"
#include "core/board/point.h"
#include "core/base/record_stream.h"
#include "core/command/games_tab.h"
#include "core/command/global_data.h"
#include "core/command/user_interface.h"
#include "core/record/game_record.h"
#include "core/record/record_reader.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "kit/font_panel.h"
#include "support/temp_folder.h"
#include "platform/core_context.h"

namespace {

using DocumentTest = AppTest;

// Answers the next message box that comes up with the button of the role.
void AnswerNextMessageBox(QMessageBox::StandardButton button) {
    // The zero timeout queues the click before the caller opens the box, so it fires inside the
    // box's own event loop. It is tried once: with no box visible at that moment nothing is
    // clicked. Call this directly before the blocking call, and with a button the box has.
    QTimer::singleShot(0, [button] {
        if (QMessageBox* box = VisibleMessageBox()) box->button(button)->click();
    });
}

// Answers the next message box from inside its own loop, once it is up, noting its text
// and informative text in asked.
void AnswerWhenAsked(QTimer& poll, QString& asked, std::function<void(QMessageBox*)> answer) {
    // The lambda holds poll and asked by reference, so both must live until the box is answered.
    // Polling stops before the answer is given, since answering may run further events and would
    // otherwise be repeated. The text is copied first, because answer may close the box.
    QObject::connect(&poll, &QTimer::timeout, [&poll, &asked, answer] {
        QMessageBox* box = VisibleMessageBox();
        if (box == nullptr) return;
        poll.stop();
        asked = box->text() + " " + box->informativeText();
        answer(box);
    });
    // Unlike AnswerNextMessageBox this keeps looking every 10 ms, so the box may come up late.
    // When none comes, asked stays empty, which a test can check for.
    poll.start(10);
}

// A plain TEST without the fixture: the type queries are static, and the test builds a controller
// of its own, so the creation flags set here touch no shared one.
TEST(DocumentTypes, ClassesDisplayNamesAndTheDefaultType) {
    struct Row {
        const char* type;
        bool hasClass;
        const char* displayName;
    };
    // UGF is a type of its own that shares the display name of KovaldiFormat. Tourney stands for a
    // type without a document class, and the last row differs from the first in case alone, so the
    // lookup has to be case-sensitive.
    const Row rows[] = {
        {"KovaldiFormat", true, "Go Game"}, {"Go Problem", true, "Go Problem"}, {"Pro Library", true, "Pro Library"},
        {"Matching", true, "Matching"},     {"UGF", true, "Go Game"},           {"Tourney", false, ""},
        {"kovaldiformat", false, ""},
    };
    // The yes-or-no query and the class lookup have to agree for each type, and a type without a
    // class has an empty display name rather than its own name.
    for (const Row& row : rows) {
        EXPECT_EQ(KovaldiDocumentController::hasDocumentClassForType(QString::fromUtf8(row.type)), row.hasClass)
            << row.type;
        EXPECT_EQ(KovaldiDocumentController::documentClassForType(QString::fromUtf8(row.type)) != nullptr, row.hasClass)
            << row.type;
        EXPECT_EQ(KovaldiDocumentController::displayNameForType(QString::fromUtf8(row.type)).toStdString(),
                  row.displayName)
            << row.type;
    }
    // The static queries above ran without this call; it comes before the controller is
    // constructed.
    AppTestApplication();
    KovaldiDocumentController controller;
    EXPECT_EQ(controller.defaultType(), QStringLiteral("KovaldiFormat"));
    // The tourney flag stays set while the matching flag is added, so the next two checks also fix
    // the precedence: with both set, Matching wins.
    controller.setCreateTourneyTab(true);
    EXPECT_EQ(controller.defaultType(), QStringLiteral("Tourney"));
    controller.setCreateMatchingTab(true);
    EXPECT_EQ(controller.defaultType(), QStringLiteral("Matching"));
    // A new document of the tourney type has no class and opens nothing.
    controller.setCreateMatchingTab(false);
    // With the matching flag cleared, the tourney flag is still on and defaultType gives Tourney
    // again, the type whose row above has no class. The result has to be null, not a document of
    // some other type.
    EXPECT_EQ(controller.makeUntitledDocumentOfType(controller.defaultType(), nullptr), nullptr);
}

// The documents stay open from case to case. The final count of three therefore also shows that
// opening each file a second time added none.
TEST_F(DocumentTest, OpensFilesInWindowsOfTheirOwn) {
    struct Case {
        const char* file;
        int games;
        const char* title;
    };
    const Case cases[] = {
        {"app/one_game.sgf", 1, "one_game.sgf"},
        {"app/two_games.sgf", 2, "two_games.sgf"},
        {"record/formats/game.ugf", 2, "game.ugf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        KovaldiDocument* document = Open(TestDataPath(c.file));
        ASSERT_NE(document, nullptr);
        ASSERT_NE(document->tab(), nullptr);
        EXPECT_EQ(document->tab()->TabType(), 0);
        EXPECT_EQ(document->tab()->Games().Count(), c.games);
        QWidget* window = document->documentWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        // Qt keeps the placeholder [*] in a window title where the mark for unsaved changes goes.
        // It is taken out here so that the bare file name can be compared.
        EXPECT_EQ(window->windowTitle().remove(QStringLiteral("[*]")).toStdString(), c.title);
        EXPECT_TRUE(document->gamesWithBoard() != nullptr);
        EXPECT_EQ(document->isPaneVisible(14), true);
        EXPECT_EQ(static_cast<KovaldiWindow*>(window)->toolbar()->isVisible(), true);
        // Two routes lead from a tab back to its document, the free function and the controller's
        // search. Both have to end at the same document.
        EXPECT_EQ(DocumentOfTab(document->tab()), document);
        EXPECT_EQ(controller().documentForGamesTab(document->tab()), document);
        // Opening the same file again brings its window forward instead.
        EXPECT_EQ(Open(TestDataPath(c.file)), document);
    }
    EXPECT_EQ(controller().documents().size(), 3);
}

TEST_F(DocumentTest, AFileThatCannotBeReadOpensNothing) {
    TempFolder folder;
    // Opened and closed at once, which leaves a file of zero bytes. The file missing.sgf is not
    // created at all, so the loop covers a path that does not exist and one with nothing to read.
    std::ofstream(folder.File("empty.sgf")).close();
    // (A folder opens as a collection, as Open Folder does.)
    for (const std::string& path : {folder.File("missing.sgf"), folder.File("empty.sgf")}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Open(path), nullptr);
    }
    EXPECT_TRUE(controller().documents().isEmpty());
    // The controller's list would not show a window left over from a failed open, so the
    // application's top-level widgets are searched as well.
    for (QWidget* window : QApplication::topLevelWidgets()) EXPECT_FALSE(dynamic_cast<KovaldiWindow*>(window));
}

TEST_F(DocumentTest, UntitledDocumentsByType) {
    // With neither creation flag set, the untitled document is an ordinary game record that starts
    // with one game.
    KovaldiDocument* games = controller().openUntitledDocumentAndDisplay(true, nullptr);
    ASSERT_NE(games, nullptr);
    EXPECT_EQ(games->tab()->Games().Count(), 1) << "a new game from the new-game settings";
    EXPECT_TRUE(games->documentCanBeSaved());

    // The flag changes what the same call makes next: a document of the matching type. The game
    // document stays open beside it, which is why two are counted at the end.
    controller().setCreateMatchingTab(true);
    KovaldiDocument* matching = controller().openUntitledDocumentAndDisplay(true, nullptr);
    ASSERT_NE(matching, nullptr);
    EXPECT_EQ(matching->tab()->TabType(), 3);
    EXPECT_EQ(matching->tab()->Games().Count(), 0) << "the matching list starts empty";
    EXPECT_TRUE(controller().hasDocumentForMatching());
    EXPECT_EQ(matching->documentWindow()->windowTitle().remove(QStringLiteral("[*]")), QStringLiteral("Joseki Matching"));
    EXPECT_FALSE(static_cast<KovaldiWindow*>(matching->documentWindow())->toolbar()->isVisible());
    // A second matching document would share the tab: the holder comes forward instead.
    EXPECT_EQ(controller().openUntitledDocumentAndDisplay(true, nullptr), matching);
    // The flag does not clear itself; left on, the controller's default type would remain
    // Matching.
    controller().setCreateMatchingTab(false);
    EXPECT_EQ(controller().documents().size(), 2);
}

// The first untitled window shows the new game's board, lines and all, before anything
// else is opened.
TEST_F(DocumentTest, TheFirstUntitledWindowShowsItsNewGamesBoard) {
    KovaldiDocument* document = controller().openUntitledDocumentAndDisplay(true, nullptr);
    ASSERT_NE(document, nullptr);
    Settle();
    QWidget* board = document->viewOfPane(kPaneBoard);
    ASSERT_NE(board, nullptr);
    ASSERT_NE(document->tab()->Record().CurrentNode(), nullptr);
    // The board on show must have taken its size from the game's root node; a board still set up
    // for another size would draw the wrong grid.
    EXPECT_EQ(document->tab()->Board().boardSize, document->tab()->Record().CurrentNode()->Root()->BoardSize());
    const QImage image = board->grab().toImage();
    // Setting KV_KEEP_GRABS to a folder keeps the picture for a look by eye. The checks below do
    // not depend on it.
    if (const char* keep = std::getenv("KV_KEEP_GRABS")) image.save(QString::fromUtf8(keep) + "/untitled.png");
    // The grid: many dark pixels in rows and columns of the board area.
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // qGray runs from 0 for black to 255 for white, so 80 counts clearly dark pixels and
            // leaves out the lighter ones.
            if (qGray(image.pixel(x, y)) < 80) ++dark;
        }
    }
    // One full-width and one full-height line, each a pixel thick, cross in one pixel and so cover
    // width + height - 1. In a picture of 600 by 400 that is 999, still short of the 1001 needed,
    // so a single cross does not pass for a grid.
    EXPECT_GT(dark, image.width() + image.height()) << "no grid lines";
}

// The untitled game lives in a file of no name until it is saved; the saved file then
// becomes the document's.
TEST_F(DocumentTest, AnUntitledGameSavesToTheChosenFile) {
    KovaldiDocument* document = controller().openUntitledDocumentAndDisplay(true, nullptr);
    ASSERT_NE(document, nullptr);
    TempFolder folder;
    const QString target = QString::fromStdString(folder.File("new.sgf"));
    // The last argument is the file the document had before: empty here, as an untitled game has
    // none the user chose. SavesToANewFileAndReadsItBack passes the old fileURL instead.
    ASSERT_TRUE(document->writeToURLForSaveOperation(target, document->fileType(), SaveOperation::SaveAs, QString()));
    EXPECT_EQ(document->fileURL(), target);
    // The window has to be closed before the file is opened again. Opening a file that is already
    // open returns the existing document, and the count below would then say nothing about what
    // was written.
    document->documentWindow()->close();
    Settle();
    KovaldiDocument* saved = Open(folder.File("new.sgf"));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->tab()->Games().Count(), 1);
}

// Saving is refused at several levels: the two queries, the menu item and the write itself. A
// caller that skips the menu still writes nothing.
TEST_F(DocumentTest, CollectionsOfProblemsAndTheLibraryAreNeverSaved) {
    for (const char* type : {"Go Problem", "Pro Library"}) {
        SCOPED_TRACE(type);
        KovaldiDocument* document = controller().makeUntitledDocumentOfType(QString::fromUtf8(type), nullptr);
        ASSERT_NE(document, nullptr);
        // makeUntitledDocumentOfType hands back a document without a window here, so the test
        // registers it, makes its window and shows it, in that order.
        controller().addDocument(document);
        document->makeWindowControllers();
        document->showWindows();
        EXPECT_FALSE(document->documentCanBeSaved());
        EXPECT_FALSE(document->documentCanBeSavedAs());
        QAction save;
        save.setData(4911);
        EXPECT_FALSE(document->validateMenuItem(&save));
        TempFolder folder;
        EXPECT_FALSE(document->writeToURL(QString::fromStdString(folder.File("x.sgf")), QString::fromUtf8(type)));
        // Marking them changed marks the library, whose closing question then says that
        // the changes cannot be saved; a problems collection, whose moves are answers,
        // stays unchanged.
        UserInterface* ui = UserInterface::Default();
        ASSERT_NE(ui, nullptr);
        ui->SetDocumentDirty(document->tab(), true);
        EXPECT_EQ(document->isDocumentEdited(), std::string(type) == "Pro Library");
        // Clears the mark on the library, so that closing it later brings up no question.
        document->setDirty(false);
    }
    // Both documents are still open, and the problems collection was added first, so first() is
    // that one.
    QWidget* problems = controller().documents().first()->documentWindow();
    EXPECT_EQ(problems->windowTitle().remove(QStringLiteral("[*]")), QStringLiteral("Problems"));
}

// A library document reads the library among the resources, never the file chosen: the
// test resources hold no library, so a readable game file still opens nothing.
TEST_F(DocumentTest, TheLibraryReadsItsOwnCollectionWhateverFileIsChosen) {
    KovaldiDocument* library = controller().makeUntitledDocumentOfType(QStringLiteral("Pro Library"), nullptr);
    ASSERT_NE(library, nullptr);
    controller().addDocument(library);
    // The file exists and OpensFilesInWindowsOfTheirOwn reads one game from it, so a failure here
    // cannot be blamed on the file. The two counts below check that the failed read left neither
    // games nor file entries behind.
    EXPECT_FALSE(library->readFromURL(QString::fromStdString(TestDataPath("app/one_game.sgf")),
                                      QStringLiteral("Pro Library")));
    EXPECT_EQ(library->tab()->Games().Count(), 0);
    EXPECT_EQ(library->tab()->Files().FileCount(), 0);
    // No window was made for this document, so it is closed directly instead of through one.
    library->close();
    Settle();
}

TEST_F(DocumentTest, ClosingEveryKindReleasesTheTabAfterTheViewAndTheCoreLast) {
    // The number of holds on the core is compared with this starting value rather than with zero,
    // so holds that exist before the test do not disturb it.
    const int before = CoreUserCount();
    for (const char* type : {"KovaldiFormat", "Go Problem", "Pro Library", "Matching", "UGF"}) {
        SCOPED_TRACE(type);
        KovaldiDocument* document = controller().makeUntitledDocumentOfType(QString::fromUtf8(type), nullptr);
        ASSERT_NE(document, nullptr);
        controller().addDocument(document);
        document->makeWindowControllers();
        document->showWindows();
        Settle();
        EXPECT_EQ(CoreUserCount(), before + 2) << "the document's and the window's holds";
        // Kept beyond the life of the document, but afterwards used just as a key for the lookup.
        // It must not be dereferenced once the window is closed.
        GamesTab* tab = document->tab();
        ASSERT_NE(tab, nullptr);
        // A QPointer turns null when its object is destroyed, so it can be asked about the
        // document after the close, where a plain pointer would dangle.
        QPointer<KovaldiDocument> watched(document);
        ASSERT_TRUE(document->documentWindow()->close());
        // The document is looked at after pending events have run, not straight after close()
        // returns, which leaves room for a deletion that is deferred to the event loop.
        Settle();
        EXPECT_TRUE(watched.isNull()) << "the document goes with its window";
        EXPECT_EQ(CoreUserCount(), before);
        EXPECT_EQ(controller().documentForGamesTab(tab), nullptr);
        EXPECT_TRUE(controller().documents().isEmpty());
    }
}

// Termination, a direct call and the closing window all reach the same cleanup. The document's
// hold must be given up once: the count goes from before + 2 to before + 1 at the first, stays
// there at the second, and reaches before when the window goes. A second release would take it one
// too low.
TEST_F(DocumentTest, CleanupRunsOnceWhateverReachesIt) {
    const int before = CoreUserCount();
    KovaldiDocument* document = controller().openUntitledDocumentAndDisplay(true, nullptr);
    ASSERT_NE(document, nullptr);
    document->appWillTerminateNotification();
    EXPECT_EQ(document->tab(), nullptr);
    EXPECT_EQ(CoreUserCount(), before + 1) << "only the window still holds the core";
    document->cleanup();
    EXPECT_EQ(CoreUserCount(), before + 1);
    document->documentWindow()->close();
    Settle();
    EXPECT_EQ(CoreUserCount(), before);
}

TEST_F(DocumentTest, AChangedDocumentAsksBeforeItCloses) {
    KovaldiDocument* document = Open(TestDataPath("app/one_game.sgf"));
    ASSERT_NE(document, nullptr);
    document->setDirty(true);
    EXPECT_TRUE(document->isDocumentEdited());
    QWidget* window = document->documentWindow();
    EXPECT_TRUE(window->isWindowModified());

    // The answer is set up first because close() does not return until the question is answered.
    AnswerNextMessageBox(QMessageBox::Cancel);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(controller().documents().size(), 1);

    // Cancel left the document open and still changed, so a second close asks again and needs an
    // answer of its own; the first timer is spent.
    QPointer<KovaldiDocument> watched(document);
    AnswerNextMessageBox(QMessageBox::Discard);
    EXPECT_TRUE(window->close());
    Settle();
    EXPECT_TRUE(watched.isNull());
}

TEST_F(DocumentTest, SavesToANewFileAndReadsItBack) {
    KovaldiDocument* document = Open(TestDataPath("app/two_games.sgf"));
    ASSERT_NE(document, nullptr);
    TempFolder folder;
    const QString target = QString::fromStdString(folder.File("copy.sgf"));
    ASSERT_TRUE(document->writeToURLForSaveOperation(target, document->fileType(), SaveOperation::SaveAs,
                                                     document->fileURL()));
    EXPECT_EQ(document->fileURL(), target) << "later saves go to the new file";
    // Closed first so that the copy is really read from disk. Otherwise Open would bring this
    // document forward, and its two games would prove nothing.
    document->documentWindow()->close();
    Settle();
    KovaldiDocument* copy = Open(folder.File("copy.sgf"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->tab()->Games().Count(), 2);
}

TEST_F(DocumentTest, RevertReadsTheFileAgainAtTheSamePlace) {
    TempFolder folder;
    const std::string path = folder.File("game.sgf");
    std::ofstream(path, std::ios::binary) << "(;GM[1]FF[4]SZ[9]GN[g];B[ee];W[cc];B[gg])";
    KovaldiDocument* document = Open(path);
    ASSERT_NE(document, nullptr);
    GamesTab* tab = document->tab();
    // Two steps below the root is White's move at cc. A place in the middle of the game shows that
    // revert returns there, and not to the start or the last move.
    Node* place = tab->Record().CurrentNode()->Root()->FirstSon()->FirstSon();
    tab->GoToNode(place, true, -1);
    // The file has no C property, so finding one after the revert would mean that the edited tree
    // was kept.
    place->SetText(kIdC, String8("changed"));
    tab->SetDirty(true);
    ASSERT_TRUE(document->isDocumentEdited());
    // The question before a revert offers Revert as its Discard button, so the same helper serves
    // for it.
    AnswerNextMessageBox(QMessageBox::Discard);
    ASSERT_TRUE(document->revertDocumentToSaved());
    EXPECT_FALSE(document->isDocumentEdited());
    Node* current = tab->Record().CurrentNode();
    ASSERT_NE(current, nullptr);
    // The tree is built anew, so the old node pointer is of no use for comparison. The place is
    // checked by its path from the new root instead.
    EXPECT_EQ(current->Root()->FirstSon()->FirstSon(), current) << "the same place in the game read again";
    EXPECT_FALSE(current->HasProperty(kIdC));
    EXPECT_EQ(tab->Games().Count(), 1);
}

// File › Revert to Saved and its key throw every unsaved edit away only when the question
// before it is answered with Revert; Cancel, also Enter's choice, keeps them.
TEST_F(DocumentTest, RevertAsksBeforeItThrowsTheEditsAway) {
    enum class Way { Menu, Key };
    enum class Answer { CancelButton, Enter, RevertButton };
    struct Case {
        const char* name;
        Way way;
        Answer answer;
        bool reverted;
    };
    // Both ways in and all three answers occur, though not in each combination. The Enter row
    // checks which button is the default: a stray Return must not lose the edits.
    const Case cases[] = {
        {"menu, Cancel", Way::Menu, Answer::CancelButton, false},
        {"key, Enter", Way::Key, Answer::Enter, false},
        {"key, Revert", Way::Key, Answer::RevertButton, true},
        {"menu, Revert", Way::Menu, Answer::RevertButton, true},
    };
    TempFolder folder;
    int file = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The documents of earlier cases stay open, so each case needs a file name of its own,
        // game1.sgf to game4.sgf. With one shared name, Open would return the document of the case
        // before.
        const std::string path = folder.File(("game" + std::to_string(++file) + ".sgf").c_str());
        std::ofstream(path, std::ios::binary) << "(;GM[1]FF[4]SZ[9]GN[g];B[ee];W[cc];B[gg])";
        KovaldiDocument* document = Open(path);
        ASSERT_NE(document, nullptr);
        GamesTab* tab = document->tab();
        QWidget* window = document->documentWindow();
        // Goes three steps down to the last move, B[gg]. Deleting it makes its parent, W[cc], the
        // current node, which then has no son; that missing son is the edit followed through the
        // rest of the case.
        tab->GoToNode(tab->Record().CurrentNode()->Root()->FirstSon()->FirstSon()->FirstSon(), true, -1);
        ASSERT_TRUE(ChooseMenuItemIn(document, 4073)) << "Edit › Delete Move";
        Node* edited = tab->Record().CurrentNode();
        ASSERT_EQ(edited->FirstSon(), nullptr);
        ASSERT_TRUE(document->isDocumentEdited());
        // The item is brought up to date by the document's own timer, as before a user's key.
        QAction* revert = MacMenu::actionForCommand(4250);
        ASSERT_NE(revert, nullptr);
        ASSERT_TRUE(RunUntil([revert] { return revert->isEnabled(); }));

        QString asked;
        QTimer poll;
        // The timer must be running before the command is sent, as the menu item or key does not
        // return while the box is open.
        AnswerWhenAsked(poll, asked, [answer = c.answer](QMessageBox* box) {
            if (answer == Answer::Enter) {
                QTest::keyClick(box, Qt::Key_Return);
                return;
            }
            // The buttons are found by the title the user reads, so a changed label fails this
            // test: nothing would be clicked.
            const QString title = answer == Answer::RevertButton ? QStringLiteral("Revert") : QStringLiteral("Cancel");
            for (QAbstractButton* button : box->buttons()) {
                if (button->text() == title) button->click();
            }
        });
        if (c.way == Way::Menu) {
            ASSERT_TRUE(ChooseMenuItemIn(document, 4250));
        } else {
            QTest::keyClick(window, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
            Settle();
        }
        // Checked on both ways in: an empty text here would mean that the command went ahead, or
        // did nothing, without asking.
        EXPECT_EQ(asked, QStringLiteral("Revert to the saved version? Your changes will be lost."));
        EXPECT_EQ(VisibleMessageBox(), nullptr);
        Node* now = tab->Record().CurrentNode();
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(document->isDocumentEdited(), !c.reverted);
        if (c.reverted) {
            EXPECT_NE(now, edited) << "the file is read again";
            EXPECT_EQ(now->Root()->FirstSon()->FirstSon(), now) << "at the same place";
            ASSERT_NE(now->FirstSon(), nullptr) << "the deleted move is back";
            // SGF letters count from a = 0, so g is 6 and the move gg is the point (6, 6).
            EXPECT_EQ(now->FirstSon()->MovePoint(), MakePoint(6, 6));
        } else {
            EXPECT_EQ(now, edited);
            EXPECT_EQ(now->FirstSon(), nullptr) << "the edit is kept";
        }
    }
}

// A document without unsaved edits has nothing to revert: its key asks nothing and reads
// nothing.
TEST_F(DocumentTest, RevertOfAnUnchangedDocumentDoesNothing) {
    KovaldiDocument* document = Open(TestDataPath("app/one_game.sgf"));
    ASSERT_NE(document, nullptr);
    ASSERT_FALSE(document->isDocumentEdited());
    // The key goes to the document in front, so its window is made active first. Without that,
    // silence could merely mean that the key reached nobody.
    QApplication::setActiveWindow(document->documentWindow());
    Node* before = document->tab()->Record().CurrentNode();
    QString asked;
    QTimer poll;
    // No box is expected. Should one come up, it is rejected so that the test goes on instead of
    // hanging, and its text in asked makes the check below fail.
    AnswerWhenAsked(poll, asked, [](QMessageBox* box) { box->reject(); });
    QTest::keyClick(document->documentWindow(), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    Settle();
    EXPECT_EQ(asked, QString());
    EXPECT_EQ(document->tab()->Record().CurrentNode(), before);
}

// A folder opens as one new collection, changed so that closing offers to save it: every
// record file below it, whatever the case of its ending, and a new game when none is there.
TEST_F(DocumentTest, AFolderOpensAsOneChangedCollection) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> files;  // fixture, name in the folder
        int games;  // -1: as the record readers read the files
    };
    // The first case has a fixed count: its text file is no record, so the one game is the new
    // one. The second mixes formats, an ending in capitals and a subfolder, and takes its count
    // from the readers.
    const Case cases[] = {
        {"no record files", {{"record/formats/mixed.txt", "notes.txt"}}, 1},
        {"files of several formats below the folder",
         {{"app/one_game.sgf", "one.sgf"},
          {"app/two_games.sgf", "TWO.SGF"},
          {"record/formats/game.ugf", "deeper/game.ugf"},
          {"record/formats/game.ngf", "deeper/game.ngf"},
          {"record/formats/mixed.txt", "deeper/notes.txt"}},
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        std::filesystem::create_directories(folder.File("deeper"));
        int expected = c.games;
        if (expected < 0) expected = 0;
        for (const auto& [fixture, name] : c.files) {
            std::filesystem::copy_file(TestDataPath(fixture), folder.File(name));
            // Two kinds of file add nothing to the count: those of a case with a fixed number, and
            // text files, which the folder command has to leave out.
            if (c.games >= 0 || std::string(name).find(".txt") != std::string::npos) continue;
            RecordStream stream(String8(folder.File(name).c_str()), FileStream::kModeRead, true);
            ListOf<Node> roots;
            ReadGames(stream, roots, nullptr, true, nullptr);
            expected += roots.Count();
            // The trees read for counting belong to the test and are deleted here; the command
            // below reads the files again for itself.
            for (Node* root : roots) root->DeleteGameTree();
        }
        // A reader that failed would lower the expected and the opened count alike and go
        // unnoticed. The floor prevents that: 1 game from one.sgf, 2 from TWO.SGF, 2 from game.ugf
        // and at least 1 from game.ngf make 6.
        if (c.games < 0) EXPECT_GE(expected, 6) << "every file read";
        KovaldiAppCommands::OpenFolderPanelEnded(QString::fromStdString(folder.Path()));
        Settle();
        ASSERT_EQ(controller().documents().size(), 1);
        KovaldiDocument* document = controller().documents().first();
        EXPECT_TRUE(document->isDocumentEdited());
        EXPECT_EQ(document->tab()->Games().Count(), expected);
        EXPECT_NE(document->tab()->Record().CurrentNode(), nullptr);
        // The new collection counts as changed, so without this the close would stop at the
        // question whether to save. It must be gone before the next case, which expects a single
        // document.
        document->setDirty(false);
        document->documentWindow()->close();
        Settle();
    }
}

TEST_F(DocumentTest, MenuCommandsGoToTheDocumentInFront) {
    KovaldiDocument* document = Open(TestDataPath("app/one_game.sgf"));
    ASSERT_NE(document, nullptr);
    QWidget* window = document->documentWindow();
    QApplication::setActiveWindow(window);
    Settle();
    // The delegate finds the document through the active window, and menu commands are sent to
    // what it finds.
    EXPECT_EQ(delegate().activeDocument(), document);
    delegate().validateAllMenuItems();
    // Save is there for a game file; revert only once it changed.
    EXPECT_TRUE(MacMenu::actionForCommand(4911)->isEnabled());
    EXPECT_FALSE(MacMenu::actionForCommand(4250)->isEnabled());
    document->setDirty(true);
    // Changing the document does not by itself update the items in this test; they are validated
    // again before Revert is looked at.
    delegate().validateAllMenuItems();
    EXPECT_TRUE(MacMenu::actionForCommand(4250)->isEnabled());
    // Set back so that the Close command below ends the document without asking.
    document->setDirty(false);
    // Close through the menu.
    QPointer<KovaldiDocument> watched(document);
    MacMenu::actionForCommand(4535)->trigger();
    Settle();
    EXPECT_TRUE(watched.isNull());
}

// View ▸ Show Fonts brings up the font panel with the comment's font; what is chosen
// there becomes the comment's font and is kept in the settings.
TEST_F(DocumentTest, ShowFontsSetsTheCommentsFont) {
    KovaldiDocument* document = Open(TestDataPath("app/one_game.sgf"));
    ASSERT_NE(document, nullptr);
    QApplication::setActiveWindow(document->documentWindow());
    Settle();
    ASSERT_TRUE(ChooseMenuItemIn(document, 4335));
    Settle();
    QFontDialog* panel = FontPanel::panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    // The panel has to open with the size from the settings, not with a default of its own;
    // otherwise choosing just a family would change the size too.
    EXPECT_EQ(panel->currentFont().pointSize(), GetIntOption(kOptBookFontSize));

    QFont chosen("DejaVu Sans Mono");
    chosen.setPointSize(20);
    panel->setCurrentFont(chosen);
    Settle();
    EXPECT_STREQ(GetStringOption(kOptBookFontFace).Text(), "DejaVu Sans Mono");
    EXPECT_EQ(GetIntOption(kOptBookFontSize), 20);
    MgCommentTextView* editor = CommentEditorOf(document);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->font().family(), "DejaVu Sans Mono");
    // The panel gives its size in points, but the comment uses the same number as pixels: 20
    // chosen, 20 stored, 20 pixels drawn. Compare pixelSize here, since pointSize is -1 for a font
    // set in pixels.
    EXPECT_EQ(editor->font().pixelSize(), 20);

    // A size beyond what the comment takes is held to its largest.
    chosen.setPointSize(72);
    panel->setCurrentFont(chosen);
    Settle();
    // The limit is applied before the size is stored: 72 becomes 36 in the settings, so no
    // oversized value is kept there.
    EXPECT_EQ(GetIntOption(kOptBookFontSize), 36);
}

}  // namespace
