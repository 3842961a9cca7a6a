// The comment pane in real document windows: where the editor sits and how it looks,
// what reaches the text (keys, input methods, Return, Tab, paste), when it exchanges its
// text with the record, that an unedited comment goes back byte for byte, and that typed
// text survives saving, reloading, closing and quitting.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <fstream>
#include <memory>
#include <utility>

#include "app/games_and_board_view.h"
#include "app/kovaldi_app_delegate.h"
#include "app/kovaldi_document.h"
#include "app/kovaldi_document_controller.h"
#include "app/kovaldi_window.h"
#include "app/mac_menu.h"
#include "app/mg_board_view.h"
#include "app/mg_comment.h"
#include "app/mg_comment_text_view.h"
#include "app/mg_list_view.h"
#include "app_test_fixture.h"
#include "comment_editor_test_support.h"
#include "core/collection/file_store.h"
#include "core/command/games_tab.h"
#include "core/lists/kv_list_view.h"
#include "core/record/game_record.h"
#include "core/record/games_array.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/settings/text_lookup.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "kit/string_bridge.h"
#include "support/temp_folder.h"

namespace {

// The id under which MacMenu::actionForCommand finds the menu action that deletes the current
// move. One test needs that action enabled while keys are typed, another triggers it.
constexpr int kDeleteMoveCommand = 4073;
// The id of the localized line that divides the game comment from the node's comment in the
// editor. Tests look the text up with GetLangText, so they hold in whatever language is loaded.
constexpr int kCommentSeparatorText = 3130;

// Answers the next message box with the button; counts the boxes it saw.
void AnswerNextMessageBox(QMessageBox::StandardButton button, int* seen) {
    // The zero timer fires when an event loop next runs, so it has to be armed before the call
    // that opens the box: a modal box runs its own loop, and the caller gets no chance to click
    // until it returns. The lambda keeps the pointer seen, so the counter must live until the
    // timer has fired. If no box is visible at that moment the timer is spent and the count stays
    // as it was.
    QTimer::singleShot(0, [button, seen] {
        if (QMessageBox* box = VisibleMessageBox()) {
            if (seen != nullptr) ++*seen;
            box->button(button)->click();
        }
    });
}

// Counts the paint events of the widget it filters.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        // False lets the event go on to the widget; true would swallow it and the list would not
        // paint.
        return false;
    }
    int count = 0;
};

class CommentEditorTest : public AppTest {
protected:
    void TearDown() override {
        // Whatever a test left typed is given back before the windows close without asking.
        for (KovaldiDocument* document : controller().documents()) {
            if (document->gamesWithBoard() != nullptr) document->beforeFileSave();
        }
        // The base class comes last because the loop above needs the documents still open.
        AppTest::TearDown();
    }

    // A document of the SGF text, its window shown, not changed.
    KovaldiDocument* OpenText(const std::string& sgf, const char* name = "game.sgf") {
        const std::string path = m_files.File(name);
        // Binary mode keeps CR LF and bare CR as given. The stream is a temporary, closed at the
        // end of this statement, so the whole text is on disk before Open reads it.
        std::ofstream(path, std::ios::binary) << sgf;
        KovaldiDocument* document = Open(path);
        // Clearing the flag here lets a test take a later isDocumentEdited() as the effect of its
        // own editing. A failed open is passed on as null for the caller to assert.
        if (document != nullptr) document->setDirty(false);
        return document;
    }
    std::string FilePath(const char* name) const { return m_files.File(name); }
    static std::string GameName(const Node* root) {
        String8 name;
        root->GetText(kIdGN, name);
        return name.Text();
    }
    // Needs a document that still has its tab, so it cannot be used after
    // appWillTerminateNotification().
    static Node* Current(KovaldiDocument* document) { return document->tab()->Record().CurrentNode(); }
    // The root of whichever game is shown now. With two games in one tab the result changes along
    // with the selection, so such tests keep their own root pointers.
    static Node* Root(KovaldiDocument* document) { return Current(document)->Root(); }

    // As a member of the fixture the folder is destroyed after TearDown has run, so the files are
    // still there while the documents close.
    TempFolder m_files;
};

TEST_F(CommentEditorTest, SitsInsideThePaneWithItsFontAndBackground) {
    KovaldiDocument* document = OpenText("(;GM[1]FF[4]SZ[9])");
    ASSERT_NE(document, nullptr);
    MainView* view = document->gamesWithBoard();
    MgComment* pane = view->commentView();
    MgCommentTextView* editor = pane->textView();
    pane->resize(300, 200);
    // The pane leaves a frame of 3 pixels on each side: 300 - 2 * 3 = 294 wide and 200 - 2 * 3 =
    // 194 high. The focus ring is expected to follow the same rectangle.
    EXPECT_EQ(editor->geometry(), QRect(3, 3, 294, 194));
    EXPECT_EQ(pane->focusRingMaskBounds(), QRect(3, 3, 294, 194));
    // The qualified call names Qt's text document, not the KovaldiDocument the test holds in a
    // variable of the same name.
    EXPECT_EQ(editor->QPlainTextEdit::document()->documentMargin(), 4);
    EXPECT_EQ(view->viewOfPane(kPaneComment), editor);
    // The comment pane is asked for a pane it does not hold and has to answer null, while the main
    // view above finds the editor through its pane id.
    EXPECT_EQ(pane->viewOfPane(kPaneBoard), nullptr);
    EXPECT_TRUE(editor->tabChangesFocus());
    EXPECT_EQ(editor->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    struct OptionCase {
        const char* name;
        int option;
        int size;
        const char* face;
    };
    // The rows build on one another. The first has no face and sets the size to 26; the others set
    // only a face and still expect 26, which shows that a new face leaves the size alone.
    const OptionCase options[] = {
        {"size", kOptBookFontSize, 26, nullptr},
        {"face", kOptBookFontFace, 26, "Courier"},
        {"empty face", kOptBookFontFace, 26, ""},
    };
    for (const OptionCase& c : options) {
        SCOPED_TRACE(c.name);
        if (c.face != nullptr) {
            SetStringOption(kOptBookFontFace, String8(c.face));
        } else {
            SetIntOption(kOptBookFontSize, c.size);
        }
        // Checked with no event processing in between, so a changed option has to reach the editor
        // before the setter returns.
        EXPECT_EQ(editor->font().pixelSize(), c.size);
        if (c.face != nullptr) {
            EXPECT_EQ(editor->font().family(), QString::fromUtf8(c.face));
        }
    }
    EXPECT_EQ(editor->palette().color(QPalette::Base).alpha(), 0) << "the pane shows through";
    // Switching the sepia option off replaces the transparent base with opaque white, again
    // without waiting for events.
    SetIntOption(kOptBookSepia, 0);
    EXPECT_EQ(editor->palette().color(QPalette::Base), QColor(255, 255, 255, 255));
}

// Comments as files hold them; none may change by entering and leaving the editor.
TEST_F(CommentEditorTest, EnteringAndLeavingChangesNoComment) {
    struct Case {
        const char* name;
        const char* comment;
        // A non-null value also selects the root as the node under test; the other rows use move
        // 2.
        const char* gameComment;
        int typographyOption;
    };
    const Case cases[] = {
        {"CR LF line breaks", "first line\r\nsecond line\r\n", nullptr, 0},
        {"bare CR", "a\rb", nullptr, 0},
        {"no-break spaces", "5\xC2\xA0stones\xC2\xA0left", nullptr, 0},
        {"line separator", "a\xE2\x80\xA8" "b", nullptr, 0},
        {"paragraph separator", "a\xE2\x80\xA9" "b", nullptr, 0},
        {"trailing blanks and breaks", "text  \n\n", nullptr, 0},
        {"tabs", "\tindented\t", nullptr, 0},
        {"not UTF-8", "caf\xE9 au lait", nullptr, 0},
        {"emoji with joiner", "\xF0\x9F\x91\xA9\xF0\x9F\x8F\xBD\xE2\x80\x8D\xF0\x9F\x92\xBB", nullptr, 0},
        {"display form differs", "\"quoted\" -- 'text'...", nullptr, 1},
        {"root with game comment", "on the root", "about the game\r\nsecond line", 0},
        {"root with game comment only", "", "about the game", 0},
    };
    // Three moves, so that the rows on move 2 have a further node to visit and come back from.
    const std::string sgf = "(;GM[1]FF[4]SZ[9];B[ee];W[cc];B[gg])";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KovaldiDocument* document = OpenText(sgf, "entering.sgf");
        ASSERT_NE(document, nullptr);
        SetIntOption(kOptCommentTypography, c.typographyOption);
        Node* node = c.gameComment != nullptr ? Root(document) : NodeAtMove(Root(document), 2);
        // Writes to the record directly, before the node is shown, so the editor picks the text up
        // as if it came from the file. This leaves the document's edited flag alone, so the check
        // of that flag at the end speaks for the editor only. An empty comment is left out, so no
        // empty property is created.
        if (*c.comment != 0) node->SetText(kIdC, String8(c.comment));
        if (c.gameComment != nullptr) node->SetText(kIdGC, String8(c.gameComment));
        ShowNode(document, node);
        MgCommentTextView* editor = CommentEditorOf(document);
        // Before the click the editor holds the display form, which is read-only; taking the focus
        // swaps in the editing form and lifts the lock.
        EXPECT_FALSE(editor->showsEditingForm());
        EXPECT_TRUE(editor->isReadOnly());
        ClickIntoEditor(document);
        EXPECT_TRUE(editor->showsEditingForm());
        EXPECT_FALSE(editor->isReadOnly());
        if (c.gameComment == nullptr) {
            // The stored text itself: no-break spaces and separators are not blanks or breaks.
            QString expected = QStringFromString8(String8(c.comment));
            // Where the first conversion yields a null string, fromUtf8 decodes instead and puts
            // U+FFFD for a malformed byte such as E9 in "caf\xE9". The shown text then no longer
            // holds the original byte, so writing it back would damage the comment; the comparison
            // with the record below catches that.
            if (expected.isNull()) expected = QString::fromUtf8(c.comment);
            // CR LF has to go before the single CR. In the other order "first line\r\nsecond
            // line\r\n" would end up with four line breaks in place of two.
            expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
            // A paragraph separator starts a new block in Qt's text document and so reads as a
            // line break. The line separator is not replaced: "a", U+2028, "b" is expected back
            // with U+2028 in it.
            expected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
            EXPECT_EQ(editor->rawText(), expected);
        } else {
            // Only the presence of the separator is checked here; the exact layout of both
            // comments is pinned down in TheGameCommentIsEditedAboveTheSeparator.
            EXPECT_TRUE(editor->rawText().contains(QStringFromString8(GetLangText(kCommentSeparatorText))));
        }
        // Through the other nodes with the focus kept, back, and out.
        ShowNode(document, NodeAtMove(Root(document), 3));
        ShowNode(document, node);
        ClickOnBoard(document);
        String8 gameComment;
        node->GetText(kIdGC, gameComment);
        // Compared as bytes in the record, after three exchanges: leaving for move 3, coming back
        // and leaving for good.
        EXPECT_EQ(std::string(CommentOf(node).Text()), std::string(c.comment));
        EXPECT_EQ(std::string(gameComment.Text()), std::string(c.gameComment != nullptr ? c.gameComment : ""));
        // Unchanged bytes are not enough: an exchange without an edit must not mark the document
        // either, or merely reading comments would lead to a question on closing.
        EXPECT_FALSE(document->isDocumentEdited());
        QWidget* window = document->documentWindow();
        // The next row writes and opens the same file name, so this document has to be gone first.
        // It is not edited, so no question holds up the closing.
        window->close();
        Settle();
    }
    SetIntOption(kOptCommentTypography, 0);
}

TEST_F(CommentEditorTest, ExchangesAtFocusChangesNodeChangesAndSaving) {
    KovaldiDocument* document = OpenText("(;GM[1]FF[4]SZ[9];B[ee]C[old];W[cc];B[gg])");
    ASSERT_NE(document, nullptr);
    Node* first = NodeAtMove(Root(document), 1);
    Node* second = NodeAtMove(Root(document), 2);
    ShowNode(document, first);
    MgCommentTextView* editor = CommentEditorOf(document);
    EXPECT_EQ(editor->rawText(), QStringLiteral("old"));

    ClickIntoEditor(document);
    // The click may put the cursor anywhere in the text; moving it to the end makes the typed
    // words follow "old".
    editor->moveCursor(QTextCursor::End);
    TypeKeys(editor, QStringLiteral(" and new"));
    EXPECT_EQ(std::string(CommentOf(first).Text()), "old") << "no write on a keystroke";

    // Another node while the editor keeps the focus: the text goes to the node shown before.
    ChangeNodeKeepingFocus(document, second);
    EXPECT_EQ(std::string(CommentOf(first).Text()), "old and new");
    EXPECT_TRUE(document->isDocumentEdited());
    EXPECT_TRUE(document->documentWindow()->isWindowModified());
    EXPECT_TRUE(editor->rawText().isEmpty());
    EXPECT_TRUE(editor->showsEditingForm());

    // Saving while typing writes the text first.
    document->setDirty(false);
    TypeKeys(editor, QStringLiteral("second"));
    const std::string path = FilePath("saved.sgf");
    ASSERT_TRUE(document->writeToURLForSaveOperation(QString::fromStdString(path), QString(), SaveOperation::SaveAs,
                                                     QString()));
    // This call writes a file but does not clear the flag, unlike saveDocument(), after which the
    // encoding test finds the document unedited.
    EXPECT_TRUE(document->isDocumentEdited());
    {
        ReadBack saved(path);
        ASSERT_EQ(saved.Count(), 1);
        EXPECT_EQ(std::string(CommentOf(NodeAtMove(saved.Game(0), 1)).Text()), "old and new");
        EXPECT_EQ(std::string(CommentOf(NodeAtMove(saved.Game(0), 2)).Text()), "second");
    }

    // Emptied and left: the comment goes; emptied again: nothing changes.
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    // Cleared after the Backspace and before the focus leaves: the key alone writes nothing, so
    // the mark expected below has to come from the exchange on leaving.
    document->setDirty(false);
    ClickOnBoard(document);
    // The property itself has to be gone; one kept with an empty text would still be written to
    // the file.
    EXPECT_FALSE(second->HasProperty(kIdC));
    EXPECT_TRUE(document->isDocumentEdited());
    document->setDirty(false);
    // Entering and leaving with no text and no property in the record is not an edit, so the flag
    // stays down.
    ClickIntoEditor(document);
    ClickOnBoard(document);
    EXPECT_FALSE(document->isDocumentEdited());
    EXPECT_FALSE(editor->showsEditingForm());
}

TEST_F(CommentEditorTest, TheGameCommentIsEditedAboveTheSeparator) {
    KovaldiDocument* document = OpenText("(;GM[1]FF[4]SZ[9]GC[about]C[root];B[ee])");
    ASSERT_NE(document, nullptr);
    ShowNode(document, Root(document));
    MgCommentTextView* editor = CommentEditorOf(document);
    ClickIntoEditor(document);
    const QString separator = QStringFromString8(GetLangText(kCommentSeparatorText));
    // One blank line stands on either side of the separator, hence the pairs of line breaks. Text
    // before it belongs to the game comment and text after it to the root's own comment.
    EXPECT_EQ(editor->rawText(), QStringLiteral("about\n\n") + separator + QStringLiteral("\n\nroot"));
    editor->moveCursor(QTextCursor::Start);
    // The end of the first line is the end of "about", well above the separator, so the typed
    // words belong to the game comment.
    editor->moveCursor(QTextCursor::EndOfLine);
    TypeKeys(editor, QStringLiteral(" this game"));
    // Stored while typing, the text comes back with other line breaks; the cursor stays.
    const int at = editor->textCursor().position();
    document->beforeFileSave();
    EXPECT_EQ(editor->textCursor().position(), at);
    EXPECT_EQ(editor->rawText(), QStringLiteral("about this game\n\n") + separator + QStringLiteral("\n\nroot"));
    ClickOnBoard(document);
    String8 gameComment;
    Root(document)->GetText(kIdGC, gameComment);
    // The blank lines and the separator belong to the editor's layout and must not reach either
    // property.
    EXPECT_EQ(std::string(gameComment.Text()), "about this game");
    EXPECT_EQ(std::string(CommentOf(Root(document)).Text()), "root");
    EXPECT_TRUE(document->isDocumentEdited());
}

TEST_F(CommentEditorTest, KeysReachTheTextNotTheMenus) {
    KovaldiDocument* document = OpenText("(;GM[1]FF[4]SZ[9];B[ee];W[cc]C[abc])");
    ASSERT_NE(document, nullptr);
    Node* last = NodeAtMove(Root(document), 2);
    ShowNode(document, last);
    MgCommentTextView* editor = CommentEditorOf(document);
    ClickIntoEditor(document);
    // Brings the delete-move action to its enabled state. A disabled action would not react to its
    // key, and the Backspace case would then prove nothing.
    delegate().validateAllMenuItems();
    ASSERT_NE(MacMenu::actionForCommand(kDeleteMoveCommand), nullptr);
    ASSERT_TRUE(MacMenu::actionForCommand(kDeleteMoveCommand)->isEnabled());
    editor->moveCursor(QTextCursor::End);

    struct KeyCase {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // The whole text after this key, with the earlier rows' effects included: "abc" loses its
        // last letter, then three line breaks are added one by one. Qt's own handling of
        // Shift+Return inserts U+2028, so that row shows that the editor puts in a plain line
        // break.
        const char* after;
    };
    // Backspace is also the delete-move item's key.
    const KeyCase keys[] = {
        {"backspace deletes a character", Qt::Key_Backspace, Qt::NoModifier, "ab"},
        {"return breaks the line", Qt::Key_Return, Qt::NoModifier, "ab\n"},
        {"shift return too, with no line separator", Qt::Key_Return, Qt::ShiftModifier, "ab\n\n"},
        {"enter on the keypad", Qt::Key_Enter, Qt::KeypadModifier, "ab\n\n\n"},
    };
    for (const KeyCase& c : keys) {
        SCOPED_TRACE(c.name);
        QTest::keyClick(editor, c.key, c.modifiers);
        EXPECT_EQ(editor->rawText().toStdString(), c.after);
        EXPECT_EQ(Current(document), last) << "the tree keeps its node";
    }
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    // How many returns one undo takes back is left open; the text only has to differ.
    EXPECT_NE(editor->rawText().toStdString(), "ab\n\n\n") << "undo";
    EXPECT_EQ(Current(document), last);
    // Tab moves the focus on and inserts nothing.
    const std::string before = editor->rawText().toStdString();
    QTest::keyClick(editor, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_FALSE(editor->hasFocus());
    EXPECT_EQ(std::string(CommentOf(last).Text()), before);
}

TEST_F(CommentEditorTest, UndoEndsWithTheTextHandedOut) {
    KovaldiDocument* document = OpenText("(;GM[1]FF[4]SZ[9];B[ee]C[first];W[cc]C[second])");
    ASSERT_NE(document, nullptr);
    ShowNode(document, NodeAtMove(Root(document), 1));
    MgCommentTextView* editor = CommentEditorOf(document);
    ClickIntoEditor(document);
    editor->moveCursor(QTextCursor::End);
    TypeKeys(editor, QStringLiteral(" typed"));
    // Ten steps are meant to be more than the typing can need. The surplus ones must stop at
    // "first" and not go on to the text or the emptiness from before the node was shown.
    for (int i = 0; i < 10; ++i) QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor->rawText(), QStringLiteral("first"));
    // Redo brings back at least a part of the typing, so the undo steps above did not throw the
    // history away.
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_NE(editor->rawText(), QStringLiteral("first"));
    // A replaced text starts a history of its own.
    ShowNode(document, NodeAtMove(Root(document), 2));
    EXPECT_FALSE(editor->QPlainTextEdit::document()->isUndoAvailable());
    // With a history left over from the first node this key would put that node's text into the
    // second one.
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor->rawText(), QStringLiteral("second"));
    // The same text handed out again also forgets what was typed before.
    TypeKeys(editor, QStringLiteral("x"));
    // The letter and its removal leave the text equal to the record but fill the undo history.
    // Leaving and entering then hands out an identical text, and the history has to be emptied all
    // the same.
    QTest::keyClick(editor, Qt::Key_Backspace);
    ClickOnBoard(document);
    ClickIntoEditor(document);
    EXPECT_FALSE(editor->QPlainTextEdit::document()->isUndoAvailable());
}

TEST_F(CommentEditorTest, MenusAndOtherWindowsDoNotTakeTheEditorAway) {
    KovaldiDocument* document = OpenText("(;GM[1]FF[4]SZ[9];B[ee]C[kept];W[cc])", "a.sgf");
    KovaldiDocument* other = OpenText("(;GM[1]FF[4]SZ[9];B[dd])", "b.sgf");
    ASSERT_NE(document, nullptr);
    ASSERT_NE(other, nullptr);
    Node* node = NodeAtMove(Root(document), 1);
    ShowNode(document, node);
    MgCommentTextView* editor = CommentEditorOf(document);
    ClickIntoEditor(document);
    editor->moveCursor(QTextCursor::End);
    TypeKeys(editor, QStringLiteral(" typed"));

    // The editor's own context menu opens and closes.
    std::unique_ptr<QMenu> menu(editor->createStandardContextMenu());
    // popup() returns at once, where exec() would block until the menu closes. An open menu takes
    // the focus from the editor, and that must not count as leaving it: the record still says
    // "kept" afterwards.
    menu->popup(editor->mapToGlobal(QPoint(5, 5)));
    Settle();
    menu->close();
    Settle();
    EXPECT_TRUE(editor->showsEditingForm());
    EXPECT_EQ(std::string(CommentOf(node).Text()), "kept");

    // Another window comes to the front and goes back.
    ClickOnBoard(other);
    EXPECT_FALSE(editor->hasFocus()) << "the window is inactive";
    // Qt's focus and the editor's place within its own window are two things. An inactive window
    // has no focused widget, yet the editor remains the one that will receive keys when the window
    // returns, and so it stays in its editing form.
    EXPECT_TRUE(editor->isFirstResponder());
    EXPECT_EQ(std::string(CommentOf(node).Text()), "kept");
    // A node change meanwhile still takes the typed text along.
    Node* next = NodeAtMove(Root(document), 2);
    ChangeNodeKeepingFocus(document, next);
    EXPECT_EQ(std::string(CommentOf(node).Text()), "kept typed");
    EXPECT_TRUE(editor->showsEditingForm());
    // These keys are sent straight to the editor while its window is inactive. "more" exists only
    // there, so reading the record again on activation would wipe it out.
    TypeKeys(editor, QStringLiteral("more"));
    document->documentWindow()->activateWindow();
    Settle();
    EXPECT_TRUE(editor->hasFocus());
    EXPECT_EQ(editor->rawText(), QStringLiteral("more")) << "coming back re-reads nothing";
    ClickOnBoard(document);
    EXPECT_EQ(std::string(CommentOf(next).Text()), "more");
}

TEST_F(CommentEditorTest, NobodyTypesIntoTheDisplayForm) {
    KovaldiDocument* document = OpenText("(;GM[1]FF[4]SZ[9];B[ee]C[shown])");
    ASSERT_NE(document, nullptr);
    ShowNode(document, NodeAtMove(Root(document), 1));
    ClickOnBoard(document);
    MgCommentTextView* editor = CommentEditorOf(document);
    TypeKeys(editor, QStringLiteral("abc"));
    QTest::keyClick(editor, Qt::Key_Backspace);
    // Input methods and the clipboard do not arrive as key presses, so blocking keys alone would
    // still let text in; each way is tried separately.
    CommitInput(editor, QStringLiteral("wei"), QStringLiteral("围"));
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    editor->paste();
    EXPECT_EQ(editor->rawText(), QStringLiteral("shown"));
    EXPECT_FALSE(editor->showsEditingForm());
    EXPECT_FALSE(document->isDocumentEdited());
}

TEST_F(CommentEditorTest, PasteTakesPlainTextOnly) {
    KovaldiDocument* document = OpenText("(;GM[1]FF[4]SZ[9];B[ee])");
    ASSERT_NE(document, nullptr);
    ShowNode(document, NodeAtMove(Root(document), 1));
    MgCommentTextView* editor = CommentEditorOf(document);
    ClickIntoEditor(document);
    struct PasteCase {
        const char* name;
        const char* html;
        const char* plain;
        // The whole text so far, not just what this row adds. The row with markup and no plain
        // text leaves "bold" as it was; the last one turns both CR LF and the bare CR into a
        // single line break.
        const char* after;
    };
    const PasteCase cases[] = {
        {"styled text", "<b>bold</b><img src=\"http://example.invalid/a.png\">", "bold", "bold"},
        {"markup only", "<i>nothing plain</i>", nullptr, "bold"},
        {"markup as plain text", nullptr, "<img src=\"http://example.invalid/a.png\">",
         "bold<img src=\"http://example.invalid/a.png\">"},
        {"line breaks", nullptr, "\r\nx\ry", "bold<img src=\"http://example.invalid/a.png\">\nx\ny"},
    };
    for (const PasteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The clipboard takes ownership of the object, so each row needs a new one and nothing is
        // deleted here.
        auto* data = new QMimeData;
        if (c.html != nullptr) data->setHtml(QString::fromUtf8(c.html));
        if (c.plain != nullptr) data->setText(QString::fromUtf8(c.plain));
        QApplication::clipboard()->setMimeData(data);
        editor->pasteAsPlainText();
        EXPECT_EQ(editor->rawText().toStdString(), c.after);
    }
    ClickOnBoard(document);
    EXPECT_EQ(std::string(CommentOf(NodeAtMove(Root(document), 1)).Text()),
              "bold<img src=\"http://example.invalid/a.png\">\nx\ny");
}

// What users of several scripts type comes back from the file byte for byte, and Debian's
// sgf2dg prints the same bytes.
TEST_F(CommentEditorTest, TypedScriptsSurviveSavingAndReloading) {
    struct Case {
        const char* name;
        const char* keys;     // typed key by key
        // Null where nothing is composed first; fromUtf8 makes an empty string of it and the text
        // is committed directly.
        const char* preedit;  // then composed and committed
        const char* commit;
        // The bytes expected in the record and in the file. Nothing may be normalized on the way:
        // "Cafe" followed by the combining accent CC 81 has to stay two code points and not become
        // a single accented letter.
        const char* stored;
    };
    const Case cases[] = {
        {"Latin", "Black's 3-3 invasion!", nullptr, nullptr, "Black's 3-3 invasion!"},
        {"Hebrew", "שלום עולם", nullptr, nullptr, "שלום עולם"},
        {"Arabic", "مرحبا بالعالم", nullptr, nullptr, "مرحبا بالعالم"},
        {"Chinese by input method", "", "weiqi", "围棋很好", "围棋很好"},
        {"Japanese by input method", "A ", "kosu", "コウ争い", "A コウ争い"},
        {"emoji with joiners and skin tone", "", nullptr,
         "\xF0\x9F\x91\xA9\xF0\x9F\x8F\xBD\xE2\x80\x8D\xF0\x9F\x92\xBB \xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9"
         "\xE2\x80\x8D\xF0\x9F\x91\xA7",
         "\xF0\x9F\x91\xA9\xF0\x9F\x8F\xBD\xE2\x80\x8D\xF0\x9F\x92\xBB \xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9"
         "\xE2\x80\x8D\xF0\x9F\x91\xA7"},
        {"decomposed accent", "Cafe", nullptr, "\xCC\x81", "Cafe\xCC\x81"},
        {"no-break spaces", "5\xC2\xA0stones", nullptr, nullptr, "5\xC2\xA0stones"},
        {"several lines", "a\nb\n\nc", nullptr, nullptr, "a\nb\n\nc"},
        {"markup stays text", "<img src=\"http://example.invalid/x.png\">", nullptr, nullptr,
         "<img src=\"http://example.invalid/x.png\">"},
    };
    std::string sgf = "(;GM[1]FF[4]CA[UTF-8]SZ[19]";
    // One move for each case, alternating colours and on a point of its own: case 0 gives
    // ";B[aa]", case 1 ";W[ba]", case 9 ";W[ja]". A 19 by 19 board has room in this row for 19
    // cases, up to the letter s.
    for (size_t i = 0; i < std::size(cases); ++i) {
        sgf += i % 2 == 0 ? ";B[" : ";W[";
        sgf += char('a' + i);
        sgf += "a]";
    }
    sgf += ")";
    KovaldiDocument* document = OpenText(sgf);
    ASSERT_NE(document, nullptr);
    MgCommentTextView* editor = CommentEditorOf(document);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // Case i lies on move i + 1, since the root comes before the first move. These nodes start
        // without a comment, so it does not matter where the click puts the cursor.
        ShowNode(document, NodeAtMove(Root(document), int(i) + 1));
        ClickIntoEditor(document);
        TypeKeys(editor, QString::fromUtf8(c.keys));
        if (c.commit != nullptr) CommitInput(editor, QString::fromUtf8(c.preedit), QString::fromUtf8(c.commit));
        ClickOnBoard(document);
        // The record is checked before the file, which tells a fault in the editor from one in
        // saving or loading.
        EXPECT_EQ(std::string(CommentOf(NodeAtMove(Root(document), int(i) + 1)).Text()), c.stored);
    }
    EXPECT_TRUE(document->isDocumentEdited());
    const std::string path = FilePath("typed.sgf");
    ASSERT_TRUE(document->writeToURL(QString::fromStdString(path), QString()));
    ReadBack saved(path);
    ASSERT_EQ(saved.Count(), 1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(std::string(CommentOf(NodeAtMove(saved.Game(0), int(i) + 1)).Text()), cases[i].stored)
            << cases[i].name;
    }

    // The converter prints each comment after its move number.
    const std::string converted = FilePath("typed");
    // The quotes keep the shell from splitting the paths. The output is thrown away, so only the
    // exit status and the file with the .ascii suffix tell how the conversion went.
    const std::string command = "sgf2dg -converter ASCII -o '" + converted + "' '" + path + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "sgf2dg (Debian package sgf2dg) must be installed";
    const std::string printed = ReadFileBytes(converted + ".ascii");
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Move numbers start at 1, so the first case is looked for as "1: Black's 3-3 invasion!".
        const std::string expected = std::to_string(i + 1) + ": " + cases[i].stored;
        EXPECT_NE(printed.find(expected), std::string::npos) << cases[i].name;
    }
}

// Saved in UTF-8 by default; a file in GB2312 keeps its encoding when asked to, unless an
// emoji, which GB2312 cannot hold, moves the whole file to UTF-8.
TEST_F(CommentEditorTest, TheFileKeepsItsEncodingUnlessTheTextNeedsUtf8) {
    struct Case {
        const char* name;
        int saveAsUtf8;
        const char* commit;
        const char* charset;
    };
    const Case cases[] = {
        {"Chinese, by default", 1, "，好棋", "CA[UTF-8]"},
        {"Chinese, encoding kept", 0, "，好棋", "CA[GB2312]"},
        {"emoji, encoding kept", 0, "\xF0\x9F\x91\x8D", "CA[UTF-8]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetIntOption(kOptSaveAsUTF8, c.saveAsUtf8);
        const std::string copy = FilePath("chinese.sgf");
        // A fresh copy for each row: the save overwrites the file and may change its encoding,
        // which would spoil the starting point of the next row.
        std::ofstream(copy, std::ios::binary) << ReadFileBytes(TestDataPath("encodings/chinese.sgf"));
        KovaldiDocument* document = Open(copy);
        ASSERT_NE(document, nullptr);
        Node* node = NodeAtMove(Root(document), 2);
        const std::string before = CommentOf(node).Text();
        // The record holds UTF-8 although the file does not, so the text can be compared and
        // extended without regard to the file's encoding.
        ASSERT_EQ(before, "围棋 is fun");
        ShowNode(document, node);
        MgCommentTextView* editor = CommentEditorOf(document);
        ClickIntoEditor(document);
        editor->moveCursor(QTextCursor::End);
        CommitInput(editor, QString(), QString::fromUtf8(c.commit));
        // The editor still has the focus, so the save itself has to fetch the committed text
        // before it chooses the encoding.
        ASSERT_TRUE(document->saveDocument());
        EXPECT_FALSE(document->isDocumentEdited());
        const std::string bytes = ReadFileBytes(copy);
        EXPECT_NE(bytes.find(c.charset), std::string::npos);
        const std::string stored = before + c.commit;
        if (std::string(c.charset) == "CA[GB2312]") {
            // The string searched for is in UTF-8. Finding it would mean that the file names
            // GB2312 but holds other bytes.
            EXPECT_EQ(bytes.find(stored), std::string::npos) << "not UTF-8";
        }
        ReadBack saved(copy);
        ASSERT_EQ(saved.Count(), 1);
        EXPECT_EQ(std::string(CommentOf(NodeAtMove(saved.Game(0), 2)).Text()), stored);
        ClickOnBoard(document);
        document->documentWindow()->close();
        Settle();
    }
    // The last row leaves the option at 0; this puts back the default.
    SetIntOption(kOptSaveAsUTF8, 1);
}

TEST_F(CommentEditorTest, TypedTextGoesToTheGameOfAnotherFile) {
    KovaldiDocument* document = OpenText("(;GM[1]FF[4]SZ[9]GN[A];B[ee])", "a.sgf");
    ASSERT_NE(document, nullptr);
    std::ofstream(FilePath("b.sgf"), std::ios::binary) << "(;GM[1]FF[4]SZ[9]GN[B];B[dd])";
    ASSERT_GE(document->tab()->Files().AddFile(String8(FilePath("b.sgf").c_str()), nullptr, true), 0);
    GamesArray& games = document->tab()->Games();
    ASSERT_EQ(games.Count(), 2);
    // The list sorts: the games are told apart by name.
    Node* gameA = games.At(0)->Root();
    Node* gameB = games.At(1)->Root();
    if (std::string(GameName(gameA)) != "A") std::swap(gameA, gameB);
    struct Case {
        const char* name;
        bool focusMovesFirst;  // a click in a list takes the focus before the game changes
    };
    const Case cases[] = {{"focus moves first", true}, {"editor keeps the focus", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        document->setDirty(false);
        ShowNode(document, NodeAtMove(gameA, 1));
        MgCommentTextView* editor = CommentEditorOf(document);
        ClickIntoEditor(document);
        // The second round finds the first round's text on the same move, so the typing has to
        // replace it rather than add to it.
        editor->selectAll();
        TypeKeys(editor, QString::fromUtf8(c.name));
        if (c.focusMovesFirst) {
            ClickOnBoard(document);
            // The two orders take different paths. Here the loss of focus has already stored the
            // text when the game changes; in the other branch the change itself has to store it,
            // in the node shown before and not in the new one.
            ShowNode(document, gameB);
        } else {
            ChangeNodeKeepingFocus(document, gameB);
        }
        EXPECT_EQ(std::string(CommentOf(NodeAtMove(gameA, 1)).Text()), c.name);
        EXPECT_FALSE(gameB->HasProperty(kIdC));
        EXPECT_TRUE(document->isDocumentEdited());
        EXPECT_TRUE(document->documentWindow()->isWindowModified());
        // In the second round the editor is still in use on the root of B, so it is left before
        // the file is written.
        ClickOnBoard(document);
        const std::string path = FilePath("both.sgf");
        ASSERT_TRUE(document->writeToURL(QString::fromStdString(path), QString()));
        EXPECT_EQ(std::string(CommentOf(NodeAtMove(gameA, 1)).Text()), c.name) << "kept by the save";
        ReadBack saved(path);
        // Both games go into the one file, with A first, although they were read from two.
        ASSERT_EQ(saved.Count(), 2);
        EXPECT_EQ(std::string(CommentOf(NodeAtMove(saved.Game(0), 1)).Text()), c.name) << ReadFileBytes(path);
    }
}

// Typing in a game of one file and clicking a game of another file in the list: the
// first file's rows show the modified mark and its file, saved, holds the text.
TEST_F(CommentEditorTest, AClickInTheListMarksTheTypedGamesFileAndItSavesTheText) {
    KovaldiDocument* document = OpenText("(;GM[1]FF[4]SZ[9]DT[2001-01-01]GN[A];B[ee])", "a.sgf");
    ASSERT_NE(document, nullptr);
    const std::string otherText = "(;GM[1]FF[4]SZ[9]DT[2002-02-02]GN[B];B[dd])";
    std::ofstream(FilePath("b.sgf"), std::ios::binary) << otherText;
    GamesTab* tab = document->tab();
    ASSERT_GE(tab->Files().AddFile(String8(FilePath("b.sgf").c_str()), nullptr, true), 0);
    // Panes are chosen by a bit mask, one bit for each pane id.
    tab->ShowPanes(1ULL << kPaneGames, true);
    MainView* view = document->gamesWithBoard();
    // The window gets a size and a layout before the list is used, since the click further down
    // needs a row with a real rectangle on the screen.
    view->window()->resize(1000, 700);
    view->layoutIfNeeded();
    Settle();
    GamesArray& games = tab->Games();
    ASSERT_EQ(games.VisibleCount(), 2);
    // Finds the visible row of a game by its name, or -1 if it is not there. The order of the list
    // is not assumed.
    auto rowOf = [&games](const char* name) {
        for (int row = 0; row < games.VisibleCount(); ++row) {
            if (GameName(games.At(row)->Root()) == name) return row;
        }
        return -1;
    };
    const int rowA = rowOf("A"), rowB = rowOf("B");
    ASSERT_GE(rowA, 0);
    ASSERT_GE(rowB, 0);
    Node* gameA = games.At(rowA)->Root();
    KvListView* list = view->gamesList()->coreListView();
    auto mark = [list](int row) {
        String8 text;
        list->CellText(row, kIdFileChangedColumn, text);
        return std::string(text.Text());
    };
    EXPECT_EQ(mark(rowA), "");
    EXPECT_EQ(mark(rowB), "");

    ShowNode(document, NodeAtMove(gameA, 1));
    MgCommentTextView* editor = CommentEditorOf(document);
    ClickIntoEditor(document);
    TypeKeys(editor, QStringLiteral("typed in A"));
    QTableView* table = view->gamesList()->tableView();
    // visualRect() answers in the viewport's coordinates, so the click has to be sent to the
    // viewport and not to the table.
    const QRect rect = table->visualRect(table->model()->index(rowB, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    Settle();
    ASSERT_EQ(Current(document)->Root(), games.At(rowB)->Root());
    EXPECT_EQ(std::string(CommentOf(NodeAtMove(gameA, 1)).Text()), "typed in A");
    // The star belongs to the file of the typed game, even though the other game is the current
    // one by now.
    EXPECT_EQ(mark(rowA), "*");
    EXPECT_EQ(mark(rowB), "");
    EXPECT_EQ(table->model()->rowCount(), 2);

    // The saved file's rows are painted again without their mark.
    PaintCounter paints;
    table->viewport()->installEventFilter(&paints);
    Settle();
    // Settling first lets paints still due from the filter's installation and the click pass, so
    // those counted from here on come from the save.
    paints.count = 0;
    const int fileA = FileStore::Global()->FileIndexOfGame(gameA);
    ASSERT_TRUE(tab->Files().SaveFileAt(fileA, nullptr));
    Settle();
    // How often the list paints is not fixed; without a repaint the old star would stay on the
    // screen although the cell text is already empty.
    EXPECT_GT(paints.count, 0);
    EXPECT_EQ(mark(rowA), "");
    ReadBack saved(FilePath("a.sgf"));
    ASSERT_EQ(saved.Count(), 1);
    EXPECT_EQ(std::string(CommentOf(NodeAtMove(saved.Game(0), 1)).Text()), "typed in A");
    EXPECT_EQ(ReadFileBytes(FilePath("b.sgf")), otherText) << "the other file was not written";
}

TEST_F(CommentEditorTest, DeletingTheNodeByMenuLosesOnlyItsText) {
    KovaldiDocument* document = OpenText("(;GM[1]FF[4]SZ[9];B[ee]C[father];W[cc]C[son])");
    ASSERT_NE(document, nullptr);
    Node* father = NodeAtMove(Root(document), 1);
    ShowNode(document, NodeAtMove(Root(document), 2));
    MgCommentTextView* editor = CommentEditorOf(document);
    ClickIntoEditor(document);
    TypeKeys(editor, QStringLiteral(" typed"));
    QAction* deleteMove = MacMenu::actionForCommand(kDeleteMoveCommand);
    ASSERT_NE(deleteMove, nullptr);
    delegate().validateAllMenuItems();
    ASSERT_TRUE(deleteMove->isEnabled());
    // The action is triggered directly because Backspace would go to the text while the editor has
    // the focus.
    deleteMove->trigger();
    Settle();
    EXPECT_EQ(Current(document), father);
    EXPECT_EQ(father->FirstSon(), nullptr);
    // The typed words are still only in the editor when their node is deleted. They have to go
    // with it and must not be stored in the father, which is shown next.
    EXPECT_EQ(std::string(CommentOf(father).Text()), "father");
    EXPECT_EQ(editor->rawText(), QStringLiteral("father"));
    ClickIntoEditor(document);
    editor->moveCursor(QTextCursor::End);
    TypeKeys(editor, QStringLiteral("!"));
    // Shows that the editor is tied to the father after the deletion: moving on to the root stores
    // "father!" there.
    ShowNode(document, Root(document));
    ClickOnBoard(document);
    EXPECT_EQ(std::string(CommentOf(father).Text()), "father!");
}

// Closing or quitting while typing asks to save what was typed, and saves it.
TEST_F(CommentEditorTest, ClosingWhileTypingAsksToSave) {
    struct Case {
        const char* name;
        bool quit;
        QMessageBox::StandardButton answer;
        const char* saved;
    };
    const Case cases[] = {
        {"close, save", false, QMessageBox::Save, "typed"},
        {"close, discard", false, QMessageBox::Discard, ""},
        {"quit, save", true, QMessageBox::Save, "typed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = FilePath("closing.sgf");
        // Writes the file anew, so a comment saved by the first round cannot turn up in the round
        // that discards.
        KovaldiDocument* document = OpenText("(;GM[1]FF[4]SZ[9];B[ee])", "closing.sgf");
        ASSERT_NE(document, nullptr);
        ShowNode(document, NodeAtMove(Root(document), 1));
        MgCommentTextView* editor = CommentEditorOf(document);
        ClickIntoEditor(document);
        TypeKeys(editor, QStringLiteral("typed"));
        int questions = 0;
        // Armed before the close or quit, which waits for the answer.
        AnswerNextMessageBox(c.answer, &questions);
        if (c.quit) {
            delegate().terminate();
        } else {
            document->documentWindow()->close();
        }
        Settle();
        // The timer fires just once, so 1 says that the question did appear; a silent close would
        // leave 0.
        EXPECT_EQ(questions, 1);
        EXPECT_TRUE(controller().documents().isEmpty());
        ReadBack saved(path);
        ASSERT_EQ(saved.Count(), 1);
        // Read from the disk, as the document is gone. After a discard the move has no comment,
        // just as the file was written at the start of the round.
        EXPECT_EQ(std::string(CommentOf(NodeAtMove(saved.Game(0), 1)).Text()), c.saved);
    }
}

// Once the document has let its tab go, the editor's focus changes reach nothing.
TEST_F(CommentEditorTest, NoExchangeOnceTeardownBegins) {
    KovaldiDocument* document = OpenText("(;GM[1]FF[4]SZ[9];B[ee])");
    ASSERT_NE(document, nullptr);
    ShowNode(document, NodeAtMove(Root(document), 1));
    MgCommentTextView* editor = CommentEditorOf(document);
    ClickIntoEditor(document);
    TypeKeys(editor, QStringLiteral("late"));
    // Takes the tab away while "late" is still unsaved in the editor.
    document->appWillTerminateNotification();
    EXPECT_EQ(document->tab(), nullptr);
    // Three occasions for an exchange follow: leaving the editor, entering it and a save. With no
    // tab there is no current node to read or write, so each has to pass without touching the
    // record, and the typed text stays as it is.
    ClickOnBoard(document);
    editor->setFocus(Qt::MouseFocusReason);
    Settle();
    editor->beforeFileSave();
    EXPECT_EQ(editor->rawText(), QStringLiteral("late"));
}

}  // namespace
